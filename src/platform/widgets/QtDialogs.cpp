// The real dialogs on Qt's widgets.
#include "platform/widgets/QtDialogs.h"

#include "platform/widgets/BusyPointer.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringListModel>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
QList<QMessageBox::StandardButton> buttonsOf(MsgButtons b)
{
    switch (b) {
    case MsgButtons::OK: return {QMessageBox::Ok};
    case MsgButtons::OKCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgButtons::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MsgButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok};
}

MsgResult resultOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
    }
}

// A dialog made here is made with its owner as parent; this adds the rest of its place.
void takePlace(QDialog &dialog, const ModalPlace &place)
{
    if (place.onTop)
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
}

// A file, folder or colour dialog: the desktop's own one can be kept neither above our windows
// that stay on top nor in the given place, so Qt's one serves while such a window is shown.
template <class D>
void nativeUnlessOnTop(D &dialog, const ModalPlace &place)
{
    if (place.onTop)
        dialog.setOption(D::DontUseNativeDialog);
}

std::optional<QString> runFileDialog(QFileDialog &dialog, const ModalPlace &place)
{
    takePlace(dialog, place);
    nativeUnlessOnTop(dialog, place);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString s = dialog.selectedFiles().constFirst();
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

// OK in printer set-up on the PDF file named: the file that will be printed into is tried without
// waiting on a FIFO, and an existing one is overwritten only when the user says so.
bool pdfFileTaken(QWidget *dialog, const QString &name)
{
    // The dialog gives the printer a name without a folder as one in the home folder (Qt's own
    // check would open it in the working folder instead).
    const QString path = QDir::isRelativePath(name) ? QDir::homePath() + QLatin1Char('/') + name : name;
    const QString title = dialog->windowTitle();
    const auto refuse = [&](const QString &text) {
        Dialogs::instance().message(dialog, text, MsgButtons::OK, MsgIcon::Exclamation, title);
        return false;
    };
    if (!PrinterChoice::isUsablePdfFile(path))
        return refuse(PrinterChoice::unusablePdfFileMessage(path));
    const bool exists = QFileInfo::exists(path);
    if (const int error = PrinterChoice::pdfFileOpenError(path))
        return refuse(PrinterChoice::unwritablePdfFileMessage(path, error));
    return !exists || Dialogs::instance().message(dialog, QStringLiteral("%1 already exists.\nDo you want to overwrite it?").arg(path),
                                                  MsgButtons::YesNo, MsgIcon::Question, title, 2) == MsgResult::Yes;
}

// Qt's open dialog with a second list below its own: files of its folder that Qt cannot list, as
// their names are not valid UTF-8. One of them picked (a double click, Return, or Open while it is
// selected) is the answer.
class ListingFileDialog : public QFileDialog {
public:
    ListingFileDialog(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                      const QStringList &unlisted)
        : QFileDialog(parent, title, dir, filter), m_dir(dir), m_unlisted(unlisted)
    {
        // The desktop's own dialog takes no second list.
        setOption(QFileDialog::DontUseNativeDialog);
        setFileMode(QFileDialog::ExistingFile);
        m_label = new QLabel(QStringLiteral("Also in this folder:"), this);
        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("UnlistedFiles"));
        m_label->setBuddy(m_list);
        if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
            const int row = grid->rowCount();
            grid->addWidget(m_label, row, 0, 1, grid->columnCount());
            grid->addWidget(m_list, row + 1, 0, 1, grid->columnCount());
        }
        connect(this, &QFileDialog::filterSelected, this, [this] { fill(); });
        connect(this, &QFileDialog::directoryEntered, this, [this] { fill(); });
        // A file picked in Qt's list takes over from one picked here, and the other way round.
        connect(this, &QFileDialog::currentChanged, m_list, &QListWidget::clearSelection);
        if (auto *typed = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            connect(typed, &QLineEdit::textEdited, m_list, &QListWidget::clearSelection);
        connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
            if (QPushButton *open = openButton(); open && !m_list->selectedItems().isEmpty())
                open->setEnabled(true);
        });
        connect(m_list, &QListWidget::itemActivated, this, [this] { accept(); });
        fill();
    }

    std::optional<QString> picked;

