#include "BoundedJson.h"

#include "JsonParse.h"

#include <QHash>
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

// The text a checked string literal (quotes included) stands for: two spellings of one key are one key.
QString DecodedString(QStringView quoted) {
    const QStringView body = quoted.mid(1, quoted.size() - 2);
    if (!body.contains(u'\\'))
        return body.toString();
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c != u'\\' || i + 1 >= body.size()) {
            out += c;
            continue;
        }
        const char16_t e = body[++i].unicode();
        switch (e) {
        case u'b':
            out += QChar(u'\b');
            break;
        case u'f':
            out += QChar(u'\f');
            break;
        case u'n':
            out += QChar(u'\n');
            break;
        case u'r':
            out += QChar(u'\r');
            break;
        case u't':
            out += QChar(u'\t');
            break;
        case u'u':
            out += QChar(char16_t(body.mid(i + 1, 4).toUShort(nullptr, 16)));
            i += 4;
            break;
        default:
            out += QChar(e);
            break;
        }
    }
    return out;
}

// The values and bytes of each level from the text's brackets and separators alone: exact for well-formed
// JSON, and for any other text no fewer than a lenient reader could make of it before it stops. Levels deeper
// than the reader goes count as the deepest. A member name's bytes and its separators count with its value,
// a bracket with the list or object it opens or closes.
struct LevelCounts {
    std::vector<qsizetype> values = std::vector<qsizetype>(1, 0);
    std::vector<qsizetype> bytes = std::vector<qsizetype>(1, 0);
};

LevelCounts CountByLevel(QStringView s) {
    LevelCounts counts;
    std::vector<bool> arrays; // the open brackets, innermost last: true for "["
    int level = 0;
    auto at = [&] { return std::size_t(std::min(level, kMaxDepth)); };
    auto count = [&] { ++counts.values[at()]; };
    auto spend = [&](qsizetype bytes) { counts.bytes[at()] += bytes; };
    const qsizetype n = s.size();
    qsizetype i = FirstContent(s);
    if (i < n)
        count();
    while (i < n) {
        const char16_t c = s[i].unicode();
        if (c == u'"') {
            const qsizetype end = StringEnd(s, i, false);
            spend(Utf8Size(s.sliced(i, (end < 0 ? n : end) - i)));
            if (end < 0)
                break;
            i = end;
            continue;
        }
        if (c == u'/') {
            const qsizetype next = SkipSpace(s, i);
            if (next == i)
                spend(1);
            i = next > i ? next : i + 1;
            continue;
        }
        ++i;
        if (IsSpace(c))
            continue;
        if (c == u'[' || c == u'{') {
            spend(1);
            arrays.push_back(c == u'[');
            if (c == u'[' && ++level <= kMaxDepth && std::size_t(level) >= counts.values.size()) {
                counts.values.push_back(0);
                counts.bytes.push_back(0);
            }
            const qsizetype next = SkipSpace(s, i);
            if (c == u'[' && next < n && s[next] != u']')
                count();
        } else if (c == u']' || c == u'}') {
            if (arrays.empty())
                break;
            level -= arrays.back() ? 1 : 0;
            arrays.pop_back();
            spend(1);
            if (arrays.empty())
                break; // the reader stops at the root's end
        } else if (c == u',' && !arrays.empty() && arrays.back()) {
            spend(1);
            // The reader takes a comma before the closing bracket, which adds no value.
            const qsizetype next = SkipSpace(s, i);
            if (next >= n || s[next] != u']')
                count();
        } else if (c == u':' && !arrays.empty() && !arrays.back()) {
            spend(1);
            count();
        } else {
            spend(c < 0x80 ? 1 : Utf8Size(s.sliced(i - 1, 1)));
        }
    }
    return counts;
}

