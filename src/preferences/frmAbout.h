// The About box: the program's name, version and description, and "System Info..." that starts the
// system information tool when the system names one. Modal, made afresh for every showing.
#pragma once
#include "frame/ToolDialog.h"
#include "preferences/rules/TipRules.h"

class QLabel;
class QPushButton;

class frmAbout : public ToolDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

    void StartSysInfo();
    // A string value of the system's registry; false with value emptied when there is none.
    static bool GetKeyValue(const QString &root, const QString &key, const QString &valueName, QString *value);

    // Linux has no registry: the lookup finds nothing unless a test gives it values; the start is
    // a detached process unless a test records it.
    static inline SysInfoRules::KeyLookup KeyLookup;
    static inline std::function<bool(const QString &program)> StartProgram;
};
