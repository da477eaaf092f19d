// The template editor: a child window of the main window that writes the Composer's template snippets
// (RTF files in Templates/ of the program folder) and edits plain text files, Zarn.ini among them.
#pragma once
#include "app/ToolWindows.h"
#include "frame/MumChild.h"

#include <QWidget>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class RichTextBox;
class ToggleLabel;

class TemplateForm : public QWidget, public MumChild, public ToolWindow {
    Q_OBJECT
public:
    explicit TemplateForm(QWidget *parent = nullptr);
    ~TemplateForm() override;

    // ---- Controls ----
    std::array<QPushButton *, 3> Command1{}; // 0 open, 1 save, 2 new
    QPushButton *CmndPrint = nullptr;
    ToggleLabel *ToggleButton1 = nullptr;    // "Wrap"
    std::array<QLabel *, 6> ColourLabel{};   // ColourLabel1 .. ColourLabel6
    QLineEdit *Text1 = nullptr;              // the file name box
    QPushButton *Command2 = nullptr;         // "Default"
    RichTextBox *TemplateText = nullptr;

    QMenu *mnuFile = nullptr, *mnuEdit = nullptr, *mnuView = nullptr, *mnuWindow = nullptr, *mnuHelp = nullptr,
          *mnuPopShow = nullptr;
    QAction *mnuFileNew = nullptr, *mnuFileOpen = nullptr, *mnuFileSave = nullptr, *mnuFileSetAsDefault = nullptr,
            *mnuFileLoadDefault = nullptr, *mnuFilePrint = nullptr, *mnuFileClose = nullptr, *mnuCut = nullptr,
            *mnuCopy = nullptr, *mnuPaste = nullptr, *mnuSelectAll = nullptr, *mnuDelete = nullptr,
            *mnuEdTmpPrefs = nullptr, *mnuEditZarnini = nullptr, *mnuColourApply = nullptr,
            *mnuViewEditColours = nullptr, *mnuTextToBlack = nullptr, *mnuViewrefreshLayout = nullptr,
            *mnuOverview = nullptr;
    QAction *mnuPopitUpCut = nullptr, *mnuPopitUpCopy = nullptr, *mnuPopitUpPaste = nullptr,
            *mnuPopitUpSelectAll = nullptr, *mnuPopitUpColour = nullptr, *mnuPopitUpBlack = nullptr,
            *mnuSetAsDefault = nullptr, *mnuPopitUpPrint = nullptr, *mnuPopitUpSave = nullptr;

    // ---- State ----
    QString TemplatesPath;    // the program folder's Templates/
    QString TemplateFilePath; // the current file
    int IsTemplateChanged = 0;

    // ---- Files ----
    void Command1_Click(int Index);
    void Command2_Click();
    void mnuFileLoadDefault_Click();
    void mnuFileSetAsDefault_Click();
    void mnuEditZarnini_Click();
    void mnuViewrefreshLayout_Click();
    void UpdateLabelColours();
    void Text1_LostFocus();
    // ---- Editing ----
    void mnuCut_Click();
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuSelectAll_Click();
    void mnuDelete_Click();
    void mnuTextToBlack_Click();
    void mnuColourApply_Click();
    void ColourTemplateText();
    void ColourLabel_Click(int Index); // 0 for ColourLabel1 ... 5 for ColourLabel6
    void ToggleButton1_Click();
    void mnuFilePrint_Click();
    void mnuEdTmpPrefs_Click();
    void mnuViewEditColours_Click();
    void mnuOverview_Click();
    void mnuWindowArrange_Click(int Index);
    bool TemplateText_KeyDown(QKeyEvent *event);

    // MumChild and ToolWindow.
    bool queryUnload(int unloadMode) override;
    QList<QMenu *> childMenus() const override;
    void childActivated() override;
    void open(const ToolRequest &request) override;
    void unload() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    // The save question before a command; false when the command must not go on.
    enum class Before { Opening, Creating, Exiting, IniFile };
    bool offerToSave(Before before);
    bool save();
    // False, with the error recorded and told in the status bar, when the file could not be read:
    // the box then keeps its text. nativePath, when given, is the file's path in the system's own
    // bytes (a name that is not valid UTF-8); path is then how it is shown.
    bool loadInto(const QString &path, bool asRtf, const QByteArray &nativePath = {});
    // The refresh of the layout; the font check over the runs is skipped for a text known to be
    // in the editor font.
    void refreshLayout(bool inEditorFontAlready);
    void loadDefaultTemplate();
    void showPreferences(int page);
    void setPanel(const QString &text);
    QString name() const;
    bool m_loading = false;
    QList<QAction *> m_windowListItems;
};
