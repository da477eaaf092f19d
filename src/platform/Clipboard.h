// The clipboard with the system's two formats: plain text and RTF ("text/rtf" and
// "application/rtf", the names Linux programs use), side by side.
#pragma once
#include "platform/StyledText.h"

#include <QByteArray>
#include <QString>

class QMimeData;

namespace Clipboard {
// Plain text (LF line ends, as Linux programs expect) and the RTF of the styled text.
QMimeData *mimeFor(const StyledText &text);
// Replaces the clipboard's content with the styled text in both formats.
void put(const StyledText &text);
void clear();

// The RTF on the clipboard (or in source), empty when there is none.
QByteArray rtf(const QMimeData *source = nullptr);
// The plain text on the clipboard (or in source) with CR LF line breaks.
QString text(const QMimeData *source = nullptr);
// Whether the clipboard holds text in either format.
bool hasText(const QMimeData *source = nullptr);
// Whether the clipboard's plain text is not empty. Read once after each change of the clipboard
// (its dataChanged), so that asking on every key costs no trip to the display server.
bool hasPlainText();

// What a paste inserts: the RTF with its own formats when there is any, else the plain text in
// plainFormat. *fromRtf tells which one was taken.
StyledText pasteContent(const QMimeData *source, const CharFormat &plainFormat, bool *fromRtf = nullptr);
}