// Writes the values a bounded read keeps as compact JSON, checking the whole text as it goes.
class Copier {
public:
    Copier(QStringView text, int cutLevel, qsizetype budgetAtCut, qsizetype byteBudgetAtCut)
        : m_s(text), m_cut(cutLevel), m_budget(budgetAtCut), m_byteBudget(byteBudgetAtCut) {}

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
                    // A comma before the closing bracket, which the reader takes as well.
                    const qsizetype after = SkipSpace(m_s, i);
                    if (after < n && m_s[after] == (m_stack.back().array ? u']' : u'}')) {
                        Close();
                        i = after + 1;
                        break;
                    }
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
                // A key written again replaces its earlier value, as the reader has it: what that value
                // kept and spent of the budget counts no more.
                if (inside && !m_stack.empty() && !m_stack.back().array) {
                    Frame& f = m_stack.back();
                    f.member = DecodedString(key);
                    const auto earlier = f.members.constFind(f.member);
                    if (earlier != f.members.constEnd()) {
                        m_kept -= earlier->kept;
                        m_spent -= earlier->spent;
                        m_budget += earlier->spent;
                        m_spentBytes -= earlier->spentBytes;
                        m_byteBudget += earlier->spentBytes;
                    }
                    f.memberKept = m_kept;
                    f.memberSpent = m_spent;
                    f.memberSpentBytes = m_spentBytes;
                }
                const bool container = c == u'[' || c == u'{';
                const qsizetype end = container ? i : c == u'"' ? StringEnd(m_s, i, true) : ScalarEnd(m_s, i);
                if (end < 0)
                    return false;
                // What the value's writing costs at the cut: its member name, its text or brackets, a comma.
                qsizetype cost = 0;
                if (inside && m_arrays == m_cut) {
                    cost = (container ? 2 : Utf8Size(m_s.sliced(i, end - i))) + 1;
                    if (!m_stack.empty() && !m_stack.back().array)
                        cost += Utf8Size(key) + 1;
                }
                const qsizetype keptBefore = m_kept;
                const bool keep = inside && Admit(cost);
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
                if (container) {
                    if (m_stack.size() >= std::size_t(kMaxDepth))
                        return false;
                    // An entry of a list at the cut is kept whole or not at all: a part of one (an id
                    // without its parent, say) would be read as something it is not.
                    if (keep && m_arrays == m_cut && !m_stack.empty() && m_stack.back().array &&
                        !m_entry.open)
                        m_entry = {true, m_stack.size() + 1, outBefore, keptBefore, anyBefore};
                    m_stack.push_back(Frame{c == u'[', keep, false, {}, {}, 0, 0, 0});
                    m_arrays += c == u'[' ? 1 : 0;
                    if (keep)
                        m_out += char(c);
                    ++i;
                    next = Next::Opened;
                    break;
                }
                if (keep)
                    Append(m_s.sliced(i, end - i));
                i = end;
                MemberRead();
                next = Next::After;
                break;
            }
            }
        }
    }

    std::string& Out() { return m_out; }
    qsizetype Kept() const { return m_kept; }

