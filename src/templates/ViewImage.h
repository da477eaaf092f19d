// The image viewer: one picture file (ImageFilePath) stretched over a child window of the main window,
// with its own menus, and the picture chooser that sets the path.
#pragma once
#include "app/ToolWindows.h"
#include "frame/MumChild.h"

#include <QDialog>
#include <QWidget>

class QAction;
class QLabel;
class QListView;
class QMenu;
class QPushButton;
class QTreeView;
class QFileSystemModel;

class ViewImage : public QWidget, public MumChild, public ToolWindow {
    Q_OBJECT
public:
    explicit ViewImage(QWidget *parent = nullptr);
    ~ViewImage() override;

    QLabel *Image1 = nullptr;
    QMenu *mnuFile = nullptr, *mnuImage = nullptr, *mnuWindow = nullptr, *mnuHelp = nullptr;
    QAction *mnuFileClose = nullptr, *mnuFileExit = nullptr, *mnuImageLoad = nullptr, *mnuImageRefresh = nullptr,
            *mnuImageEdit = nullptr, *mnuWindowCascade = nullptr, *mnuWindowh = nullptr, *mnuWindowv = nullptr,
            *mnuWindowicons = nullptr, *mnuHelpTopics = nullptr;

    void Form_Load();
    void Image1_DblClick();
    void mnuFileClose_Click();
    void mnuFileExit_Click();
    void mnuImageLoad_Click();
    void mnuImageRefresh_Click();
    void mnuWindowArrange(int Index);
    void mnuHelpTopics_Click();

    bool queryUnload(int) override { return true; }
    QList<QMenu *> childMenus() const override;
    void childActivated() override;
    void open(const ToolRequest &request) override;
    void unload() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Loads ImageFilePath into Image1. A missing file is told (unless quiet); a file that is no picture
    // is told and keeps the picture shown. True when the path names a picture that was shown.
    bool loadPicture(bool tellMissing);
    QList<QMenu *> m_menus;
    QList<QAction *> m_windowListItems;
};

// The picture chooser: folders on the left, the pictures of the chosen folder under them, a preview
// at the right. OK passes the chosen picture's path; it stays disabled until a picture is chosen.
class SelectPictureForm : public QDialog {
    Q_OBJECT
public:
    explicit SelectPictureForm(QWidget *parent = nullptr);

    QTreeView *Dir1 = nullptr;
    QListView *File1 = nullptr;
    QLabel *ImagePreview = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr; // Cancel
    QPushButton *Command2 = nullptr; // OK

    // The folder the lists show.
    void showFolder(const QString &folder);
    // A file of the list clicked: chosen when it shows as a picture.
    void file1_Click(const QString &path);
    QString chosenPath() const { return m_chosen; }

private:
    QFileSystemModel *m_dirs = nullptr;
    QFileSystemModel *m_files = nullptr;
    QString m_chosen;
};
