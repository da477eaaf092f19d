// What the Editor shows after every key: the Paste command's state follows the clipboard, and the
// saved-state picture changes with the state, without the cost of either on every key.
#include "EditorEditTest.h"

#include "frame/Toolbar.h"

#include <QImage>
#include <QMimeData>
#include <QToolButton>

namespace {
// Clipboard content that counts how often its data is read.
class CountingMimeData : public QMimeData {
public:
    // Counted in the const retrieveData override, hence mutable; the test compares it before and
    // after a run of keys.
    mutable int reads = 0;

protected:
    // Every request for data is counted, then answered as a plain QMimeData would, so the
    // clipboard's content stays the same.
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        ++reads;
        return QMimeData::retrieveData(mimeType, type);
    }
};

// Returns a new QMimeData holding only the one format; QClipboard::setMimeData takes ownership of
// it.
QMimeData *mimeWith(const QString &format, const QByteArray &data)
{
    auto *mime = new QMimeData;
    mime->setData(format, data);
    return mime;
}
}

// Each case changes the clipboard, then presses End in the box; the Paste menu item and toolbar
// button 9 must then both show the expected state. Empty text and an image alone count as nothing
// to paste.
TEST(EditorKeyState, PasteFollowsTheClipboardAfterEveryKey)
{
    ShownEditor e;
    RichTextBox *box = e.ed->JoystickText;
    ShownEditor::load(box, QStringLiteral("BTN S1 /P a"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    QToolButton *pasteButton = e.mum->Toolbar1->button(9);
    const struct {
        const char *what;
        std::function<void()> put;
        bool paste;
    } cases[] = {
        {"plain text", [&] { clipboard->setText(QStringLiteral("BTN S2")); }, true},
        {"cleared", [&] { clipboard->clear(); }, false},
        {"our own copy", [&] { box->setSelection(0, 3); e.ed->mnuEditCopy_Click(); }, true},
        {"empty text", [&] { clipboard->setText(QString()); }, false},
        {"an image only", [&] { clipboard->setImage(QImage(4, 4, QImage::Format_RGB32)); }, false},
        {"text again", [&] { clipboard->setText(QStringLiteral("x")); }, true},
        {"another program's formats", [&] { clipboard->setMimeData(mimeWith(QStringLiteral("image/png"), "png")); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing else happens between the clipboard change and the key, so the key must bring
        // Paste up to date.
        c.put();
        QTest::keyClick(box, Qt::Key_End);
        EXPECT_EQ(e.ed->mnuEditPaste->isEnabled(), c.paste);
        EXPECT_EQ(pasteButton->isEnabled(), c.paste);
    }
}

TEST(EditorKeyState, KeysReadTheClipboardOnlyAfterItChanged)
{
    ShownEditor e;
    RichTextBox *box = e.ed->JoystickText;
    ShownEditor::load(box, QStringLiteral("BTN S1 /P a\r\nBTN S2 /P b"));
    auto *mime = new CountingMimeData;
    mime->setText(QStringLiteral("pasted"));
    QGuiApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_TRUE(e.ed->mnuEditPaste->isEnabled());
    // Taken after the first key, so the reads that key needed are not counted against the later
    // ones.
    const int firstReads = mime->reads;
    for (int i = 0; i < 20; ++i) {
        // Up on even turns and Down on odd ones moves between the two loaded lines, with a typed A
        // each time.
        QTest::keyClick(box, i % 2 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_A);
    }
    EXPECT_TRUE(e.ed->mnuEditPaste->isEnabled());
    // The clipboard never changed, so these 40 keys must not read its data at all.
    EXPECT_EQ(mime->reads, firstReads);
}

TEST(EditorKeyState, TheSavedStatePictureIsDrawnOnlyWhenTheStateChanges)
{
    ShownEditor e;
    RichTextBox *box = e.ed->JoystickText;
    QLabel *picture = e.mum->StatusBar->panel(2);
    const auto shows = [&](int n) { return picture->pixmap().toImage() == MumStatusBar::SavedStatusImages(n).toImage(); };
    EXPECT_TRUE(shows(1));
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_TRUE(shows(3));
    // A pixmap keeps its cacheKey until it is replaced, so an equal key after six more keys shows
    // the picture was not drawn again.
    const qint64 drawn = picture->pixmap().cacheKey();
    QTest::keyClicks(box, QStringLiteral("bcdef"));
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_EQ(picture->pixmap().cacheKey(), drawn);
    EXPECT_EQ(picture->toolTip(), app().JoystickFile.title + QStringLiteral(" has been modified and isn't saved"));
    // A change of the selected document's state is drawn.
    e.ed->selectTab(2);
    EXPECT_TRUE(shows(1));
    EXPECT_EQ(picture->toolTip(), app().MacroFile.title + QStringLiteral(" has no text and isn't saved"));
    e.ed->selectTab(1);
    EXPECT_TRUE(shows(3));
}