private:
    // What a member of a kept object kept, all its levels, and what of that the budgets paid.
    struct MemberCost {
        qsizetype kept = 0;
        qsizetype spent = 0;
        qsizetype spentBytes = 0;
    };
    struct Frame {
        bool array;
        bool keep;
        bool any = false; // a value of it has been written
        // A kept object's members so far, and the one being read with the counts before it.
        QHash<QString, MemberCost> members;
        QString member;
        qsizetype memberKept = 0;
        qsizetype memberSpent = 0;
        qsizetype memberSpentBytes = 0;
    };

    // Whether the next value of the current level, inside a kept container, is kept; `bytes` is its cost at
    // the cut. The first value there too long for the bytes left ends what the cut keeps, so that what it
    // keeps is the first values in the text's order.
    bool Admit(qsizetype bytes) {
        bool keep = m_arrays < m_cut;
        if (!keep && m_arrays == m_cut && m_budget > 0 && !m_bytesOut) {
            if (bytes <= m_byteBudget) {
                --m_budget;
                ++m_spent;
                m_byteBudget -= bytes;
                m_spentBytes += bytes;
                keep = true;
            } else {
                m_bytesOut = true;
            }
        }
        m_kept += keep ? 1 : 0;
        return keep;
    }

    // The value of the current member of a kept object has been read whole.
    void MemberRead() {
        if (m_stack.empty() || m_stack.back().array || !m_stack.back().keep)
            return;
        Frame& f = m_stack.back();
        f.members.insert(f.member,
                         {m_kept - f.memberKept, m_spent - f.memberSpent, m_spentBytes - f.memberSpentBytes});
    }

    void Close() {
        const bool array = m_stack.back().array;
        const bool keep = m_stack.back().keep;
        m_stack.pop_back();
        m_arrays -= array ? 1 : 0;
        if (keep)
            m_out += array ? ']' : '}';
        if (m_entry.open && m_stack.size() < m_entry.depth)
            m_entry.open = false;
        MemberRead();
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
    qsizetype m_byteBudget;
    bool m_bytesOut = false;
    qsizetype m_spent = 0;      // of the budget, by what is kept now
    qsizetype m_spentBytes = 0; // of the byte budget, the same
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

// Past the well-formed value at `i`, the reader's trailing commas included, or -1. Counts its values and
// hands every scalar member of its top object (key and value as written) to `member`.
template <typename Member>
qsizetype CheckedValueEnd(QStringView s, qsizetype i, qsizetype& values, Member member) {
    enum class Next { Value, Key, Opened, After } next = Next::Value;
    std::vector<bool> arrays; // the open brackets, innermost last: true for "["
    QStringView key;
    const qsizetype n = s.size();
    for (;; i = SkipSpace(s, i)) {
        if (next == Next::After && arrays.empty())
            return i;
        if (i >= n)
            return -1;
        const char16_t c = s[i].unicode();
        switch (next) {
        case Next::Key: {
            const qsizetype end = c == u'"' ? StringEnd(s, i, true) : -1;
            if (end < 0)
                return -1;
            key = s.sliced(i, end - i);
            i = SkipSpace(s, end);
            if (i >= n || s[i] != u':')
                return -1;
            ++i;
            next = Next::Value;
            break;
        }
        case Next::Opened:
            if (c == (arrays.back() ? u']' : u'}')) {
                arrays.pop_back();
                ++i;
                next = Next::After;
            } else {
                next = arrays.back() ? Next::Value : Next::Key;
            }
            break;
        case Next::After: {
            const char16_t close = arrays.back() ? u']' : u'}';
            if (c == u',') {
                const qsizetype after = SkipSpace(s, i + 1);
                if (after < n && s[after] == close) {
                    arrays.pop_back();
                    i = after + 1;
                } else {
                    i = i + 1;
                    next = arrays.back() ? Next::Value : Next::Key;
                }
            } else if (c == close) {
                arrays.pop_back();
                ++i;
            } else {
                return -1;
            }
            break;
        }
        case Next::Value: {
            ++values;
            if (c == u'[' || c == u'{') {
                if (arrays.size() >= std::size_t(kMaxDepth))
                    return -1;
                arrays.push_back(c == u'[');
                ++i;
                next = Next::Opened;
                break;
            }
            const qsizetype end = c == u'"' ? StringEnd(s, i, true) : ScalarEnd(s, i);
            if (end < 0)
                return -1;
            if (arrays.size() == 1 && !arrays.back())
                member(key, s.sliced(i, end - i));
            i = end;
            next = Next::After;
            break;
        }
        }
    }
}

// A member's number, written as a number or as a text holding one.
bool NumberOf(QStringView written, qint64& number) {
    bool ok = false;
    number =
        written.startsWith(u'"') ? DecodedString(written).trimmed().toLongLong(&ok) : written.toLongLong(&ok);
    return ok;
}

// Where a string whose characters as written are [from, to) is cut to hold at most `bound` of them: never
// inside an escape, nor after the first of the two code units of one character, written or escaped.
qsizetype CutEnd(QStringView s, qsizetype from, qsizetype to, qsizetype bound) {
    const qsizetype limit = std::min(to, from + bound);
    qsizetype whole = from; // the end of the last whole character
    qsizetype k = from;
    while (k < limit) {
        char16_t unit = s[k].unicode();
        qsizetype next = k + 1;
        if (unit == u'\\') {
            next = k + 2;
            if (next <= to && s[k + 1] == u'u') {
                next = k + 6;
                if (next <= to)
                    unit = char16_t(s.sliced(k + 2, 4).toUShort(nullptr, 16));
            }
        }
        if (next > limit)
            break;
        k = next;
        if (!QChar::isHighSurrogate(unit))
            whole = k;
    }
    return whole;
}

// Hands found(from, to, bound, field) every string value whose characters as written, [from, to), are more
// than its field holds (see CutLongStrings). Lenient as the reader is; it stops at the root's end, as the
// reader does, and at nesting deeper than the reader goes or an unclosed string, which the reader refuses.
template <typename BoundOf, typename Found>
void ForEachLongString(QStringView s, qsizetype shortest, const BoundOf& boundOf, Found found) {
    struct Frame {
        bool array;
        bool expectName;   // an object's next string is a member name
        QStringView field; // as written, quotes included; empty for none
    };
    std::vector<Frame> frames;
    const qsizetype n = s.size();
    for (qsizetype i = SkipSpace(s, FirstContent(s)); i < n; i = SkipSpace(s, i)) {
        const char16_t c = s[i].unicode();
        if (c == u'"') {
            const qsizetype end = StringEnd(s, i, false);
            if (end < 0)
                return;
            if (!frames.empty() && !frames.back().array && frames.back().expectName) {
                frames.back().field = s.sliced(i, end - i);
                frames.back().expectName = false;
            } else {
                const qsizetype length = end - i - 2;
                if (length > shortest) {
                    const QString field = frames.empty() || frames.back().field.isEmpty()
                                              ? QString()
                                              : DecodedString(frames.back().field);
                    const qsizetype bound = boundOf(field);
                    if (length > bound)
                        found(i + 1, end - 1, bound, field);
                }
                if (frames.empty())
                    return;
            }
            i = end;
            continue;
        }
        ++i;
        switch (c) {
        case u'[':
        case u'{':
            if (frames.size() >= std::size_t(kMaxDepth))
                return;
            if (c == u'[')
                frames.push_back({true, false, frames.empty() ? QStringView() : frames.back().field});
            else
                frames.push_back({false, true, QStringView()});
            break;
        case u']':
        case u'}':
            if (frames.empty())
                return;
            frames.pop_back();
            if (frames.empty())
                return;
            break;
        case u',':
            if (frames.empty())
                return;
            if (!frames.back().array)
                frames.back().expectName = true;
            break;
        case u':':
            if (!frames.empty() && !frames.back().array)
                frames.back().expectName = false;
            break;
        default:
            if (frames.empty())
                return; // a root of a number or a word holds no string
            break;
        }
    }
}

} // namespace

