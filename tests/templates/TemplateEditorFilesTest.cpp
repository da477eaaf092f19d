// The template editor's file commands as a user reaches them: the save question before Open, New
// and the Default button, New itself, the Zarn.ini command, and the default template that is missing.
#include "TemplateEditorSupport.h"

#include "RealDialogsSupport.h"
#include "platform/WinUnits.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Command { Open, New, Default };
enum class Answer { Cancel, No, YesSaved, YesFailed };

} // namespace

TEST(TemplateEditorFiles, TheSaveQuestionBeforeOpenNewAndDefault)
{
    const struct {
        Command command;
        const char *name;
        const char *before;  // the end of the question
        const char *refusal; // after a save that failed
        const char *textAfter;
    } commands[] = {
        {Command::Open, "Open", "before opening another file?",
         " wasn't saved for some reason. I won't proceed in opening up another file", "OTHER"},
        {Command::New, "New", "before creating a new file?",
         " wasn't saved for some reason. I won't proceed in creating a new file", ""},
        {Command::Default, "Default", "before opening another file?",
         " wasn't saved for some reason. I won't proceed in opening up another file", "DEFAULT"},
    };
    const struct {
        Answer answer;
        const char *name;
    } answers[] = {
        {Answer::Cancel, "Cancel"}, {Answer::No, "No"}, {Answer::YesSaved, "Yes"}, {Answer::YesFailed, "Yes, the save fails"},
    };
    for (const auto &c : commands) {
        for (const auto &a : answers) {
            SCOPED_TRACE(std::string(c.name) + ", " + a.name);
            ShownTemplateEditor e;
            const QString defaultFile = e.folder.file(QStringLiteral("default.txt"));
            const QString other = e.folder.file(QStringLiteral("other.txt"));
            writeBytes(defaultFile, "DEFAULT");
            writeBytes(other, "OTHER");
            QDir().mkpath(e.folder.file(QStringLiteral("Templates")));
            app().options.TextFilePath = defaultFile;
            TemplateForm *t = e.t;
            t->Command2_Click(); // the default template now has a file
            ASSERT_TRUE(t->Command2->isEnabled());

            QTest::keyClicks(t->TemplateText, QStringLiteral("MINE"));
            const QString name = a.answer == Answer::YesFailed ? QStringLiteral("../mine.rtf") : QStringLiteral("mine.rtf");
            t->Text1->setText(name);
            const QString before = e.text();
            ASSERT_EQ(t->IsTemplateChanged, 1);

            e.dialogs.clear();
            e.dialogs.answer(a.answer == Answer::Cancel ? MsgResult::Cancel
                             : a.answer == Answer::No   ? MsgResult::No
                                                        : MsgResult::Yes);
            if (c.command == Command::Open)
                e.dialogs.answer(other);
            QPushButton *button = c.command == Command::Open  ? t->Command1[0]
                                  : c.command == Command::New ? t->Command1[2]
                                                              : t->Command2;
            QTest::mouseClick(button, Qt::LeftButton);

            const QList<ScriptedDialogs::Asked> asked = e.dialogs.asked();
            ASSERT_FALSE(asked.isEmpty());
            EXPECT_EQ(asked[0].text, name + " has changed and isn't saved. Do you want to save it " + c.before);
            EXPECT_EQ(asked[0].title, " Save " + name + " now?");
            EXPECT_EQ(asked[0].buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(asked[0].icon, MsgIcon::Question);

            const bool goesOn = a.answer == Answer::No || a.answer == Answer::YesSaved;
            EXPECT_EQ(QFileInfo::exists(e.folder.file(QStringLiteral("Templates/mine.rtf"))), a.answer == Answer::YesSaved);
            if (goesOn) {
                EXPECT_EQ(e.text(), QString::fromLatin1(c.textAfter));
                EXPECT_EQ(t->IsTemplateChanged, 0);
            } else {
                EXPECT_EQ(e.text(), before);
                EXPECT_EQ(t->IsTemplateChanged, 1);
                EXPECT_EQ(e.dialogs.asked().last().kind, QStringLiteral("message")); // no open dialog
            }
            if (a.answer == Answer::YesFailed) {
                ASSERT_GE(asked.size(), 3);
                EXPECT_EQ(asked[1].title, "Ooops!"); // the save's own report
                EXPECT_EQ(asked.last().text, name + c.refusal);
                EXPECT_EQ(asked.last().title, "Ooops!");
                EXPECT_EQ(asked.last().icon, MsgIcon::Exclamation);
                EXPECT_EQ(asked.last().buttons, MsgButtons::OK);
            }
            if (a.answer == Answer::Cancel) {
                EXPECT_EQ(asked.size(), 1);
            }
        }
    }
}

TEST(TemplateEditorFiles, NewEmptiesTheBoxAndStartsUntitledInBlack)
{
    ShownTemplateEditor e;
    TemplateForm *t = e.t;
    const QString other = e.folder.file(QStringLiteral("pad.f22"));
    writeBytes(other, "BTN S2\r\n");
    e.dialogs.answer(other);
    t->Command1_Click(0);
    ASSERT_EQ(t->Text1->text(), "pad.f22");
    t->TemplateText->setSelStart(t->TemplateText->textLength());
    t->ColourLabel_Click(1); // typing would now be in the BTN colour
    t->IsTemplateChanged = 0;

    t->mnuFileNew->trigger();
    EXPECT_EQ(e.dialogs.asked().size(), 1); // the open dialog only: an unchanged file asks nothing
    EXPECT_EQ(e.text(), "");
    EXPECT_EQ(t->Text1->text(), "untitled.rtf");
    EXPECT_EQ(t->TemplateFilePath, e.folder.file(QStringLiteral("Templates/untitled.rtf")));
    EXPECT_EQ(t->IsTemplateChanged, 0);
    EXPECT_EQ(e.panel(1), "New file created");
    t->mnuFileNew->trigger(); // right after New nothing is asked either
    EXPECT_EQ(e.dialogs.asked().size(), 1);

    QTest::keyClicks(t->TemplateText, QStringLiteral("RNG"));
    EXPECT_EQ(e.text(), "RNG");
    for (const StyledRun &r : t->TemplateText->styledText().runs())
        EXPECT_EQ(r.format.qcolor(), QColor(Qt::black));
    EXPECT_EQ(t->IsTemplateChanged, 1);
}

TEST(TemplateEditorFiles, TheZarnIniCommand)
{
    const struct {
        const char *what;
        bool changed;
        bool saveFails;
        bool iniThere;
    } cases[] = {
        {"an unchanged template", false, false, true},
        {"a changed template, No", true, false, true},
        {"a changed template whose save fails: the ini file opens all the same", true, true, true},
        {"no Zarn.ini", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ShownTemplateEditor e;
        TemplateForm *t = e.t;
        const QByteArray ini = readBytes(e.folder.iniPath());
        if (c.changed)
            QTest::keyClicks(t->TemplateText, QStringLiteral("MINE"));
        t->Text1->setText(c.saveFails ? QStringLiteral("../mine.rtf") : QStringLiteral("mine.rtf"));
        if (!c.iniThere)
            QFile::remove(e.folder.iniPath());
        const QString pathBefore = t->TemplateFilePath;
        e.dialogs.answer(c.saveFails ? MsgResult::Yes : MsgResult::No);

        QTest::keyClick(t->TemplateText, Qt::Key_I, Qt::ControlModifier);

        const QList<ScriptedDialogs::Asked> asked = e.dialogs.asked();
        if (c.changed) {
            ASSERT_FALSE(asked.isEmpty());
            EXPECT_EQ(asked[0].text, QString::fromLatin1(c.saveFails ? "../mine.rtf" : "mine.rtf") +
                                         " has changed and isn't saved. Do you want to save it before opening up "
                                         "the ini file?");
            EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(asked[0].icon, MsgIcon::Question);
        }
        if (c.iniThere) {
            EXPECT_EQ(t->Text1->text(), "Zarn.ini");
            EXPECT_EQ(t->TemplateFilePath, e.folder.iniPath());
            EXPECT_EQ(e.text().toLatin1(), ini);
            EXPECT_EQ(t->IsTemplateChanged, 0);
        } else {
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0].text, "Hmmm...I couldn't find your ini file - I was looking for it here: " + e.folder.iniPath());
            EXPECT_EQ(asked[0].title, "Couldn't locate Zarn.ini");
            EXPECT_EQ(asked[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(asked[0].buttons, MsgButtons::OK);
            EXPECT_EQ(t->Text1->text(), "mine.rtf");
            EXPECT_EQ(t->TemplateFilePath, pathBefore);
        }
    }

    // Saved again, the settings file is written back in its place as plain text.
    ShownTemplateEditor e;
    TemplateForm *t = e.t;
    t->mnuEditZarnini->trigger();
    t->TemplateText->setSelStart(t->TemplateText->textLength());
    QTest::keyClicks(t->TemplateText, QStringLiteral("[Mine]"));
    QTest::keyClick(t->TemplateText, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(readBytes(e.folder.iniPath()).endsWith("[Mine]"));
    EXPECT_FALSE(readBytes(e.folder.iniPath()).startsWith("{\\rtf"));
    EXPECT_EQ(e.panel(1), e.folder.iniPath() + " was saved successfully (Zarn reads it again at its next start)");
}

TEST(TemplateEditorFiles, WithNoDefaultTemplateLoadDefaultSaysHaveABeerInstead)
{
    ShownTemplateEditor e;
    TemplateForm *t = e.t;
    const auto expectBeer = [&] {
        ASSERT_EQ(e.dialogs.asked().size(), 1);
        const ScriptedDialogs::Asked beer = e.dialogs.asked()[0];
        EXPECT_EQ(beer.text, "You don't have a default template to open. You can set one here or in Preferences.");
        EXPECT_EQ(beer.title, "Have a beer instead");
        EXPECT_EQ(beer.icon, MsgIcon::Information);
        EXPECT_EQ(beer.buttons, MsgButtons::OK);
        e.dialogs.clear();
    };
    // No default template when the window was made: the button is off and "Load default" says so.
    EXPECT_FALSE(t->Command2->isEnabled());
    EXPECT_EQ(t->Command2->toolTip(), "Open default template/text file (see Preferences)");
    e.show(QStringLiteral("kept"));
    t->mnuFileLoadDefault->trigger();
    expectBeer();
    EXPECT_EQ(e.text(), "kept");

    // A default template set in Preferences: "Load default" runs the button, which opens it.
    const QString defaultFile = e.folder.file(QStringLiteral("default.txt"));
    writeBytes(defaultFile, "DEFAULT");
    app().options.TextFilePath = defaultFile;
    t->Command2_Click();
    EXPECT_TRUE(t->Command2->isEnabled());
    EXPECT_EQ(t->Command2->toolTip(), "Open " + defaultFile);
    e.show(QStringLiteral("kept"));
    t->mnuFileLoadDefault->trigger();
    EXPECT_TRUE(e.dialogs.asked().isEmpty());
    EXPECT_EQ(e.text(), "DEFAULT");
    EXPECT_EQ(t->Text1->text(), "default.txt");

    // It disappears: the next press turns the button off without a word, and "Load default" says so.
    QFile::remove(defaultFile);
    e.show(QStringLiteral("kept"));
    QTest::mouseClick(t->Command2, Qt::LeftButton);
    EXPECT_TRUE(e.dialogs.asked().isEmpty());
    EXPECT_FALSE(t->Command2->isEnabled());
    EXPECT_EQ(t->Command2->toolTip(), "Open default template/text file (see Preferences)");
    EXPECT_EQ(e.text(), "kept");
    t->mnuFileLoadDefault->trigger();
    expectBeer();
    EXPECT_EQ(e.text(), "kept");
}

// A file that cannot be read leaves the template as it was: the status says so, and a Save that
// follows writes the text back to where it came from, not over the file that failed.
TEST(TemplateEditorFiles, AnOpenThatCannotReadTheFileKeepsTheTemplateItsNameAndItsPath)
{
    ShownTemplateEditor e;
    const QString templates = e.folder.file(QStringLiteral("Templates"));
    QDir().mkpath(templates);
    const QString fifo = templates + "/piped.rtf";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = templates + "/folder.rtf";
    QDir().mkpath(folder);
    const QString mine = templates + "/mine.rtf";
    for (const QString &unreadable : {fifo, folder}) {
        SCOPED_TRACE(unreadable.toStdString());
        writeBytes(mine, "MINE");
        e.dialogs.answer(mine);
        e.t->mnuFileOpen->trigger();
        ASSERT_EQ(e.text(), "MINE");
        QTest::keyClicks(e.t->TemplateText, QStringLiteral("x"));
        e.t->IsTemplateChanged = 0;

        e.dialogs.answer(unreadable);
        e.t->mnuFileOpen->trigger();
        EXPECT_EQ(e.panel(1), unreadable + " couldn't be opened");
        EXPECT_EQ(e.t->Text1->text(), "mine.rtf");
        EXPECT_EQ(e.t->TemplateFilePath, mine);
        EXPECT_EQ(e.text(), "xMINE");

        e.t->Command1_Click(1); // Save
        EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(readBytes(mine).contains("xMINE"));
    }
}

namespace {
// A template made on Windows and copied over byte for byte: its name holds the Windows-1252 byte of
// "é", which is not valid UTF-8. Removed again at the end, which the temporary folder cannot do.
struct WindowsNamedTemplate {
    QByteArray native;
    QString shown = QStringLiteral("caf\u00e9.rtf"); // as the Composer lists it
    explicit WindowsNamedTemplate(const QString &templates, const QByteArray &bytes)
        : native(QFile::encodeName(templates) + "/caf\xe9.rtf")
    {
        const int fd = ::open(native.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        EXPECT_GE(fd, 0);
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
            ::close(fd);
        }
    }
    ~WindowsNamedTemplate() { ::unlink(native.constData()); }
};
} // namespace

// File > Open offers the templates whose names are not valid UTF-8 beside the system's listing
// (which leaves them out), as the Composer lists them, and opens the one picked by its own bytes:
// through the dialogs layer, and in Qt's dialog, where it stands in a list of its own.
TEST(TemplateEditorFiles, OpenListsAndOpensATemplateWhoseNameIsNotValidUtf8)
{
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "Qt's dialog" : "scripted");
        ShownTemplateEditor e;
        const QString templates = e.folder.file(QStringLiteral("Templates"));
        QDir().mkpath(templates);
        writeBytes(templates + "/plain.rtf", "PLAIN");
        const WindowsNamedTemplate windows(templates, "FROM WINDOWS");
        const QString path = e.t->TemplatesPath + windows.shown;
        if (real) {
            RealDialogs realDialogs;
            QStringList listed;
            const ShownModal seen = whileModalShown([&] { e.t->mnuFileOpen->trigger(); },
                                                    [&](QDialog *d, int *closeWith) {
                auto *list = d->findChild<QListWidget *>(QStringLiteral("UnlistedFiles"));
                if (!list)
                    return;
                for (int i = 0; i < list->count(); ++i)
                    listed << list->item(i)->text();
                EXPECT_TRUE(list->isVisible());
                list->setCurrentRow(0);
                *closeWith = QDialog::Accepted; // Open, with the row selected
            });
            EXPECT_TRUE(seen.shown);
            EXPECT_EQ(listed, QStringList{windows.shown});
        } else {
            e.dialogs.answer(path);
            e.t->mnuFileOpen->trigger();
            ASSERT_EQ(e.dialogs.asked().size(), 1);
            EXPECT_EQ(e.dialogs.asked()[0].kind, "openFile");
            EXPECT_EQ(e.dialogs.asked()[0].listed, QStringList{windows.shown});
        }
        EXPECT_EQ(e.text(), "FROM WINDOWS");
        EXPECT_EQ(e.t->Text1->text(), windows.shown);
        EXPECT_EQ(e.t->TemplateFilePath, path);
        EXPECT_EQ(e.panel(1), path + " was opened successfully");
        EXPECT_EQ(e.t->IsTemplateChanged, 0);
    }
}
