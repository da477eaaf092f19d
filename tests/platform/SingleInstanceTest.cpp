#include "platform/SingleInstance.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
// Asks a second process whether it could start as the given program in the given folder.
int otherCopy(const QString &name, const QString &folder)
{
    QProcess p;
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