qsizetype CountJsonValues(QStringView text) {
    qsizetype values = 0;
    for (const qsizetype c : CountByLevel(text).values)
        values += c;
    return values;
}

qsizetype Utf8Size(QStringView text) {
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype bytes = n;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80)
            continue;
        if (c < 0x800) {
            bytes += 1;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            bytes += 2; // four for the two units
            ++i;
        } else {
            bytes += 2;
        }
    }
    return bytes;
}

QString CutLongStrings(const QString& text, qsizetype shortest,
                       const std::function<qsizetype(const QString& field)>& boundOf, LongStringCut* cut) {
    LongStringCut made;
    std::vector<std::pair<qsizetype, qsizetype>> dropped; // [from, to) of the text, in its order
    qsizetype droppedSize = 0;
    ForEachLongString(QStringView(text), shortest, boundOf,
                      [&](qsizetype from, qsizetype to, qsizetype bound, const QString& field) {
                          const qsizetype keep = CutEnd(QStringView(text), from, to, bound);
                          dropped.emplace_back(keep, to);
                          droppedSize += to - keep;
                          ++made.strings;
                          if (to - from > made.longest) {
                              made.longest = to - from;
                              made.longestField = field;
                              made.longestBound = bound;
                          }
                      });
    if (cut)
        *cut = made;
    if (dropped.empty())
        return text;
    QString out;
    out.reserve(text.size() - droppedSize);
    qsizetype at = 0;
    for (const auto& [from, to] : dropped) {
        out.append(QStringView(text).sliced(at, from - at));
        at = to;
    }
    out.append(QStringView(text).sliced(at));
    return out;
}

