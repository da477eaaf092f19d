// The words of a printed PDF file with where they stand, as pdftotext -bbox (poppler-utils) reads
// them: lets a test check that printed text is all there and inside the margins without knowing
// the metrics of the font the machine has.
#pragma once
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <gtest/gtest.h>

struct PdfWord {
    QString text;
    QRectF box; // in points from the paper's top left corner
};

struct PdfWordsPage {
    QSizeF size; // in points
    QList<PdfWord> words;
};

// Every page of the file in order, each with its words in reading order.
inline QList<PdfWordsPage> pdfWords(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext -bbox could not read " << qPrintable(path) << ": "
                      << p.readAllStandardError().constData();
        return {};
    }
    static const QRegularExpression item(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" "
        "xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    QList<PdfWordsPage> pages;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = item.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pages.append(PdfWordsPage{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
            continue;
        }
        if (pages.isEmpty())
            continue;
        QString text = m.captured(7);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        // Ligature glyphs (a font with "ff" as one glyph) read as their letters.
        text = text.normalized(QString::NormalizationForm_KC);
        pages.last().words.append(PdfWord{text, QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                                                       QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))});
    }
    return pages;
}

// The words of the pages standing below the top margin (the text printed between the margins,
// not the header lines above it), joined with no blanks, and the first that leaves the margins.
struct PdfBody {
    QString joined;
    QString outside; // "page N: word at (x, y)-(x, y)", empty when every word is inside
};

inline PdfBody pdfBody(const QList<PdfWordsPage> &pages, double marginPoints)
{
    PdfBody body;
    const double slack = 0.5;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const PdfWordsPage &page = pages[i];
        for (const PdfWord &w : page.words) {
            // Heights come from the font's own figures, which the reader may take a little
            // larger than the layout did: a word's line is placed by its middle.
            if (w.box.center().y() < marginPoints)
                continue;
            body.joined += w.text;
            const bool inside = w.box.left() >= marginPoints - slack
                                && w.box.right() <= page.size.width() - marginPoints + slack
                                && w.box.center().y() <= page.size.height() - marginPoints;
            if (!inside && body.outside.isEmpty())
                body.outside = QStringLiteral("page %1: %2 at (%3, %4)-(%5, %6)")
                                   .arg(i + 1)
                                   .arg(w.text.left(40))
                                   .arg(w.box.left())
                                   .arg(w.box.top())
                                   .arg(w.box.right())
                                   .arg(w.box.bottom());
        }
    }
    return body;
}

// A text without its blanks and line ends, to compare with pdfBody's joined words.
inline QString withoutBlanks(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.remove(blanks);
}

// Where printed text departs from what was expected, empty when they are the same.
inline QString textDifference(const QString &printed, const QString &expected)
{
    if (printed == expected)
        return {};
    qsizetype i = 0;
    while (i < printed.size() && i < expected.size() && printed[i] == expected[i])
        ++i;
    return QStringLiteral("%1 of %2 characters printed; from character %3 printed \"%4\", expected \"%5\"")
        .arg(printed.size())
        .arg(expected.size())
        .arg(i)
        .arg(printed.mid(i, 30), expected.mid(i, 30));
}
