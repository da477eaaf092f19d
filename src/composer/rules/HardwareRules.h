// Which controller pictures the Composer shows and how the controls that depend on the hardware
// read: the tabs of SSTabHardware and their captions, the two hardware slash buttons, the hat
// menu's corner items, the port menu's items 1 to 3, the PORT label, the rudder labels and the
// captions of the WCS picture. Plain data in, plain data out; the window applies the result.
#pragma once
#include <QString>

#include <array>
#include <functional>

namespace HardwareRules {

// The state the rules set. A run changes only what its branch names; the rest keeps what the
// previous run (or the window's load, the defaults below) left.
struct PictureState {
    std::array<bool, 4> tabShown{true, true, true, true};
    std::array<QString, 4> tabCaption{QStringLiteral("F22 and F16 "), QStringLiteral("PFCS and FCS"),
                                      QStringLiteral("TQS"), QStringLiteral("WCS")};
    QString slash10Caption = QStringLiteral("/A");
    QString slash10Tip; // none until a rule sets one
    bool slash11Shown = true;
    QString slash11Tip = QStringLiteral("Insert the release slash modifier");
    bool hatCornersShown = true; // the four corner items of the hat menu and their divider
    bool portItemsShown = true;  // items 1 to 3 of the port menu
    bool portLabelShown = true;  // ROTARY(7) "PORT"
    bool ruddersShown = true;    // ROTARY(2) and ROTARY(8)

    bool operator==(const PictureState &) const = default;
};

struct Inputs {
    int composerImages = 0; // 0 your controllers, 1 all, 2 those of the open files
    int joyName = 0;
    int throttleName = 0;
    int rudderName = 0;
    QString joystickTitle;  // the caption of the Editor's joystick tab ("untitled.f22" while new)
    // The joystick file's whole text; asked for only in mode 2.
    std::function<QString()> joystickText;
};

// The last three characters of the joystick tab's caption (fewer when it is shorter).
QString extensionOf(const QString &joystickTitle);

// Applies the rules for one run (ShowApproriateTabs); true when the run captions the WCS
// picture (LabelWCS) afterwards.
bool showApproriateTabs(PictureState &state, const Inputs &in);

// The WCS picture's button captions, by label index.
struct WcsCaptions {
    struct Label {
        int index;
        QString caption;
    };
    std::array<Label, 9> labels; // BTN(23), (22), (21), (19), (20), (18), (16), (17), (4)
    bool btn4Shown = false;
};
// The FCS-family form when the extension is exactly "adv" or joyName is above 1, else the
// F-22/F-16 form.
WcsCaptions labelWCS(const QString &joystickTitle, int joyName);

}
