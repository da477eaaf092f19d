#include "launcher/FormIconInTray.h"

#include "launcher/GameStart.h"
#include "platform/Dialogs.h"
#include "platform/Process.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/widgets/LongMenu.h"
#include "platform/widgets/MenuArray.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {
QAction *separator(QMenu *menu, const char *name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(QLatin1String(name));
    return a;
}

QAction *item(QMenu *menu, const char *name, const QString &caption, bool checkable = false)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(checkable);
    return a;
}

QMenu *submenu(QMenu *menu, const char *name, const QString &caption)
{
    QMenu *m = menu->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// Games placed between two events while the Launcher starts.
constexpr qsizetype BackRun = 1000;
}

FormIconInTray::FormIconInTray(TrayHost *tray, QObject *parent) : QObject(parent), m_tray(tray)
{
    setObjectName(QStringLiteral("FormIconInTray"));
    m_iniFilePath = ProgramFolder::file(QStringLiteral("Zarn.ini"));

    mPopupSys = new QMenu(QStringLiteral("&SysTray"));
    mPopupSys->setObjectName(QStringLiteral("mPopupSys"));
    mnuLaunchZarn = item(mPopupSys, "mnuLaunchZarn", QStringLiteral("&Zarn"));
    mnuGames = submenu(mPopupSys, "mnuGames", QStringLiteral("&Games"));
    LongMenu::keepOneColumn(mnuGames);
    QAction *placeholder = mnuGames->addSeparator();
    placeholder->setObjectName(QStringLiteral("mnuGameArray_0"));
    mnuGameArray.append(placeholder);
    gameRows = new MenuRows(
        mnuGames,
        [this](int row) -> MenuRows::Row {
            return {row < m_settings.games.size() ? MenuArray::literalCaption(m_settings.games[row].name) : QString()};
        },
        [this](int row) { mnuGameArray_Click(row + 1); }, this);
    mnuDivider1 = separator(mPopupSys, "mnuDivider1");
    mnuOptions = submenu(mPopupSys, "mnuOptions", QStringLiteral("&Options"));
    mnuAlwaysDownload = item(mnuOptions, "mnuAlwaysDownload", QStringLiteral("&Always download joystick file"), true);
    mnuOptionsdiv1 = separator(mnuOptions, "mnuOptionsdiv1");
    mnuDisappear = item(mnuOptions, "mnuDisappear", QStringLiteral("&Exit before game launched"), true);
    mnuActiveMenu = item(mnuOptions, "mnuActiveMenu", QStringLiteral("&Menu appears on mouse click only"), true);
    mnuHelp = submenu(mPopupSys, "mnuHelp", QStringLiteral("&Help"));
    mnuHowUseLauncher = item(mnuHelp, "mnuHowUseLauncher", QStringLiteral("&How to use the Launcher"));
    mnuHelpDiv1 = separator(mnuHelp, "mnuHelpDiv1");
    mnuVersion = item(mnuHelp, "mnuVersion", QStringLiteral("&Version"));
    mnuDivider2 = separator(mPopupSys, "mnuDivider2");
    mPopExit = item(mPopupSys, "mPopExit", QStringLiteral("E&xit"));

    connect(mPopupSys, &QMenu::aboutToShow, this, &FormIconInTray::ReadLauncherSettings);
    connect(mnuLaunchZarn, &QAction::triggered, this, &FormIconInTray::mnuLaunchZarn_Click);
    connect(mnuAlwaysDownload, &QAction::triggered, this, &FormIconInTray::mnuAlwaysDownload_Click);
    connect(mnuDisappear, &QAction::triggered, this, &FormIconInTray::mnuDisappear_Click);
    connect(mnuActiveMenu, &QAction::triggered, this, &FormIconInTray::mnuActiveMenu_Click);
    connect(mnuHowUseLauncher, &QAction::triggered, this, &FormIconInTray::mnuHowUseLauncher_Click);
    connect(mnuVersion, &QAction::triggered, this, &FormIconInTray::mnuVersion_Click);
    connect(mPopExit, &QAction::triggered, this, &FormIconInTray::mPopExit_Click);
    connect(m_tray, &TrayHost::activated, this, &FormIconInTray::Form_MouseMove);
    showCheckMarks();
    BuildGamesMenu();
}

FormIconInTray::~FormIconInTray()
{
    if (m_loader)
        m_loader->disconnect(this);
    delete mPopupSys;
}

