#include "platform/ProfileFile.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
struct Line {
    QByteArray raw;    // the line's bytes without its end
    QByteArray ending; // "\r\n", "\n", "\r" or empty for the last line
    QString text;      // decoded
};

struct Parsed {
    QList<Line> lines;
    QByteArray newline = "\r\n";
    bool utf8 = true; // a file that is not valid UTF-8 is Windows-1252 and stays so
};

QByteArray encodeLine(const Parsed &p, const QString &text)
{
    if (!p.utf8 && TextCodec::canEncode1252(text))
        return TextCodec::encode1252(text);
    return text.toUtf8();
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder dec(QStringDecoder::Utf8);
    const QString decoded = dec.decode(bytes);
    return !dec.hasError();
}

Parsed parse(const QByteArray &bytes)
{
    Parsed p;
    const bool utf8 = isValidUtf8(bytes);
    p.utf8 = utf8;
    bool endingChosen = false;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype i = start;
        while (i < n && bytes[i] != '\r' && bytes[i] != '\n')
            ++i;
        Line line;
        line.raw = bytes.mid(start, i - start);
        if (i < n) {
            if (bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n')
                line.ending = "\r\n";
            else
                line.ending = QByteArray(1, bytes[i]);
            if (!endingChosen) {
                p.newline = line.ending;
                endingChosen = true;
            }
        }
        line.text = utf8 ? QString::fromUtf8(line.raw) : TextCodec::decode1252(line.raw);
        p.lines.append(line);
        start = i + line.ending.size();
    }
    return p;
}

// "[name]" gives name; anything else gives a null string.
QString sectionName(const QString &text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return {};
    return t.mid(1, close - 1).trimmed();
}

bool keyOf(const QString &text, QString *key, QString *value)
{
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = text.left(eq).trimmed();
    if (value)
        *value = text.mid(eq + 1).trimmed();
    return true;
}

struct Found {
    qsizetype sectionLine = -1; // the header of the first matching section
    qsizetype keyLine = -1;     // the first matching key in it
    qsizetype lastEntryLine = -1; // the last non-blank line of that section
};

Found find(const Parsed &p, const QString &section, const QString &key)
{
    Found f;
    bool inSection = false;
    for (qsizetype i = 0; i < p.lines.size(); ++i) {
        const QString &text = p.lines[i].text;
        const QString name = sectionName(text);
        if (!name.isNull()) {
            if (inSection)
                break; // only the first matching section counts
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                inSection = true;
                f.sectionLine = i;
                f.lastEntryLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!text.trimmed().isEmpty())
            f.lastEntryLine = i;
        QString k;
        if (f.keyLine < 0 && !key.isNull() && keyOf(text, &k, nullptr)
            && k.compare(key, Qt::CaseInsensitive) == 0)
            f.keyLine = i;
    }
    return f;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString unquote(QString v)
{
    if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
        return v.mid(1, v.size() - 2);
    return v;
}

bool hasBreak(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n') || s.contains(QChar(0));
}
}

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

QString ProfileFile::decode(const QByteArray &bytes)
{
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : TextCodec::decode1252(bytes);
}

QString ProfileFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const Parsed p = parse(readAll(m_path));
    const Found f = find(p, section, key);
    if (f.keyLine < 0)
        return def;
    QString k, v;
    keyOf(p.lines[f.keyLine].text, &k, &v);
    return unquote(v);
}

namespace {
qint64 toInt(const QString &text)
{
    const QString v = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < v.size() && (v[i] == u'-' || v[i] == u'+')) {
        negative = v[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i) {
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        value = value * 10 + (v[i].unicode() - '0');
    }
    return negative ? -value : value;
}
}

qint64 ProfileFile::readInt(const QString &section, const QString &key, qint64 def) const
{
    if (!hasKey(section, key))
        return def;
    return toInt(readString(section, key));
}

bool ProfileFile::hasKey(const QString &section, const QString &key) const
{
    return find(parse(readAll(m_path)), section, key).keyLine >= 0;
}

