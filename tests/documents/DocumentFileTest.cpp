/*
 * Checks reading and writing documents on disk. readDocument turns text of any line ending into
 * CRLF text, or keeps RTF as raw bytes, and refuses anything but an ordinary file. writeDocument
 * writes the text back byte for byte, or fails with a reason and leaves the old file in place.
 * writeSideCopy puts a copy in a given folder under the file's plain name.
 */
#include "documents/DocumentFile.h"
#include "documents/MacroList.h"
#include "FullDisk.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Documents;

TEST(DocumentFile, ReadsAnyLineEndsAndEveryByte)
{
    TempProgramFolder dir;
    // Lines end in LF, CR and CRLF, and the high bytes must come back unchanged when the text is
    // written.
    writeBytes(dir.file("a.f22"), "BTN S1 \x80\x81\nMDEF x\rrem\r\n");
    const DocumentRead r = readDocument(dir.file("a.f22"));
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.isRtf);
    // Every kind of line ending is read as CRLF.
    EXPECT_EQ(r.text, QString::fromUtf8("BTN S1 \xe2\x82\xac\xc2\x81\r\nMDEF x\r\nrem\r\n"));
    ASSERT_TRUE(writeDocument(dir.file("b.f22"), r.text));
    EXPECT_EQ(readBytes(dir.file("b.f22")), QByteArray("BTN S1 \x80\x81\r\nMDEF x\r\nrem\r\n"));

    writeBytes(dir.file("c.f22"), "{\\rtf1 hello}");
    const DocumentRead rtf = readDocument(dir.file("c.f22"));
    // A file starting with the RTF header is kept as raw bytes rather than as text.
    EXPECT_TRUE(rtf.ok && rtf.isRtf);
    EXPECT_EQ(rtf.rtf, QByteArray("{\\rtf1 hello}"));

    // A missing file and a folder both fail with a non-empty error.
    for (const QString &bad : {dir.file("missing.f22"), dir.path()}) {
        const DocumentRead failed = readDocument(bad);
        EXPECT_FALSE(failed.ok) << bad.toStdString();
        EXPECT_FALSE(failed.error.isEmpty());
    }
}

TEST(DocumentFile, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    TempProgramFolder dir;
    const QString path = dir.file("a.f22");
    writeBytes(path, "old text\r\n");
    QString error;
    {
        // While this object is in scope the write runs out of space.
        FullDisk full;
        EXPECT_FALSE(writeDocument(path, QString(4096, u'x'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(path), QByteArray("old text\r\n"));
    // A failed write leaves no temporary file next to the document.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.f22"}); // no temporary left behind

    error.clear();
    // A character the file's encoding cannot hold is refused before anything is written.
    EXPECT_FALSE(writeDocument(path, QString::fromUtf8("snow \xe2\x98\x83"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(path), QByteArray("old text\r\n"));

    writeBytes(dir.file("blocker"), "a file where a folder should be");
    error.clear();
    // The parent path is a file, so the folder cannot be reached.
    EXPECT_FALSE(writeDocument(dir.file("blocker/a.f22"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    QDir().mkpath(dir.file("folder.f22"));
    EXPECT_FALSE(writeDocument(dir.file("folder.f22"), "x", &error));
}

TEST(DocumentFile, SideCopiesGoIntoTheirFolderUnderThePlainName)
{
    TempProgramFolder dir;
    // Only the plain name of "../Alpha.f22" is used, so the copy stays inside Rtf/.
    ASSERT_TRUE(writeSideCopy(dir.file("Rtf/"), "../Alpha.f22", "{\\rtf1 x}"));
    EXPECT_EQ(readBytes(dir.file("Rtf/Alpha.f22")), QByteArray("{\\rtf1 x}"));
    QString error;
    // ".." has no plain file name to write under.
    EXPECT_FALSE(writeSideCopy(dir.file("Rtf/"), "..", "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(couldNotOpenMessage("/d/a.f22", "No such file or directory"),
              "Couldn't open /d/a.f22: No such file or directory");
}

TEST(DocumentFile, OnlyRegularFilesAreRead)
{
    // A FIFO would block the window for ever and a device never end: both are refused at once,
    // followed links included, with a reason.
    TempProgramFolder dir;
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.file("pipe.m22")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.file("pipe.m22"), dir.file("link.m22")));
    // A link to a device must be refused just as a FIFO is.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.file("zero.f22")));
    for (const char *name : {"pipe.m22", "link.m22", "zero.f22"}) {
        SCOPED_TRACE(name);
        const DocumentRead r = readDocument(dir.file(name));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "It is not an ordinary file.");
        // Reading the macro list goes through the same check and returns no items.
        const MacroFile::ReadResult items = MacroFile::readItems(dir.file(name));
        EXPECT_FALSE(items.ok);
        EXPECT_TRUE(items.items.isEmpty());
    }
    // A link to an ordinary file is read through.
    writeBytes(dir.file("real.f22"), "BTN S1\r\n");
    ASSERT_TRUE(QFile::link(dir.file("real.f22"), dir.file("via.f22")));
    EXPECT_EQ(readDocument(dir.file("via.f22")).text, "BTN S1\r\n");
}
