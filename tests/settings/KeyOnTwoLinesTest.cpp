// A key that stands on two lines of its section: the reads take the first line, so every write
// must change that one and leave the other as it is. The written file is checked by a reader of
// its own here, not through the settings code.
#include "app/AppState.h"
#include "platform/ProfileFile.h"
#include "platform/TextCodec.h"
#include "settings/PreviousFiles.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <optional>

namespace {
// The three encodings a settings file is given in; after each write the file is decoded in the
// same form, so the writer must keep it.
enum class Form { Utf8, Cp1252, Utf16 };

QByteArray encoded(Form form, const QString &text)
{
    switch (form) {
    case Form::Utf8: return text.toUtf8();
    case Form::Cp1252: return TextCodec::encode1252(text);
    case Form::Utf16: {
        // A little-endian byte order mark, then each UTF-16 code unit with its low byte first.
        QByteArray out = "\xFF\xFE";
        for (const QChar c : text)
            out += QByteArray(1, char(c.unicode() & 0xFF)) + QByteArray(1, char(c.unicode() >> 8));
        return out;
    }
    }
    return {};
}

QString decoded(Form form, const QByteArray &bytes)
{
    switch (form) {
    // A UTF-8 byte order mark is dropped before decoding, in case the writer added one.
    case Form::Utf8: return QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    case Form::Cp1252: return TextCodec::decode1252(bytes);
    case Form::Utf16:
        // Skips the two mark bytes and reads the rest as UTF-16 code units; the division leaves
        // out a trailing odd byte.
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }
    return {};
}

// The value of the first line of the first section of that name holding the key, both without
// regard to case; nothing when there is none.
std::optional<QString> firstValue(const QString &text, const QString &section, const QString &key)
{
    // seenSection keeps a second header of the same name from reopening the search, so only the
    // first such section counts.
    bool inSection = false, seenSection = false;
    // Splits on all three line ends, since the cases use both CR LF and LF.
    for (const QString &raw : text.split(QRegularExpression("\r\n|\r|\n"))) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.contains(u']')) {
            // The text between '[' and the first ']', trimmed and compared without case, so
            // "[Games]" matches "GAMES".
            const bool match = line.mid(1, line.indexOf(u']') - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            inSection = match && !seenSection;
            seenSection = seenSection || match;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // The first matching key line returns at once, so a later duplicate such as the indented
        // gamename1 line is never read.
        if (inSection && eq >= 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}
}

TEST(KeyOnTwoLines, EveryWriteChangesTheFirstLineAndKeepsTheOther)
{
    const struct Case {
        const char *name;
        Form form;
        const char *end;
    } cases[] = {
        {"UTF-8, CR LF", Form::Utf8, "\r\n"},
        {"UTF-8, LF", Form::Utf8, "\n"},
        {"Windows-1252", Form::Cp1252, "\r\n"},
        {"UTF-16", Form::Utf16, "\r\n"},
    };
    // Two games; GameName1 again below the first game, and a key of letters outside ASCII twice.
    const QString shadowName = QStringLiteral("  gamename1 = Stale");
    // CLÉ is the key Clé in other case, the letter outside ASCII included, so the write must
    // change the line "Clé=1" and leave this one.
    const QString shadowKey = QString::fromUtf8("CLÉ=stale");
    // The shadow GameName1 stands inside [Games] below the first game, with its key in lower case
    // and spaces around the equals sign.
    const QStringList lines = {
        "; kept",           "[Games]",     "GameArrayNum= 2",   "GameName1=First", "GamePath1=/g/first",
        "GameDIRPath1=/g/", "GameJF1=",    "GameUseJF1= 0",     shadowName,        "GameName2=Second",
        "GamePath2=/g/second", "GameDIRPath2=/g/", "GameJF2=", "GameUseJF2= 1",    "[S]",
        QString::fromUtf8("Clé=1"), shadowKey, QString::fromUtf8("; \u20AC sign"),
    };
    const QString accented = QString::fromUtf8("clé");

    enum Way { Single, Batch, GamePick };
    for (const Case &c : cases) {
        for (Way way : {Single, Batch, GamePick}) {
            SCOPED_TRACE(std::string(c.name) + ", way " + std::to_string(way));
            // Every line, the last included, ends with the case's line end, so the contains checks
            // below find each shadow line framed by it.
            const QString before = lines.join(QString::fromLatin1(c.end)) + QString::fromLatin1(c.end);
            TempProgramFolder dir;
            writeBytes(dir.iniPath(), encoded(c.form, before));
            QString name1 = "Written", value = "2";
            ProfileFile ini(dir.iniPath());
            switch (way) {
            case Single:
                // Section and key are given in another case than the file holds, so the write has
                // to match the existing lines without regard to case.
                ASSERT_TRUE(ini.writeString("games", "GAMENAME1", name1));
                ASSERT_TRUE(ini.writeString("s", accented.toUpper(), value));
                break;
            case Batch: {
                QList<ProfileFile::Entry> writes{{"Games", "GameArrayNum", " 2"}};
                for (int n = 1; n <= 2; ++n) {
                    const QString k = QString::number(n);
                    writes += {{"Games", "GameName" + k, n == 1 ? name1 : "Second"},
                               {"Games", "GamePath" + k, "/g/" + k},
                               {"Games", "GameUseJF" + k, " 1"}};
                }
                // "other" is a new key in [S], added in the same batch as the change to the
                // existing key.
                writes += {{"S", accented, value}, {"S", "other", "x"}};
                ASSERT_TRUE(ini.writeStrings(writes));
                break;
            }
            // Loading and picking the second game moves Second to slot 1 and First to slot 2, so
            // GameName1 must read Second; [S] is not written on this path and keeps its 1.
            case GamePick: {
                resetApp();
                app().paths.IniFilePath = dir.iniPath();
                GetGames();
                ASSERT_EQ(app().games.count(), 2);
                const GameEntry second = app().games.entries().at(1);
                UpdateGamesMenu(second);
                // Clears the shared state this path set, so the next case starts from a reset
                // app().
                resetApp();
                name1 = "Second";
                value = "1";
                break;
            }
            }
            const QString after = decoded(c.form, readBytes(dir.iniPath()));
            EXPECT_EQ(firstValue(after, "GAMES", "gamename1"), name1);
            EXPECT_EQ(firstValue(after, "s", accented), value);
            if (way == GamePick) {
                EXPECT_EQ(firstValue(after, "Games", "GameName2"), "First");
            }
            // Each shadow line must come back whole, with the file's own line ends, showing the
            // writer neither removed nor rewrote it.
            EXPECT_TRUE(after.contains(c.end + shadowName + c.end)) << after.toStdString();
            EXPECT_TRUE(after.contains(c.end + shadowKey + c.end)) << after.toStdString();
        }
    }
}
