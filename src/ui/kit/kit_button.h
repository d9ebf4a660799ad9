#pragma once
// KitButton: the base of every button a view paints itself. Hover, press, check and focus are
// Qt's own state, read through state(); the base repaints on each change and on every theme
// change, so a variant only sizes itself and draws.

#include <QPushButton>
#include <QColor>
#include <QRectF>
#include <QStyle>

class QPainter;

namespace penwick {

// Contract: a push button (so a dialog's default button and a drop-down menu work as Qt has
// them) that draws nothing of the style's: a variant paints in paintEvent from state() and the
// theme's roles. state() is what the style would be handed: State_Enabled, State_MouseOver
// while the mouse is over it, State_Sunken while pressed, State_On while checked,
// State_HasFocus, and State_KeyboardFocusChange while its window shows keyboard focus.
// Not auto-default (Return presses it only when it is made the default); a press anywhere in
// its rectangle counts; a hand cursor points at it.
class KitButton : public QPushButton {
    Q_OBJECT
public:
    explicit KitButton(QWidget* parent = nullptr);

    QStyle::State state() const;
    bool isHovered() const { return state() & QStyle::State_MouseOver; }
    // Focus the user can see: it came from the keyboard (Tab, Backtab or a shortcut).
    bool hasKeyboardFocus() const;

    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // The wash variants lay under their content: color (with its alpha) over box with rounded
    // corners of radius (a circle when radius is half of a square box).
    static void paintWash(QPainter& painter, const QRectF& box, const QColor& color, qreal radius);
    // color at alpha (0 to 1).
    static QColor withAlpha(QColor color, qreal alpha);
};

} // namespace penwick