// Totals the text's values and bytes into the read, and reads the whole text when both are within their
// bounds: true then, with the read's outcome set; false when the text must be cut.
static bool ReadWholeWithin(const QString& text, const LevelCounts& counts, qsizetype maxValues,
                            qsizetype maxBytes, BoundedJsonRead& read, Json::Value& out) {
    for (const qsizetype c : counts.values)
        read.values += c;
    for (const qsizetype b : counts.bytes)
        read.bytes += b;
    if (read.values > maxValues || read.bytes > maxBytes)
        return false;
    read.ok = ParseJsonText(text, out);
    read.kept = read.ok ? read.values : 0;
    read.keptBytes = read.ok ? read.bytes : 0;
    return true;
}

BoundedJsonRead ParseJsonTextBounded(const QString& text, qsizetype maxValues, qsizetype maxBytes,
                                     Json::Value& out) {
    BoundedJsonRead read;
    const LevelCounts counts = CountByLevel(text);
    if (ReadWholeWithin(text, counts, maxValues, maxBytes, read, out))
        return read;
    int cut = 0;
    qsizetype above = 0;
    qsizetype aboveBytes = 0;
    while (std::size_t(cut) < counts.values.size() && above + counts.values[std::size_t(cut)] <= maxValues &&
           aboveBytes + counts.bytes[std::size_t(cut)] <= maxBytes) {
        above += counts.values[std::size_t(cut)];
        aboveBytes += counts.bytes[std::size_t(cut++)];
    }
    Copier copier(text, cut, maxValues - above, maxBytes - aboveBytes);
    if (!copier.Run())
        return read;
    read.ok = ParseJsonUtf8(copier.Out(), out);
    read.kept = read.ok ? copier.Kept() : 0;
    read.keptBytes = read.ok ? qsizetype(copier.Out().size()) : 0;
    return read;
}