protected:
    void accept() override
    {
        const QList<QListWidgetItem *> selected = m_list->selectedItems();
        if (!selected.isEmpty()) {
            picked = QDir(m_dir).filePath(selected.first()->text());
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    QPushButton *openButton() const
    {
        const auto *box = findChild<QDialogButtonBox *>();
        return box ? box->button(QDialogButtonBox::Open) : nullptr;
    }

    // The files of the folder asked for that the chosen filter takes; none in any other folder.
    void fill()
    {
        m_list->clear();
        if (directory().canonicalPath() == QDir(m_dir).canonicalPath()) {
            QString patterns = selectedNameFilter();
            const qsizetype open = patterns.lastIndexOf(u'('), close = patterns.lastIndexOf(u')');
            if (open >= 0 && close > open)
                patterns = patterns.mid(open + 1, close - open - 1);
            const QStringList wildcards = patterns.split(u' ', Qt::SkipEmptyParts);
            for (const QString &name : m_unlisted)
                if (wildcards.isEmpty() || QDir::match(wildcards, name))
                    m_list->addItem(name);
        }
        m_label->setVisible(m_list->count() > 0);
        m_list->setVisible(m_list->count() > 0);
    }

    QString m_dir;
    QStringList m_unlisted;
    QLabel *m_label = nullptr;
    QListWidget *m_list = nullptr;
};

// The family the dialog starts on: the one asked for, or the installed family that stands in for
// it (the one the text is shown in), since a family that is not installed is not in the list.
QFont presetFont(const QFont &initial)
{
    QFont f = initial;
    if (!QFontDatabase::families().contains(initial.family()))
        f.setFamily(QFontInfo(initial).family());
    return f;
}

bool slanted(const QFont &f)
{
    return f.style() != QFont::StyleNormal;
}

// The style of a family nearest to the wanted font: the one the font database takes for it, else
// the one of the same slant with the nearest weight (the shorter name on a tie: "Book" before
// "Condensed").
QString nearestStyle(const QString &family, const QStringList &styles, const QFont &wanted)
{
    QFont request(family);
    request.setWeight(wanted.weight());
    request.setStyle(wanted.style());
    request.setStyleStrategy(QFont::NoFontMerging);
    if (const QString matched = QFontInfo(request).styleName(); styles.contains(matched))
        return matched;
    QString best;
    int bestScore = 0;
    for (const QString &style : styles) {
        const QFont candidate = QFontDatabase::font(family, style, 12);
        const int score = (slanted(candidate) != slanted(wanted) ? 100000 : 0)
                          + 100 * std::abs(candidate.weight() - wanted.weight()) + int(style.size());
        if (best.isEmpty() || score < bestScore) {
            best = style;
            bestScore = score;
        }
    }
    return best;
}

// Qt's dialog keeps the name of the style it last showed and, for a family that has no style of
// that name, takes the first one listed, often an oblique or italic one. So the style list
// follows the wanted font instead: the one passed in, until the user picks a style.
void keepStyleOf(QFontDialog &dialog, const QFont &initial)
{
    const auto lists = dialog.findChildren<QListView *>(); // family, style and size, in that order
    if (lists.size() != 3)
        return;
    QListView *families = lists[0];
    QListView *styles = lists[1];
    auto *styleModel = qobject_cast<QStringListModel *>(styles->model());
    if (!styleModel || !families->selectionModel() || !styles->selectionModel())
        return;
    struct State {
        QFont wanted;
        QString family;
        bool choosing = false;
    };
    auto state = std::make_shared<State>(State{initial, {}, false});
    const auto currentFamily = [families] { return families->currentIndex().data().toString(); };
    const auto follow = [=] {
        state->family = currentFamily();
        const QStringList offered = styleModel->stringList();
        const qsizetype row = offered.indexOf(nearestStyle(state->family, offered, state->wanted));
        if (row < 0 || row == styles->currentIndex().row())
            return;
        state->choosing = true;
        styles->setCurrentIndex(styleModel->index(int(row)));
        state->choosing = false;
    };
    follow();
    // Connected after the list's own handler, so the dialog has listed the new family's styles.
    QObject::connect(families->selectionModel(), &QItemSelectionModel::currentChanged, &dialog, follow);
    QObject::connect(styles->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                     [=](const QModelIndex &current) {
                         // A change while the family changes is the dialog's own pick.
                         if (state->choosing || !current.isValid() || currentFamily() != state->family)
                             return;
                         state->wanted = QFontDatabase::font(state->family, current.data().toString(), 12);
                     });
}
}

