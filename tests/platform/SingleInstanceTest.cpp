#include "platform/SingleInstance.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Asks a second process whether it could start as the given program in the given folder.
int otherCopy(const QString &name, const QString &folder, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(testHelper(), {"single-instance", name, folder});
    if (!p.waitForFinished(30000))
        return -1;
    return p.exitCode();
}
}

TEST(SingleInstance, ASecondCopyIsRefusedPerProgramAndFolder)
{
    TempProgramFolder dir;
    TempProgramFolder other;
    constexpr int Got = 0, Refused = 3;
    {
        SingleInstance first("zarn-test", dir.path());
        ASSERT_TRUE(first.tryLock());
        EXPECT_TRUE(first.tryLock()); // holding it already
        EXPECT_EQ(otherCopy("zarn-test", dir.path()), Refused);
        EXPECT_EQ(otherCopy("zarn-test", dir.path() + "../" + QFileInfo(dir.path()).dir().dirName() + "/"), Refused);
        EXPECT_EQ(otherCopy("zarn-test", other.path()), Got);
        EXPECT_EQ(otherCopy("launcher-test", dir.path()), Got);
        SingleInstance second("zarn-test", dir.path());
        EXPECT_FALSE(second.tryLock());
    }
    EXPECT_EQ(otherCopy("zarn-test", dir.path()), Got);
}

TEST(SingleInstance, TheLockLiesInTheProgramFolderWhateverTheRuntimeFolder)
{
    // Another user, or a session without XDG_RUNTIME_DIR, has another runtime folder: it must be
    // refused all the same, since both would write the one Zarn.ini.
    TempProgramFolder dir;
    QTemporaryDir otherRuntime;
    SingleInstance first("zarn-test", dir.path());
    ASSERT_TRUE(first.tryLock());
    EXPECT_EQ(QFileInfo(first.lockPath()).absolutePath(), QFileInfo(dir.path()).canonicalFilePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", otherRuntime.path());
    EXPECT_EQ(otherCopy("zarn-test", dir.path(), env), 3);
    env.remove("XDG_RUNTIME_DIR");
    env.insert("TMPDIR", otherRuntime.path());
    EXPECT_EQ(otherCopy("zarn-test", dir.path(), env), 3);
}

TEST(SingleInstance, AProgramFolderThatCannotBeWrittenLocksInTheRuntimeFolder)
{
    TempProgramFolder dir;
    const QString unwritable = dir.file("not-a-folder/"); // a file where the folder should be
    writeBytes(dir.file("not-a-folder"), "");
    SingleInstance first("zarn-test", unwritable);
    ASSERT_TRUE(first.tryLock());
    EXPECT_FALSE(first.lockPath().startsWith(dir.path()));
    EXPECT_EQ(otherCopy("zarn-test", unwritable), 3);
}
