/*
 * Computes the next navigation State from the current one and the button pressed, working on a
 * copy so the input is left unchanged. Next and Back change nothing at the last and first pages,
 * and Cancel in both wizards only sets close. The window applies the result with showNavigation.
 */
#include "wizards/rules/WizardNavigation.h"

using namespace WizardNavigation;

State WizardNavigation::macroWizard(const State &now, Button pressed)
{
    // Example: Next on page 11 gives page 12 with Finish enabled. Finish there moves to page 13
    // with Next off, and Finish on page 13 sets close.
    constexpr int last = 13;
    State s = now;
    switch (pressed) {
    case Button::Next:
        if (s.page >= last)
            return s;
        ++s.page;
        // Finish is recomputed from the page, so it is on for pages 12 and 13 however they were
        // reached.
        s.finish = s.page >= 12;
        if (s.page == last)
            s.next = false;
        s.back = true;
        return s;
    case Button::Back:
        if (s.page <= 0)
            return s;
        --s.page;
        s.finish = s.page >= 12;
        s.next = true;
        if (s.page == 0)
            s.back = false;
        return s;
    case Button::Finish:
        if (s.page == 12) {
            s.page = last;
            s.back = true;
            s.next = false;
        } else if (s.page == last) {
            s.close = true;
        }
        return s;
    case Button::Cancel:
        s.close = true;
        return s;
    }
    return s;
}

State WizardNavigation::joystickWizard(const State &now, Button pressed)
{
    // Here Finish is enabled only on page 10. Back always clears it, because every page below 10
    // is without it.
    constexpr int last = 10;
    State s = now;
    switch (pressed) {
    case Button::Next:
        if (s.page >= last)
            return s;
        ++s.page;
        if (s.page == last) {
            s.next = false;
            s.finish = true;
        }
        s.back = true;
        return s;
    case Button::Back:
        if (s.page <= 0)
            return s;
        s.finish = false;
        --s.page;
        s.next = true;
        if (s.page == 0)
            s.back = false;
        return s;
    case Button::Finish:
        // Finish on any page other than 10 returns the state unchanged.
        if (s.page == last)
            s.close = true;
        return s;
    case Button::Cancel:
        s.close = true;
        return s;
    }
    return s;
}
