// Printing both documents into PDF files: the header of file name and date in bold on the first
// page only, the document's text, the status texts, and a printer that fails.
#include "EditorEditTest.h"

#include "frame/PrintRTF.h"

#include <QDate>
#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>

namespace {

struct PdfLine {
    QString text;
    bool bold; // in a bold face, or in the bold Qt fakes from a face that has none
};

// The text a PDF that Qt wrote shows, page by page: one entry per text object, decoded through the
// fonts' own character maps, as a reader takes it. Where the font found has no bold face, Qt fakes
// bold by drawing the glyphs again a little to the side, marked as showing no text: that copy is
// not read, and marks the line as bold.
class PdfText {
public:
    explicit PdfText(const QByteArray &pdf)
    {
        static const QRegularExpression object(QStringLiteral("(\\d+) 0 obj(.*?)endobj"),
                                               QRegularExpression::DotMatchesEverythingOption);
        const QString latin = QString::fromLatin1(pdf);
        QMap<int, QString> objects;
        for (auto it = object.globalMatch(latin); it.hasNext();) {
            const auto m = it.next();
            objects.insert(m.captured(1).toInt(), m.captured(2));
        }
        // Fonts: object number -> (character map, bold).
        static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
        static const QRegularExpression baseFont(QStringLiteral("/BaseFont /(\\S+)"));
        QMap<int, QPair<QMap<int, QChar>, bool>> fonts;
        for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
            const auto map = toUnicode.match(it.value());
            if (!map.hasMatch() || !it.value().contains(QLatin1String("/Type0")))
                continue;
            fonts.insert(it.key(), {charMap(stream(objects.value(map.captured(1).toInt()))),
                                    baseFont.match(it.value()).captured(1).contains(QLatin1String("Bold"))});
        }
        // Pages in order, each with its font names and content stream.
        static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
        static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
        static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
        static const QRegularExpression resources(QStringLiteral("/Resources (\\d+) 0 R"));
        static const QRegularExpression fontRef(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
        for (const QString &o : objects) {
            const auto k = kids.match(o);
            if (!o.contains(QLatin1String("/Type /Pages")) || !k.hasMatch())
                continue;
            for (auto p = ref.globalMatch(k.captured(1)); p.hasNext();) {
                const QString page = objects.value(p.next().captured(1).toInt());
                QMap<QString, int> names;
                const QString res = objects.value(resources.match(page).captured(1).toInt());
                for (auto f = fontRef.globalMatch(page + res); f.hasNext();) {
                    const auto m = f.next();
                    names.insert(m.captured(1), m.captured(2).toInt());
                }
                m_pages.append(lines(stream(objects.value(contents.match(page).captured(1).toInt())), names, fonts));
            }
        }
    }
    int pageCount() const { return int(m_pages.size()); }
    // Ligature glyphs (a font with "fi" as one glyph) read as their letters, whatever font was found.
    QList<PdfLine> page(int i) const
    {
        QList<PdfLine> out = m_pages.value(i);
        for (PdfLine &l : out)
            l.text = l.text.normalized(QString::NormalizationForm_KC);
        return out;
    }
    QStringList texts(int i) const
    {
        QStringList out;
        for (const PdfLine &l : page(i))
            out.append(l.text);
        return out;
    }

private:
    static QByteArray stream(const QString &object)
    {
        const qsizetype start = object.indexOf(QLatin1String("stream"));
        if (start < 0)
            return {};
        qsizetype from = start + 6;
        while (from < object.size() && (object[from] == QLatin1Char('\r') || object[from] == QLatin1Char('\n')))
            ++from;
        const QByteArray data = object.mid(from, object.lastIndexOf(QLatin1String("endstream")) - from).toLatin1();
        if (!object.contains(QLatin1String("FlateDecode")))
            return data;
        return qUncompress(QByteArray("\x00\x10\x00\x00", 4) + data);
    }
    static QMap<int, QChar> charMap(const QByteArray &cmap)
    {
        QMap<int, QChar> map;
        static const QRegularExpression range(QStringLiteral("<([0-9A-F]+)> <([0-9A-F]+)> \\[([^\\]]*)\\]"));
        static const QRegularExpression hex(QStringLiteral("<([0-9A-F]+)>"));
        for (auto it = range.globalMatch(QString::fromLatin1(cmap)); it.hasNext();) {
            const auto m = it.next();
            int code = m.captured(1).toInt(nullptr, 16);
            for (auto h = hex.globalMatch(m.captured(3)); h.hasNext(); ++code)
            {
                const QChar ch(h.next().captured(1).toInt(nullptr, 16));
                map.insert(code, ch == QLatin1Char('\t') ? QLatin1Char(' ') : ch); // Qt maps the blank's glyph so
            }
        }
        return map;
    }
    static QList<PdfLine> lines(const QByteArray &content, const QMap<QString, int> &names,
                                const QMap<int, QPair<QMap<int, QChar>, bool>> &fonts)
    {
        QList<PdfLine> out;
        static const QRegularExpression token(QStringLiteral(
            "/(F\\d+) [\\d.]+ Tf|<([0-9A-F]+)> Tj|(/Span << /ActualText <> >> BDC)|\\b(EMC|ET)\\b"));
        QPair<QMap<int, QChar>, bool> font;
        PdfLine line{QString(), false};
        QString drawn, overdrawn; // glyph codes of the line, and of the copy that shows no text
        bool noText = false;
        for (auto it = token.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
            const auto m = it.next();
            if (!m.captured(1).isEmpty()) {
                font = fonts.value(names.value(m.captured(1)));
            } else if (!m.captured(2).isEmpty()) {
                const QString glyphs = m.captured(2);
                if (noText) {
                    overdrawn += glyphs;
                    continue;
                }
                drawn += glyphs;
                for (qsizetype i = 0; i + 4 <= glyphs.size(); i += 4)
                    line.text += font.first.value(glyphs.mid(i, 4).toInt(nullptr, 16), QLatin1Char('?'));
                line.bold = font.second;
            } else if (!m.captured(3).isEmpty()) {
                noText = true;
                overdrawn.clear();
            } else if (m.captured(4) == QLatin1String("EMC")) {
                noText = false;
                if (!overdrawn.isEmpty() && drawn.endsWith(overdrawn))
                    line.bold = true;
            } else {
                if (!line.text.isEmpty())
                    out.append(line);
                line = {QString(), false};
                drawn.clear();
            }
        }
        return out;
    }
    QList<QList<PdfLine>> m_pages;
};

// Every print job of the test goes into a PDF file of the program folder.
struct PrintingEditor : ShownEditor {
    QString pdfPath = folder.file(QStringLiteral("printed.pdf"));
    PrintingEditor()
    {
        currentPrinter().setOutputFormat(QPrinter::PdfFormat);
        currentPrinter().setOutputFileName(pdfPath);
    }
    ~PrintingEditor() { currentPrinter().setOutputFileName(QString()); }
    PdfText printed() const { return PdfText(readBytes(pdfPath)); }
};

QString today()
{
    return QStringLiteral("Date printed: ") + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString lines(const QString &prefix, int count)
{
    QStringList l;
    for (int i = 1; i <= count; ++i)
        l.append(prefix + QString::number(i));
    return l.join(QStringLiteral("\r\n"));
}

} // namespace

TEST(EditorPrint, BothDocumentsPrintUnderTheirHeaderOnTheFirstPageOnly)
{
    struct Case {
        const char *why;
        int tabSelected;
        void (Editor::*command)();
        bool macro;
    } cases[] = {
        {"the joystick file", 1, &Editor::mnuFilePrintJoystick_Click, false},
        {"the macro file while the joystick tab is selected", 1, &Editor::mnuFilePrintMacro_Click, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        PrintingEditor e;
        ShownEditor::load(e.ed->JoystickText, lines(QStringLiteral("BTN S"), 150));
        ShownEditor::load(e.ed->MacroText, lines(QStringLiteral("macro"), 150));
        app().MacroFile.title = QStringLiteral("my macros.m22");
        e.ed->setTabCaption(2, app().MacroFile.title);
        e.ed->selectTab(c.tabSelected);
        (e.ed->*c.command)();

        const QString title = c.macro ? QStringLiteral("my macros.m22") : app().JoystickFile.title;
        EXPECT_EQ(e.panel(1), QStringLiteral("Finished printing ") + title);
        const PdfText pdf = e.printed();
        ASSERT_GE(pdf.pageCount(), 2);
        const QList<PdfLine> first = pdf.page(0);
        ASSERT_GE(first.size(), 3);
        EXPECT_EQ(first[0].text, title);
        EXPECT_TRUE(first[0].bold);
        EXPECT_EQ(first[1].text, today());
        EXPECT_TRUE(first[1].bold);
        EXPECT_EQ(first[2].text, c.macro ? QStringLiteral("macro1") : QStringLiteral("BTN S1"));
        EXPECT_FALSE(first[2].bold);
        for (int p = 1; p < pdf.pageCount(); ++p) {
            EXPECT_FALSE(pdf.texts(p).contains(title)) << p;
            EXPECT_FALSE(pdf.texts(p).contains(today())) << p;
        }
        QStringList all;
        for (int p = 0; p < pdf.pageCount(); ++p)
            all += pdf.texts(p);
        EXPECT_TRUE(all.contains(c.macro ? QStringLiteral("macro150") : QStringLiteral("BTN S150")));
    }
}

TEST(EditorPrint, TheContextMenuPrintsTheSelectedTabsDocument)
{
    PrintingEditor e;
    ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1"));
    ShownEditor::load(e.ed->MacroText, QStringLiteral("fire=a"));
    e.ed->mnuViewTileVertically_Click();
    e.ed->selectTab(2);
    // Opened over the joystick box, but the macro tab is the selected one.
    whilePopupShown([&] { QTest::mouseClick(e.ed->JoystickText->viewport(), Qt::RightButton, {}, QPoint(20, 8)); },
                    [&](QMenu *menu) {
                        menu->setActiveAction(e.ed->mnuRHMPrint);
                        QTest::keyClick(menu, Qt::Key_Return);
                    });
    const PdfText pdf = e.printed();
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.texts(0), (QStringList{e.ed->tabCaption(2), today(), QStringLiteral("fire=a")}));
}

TEST(EditorPrint, NothingToPrintAndAPrinterThatFails)
{
    PrintingEditor e;
    // An empty document prints nothing and says nothing.
    e.mum->StatusBar->setPanelText(1, QStringLiteral("as it was"));
    e.ed->mnuFilePrintJoystick_Click();
    EXPECT_EQ(e.panel(1), QStringLiteral("as it was"));
    EXPECT_FALSE(QFile::exists(e.pdfPath));

    // A printer that cannot print: never "Finished printing".
    ShownEditor::load(e.ed->JoystickText, QStringLiteral("BTN S1"));
    currentPrinter().setOutputFileName(e.folder.file(QStringLiteral("no/such/folder/out.pdf")));
    e.ed->mnuFilePrintJoystick_Click();
    EXPECT_EQ(e.panel(1), app().JoystickFile.title + QStringLiteral(" not printed"));
}

TEST(EditorPrint, PrinterSetUpGoesToThePrinterThatPrints)
{
    PrintingEditor e;
    e.ed->mnuFilePrinterSetup_Click();
    ASSERT_EQ(e.dialogs.asked().size(), 1);
    EXPECT_EQ(e.dialogs.asked()[0].kind, QStringLiteral("printSetup"));
}