BoundedTreeListRead ParseTreeListBounded(const QString& text, qsizetype maxValues, qsizetype maxBytes,
                                         const QString& idKey, const QString& parentKey, Json::Value& out) {
    BoundedTreeListRead read;
    const LevelCounts counts = CountByLevel(text);
    if (ReadWholeWithin(text, counts, maxValues, maxBytes, read, out)) {
        read.entries = read.keptEntries = read.ok && out.isArray() ? qsizetype(out.size()) : 0;
        return read;
    }
    const QStringView s(text);
    const qsizetype n = s.size();
    qsizetype i = FirstContent(s);
    if (i >= n || s[i] != u'[')
        return read; // only a list is cut by level

    struct Entry {
        qsizetype from = 0;
        qsizetype to = 0;
        qsizetype values = 0;
        qsizetype bytes = 0; // as written, and a comma
        qint64 id = 0;
        qint64 parent = 0;
        bool hasId = false;
        bool hasParent = false;
        int level = 0; // 0 not known yet, -1 being found, -2 in a loop of parents
    };
    std::vector<Entry> entries;
    i = SkipSpace(s, i + 1);
    while (i < n && s[i] != u']') {
        Entry e;
        e.from = i;
        const qsizetype end = CheckedValueEnd(s, i, e.values, [&](QStringView key, QStringView value) {
            const QString name = DecodedString(key);
            if (name == idKey)
                e.hasId = NumberOf(value, e.id);
            else if (name == parentKey)
                e.hasParent = NumberOf(value, e.parent);
        });
        if (end < 0)
            return read;
        e.to = end;
        e.bytes = Utf8Size(s.sliced(e.from, e.to - e.from)) + 1;
        entries.push_back(e);
        i = SkipSpace(s, end);
        if (i < n && s[i] == u',')
            i = SkipSpace(s, i + 1);
        else if (i >= n || s[i] != u']')
            return read;
    }
    if (i >= n)
        return read;

    // Each entry's level in the tree the parents make: an entry whose parent is not in the list starts it.
    QHash<qint64, qsizetype> byId;
    for (qsizetype k = 0; k < qsizetype(entries.size()); ++k)
        if (entries[std::size_t(k)].hasId)
            byId.insert(entries[std::size_t(k)].id, k);
    auto parentOf = [&](qsizetype k) -> qsizetype {
        const Entry& e = entries[std::size_t(k)];
        if (!e.hasParent)
            return -1;
        const qsizetype p = byId.value(e.parent, -1);
        return p == k ? -1 : p;
    };
    std::vector<qsizetype> chain;
    for (qsizetype k = 0; k < qsizetype(entries.size()); ++k) {
        chain.clear();
        qsizetype at = k;
        int base = 0;
        while (entries[std::size_t(at)].level == 0) {
            entries[std::size_t(at)].level = -1;
            chain.push_back(at);
            const qsizetype p = parentOf(at);
            if (p < 0)
                break;
            at = p;
        }
        if (!chain.empty() && entries[std::size_t(at)].level != -1)
            base = entries[std::size_t(at)].level;
        else if (!chain.empty() && parentOf(chain.back()) >= 0)
            base = -2; // the walk came back to an entry of its own chain
        if (chain.empty())
            continue;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            base = base < 0 ? -2 : base + 1;
            entries[std::size_t(*it)].level = base;
        }
    }

    std::vector<qsizetype> perLevel(1, 0);
    std::vector<qsizetype> bytesPerLevel(1, 0);
    std::vector<qsizetype> entriesPerLevel(1, 0);
    for (const Entry& e : entries) {
        if (e.level < 0) {
            ++read.unrooted;
            continue;
        }
        if (std::size_t(e.level) >= perLevel.size()) {
            perLevel.resize(std::size_t(e.level) + 1, 0);
            bytesPerLevel.resize(std::size_t(e.level) + 1, 0);
            entriesPerLevel.resize(std::size_t(e.level) + 1, 0);
        }
        perLevel[std::size_t(e.level)] += e.values;
        bytesPerLevel[std::size_t(e.level)] += e.bytes;
        ++entriesPerLevel[std::size_t(e.level)];
    }
    read.entries = qsizetype(entries.size());
    read.levels = int(perLevel.size()) - 1;
    qsizetype budget = maxValues - 1;    // the list itself
    qsizetype byteBudget = maxBytes - 2; // its brackets
    while (read.wholeLevels < read.levels && perLevel[std::size_t(read.wholeLevels) + 1] <= budget &&
           bytesPerLevel[std::size_t(read.wholeLevels) + 1] <= byteBudget) {
        budget -= perLevel[std::size_t(++read.wholeLevels)];
        byteBudget -= bytesPerLevel[std::size_t(read.wholeLevels)];
    }
    const int part = read.wholeLevels + 1;
    if (part <= read.levels)
        read.partEntries = entriesPerLevel[std::size_t(part)];

    // The whole levels, then entries of the next one in the text's order while they fit; their parents are
    // all kept, being of the levels above. Every entry keeps its place in the list.
    std::string copy = "[";
    read.kept = 1;
    for (const Entry& e : entries) {
        bool keep = e.level >= 1 && e.level <= read.wholeLevels;
        if (!keep && e.level == part && e.values <= budget && e.bytes <= byteBudget) {
            budget -= e.values;
            byteBudget -= e.bytes;
            ++read.partKept;
            keep = true;
        }
        if (!keep)
            continue;
        if (read.keptEntries++ > 0)
            copy += ',';
        const QByteArray utf8 = s.sliced(e.from, e.to - e.from).toUtf8();
        copy.append(utf8.constData(), std::size_t(utf8.size()));
        read.kept += e.values;
    }
    copy += ']';
    read.ok = ParseJsonUtf8(copy, out);
    read.keptBytes = read.ok ? qsizetype(copy.size()) : 0;
    if (!read.ok)
        read.kept = read.keptEntries = 0;
    return read;
}
