/*
 * Puts styled text on the system clipboard as plain text and as RTF under both RTF MIME names, and
 * reads it back from the clipboard or from a given QMimeData. Every reader goes through
 * sourceOrClipboard, so both sources take the same path. RTF counts only when Rtf::looksLikeRtf
 * accepts its bytes, and pasteContent prefers it over plain text. hasPlainText caches its answer
 * per clipboard object in a static state. That state is marked stale by dataChanged and reset when
 * the clipboard is destroyed.
 */
#include "platform/Clipboard.h"

#include "platform/Rtf.h"
#include "platform/TextCodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
const QString RtfMime = QStringLiteral("text/rtf");
const QString AppRtfMime = QStringLiteral("application/rtf");

// The last answer of hasPlainText() for the clipboard it was read from, until that changes.
struct PlainTextState {
    QClipboard *clipboard = nullptr;
    bool known = false;
    bool notEmpty = false;
};

PlainTextState &plainTextState()
{
    static PlainTextState state;
    return state;
}

const QMimeData *sourceOrClipboard(const QMimeData *source)
{
    if (source)
        return source;
    QClipboard *cb = QGuiApplication::clipboard();
    return cb ? cb->mimeData() : nullptr;
}
}

namespace Clipboard {

QMimeData *mimeFor(const StyledText &text)
{
    auto *mime = new QMimeData;
    mime->setText(TextCodec::toLf(text.text()));
    const QByteArray rtf = Rtf::write(text);
    mime->setData(RtfMime, rtf);
    mime->setData(AppRtfMime, rtf);
    return mime;
}

void put(const StyledText &text)
{
    if (QClipboard *cb = QGuiApplication::clipboard())
        cb->setMimeData(mimeFor(text));
}

void clear()
{
    if (QClipboard *cb = QGuiApplication::clipboard())
        cb->clear();
}

QByteArray rtf(const QMimeData *source)
{
    const QMimeData *m = sourceOrClipboard(source);
    if (!m)
        return {};
    // text/rtf is tried first. A format whose bytes don't look like RTF is skipped rather than
    // returned, so the next format still gets its chance.
    for (const QString &format : {RtfMime, AppRtfMime}) {
        if (m->hasFormat(format)) {
            const QByteArray bytes = m->data(format);
            if (Rtf::looksLikeRtf(bytes))
                return bytes;
        }
    }
    return {};
}

QString text(const QMimeData *source)
{
    const QMimeData *m = sourceOrClipboard(source);
    if (!m || !m->hasText())
        return {};
    // Line ends become CR LF, the reverse of the LF that mimeFor puts on the clipboard.
    return TextCodec::toCrLf(m->text());
}

bool hasText(const QMimeData *source)
{
    const QMimeData *m = sourceOrClipboard(source);
    return m && (m->hasText() || !rtf(m).isEmpty());
}

bool hasPlainText()
{
    QClipboard *cb = QGuiApplication::clipboard();
    if (!cb)
        return false;
    PlainTextState &state = plainTextState();
    // A different clipboard object (the first call, or after the old one was destroyed) resets the
    // cache and connects its two signals. Later calls on the same object connect nothing more.
    if (state.clipboard != cb) {
        state = PlainTextState{cb};
        QObject::connect(cb, &QClipboard::dataChanged, cb, [] { plainTextState().known = false; });
        QObject::connect(cb, &QObject::destroyed, [] { plainTextState() = PlainTextState{}; });
    }
    if (!state.known) {
        state.notEmpty = !cb->text().isEmpty();
        state.known = true;
    }
    return state.notEmpty;
}

StyledText pasteContent(const QMimeData *source, const CharFormat &plainFormat, bool *fromRtf)
{
    const QMimeData *m = sourceOrClipboard(source);
    const QByteArray bytes = rtf(m);
    if (fromRtf)
        *fromRtf = !bytes.isEmpty();
    if (!bytes.isEmpty())
        return Rtf::read(bytes);
    return StyledText::plain(text(m), plainFormat);
}
}
