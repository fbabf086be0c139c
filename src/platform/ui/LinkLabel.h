#pragma once

#include <QLabel>

namespace qb {

// A text that behaves like a web link: a hand cursor over it, blue while the mouse is over it,
// black otherwise; a left press (or Enter or Space when it has the focus) is a click.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    static QColor normalColour() { return Qt::black; }
    static QColor hoverColour() { return Qt::blue; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setColour(const QColor& colour);
};

} // namespace qb
