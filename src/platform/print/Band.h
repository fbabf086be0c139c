#pragma once

#include "platform/picture/Picture.h"
#include "platform/print/PageItem.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace qb::print {

class PageArea;

// A band of fixed height whose named controls are placed from the band's top left. A report
// fills, hides or re-fonts the controls for each row, then prints the band.
class Band {
public:
    explicit Band(int height) : m_height(height) {}

    int height() const { return m_height; }

    void addText(const QString& name, QRect box, const QString& text, const QFont& font,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    void addNumber(const QString& name, QRect box, const Picture& picture, const QFont& font,
                   Qt::Alignment alignment = Qt::AlignRight | Qt::AlignTop);
    void addLine(const QString& name, QPoint from, QPoint to, int width = 10);
    // A frame of `width`, filled when `fill` is given.
    void addBox(const QString& name, QRect box, int width = 10,
                std::optional<QColor> fill = std::nullopt);
    void addShade(const QString& name, QRect box, const QColor& fill);

    // Per row; an unknown name is a fault of the report, caught by its tests.
    void setText(const QString& name, const QString& text);
    void setNumber(const QString& name, std::int64_t units);
    void setFont(const QString& name, const QFont& font);
    // The smaller font a text prints in when it does not fit whole in its own.
    void setSmallerFont(const QString& name, const std::optional<QFont>& font);
    // Every control of the name: the items of a drawing share one, to be shown or hidden at once.
    void setVisible(const QString& name, bool visible);

    // Draws the visible controls with the band's top at `top` of the area. False when a number
    // did not fit (reported by the area).
    bool printOn(PageArea& area, int top) const;
    // The visible controls whose value would not print whole: a number that does not fit, a
    // text that would be cut.
    QStringList misfits() const;

private:
    struct Control {
        QString name;
        PageItem item;
        std::optional<Picture> picture;
        std::int64_t units = 0;
        bool visible = true;
        std::optional<QFont> smaller = std::nullopt;
    };
    Control& control(const QString& name);

    int m_height;
    std::vector<Control> m_controls;
};

} // namespace qb::print
