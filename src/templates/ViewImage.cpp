/*
 * Shows one picture, whose path is kept in the app options, stretched over a child window of the
 * main window, and lets the user choose another picture through SelectPictureForm. loadPicture is
 * the one route from the configured path to the label: an empty path clears it, a missing file is
 * reported only when asked, and a file that is no readable picture is always reported. A chosen
 * path is stored in the options at once, but the settings are saved only after the picture has
 * shown. The window hands its menus to the main window through childMenus and hides the main
 * toolbar whenever it is activated. SelectPictureForm browses folders and files through two
 * file-system models and previews a clicked picture, enabling OK only once a readable picture has
 * been clicked.
 */
#include "templates/ViewImage.h"

#include "app/AppState.h"
#include "app/ErrorTraceLog.h"
#include "editor/Editor.h"
#include "frame/Mum.h"
#include "frame/ProgramPictures.h"
#include "frame/Toolbar.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "settings/PreviousFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The path is read from the options on every call, so a path chosen in mnuImageLoad_Click is seen
// at once by loading, refreshing and double-clicking.
QString imagePath()
{
    return app().options.ImageFilePath;
}

// The picture of a file, or a null image when it is no regular file or no picture Qt can read.
QImage readPicture(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // The format is taken from the bytes, not the extension, so a picture whose file has the wrong
    // extension is still read.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

void tellNotAPicture(QWidget *parent, const QString &path)
{
    Dialogs::instance().message(parent, path + QStringLiteral(" could not be shown as a picture"), MsgButtons::OK,
                                MsgIcon::Exclamation, QStringLiteral("Image viewer"));
}
}

ViewImage::ViewImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ViewImage"));
    setWindowTitle(QStringLiteral("Image viewer"));
    setWindowIcon(QIcon(ProgramPictures::picture(3)));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true); // stretched to the window, the aspect ratio not kept
    Image1->installEventFilter(this);

    // Adds the action, names it and connects it with this window as context, so the connection
    // ends when the window is destroyed.
    const auto item = [this](QMenu *menu, const QString &caption, const char *name, auto handler) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnuFile = new QMenu(QStringLiteral("&File"), this);
    mnuFileClose = item(mnuFile, QStringLiteral("&Close Image Viewer"), "mnuFileClose", [this] { mnuFileClose_Click(); });
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuDivider2"));
    mnuFileExit = item(mnuFile, QStringLiteral("E&xit"), "mnuFileExit", [this] { mnuFileExit_Click(); });
    mnuImage = new QMenu(QStringLiteral("&Image"), this);
    mnuImageLoad = item(mnuImage, QStringLiteral("&Open"), "mnuImageLoad", [this] { mnuImageLoad_Click(); });
    mnuImageRefresh = item(mnuImage, QStringLiteral("&Refresh"), "mnuImageRefresh", [this] { mnuImageRefresh_Click(); });
    mnuImage->addSeparator()->setObjectName(QStringLiteral("mnuDivider1"));
    // Edit does exactly what a double-click on the picture does.
    mnuImageEdit = item(mnuImage, QStringLiteral("&Edit"), "mnuImageEdit", [this] { Image1_DblClick(); });
    mnuWindow = new QMenu(QStringLiteral("&Window"), this);
    mnuWindowCascade = item(mnuWindow, QStringLiteral("&Cascade"), "mnuWindowCascade", [this] { mnuWindowArrange(0); });
    mnuWindowh = item(mnuWindow, QStringLiteral("Tile &horizontally"), "mnuWindowh", [this] { mnuWindowArrange(1); });
    mnuWindowv = item(mnuWindow, QStringLiteral("Tile &vertically"), "mnuWindowv", [this] { mnuWindowArrange(2); });
    mnuWindowicons = item(mnuWindow, QStringLiteral("&Arrange icons"), "mnuWindowicons", [this] { mnuWindowArrange(3); });
    // The window list is rebuilt each time the menu opens; m_windowListItems keeps the entries the
    // main window added, so it can replace them on the next opening.
    connect(mnuWindow, &QMenu::aboutToShow, this, [this] {
        if (Mum *mum = Mum::existingInstance())
            mum->fillWindowList(mnuWindow, &m_windowListItems);
    });
    mnuHelp = new QMenu(QStringLiteral("&Help"), this);
    mnuHelpTopics = item(mnuHelp, QStringLiteral("&Overview"), "mnuHelpTopics", [this] { mnuHelpTopics_Click(); });
    // The list childMenus returns, in this order.
    m_menus = {mnuFile, mnuImage, mnuWindow, mnuHelp};
}

