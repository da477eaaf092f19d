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

TEST(TextCodec, FileBytesHaveCrLfWhateverTheLineEnds)
{
    const struct {
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"\r\n", "\r\n"},
        {"a\nb", "a\r\nb"},
        {"a\rb\r", "a\r\nb\r\n"},
        {"a\r\nb\nc\r", "a\r\nb\r\nc\r\n"},
        {"\n\r", "\r\n\r\n"},
        {QString::fromUtf8("\xe2\x82\xac\r\n\xc3\xbf\tx"), "\x80\r\n\xff\tx"},
        // Long enough to be taken several characters at a time, with what stops that anywhere.
        {QString::fromUtf8("0123456789abcdefghij\xe2\x82\xac" "0123456789\r\nABCDEFGHIJ\tKLMNOPQRSTUVW"),
         "0123456789abcdefghij\x80" "0123456789\r\nABCDEFGHIJ\tKLMNOPQRSTUVW"},
        {"0123456789abcdefghijklmnop\nqrstuvwxyz0123456789", "0123456789abcdefghijklmnop\r\nqrstuvwxyz0123456789"},
        {"0123456789abcdefghijklmnopq\r", "0123456789abcdefghijklmnopq\r\n"},
    };
    for (const auto &c : cases) {
        QByteArray bytes;
        EXPECT_TRUE(TextCodec::encodeFile(c.text, &bytes));
        EXPECT_EQ(bytes, c.bytes) << qPrintable(c.text);
        EXPECT_EQ(TextCodec::encode1252CrLf(c.text), TextCodec::encode1252(TextCodec::toCrLf(c.text)));
    }
    // The character Windows-1252 has no byte for is named, counted in the CR LF text.
    QByteArray bytes = "stale";
    QString error;
    EXPECT_FALSE(TextCodec::encodeFile(QString::fromUtf8("a\nb \xe2\x98\x83"), &bytes, &error));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(error.contains(QString::fromUtf8("\"\xe2\x98\x83\""))) << qPrintable(error);
    qsizetype bad = -1;
    EXPECT_TRUE(TextCodec::encode1252CrLf(QString::fromUtf8("a\nb \xe2\x98\x83"), &bad).isEmpty());
    EXPECT_EQ(bad, 5);
    EXPECT_TRUE(TextCodec::encode1252(QString::fromUtf8("0123456789abcdefghijklmnopq\xe2\x98\x83"), &bad).isEmpty());
    EXPECT_EQ(bad, 27);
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
