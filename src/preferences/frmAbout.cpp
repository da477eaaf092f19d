/*
 * Builds the program's About dialog and launches an external system-information program from its
 * button. The constructor lays out a banner row, a version line, a wrapped description, a blue
 * rule and a right-aligned button column. StartSysInfo asks SysInfoRules for a program path,
 * giving it GetKeyValue for key lookups and a file-exists test. GetKeyValue, KeyLookup and
 * StartProgram serve as replaceable hooks for these lookups and the launch.
 */
#include "preferences/frmAbout.h"

#include "frame/ProgramPictures.h"
#include "platform/Dialogs.h"
#include "platform/Process.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbout::frmAbout(QWidget *parent) : ToolDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral(" About Zarn"));
    // One 32x32 pixmap is shared by both icon labels that flank the title.
    const QPixmap icon = ProgramPictures::picture(1).scaled(32, 32);

    auto *picIcon0 = new QLabel(this);
    picIcon0->setObjectName(QStringLiteral("picIcon_0"));
    picIcon0->setPixmap(icon);
    auto *Picture1 = new QLabel(QStringLiteral("Zarn"), this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    QFont banner = Picture1->font();
    banner.setPointSize(24);
    banner.setBold(true);
    Picture1->setFont(banner);
    Picture1->setAlignment(Qt::AlignCenter);
    auto *picIcon1 = new QLabel(this);
    picIcon1->setObjectName(QStringLiteral("picIcon_1"));
    picIcon1->setPixmap(icon);

    lblVersion = new QLabel(QStringLiteral("Version: 1.2a"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont version = lblVersion->font();
    version.setPointSize(18);
    lblVersion->setFont(version);
    lblVersion->setAlignment(Qt::AlignCenter);
    lblDescription = new QLabel(
        QStringLiteral("Helps you develop the necessary files for your Thrustmaster hardware easily and quickly. I hope "
                       "you enjoy it! Let me know if you come across any bugs, future enhancements you'd like to see, or "
                       "general comments about Zarn. Thanks!"),
        this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignCenter);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    QPalette blue = line->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    line->setPalette(blue);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto *top = new QHBoxLayout;
    top->addWidget(picIcon0);
    // Stretch factor 1 hands all spare width to the title, keeping the two icons at the row's
    // edges.
    top->addWidget(Picture1, 1);
    top->addWidget(picIcon1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto *bottom = new QHBoxLayout;
    // The stretch pushes the OK and System Info buttons to the right edge.
    bottom->addStretch();
    bottom->addLayout(buttons);
    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(lblVersion);
    column->addWidget(lblDescription);
    column->addWidget(line);
    column->addLayout(bottom);
    lblDescription->setMinimumWidth(400); // the frame is fixed: the description wraps within this width

    // OK closes the dialog through ToolDialog::finish with an Accepted result.
    connect(cmdOK, &QPushButton::clicked, this, [this] { finish(QDialog::Accepted); });
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

bool frmAbout::GetKeyValue(const QString &root, const QString &key, const QString &valueName, QString *value)
{
    // The output is cleared first, so every false return leaves the caller an empty string.
    value->clear();
    // With no KeyLookup hook set, every lookup fails and SysInfoRules sees no values.
    if (!KeyLookup)
        return false;
    const std::optional<QString> found = KeyLookup(root, key, valueName);
    if (!found)
        return false;
    *value = *found;
    return true;
}

void frmAbout::StartSysInfo()
{
    // Adapts GetKeyValue's bool-plus-out-parameter result to the optional that SysInfoRules
    // expects; the lambda captures nothing, so GetKeyValue must be a static member.
    const auto lookup = [](const QString &root, const QString &key, const QString &name) -> std::optional<QString> {
        QString value;
        if (!GetKeyValue(root, key, name, &value))
            return std::nullopt;
        return value;
    };
    // Only regular files count as present; a directory at the path gives false.
    const auto exists = [](const QString &path) { return QFileInfo(path).isFile(); };
    const std::optional<QString> program = SysInfoRules::sysInfoProgram(lookup, exists);
    bool started = false;
    // A set StartProgram hook fully replaces the detached start; whichever runs decides success.
    if (program)
        started = StartProgram ? StartProgram(*program) : Process::startDetached(ProcessCommand{*program, {}, {}});
    // The same message appears whether no program path was found or the launch failed.
    if (!started)
        Dialogs::instance().message(this, QStringLiteral("System Information Is Unavailable At This Time"),
                                    MsgButtons::OK, MsgIcon::None, QStringLiteral("Zarn"));
}
