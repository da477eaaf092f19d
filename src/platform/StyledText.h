// A document's formatted text as a value: the text (line breaks as CR LF) plus runs of colour,
// font name, size and bold. Undo snapshots, the scratch box and the coloured copy before it is
// written are held this way; RTF is made only where text leaves the program.
//
// Copies are cheap: the text is kept in shared chunks, so a copy shares everything and an edit
// copies only the chunks it touches. A snapshot of a 1 MB document taken after a key press costs
// a few kilobytes, not a megabyte.
//
// Positions count a line break as two characters (CR LF), as the text boxes do. A position that
// falls between the CR and the LF of a line break stands for the end of that line (before the CR),
// so no edit or format ever splits a line break.
//
// Threads: one value is used by one thread at a time; a copy may go to another thread (the side-copy
// writer, the RTF writer) and be read there while the original is edited here. That holds because
// copies share chunks only through std::shared_ptr<const Chunk>, and an edit changes a chunk in
// place (a const_cast) only while use_count() is 1, after an acquire fence; otherwise it copies the
// chunk. A count of 1 is only trustworthy while every holder of a chunk is such a pointer in a
// value's list, so whoever changes StyledText.cpp keeps to this:
// - no weak_ptr, raw pointer or reference to a chunk outlives the call that made it (a reader on
//   another thread must hold the chunk through a copied value, so that the count shows it);
// - a chunk is written only through changeable(), and only after soleOwner() said yes;
// - a read never goes through a non-const chunk (a non-const QString or QList would detach);
// - views handed out by forEachPiece and forEachChunk live for the call only.
#pragma once
#include <QColor>
#include <QList>
#include <QRgb>
#include <QSharedDataPointer>
#include <QString>

#include <functional>
#include <type_traits>

// Character properties the system keeps: colour, font name, size and bold.
struct CharFormat {
    QRgb colour = 0xFF000000;   // opaque; black by default
    QString fontName;           // the requested family; empty = the box's own font
    int halfPoints = 20;        // size in half-points (RTF's \fs), 20 = 10 pt
    bool bold = false;

    QColor qcolor() const { return QColor::fromRgb(colour); }
    void setColour(const QColor &c) { colour = c.rgb() | 0xFF000000u; }
    double pointSize() const { return halfPoints / 2.0; }
    void setPointSize(double points);   // rounded to the nearest half point, at least 1 half point

    bool operator==(const CharFormat &o) const
    {
        return colour == o.colour && halfPoints == o.halfPoints && bold == o.bold && fontName == o.fontName;
    }
    bool operator!=(const CharFormat &o) const { return !(*this == o); }
};

Q_DECLARE_TYPEINFO(CharFormat, Q_RELOCATABLE_TYPE);

// A stretch of text in one format; runs from runs() cover the text without gaps.
struct StyledRun {
    qsizetype start = 0;
    qsizetype length = 0;
    CharFormat format;
    bool operator==(const StyledRun &o) const
    {
        return start == o.start && length == o.length && format == o.format;
    }
};

Q_DECLARE_TYPEINFO(StyledRun, Q_RELOCATABLE_TYPE);

// A run as the text keeps it: its length and its format (see StyledText::forEachChunk).
struct StyledPiece {
    qsizetype length;
    const CharFormat &format;
};

// The runs of one chunk: runs[i] is its i-th run. A chunk keeps each of its few formats once and
// its runs as a length and a place among them, so that a document coloured keyword by keyword
// costs a few bytes a run.
class StyledPieces {
public:
    struct Stored {
        quint32 length;
        quint32 format; // place in the chunk's formats
    };
    StyledPieces(const Stored *runs, const CharFormat *formats) : m_runs(runs), m_formats(formats) {}
    StyledPiece operator[](qsizetype i) const { return {qsizetype(m_runs[i].length), m_formats[m_runs[i].format]}; }

private:
    const Stored *m_runs;
    const CharFormat *m_formats;
};

Q_DECLARE_TYPEINFO(StyledPieces::Stored, Q_PRIMITIVE_TYPE);

// One colour over a range; a later run of a list wins over an earlier one where they overlap.
struct ColourRun {
    qsizetype start = 0;
    qsizetype length = 0;
    QColor colour;
};

Q_DECLARE_TYPEINFO(ColourRun, Q_RELOCATABLE_TYPE);

class StyledText {
public:
    StyledText();
    ~StyledText();
    StyledText(const StyledText &);
    StyledText &operator=(const StyledText &);
    StyledText(StyledText &&) noexcept;
    StyledText &operator=(StyledText &&) noexcept;

