// Which files the templates tab lists, in what order, and how a snippet is read for the preview.
#include "composer/rules/TemplatesListing.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

TEST(PagesTemplatesListing, RtfFirstThenTextOrdinaryFilesOnly)
{
    QTemporaryDir dir;
    const QString f = dir.path() + "/";
    // Each name tests one way a file can miss: the wrong extension, an extension with no base
    // name, a leading dot, or a suffix after the extension.
    for (const char *name : {"b.rtf", "a.txt", "c.rtf", "D.RTF", "e.Txt", "notes.doc", "rtf", ".hidden.rtf", "x.rtf.bak"})
        writeBytes(f + name, "{\\rtf1 x}");
    QDir(f).mkdir("folder.rtf");
    // A FIFO with an .rtf name must be left out of the list without being opened; mkfifo returns 0
    // on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(f + "pipe.rtf").constData(), 0600), 0);
    // link.txt points at an ordinary file and is listed, while broken.rtf points nowhere and is
    // left out.
    QFile::link(f + "b.rtf", f + "link.txt");
    QFile::link(f + "missing.rtf", f + "broken.rtf");

    QStringList names = Templates::listFolder(f);
    // Within each group the order is by raw character code, so D.RTF comes before b.rtf.
    EXPECT_EQ(names, QStringList({"D.RTF", "b.rtf", "c.rtf", "a.txt", "e.Txt", "link.txt"}));
    Templates::sortNames(names);
    // Once the groups are dropped, D.RTF sorts case-blind between c.rtf and e.Txt.
    EXPECT_EQ(names, QStringList({"a.txt", "b.rtf", "c.rtf", "D.RTF", "e.Txt", "link.txt"}));

    // A folder that does not exist and an empty path both give an empty list, not an error.
    EXPECT_TRUE(Templates::listFolder(f + "none/").isEmpty());
    EXPECT_TRUE(Templates::listFolder(QString()).isEmpty());
}

