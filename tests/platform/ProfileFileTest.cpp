/*
 * Tests ProfileFile on real files: lookups that ignore case, integer parsing, and writes that
 * change only the lines they must. They also cover writes skipped when the value is already
 * stored, the file's line ends and encoding being kept, and the refusal of text that would start
 * new lines. The rest cover files that are unreadable, special or in a read-only folder, quoting
 * round trips, and queued writes through writeStringsLater. Each test puts raw bytes in a
 * TempProgramFolder, opens a ProfileFile there, and checks the values read or the file's exact
 * bytes.
 */
#include "platform/ProfileFile.h"
#include "TestSupport.h"

#include <QProcess>
#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(ProfileFile, ReadsTheWindowsFormWithoutRegardToCase)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[FileLocations]\r\nProgramFilesPath=C:\\TM\\\r\nUndoMax= 12\r\n"
                              "[miscellaneous]\r\n  AutoSave = 1 \r\nname=\"quoted value\"\r\nAutoSave=2\r\n");
    ProfileFile ini(dir.iniPath());
    // Both names are given in another case, and the trailing backslash of the value is kept.
    EXPECT_EQ(ini.readString("fileLOCATIONS", "programfilespath"), "C:\\TM\\");
    EXPECT_EQ(ini.readInt("FileLocations", "UndoMax", 5), 12);
    // AutoSave has blanks around the key and value and is repeated as 2 further down.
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
    // A key that exists but holds no digits gives 0, not the default; the default is used only
    // when the key is missing.
    EXPECT_EQ(ini.readInt("A", "c", 5), 0);
    EXPECT_EQ(ini.readInt("A", "d", 5), 0);
    // Digits are read up to the first non-digit, so "12x" gives 12.
    EXPECT_EQ(ini.readInt("A", "e", 5), 12);
    EXPECT_EQ(ini.readInt("A", "f", 5), 99999999999LL); // not cut to 16 or 32 bits
}