void FormIconInTray::Form_Load()
{
    m_loading = true;
    ReadLauncherSettings();
    m_loading = false;
    m_tray->add(launcherIcon(), QStringLiteral("Zarn Launcher"), mPopupSys);
    if (m_backFrom > 0)
        QTimer::singleShot(0, this, &FormIconInTray::placeBackRun);
}

void FormIconInTray::Form_Unload()
{
    m_tray->remove();
    m_unloading = true;
    // The loader is left to finish its download; the program ends when it has, and the game
    // that waited for it is not started.
    if (!m_loader)
        emit ended();
}

void FormIconInTray::ReadLauncherSettings()
{
    if (!readLauncherSettings(m_iniFilePath, m_settings))
        return;
    showCheckMarks();
    BuildGamesMenu();
}

void FormIconInTray::showCheckMarks()
{
    mnuActiveMenu->setChecked(isOptionOn(m_settings.RequireMouseDown));
    mnuAlwaysDownload->setChecked(isOptionOn(m_settings.AlwaysDownload));
    mnuDisappear->setChecked(isOptionOn(m_settings.Disappear));
}

void FormIconInTray::BuildGamesMenu()
{
    // Every opening reads the games again: items that still stand keep their actions, so an
    // unchanged list of many thousands costs no rebuild.
    finishBackRuns();
    const qsizetype count = m_settings.games.size();
    if (count > LongMenu::RowsFrom && !LongMenu::shownByTheDesktop(mPopupSys)
        && !LongMenu::shownByTheDesktop(mnuGames)) {
        while (mnuGameArray.size() > 1)
            delete mnuGameArray.takeLast();
        m_placedGames = 0;
        gameRows->show(nullptr, int(count));
        mnuGameArray[0]->setVisible(false);
        enableGames();
        return;
    }
    gameRows->remove();
    while (mnuGameArray.size() - 1 > count)
        delete mnuGameArray.takeLast();
    m_placedGames = std::min(m_placedGames, count);
    for (qsizetype i = 1; i < mnuGameArray.size(); ++i) {
        const QString caption = MenuArray::literalCaption(m_settings.games[i - 1].name);
        if (mnuGameArray[i]->text() != caption)
            mnuGameArray[i]->setText(caption);
    }
    for (qsizetype i = mnuGameArray.size(); i <= count; ++i) {
        auto *a = new QAction(MenuArray::literalCaption(m_settings.games[i - 1].name), mnuGames);
        a->setObjectName(QStringLiteral("mnuGameArray_%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnuGameArray_Click(int(i)); });
        mnuGameArray.append(a);
    }
    // The new games go in together, after those that stand already. Qt searches the whole menu for
    // each insertion, so many thousands take seconds: at the start they wait for the icon.
    if (m_loading && m_placedGames == 0 && count > BackRun) {
        m_backFrom = count + 1;
    } else {
        placeGames(count);
    }
    mnuGameArray[0]->setVisible(count == 0);
    enableGames();
}

void FormIconInTray::placeGames(qsizetype upTo)
{
    const qsizetype last = std::min(upTo, mnuGameArray.size() - 1);
    if (last <= m_placedGames)
        return;
    LongMenu::insertActions(mnuGames, nullptr, mnuGameArray.mid(m_placedGames + 1, last - m_placedGames));
    m_placedGames = last;
}

void FormIconInTray::placeBackRun()
{
    if (m_backFrom == 0)
        return; // an opening placed the rest
    placeBackFrom(std::max<qsizetype>(1, m_backFrom - BackRun));
    if (m_backFrom > 0)
        QTimer::singleShot(0, this, &FormIconInTray::placeBackRun);
}

void FormIconInTray::finishBackRuns()
{
    if (m_backFrom > 0)
        placeBackFrom(1);
}

void FormIconInTray::placeBackFrom(qsizetype from)
{
    // Each run goes in before the one placed last, near the start of the menu, where Qt finds the
    // place at once. BuildGamesMenu finishes the runs before it changes the list, so the list's last
    // entry is the last game placed.
    QAction *before = m_backFrom < mnuGameArray.size() ? mnuGameArray[m_backFrom] : nullptr;
    LongMenu::insertActions(mnuGames, before, mnuGameArray.mid(from, m_backFrom - from));
    m_backFrom = from;
    if (from == 1) {
        m_placedGames = mnuGameArray.size() - 1;
        m_backFrom = 0;
    }
}

void FormIconInTray::enableGames()
{
    // Greyed without games, and while a start waits for the loader: one download at a time.
    mnuGames->menuAction()->setEnabled(!m_settings.games.isEmpty() && !m_loader);
}

void FormIconInTray::SaveLauncherOptions()
{
    QString error;
    if (!saveLauncherOptions(m_iniFilePath, m_settings, &error))
        qWarning("Launcher: %s", qPrintable(error));
}

void FormIconInTray::Form_MouseMove(TrayHost::Activation how)
{
    // Moving over the icon is never reported here, so "Menu appears on mouse click only" holds
    // whatever its setting; the desktop itself opens the menu on a context click.
    if (how == TrayHost::Activation::Click)
        m_tray->popUp(mPopupSys);
}

void FormIconInTray::setOption(QAction *item, qint64 &option)
{
    option = item->isChecked() ? -1 : 0;
    SaveLauncherOptions();
}

void FormIconInTray::mnuAlwaysDownload_Click()
{
    setOption(mnuAlwaysDownload, m_settings.AlwaysDownload);
}

void FormIconInTray::mnuDisappear_Click()
{
    setOption(mnuDisappear, m_settings.Disappear);
}

void FormIconInTray::mnuActiveMenu_Click()
{
    setOption(mnuActiveMenu, m_settings.RequireMouseDown);
}

QString FormIconInTray::helpPage()
{
    return Help::contextPage(5510);
}

void FormIconInTray::mnuHowUseLauncher_Click()
{
    Help::showContext(5510); // the help engine tells a page it cannot show
}

void FormIconInTray::mnuVersion_Click()
{
    Dialogs::instance().message(nullptr, QStringLiteral("Zarn Launcher - version 1.2"), MsgButtons::OK,
                                MsgIcon::Information, QStringLiteral("Version information"));
}

void FormIconInTray::mnuLaunchZarn_Click()
{
    // The editor beside the Launcher's executable, by its full path, on the Launcher's program
    // folder (which may be elsewhere); a missing one does nothing visible.
    QString error;
    const ProcessCommand editor{ProgramFolder::shippedFolder() + QStringLiteral("zarn"), {}, {},
                                {{QStringLiteral("ZARN_HOME"), ProgramFolder::path()}}};
    if (!Process::startDetached(editor, nullptr, &error))
        qWarning("Launcher: zarn did not start: %s", qPrintable(error));
}

void FormIconInTray::mPopExit_Click()
{
    Form_Unload();
}

void FormIconInTray::showFailure(const QString &description)
{
    Dialogs::instance().message(nullptr, GameStart::failureText(description), MsgButtons::OK, MsgIcon::Exclamation,
                                GameStart::failureTitle());
}

void FormIconInTray::mnuGameArray_Click(int index)
{
    if (m_loader || m_unloading || index < 1 || index > m_settings.games.size())
        return;
    const GameEntry game = m_settings.games[index - 1];
    if (!isOptionOn(m_settings.AlwaysDownload)) {
        startGame(game);
        return;
    }
    const GameStart::Step download = GameStart::download(m_settings, game);
    if (download.failed()) {
        showFailure(download.failure);
        return;
    }
    // A loader that cannot start is no failure: the game starts without the download.
    const ProcessPlan loader = Process::plan(download.command);
    if (!loader.ok()) {
        startGame(game);
        return;
    }
    // Waited for without blocking: the icon and the menu stay alive meanwhile.
    auto *proc = new QProcess(this);
    Process::prepare(*proc, loader.command);
    proc->setProcessChannelMode(QProcess::ForwardedChannels);
    proc->setStandardInputFile(QProcess::nullDevice());
    auto done = [this, proc, game] {
        if (m_loader != proc)
            return;
        m_loader = nullptr;
        proc->deleteLater();
        enableGames();
        if (m_unloading)
            emit ended();
        else
            startGame(game);
    };
    connect(proc, &QProcess::finished, this, done);
    connect(proc, &QProcess::errorOccurred, this, [done](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) // no finished() follows
            done();
    });
    m_loader = proc;
    enableGames();
    proc->start();
}

void FormIconInTray::startGame(const GameEntry &game)
{
    const GameStart::Step step = GameStart::game(game);
    QString error = step.failure;
    if (error.isEmpty()) {
        int number = 0;
        if (!Process::startDetached(step.command, &number, &error) && error.isEmpty())
            error = Process::errorDescription(number);
    }
    if (!error.isEmpty()) {
        showFailure(error); // the Launcher stays, whatever the exit option says
        return;
    }
    // As the option stands now: it may have been switched while the loader ran.
    if (isOptionOn(m_settings.Disappear))
        Form_Unload();
}
