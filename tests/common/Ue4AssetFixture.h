#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A .uasset as far as the UE4 tools read one: a head without zero bytes, the package names of its name
// table as length-prefixed strings ("/Game/..." references, each a 32-bit little-endian length, the text and
// a zero byte), the engine name "/Script/CoreUObject" that ends the references (a zero byte, the length 20,
// then "/"), and for a texture the class name "Texture2D" with the bytes the tools look for.
inline QByteArray SyntheticUasset(const QStringList& references, bool texture = false) {
    auto string = [](const QByteArray& text) {
        const quint32 length = quint32(text.size() + 1);
        QByteArray bytes;
        for (int i = 0; i < 4; ++i)
            bytes.append(char((length >> (8 * i)) & 0xff));
        return bytes + text + QByteArray(1, '\0');
    };
    QByteArray bytes("\xc1\x83\x2a\x9e synthetic package head;");
    for (const QString& reference : references)
        bytes += string(reference.toUtf8());
    if (!references.isEmpty())
        bytes += string("/Script/CoreUObject");
    if (texture)
        bytes += QByteArray("Texture2D\0\x01\0\0\0\0", 15);
    return bytes + QByteArray(64, 'p');
}