    // The text in one format. Line ends of any kind (CR LF, CR, LF, U+2028, U+2029) become CR LF.
    static StyledText plain(const QString &text, const CharFormat &format = {});

    qsizetype length() const;
    bool isEmpty() const { return length() == 0; }
    QString text() const;
    QString mid(qsizetype start, qsizetype length) const;
    // The character at pos (a CR and an LF each count); a null character outside the text.
    QChar at(qsizetype pos) const;
    // Runs in text order, adjacent runs of equal format merged.
    QList<StyledRun> runs() const;
    // The same runs handed to f(start, length, format) one by one, without building a list.
    void forEachRun(const std::function<void(qsizetype, qsizetype, const CharFormat &)> &f) const;
    // The runs over [start, start + length) only, cut to that range; found without walking the text
    // before it.
    void forEachRunIn(qsizetype start, qsizetype length,
                      const std::function<void(qsizetype, qsizetype, const CharFormat &)> &f) const;
    // The text piece by piece with each piece's format, for a writer that walks all of it once:
    // neighbouring pieces may share a format, and a CR LF may be split between two of them.
    template <typename F>
    void forEachPiece(F &&f) const
    {
        forEachPieceImpl(&f, [](void *c, QStringView t, const CharFormat &fmt) {
            (*static_cast<std::remove_reference_t<F> *>(c))(t, fmt);
        });
    }
    // The same a chunk at a time: f(text, runs, count) with runs covering the chunk's text in order,
    // so that a writer's loop over the runs needs no call for each.
    template <typename F>
    void forEachChunk(F &&f) const
    {
        forEachChunkImpl(&f, [](void *c, QStringView t, StyledPieces runs, qsizetype n) {
            (*static_cast<std::remove_reference_t<F> *>(c))(t, runs, n);
        });
    }
    // Format of the character at pos (0 <= pos < length); the default format outside.
    CharFormat formatAt(qsizetype pos) const;

    // Part of the text with its formats.
    StyledText slice(qsizetype start, qsizetype length) const;

    // Appends text in a format (line ends normalised as in plain()).
    void append(const QString &text, const CharFormat &format);
    // The same for text that has CR LF line breaks only and no reserved characters (what
    // normaliseStyledText leaves), as a reader building a large text run by run has it.
    void appendNormalised(QStringView text, const CharFormat &format);
    void append(const StyledText &other);
    // Replaces [start, start + length) with other; positions are clamped to the text.
    void replace(qsizetype start, qsizetype length, const StyledText &other);
    void insert(qsizetype pos, const StyledText &other) { replace(pos, 0, other); }
    void remove(qsizetype start, qsizetype length) { replace(start, length, StyledText()); }

    // Format changes over a range; everything else stays.
    void setColour(qsizetype start, qsizetype length, const QColor &colour);
    void setFont(qsizetype start, qsizetype length, const QString &fontName, double pointSize, bool bold);
    // Any change of format over a range (a property of a selection); the text stays.
    void changeFormats(qsizetype start, qsizetype length, const std::function<void(CharFormat &)> &change);
    // A whole colouring result in one pass, later runs winning over earlier ones.
    void applyColourRuns(const QList<ColourRun> &runs);
    // Runs without a font name take name.
    void fillEmptyFontName(const QString &name);

    // Same text and same formats.
    bool operator==(const StyledText &other) const;
    bool operator!=(const StyledText &other) const { return !(*this == other); }

    // A position between the CR and the LF of a line break moves before the CR; clamped to the text.
    qsizetype snap(qsizetype pos) const;

    // Whether this value and other share the chunk that holds pos (for tests of the sharing).
    bool sharesChunkAt(const StyledText &other, qsizetype pos) const;

    class Data;

private:
    void forEachPieceImpl(void *context, void (*call)(void *, QStringView, const CharFormat &)) const;
    void forEachChunkImpl(void *context, void (*call)(void *, QStringView, StyledPieces, qsizetype)) const;

    QSharedDataPointer<Data> d;
};

// Text for the document model: line ends of any kind become CR LF, and the few characters that
// text boxes reserve (frame markers, lone surrogates) become U+FFFD.
QString normaliseStyledText(const QString &text);
// Whether normaliseStyledText may change a text holding ch (a line end, a reserved character or
// half of a surrogate pair): a text without any of them is left as it is. Asked of every character
// a document loads, so the common ones are let go at the first test.
inline bool mayNeedNormalising(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c < 0x2028)
        return c == u'\r' || c == u'\n';
    return c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || (c >= 0xD800 && c <= 0xDFFF);
}
