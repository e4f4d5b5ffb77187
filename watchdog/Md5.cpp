/*
 * Wraps one running Qt hash, so several Update calls give the same digest as one call with the
 * joined bytes.
 */
#include "Md5.h"

Md5::Md5() : m_hash(QCryptographicHash::Md5) {}

void Md5::Update(const void* data, std::size_t length) {
    m_hash.addData(QByteArrayView(static_cast<const char*>(data), static_cast<qsizetype>(length)));
}

QByteArray Md5::Digest() const { return m_hash.result(); }

std::string Md5::ToHex() const { return m_hash.result().toHex().toStdString(); }
