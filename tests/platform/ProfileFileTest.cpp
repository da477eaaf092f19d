#include "platform/ProfileFile.h"
#include "TestSupport.h"

#include <QProcess>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <gtest/gtest.h>

TEST(ProfileFile, ReadsTheWindowsFormWithoutRegardToCase)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[FileLocations]\r\nProgramFilesPath=C:\\TM\\\r\nUndoMax= 12\r\n"
                              "[miscellaneous]\r\n  AutoSave = 1 \r\nname=\"quoted value\"\r\nAutoSave=2\r\n");
    ProfileFile ini(dir.iniPath());
    EXPECT_EQ(ini.readString("fileLOCATIONS", "programfilespath"), "C:\\TM\\");
    EXPECT_EQ(ini.readInt("FileLocations", "UndoMax", 5), 12);
    EXPECT_EQ(ini.readInt("Miscellaneous", "AUTOSAVE", 5), 1); // the first match wins
    EXPECT_EQ(ini.readString("Miscellaneous", "name"), "quoted value");
    EXPECT_EQ(ini.readString("Miscellaneous", "missing", "def"), "def");
    EXPECT_EQ(ini.readInt("Nowhere", "x", 7), 7);
}

TEST(ProfileFile, NumbersAreReadLikeGetPrivateProfileInt)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[A]\na=-1\nb= 16777215\nc=abc\nd=\ne=12x\nf=99999999999\n");
    ProfileFile ini(dir.iniPath());
    EXPECT_EQ(ini.readInt("A", "a", 0), -1);
    EXPECT_EQ(ini.readInt("A", "b", 0), 16777215);
    EXPECT_EQ(ini.readInt("A", "c", 5), 0);
    EXPECT_EQ(ini.readInt("A", "d", 5), 0);
    EXPECT_EQ(ini.readInt("A", "e", 5), 12);
    EXPECT_EQ(ini.readInt("A", "f", 5), 99999999999LL); // not cut to 16 or 32 bits
}

TEST(ProfileFile, WritesKeepEveryOtherLineByteForByte)
{
    TempProgramFolder dir;
    const QByteArray original = "; comment\r\n[A]\r\nx = 1\r\n\r\n[B]\r\ny=2\r\n  odd line\r\n";
    writeBytes(dir.iniPath(), original);
    ProfileFile ini(dir.iniPath());
    ASSERT_TRUE(ini.writeString("a", "X", " 5"));   // replaced in place
    ASSERT_TRUE(ini.writeString("A", "new", "v"));  // appended at the end of its section
    ASSERT_TRUE(ini.writeString("C", "z", "3"));    // new section at the end
    EXPECT_EQ(readBytes(dir.iniPath()),
              QByteArray("; comment\r\n[A]\r\nX= 5\r\nnew=v\r\n\r\n[B]\r\ny=2\r\n  odd line\r\n[C]\r\nz=3\r\n"));
    EXPECT_EQ(ini.readInt("A", "x", 0), 5);
}

TEST(ProfileFile, ValuesAlreadyStoredAreNotWrittenAgain)
{
    // Every save updates the recent-file list; when it is unchanged, the file is left alone and
    // the lock (a synced file) is not even taken, so a lock held elsewhere does not hold it up.
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[A]\r\nx=1\r\n");
    const QDateTime written = QFileInfo(dir.iniPath()).lastModified();
    QLockFile other(dir.iniPath() + ".lock");
    ASSERT_TRUE(other.tryLock(0));
    ProfileFile ini(dir.iniPath());
    EXPECT_TRUE(ini.writeStrings({{"a", "X", "1"}, {"A", "x", "1"}})); // would fail waiting for the lock
    EXPECT_EQ(readBytes(dir.iniPath()), "[A]\r\nx=1\r\n");
    EXPECT_EQ(QFileInfo(dir.iniPath()).lastModified(), written);
}

TEST(ProfileFile, NewFileGetsCrLfAndExistingLfFileKeepsLf)
{
    TempProgramFolder dir;
    ProfileFile fresh(dir.file("new.ini"));
    ASSERT_TRUE(fresh.writeString("S", "k", "v"));
    EXPECT_EQ(readBytes(dir.file("new.ini")), QByteArray("[S]\r\nk=v\r\n"));

    writeBytes(dir.file("lf.ini"), "[S]\nk=v");
    ProfileFile lf(dir.file("lf.ini"));
    ASSERT_TRUE(lf.writeString("S", "j", "w"));
    EXPECT_EQ(readBytes(dir.file("lf.ini")), QByteArray("[S]\nk=v\nj=w\n"));
}

TEST(ProfileFile, RefusesValuesThatWouldPlantKeys)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[S]\r\nk=v\r\n");
    ProfileFile ini(dir.iniPath());
    for (const QString &bad : {QString("a\r\n[Evil]\r\nx=1"), QString("a\nb"), QString("a\rb"), QString(QChar(0))}) {
        EXPECT_FALSE(ini.writeString("S", "k", bad));
        EXPECT_FALSE(ini.writeString("S", bad, "v"));
        EXPECT_FALSE(ini.writeString(bad, "k", "v"));
        EXPECT_FALSE(ini.lastError().isEmpty());
    }
    EXPECT_FALSE(ini.writeString("S", "a=b", "v"));
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[S]\r\nk=v\r\n"));
}

TEST(ProfileFile, Windows1252FileIsReadAndStaysInItsEncoding)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[S]\r\nname=Caf\xe9\r\n");
    ProfileFile ini(dir.iniPath());
    EXPECT_EQ(ini.readString("S", "name"), QString::fromUtf8("Café"));
    ASSERT_TRUE(ini.writeString("S", "other", QString::fromUtf8("é")));
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[S]\r\nname=Caf\xe9\r\nother=\xe9\r\n"));
}

TEST(ProfileFile, BadFilesNeverCrash)
{
    TempProgramFolder dir;
    ProfileFile missing(dir.file("none.ini"));
    EXPECT_EQ(missing.readString("S", "k", "d"), "d");
    QByteArray junk;
    for (int i = 0; i < 5000; ++i)
        junk.append(char(i * 37 % 256));
    writeBytes(dir.file("junk.ini"), junk + "\n[S\nk");
    ProfileFile bad(dir.file("junk.ini"));
    EXPECT_EQ(bad.readString("S", "k", "d"), "d");
    EXPECT_TRUE(bad.writeString("S", "k", "v"));
    EXPECT_EQ(bad.readString("S", "k"), "v");
    EXPECT_TRUE(readBytes(dir.file("junk.ini")).startsWith(junk));
}

TEST(ProfileFile, ReadOnlyFolderFailsClearlyAndLeavesTheFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[S]\r\nk=v\r\n");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    ProfileFile ini(dir.iniPath());
    EXPECT_FALSE(ini.writeString("S", "k", "w"));
    EXPECT_FALSE(ini.lastError().isEmpty());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[S]\r\nk=v\r\n"));
}
