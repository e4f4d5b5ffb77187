#pragma once

#include <QByteArray>
#include <QCryptographicHash>

#include <cstddef>
#include <string>

// MD5 (RFC 1321) of the bytes given.
class Md5 {
public:
    Md5();
    void Update(const void* data, std::size_t length);
    void Update(const std::string& text) { Update(text.data(), text.size()); }
    QByteArray Digest() const; // 16 raw bytes
    std::string ToHex() const; // 32 lower-case hexadecimal digits

private:
    QCryptographicHash m_hash;
};
