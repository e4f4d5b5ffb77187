#pragma once

#include <QByteArray>
#include <QString>

#include <string>

// MD5 digests. Every digest leaves as 32 lower-case hexadecimal digits.
class Md5 {
public:
    Md5();
    ~Md5();

    // Digests length bytes of data (none for a null pointer or a negative length) and keeps the 16-byte
    // result.
    void Digest(const char* data, int length);
    std::string ToHex() const;

private:
    unsigned char m_digest[16];
};

// The digest of the text's local (GBK) bytes, at most the first 1024 of them.
QString Md5OfText(const QString& text);
// The digest of the text's UTF-8 bytes, at most the first 1024 of them.
QString Md5OfTextUtf8(const QString& text);
// The digest of a file's contents up to the size it had when opened; empty when it cannot be opened or read.
QByteArray GetFileMd5(const QString& path);
// True when the file exists, its digest is md5 and its size written in decimal is size.
bool IsSameFile(const QString& path, const QString& md5, const QString& size);
// True when both files exist with the same size and digest.
bool IsSameContentFile(const QString& a, const QString& b);
