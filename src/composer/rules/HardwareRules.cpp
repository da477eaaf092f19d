/*
 * Works out which controller pictures and hardware controls show, in one of three modes set by
 * composerImages: the user's controllers, all of them, or those of the open joystick file. Each
 * mode writes only the PictureState fields its branch sets, so the others keep their earlier
 * values. f22Features and analogueFeatures set the two hardware slash buttons. The return value
 * tells the window whether to caption the WCS picture with labelWCS next.
 */
#include "composer/rules/HardwareRules.h"

namespace HardwareRules {
namespace {
const QString ForceAnalogue = QStringLiteral("Insert the force analogue slash modifier");
const QString FormatRepeating = QStringLiteral("Insert the format repeating slash modifier");
const QString IgnoreDelay = QStringLiteral("Insert the ignore initial repeat delay slash modifier");

void f22Features(PictureState &s)
{
    s.slash10Caption = QStringLiteral("/F");
    s.slash10Tip = FormatRepeating;
    s.slash11Shown = true;
    s.slash11Tip = IgnoreDelay;
}

void analogueFeatures(PictureState &s)
{
    s.slash10Caption = QStringLiteral("/A");
    s.slash10Tip = ForceAnalogue;
    s.slash11Shown = false;
}

bool yourControllers(PictureState &s, const Inputs &in)
{
    // joyName 0 and 1 use tab 0 and the hat corners; 2 to 4 use tab 1.
    const bool f22OrF16 = in.joyName == 0 || in.joyName == 1;
    s.tabShown[0] = f22OrF16;
    s.tabShown[1] = !f22OrF16;
    s.hatCornersShown = f22OrF16;

    bool wcs = false;
    switch (in.throttleName) {
    case 0:
    case 1:
        // Throttle 1 shows the TQS tab and 0 shows no throttle tab, but both keep the port items;
        // 2 and 3 show the WCS tab and hide the port items.
        s.tabShown[2] = in.throttleName == 1;
        s.tabShown[3] = false;
        s.portItemsShown = true;
        break;
    case 2:
    case 3:
        s.tabShown[2] = false;
        s.tabShown[3] = true;
        s.portItemsShown = false;
        wcs = true;
        break;
    default:
        break; // an unknown throttle changes nothing
    }

    // Only joyName 0 shows the PORT label and gets /F with the second slash button shown; the
    // others get /A with it hidden.
    s.portLabelShown = in.joyName == 0;
    if (in.joyName == 0)
        f22Features(s);
    else
        analogueFeatures(s);

    switch (in.joyName) {
    // joyName 0 or 1 recaptions tab 0 and 2 to 4 recaption tab 1; the other tab keeps its caption.
    case 0: s.tabCaption[0] = QStringLiteral("F-22 Pro"); break;
    case 1: s.tabCaption[0] = QStringLiteral("F-16 FLCS"); break;
    case 2: s.tabCaption[1] = QStringLiteral("PFCS"); break;
    case 3: s.tabCaption[1] = QStringLiteral("Top Gun"); break;
    case 4: s.tabCaption[1] = QStringLiteral("FCS"); break;
    default: break;
    }
    return wcs;
}

bool allControllers(PictureState &s)
{
    s.tabShown = {true, true, true, true};
    s.tabCaption[0] = QStringLiteral("F22 and F16");
    s.slash10Caption = QStringLiteral("/A");
    s.slash10Tip = ForceAnalogue;
    s.portItemsShown = true;
    s.hatCornersShown = true;
    s.slash11Shown = false;
    // Showing all controllers always captions the WCS picture as well.
    return true;
}

bool openFiles(PictureState &s, const Inputs &in)
{
    // The extension is compared with case, so "untitled.f22" and any unknown extension take the
    // F-22 branch.
    const QString ext = extensionOf(in.joystickTitle);
    if (ext == QLatin1String("b50")) {
        s.tabShown[0] = true;
        s.tabShown[1] = false;
        s.tabCaption[0] = QStringLiteral("F-16 FLCS");
        analogueFeatures(s);
        s.hatCornersShown = true;
    } else if (ext == QLatin1String("adv")) {
        s.tabShown[0] = false;
        s.tabShown[1] = true;
        s.tabCaption[1] = QStringLiteral("PFCS");
        analogueFeatures(s);
        s.hatCornersShown = false;
    } else { // "f22" and every other extension
        s.tabShown[0] = true;
        s.tabShown[1] = false;
        s.tabCaption[0] = QStringLiteral("F-22 Pro");
        f22Features(s);
        s.hatCornersShown = true;
    }

    // With no supplier the text counts as empty, which hides both throttle tabs and shows the port
    // items.
    const QString text = in.joystickText ? in.joystickText() : QString();
    const bool wcs = text.contains(QLatin1String("WCS"), Qt::CaseSensitive);
    const bool tqs = text.contains(QLatin1String("TQS"), Qt::CaseSensitive);
    // TQS wins over WCS: a text naming both shows the TQS tab and returns false.
    if (tqs) {
        s.tabShown[2] = true;
        s.tabShown[3] = false;
        s.portItemsShown = true;
        return false;
    }
    s.tabShown[2] = false;
    s.tabShown[3] = wcs;
    s.portItemsShown = !wcs;
    return wcs;
}
}

QString extensionOf(const QString &joystickTitle)
{
    return joystickTitle.right(3);
}

bool showApproriateTabs(PictureState &state, const Inputs &in)
{
    bool wcs = false;
    switch (in.composerImages) {
    case 0: wcs = yourControllers(state, in); break;
    case 1: wcs = allControllers(state); break;
    case 2: wcs = openFiles(state, in); break;
    default: break;
    }
    // The rudder labels show for any non-zero rudderName, and always in mode 1; an unknown mode
    // still sets this field.
    state.ruddersShown = in.rudderName != 0 || in.composerImages == 1;
    return wcs;
}

WcsCaptions labelWCS(const QString &joystickTitle, int joyName)
{
    // "setup.adv", or joyName 2, gives the numbered captions with the rocker captions and BTN(4)
    // shown. "setup.f22" with joyName 1 gives T1 to T8 and hides BTN(4).
    const bool fcs = extensionOf(joystickTitle) == QLatin1String("adv") || joyName > 1;
    WcsCaptions c;
    if (fcs) {
        c.labels = {{{23, "1"}, {22, "2"}, {21, "3"}, {19, "4"}, {20, "5"}, {18, "6"},
                     {16, "RKR UP"}, {17, "RKR DN"}, {4, "RKR MD"}}};
        c.btn4Shown = true;
    } else {
        c.labels = {{{23, "T1"}, {22, "T2"}, {21, "T3"}, {19, "T4"}, {20, "T5"}, {18, "T6"},
                     {16, "T7"}, {17, "T8"}, {4, ""}}};
        c.btn4Shown = false;
    }
    return c;
}

}
