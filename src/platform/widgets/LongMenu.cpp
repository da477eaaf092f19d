#include "platform/widgets/LongMenu.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>

namespace {
class OneColumnStyle : public QProxyStyle {
public:
    explicit OneColumnStyle(const QString &key) : QProxyStyle(key) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *oneColumnStyle()
{
    // One per application style: a later change of that style gets a proxy of its own.
    static QPointer<OneColumnStyle> style;
    const QString key = QApplication::style()->name();
    if (!style || style->baseStyle()->name() != key) {
        style = new OneColumnStyle(key);
        style->setParent(qApp);
    }
    return style;
}
} // namespace

void LongMenu::keepOneColumn(QMenu *menu)
{
    if (menu)
        menu->setStyle(oneColumnStyle());
}

void LongMenu::insertActions(QMenu *menu, QAction *before, const QList<QAction *> &actions)
{
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        menu->insertAction(before, actions.at(i));
        before = actions.at(i);
    }
}