ModalPlace modalPlace(QWidget *parent, const QWidget *dialog)
{
    const auto usable = [dialog](QWidget *w) {
        return w && w->isVisible() && w != dialog && !(dialog && dialog->isAncestorOf(w));
    };
    ModalPlace place;
    if (QWidget *active = QApplication::activeWindow(); usable(active))
        place.owner = active;
    else if (parent && usable(parent->window()))
        place.owner = parent->window();
    const auto topLevels = QApplication::topLevelWidgets();
    for (QWidget *w : topLevels) {
        const Qt::WindowType type = w->windowType();
        if (w == dialog || !w->isVisible() || !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
            type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop)
            continue;
        place.onTop = true;
        break;
    }
    return place;
}

static std::optional<QtDialogs> &realDialogs()
{
    static std::optional<QtDialogs> d;
    return d;
}
static std::optional<StderrDialogs> &stderrDialogs()
{
    static std::optional<StderrDialogs> d;
    return d;
}

void installProgramDialogs()
{
    if (qEnvironmentVariable("ZARN_DIALOGS") == QLatin1String("stderr")) {
        stderrDialogs().emplace(ScriptedDialogs::Unattended{});
        Dialogs::setFallback(&*stderrDialogs());
    } else {
        realDialogs().emplace();
        Dialogs::setFallback(&*realDialogs());
    }
}

MsgResult QtDialogs::message(QWidget *parent, const QString &text, MsgButtons buttons, MsgIcon icon,
                             const QString &title, int defaultButton)
{
    const ModalPlace place = modalPlace(parent);
    QMessageBox box(place.owner);
    takePlace(box, place);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Zarn") : title);
    switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    const auto list = buttonsOf(buttons);
    for (auto b : list)
        box.addButton(b);
    const int index = std::clamp(defaultButton, 1, int(list.size())) - 1;
    box.setDefaultButton(list[index]);
    const NormalPointer answering;
    box.exec();
    auto *clicked = box.clickedButton();
    if (!clicked)
        return list.contains(QMessageBox::Cancel) ? MsgResult::Cancel : resultOf(list.last());
    return resultOf(box.standardButton(clicked));
}