// Each entry carries its file's own name bytes, also where two names read the same or a name is
// not UTF-8, and those bytes open that file.
TEST(PagesTemplatesListing, EachEntryKeepsItsFilesOwnNameBytes)
{
    QTemporaryDir dir;
    // The path is built as bytes because some of these names cannot round-trip through a QString.
    const QByteArray f = QFile::encodeName(dir.path()) + "/";
    struct Case {
        QByteArray native;
        QString shown;
    };
    // In the order listed: .rtf first, then by name, names that read the same by their bytes.
    const Case cases[] = {
        {"\x80 \x81.rtf", QString::fromUtf8("\xe2\x82\xac \xc2\x81.rtf")},
        {"caf\xc3\xa9.txt", QString::fromUtf8("caf\xc3\xa9.txt")},
        {"caf\xe9.txt", QString::fromUtf8("caf\xc3\xa9.txt")},
        {"na\xc3\xafve\xff.txt", QString::fromUtf8("na\xc3\x83\xc2\xafve\xc3\xbf.txt")},
        {"plain.txt", "plain.txt"},
    };
    // Removed by their bytes: the temporary folder's own clean-up goes by Qt's names.
    const auto removeAll = qScopeGuard([&] {
        for (const Case &c : cases)
            ::unlink((f + c.native).constData());
    });
    for (const Case &c : cases) {
        // fopen on the raw bytes creates a file with exactly that name, and its content is the
        // name's hex, so a later read shows which file was opened.
        FILE *file = std::fopen((f + c.native).constData(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(("in " + c.native.toHex()).constData(), file);
        std::fclose(file);
    }
    const QList<Templates::Entry> entries = Templates::listEntries(QFile::decodeName(f));
    // Every file must be listed, including those whose names do not decode.
    ASSERT_EQ(entries.size(), std::size(cases));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Case &c = cases[i];
        EXPECT_EQ(entries[i].name, c.shown) << c.native.toHex().constData();
        // Both café entries have the same shown name, so only this byte field tells them apart.
        EXPECT_EQ(entries[i].native, c.native) << c.native.toHex().constData();
        // Opening the folder bytes plus an entry's native bytes must reach that entry's own file.
        const auto read = Templates::read(f + entries[i].native);
        ASSERT_TRUE(read) << c.native.toHex().constData();
        EXPECT_EQ(read->text(), "in " + c.native.toHex()) << c.native.toHex().constData();
    }
}

// A shorter prefix comes first ("a" before "A10"), digits compare one character at a time ("A10"
// before "a2"), and a case-blind tie puts the uppercase name first.
TEST(PagesTemplatesListing, SortIsCaseBlindThenExact)
{
    QStringList names{"b", "B", "a", "_x", "A10", "a2"};
    Templates::sortNames(names);
    EXPECT_EQ(names, QStringList({"_x", "a", "A10", "a2", "B", "b"}));
}

TEST(PagesTemplatesListing, ReadsRtfWithColoursTextAsIsAndRefusesSpecialFiles)
{
    QTemporaryDir dir;
    const QString f = dir.path() + "/";
    writeBytes(f + "c.rtf", "{\\rtf1\\ansi{\\colortbl ;\\red0\\green0\\blue255;}\\cf1 BTN\\cf0  S1\\par}");
    writeBytes(f + "p.txt", "Rem caf\xe9\r\nUSE TQS");
    ASSERT_EQ(::mkfifo(QFile::encodeName(f + "pipe.txt").constData(), 0600), 0);

    const auto rtf = Templates::read(f + "c.rtf");
    ASSERT_TRUE(rtf);
    EXPECT_EQ(rtf->text(), "BTN S1");
    // \cf1 selects the first colortbl entry after the empty default, and offset 0 lies inside
    // "BTN".
    EXPECT_EQ(rtf->formatAt(0).qcolor(), QColor(0, 0, 255));
    const auto text = Templates::read(f + "p.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QString::fromUtf8("Rem caf\u00e9\r\nUSE TQS"));
    // A FIFO, a missing file and a folder all give an empty result instead of blocking or failing.
    EXPECT_FALSE(Templates::read(f + "pipe.txt"));
    EXPECT_FALSE(Templates::read(f + "gone.rtf"));
    EXPECT_FALSE(Templates::read(f));
}

TEST(PagesTemplatesListing, HostileSnippetsReadSafely)
{
    QTemporaryDir dir;
    const QString f = dir.path() + "/";
    struct Case {
        const char *what;
        QByteArray bytes;
        QString text;
    };
    // Each case must read to a result: 200000 nested groups, embedded object data, a cut-off
    // colour table, a \bin count past the end of the file, and a field whose instruction must not
    // appear in the text.
    const Case cases[] = {
        {"deep groups", "{\\rtf1 " + QByteArray(200000, '{') + "x" + QByteArray(200000, '}') + "}", "x"},
        {"object", "{\\rtf1 A{\\object\\objemb{\\*\\objdata 0102}{\\result B}}C}", nullptr},
        {"picture", "{\\rtf1 A{\\pict\\pngblip 89504e47}C}", "AC"},
        {"truncated", "{\\rtf1{\\colortbl;\\red255", ""},
        {"binary run past the end", "{\\rtf1 A\\bin999999 xyz", "A"},
        {"field instruction", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt link}}}", "link"},
    };
    for (const Case &c : cases) {
        writeBytes(f + "t.rtf", c.bytes);
        const auto read = Templates::read(f + "t.rtf");
        ASSERT_TRUE(read) << c.what;
        // A null expected text means that case checks only that the object's data stays out.
        if (!c.text.isNull()) {
            EXPECT_EQ(read->text(), c.text) << c.what;
        }
        // "0102" is the embedded object's data, and no case may show it.
        EXPECT_FALSE(read->text().contains("0102")) << c.what;
    }
}
