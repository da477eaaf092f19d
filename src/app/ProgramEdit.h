// Marks code that changes a document itself (a load, a new file, an insertion, undo, colouring,
// replace all): while one lives, the boxes' change handlers record nothing. Its end puts back the
// value it found, so an edit inside another leaves the outer one marked.
#pragma once
#include "app/AppState.h"

#include <utility>

class ProgramEdit {
public:
    // How the mark ends: put back as it was, or cleared whatever the caller had (the colouring
    // passes do so, and a load that colours counts as edited until its undo reset).
    enum class End { Restore, Clear };

    explicit ProgramEdit(End end = End::Restore)
        : m_previous(end == End::Clear ? false : std::exchange(app().IsEditingByProgram, true))
    {
        app().IsEditingByProgram = true;
    }
    ~ProgramEdit() { end(); }
    ProgramEdit(const ProgramEdit &) = delete;
    ProgramEdit &operator=(const ProgramEdit &) = delete;

    // Ends the mark before the scope does; later calls do nothing.
    void end()
    {
        if (m_active)
            app().IsEditingByProgram = m_previous;
        m_active = false;
    }

private:
    bool m_previous;
    bool m_active = true;
};
