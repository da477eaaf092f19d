// The Composer's templates tab: the snippets of the program folder's Templates/ folder in a sorted
// list, a read-only preview of the chosen one, and its insertion with its colours in the editor
// font at the selection of the joystick file or the macro file.
#pragma once
#include <QWidget>
#include <array>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class RichTextBox;

class PageTemplates : public QWidget {
    Q_OBJECT
public:
    explicit PageTemplates(QWidget *parent = nullptr);

    // Appends the folder's snippets to the list (in its sorted order) and selects the first.
    void FillTemplates();
    void Templates_Click();
    void TemplatesPreview_DblClick();
    void Command11_Click(int Index);
    void mnuJoystick_Click() { Command11_Click(0); }
    void mnuMacrofile_Click() { Command11_Click(1); }
    void mnuQuickie_Click();
    // SSTab1 has just shown this tab: the first entry is selected and previewed.
    void activated();

    // The folder listed: the program folder's Templates/.
    QString TemplatesFolder;
    int PreviewedTemplateIndex = 0;
    QListWidget *Templates = nullptr;
    RichTextBox *TemplatesPreview = nullptr;
    std::array<QPushButton *, 3> Command11{};
    QMenu *mnuTemplates = nullptr;
    QAction *mnuJoystick = nullptr, *mnuMacrofile = nullptr, *mnuQuickie = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Inserts the preview into a document (1 the joystick file, 2 the macro file).
    void insertInto(int tab);
    void selectFirst();
    bool m_loadedThisPress = false;
};
