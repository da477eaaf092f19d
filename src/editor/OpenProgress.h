// The progress of a long open in the main window's progress bar. An open runs to its end without
// yielding to the event loop, so input waits and nothing can change the documents or start another
// open meanwhile; the bar is painted from within it instead, as the colouring passes paint theirs.
#pragma once
#include <QElapsedTimer>
#include <QtGlobal>

class RichTextBox;

class OpenProgress {
public:
    // Held for the whole of an open command; an open inside another is part of it.
    OpenProgress();
    ~OpenProgress(); // hides the bar if the open showed it
    OpenProgress(const OpenProgress &) = delete;
    OpenProgress &operator=(const OpenProgress &) = delete;

    // Whether an open is running.
    static bool running();
    // A text of `length` characters is about to go into box: a long one shows the bar, which then
    // follows it as it goes in and stays until the open ends.
    static void loading(RichTextBox *box, qsizetype length);
    // Between the open's steps: paints the bar when it has not been painted for a while.
    static void tick();

    // Texts from this many characters on show the bar.
    static constexpr qsizetype ShownFrom = 512 * 1024;

private:
    void advance(qsizetype done, qsizetype total);
    void paint();

    OpenProgress *m_outer;
    bool m_shown = false;
    qsizetype m_nextStep = 0; // the value at which the bar is painted next whatever the time
    RichTextBox *m_boxes[2] = {nullptr, nullptr};
    QElapsedTimer m_sincePaint;
};
