// The real dialogs: where every modal dialog stands (owned by the window the user acted in, above
// the program's windows that stay on top while one is shown), the font dialog's options and the
// printer set-up that chooses a printer or a PDF file.
#include "RealDialogsSupport.h"
#include "TestSupport.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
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

namespace {
// Whether a family offers an upright style of a weight in [low, high].
bool offersUpright(const QString &family, int low, int high)
{
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&](const QString &style) {
        const QFont f = QFontDatabase::font(family, style, 12);
        return !f.italic() && f.weight() >= low && f.weight() <= high;
    });
}
}

// The sample shows the chosen font beside the hidden effects, and picking a family keeps the style
// of the font passed in (upright, and bold or not), or the style the user picked since, wherever
// the family offers it. Whatever families are installed: each one the dialog lists is tried.
TEST(RealDialogs, TheFontDialogShowsItsSampleAndPickingAFamilyKeepsTheStyle)
{
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    QFont initial(QFontInfo(QFont(installed.first())).family(), 10);
    Windows w(false);
    QtDialogs dialogs;
    FontOptions options;
    options.noEffects = true;
    QSize sample;
    bool sampleShown = false;
    int sampleLine = 0;
    QStringList tried, wrong;
    whileModalShown([&] { dialogs.font(&w.actedIn, initial, options); },
                    [&](QDialog *d, int *) {
                        auto *fd = qobject_cast<QFontDialog *>(d);
                        ASSERT_NE(fd, nullptr);
                        auto *edit = fd->findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
                        ASSERT_NE(edit, nullptr);
                        sampleShown = edit->isVisible() && edit->parentWidget()->isVisible();
                        sample = edit->size();
                        sampleLine = QFontMetrics(edit->font()).height();
                        const auto lists = fd->findChildren<QListView *>();
                        ASSERT_EQ(lists.size(), 3); // family, style, size
                        auto *families = qobject_cast<QStringListModel *>(lists[0]->model());
                        auto *styles = qobject_cast<QStringListModel *>(lists[1]->model());
                        ASSERT_TRUE(families && styles);
                        const auto walk = [&](bool bold) {
                            for (int row = 0; row < families->rowCount(); ++row) {
                                const QString family = families->stringList().at(row);
                                lists[0]->setCurrentIndex(families->index(row));
                                const QFont shown = fd->currentFont();
                                const bool uprightOffered = bold ? offersUpright(family, QFont::DemiBold, QFont::Black)
                                                                 : offersUpright(family, QFont::Light, QFont::Medium);
                                tried << family;
                                if (uprightOffered && (shown.italic() || shown.bold() != bold))
                                    wrong << family + (bold ? " (bold)" : "") + ": " + QFontDatabase::styleString(shown);
                            }
                        };
                        walk(false);
                        // The user picks a bold upright style: the families follow it from then on.
                        for (int row = 0; row < families->rowCount(); ++row) {
                            lists[0]->setCurrentIndex(families->index(row));
                            const QString family = families->stringList().at(row);
                            const QStringList offered = styles->stringList();
                            const auto bold = std::find_if(offered.begin(), offered.end(), [&](const QString &s) {
                                const QFont f = QFontDatabase::font(family, s, 12);
                                return !f.italic() && f.bold();
                            });
                            if (bold == offered.end())
                                continue;
                            lists[1]->setCurrentIndex(styles->index(int(bold - offered.begin())));
                            walk(true);
                            break;
                        }
                    });
    EXPECT_TRUE(sampleShown);
    EXPECT_GE(sample.height(), sampleLine);
    EXPECT_GT(sample.width(), 0);
    EXPECT_FALSE(tried.isEmpty());
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join("\n").toStdString();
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