std::optional<QString> QtDialogs::input(QWidget *parent, const QString &prompt, const QString &title,
                                        const QString &defaultText)
{
    const ModalPlace place = modalPlace(parent);
    QInputDialog dialog(place.owner);
    takePlace(dialog, place);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    const NormalPointer answering;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogs::openFile(QWidget *parent, const QString &title, const QString &dir,
                                           const QString &filter)
{
    const ModalPlace place = modalPlace(parent);
    QFileDialog dialog(place.owner, title, dir, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, place);
}

std::optional<QString> QtDialogs::openFileListing(QWidget *parent, const QString &title, const QString &dir,
                                                  const QString &filter, const QStringList &unlisted)
{
    if (unlisted.isEmpty())
        return openFile(parent, title, dir, filter);
    const ModalPlace place = modalPlace(parent);
    ListingFileDialog dialog(place.owner, title, dir, filter, unlisted);
    const std::optional<QString> chosen = runFileDialog(dialog, place);
    return dialog.picked ? dialog.picked : chosen;
}

std::optional<QString> QtDialogs::saveFile(QWidget *parent, const QString &title, const QString &suggested,
                                           const QString &filter)
{
    const ModalPlace place = modalPlace(parent);
    QFileDialog dialog(place.owner, title, suggested, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return runFileDialog(dialog, place);
}

std::optional<QString> QtDialogs::folder(QWidget *parent, const QString &title, const QString &dir)
{
    const ModalPlace place = modalPlace(parent);
    QFileDialog dialog(place.owner, title, dir);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog, place);
}

std::optional<QColor> QtDialogs::colour(QWidget *parent, const QColor &initial)
{
    const ModalPlace place = modalPlace(parent);
    QColorDialog dialog(initial, place.owner);
    takePlace(dialog, place);
    nativeUnlessOnTop(dialog, place);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> QtDialogs::font(QWidget *parent, const QFont &initial, const FontOptions &options)
{
    const ModalPlace place = modalPlace(parent);
    QFontDialog dialog(place.owner);
    takePlace(dialog, place);
    // Qt's own dialog: the desktop's one may neither filter the families nor hide the effects.
    // The options come before the font, which fills the lists through them.
    QFontDialog::FontDialogOptions qtOptions = QFontDialog::DontUseNativeDialog;
    if (options.fixedPitchOnly)
        qtOptions |= QFontDialog::MonospacedFonts;
    dialog.setOptions(qtOptions);
    const QFont preset = presetFont(initial);
    dialog.setCurrentFont(preset);
    keepStyleOf(dialog, preset);
    if (options.noEffects) {
        // The effects are the dialog's check boxes (strikeout, underline), in a group of their own.
        // The group keeps its place: the sample beside it takes its height from those rows.
        const auto boxes = dialog.findChildren<QCheckBox *>();
        for (QCheckBox *box : boxes) {
            box->setChecked(false);
            if (QWidget *group = box->parentWidget(); group && group != &dialog) {
                QSizePolicy policy = group->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                group->setSizePolicy(policy);
                group->hide();
            }
            box->hide();
        }
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QFont f = dialog.selectedFont();
    if (options.noEffects) {
        f.setUnderline(false);
        f.setStrikeOut(false);
    }
    return f;
}

std::optional<PrinterChoice> QtDialogs::printSetup(QWidget *parent, QPrinter *printer)
{
    const ModalPlace place = modalPlace(parent);
    QPrintDialog dialog(printer, place.owner);
    takePlace(dialog, place);
    // Set-up only: the whole document is always printed, so there is no range to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setWindowTitle(QStringLiteral("Printer setup"));
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK")); // it chooses the printer here; nothing is printed yet
        // Qt's own check of the PDF file opens it, which blocks on a FIFO until something reads it,
        // so the PDF file is checked here instead; a file refused keeps the dialog up.
        auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file] {
            if (file && file->isEnabled()) {
                if (pdfFileTaken(&dialog, file->text()))
                    dialog.accept();
                return;
            }
            // A printer: Qt's own check, which looks at the printer's options.
            if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
                dialog.accept();
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (printer->outputFormat() == QPrinter::PdfFormat)
        return PrinterChoice{QString(), printer->outputFileName()};
    return PrinterChoice{printer->printerName(), QString()};
}

int QtDialogs::execModal(QDialog *dialog)
{
    // Our own modal windows keep their parent (it owns them); only the window they belong to on
    // the desktop and their staying on top change for the run.
    const ModalPlace place = modalPlace(dialog->parentWidget(), dialog);
    const Qt::WindowFlags flags = dialog->windowFlags();
    if (place.onTop)
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog->createWinId();
    QWindow *const window = dialog->windowHandle();
    QPointer<QWindow> previousOwner = window ? window->transientParent() : nullptr;
    if (window && place.owner && place.owner->windowHandle())
        window->setTransientParent(place.owner->windowHandle());
    const QPointer<QDialog> alive(dialog);
    const int result = dialog->exec();
    if (alive) {
        if (QWindow *w = dialog->windowHandle(); w && w == window)
            w->setTransientParent(previousOwner);
        if (dialog->windowFlags() != flags)
            dialog->setWindowFlags(flags);
    }
    return result;
}
