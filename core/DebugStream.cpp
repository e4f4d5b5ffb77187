/*
 * Writes each item to stdout if the stream is enabled, then returns a new stream that carries the
 * tag to the next insertion. EndLine returns nothing, so it closes a chain.
 */
#include "DebugStream.h"
#include "StringConvert.h"

#include <cstdio>

DebugStream::DebugStream(int tag) : m_tag(tag) {}

DebugStream DebugStream::WriteStdString(const std::string& text) const {
    // Writes by length, so zero bytes inside the text do not cut it short.
    if (m_enabled)
        std::fwrite(text.data(), 1, text.size(), stdout);
    return DebugStream(m_tag);
}

DebugStream DebugStream::WriteQString(const QString& text) const {
    if (m_enabled) {
        const QByteArray bytes = ToLocal8Bit(text);
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    }
    return DebugStream(m_tag);
}

DebugStream DebugStream::WriteCString(const char* text) const {
    if (m_enabled && text)
        std::fputs(text, stdout);
    return DebugStream(m_tag);
}

DebugStream DebugStream::WriteText(char* text) const {
    if (m_enabled) {
        // Room for 1024 bytes and the terminating zero that fputs needs.
        char buffer[1025];
        CopyStringBounded(buffer, text, sizeof buffer);
        std::fputs(buffer, stdout);
    }
    return DebugStream(m_tag);
}

DebugStream DebugStream::WriteInt(int value) const {
    if (m_enabled)
        std::printf("%d", value);
    return DebugStream(m_tag);
}

void DebugStream::EndLine() const {
    if (m_enabled)
        std::fputc('\n', stdout);
}
