// The composition root: the factories of the program's tool windows and dialogs, one line for
// each window. It stands above every window folder, so that none of them includes another.
#include "app/ToolWindows.h"
#include "preferences/EnterFavouritename.h"
#include "preferences/EnterGameName.h"
#include "preferences/Preferences.h"
#include "preferences/frmAbout.h"
#include "preferences/frmTip.h"
#include "composer/InsertOptions.h"
#include "editor/Editor.h"
#include "keytools/JoyPlot.h"
#include "keytools/KeyTestForm.h"
#include "keytools/RAWform.h"
#include "platform/widgets/BusyPointer.h"
#include "search/FindAndReplace.h"
#include "templates/ColourSelector.h"
#include "templates/HeadingDialog.h"
#include "templates/RemDialog.h"
#include "templates/TemplateForm.h"
#include "templates/TitleDialog.h"
#include "templates/ViewImage.h"
#include "wizards/JoystickWiz.h"
#include "wizards/MacroWizard.h"
#include "wizards/Speedy.h"

// Nothing is built here: each lambda makes its window only when ToolWindows calls it. The id names
// and the class names differ, as with Title, Heading, SingleTextForm and RAWform, so these lines
// are the only link between them.
void registerToolWindows()
{
    ToolWindows::setFactory(ToolId::Preferences, [] { return new Preferences; });
    ToolWindows::setFactory(ToolId::GameDetails, [] { return new EnterGameName; });
    ToolWindows::setFactory(ToolId::FavouriteName, [] { return new EnterFavouritename; });
    ToolWindows::setFactory(ToolId::Composer, [] { return new InsertOptions; });
    ToolWindows::setFactory(ToolId::FindAndReplace, [] { return new FindAndReplace; });
    // Unlike its neighbours, this factory does not construct: it hands out whatever
    // Editor::instance() returns.
    ToolWindows::setFactory(ToolId::Editor, [] { return Editor::instance(); });
    ToolWindows::setFactory(ToolId::TitleDialog, [] { return new Title; });
    ToolWindows::setFactory(ToolId::HeadingDialog, [] { return new Heading; });
    ToolWindows::setFactory(ToolId::RemDialog, [] { return new SingleTextForm; });
    ToolWindows::setFactory(ToolId::MacroWizard, [] { return new MacroWizard; });
    ToolWindows::setFactory(ToolId::JoystickWizard, [] { return new JoystickWiz; });
    ToolWindows::setFactory(ToolId::Speedy, [] { return new Speedy; });
    ToolWindows::setFactory(ToolId::KeyTest, [] { return new KeyTestForm; });
    ToolWindows::setFactory(ToolId::JoyPlot, [] { return new JoyPlot; });
    ToolWindows::setFactory(ToolId::Tarvo, [] { return new RAWform; });
    // The tip window and the About box come from new objects on every call, as their headers
    // require.
    ToolWindows::setFactory(ToolId::TipOfTheDay, [] { return new frmTip; });
    ToolWindows::setFactory(ToolId::About, [] { return new frmAbout; });
    ToolWindows::setFactory(ToolId::ColourSelector, [] { return new ColourSelector; });
    ToolWindows::setFactory(ToolId::ImageViewer, [] { return new ViewImage; });
    // Each id appears once; a second setFactory for the same id would be left to ToolWindows to
    // handle.
    ToolWindows::setFactory(ToolId::TemplateEditor, [] { return new TemplateForm; });
    // Zarn.ini is rewritten whole, seconds for a long games list: the windows wait meanwhile.
    BusyPointer::showWhileSettingsWrite();
}
