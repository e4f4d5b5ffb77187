#pragma once

#include <QString>

#include <string>

// Console trace for catch blocks. Nothing switches it on, so in this client it never prints; each insertion
// returns a fresh stream with the same tag and the switch off, so at most the first item of a chain could
// print.
class DebugStream {
public:
    explicit DebugStream(int tag);

    DebugStream WriteStdString(const std::string& text) const;
    DebugStream WriteQString(const QString& text) const;
    DebugStream WriteCString(const char* text) const;
    DebugStream WriteText(char* text) const; // at most 1024 bytes
    DebugStream WriteInt(int value) const;
    void EndLine() const;

    DebugStream operator<<(const std::string& text) const { return WriteStdString(text); }
    DebugStream operator<<(const QString& text) const { return WriteQString(text); }
    DebugStream operator<<(const char* text) const { return WriteCString(text); }
    DebugStream operator<<(char* text) const { return WriteText(text); }
    DebugStream operator<<(int value) const { return WriteInt(value); }

    int Tag() const { return m_tag; }
    bool Enabled() const { return m_enabled; }

private:
    bool m_enabled = false;
    int m_tag = 0;
};
