#include "platform/Rtf.h"

#include "platform/TextCodec.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <QSet>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {
// Deeper groups are flattened into the deepest kept one instead of growing the stack.
constexpr int MaxDepth = 256;
constexpr int DefaultHalfPoints = 24; // RTF's default size, 12 pt
constexpr int MaxHalfPoints = 3276;   // the largest size a rich-edit control takes

enum class Dest { Text, FontTable, ColourTable, Skip };

struct State {
    Dest dest = Dest::Text;
    int font = -1; // -1: the default font (\deff)
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    int colour = 0; // index into the colour table; 0 is auto
    int uc = 1;     // characters to skip after \uN
};

const QString &table1252()
{
    static const QString chars = [] {
        QByteArray all(256, 0);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        return TextCodec::decode1252(all);
    }();
    return chars;
}

// Destinations whose whole content is skipped (besides any {\*\...} group).
const QSet<QByteArray> &skippedDestinations()
{
    static const QSet<QByteArray> words = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
        "footerl", "footerr", "footerf", "footnote", "listtable", "listoverridetable", "themedata",
        "colorschememapping", "generator", "fldinst", "xmlnstbl", "rsidtbl", "latentstyles", "datastore",
        "pn", "pntxta", "pntxtb", "filetbl", "revtbl", "pgdsctbl", "mmathPr", "listpicture", "nonshppict",
        "shp", "shpinst", "shprslt", "sp", "sn", "sv", "objdata", "objclass", "bkmkstart", "bkmkend",
        "annotation", "atnid", "atnauthor", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
        "private", "do", "txe", "xe", "tc", "userprops", "docvar", "template", "falt", "panose",
        "fname", "background", "field_inst", "comment", "protusertbl", "wgrffmtfilter", "fchars",
        "lchars", "pnseclvl", "listlevel", "leveltext", "levelnumbers", "ud", "blipuid", "picprop"};
    return words;
}

