// The template editor closed while its file name is still being typed: the save that the closing
// offers uses the name as leaving the box makes it.
#include "TemplateEditorSupport.h"

#include <QFileInfo>
#include <QMdiSubWindow>

TEST(TemplateEditorClosing, ANameStillBeingTypedIsCompletedBeforeTheSave)
{
    struct Way {
        const char *what;
        std::function<void(ShownTemplateEditor &)> close;
    } ways[] = {
        {"the close box", [](ShownTemplateEditor &e) { qobject_cast<QMdiSubWindow *>(e.t->parentWidget())->close(); }},
        {"the main window's exit", [](ShownTemplateEditor &e) { e.mum->close(); }},
    };
    for (const Way &w : ways) {
        ShownTemplateEditor e;
        QTest::keyClicks(e.t->TemplateText, QStringLiteral("my layout"));
        e.t->Text1->setFocus();
        QTest::keyClick(e.t->Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e.t->Text1, QStringLiteral("mine"));
        e.dialogs.answer(MsgResult::Yes);
        w.close(e);
        ASSERT_EQ(e.dialogs.messages().size(), 1) << w.what; // the question, and no failure after it
        EXPECT_EQ(e.dialogs.messages().first().toStdString(),
                  "mine.rtf has changed and isn't saved. Do you want to save it before exiting?")
            << w.what;
        const QString templates = e.folder.file(QStringLiteral("Templates/"));
        EXPECT_TRUE(readBytes(templates + "mine.rtf").contains("my layout")) << w.what;
        EXPECT_FALSE(QFileInfo::exists(templates + "mine")) << w.what;
    }
}
