// A small dialog of the program's own that runs modal through the dialogs layer and lives for one
// opening: the title, remark and heading dialogs, the tip of the day and the About box. Its frame
// is fixed (the user cannot resize it), Esc does not close it, and its close box ends it as Cancel.
// A request while it is open only brings it forward.
#pragma once
#include "app/ToolWindows.h"

#include <QDialog>

class QPushButton;

class ToolDialog : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit ToolDialog(QWidget *parent = nullptr);
    ~ToolDialog() override;

    // Runs the dialog modal and releases it once the run is over; where showsModeless() says so,
    // shows it modeless instead.
    void open(const ToolRequest &request) override;
    // As the close box.
    void unload() override;
    void setVisible(bool visible) override;

protected:
    // Ends the dialog, once: unloading(), forgotten by the registry, then the modal run returns
    // with result, or a modeless dialog hides and goes.
    void finish(int result);
    bool isUnloaded() const { return m_unloaded; }

    virtual bool showsModeless(const ToolRequest &) const { return false; }
    // Before the dialog is run or shown.
    virtual void opening() {}
    // Whenever the dialog becomes the active window, also before its modal run and when a request
    // brings it forward.
    virtual void activated() {}
    // Inside finish(), before the dialog is forgotten.
    virtual void unloading() {}

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_modal = false;
    bool m_unloaded = false;
};

// The OK button of a small dialog (its default button) and its Cancel button (never the default).
QPushButton *makeOkButton(QWidget *parent, const QString &name);
QPushButton *makeCancelButton(QWidget *parent, const QString &name);