bool ProfileFile::hasSection(const QString &section) const
{
    return find(parse(readAll(m_path)), section, QString()).sectionLine >= 0;
}

ProfileFile::Section ProfileFile::readSection(const QString &section) const
{
    Section result;
    const Parsed p = parse(readAll(m_path));
    const Found f = find(p, section, QString());
    if (f.sectionLine < 0)
        return result;
    for (qsizetype i = f.sectionLine + 1; i < p.lines.size(); ++i) {
        const QString &text = p.lines[i].text;
        if (!sectionName(text).isNull())
            break;
        QString k, v;
        if (keyOf(text, &k, &v) && !result.m_values.contains(k.toCaseFolded()))
            result.m_values.insert(k.toCaseFolded(), unquote(v));
    }
    return result;
}

bool ProfileFile::Section::hasKey(const QString &key) const
{
    return m_values.contains(key.toCaseFolded());
}

QString ProfileFile::Section::readString(const QString &key, const QString &def) const
{
    return m_values.value(key.toCaseFolded(), def);
}

qint64 ProfileFile::Section::readInt(const QString &key, qint64 def) const
{
    const auto it = m_values.constFind(key.toCaseFolded());
    return it == m_values.cend() ? def : toInt(*it);
}

bool ProfileFile::writeString(const QString &section, const QString &key, const QString &value)
{
    return writeStrings({Entry{section, key, value}});
}

bool ProfileFile::writeStrings(const QList<Entry> &entries)
{
    m_error.clear();
    for (const Entry &e : entries) {
        if (hasBreak(e.section) || hasBreak(e.key) || hasBreak(e.value)) {
            m_error = QStringLiteral("A setting may not hold a line break or NUL character.");
            return false;
        }
        if (e.key.contains(u'=') || e.key.trimmed().isEmpty() || e.section.contains(u']')) {
            m_error = QStringLiteral("Invalid setting name \"%1\".").arg(e.key);
            return false;
        }
    }

    // The file with the entries written into it.
    const auto withEntries = [&](const QByteArray &original) {
        Parsed p = parse(original);
        for (const Entry &e : entries) {
            Line line;
            line.text = e.key + u'=' + e.value;
            line.raw = encodeLine(p, line.text);
            line.ending = p.newline;
            const Found f = find(p, e.section, e.key);
            if (f.keyLine >= 0) {
                line.ending = p.lines[f.keyLine].ending;
                p.lines[f.keyLine] = line;
            } else if (f.sectionLine >= 0) {
                Line &prev = p.lines[f.lastEntryLine];
                if (prev.ending.isEmpty())
                    prev.ending = p.newline;
                p.lines.insert(f.lastEntryLine + 1, line);
            } else {
                if (!p.lines.isEmpty() && p.lines.last().ending.isEmpty())
                    p.lines.last().ending = p.newline;
                Line header;
                header.text = u'[' + e.section + u']';
                header.raw = encodeLine(p, header.text);
                header.ending = p.newline;
                p.lines.append(header);
                p.lines.append(line);
            }
        }
        QByteArray out;
        out.reserve(original.size() + 256);
        for (const Line &l : p.lines)
            out += l.raw + l.ending;
        return out;
    };

    // Values already stored need no write, nor the lock (whose file is synced to disk): the file is
    // only ever replaced whole, so this read sees one complete version of it.
    if (QFileInfo::exists(m_path)) {
        const QByteArray current = readAll(m_path);
        if (withEntries(current) == current)
            return true;
    }

    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(10000)) {
        m_error = QStringLiteral("Couldn't lock %1 for writing.").arg(m_path);
        return false;
    }

    // Read under the lock, so that keys another program wrote a moment ago are kept.
    const QByteArray original = readAll(m_path);
    const QByteArray out = withEntries(original);
    if (out == original)
        return true;
    QString error;
    if (!TextCodec::writeBytesAtomically(m_path, out, &error)) {
        m_error = QStringLiteral("Couldn't write %1: %2").arg(m_path, error);
        return false;
    }
    return true;
}