TEST(ProfileFile, WritesKeepEveryOtherLineByteForByte)
{
    TempProgramFolder dir;
    const QByteArray original = "; comment\r\n[A]\r\nx = 1\r\n\r\n[B]\r\ny=2\r\n  odd line\r\n";
    writeBytes(dir.iniPath(), original);
    ProfileFile ini(dir.iniPath());
    // The line becomes "X= 5": the key is written as given, and the blanks around = in the old
    // line do not survive.
    ASSERT_TRUE(ini.writeString("a", "X", " 5"));   // replaced in place
    // It goes after x's line but before the blank line that closes [A].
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
    // Both entries equal what is stored, differing only in the case of their names; had the write
    // taken the lock, it would have waited on the lock held above.
    EXPECT_TRUE(ini.writeStrings({{"a", "X", "1"}, {"A", "x", "1"}})); // would fail waiting for the lock
    EXPECT_EQ(readBytes(dir.iniPath()), "[A]\r\nx=1\r\n");
    // Unchanged modification time shows the file was not even rewritten with the same bytes.
    EXPECT_EQ(QFileInfo(dir.iniPath()).lastModified(), written);

    // The same in every encoding, for values stored quoted, and for a key of a later section.
    const struct Case {
        const char *name;
        QByteArray bytes;
        ProfileFile::Entry entry;
    } cases[] = {
        {"Windows-1252", "[A]\r\nx=Caf\xe9\r\n", {"A", "x", QString::fromUtf8("Café")}},
        {"UTF-16", QByteArray("\xFF\xFE[\0A\0]\0\n\0x\0=\0\xe9\0", 16), {"a", "x", QString::fromUtf8("é")}},
        {"quoted", "[A]\r\nx=\" 1 \"\r\n", {"A", "x", " 1 "}},
        {"later section", "[A]\r\nx=1\r\n[B]\r\nx=2\r\n[b]\r\nx=3\r\n", {"b", "x", "2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(dir.iniPath(), c.bytes);
        ProfileFile file(dir.iniPath());
        EXPECT_EQ(file.readString(c.entry.section, c.entry.key), c.entry.value);
        EXPECT_TRUE(file.writeStrings({c.entry})) << file.lastError().toStdString();
        EXPECT_EQ(readBytes(dir.iniPath()), c.bytes);
    }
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
    // The old last line had no line end, so one is added before j=w, and LF is used as in the rest
    // of the file.
    EXPECT_EQ(readBytes(dir.file("lf.ini")), QByteArray("[S]\nk=v\nj=w\n"));
}

TEST(ProfileFile, RefusesValuesThatWouldPlantKeys)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[S]\r\nk=v\r\n");
    ProfileFile ini(dir.iniPath());
    // Carriage return, line feed and NUL are each refused as value, key and section name.
    for (const QString &bad : {QString("a\r\n[Evil]\r\nx=1"), QString("a\nb"), QString("a\rb"), QString(QChar(0))}) {
        EXPECT_FALSE(ini.writeString("S", "k", bad));
        EXPECT_FALSE(ini.writeString("S", bad, "v"));
        EXPECT_FALSE(ini.writeString(bad, "k", "v"));
        EXPECT_FALSE(ini.lastError().isEmpty());
    }
    // An = inside a key would move where the line splits into key and value, so it is refused as
    // well.
    EXPECT_FALSE(ini.writeString("S", "a=b", "v"));
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[S]\r\nk=v\r\n"));
}

TEST(ProfileFile, Windows1252FileIsReadAndStaysInItsEncoding)
{
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[S]\r\nname=Caf\xe9\r\n");
    ProfileFile ini(dir.iniPath());
    EXPECT_EQ(ini.readString("S", "name"), QString::fromUtf8("Café"));
    // é can be held in Windows-1252, so it is written as the same single byte as in Caf\xe9, and
    // the file stays in that encoding.
    ASSERT_TRUE(ini.writeString("S", "other", QString::fromUtf8("é")));
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[S]\r\nname=Caf\xe9\r\nother=\xe9\r\n"));
}

TEST(ProfileFile, BadFilesNeverCrash)
{
    TempProgramFolder dir;
    ProfileFile missing(dir.file("none.ini"));
    EXPECT_EQ(missing.readString("S", "k", "d"), "d");
    QByteArray junk;
    // Since 37 is odd, the 5000 bytes run through every byte value; an unclosed "[S" and a bare
    // "k" follow.
    for (int i = 0; i < 5000; ++i)
        junk.append(char(i * 37 % 256));
    writeBytes(dir.file("junk.ini"), junk + "\n[S\nk");
    ProfileFile bad(dir.file("junk.ini"));
    // Neither "[S" without its bracket nor "k" without = counts as a header or a key.
    EXPECT_EQ(bad.readString("S", "k", "d"), "d");
    EXPECT_TRUE(bad.writeString("S", "k", "v"));
    EXPECT_EQ(bad.readString("S", "k"), "v");
    // The write adds a real [S] section after the junk, which is kept byte for byte.
    EXPECT_TRUE(readBytes(dir.file("junk.ini")).startsWith(junk));
}

TEST(ProfileFile, ReadOnlyFolderFailsClearlyAndLeavesTheFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores folder permissions";
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[S]\r\nk=v\r\n");
    // The folder loses its write permission, so no file can be made in it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    ProfileFile ini(dir.iniPath());
    EXPECT_FALSE(ini.writeString("S", "k", "w"));
    EXPECT_FALSE(ini.lastError().isEmpty());
    // Write permission comes back before the bytes are checked.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readBytes(dir.iniPath()), QByteArray("[S]\r\nk=v\r\n"));
}

namespace {
// Runs fn where the file cannot be read: as another user when the tests run as root (who reads
// every file), else with the file's permissions taken away. Gives fn's result.
bool withoutReadAccess(const TempProgramFolder &dir, const QString &file, const std::function<bool()> &fn)
{
    // Without root, the owner keeps only write permission on the file, so opening it for reading
    // fails.
    if (geteuid() != 0) {
        QFile::setPermissions(file, QFile::WriteOwner);
        const bool result = fn();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        return result;
    }
    // The folder stays open to the other user, so nothing but the read stops a rewrite.
    QFile::setPermissions(dir.path(), QFile::Permissions(0x7777));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const pid_t pid = fork();
    if (pid == 0) {
        // The group is set before the user because after setuid the process may no longer change
        // its group; exit code 2 means the switch failed.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        // _exit leaves the parent's handlers and test framework state alone in the child; fn's
        // result is sent back as 1 or 0.
        _exit(fn() ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "could not become another user";
    // True only when the child ran fn and it returned true.
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}
}

TEST(ProfileFile, AFileThatCannotBeReadIsNeverReplaced)
{
    TempProgramFolder dir;
    const QByteArray original = "[FileLocations]\r\nRecentFile1=/home/a/x.f22\r\n[Miscellaneous]\r\nUndoMax= 20\r\n";
    writeBytes(dir.iniPath(), original);
    const QString path = dir.iniPath();
    // path is captured by value, because under root the lambda runs in the forked child.
    const bool written = withoutReadAccess(dir, path, [path] {
        ProfileFile ini(path);
        const bool ok = ini.writeString("Miscellaneous", "UndoMax", " 5");
        // Gives false only when the write failed with an error naming the file, so written stays
        // false in that case alone.
        return ok || !ini.lastError().contains(path); // failure must name the file
    });
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(path), original);
}

TEST(ProfileFile, SpecialFilesAreNeitherReadNorReplaced)
{
    // A FIFO would block the start for ever, a device never end: both read as missing and refuse
    // writes, without waiting.
    TempProgramFolder dir;
    const QString fifo = dir.file("fifo.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.file("device.ini");
    // A link to /dev/zero, a device that never reaches its end.
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    // The folder's own path is tried too, as a third kind of entry that is not a regular file.
    for (const QString &path : {fifo, device, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        ProfileFile ini(path);
        EXPECT_EQ(ini.readString("S", "k", "def"), "def");
        EXPECT_EQ(ini.readInt("S", "k", 7), 7);
        EXPECT_FALSE(ini.hasSection("S"));
        EXPECT_FALSE(ini.writeString("S", "k", "v"));
        EXPECT_TRUE(ini.lastError().contains(path));
    }
    // The FIFO was not replaced by a regular file, and the link stays a link.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(device).isSymLink());
}

TEST(ProfileFile, EachFileKeepsItsOneEncoding)
{
    const QString zhuk = QString::fromUtf8("жук.f22");
    const QString cafe = QString::fromUtf8("Café");
    // Builds UTF-16 with the mark for the chosen byte order, each QChar written as two bytes in
    // that order.
    const auto utf16 = [](const QString &text, bool le) {
        QByteArray out = le ? "\xFF\xFE" : "\xFE\xFF";
        for (const QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            out += le ? QByteArray{1, lo} + QByteArray{1, hi} : QByteArray{1, hi} + QByteArray{1, lo};
        }
        return out;
    };
    struct Case {
        const char *name;
        QByteArray before;
        QString key, value;
        QByteArray after;
    } cases[] = {
        {"Windows-1252 file takes a value it can hold in its own bytes", "[S]\r\na=Caf\xe9\r\n", "b", cafe,
         "[S]\r\na=Caf\xe9\r\nb=Caf\xe9\r\n"},
        {"Windows-1252 file that must hold more becomes UTF-8 whole", "[S]\r\na=Caf\xe9\r\n; \x80\x81\r\n", "b", zhuk,
         "[S]\r\na=Caf\xc3\xa9\r\n; \xe2\x82\xac\xc2\x81\r\nb=" + zhuk.toUtf8() + "\r\n"},
        {"UTF-8 file keeps a line typed in Windows-1252 byte for byte",
         "[S]\r\na=" + zhuk.toUtf8() + "\r\nc=Caf\xe9\r\n", "b", cafe,
         "[S]\r\na=" + zhuk.toUtf8() + "\r\nc=Caf\xe9\r\nb=Caf\xc3\xa9\r\n"},
        {"UTF-8 mark is kept", "\xEF\xBB\xBF[S]\r\na=1\r\n", "b", zhuk,
         "\xEF\xBB\xBF[S]\r\na=1\r\nb=" + zhuk.toUtf8() + "\r\n"},
        {"UTF-16 little-endian", utf16("[S]\r\na=" + cafe + "\r\n", true), "b", zhuk,
         utf16("[S]\r\na=" + cafe + "\r\nb=" + zhuk + "\r\n", true)},
        {"UTF-16 big-endian", utf16("[S]\na=1", false), "a", zhuk, utf16("[S]\na=" + zhuk, false)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder dir;
        writeBytes(dir.iniPath(), c.before);
        ProfileFile ini(dir.iniPath());
        // Read before the write, so it can be checked that re-encoding the file did not change a.
        const QString before = ini.readString("s", "a");
        ASSERT_TRUE(ini.writeString("S", c.key, c.value)) << ini.lastError().toStdString();
        EXPECT_EQ(readBytes(dir.iniPath()), c.after);
        EXPECT_EQ(ini.readString("S", c.key), c.value);
        if (c.key != "a") {
            EXPECT_EQ(ini.readString("S", "a"), before);
        }
    }

    // What the reads see in each.
    TempProgramFolder dir;
    writeBytes(dir.iniPath(), "[S]\r\na=" + zhuk.toUtf8() + "\r\nc=Caf\xe9\r\n");
    EXPECT_EQ(ProfileFile(dir.iniPath()).readString("S", "a"), zhuk);
    // The same file still reads the Windows-1252 line as Café.
    EXPECT_EQ(ProfileFile(dir.iniPath()).readString("S", "c"), cafe);
    writeBytes(dir.iniPath(), utf16("[Miscellaneous]\r\nUndoMax= 42\r\n", true));
    EXPECT_EQ(ProfileFile(dir.iniPath()).readInt("Miscellaneous", "UndoMax", 0), 42);
    writeBytes(dir.iniPath(), "\xEF\xBB\xBF[Miscellaneous]\r\nUndoMax= 42\r\n");
    EXPECT_EQ(ProfileFile(dir.iniPath()).readInt("Miscellaneous", "UndoMax", 0), 42);
}

TEST(ProfileFile, ValuesReadBackAsWritten)
{
    struct Case {
        QString value;
        QByteArray stored;
    } cases[] = {
        {"\"/opt/My Game/run.sh\"", "\"\"/opt/My Game/run.sh\"\""},
        {" lead", "\" lead\""},
        {"trail\t", "\"trail\t\""},
        {"'single'", "\"'single'\""},
        {"\"", "\""},
        {"a \"b\" c", "a \"b\" c"},
        {"\"half", "\"half"},
        {" 5", " 5"},          // the spaced number form keeps its one blank
        {" 1.5e+20", " 1.5e+20"},
        {" 5 apples", "\" 5 apples\""},
        {"", ""},
    };
    TempProgramFolder dir;
    ProfileFile ini(dir.iniPath());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        // Each case overwrites k, so the file always holds one line.
        ASSERT_TRUE(ini.writeString("S", "k", c.value));
        EXPECT_EQ(readBytes(dir.iniPath()), "[S]\r\nk=" + c.stored + "\r\n");
        // When stored bare, the read value comes back trimmed (" 5" reads as "5"); when quotes
        // were added, it comes back exactly as written.
        const QString expected = c.stored == c.value.toUtf8() ? c.value.trimmed() : c.value;
        EXPECT_EQ(ini.readString("S", "k"), expected);
        EXPECT_EQ(ini.readSection("S").readString("k"), expected);
    }
}

TEST(ProfileFile, LaterWritesAreMadeInOrderAndNoReadOrWriteGetsAheadOfThem)
{
    TempProgramFolder dir;
    const QString path = dir.file("Zarn.ini");
    const QString fifo = dir.file("fifo.ini");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QStringList told; // "path: error", in the order done was called
    Qt::HANDLE doneOn = nullptr;
    const auto done = [&](const QString &name) {
        // Records "name: error #systemError" and the thread that ran the callback.
        return std::function<void(const QString &, int)>([&, name](const QString &error, int systemError) {
            told.append(name + ": " + error + " #" + QString::number(systemError));
            doneOn = QThread::currentThreadId();
        });
    };
    // Twenty queued writes to one file, each setting k to i and adding n i; only the last carries
    // a callback.
    for (int i = 1; i <= 20; ++i)
        ProfileFile::writeStringsLater(path, {{"S", "k", QString::number(i)}, {"S", "n" + QString::number(i), "x"}},
                                       i == 20 ? done("ini") : std::function<void(const QString &, int)>());
    ProfileFile::writeStringsLater(fifo, {{"S", "k", "v"}}, done("fifo"));
    // A read at once sees every write made; a write at once comes after them.
    EXPECT_EQ(ProfileFile(path).readString("S", "k"), "20");
    EXPECT_EQ(ProfileFile(path).readString("S", "n1"), "x");
    // A direct write made now must come after every queued one, which the final "last" proves.
    ASSERT_TRUE(ProfileFile(path).writeString("S", "k", "last"));
    // Callbacks are delivered through this thread's event loop, which qWaitFor runs, so none has
    // come yet.
    EXPECT_TRUE(told.isEmpty()); // told on this thread's event loop, not from the writer
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.size() == 2; }, 5000));
    ASSERT_EQ(told.size(), 2);
    // An empty error and system error 0: the queued writes succeeded.
    EXPECT_EQ(told[0], "ini:  #0");
    // A FIFO in the file's place fails no call: no system error is told.
    EXPECT_TRUE(told[1].startsWith("fifo: ") && told[1].contains(fifo) && told[1].endsWith(" #0")) << told[1].toStdString();
    // The callbacks ran on the test's thread, not on the writer's.
    EXPECT_EQ(doneOn, QThread::currentThreadId());
    EXPECT_EQ(ProfileFile(path).readString("S", "k"), "last");
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}
