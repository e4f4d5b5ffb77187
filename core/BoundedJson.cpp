#include "BoundedJson.h"

#include "JsonParse.h"

#include <QStringView>

#include <json/value.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// As deep as the JSON reader itself goes; it refuses any text nested deeper.
constexpr int kMaxDepth = 1000;

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
bool IsHex(char16_t c) {
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Past white space and comments (the reader takes both) from `i`; the text's end for a comment left open.
qsizetype SkipSpace(QStringView s, qsizetype i) {
    const qsizetype n = s.size();
    while (i < n) {
        const char16_t c = s[i].unicode();
        if (IsSpace(c)) {
            ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
            while (i < n && s[i] != u'\n' && s[i] != u'\r')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(u"*/", i + 2);
            if (end < 0)
                return n;
            i = end + 2;
        } else {
            break;
        }
    }
    return i;
}

// Past the closing quote of the string whose opening quote is at `i`, or -1. Escapes are checked as the
// reader checks them when `strict`, only stepped over otherwise.
qsizetype StringEnd(QStringView s, qsizetype i, bool strict) {
    const qsizetype n = s.size();
    for (++i; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'"')
            return i + 1;
        if (c != u'\\')
            continue;
        if (++i >= n)
            return -1;
        if (!strict)
            continue;
        const char16_t e = s[i].unicode();
        if (e == u'u') {
            for (int k = 1; k <= 4; ++k)
                if (i + k >= n || !IsHex(s[i + k].unicode()))
                    return -1;
            i += 4;
        } else if (e != u'"' && e != u'\\' && e != u'/' && e != u'b' && e != u'f' && e != u'n' && e != u'r' &&
                   e != u't') {
            return -1;
        }
    }
    return -1;
}

// Past a number, true, false or null starting at `i`, or -1.
qsizetype ScalarEnd(QStringView s, qsizetype i) {
    const qsizetype n = s.size();
    for (const char16_t* word : {u"true", u"false", u"null"})
        if (s.mid(i).startsWith(QStringView(word)))
            return i + QStringView(word).size();
    auto digits = [&](qsizetype& at) {
        const qsizetype from = at;
        while (at < n && IsDigit(s[at].unicode()))
            ++at;
        return at > from;
    };
    if (i < n && s[i] == u'-')
        ++i;
    if (i < n && s[i] == u'0')
        ++i;
    else if (!digits(i))
        return -1;
    if (i < n && s[i] == u'.' && !digits(++i))
        return -1;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        if (!digits(i))
            return -1;
    }
    return i;
}

qsizetype FirstContent(QStringView s) {
    return SkipSpace(s, !s.isEmpty() && s[0] == QChar(0xFEFF) ? 1 : 0);
}

// The values of each level from the text's brackets and separators alone: exact for well-formed JSON, and
// for any other text no fewer than a lenient reader could make of it before it stops. Levels deeper than the
// reader goes count as the deepest.
std::vector<qsizetype> CountByLevel(QStringView s) {
    std::vector<qsizetype> counts(1, 0);
    std::vector<bool> arrays; // the open brackets, innermost last: true for "["
    int level = 0;
    auto count = [&] { ++counts[std::size_t(std::min(level, kMaxDepth))]; };
    const qsizetype n = s.size();
    qsizetype i = FirstContent(s);
    if (i < n)
        count();
    while (i < n) {
        const char16_t c = s[i].unicode();
        if (c == u'"') {
            i = StringEnd(s, i, false);
            if (i < 0)
                break;
            continue;
        }
        if (c == u'/') {
            const qsizetype next = SkipSpace(s, i);
            i = next > i ? next : i + 1;
            continue;
        }
        ++i;
        if (c == u'[' || c == u'{') {
            arrays.push_back(c == u'[');
            if (c == u'[' && ++level <= kMaxDepth && std::size_t(level) >= counts.size())
                counts.push_back(0);
            const qsizetype next = SkipSpace(s, i);
            if (c == u'[' && next < n && s[next] != u']')
                count();
        } else if (c == u']' || c == u'}') {
            if (arrays.empty())
                break;
            level -= arrays.back() ? 1 : 0;
            arrays.pop_back();
            if (arrays.empty())
                break; // the reader stops at the root's end
        } else if ((c == u',' && !arrays.empty() && arrays.back()) ||
                   (c == u':' && !arrays.empty() && !arrays.back())) {
            count();
        }
    }
    return counts;
}

// Writes the values a bounded read keeps as compact JSON, checking the whole text as it goes.
class Copier {
public:
    Copier(QStringView text, int cutLevel, qsizetype budgetAtCut)
        : m_s(text), m_cut(cutLevel), m_budget(budgetAtCut) {}

