#include "composer/rules/TemplatesListing.h"

#include "platform/Rtf.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace Templates {

QStringList listFolder(const QString &folder)
{
    QStringList rtf, txt;
    if (folder.isEmpty())
        return {};
    // QDir::System is left out, so FIFOs, sockets, devices and broken links are not listed.
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &f : files) {
        if (!f.isFile() || f.isHidden())
            continue;
        const QString ext = f.suffix();
        if (ext.compare(u"rtf", Qt::CaseInsensitive) == 0)
            rtf << f.fileName();
        else if (ext.compare(u"txt", Qt::CaseInsensitive) == 0)
            txt << f.fileName();
    }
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
    if (TextCodec::readRegularFile(path, &bytes, &error) != TextCodec::FileRead::Ok)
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
