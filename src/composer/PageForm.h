// The Composer's form tabs (range, antenna, throttle, axes): an inner tab control of "Type" pages,
// each a column of captioned boxes and an Insert button that builds the page's statement and
// inserts it on a line of its own.
#pragma once
#include "composer/rules/RangeStatements.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ToggleLabel;

class PageForm : public QWidget {
    Q_OBJECT
public:
    // The tab of SSTab1 (1 range, 2 antenna, 3 throttle, 4 axes).
    PageForm(int tab, QWidget *parent = nullptr);

    int tab() const { return m_tab; }
    // The inner tab control's page change: default button and focus of that page.
    void innerPageChosen(int page);
    // SSTab1 has just shown this tab: page "Type 1", its Insert button the default, focus in its first box.
    void activated();
    // The axes tab: makes axis 0 (X), 1 (Y) or 2 (rudder) the chosen one (ToggleButton1_Click).
    void ToggleButton1_Click(int Index);
    // The keyword the axis choice gives now.
    QString axisKeyword() const;
    std::array<ToggleLabel *, 3> ToggleButton1{};

private:
    struct Field {
        QString caption;
        QString name;
    };
    struct Page {
        QString caption;
        QList<Field> fields;
        QString button;
        std::function<ComposerStatements::Statement(const QStringList &)> build;
        QString focus; // empty: the focus stays
    };
    QList<Page> pagesOfTab();
    void buildPage(const Page &page, int &labelIndex);
    void buildThrottleMisc();
    void insertPage(int page);
    QLineEdit *field(const QString &name) const;

    int m_tab;
    QTabWidget *m_inner = nullptr;
    QList<Page> m_pages;
    QList<QPushButton *> m_buttons; // one per page, the misc page's "@digitalthrottle" last
};
