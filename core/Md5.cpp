/*
 * Computes MD5 digests of text and files as lowercase hex and compares files by them. Md5 holds
 * the 16 bytes of its last Digest call, which ToHex turns into 32 characters; the two text
 * functions copy their bytes into a fixed buffer and go through that class. File digests feed
 * QCryptographicHash directly in chunks, so a file is not held in memory whole.
 */
#include "Md5.h"
#include "StringConvert.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {
// Part of the result: text whose bytes do not fit is hashed only as far as the buffer holds it, so
// another size would change those digests.
constexpr unsigned kTextBuffer = 1025;
constexpr qint64 kReadChunk = 4096;
} // namespace

Md5::Md5() {
    std::memset(m_digest, 0, sizeof m_digest);
}

Md5::~Md5() = default;

// Each call replaces the earlier digest. Null data or a length below 1 gives the digest of empty
// input.
void Md5::Digest(const char* data, int length) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (data && length > 0)
        hash.addData(QByteArrayView(data, length));
    const QByteArray result = hash.result();
    std::memcpy(m_digest, result.constData(), sizeof m_digest);
}

std::string Md5::ToHex() const {
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(m_digest), sizeof m_digest).toHex();
    return std::string(hex.constData(), size_t(hex.size()));
}

QString Md5OfText(const QString& text) {
    const QByteArray local = ToLocal8Bit(text);
    char buffer[kTextBuffer];
    CopyStringBounded(buffer, local.constData(), kTextBuffer);
    Md5 md5;
    md5.Digest(buffer, int(std::strlen(buffer)));
    return QString::fromStdString(md5.ToHex());
}

QString Md5OfTextUtf8(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    char buffer[kTextBuffer] = {};
    CopyStringBounded(buffer, utf8.constData(), kTextBuffer);
    Md5 md5;
    md5.Digest(buffer, int(std::strlen(buffer)));
    return QString::fromStdString(md5.ToHex());
}

QByteArray GetFileMd5(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "file open error.";
        return {};
    }
    const qint64 total = file.size();
    QCryptographicHash hash(QCryptographicHash::Md5);
    char chunk[kReadChunk];
    qint64 remaining = total;
    // A file of 10000 bytes is read as 4096, 4096 and 1808. Bytes appended after size() was taken
    // are left out.
    while (remaining > 0) {
        const qint64 got = file.read(chunk, qMin(remaining, kReadChunk));
        if (got < 0) {
            qDebug() << "file read error.";
            return {};
        }
        // A file cut short while it is hashed ends here with the digest of what it still holds.
        if (got == 0)
            break;
        hash.addData(QByteArrayView(chunk, got));
        remaining -= got;
    }
    file.close();
    return hash.result().toHex();
}

bool IsSameFile(const QString& path, const QString& md5, const QString& size) {
    if (!QFileInfo::exists(path))
        return false;
    // The comparison is case-sensitive, so md5 has to be lowercase hex.
    if (QString::fromLatin1(GetFileMd5(path)) != md5)
        return false;
    return QString::number(QFileInfo(path).size()) == size;
}

bool IsSameContentFile(const QString& a, const QString& b) {
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    // Different sizes settle the answer without reading either file.
    if (!fa.exists() || !fb.exists() || fa.size() != fb.size())
        return false;
    return GetFileMd5(a) == GetFileMd5(b);
}