ViewImage::~ViewImage()
{
    // The main window is told on destruction, so it stops treating this widget as one of its
    // children.
    if (Mum *mum = Mum::existingInstance())
        mum->childUnloaded(this);
}

QList<QMenu *> ViewImage::childMenus() const
{
    return m_menus;
}

void ViewImage::childActivated()
{
    if (Mum *mum = Mum::existingInstance())
        mum->Toolbar1->hide();
}

void ViewImage::Form_Load()
{
    // false: at start-up a missing file is not reported, though a file that exists but is no
    // picture still brings up a message.
    loadPicture(false);
    childActivated();
}

bool ViewImage::loadPicture(bool tellMissing)
{
    const QString path = imagePath();
    if (path.isEmpty()) {
        // Only an empty path clears the label; on a missing or unreadable file the previous
        // picture stays in place.
        Image1->clear();
        return false;
    }
    if (!QFileInfo::exists(path)) {
        if (tellMissing)
            Dialogs::instance().message(this,
                                        path + QStringLiteral(" does not exist. Select Open from the Image menu to "
                                                              "ensure the correct path to the image file."),
                                        MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Image file not found"));
        return false;
    }
    const QImage picture = readPicture(path);
    if (picture.isNull()) {
        tellNotAPicture(this, path);
        return false;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
    return true;
}

void ViewImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The label covers the whole window, and with scaled contents the picture is stretched to fill
    // it.
    Image1->setGeometry(rect());
}

bool ViewImage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        Image1_DblClick();
        // Returning true consumes the double-click, so the label does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ViewImage::Image1_DblClick()
{
    // Handed to the desktop's program for the file's type, as a local file that exists only.
    const QString path = imagePath();
    if (QFileInfo(path).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void ViewImage::mnuFileClose_Click()
{
    // Inside the MDI area, closing the subwindow closes the frame around this widget; otherwise
    // the widget closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void ViewImage::mnuFileExit_Click()
{
    if (Mum *mum = Mum::existingInstance())
        mum->close();
}

void ViewImage::mnuImageLoad_Click()
{
    Trapped(QStringLiteral("IMAGE mnuImageLoad_Click"), [&] {
        SelectPictureForm chooser(this);
        // Cancel, or OK with no path, leaves the stored path as it was, but the picture is still
        // reloaded below, and the settings are saved whenever it shows.
        if (Dialogs::instance().execModal(&chooser) == QDialog::Accepted && !chooser.chosenPath().isEmpty())
            app().options.ImageFilePath = chooser.chosenPath();
        // A path that shows no picture is not kept for the next start.
        if (loadPicture(true))
            SaveApps();
    });
}

void ViewImage::mnuImageRefresh_Click()
{
    Trapped(QStringLiteral("IMAGE mnuImageRefresh_Click"), [&] { loadPicture(true); });
}

void ViewImage::mnuWindowArrange(int Index)
{
    if (Mum *mum = Mum::existingInstance())
        mum->Arrange(Index);
}

void ViewImage::mnuHelpTopics_Click()
{
    Help::showContext(5500);
}

void ViewImage::open(const ToolRequest &)
{
    Mum *mum = Mum::instance();
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // No subwindow parent means the widget is not in the MDI area yet: it loads the picture and is
    // added there; otherwise its existing subwindow is shown and made active.
    if (!sub) {
        Form_Load();
        mum->addChild(this, false);
    } else {
        sub->show();
        mum->mdiArea->setActiveSubWindow(sub);
    }
    childActivated();
}

void ViewImage::unload()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Detaching the widget first means the later deletion of the subwindow does not take this
        // widget with it; it is only hidden and released.
        sub->setWidget(nullptr);
        sub->deleteLater();
    }
    hide();
    ToolWindows::release(this);
}

SelectPictureForm::SelectPictureForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectPictureForm"));
    setWindowTitle(QStringLiteral("Select picture to open"));
    // Fixed-size, kept above other windows, with a title bar and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    m_dirs = new QFileSystemModel(this);
    // Only real folders, without the "." and ".." entries, from the file-system root.
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirs->setRootPath(QStringLiteral("/"));
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_dirs);
    // Every column but the name is hidden, so the tree shows folder names only.
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);

    m_files = new QFileSystemModel(this);
    m_files->setFilter(QDir::Files);
    m_files->setNameFilters({QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                             QStringLiteral("*.gif"), QStringLiteral("*.ico"), QStringLiteral("*.png")});
    // Files that match no pattern are hidden rather than shown greyed out.
    m_files->setNameFilterDisables(false);
    File1 = new QListView(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setModel(m_files);

    ImagePreview = new QLabel(this);
    ImagePreview->setObjectName(QStringLiteral("ImagePreview"));
    ImagePreview->setFrameShape(QFrame::Box);
    ImagePreview->setScaledContents(true);
    // The frame is fixed: neither a picture nor a long path may widen it.
    ImagePreview->setFixedSize(240, 240);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    // One line high whatever it shows: an empty label and a path can differ in height in some fonts,
    // and the fixed frame would follow it.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The larger of the font's height and its line spacing, so the path fits in one line and the
    // label never changes the dialog's height.
    Label1->setFixedHeight(qMax(Label1->fontMetrics().height(), Label1->fontMetrics().lineSpacing()));

    QFont regular = font();
    regular.setBold(false);
    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(regular);
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setFont(regular);
    Command2->setDefault(true);
    // Stays disabled until file1_Click has shown a readable picture.
    Command2->setEnabled(false);

    auto *lists = new QVBoxLayout;
    lists->addWidget(Dir1);
    lists->addWidget(File1);
    auto *top = new QHBoxLayout;
    top->addLayout(lists, 1);
    top->addWidget(ImagePreview);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(Label1);
    column->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex &i) { showFolder(m_dirs->filePath(i)); });
    connect(File1, &QListView::clicked, this, [this](const QModelIndex &i) { file1_Click(m_files->filePath(i)); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);

    // The folder of the configured picture, else the program folder.
    const QFileInfo current(app().options.ImageFilePath);
    // An empty path would make absoluteDir the current folder, which exists, so emptiness is
    // checked separately; an empty path, or a path whose folder is gone, opens the program folder.
    showFolder(current.absoluteDir().exists() && !app().options.ImageFilePath.isEmpty() ? current.absolutePath()
                                                                                        : ProgramFolder::path());
}

void SelectPictureForm::showFolder(const QString &folder)
{
    // The tree moves to the folder, and the index returned by setRootPath becomes the list's root,
    // so the list shows that folder's matching files.
    Dir1->setCurrentIndex(m_dirs->index(folder));
    File1->setRootIndex(m_files->setRootPath(folder));
}

void SelectPictureForm::file1_Click(const QString &path)
{
    Trapped(QStringLiteral("SELIMG file1_Click"), [&] {
        const QImage picture = readPicture(path);
        // After a click on an unreadable file, the label, preview, choice and OK button all keep
        // the state left by the previous readable click.
        if (picture.isNull())
            return; // the previous preview and choice stay
        Label1->setText(path);
        ImagePreview->setPixmap(QPixmap::fromImage(picture));
        m_chosen = path;
        Command2->setEnabled(true);
    });
}
