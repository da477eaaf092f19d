#include "documents/SideCopyWriter.h"
#include "platform/Rtf.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

using Documents::SideCopyWriter;

namespace {
StyledText colouredText(int lines)
{
    StyledText s;
    CharFormat red, blue;
    red.colour = 0xFFFF0000;
    blue.colour = 0xFF0000FF;
    for (int i = 0; i < lines; ++i)
        s.append(QStringLiteral("BTN S%1 /P X\r\n").arg(i), i % 2 ? red : blue);
    return s;
}
}

TEST(SideCopyWriter, CopiesLandInOrderAndTheNewestOfAFileWins)
{
    TempProgramFolder dir;
    const QString backup = dir.file("Backup/"), rtf = dir.file("Rtf/");
    SideCopyWriter writer;
    const StyledText text = colouredText(5000);
    writer.writeRtf(rtf, "a.f22", text, "first");
    for (int i = 0; i < 50; ++i)
        writer.writeBytes(backup, "a.f22", QByteArray::number(i), "save");
    writer.writeBytes(backup, "b.m22", "macro", "save");
    writer.waitForIdle();
    EXPECT_EQ(readBytes(backup + "a.f22"), "49");
    EXPECT_EQ(readBytes(backup + "b.m22"), "macro");
    EXPECT_EQ(readBytes(rtf + "a.f22"), Rtf::write(text));
    EXPECT_EQ(QDir(backup).entryList(QDir::Files).size(), 2); // no temporary file left behind
}

TEST(SideCopyWriter, TheCopyHoldsTheTextAsItWasWhenAsked)
{
    // The document goes on changing while its copy is written on the other thread.
    TempProgramFolder dir;
    SideCopyWriter writer;
    StyledText text = colouredText(20000);
    for (int round = 0; round < 5; ++round) {
        const StyledText asked = text;
        writer.writeRtf(dir.file("Rtf/"), "a.f22", text, "save");
        for (int i = 0; i < 200; ++i) {
            text.insert(i * 37, StyledText::plain(QStringLiteral("typed ")));
            text.setColour(i * 50, 10, QColor(Qt::green));
        }
        writer.waitForIdle();
        ASSERT_EQ(readBytes(dir.file("Rtf/a.f22")), Rtf::write(asked)) << round;
    }
}

TEST(SideCopyWriter, ALargeCopyIsWholeAndFilesHandedOverAreClosedOnceItIsWritten)
{
    TempProgramFolder dir;
    const QString rtf = dir.file("Rtf/");
    // Whether fd is still open on the file at path.
    const auto openOn = [](int fd, const QString &path) {
        char target[4096];
        const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target, sizeof target);
        return n > 0 && QFile::decodeName(QByteArray(target, n)) == QFileInfo(path).canonicalFilePath();
    };
    writeBytes(dir.file("old.f22"), "old");
    const int whenIdle = ::open(QFile::encodeName(dir.file("old.f22")).constData(), O_PATH | O_CLOEXEC);
    const int whenWritten = ::open(QFile::encodeName(dir.file("old.f22")).constData(), O_PATH | O_CLOEXEC);
    ASSERT_TRUE(openOn(whenIdle, dir.file("old.f22")) && openOn(whenWritten, dir.file("old.f22")));
    const StyledText large = colouredText(150000); // made in parts at once
    {
        SideCopyWriter writer;
        writer.closeLater(whenIdle);
        EXPECT_FALSE(openOn(whenIdle, dir.file("old.f22"))); // nothing being written: closed at once
        writer.writeRtf(rtf, "a.f22", large, "save");
        writer.closeLater(whenWritten);
        writer.waitForIdle();
        EXPECT_EQ(readBytes(rtf + "a.f22"), Rtf::write(large));
    }
    EXPECT_FALSE(openOn(whenWritten, dir.file("old.f22")));
}

TEST(SideCopyWriter, AFailureIsReportedWithTheCommandThatAskedForIt)
{
    TempProgramFolder dir;
    writeBytes(dir.file("Rtf"), "a file where the folder should be");
    SideCopyWriter writer;
    QSignalSpy failed(&writer, &SideCopyWriter::failed);

    // Reported through the event loop without anybody waiting...
    writer.writeRtf(dir.file("Rtf/"), "a.f22", colouredText(3), "SaveColouredTextJF");
    ASSERT_TRUE(failed.wait(5000));
    const QList<QVariant> first = failed.takeFirst();
    EXPECT_EQ(first.value(0).toString(), "SaveColouredTextJF");
    EXPECT_EQ(first.value(2).toInt(), ENOTDIR); // the cause, as the writer met it

    // ...and by waitForIdle, once each.
    writer.writeBytes(dir.file("Rtf/"), "b.f22", "x", "AutoSaveFile");
    writer.waitForIdle();
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.takeFirst().value(0).toString(), "AutoSaveFile");
    QCoreApplication::processEvents();
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(readBytes(dir.file("Rtf")), "a file where the folder should be");
}

