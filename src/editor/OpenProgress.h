// The progress of a long open in the main window's progress bar. An open runs to its end without
// yielding to the event loop, so input waits and nothing can change the documents or start another
// open meanwhile; the bar is painted from within it instead, as the colouring passes paint theirs.
// A question the open asks is the exception: the question runs an event loop of its own, so while
// it is up the bar is hidden and the open does not count as running; the bar comes back only if the
// open goes on after it with another long text.
#pragma once
#include <QtGlobal>

#include <functional>
#include <memory>

class RichTextBox;

class OpenProgress {
public:
    // Held for the whole of an open command; an open inside another is part of it. Every question
    // asked meanwhile, through the dialogs layer, goes through the open first.
    OpenProgress();
    ~OpenProgress(); // hides the bar
    OpenProgress(const OpenProgress &) = delete;
    OpenProgress &operator=(const OpenProgress &) = delete;

    // Whether an open is running (not while one of its questions is up).
    static bool running();
    // A text of `length` characters is about to go into box: a long one shows the bar, which then
    // follows it as it goes in and stays until the open ends.
    static void loading(RichTextBox *box, qsizetype length);
    // Between the open's steps: paints the bar when it has not been painted for a while.
    static void tick();

    // The clock the bar's pacing reads, in milliseconds: the steady clock, or a test's in its place
    // (an empty function puts the steady clock back).
    static void setClock(std::function<qint64()> clock);

    // Texts from this many characters on show the bar.
    static constexpr qsizetype ShownFrom = 512 * 1024;

private:
    class Questions;
    void questionAsked();
    void questionAnswered();
    void advance(qsizetype done, qsizetype total);
    void paint();

    OpenProgress *m_outer;
    bool m_shown = false;  // the open showed the bar
    bool m_hidden = false; // ... and a question hid it since
    int m_questions = 0;   // questions up, one inside another
    qsizetype m_nextStep = 0; // the value at which the bar is painted next whatever the time
    RichTextBox *m_boxes[2] = {nullptr, nullptr};
    qint64 m_paintedAt = 0;
    std::unique_ptr<Questions> m_questionsThrough;
};
