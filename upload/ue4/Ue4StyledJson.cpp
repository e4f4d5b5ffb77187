/*
 * Turns a Json::Value into text by recursion: WriteValue picks by type, and objects and arrays
 * call back into it for their children. Text normally goes to the end of one growing document, but
 * while an array is being measured a flag sends it to a list of child texts instead. The measured
 * length decides between one line and one element per line, and the texts in the list are then
 * reused for the output. The namespace's Write makes a new writer for each call, so calls share no
 * state.
 */
#include "Ue4StyledJson.h"

#include <json/writer.h>

#include <cstdio>
#include <vector>

namespace Ue4StyledJson {

namespace {

// Compared with an array's own length in bytes, without its key or indentation: 73 still goes on
// one line, 74 does not.
constexpr int kRightMargin = 74;
const std::string kIndent = "   ";

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // The bytes are read as unsigned char because a UTF-8 byte such as 0xE6 could be negative as
    // plain char, pass the test for control characters and be escaped.
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04X", unsigned(c));
                out += escaped;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

// The writer of JsonCpp's styled layout, step by step as that writer goes.
class Writer {
public:
    std::string Write(const Json::Value& root) {
        m_document.clear();
        m_addChildValues = false;
        m_indent.clear();
        WriteValue(root);
        m_document += '\n';
        return m_document;
    }

private:
    // While an array is measured each child must push exactly one text, because the list is
    // indexed by the child's position.
    void PushValue(const std::string& value) {
        if (m_addChildValues)
            m_childValues.push_back(value);
        else
            m_document += value;
    }

    // Starts a new line unless the position is already indented. The blank after " : " counts as
    // indented too, so an object or a multi-line array opens on the line of its key.
    void WriteIndent() {
        if (!m_document.empty()) {
            const char last = m_document.back();
            if (last == ' ')
                return; // already indented
            if (last != '\n')
                m_document += '\n';
        }
        m_document += m_indent;
    }

    void WriteWithIndent(const std::string& value) {
        WriteIndent();
        m_document += value;
    }

    void Indent() { m_indent += kIndent; }
    void Unindent() { m_indent.resize(m_indent.size() - kIndent.size()); }

    void WriteValue(const Json::Value& value) {
        switch (value.type()) {
        case Json::nullValue:
            PushValue("null");
            break;
        case Json::intValue:
            PushValue(std::to_string(value.asLargestInt()));
            break;
        case Json::uintValue:
            PushValue(std::to_string(value.asLargestUInt()));
            break;
        case Json::realValue: {
            // With empty indentation JsonCpp returns the bare number without line breaks, so it
            // can be pushed like the other plain values.
            Json::StreamWriterBuilder builder;
            builder["indentation"] = "";
            PushValue(Json::writeString(builder, value));
            break;
        }
        case Json::stringValue:
            PushValue(Quoted(value.asString()));
            break;
        case Json::booleanValue:
            PushValue(value.asBool() ? "true" : "false");
            break;
        case Json::arrayValue:
            WriteArray(value);
            break;
        case Json::objectValue:
            WriteObject(value);
            break;
        }
    }

    void WriteObject(const Json::Value& value) {
        const Json::Value::Members members = value.getMemberNames();
        if (members.empty()) {
            PushValue("{}");
            return;
        }
        WriteWithIndent("{");
        Indent();
        for (size_t i = 0; i < members.size(); ++i) {
            WriteWithIndent(Quoted(members[i]));
            m_document += " : ";
            WriteValue(value[members[i]]);
            if (i + 1 < members.size())
                m_document += ',';
        }
        Unindent();
        WriteWithIndent("}");
    }

    void WriteArray(const Json::Value& value) {
        const unsigned size = value.size();
        if (size == 0) {
            PushValue("[]");
            return;
        }
        if (IsMultilineArray(value)) {
            WriteWithIndent("[");
            Indent();
            // Must be read before the loop, since writing a nested array clears the list. Filled
            // means the children were measured but are too long for one line, so their texts are
            // reused; empty means measuring was skipped and each child is written by recursion.
            const bool hasChildValues = !m_childValues.empty();
            for (unsigned i = 0; i < size; ++i) {
                if (hasChildValues) {
                    WriteWithIndent(m_childValues[i]);
                } else {
                    WriteIndent();
                    WriteValue(value[i]);
                }
                if (i + 1 < size)
                    m_document += ',';
            }
            Unindent();
            WriteWithIndent("]");
            return;
        }
        m_document += "[ ";
        for (unsigned i = 0; i < size; ++i) {
            if (i > 0)
                m_document += ", ";
            m_document += m_childValues[i];
        }
        m_document += " ]";
    }

    bool IsMultilineArray(const Json::Value& value) {
        const int size = int(value.size());
        // 25 elements give 75 and are split without measuring; 24 give 72 and are examined
        // further.
        bool multiline = size * 3 >= kRightMargin;
        m_childValues.clear();
        for (int i = 0; i < size && !multiline; ++i) {
            const Json::Value& child = value[i];
            // Filled containers must not reach the measuring below, as they write to the document
            // directly. Empty ones may, because they push just "[]" or "{}".
            multiline = (child.isArray() || child.isObject()) && child.size() > 0;
        }
        if (!multiline) {
            m_childValues.reserve(size_t(size));
            m_addChildValues = true;
            // For [ 1, 2, 3 ] this starts at 4 + 4 = 8, and the three digits bring it to 11, the
            // length of that line.
            int lineLength = 4 + (size - 1) * 2; // "[ " + ", " between + " ]"
            for (int i = 0; i < size; ++i) {
                WriteValue(value[i]);
                lineLength += int(m_childValues[size_t(i)].length());
            }
            m_addChildValues = false;
            multiline = lineLength >= kRightMargin;
        }
        return multiline;
    }

    std::string m_document;
    std::vector<std::string> m_childValues;
    std::string m_indent;
    bool m_addChildValues = false;
};

} // namespace

std::string Write(const Json::Value& value) {
    return Writer().Write(value);
}

} // namespace Ue4StyledJson
