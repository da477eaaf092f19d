#include "composer/rules/TemplatesListing.h"

#include "platform/Rtf.h"
#include "platform/TextCodec.h"

#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace Templates {

namespace {
// A file name as it is listed: UTF-8, as names here are; one that is not valid UTF-8 (made on
// Windows and copied over byte for byte, say) is read as Windows-1252, which maps every byte to
// a character, so the file is still listed.
QString listedName(const QByteArray &native)
{
    const QString utf8 = QFile::decodeName(native);
    return QFile::encodeName(utf8) == native ? utf8 : TextCodec::decode1252(native);
}

// Same names in the order of their bytes, so that twins that read alike list the same way each time.
bool entryBefore(const Entry &a, const Entry &b)
{
    return a.name != b.name ? a.name < b.name : a.native < b.native;
}
}

QList<Entry> listEntries(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    // Read with the names' own bytes: Qt shows a name that is not valid UTF-8 with replacement
    // characters, under which the file cannot be found.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    QList<Entry> rtf, txt;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray native(entry->d_name);
        if (native.startsWith('.')) // hidden, and "." and ".."
            continue;
        // Links are followed; broken links, folders, FIFOs, sockets and devices are not listed.
        struct stat st {};
        if (::fstatat(::dirfd(dir), native.constData(), &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        const QString name = listedName(native);
        const QString ext = name.mid(name.lastIndexOf(u'.') + 1);
        if (!name.contains(u'.'))
            continue;
        if (ext.compare(u"rtf", Qt::CaseInsensitive) == 0)
            rtf.append({name, native});
        else if (ext.compare(u"txt", Qt::CaseInsensitive) == 0)
            txt.append({name, native});
    }
    ::closedir(dir);
    std::sort(rtf.begin(), rtf.end(), entryBefore);
    std::sort(txt.begin(), txt.end(), entryBefore);
    return rtf + txt;
}

QStringList listFolder(const QString &folder)
{
    QStringList names;
    for (const Entry &e : listEntries(folder))
        names << e.name;
    return names;
}

bool listedBefore(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

void sortNames(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), listedBefore);
}

std::optional<StyledText> read(const QByteArray &nativePath)
{
    QByteArray bytes;
    QString error;
    if (TextCodec::readRegularFile(nativePath, &bytes, &error) != TextCodec::FileRead::Ok)
        return std::nullopt;
    if (Rtf::looksLikeRtf(bytes))
        return Rtf::read(bytes);
    return StyledText::plain(TextCodec::decode1252(bytes));
}

std::optional<StyledText> read(const QString &path)
{
    return read(QFile::encodeName(path));
}

QString quickieTitle()
{
    return QStringLiteral("Double clicking is quickest");
}

QString quickieText()
{
    return QStringLiteral("If you double click in the preview area, the template will be inserted into whichever file "
                          "has the focus in the Editor window. It's much quicker inserting templates in this manner. I "
                          "thought you might like to know that! Don't forget, you can edit these templates using the "
                          "Template Editor.");
}
}
