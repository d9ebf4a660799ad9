#pragma once
// FlatButton: the entry list's borderless buttons: an icon, a text, or both, drawn in one theme
// role's colour with a light wash under the mouse.

#include "core/theme/color_role.h"

#include <QAbstractButton>

namespace penwick {

// Contract: draws the icon (icon pixels, the Material Icons font; none when icon is 0) and
// after a 4 px gap the text (textSize counted as logical pixels, weight as given), centred,
// in the colour of role, or that colour at 38 % opacity while disabled. A click is the usual
// QAbstractButton click (clicked()). Colours follow CurrentTheme.
class FlatButton : public QAbstractButton {
public:
    FlatButton(char16_t icon, int iconSize, const QString& text, ColorRole role, QWidget* parent = nullptr);

    void setTextFont(int textSize, QFont::Weight weight);
    void setRole(ColorRole role);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // The colour the icon and text are drawn in now.
    QColor ink() const;

private:
    QFont textFont() const;

    char16_t icon_;
    int iconSize_;
    ColorRole role_;
    int textSize_ = 13;
    QFont::Weight weight_ = QFont::Medium;
    bool hovered_ = false;
};

} // namespace penwick
