// A small reader of Zarn.ini of the fuzz targets' own, written from the Windows private-profile
// rules and sharing no code with the settings code it checks: the first section of a name (ASCII
// letters without regard to case) holds the keys, the first line of a key wins, a value is cut at
// NUL, trimmed and loses one pair of enclosing quotes, a count reads its leading sign and digits,
// and a list holds the numbers from 1 to its count for which one of its keys holds a value.
//
// Where a file holds something these rules leave open (a non-ASCII blank at the end of a value or
// key, a non-ASCII letter in a key or section name that might match, a count too long for 64 bits,
// a count in quotes, a UTF-16 file of odd length, a line that starts with a byte-order mark), the
// reader says it is not sure and the targets skip the checks that rest on it.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>

namespace OwnIni {

inline bool blank(QChar c)
{
    return c == u' ' || (c.unicode() >= 9 && c.unicode() <= 13);
}

inline QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// Whether s holds anything but printable ASCII.
inline bool nonAscii(const QString &s)
{
    return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7e; });
}

inline QString asciiLower(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

// Text that ends in a blank other than the ASCII ones: another reader might trim it.
inline bool oddEnds(const QString &s)
{
    return !s.isEmpty() && (s.front().isSpace() || s.back().isSpace());
}

class Reader {
public:
    struct Value {
        QString text;
        bool sure = true;
    };
    struct List {
        bool sure = true;
        QList<int> numbers;   // the entries' numbers, ascending
        QList<Value> firsts;  // each entry's value of the first stem
    };

    explicit Reader(const QByteArray &bytes) { parse(decodeFile(bytes)); }

    // Whether the rules decide every key of the section.
    bool sureOf(const QString &section) const
    {
        return m_sure && !m_unsureSections.contains(asciiLower(section));
    }

    // The value of a key of a section, or nothing when either is missing.
    std::optional<Value> value(const QString &section, const QString &key) const
    {
        const auto s = m_sections.find(asciiLower(section));
        if (s == m_sections.end())
            return std::nullopt;
        const auto k = s->second.keys.find(asciiLower(key));
        if (k == s->second.keys.end())
            return std::nullopt;
        Value v = k->second;
        v.sure = v.sure && sureOf(section);
        return v;
    }

    List list(const QString &section, const QString &countKey, const QStringList &stems) const
    {
        List out;
        out.sure = sureOf(section);
        qint64 count = 0;
        if (const auto v = value(section, countKey)) {
            const QString t = v->text;
            out.sure = out.sure && v->sure && !t.startsWith(u'"') && !t.startsWith(u'\'');
            qsizetype i = 0;
            bool negative = false;
            if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
                negative = t[i++] == u'-';
            qsizetype digits = 0;
            while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
                if (++digits > 18) {
                    out.sure = false;
                    break;
                }
                count = count * 10 + (t[i++].unicode() - '0');
            }
            count = std::min<qint64>(negative ? -count : count, INT_MAX);
        }
        const auto s = m_sections.find(asciiLower(section));
        if (s == m_sections.end())
            return out;
        // The numbers of the stems' keys within the count (digits, no leading zero): only keys
        // present are looked at, so a huge count costs nothing.
        std::set<int> present;
        for (const auto &[key, value] : s->second.keys) {
            for (const QString &stem : stems) {
                const QString lowerStem = asciiLower(stem);
                if (!key.startsWith(lowerStem) || key.size() == lowerStem.size() || key.size() - lowerStem.size() > 10
                    || key[lowerStem.size()] == u'0')
                    continue;
                const QString digits = key.mid(lowerStem.size());
                if (!std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                    continue;
                const qint64 n = digits.toLongLong();
                if (n >= 1 && n <= count)
                    present.insert(int(n));
            }
        }
        for (const int n : present) {
            bool any = false;
            for (const QString &stem : stems) {
                const auto k = s->second.keys.find(asciiLower(stem) + QString::number(n));
                if (k != s->second.keys.end()) {
                    out.sure = out.sure && k->second.sure;
                    any = any || !k->second.text.isEmpty();
                }
            }
            if (any) {
                out.numbers.append(n);
                const auto first = s->second.keys.find(asciiLower(stems.front()) + QString::number(n));
                out.firsts.append(first == s->second.keys.end() ? Value{} : first->second);
            }
        }
        return out;
    }

private:
    struct Section {
        std::map<QString, Value> keys; // lower-case key -> the first line's value
    };

    QString decodeFile(const QByteArray &bytes)
    {
        if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
            if (bytes.size() % 2)
                m_sure = false;
            QStringDecoder d(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
            return d.decode(bytes.mid(2));
        }
        // Stateless: a sequence cut off at the end is an error, not kept for more input.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        QString text = utf8.decode(body);
        // Not UTF-8: one character for each byte. Only ASCII is compared, so which 8-bit code page
        // it is matters nowhere.
        return utf8.hasError() ? QString::fromLatin1(body) : text;
    }

    void parse(const QString &text)
    {
        QString current;    // lower-case name of the section the lines belong to; empty: none
        bool taken = false; // whether the current section is the first of its name
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
                continue;
            const QString line = trimBlanks(text.mid(start, i - start));
            start = i + 1;
            // A byte-order mark that starts a line within the file: whether what follows is a
            // header is left open.
            if (line.startsWith(QChar(0xFEFF)) || line.startsWith(QStringLiteral("\u00EF\u00BB\u00BF")))
                m_sure = false;
            if (line.startsWith(u'[') && line.contains(u']')) {
                const QString name = trimBlanks(line.mid(1, line.indexOf(u']') - 1));
                if (nonAscii(name) || oddEnds(name)) {
                    m_sure = false; // other foldings might match it
                    current.clear();
                    continue;
                }
                current = asciiLower(name);
                taken = !m_sections.count(current);
                if (taken)
                    m_sections[current];
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            if (eq < 0 || current.isEmpty() || !taken)
                continue;
            const QString key = trimBlanks(line.left(eq));
            Section &section = m_sections[current];
            if (nonAscii(key) || oddEnds(key)) {
                if (!m_unsureSections.contains(current))
                    m_unsureSections.append(current);
                continue;
            }
            const QString lower = asciiLower(key);
            if (section.keys.count(lower))
                continue;
            QString raw = line.mid(eq + 1);
            if (const qsizetype nul = raw.indexOf(QChar(0)); nul >= 0)
                raw.truncate(nul);
            Value v{trimBlanks(raw), true};
            v.sure = !oddEnds(v.text);
            if (v.text.size() >= 2 && v.text.front() == v.text.back()
                && (v.text.front() == u'"' || v.text.front() == u'\''))
                v.text = v.text.mid(1, v.text.size() - 2);
            section.keys[lower] = v;
        }
    }

    std::map<QString, Section> m_sections;
    QStringList m_unsureSections;
    bool m_sure = true;
};
}