TEST(SideCopyWriter, CopiesAskedForBeforeTheEndAreWritten)
{
    TempProgramFolder dir;
    const StyledText text = colouredText(20000);
    {
        SideCopyWriter writer;
        for (int i = 0; i < 10; ++i)
            writer.writeRtf(dir.file("Rtf/"), QStringLiteral("f%1.f22").arg(i), text, "save");
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(readBytes(dir.file(QStringLiteral("Rtf/f%1.f22").arg(i))), Rtf::write(text)) << i;
}

TEST(SideCopyWriter, TheUserIsToldOnceForEachFolderAndReason)
{
    TempProgramFolder dir;
    writeBytes(dir.file("Rtf"), "a file where the folder should be");
    SideCopyWriter writer;
    QSignalSpy notice(&writer, &SideCopyWriter::notice);
    for (const char *title : {"a.f22", "b.m22", "a.f22"})
        writer.writeRtf(dir.file("Rtf/"), title, colouredText(2), "SaveColouredTextJF");
    writer.writeBytes(dir.file("Backup/"), "a.f22", "x", "SaveJoystickText"); // this one works
    writer.waitForIdle();
    ASSERT_EQ(notice.size(), 1);
    const QString message = notice.takeFirst().value(0).toString();
    EXPECT_TRUE(message.contains("coloured copy")) << message.toStdString();
    // The two files' copies are written side by side, so either may be the first to fail.
    EXPECT_TRUE(message.contains(dir.file("Rtf/a.f22")) || message.contains(dir.file("Rtf/b.m22")))
        << message.toStdString();
    EXPECT_TRUE(message.contains("A file is in the place of the folder")) << message.toStdString();

    // The backup folder failing is news; so is the coloured copy failing again after it worked.
    writeBytes(dir.file("Backup2"), "x");
    writer.writeBytes(dir.file("Backup2/"), "a.f22", "x", "SaveJoystickText");
    writer.waitForIdle();
    ASSERT_EQ(notice.size(), 1);
    EXPECT_TRUE(notice.takeFirst().value(0).toString().contains("backup copy"));
    QFile::remove(dir.file("Rtf"));
    writer.writeRtf(dir.file("Rtf/"), "a.f22", colouredText(2), "SaveColouredTextJF");
    writer.waitForIdle();
    EXPECT_TRUE(notice.isEmpty());
    QDir(dir.file("Rtf")).removeRecursively();
    writeBytes(dir.file("Rtf"), "in the way again");
    writer.writeRtf(dir.file("Rtf/"), "a.f22", colouredText(2), "SaveColouredTextJF");
    writer.waitForIdle();
    EXPECT_EQ(notice.size(), 1);
}

TEST(SideCopyWriter, CopiesAskedForUnderAHoldGoInPlaceOnlyWhenKept)
{
    // A save asks for its copies before its document is written: they wait for its outcome.
    TempProgramFolder dir;
    writeBytes(dir.file("Backup/a.f22"), "old");
    writeBytes(dir.file("Rtf"), "a file where the folder should be");
    SideCopyWriter writer;
    QSignalSpy failed(&writer, &SideCopyWriter::failed);
    const StyledText text = colouredText(3000);
    {
        SideCopyWriter::Hold hold(&writer);
        writer.writeBytes(dir.file("Backup/"), "a.f22", "new", "save");
        QThread::msleep(100); // time enough to be written, were it not held
        EXPECT_EQ(readBytes(dir.file("Backup/a.f22")), "old");
        hold.keep();
    }
    writer.waitForIdle();
    EXPECT_EQ(readBytes(dir.file("Backup/a.f22")), "new");

    // Not kept (the document was not saved): nothing goes in place, nothing is left beside, and a
    // copy that could not have been written is not reported either.
    {
        SideCopyWriter::Hold hold(&writer);
        writer.writeBytes(dir.file("Backup/"), "a.f22", "not saved", "save");
        writer.writeRtf(dir.file("Rtf/"), "a.f22", text, "save");
        QThread::msleep(20);
    }
    writer.waitForIdle();
    QCoreApplication::processEvents();
    EXPECT_EQ(readBytes(dir.file("Backup/a.f22")), "new");
    EXPECT_EQ(QDir(dir.file("Backup")).entryList(QDir::Files), QStringList{"a.f22"});
    EXPECT_TRUE(failed.isEmpty());

    // Copies asked for after the Hold are written at once again.
    QFile::remove(dir.file("Rtf"));
    writer.writeRtf(dir.file("Rtf/"), "a.f22", text, "save");
    writer.waitForIdle();
    EXPECT_EQ(readBytes(dir.file("Rtf/a.f22")), Rtf::write(text));
}

