// Small settings of the Editor's document boxes that several of its files apply the same way.
#pragma once
#include "platform/widgets/RichTextBox.h"
#include "platform/WinUnits.h"
#include "app/AppState.h"

#include <functional>

namespace EditorBoxes {
// The right margin: 0 wraps lines at the box's edge; any other value keeps long lines whole.
inline void setRightMargin(RichTextBox *box, int margin)
{
    box->setLineWrapMode(margin == 0 ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}
inline bool wrapsAtEdge(const RichTextBox *box)
{
    return box->lineWrapMode() == QPlainTextEdit::WidgetWidth;
}
// A locked box takes no typing or editing by the user; code still changes it. The caret stays.
inline void setLocked(RichTextBox *box, bool locked)
{
    box->setReadOnly(locked);
    if (locked)
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}
inline void setBackColour(RichTextBox *box, long long winColour)
{
    box->setBackColor(WinUnits::toQColor(winColour));
}
// The editor font of the colour scheme, with the text indent of 20 that goes with it.
inline void applyEditorFont(RichTextBox *box)
{
    const ColourScheme &c = app().colours;
    box->setTextFont(c.TextFontName, c.TextFontSize, c.TextFontBold != 0);
    box->setTextIndent(20);
}
// The editor font of the colour scheme as a run of text holds it (name, size, bold; no colour).
inline CharFormat editorFontFormat()
{
    const ColourScheme &c = app().colours;
    CharFormat f;
    f.fontName = c.TextFontName;
    f.setPointSize(c.TextFontSize);
    f.bold = c.TextFontBold != 0;
    return f;
}
// Whether runs are in the editor font, worked out once for a walk over many runs.
struct EditorFont {
    const CharFormat format = editorFontFormat();
    bool holds(const CharFormat &f) const
    {
        return f.halfPoints == format.halfPoints && f.bold == format.bold && f.fontName == format.fontName;
    }
};
inline void setCaret(RichTextBox *box, qint64 pos)
{
    box->setSelStart(qsizetype(pos));
}
inline qint64 lineFromChar(const RichTextBox *box, qint64 pos)
{
    return box->GetLineFromChar(qsizetype(pos));
}
inline void onChange(RichTextBox *box, QObject *context, std::function<void()> f)
{
    QObject::connect(box, &RichTextBox::Change, context, std::move(f));
}
inline void onSelChange(RichTextBox *box, QObject *context, std::function<void()> f)
{
    QObject::connect(box, &QPlainTextEdit::cursorPositionChanged, context, std::move(f));
}
}
