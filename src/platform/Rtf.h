// RTF where text leaves the program (coloured copies, templates, the clipboard, documents that
// are RTF themselves). The writer is deterministic, so equal styled text gives equal bytes; the
// reader takes our own output, what Windows rich-edit controls and word processors write, and
// any damaged or hostile input without crashing, hanging or growing without bound.
#pragma once
#include "platform/StyledText.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace Rtf {
// True when the bytes begin with "{\rtf" (after blanks and line ends).
bool looksLikeRtf(const QByteArray &bytes);

// Font table of the families in order of first use, colour table with black as entry 1 and the
// other colours in order of first use, character properties only where they change, a \par for
// every line break and a closing \par.
QByteArray write(const StyledText &text);
// The same bytes in two parts, head (up to \pard) and body, made in buffers kept from the last call
// (a writer that saves the same large text again and again does not allocate them each time).
struct Parts {
    QByteArray head;
    QByteArray body;
    QByteArray second; // a large body's second part, made at the same time (see below)
};
void write(const StyledText &text, Parts &parts);
// The same bytes handed to sink as they are made, the head first and then the body in slices of
// about sliceSize bytes (in parts' buffers), so that a large text can go to a file while the rest is
// made; the second half of a large body is made meanwhile on a thread of its own. False when sink
// returned false (and then nothing more was handed over).
bool write(const StyledText &text, Parts &parts, qsizetype sliceSize, const std::function<bool(QByteArrayView)> &sink);

// What the reader takes from the input; text without a font takes fontName "" (the box's own
// font), without a size 12 pt.
StyledText read(const QByteArray &rtf);
// The same with every run in font's name, size and bold and the colours as read: what setFont over
// the whole text gives, without a second pass over its runs (a text shown in one editor font).
StyledText read(const QByteArray &rtf, const CharFormat &font);
}
