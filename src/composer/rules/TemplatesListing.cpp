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
// a character and back, so the file is still listed and found again by that name.
QString listedName(const QByteArray &native)
{
    const QString utf8 = QFile::decodeName(native);
    return QFile::encodeName(utf8) == native ? utf8 : TextCodec::decode1252(native);
}

bool exists(const QByteArray &native)
{
    struct stat st {};
    return ::lstat(native.constData(), &st) == 0;
}

// The file a listed name stands for: its UTF-8 name, else the same name in Windows-1252.
QByteArray nativePath(const QString &path)
{
    const QByteArray utf8 = QFile::encodeName(path);
    if (exists(utf8))
        return utf8;
    const qsizetype slash = path.lastIndexOf(u'/');
    qsizetype bad = -1;
    const QByteArray name = TextCodec::encode1252(path.mid(slash + 1), &bad);
    if (bad >= 0 || name.isEmpty())
        return utf8;
    const QByteArray other = QFile::encodeName(path.left(slash + 1)) + name;
    return exists(other) ? other : utf8;
}
}

QStringList listFolder(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    // Read with the names' own bytes: Qt shows a name that is not valid UTF-8 with replacement
    // characters, under which the file cannot be found.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    QStringList rtf, txt;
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
            rtf << name;
        else if (ext.compare(u"txt", Qt::CaseInsensitive) == 0)
            txt << name;
    }
    ::closedir(dir);
    std::sort(rtf.begin(), rtf.end());
    std::sort(txt.begin(), txt.end());
    return rtf + txt;
}

void sortNames(QStringList &names)
{
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

std::optional<StyledText> read(const QString &path)
{
    QByteArray bytes;
    QString error;
    if (TextCodec::readRegularFile(nativePath(path), &bytes, &error) != TextCodec::FileRead::Ok)
        return std::nullopt;
    if (Rtf::looksLikeRtf(bytes))
        return Rtf::read(bytes);
    return StyledText::plain(TextCodec::decode1252(bytes));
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
