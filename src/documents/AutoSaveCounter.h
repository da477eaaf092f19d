// The minute count of auto-save. Each tick of the one-minute timer counts a minute; at the
// configured number of minutes the count starts again and a save is due. A save that cannot run
// now (a dialog is open) stays due until the next tick that can run it.
#pragma once
#include <climits>

class AutoSaveCounter {
public:
    int minutes() const { return m_minutes; }
    void reset() { m_minutes = 0; }

    // Returns true when the auto-save is to run now.
    bool tick(int autoSaveTime, bool canSaveNow)
    {
        if (m_minutes < INT_MAX)
            ++m_minutes;
        if (m_minutes < autoSaveTime || !canSaveNow)
            return false;
        m_minutes = 0;
        return true;
    }

private:
    int m_minutes = 0;
};
