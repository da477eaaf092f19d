// The four controller pictures of the Composer's first tab, drawn by the program: the stick of the
// F-22 Pro and F-16 FLCS, the stick of the PFCS, Top Gun and FCS, the TQS throttle and the WCS
// throttle. Each carries its clickable labels (BTN_3, HAT_0, TRIG, ROTARY_7, ...) inside its outline.
#pragma once
#include <QLabel>
#include <QList>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <QWidget>

// A transparent label laid over a picture; a left click emits clicked(). Its border is the PORT
// label's mode: a fixed single border is on, none is off.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLabel(const QString &caption, QWidget *parent = nullptr);
    // 1 a fixed single border, 0 none.
    int borderStyle() const;
    Q_INVOKABLE void setBorderStyle(int style);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class ControllerPicture : public QWidget {
    Q_OBJECT
public:
    enum Kind { F22Stick = 0, FcsStick = 1, TqsThrottle = 2, WcsThrottle = 3 };

    // Where each label of a picture lies (object name, caption, place in the picture).
    struct Place {
        QString name;
        QString caption;
        QRect rect;
    };
    static QList<Place> places(Kind kind);
    // The drawn outline of a picture in its own coordinates.
    static QPainterPath outline(Kind kind);
    static QSize pictureSize();

    explicit ControllerPicture(Kind kind, QWidget *parent = nullptr);
    Kind kind() const { return m_kind; }
    QList<PictureLabel *> labels() const { return m_labels; }
    QSize sizeHint() const override { return pictureSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QList<PictureLabel *> m_labels;
};
