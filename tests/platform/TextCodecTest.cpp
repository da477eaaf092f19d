#include "platform/TextCodec.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(TextCodec, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = TextCodec::decode1252(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x81], QChar(0x0081));
    EXPECT_EQ(TextCodec::encode1252(text), all);
}

TEST(TextCodec, LineEndsBecomeCrLf)
{
    EXPECT_EQ(TextCodec::toCrLf("a\nb\rc\r\nd\n\r"), "a\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_EQ(TextCodec::toLf("a\r\nb\rc\n"), "a\nb\nc\n");
}

TEST(TextCodec, WriteRefusesCharactersOutsideWindows1252AndKeepsTheOldFile)
{
    TempProgramFolder dir;
    const QString path = dir.file("a.f22");
    writeBytes(path, "old");
    QString error;
    EXPECT_FALSE(TextCodec::writeTextFile(path, QString::fromUtf8("BTN S1 \xe2\x98\x83"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    ASSERT_TRUE(TextCodec::writeTextFile(path, QString::fromUtf8("a\nb \xe2\x82\xac"), &error));
    EXPECT_EQ(readBytes(path), QByteArray("a\r\nb \x80"));
    const auto r = TextCodec::readTextFile(path);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, QString::fromUtf8("a\r\nb \xe2\x82\xac"));
    EXPECT_FALSE(TextCodec::readTextFile(dir.file("missing")).ok);
}

TEST(TextCodec, WriteThatFailsHalfWayKeepsTheOldFile)
{
    TempProgramFolder dir;
    const QString path = dir.file("a.f22");
    writeBytes(path, "old");
    QString error;
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(TextCodec::writeTextFile(path, QString(5000, 'x'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.f22"}));
}
