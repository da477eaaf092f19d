// The editor's modal settings window: six pages (file locations and hardware, colours and fonts,
// applications, favourites, miscellaneous, games) working on the live settings. It has no Cancel:
// every way out stores every page and tells the Editor what changed. Created afresh for every
// showing and released when it closes.
#pragma once
#include "app/ToolWindows.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

struct FavouriteEntry;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class RichTextBox;

class Preferences : public QDialog, public ToolWindow {
    Q_OBJECT
public:
    explicit Preferences(QWidget *parent = nullptr);
    ~Preferences() override;

    // Shows the window modal on the page PreferencesTab names; returns once it has closed and
    // stored everything, and releases it.
    void open(const ToolRequest &request) override;
    void unload() override;

    // Public procedures of the window.
    void Command13_Click();
    void SSTab1_Click(int page);
    void ApplyColour();
    void SaveColourScheme();
    void DisableFavouritesControls();
    void UpdateFavouritesControls();
    void DisableGamesControls();
    void UpdateGamesControls();
    void DoTheFonts();

    // Controls, named as the settings they edit are documented.
    QTabWidget *SSTab1 = nullptr;
    QPushButton *Command6 = nullptr; // Help
    QPushButton *Command3 = nullptr; // OK
    // Page 0.
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text10 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command8 = nullptr;
    QComboBox *ComboJoystick = nullptr, *ComboThrottle = nullptr, *ComboRudders = nullptr;
    // Page 1.
    QListWidget *List1 = nullptr;
    RichTextBox *ExampleJoystickText = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckFixedPitch = nullptr;
    QPushButton *Command18 = nullptr, *Command17 = nullptr;
    // Page 2.
    QLineEdit *Text5 = nullptr, *Text6 = nullptr;
    QPushButton *Command5 = nullptr, *Command7 = nullptr;
    QList<QLineEdit *> CustomAppNameText, CustomAppPathText;
    QList<QPushButton *> CustomAppPathBrowse;
    QList<QCheckBox *> CustomAppPathUse;
    // Page 3.
    QListWidget *List2 = nullptr;
    QLineEdit *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr;
    QPushButton *Command9 = nullptr, *Command10 = nullptr, *Command13 = nullptr, *Command14 = nullptr;
    QLabel *Label11 = nullptr;
    QCheckBox *LoadAppCheckBox = nullptr;
    // Page 4.
    QLineEdit *Text3 = nullptr, *TxtUndoLevels = nullptr, *DLYText = nullptr;
    QList<QCheckBox *> Check3, CheckFlattenToolbar;
    QCheckBox *OpenBothChk = nullptr, *SaveBothChk = nullptr, *CheckUndoSave = nullptr,
              *CheckHighlightOnUndo = nullptr, *CheckIdentify = nullptr, *CheckAggressive = nullptr,
              *CheckShowTooltips = nullptr;
    QList<QRadioButton *> OptionImagesToShow;
    QPushButton *Command11 = nullptr;
    // Page 5.
    QListWidget *List3 = nullptr;
    QLineEdit *Text12 = nullptr, *Text11 = nullptr, *Text4 = nullptr, *Text13 = nullptr;
    QPushButton *Command16 = nullptr, *Command15 = nullptr, *Command4 = nullptr, *Command12 = nullptr;
    QCheckBox *Check5 = nullptr;

    // Window state shared by the pages.
    QString ColourItem;
    int ItemColour = 0;
    int SelectedListIndex = 0;
    int IsUpdatingControls = 0;

    // The closing: stores the edit of the box that still has the focus, reads the boxes back, writes
    // every section but [Games] (written only for a games edit not yet written), switches the
    // Editor's auto-save timer and renames its untitled documents after a hardware change. Runs once.
    void Form_Unload();
    bool isUnloaded() const { return m_unloaded; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFileLocationsPage();
    QWidget *buildColoursPage();
    QWidget *buildAppsPage();
    QWidget *buildFavouritesPage();
    QWidget *buildMiscellaneousPage();
    QWidget *buildGamesPage();
    void connectPages();
    void Form_Load();
    void Form_Activate();
    void focusForPage(int page);
    void selectAllOnFocus(QLineEdit *box);
    void storePendingEdit();
    void keepOneLine(QLineEdit *box);
    void setStatus(const QString &text);
    // The open dialog, starting from the file last chosen in this showing; a choice is remembered.
    std::optional<QString> chooseFile(const QString &filter);

    // Page handlers.
    void Command1_Click();
    void Command2_Click();
    void Command8_Click();
    void ComboJoystick_Click();
    void Text3_Change();
    void Text3_LostFocus();
    void TxtUndoLevels_LostFocus();
    void CheckAggressive_Click();
    void List1_Click();
    void Command17_Click();
    void Command5_Click();
    void Command7_Click();
    void CustomAppNameText_Change(int index);
    void CustomAppPathText_Change(int index);
    void updateCustomAppUse(int index);
    void CustomAppPathBrowse_Click(int index);
    void CustomAppPathUse_Click(int index);
    void List2_Click();
    void Text7_Change();
    void Text7_LostFocus();
    void Command9_Click();
    void Command10_Click();
    // The favourite's joystick (Command9) or macro file (Command10) chosen in the open dialog.
    void chooseFavouriteFile(const QString &trapLabel, const QString &filter, QString FavouriteEntry::*file,
                             QLineEdit *box);
    void Command14_Click();
    void LoadAppCheckBox_Click();
    void List3_Click();
    void Text12_Change();
    void Text11_Change();
    void Command16_Click();
    void Command15_Click();
    void Command4_Click();
    void Check5_Click();
    void Command12_Click();
    void showGame(int entry);
    // SaveGames for the name and program boxes: on leaving them and at closing.
    void writeGames();
    void showFavourite(int entry);

    QString m_lastFile; // the file last chosen in any file dialog of this showing
    bool m_unloaded = false;
    bool m_activated = false;
    bool m_gamesEdited = false; // the name or program box changed an entry since writeGames
};