    bool Run() {
        enum class Next { Value, Key, Opened, After } next = Next::Value;
        const qsizetype n = m_s.size();
        QStringView key;
        qsizetype i = FirstContent(m_s);
        for (;; i = SkipSpace(m_s, i)) {
            if (next == Next::After && m_stack.empty())
                return true; // what follows the root is not read, as the reader does not read it
            if (i >= n)
                return false;
            const char16_t c = m_s[i].unicode();
            switch (next) {
            case Next::Key: {
                const qsizetype end = c == u'"' ? StringEnd(m_s, i, true) : -1;
                if (end < 0)
                    return false;
                key = m_s.sliced(i, end - i);
                i = SkipSpace(m_s, end);
                if (i >= n || m_s[i] != u':')
                    return false;
                ++i;
                next = Next::Value;
                break;
            }
            case Next::Opened:
                if (c == (m_stack.back().array ? u']' : u'}')) {
                    Close();
                    ++i;
                    next = Next::After;
                } else {
                    next = m_stack.back().array ? Next::Value : Next::Key;
                }
                break;
            case Next::After:
                if (c == u',') {
                    ++i;
                    next = m_stack.back().array ? Next::Value : Next::Key;
                } else if (c == (m_stack.back().array ? u']' : u'}')) {
                    Close();
                    ++i;
                } else {
                    return false;
                }
                break;
            case Next::Value: {
                const bool inside = m_stack.empty() || m_stack.back().keep;
                const qsizetype keptBefore = m_kept;
                const bool keep = inside && Admit();
                if (inside && !keep && m_entry.open && m_arrays == m_cut)
                    DropEntry();
                const std::size_t outBefore = m_out.size();
                const bool anyBefore = !m_stack.empty() && m_stack.back().any;
                if (keep && !m_stack.empty()) {
                    Frame& f = m_stack.back();
                    if (std::exchange(f.any, true))
                        m_out += ',';
                    if (!f.array) {
                        Append(key);
                        m_out += ':';
                    }
                }
                if (c == u'[' || c == u'{') {
                    if (m_stack.size() >= std::size_t(kMaxDepth))
                        return false;
                    // An entry of a list at the cut is kept whole or not at all: a part of one (an id
                    // without its parent, say) would be read as something it is not.
                    if (keep && m_arrays == m_cut && !m_stack.empty() && m_stack.back().array &&
                        !m_entry.open)
                        m_entry = {true, m_stack.size() + 1, outBefore, keptBefore, anyBefore};
                    m_stack.push_back({c == u'[', keep, false});
                    m_arrays += c == u'[' ? 1 : 0;
                    if (keep)
                        m_out += char(c);
                    ++i;
                    next = Next::Opened;
                    break;
                }
                const qsizetype end = c == u'"' ? StringEnd(m_s, i, true) : ScalarEnd(m_s, i);
                if (end < 0)
                    return false;
                if (keep)
                    Append(m_s.sliced(i, end - i));
                i = end;
                next = Next::After;
                break;
            }
            }
        }
    }

    std::string& Out() { return m_out; }
    qsizetype Kept() const { return m_kept; }

private:
    struct Frame {
        bool array;
        bool keep;
        bool any; // a value of it has been written
    };

    // Whether the next value of the current level, inside a kept container, is kept.
    bool Admit() {
        const bool keep = m_arrays < m_cut || (m_arrays == m_cut && m_budget-- > 0);
        m_kept += keep ? 1 : 0;
        return keep;
    }

    void Close() {
        const Frame f = m_stack.back();
        m_stack.pop_back();
        m_arrays -= f.array ? 1 : 0;
        if (f.keep)
            m_out += f.array ? ']' : '}';
        if (m_entry.open && m_stack.size() < m_entry.depth)
            m_entry.open = false;
    }

    // Takes back what was written of the entry being read at the cut; the rest of it is read, not kept.
    void DropEntry() {
        m_out.resize(m_entry.out);
        m_kept = m_entry.kept;
        m_stack[m_entry.depth - 2].any = m_entry.listHadAny;
        for (std::size_t k = m_entry.depth - 1; k < m_stack.size(); ++k)
            m_stack[k].keep = false;
        m_entry.open = false;
    }

    void Append(QStringView part) {
        const QByteArray utf8 = part.toUtf8();
        m_out.append(utf8.constData(), std::size_t(utf8.size()));
    }

    QStringView m_s;
    int m_cut;
    qsizetype m_budget;
    qsizetype m_kept = 0;
    int m_arrays = 0;
    std::vector<Frame> m_stack;
    std::string m_out;
    // The entry of a list at the cut being read: its container is m_stack[depth - 1], its list the one below;
    // what was written and kept before it, and whether its list had a value written before it.
    struct Entry {
        bool open = false;
        std::size_t depth = 0;
        std::size_t out = 0;
        qsizetype kept = 0;
        bool listHadAny = false;
    } m_entry;
};

} // namespace

BoundedJsonRead ParseJsonTextBounded(const QString& text, qsizetype maxValues, Json::Value& out) {
    BoundedJsonRead read;
    const std::vector<qsizetype> counts = CountByLevel(text);
    for (const qsizetype c : counts)
        read.values += c;
    if (read.values <= maxValues) {
        read.ok = ParseJsonText(text, out);
        read.kept = read.ok ? read.values : 0;
        return read;
    }
    int cut = 0;
    qsizetype above = 0;
    while (above + counts[std::size_t(cut)] <= maxValues)
        above += counts[std::size_t(cut++)];
    Copier copier(text, cut, maxValues - above);
    if (!copier.Run())
        return read;
    read.ok = ParseJsonUtf8(copier.Out(), out);
    read.kept = read.ok ? copier.Kept() : 0;
    return read;
}
