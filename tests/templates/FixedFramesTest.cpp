// The small dialogs have fixed frames: the tip of the day, the About box, the title, remark and
// heading dialogs and the picture chooser cannot be resized, and have no minimise or maximise box.
#include "editor/EditorInsertSupport.h"

#include "app/ToolWindows.h"
#include "templates/ViewImage.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace insert_test;

namespace {
struct Frame {
    bool shown = false;
    QSize sizeAtFirst, size, minimum, maximum, afterResize;
    Qt::WindowFlags flags;
};

// Shows the dialog as its modal run would, lets the user work in it, and tries to make it larger
// (then smaller).
Frame frameOf(QDialog *d, const std::function<void(QDialog *)> &meanwhile)
{
    Frame f;
    d->show();
    QCoreApplication::processEvents();
    f.shown = d->isVisible();
    f.sizeAtFirst = d->size();
    if (meanwhile)
        meanwhile(d);
    QCoreApplication::processEvents();
    f.size = d->size();
    f.minimum = d->minimumSize();
    f.maximum = d->maximumSize();
    f.flags = d->windowFlags();
    d->resize(f.size + QSize(150, 120));
    QCoreApplication::processEvents();
    d->resize(f.size - QSize(40, 30));
    QCoreApplication::processEvents();
    f.afterResize = d->size();
    d->hide();
    return f;
}
}

TEST(FixedFrames, TheSmallDialogsCannotBeResized)
{
    LoadedEditor e;
    QImage big(1600, 1200, QImage::Format_RGB32);
    big.fill(Qt::green);
    const QString picture = e.folder.file(QString(80, u'p') + ".png");
    ASSERT_TRUE(big.save(picture));

    struct Case {
        const char *what;
        std::function<void()> open;
        std::function<void(QDialog *)> meanwhile; // what the user does while it is open
    };
    const Case cases[] = {
        {"tip of the day", [] { ToolWindows::open(ToolId::TipOfTheDay); }, {}},
        {"About box", [] { ToolWindows::open(ToolId::About); }, {}},
        {"title dialog", [] { ToolWindows::open(ToolId::TitleDialog); }, {}},
        {"remark dialog", [] { ToolWindows::open(ToolId::RemDialog); }, {}},
        {"heading dialog", [] { ToolWindows::open(ToolId::HeadingDialog); }, {}},
        {"picture chooser", [] {
             SelectPictureForm chooser(Mum::instance());
             Dialogs::instance().execModal(&chooser);
         },
         // A large picture with a long name chosen: the frame stays as it is.
         [&](QDialog *d) { static_cast<SelectPictureForm *>(d)->file1_Click(picture); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Frame f;
        e.dialogs.answer(ScriptedDialogs::DialogScript([&](QDialog *d) {
            f = frameOf(d, c.meanwhile);
            return 0;
        }));
        c.open();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(f.shown);
        EXPECT_EQ(f.size, f.sizeAtFirst);
        EXPECT_EQ(f.minimum, f.size);
        EXPECT_EQ(f.maximum, f.size);
        EXPECT_EQ(f.afterResize, f.size);
        EXPECT_FALSE(f.flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(f.flags.testFlag(Qt::WindowMaximizeButtonHint));
    }
}
