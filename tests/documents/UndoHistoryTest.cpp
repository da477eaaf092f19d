#include "documents/UndoHistory.h"

#include <QString>
#include <gtest/gtest.h>

namespace {
// A document box in miniature: typing goes through the key-press rule, then the change is recorded
// and the pending flag set again, as the box's change event does.
struct Typist {
    UndoHistoryOf<QString> history;
    QString text;
    bool pending = true;
    int undoMax = 50;

    void key(QChar c)
    {
        history.keyPress(c.unicode(), text.isEmpty(), pending);
        if (c == u'\b')
            text.chop(1);
        else
            text += c;
        changed();
    }
    void type(const QString &s)
    {
        for (QChar c : s)
            key(c);
    }
    void changed() // a change with no key press before it (Delete, cut, an insertion's end)
    {
        history.record(text, text.size(), pending, undoMax);
        pending = true;
    }
    bool undo()
    {
        const auto *e = history.undo();
        if (e)
            text = e->snapshot;
        return e;
    }
    bool redo()
    {
        const auto *e = history.redo();
        if (e)
            text = e->snapshot;
        return e;
    }
};
}

TEST(UndoHistory, WordsBlanksAndBackspacesMakeTheSteps)
{
    Typist t;
    t.text = "T";
    t.history.reset("T");
    t.type("ab");
    EXPECT_EQ(t.history.undoSteps(), 1); // "ab" is one step
    t.type(" c");
    EXPECT_EQ(t.history.undoSteps(), 2);
    EXPECT_FALSE(t.history.canRedo());
    ASSERT_TRUE(t.undo());
    EXPECT_EQ(t.text, "Tab");
    EXPECT_EQ(t.history.undoSteps(), 1);
    EXPECT_EQ(t.history.redoSteps(), 1);
    ASSERT_TRUE(t.undo());
    EXPECT_EQ(t.text, "T");
    EXPECT_FALSE(t.undo()); // bounds are checked
    EXPECT_EQ(t.text, "T");
    EXPECT_EQ(t.history.redoSteps(), 2);
    ASSERT_TRUE(t.redo());
    ASSERT_TRUE(t.redo());
    EXPECT_EQ(t.text, "Tab c");
    EXPECT_FALSE(t.redo());
    EXPECT_EQ(t.history.position(), 1);

    Typist b;
    b.text = "xyz";
    b.history.reset("xyz");
    b.type("q\b\b\b");
    EXPECT_EQ(b.history.undoSteps(), 4); // each Backspace is its own step
    b.type("  w\r\r");
    EXPECT_EQ(b.history.undoSteps(), 6); // a run of blanks, then a run of Enters
}

TEST(UndoHistory, ABlankIntoAnEmptyBoxReplacesTheEmptyEntry)
{
    Typist blank;
    blank.key(u' ');
    blank.type("a");
    EXPECT_EQ(blank.history.count(), 2);
    blank.undo();
    EXPECT_EQ(blank.text, " "); // never back to the empty document

    Typist letter;
    letter.key(u'a');
    letter.undo();
    EXPECT_EQ(letter.text, "");
}

TEST(UndoHistory, UndoMaxBoundsTheHistory)
{
    const struct {
        int undoMax;
        qsizetype maxUndoSteps;
    } cases[] = {{0, 0}, {-3, 0}, {1, 1}, {3, 3}};
    for (const auto &c : cases) {
        Typist t;
        t.undoMax = c.undoMax;
        for (int i = 0; i < 6; ++i)
            t.type(QStringLiteral("w%1 ").arg(i));
        EXPECT_EQ(t.history.undoSteps(), c.maxUndoSteps) << c.undoMax;
        EXPECT_EQ(t.history.count(), c.maxUndoSteps + 1) << c.undoMax;
        while (t.undo()) {
        }
        EXPECT_EQ(t.history.undoSteps(), 0);
    }
    // Lowering the limit keeps the present size: the oldest entry is dropped as a new one opens.
    Typist t;
    t.type("a b c d ");
    const qsizetype before = t.history.count();
    t.undoMax = 1;
    t.type("e ");
    EXPECT_EQ(t.history.count(), before);
}

TEST(UndoHistory, EditsAfterUndo)
{
    // A new entry after an undo keeps the undone states as older entries.
    Typist t;
    t.type("one two");
    t.undo();
    EXPECT_EQ(t.text, "one");
    t.key(u'\b');
    EXPECT_EQ(t.history.position(), 1);
    t.undo();
    EXPECT_EQ(t.text, "one two"); // the newest state from before the first undo

    // An ordinary character replaces entry 1 and keeps Position.
    Typist u;
    u.type("one two");
    u.undo();
    const auto steps = std::pair(u.history.undoSteps(), u.history.redoSteps());
    u.key(u'x');
    EXPECT_EQ(std::pair(u.history.undoSteps(), u.history.redoSteps()), steps);
    u.redo();
    EXPECT_EQ(u.text, "onex");
}

TEST(UndoHistory, InsertionsAndColouringTouchOnlyTheirEntry)
{
    Typist t;
    t.type("abc");
    const qsizetype n = t.history.count();
    t.history.setNewest("abc", 1); // start of an insertion: the state before it
    t.text = "aXbc";
    t.changed();
    EXPECT_EQ(t.history.count(), n + 1);
    t.history.replaceCurrent("aXbc coloured");
    EXPECT_EQ(t.history.count(), n + 1);
    EXPECT_EQ(t.history.current().snapshot, "aXbc coloured");
    t.undo();
    EXPECT_EQ(t.text, "abc");
    EXPECT_EQ(t.history.current().caret, 1);
    EXPECT_EQ(t.history.entry(0), nullptr);
    EXPECT_EQ(t.history.entry(t.history.count() + 1), nullptr);
}
