// The Launcher: an icon in the notification area with one menu, from which the user starts the
// editor and the games configured in the editor, switches the Launcher's three options, opens
// its help page and reads its version. It has no window of its own: this object owns the icon
// and the menu.
#pragma once
#include "launcher/LauncherSettings.h"
#include "launcher/TrayHost.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcess>

class MenuRows;
class QAction;
class QMenu;


class FormIconInTray : public QObject {
    Q_OBJECT
public:
    explicit FormIconInTray(TrayHost *tray, QObject *parent = nullptr);
    ~FormIconInTray() override;

    // Start-up: reads the settings, builds the menu and adds the icon.
    void Form_Load();
    // Removes the icon; ended() follows, at once or once a running loader has ended.
    void Form_Unload();

    // Before every opening of the menu: re-reads Zarn.ini (when it exists), sets the check marks
    // and rebuilds the Games submenu.
    void ReadLauncherSettings();
    void BuildGamesMenu();
    void SaveLauncherOptions();

    // A notification from the icon: a click opens the menu; a context click opens it through the
    // desktop; everything else is ignored.
    void Form_MouseMove(TrayHost::Activation how);

    void mnuLaunchZarn_Click();
    void mnuAlwaysDownload_Click();
    void mnuDisappear_Click();
    void mnuActiveMenu_Click();
    void mnuHowUseLauncher_Click();
    void mnuVersion_Click();
    void mPopExit_Click();
    // Game i (1 to the number of games): download first when the option is on, then start it.
    void mnuGameArray_Click(int index);

    const LauncherSettings &settings() const { return m_settings; }
    // True while a game start waits for the loader.
    bool isWaitingForLoader() const { return m_loader != nullptr; }
    // The help page that "&How to use the Launcher" opens.
    static QString helpPage();

    QMenu *mPopupSys = nullptr;
    QAction *mnuLaunchZarn = nullptr;
    QMenu *mnuGames = nullptr;
    QList<QAction *> mnuGameArray; // element 0: the separator placeholder
    // A list longer than LongMenu::RowsFrom stands in the Games submenu as this box of rows, and
    // mnuGameArray then holds the placeholder only; not while the desktop shows the menu itself.
    MenuRows *gameRows = nullptr;
    QAction *mnuDivider1 = nullptr;
    QMenu *mnuOptions = nullptr;
    QAction *mnuAlwaysDownload = nullptr;
    QAction *mnuOptionsdiv1 = nullptr;
    QAction *mnuDisappear = nullptr;
    QAction *mnuActiveMenu = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHowUseLauncher = nullptr;
    QAction *mnuHelpDiv1 = nullptr;
    QAction *mnuVersion = nullptr;
    QAction *mnuDivider2 = nullptr;
    QAction *mPopExit = nullptr;

signals:
    // The Launcher is done: the program ends.
    void ended();

private:
    void setOption(QAction *item, qint64 &option);
    void showCheckMarks();
    void enableGames();
    void startGame(const GameEntry &game);
    void showFailure(const QString &description);
    // Puts the games up to number upTo that are not in the Games submenu yet into it.
    void placeGames(qsizetype upTo);
    // At the start a long list goes in from its end, a run at a time between events, so the icon
    // comes up first; any opening of the menu places what is left before it shows.
    void placeBackRun();
    void finishBackRuns();
    // Places games from to m_backFrom - 1 before those placed from the end so far.
    void placeBackFrom(qsizetype from);

    TrayHost *m_tray;
    QString m_iniFilePath;
    LauncherSettings m_settings;
    QPointer<QProcess> m_loader; // the loader a game start waits for
    bool m_unloading = false;
    qsizetype m_placedGames = 0; // games 1 to this stand in the Games submenu
    bool m_loading = false;
    qsizetype m_backFrom = 0; // while placing from the end: the games from this one to the last stand
};