// Characters that RTF names by a control word.
char16_t namedCharacter(const QByteArray &word)
{
    static const QHash<QByteArray, char16_t> names = {
        {"emdash", 0x2014}, {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", u' '}, {"enspace", u' '}, {"qmspace", u' '}};
    return names.value(word, 0);
}

// A control word compared with a name: sizes first, and no call for each comparison (a document
// holds hundreds of thousands of words).
template <size_t N>
bool is(QByteArrayView word, const char (&name)[N])
{
    return word.size() == qsizetype(N - 1) && std::memcmp(word.data(), name, N - 1) == 0;
}

struct FormatHash {
    size_t operator()(const CharFormat &f) const noexcept
    {
        return qHashMulti(0, f.colour, f.halfPoints, f.bold, f.fontName);
    }
};

class Reader {
public:
    Reader(const QByteArray &in, const CharFormat *font) : m_in(in), m_font(font) {}

    StyledText run()
    {
        const qsizetype n = m_in.size();
        // Nothing before the first group counts.
        while (m_pos < n && m_in[m_pos] != '{')
            ++m_pos;
        while (m_pos < n && !m_done) {
            const char c = m_in[m_pos];
            if (c == '{') {
                ++m_pos;
                openGroup();
            } else if (c == '}') {
                ++m_pos;
                closeGroup();
            } else if (c == '\\') {
                ++m_pos;
                controlToken();
            } else if (m_st.dest == Dest::Text && !m_pendingBreak && m_skipChars == 0 && isPlainByte(c)) {
                plainText(); // most of a document: ordinary characters, many in a row
            } else {
                ++m_pos;
                if (c == '\r' || c == '\n' || c == 0)
                    continue;
                if (m_skipChars > 0) {
                    --m_skipChars;
                    continue;
                }
                m_ignorable = false;
                textChar(table1252()[static_cast<unsigned char>(c)]);
            }
        }
        // A final \par followed by nothing but blanks, line ends and braces makes no empty line.
        flushRun();
        return m_out;
    }

private:
    static bool isPlainByte(char c) { return c != '{' && c != '}' && c != '\\' && c != '\r' && c != '\n' && c != 0; }

    // A stretch of ordinary characters in the text, taken in one step: they share one format and
    // need no normalising.
    void plainText()
    {
        const qsizetype n = m_in.size();
        const char *in = m_in.constData();
        qsizetype end = m_pos;
        while (end < n && isPlainByte(in[end]))
            ++end;
        m_ignorable = false;
        startRun(currentFormat());
        const qsizetype count = end - m_pos;
        const qsizetype at = m_runText.size();
        m_runText.resize(at + count);
        QChar *d = m_runText.data() + at;
        const QChar *table = table1252().constData();
        for (qsizetype i = 0; i < count; ++i)
            d[i] = table[static_cast<unsigned char>(in[m_pos + i])];
        m_pos = end;
        if (m_runText.size() >= 65536)
            flushRun();
    }

    void openGroup()
    {
        m_skipChars = 0;
        if (int(m_stack.size()) < MaxDepth)
            m_stack.push_back(m_st);
        else
            ++m_flattened;
    }

    void closeGroup()
    {
        m_skipChars = 0;
        m_ignorable = false;
        if (m_flattened > 0) {
            --m_flattened;
            return;
        }
        if (m_stack.empty()) {
            m_done = true;
            return;
        }
        if (m_st.dest == Dest::FontTable)
            commitFont();
        m_st = m_stack.back();
        m_stack.pop_back();
        if (m_stack.empty())
            m_done = true;
    }

    long long number(bool &has)
    {
        const qsizetype n = m_in.size();
        bool neg = false;
        if (m_pos < n && m_in[m_pos] == '-' && m_pos + 1 < n && isDigit(m_in[m_pos + 1])) {
            neg = true;
            ++m_pos;
        }
        long long v = 0;
        has = false;
        while (m_pos < n && isDigit(m_in[m_pos])) {
            has = true;
            if (v < 100000000000LL)
                v = v * 10 + (m_in[m_pos] - '0');
            ++m_pos;
        }
        return neg ? -v : v;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    void controlToken()
    {
        const qsizetype n = m_in.size();
        if (m_pos >= n)
            return;
        const char c = m_in[m_pos];
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < n && isLetter(m_in[m_pos]))
            ++m_pos;
        // A view of the input, not a copy: a document holds hundreds of thousands of words.
        const QByteArrayView word(m_in.constData() + start, m_pos - start);
        bool has = false;
        const long long param = number(has);
        if (m_pos < n && m_in[m_pos] == ' ')
            ++m_pos;
        if (is(word, "bin")) {
            // Binary data is skipped in any destination, bounded by what is left.
            const long long len = has && param > 0 ? param : 0;
            m_pos += qsizetype(std::min<long long>(len, n - m_pos));
            return;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        if (m_st.dest == Dest::Skip)
            return;
        if (is(word, "fonttbl")) {
            m_st.dest = Dest::FontTable;
            return;
        }
        if (is(word, "colortbl")) {
            m_st.dest = Dest::ColourTable;
            m_colours.clear();
            resetComponents();
            return;
        }
        // The words of every run (\cf, \f, \fs, \b, \par) are no destination: no hash for them.
        const bool everyRunWord = word.size() == 1 || is(word, "cf") || is(word, "fs") || is(word, "par");
        if (ignorable || (!everyRunWord && skippedDestinations().contains(QByteArray::fromRawData(word.data(), word.size())))) {
            m_st.dest = Dest::Skip;
            return;
        }
        switch (m_st.dest) {
        case Dest::FontTable:
            fontTableWord(word, has, param);
            break;
        case Dest::ColourTable:
            colourTableWord(word, has, param);
            break;
        case Dest::Text:
            textWord(word, has, param);
            break;
        case Dest::Skip:
            break;
        }
    }

    void controlSymbol(char c)
    {
        if (c == '\'') {
            int v = 0, digits = 0;
            while (digits < 2 && m_pos < m_in.size() && hexValue(m_in[m_pos]) >= 0) {
                v = v * 16 + hexValue(m_in[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (m_skipChars > 0) {
                --m_skipChars;
                return;
            }
            m_ignorable = false;
            if (digits == 2)
                textChar(table1252()[v]);
            return;
        }
        if (c == '*') {
            m_ignorable = true;
            return;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        m_ignorable = false;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            textChar(QChar(c));
            break;
        case '~':
            textChar(QChar(0x00A0));
            break;
        case '_':
            textChar(QChar(u'-'));
            break;
        case '\r':
        case '\n':
            if (m_st.dest == Dest::Text)
                paragraph();
            break;
        default: // \- and the other symbols leave no text
            break;
        }
    }

    void fontTableWord(QByteArrayView word, bool has, long long param)
    {
        if (is(word, "f") && has) {
            commitFont();
            m_fontNumber = int(std::clamp<long long>(param, INT_MIN + 1, INT_MAX));
        }
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        if (m_fontNumber != INT_MIN && !m_fonts.contains(m_fontNumber)) {
            m_fonts.insert(m_fontNumber, name);
            ++m_tablesVersion;
        }
        m_fontNumber = INT_MIN;
        m_fontName.clear();
    }

    void resetComponents()
    {
        m_red = m_green = m_blue = 0;
        m_anyComponent = false;
    }

    void colourTableWord(QByteArrayView word, bool has, long long param)
    {
        const int v = has ? int(std::clamp<long long>(param, 0, 255)) : 0;
        if (is(word, "red")) {
            m_red = v;
            m_anyComponent = true;
        } else if (is(word, "green")) {
            m_green = v;
            m_anyComponent = true;
        } else if (is(word, "blue")) {
            m_blue = v;
            m_anyComponent = true;
        }
    }

    void textWord(QByteArrayView word, bool has, long long param)
    {
        // The words of every run first.
        if (is(word, "cf")) {
            m_st.colour = has ? int(std::clamp<long long>(param, 0, INT_MAX)) : 0;
        } else if (is(word, "par")) {
            paragraph();
        } else if (is(word, "f")) {
            m_st.font = has ? int(std::clamp<long long>(param, INT_MIN + 1, INT_MAX)) : -1;
        } else if (is(word, "fs")) {
            if (has && param > 0)
                m_st.halfPoints = int(std::min<long long>(param, MaxHalfPoints));
        } else if (is(word, "b")) {
            m_st.bold = !has || param != 0;
        } else if (is(word, "line") || is(word, "page") || is(word, "sect") || is(word, "row")) {
            lineBreak();
        } else if (is(word, "tab") || is(word, "cell")) {
            textChar(QChar(u'\t'));
        } else if (is(word, "plain")) {
            m_st.font = -1;
            m_st.halfPoints = DefaultHalfPoints;
            m_st.bold = false;
            m_st.colour = 0;
        } else if (is(word, "deff")) {
            if (has) {
                m_deff = int(std::clamp<long long>(param, INT_MIN + 1, INT_MAX));
                ++m_tablesVersion; // the default font's name may change
            }
        } else if (is(word, "uc")) {
            if (has && param >= 0)
                m_st.uc = int(std::min<long long>(param, 16));
        } else if (is(word, "u")) {
            if (has) {
                long long v = param;
                if (v < 0)
                    v += 65536;
                if (v >= 0 && v <= 0xFFFF)
                    textChar(QChar(char16_t(v)));
                m_skipChars = m_st.uc;
            }
        } else if (const char16_t named = namedCharacter(QByteArray::fromRawData(word.data(), word.size()))) {
            textChar(QChar(named));
        }
        // Anything else (paragraph formatting, italic, underline, highlight, unknown words) is ignored.
    }

    // The format text takes now, as an index into m_formats. Runs alternate between a few states
    // (a keyword colour and black): the last states seen are kept with their formats, so a change
    // of state mostly costs a few comparisons, and equal formats get one index.
    int currentFormat()
    {
        const auto matches = [this](const Resolved &r) {
            return r.font == m_st.font && r.halfPoints == m_st.halfPoints && r.bold == m_st.bold
                && r.colour == m_st.colour && r.tables == m_tablesVersion;
        };
        if (m_lastHit >= 0 && matches(m_recent[size_t(m_lastHit)]))
            return m_recent[size_t(m_lastHit)].index;
        for (int i = 0; i < m_recentCount; ++i) {
            if (matches(m_recent[size_t(i)])) {
                m_lastHit = i;
                return m_recent[size_t(i)].index;
            }
        }
        CharFormat f;
        const int number = m_st.font != -1 ? m_st.font : m_deff;
        const auto it = m_fonts.constFind(number);
        f.fontName = it != m_fonts.cend() ? *it : m_fonts.value(m_deff);
        f.halfPoints = m_st.halfPoints;
        f.bold = m_st.bold;
        const int ci = m_st.colour;
        f.colour = ci > 0 && ci < m_colours.size() && m_colours[ci] ? *m_colours[ci] | 0xFF000000u : 0xFF000000u; // black
        if (m_font) {
            f.fontName = m_font->fontName;
            f.halfPoints = m_font->halfPoints;
            f.bold = m_font->bold;
        }
        const auto [known, added] = m_formatIndex.try_emplace(f, int(m_formats.size()));
        if (added)
            m_formats.push_back(f);
        const int slot = m_recentCount < int(m_recent.size()) ? m_recentCount++ : m_recentNext;
        m_recentNext = (slot + 1) % int(m_recent.size());
        m_recent[size_t(slot)] = Resolved{m_st.font, m_st.halfPoints, m_st.colour, m_tablesVersion, m_st.bold, known->second};
        m_lastHit = slot;
        return known->second;
    }

    void textChar(QChar ch)
    {
        switch (m_st.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            if (ch == u';') {
                commitFont();
                ++m_tablesVersion;
            } else if (ch.unicode() >= 0x20) { // control characters make no font name
                m_fontName.append(ch);
            }
            return;
        case Dest::ColourTable:
            if (ch == u';') {
                if (m_anyComponent)
                    m_colours.append(qRgb(m_red, m_green, m_blue));
                else
                    m_colours.append(std::nullopt);
                resetComponents();
                ++m_tablesVersion;
            }
            return;
        case Dest::Text:
            break;
        }
        if (m_pendingBreak) {
            if (ch == u' ') {
                // Each blank keeps its own format (a format can change between them).
                const int f = currentFormat();
                if (m_pendingBlanks.isEmpty() || m_pendingBlanks.last().first != f)
                    m_pendingBlanks.append({f, 0});
                ++m_pendingBlanks.last().second;
                return;
            }
            releasePending();
        }
        put(ch, currentFormat());
    }

    void paragraph()
    {
        releasePending();
        m_pendingBreak = true;
        m_breakFormat = currentFormat();
    }

    void lineBreak()
    {
        releasePending();
        putBreak(currentFormat());
    }

    void releasePending()
    {
        if (!m_pendingBreak)
            return;
        m_pendingBreak = false;
        putBreak(m_breakFormat);
        for (const auto &[format, count] : std::as_const(m_pendingBlanks))
            for (qsizetype i = 0; i < count; ++i)
                put(QChar(u' '), format);
        m_pendingBlanks.clear();
    }

    void putBreak(int format)
    {
        startRun(format);
        m_runText.append(u"\r\n");
        if (m_runText.size() >= 65536)
            flushRun();
    }

    // Text from here on takes the format: the run so far is handed on when its format differs.
    void startRun(int format)
    {
        if (format != m_runFormat && !m_runText.isEmpty())
            flushRun();
        m_runFormat = format;
    }

    void put(QChar ch, int format)
    {
        startRun(format);
        m_runText.append(ch);
        // A line end or a character the box keeps for its own use, from an escape: the run is
        // normalised as it is handed on (the breaks made by putBreak need not be).
        m_runNeedsNormalising = m_runNeedsNormalising || mayNeedNormalising(ch);
        if (m_runText.size() >= 65536 && ch != u'\r')
            flushRun();
    }

    void flushRun()
    {
        if (!m_runText.isEmpty()) {
            const CharFormat &f = m_formats[size_t(m_runFormat)];
            if (m_runNeedsNormalising)
                m_out.append(m_runText, f);
            else
                m_out.appendNormalised(m_runText, f);
        }
        m_runText.resize(0); // its memory kept for the next run (clear() would free it)
        m_runNeedsNormalising = false;
    }

    const QByteArray &m_in;
    qsizetype m_pos = 0;
    bool m_done = false;
    std::vector<State> m_stack;
    State m_st;
    int m_flattened = 0;
    int m_skipChars = 0;
    bool m_ignorable = false;

    int m_deff = 0;
    QHash<int, QString> m_fonts;
    int m_fontNumber = INT_MIN;
    QString m_fontName;
    QList<std::optional<QRgb>> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_anyComponent = false;
    int m_tablesVersion = 0;

    const CharFormat *m_font = nullptr; // every run's font, when given

    // Every format the text takes, once each; runs refer to them by index.
    std::vector<CharFormat> m_formats;
    std::unordered_map<CharFormat, int, FormatHash> m_formatIndex;
    struct Resolved {
        int font, halfPoints, colour, tables;
        bool bold;
        int index;
    };
    std::array<Resolved, 8> m_recent{};
    int m_recentCount = 0, m_recentNext = 0, m_lastHit = -1;

    bool m_pendingBreak = false;
    int m_breakFormat = 0;
    QList<std::pair<int, qsizetype>> m_pendingBlanks; // blanks after a paragraph mark, by format

    StyledText m_out;
    QString m_runText;
    int m_runFormat = -1;
    bool m_runNeedsNormalising = false;
};
} // namespace

namespace Rtf {
StyledText read(const QByteArray &rtf)
{
    return Reader(rtf, nullptr).run();
}

StyledText read(const QByteArray &rtf, const CharFormat &font)
{
    return Reader(rtf, &font).run();
}
}
