// The undo history of one document: whole-document snapshots (styled text values held in memory,
// sharing their data) with the caret that belongs to each, newest first, and the key-press rule
// that decides where a new undo step begins. Undo and Redo check their bounds.
#pragma once
#include "platform/StyledText.h"

#include <QtGlobal>
#include <deque>
#include <utility>

template <typename Snapshot>
class UndoHistoryOf {
public:
    struct Entry {
        Snapshot snapshot{};
        qint64 caret = 0;
    };

    UndoHistoryOf() { reset(); }

    // One entry holding snapshot (empty by default), Position 1, both key flags cleared.
    void reset(Snapshot snapshot = Snapshot{}, qint64 caret = 0)
    {
        m_entries.clear();
        m_entries.push_back(Entry{std::move(snapshot), caret});
        m_position = 1;
        lastKeyWasBlank = false;
        lastKeyWasEnter = false;
    }

    qsizetype count() const { return qsizetype(m_entries.size()); }
    qsizetype position() const { return m_position; }
    qsizetype undoSteps() const { return count() - m_position; }
    qsizetype redoSteps() const { return m_position - 1; }
    bool canUndo() const { return undoSteps() > 0; }
    bool canRedo() const { return redoSteps() > 0; }

    // Entry k counts from 1 (newest); out-of-range indexes are refused.
    const Entry *entry(qsizetype k) const
    {
        return (k >= 1 && k <= count()) ? &m_entries[size_t(k - 1)] : nullptr;
    }
    const Entry &current() const { return m_entries[size_t(m_position - 1)]; }

    // The key-press rule, run before the key acts. newUndoPending is the document's flag.
    void keyPress(int code, bool textEmpty, bool &newUndoPending)
    {
        constexpr int Backspace = 8, Enter = 13, Blank = 32;
        if (code == Blank && textEmpty) {
            newUndoPending = false;
            return;
        }
        if (count() == 1) {
            newUndoPending = true;
            return;
        }
        newUndoPending = false;
        switch (code) {
        case Backspace:
            newUndoPending = true;
            break;
        case Enter:
            if (!lastKeyWasEnter)
                newUndoPending = true;
            lastKeyWasEnter = true;
            lastKeyWasBlank = false;
            break;
        case Blank:
            if (!lastKeyWasBlank)
                newUndoPending = true;
            lastKeyWasBlank = true;
            lastKeyWasEnter = false;
            break;
        default:
            lastKeyWasBlank = false;
            lastKeyWasEnter = false;
            break;
        }
    }

    // Records a change: with newUndoPending a new entry opens and Position returns to 1;
    // otherwise entry 1 is replaced and Position stays.
    void record(Snapshot snapshot, qint64 caret, bool newUndoPending, int undoMax)
    {
        if (newUndoPending) {
            openEntry(undoMax);
            m_position = 1;
        }
        m_entries.front() = Entry{std::move(snapshot), caret};
    }

    // Every entry moves one place older; the history grows by one while it holds at most undoMax
    // entries, otherwise the oldest is dropped. Entry 1 keeps its content until overwritten.
    void openEntry(int undoMax)
    {
        const bool grow = count() <= qsizetype(undoMax);
        m_entries.push_front(m_entries.front());
        if (!grow)
            m_entries.pop_back();
    }

    // Entry 1 takes a snapshot without opening an entry (the start of an insertion).
    void setNewest(Snapshot snapshot, qint64 caret) { m_entries.front() = Entry{std::move(snapshot), caret}; }
    // The entry at Position takes a snapshot, keeping its caret (a colouring pass adds no step).
    void replaceCurrent(Snapshot snapshot) { m_entries[size_t(m_position - 1)].snapshot = std::move(snapshot); }

    // The next older entry, or nullptr when there is none.
    const Entry *undo()
    {
        if (!canUndo())
            return nullptr;
        ++m_position;
        return &current();
    }
    // The next newer entry, or nullptr when there is none.
    const Entry *redo()
    {
        if (!canRedo())
            return nullptr;
        --m_position;
        return &current();
    }

    bool lastKeyWasBlank = false;
    bool lastKeyWasEnter = false;

private:
    std::deque<Entry> m_entries;
    qsizetype m_position = 1;
};

// The history the Editor keeps per document.
using UndoHistory = UndoHistoryOf<StyledText>;
