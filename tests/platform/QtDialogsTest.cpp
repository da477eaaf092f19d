// The real dialogs: where every modal dialog stands (owned by the window the user acted in, above
// the program's windows that stay on top while one is shown), the font dialog's options and the
// printer set-up that chooses a printer or a PDF file.
#include "RealDialogsSupport.h"
#include "TestSupport.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <QCheckBox>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringListModel>

#include <algorithm>

namespace {

// A window the user acts in, and another window of the program that stays on top.
struct Windows {
    QMainWindow actedIn;
    QMainWindow other;
    QWidget keptOnTop;
    explicit Windows(bool onTopShown)
    {
        keptOnTop.setWindowFlag(Qt::WindowStaysOnTopHint);
        keptOnTop.resize(200, 150);
        if (onTopShown)
            keptOnTop.show();
        other.resize(300, 200);
        other.show();
        actedIn.resize(400, 300);
        actedIn.show();
        actedIn.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&actedIn));
    }
};

} // namespace

TEST(RealDialogs, AModalDialogBelongsToTheActiveWindowAndStaysAboveWindowsKeptOnTop)
{
    struct Case {
        const char *what;
        std::function<void(QtDialogs &, QWidget *caller)> ask;
    };
    QDialog ours; // a modal window of the program's own, made without a parent
    TempProgramFolder folder;
    QPrinter printer;
    printer.setOutputFileName(folder.file("out.pdf"));
    const Case cases[] = {
        {"message box", [](QtDialogs &d, QWidget *w) { d.message(w, "text", MsgButtons::OKCancel, MsgIcon::None, {}, 1); }},
        {"input box", [](QtDialogs &d, QWidget *w) { d.input(w, "prompt", "title", {}); }},
        {"open file", [&](QtDialogs &d, QWidget *w) { d.openFile(w, "Open", folder.path(), {}); }},
        {"save file", [&](QtDialogs &d, QWidget *w) { d.saveFile(w, "Save as", folder.file("a.f22"), {}); }},
        {"folder", [&](QtDialogs &d, QWidget *w) { d.folder(w, "Folder", folder.path()); }},
        {"colour", [](QtDialogs &d, QWidget *w) { d.colour(w, Qt::red); }},
        {"font", [](QtDialogs &d, QWidget *w) { d.font(w, QFont(), {}); }},
        {"printer set-up", [&](QtDialogs &d, QWidget *w) { d.printSetup(w, &printer); }},
        {"our own modal window", [&](QtDialogs &d, QWidget *) { d.execModal(&ours); }},
    };
    for (const bool onTopShown : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (onTopShown ? ", a window kept on top shown" : ""));
            Windows w(onTopShown);
            QtDialogs dialogs;
            // The caller names another window; the user acted in the active one.
            const ShownModal seen = whileModalShown([&] { c.ask(dialogs, &w.other); });
            ASSERT_TRUE(seen.shown);
            EXPECT_EQ(seen.onTop, onTopShown);
            EXPECT_EQ(seen.owner, w.actedIn.windowHandle());
        }
    }
    // Our own window is as it was after its run: no owner, not on top.
    EXPECT_FALSE(ours.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(ours.windowHandle(), nullptr);
    EXPECT_EQ(ours.windowHandle()->transientParent(), nullptr);
}

TEST(RealDialogs, TheFontDialogStartsOnTheFontFiltersFixedPitchAndOffersNoEffects)
{
    // A family that is not installed starts on the family that stands in for it.
    QFont initial(QStringLiteral("No Such Family Zarn"));
    initial.setPointSize(13);
    initial.setBold(true);
    const QString shownFamily = QFontInfo(initial).family();

    for (const bool fixedPitchOnly : {false, true}) {
        SCOPED_TRACE(fixedPitchOnly ? "fixed pitch only" : "every family");
        Windows w(false);
        QtDialogs dialogs;
        FontOptions options;
        options.fixedPitchOnly = fixedPitchOnly;
        options.noEffects = true;
        QStringList families;
        bool effectShown = false;
        QFont started;
        std::optional<QFont> chosen;
        whileModalShown([&] { chosen = dialogs.font(&w.actedIn, initial, options); },
                        [&](QDialog *d, int *closeWith) {
                            auto *fd = qobject_cast<QFontDialog *>(d);
                            ASSERT_NE(fd, nullptr);
                            started = fd->currentFont();
                            for (QCheckBox *box : fd->findChildren<QCheckBox *>())
                                effectShown = effectShown || box->isVisible();
                            // The family list: the list whose every entry is an installed family.
                            const QStringList installed = QFontDatabase::families();
                            for (QListView *list : fd->findChildren<QListView *>()) {
                                auto *model = qobject_cast<QStringListModel *>(list->model());
                                if (!model || model->stringList().isEmpty())
                                    continue;
                                const QStringList entries = model->stringList();
                                if (std::all_of(entries.begin(), entries.end(),
                                                [&](const QString &f) { return installed.contains(f); }))
                                    families = entries;
                            }
                            *closeWith = QDialog::Accepted;
                        });
        EXPECT_FALSE(effectShown);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_FALSE(chosen->underline());
        EXPECT_FALSE(chosen->strikeOut());
        if (fixedPitchOnly) {
            for (const QString &family : families)
                EXPECT_TRUE(QFontDatabase::isFixedPitch(family)) << qPrintable(family);
        } else {
            EXPECT_TRUE(families.contains(shownFamily));
            EXPECT_EQ(started.family(), shownFamily);
            EXPECT_EQ(started.pointSize(), 13);
            const bool hasBold = QFontDatabase::styles(shownFamily).contains(QStringLiteral("Bold"));
            EXPECT_EQ(started.bold(), hasBold);
            EXPECT_EQ(chosen->family(), shownFamily);
        }
    }
}

TEST(RealDialogs, PrinterSetUpIsThePrintDialogAndReturnsTheChoice)
{
    TempProgramFolder folder;
    const QString pdf = folder.file("chosen.pdf");
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    Windows w(false);
    QtDialogs dialogs;

    // Cancel: no choice, the printer as it was.
    std::optional<PrinterChoice> choice = PrinterChoice{"not asked", {}};
    ShownModal seen = whileModalShown([&] { choice = dialogs.printSetup(&w.actedIn, &printer); });
    EXPECT_EQ(seen.className, QStringLiteral("QPrintDialog"));
    EXPECT_FALSE(choice.has_value());
    EXPECT_EQ(printer.outputFileName(), pdf);

    // OK on printing to the PDF file: that file is the choice.
    seen = whileModalShown([&] { choice = dialogs.printSetup(&w.actedIn, &printer); },
                           [](QDialog *, int *closeWith) { *closeWith = QDialog::Accepted; });
    EXPECT_EQ(seen.className, QStringLiteral("QPrintDialog"));
    ASSERT_TRUE(choice.has_value());
    EXPECT_TRUE(choice->toPdf());
    EXPECT_EQ(choice->pdfFile, pdf);
}
