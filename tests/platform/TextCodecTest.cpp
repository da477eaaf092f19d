/*
 * Tests Windows-1252 conversion and text file input and output. They check decoding and encoding
 * of every byte value, and the normalising of line ends to CR LF. They also check that file
 * encoding names and locates the first character it cannot encode. Finally they check that a write
 * which fails keeps the old file. Temporary folders and file helpers come from TestSupport.
 */
#include "platform/TextCodec.h"
#include "TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(TextCodec, EveryByteSurvivesARoundTrip)
{
    // All 256 byte values in order, so the decoded string's index equals the byte it came from.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = TextCodec::decode1252(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x81], QChar(0x0081));
    EXPECT_EQ(TextCodec::encode1252(text), all);
}

TEST(TextCodec, BytesFrom0x80To0x9FAreTheWindows1252Characters)
{
    // The Windows-1252 table, byte 0x80 first; the five bytes it leaves unassigned keep their C1 code
    // points. A round trip cannot see two characters swapped, so each byte is checked both ways.
    const char16_t windows1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // € - ‚ ƒ „ … † ‡
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // ˆ ‰ Š ‹ Œ - Ž -
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // - ‘ ’ “ ” • – —
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // ˜ ™ š › œ - ž Ÿ
    };
    QByteArray bytes;
    QString characters;
    for (int i = 0; i < 32; ++i) {
        const char byte = char(0x80 + i);
        const QChar c(windows1252[i]);
        SCOPED_TRACE(0x80 + i);
        EXPECT_EQ(TextCodec::decode1252(QByteArray(1, byte)), QString(c));
        EXPECT_EQ(TextCodec::encode1252(QString(c)), QByteArray(1, byte));
        // byteOf1252 gives the byte as an int, so a character with no byte can answer -1.
        EXPECT_EQ(TextCodec::byteOf1252(c.unicode()), 0x80 + i);
        bytes.append(byte);
        characters.append(c);
    }
    // Long enough to be taken several characters at a time.
    const QByteArray ascii = "0123456789abcdefghijklmnopqrstuv";
    EXPECT_EQ(TextCodec::decode1252(ascii + bytes + ascii), QString::fromLatin1(ascii) + characters + QString::fromLatin1(ascii));
    EXPECT_EQ(TextCodec::encode1252(QString::fromLatin1(ascii) + characters + QString::fromLatin1(ascii)), ascii + bytes + ascii);
    // The Latin-1 characters those bytes stand for elsewhere have no byte here.
    for (char16_t c : {char16_t(0x0080), char16_t(0x0096), char16_t(0x009F)})
        EXPECT_EQ(TextCodec::byteOf1252(c), -1) << int(c);
}

TEST(TextCodec, LineEndsBecomeCrLf)
{
    // A lone LF and a lone CR each become CR LF, and an existing CR LF is kept. "\n\r" is two line
    // ends, so it yields two CR LF pairs.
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
        // The one-pass encoder must give the same bytes as converting line ends first and then
        // encoding.
        EXPECT_EQ(TextCodec::encode1252CrLf(c.text), TextCodec::encode1252(TextCodec::toCrLf(c.text)));
    }
    // The character Windows-1252 has no byte for is named, counted in the CR LF text.
    QByteArray bytes = "stale";
    QString error;
    EXPECT_FALSE(TextCodec::encodeFile(QString::fromUtf8("a\nb \xe2\x98\x83"), &bytes, &error));
    // On failure the output buffer is emptied rather than left holding its earlier contents.
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(error.contains(QString::fromUtf8("\"\xe2\x98\x83\""))) << qPrintable(error);
    qsizetype bad = -1;
    EXPECT_TRUE(TextCodec::encode1252CrLf(QString::fromUtf8("a\nb \xe2\x98\x83"), &bad).isEmpty());
    // The index counts in the CR LF text. "a\nb ☃" becomes "a\r\nb ☃", where a is 0, CR 1, LF 2, b
    // 3 and the space 4, so the snowman is at 5.
    EXPECT_EQ(bad, 5);
    EXPECT_TRUE(TextCodec::encode1252(QString::fromUtf8("0123456789abcdefghijklmnopq\xe2\x98\x83"), &bad).isEmpty());
    // Without line-end conversion, the index is simply the count of characters before the snowman,
    // here 27.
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
    // A refused write must not touch the existing file, not even to truncate it.
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    ASSERT_TRUE(TextCodec::writeTextFile(path, QString::fromUtf8("a\nb \xe2\x82\xac"), &error));
    // The LF is written as CR LF, and the euro sign is written as the single byte 0x80.
    EXPECT_EQ(readBytes(path), QByteArray("a\r\nb \x80"));
    const auto r = TextCodec::readTextFile(path);
    EXPECT_TRUE(r.ok);
    // Reading back keeps the CR LF pairs rather than turning them into LF.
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
        // Inside this scope the limit makes a 5000-byte write fail part of the way through.
        FileSizeLimit limit(100);
        EXPECT_FALSE(TextCodec::writeTextFile(path, QString(5000, 'x'), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readBytes(path), QByteArray("old"));
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.f22"}));
}
