#pragma once
// Small themed pieces the journal list panel is built from: a text label and an icon glyph that
// each draw in one colour role of the current theme, and a round icon button. Private to the
// panel's folder.

#include "core/theme/color_role.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace penwick {

// Contract: a label in the colour of role (at alpha, 0..1) with a pixel-size font of the given
// weight; it follows theme changes. Sizes count one point as one logical pixel.
class RoleLabel final : public QLabel {
public:
    RoleLabel(const QString& text, int pixelSize, ColorRole role, QFont::Weight weight = QFont::Normal,
              QWidget* parent = nullptr);

    ColorRole role() const { return role_; }
    void setRole(ColorRole role);

private:
    void restyle();

    ColorRole role_;
};

// Contract: one Material icon, drawn centred in a square of its pixel size, in the colour of
// role at opacity alpha (0..1); follows theme changes.
class GlyphIcon final : public QWidget {
public:
    GlyphIcon(char16_t icon, int pixelSize, ColorRole role, qreal alpha = 1.0, QWidget* parent = nullptr);

    char16_t icon() const { return icon_; }
    ColorRole role() const { return role_; }
    void setIcon(char16_t icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char16_t icon_;
    int pixelSize_;
    ColorRole role_;
    qreal alpha_;
};

// Contract: a flat button showing one Material icon of iconSize pixels in the colour of role,
// with padding on every side and a faint round wash while the mouse is over it or Tab has
// brought the focus to it. Emits clicked() like any button; the tooltip, when given, is also
// its accessible name.
class IconButton final : public QAbstractButton {
public:
    IconButton(char16_t icon, int iconSize, ColorRole role, const QString& toolTip = {}, QWidget* parent = nullptr);

    char16_t icon() const { return icon_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    char16_t icon_;
    int iconSize_;
    ColorRole role_;
    bool hovered_ = false;
    bool keyboardFocus_ = false;  // focus reached by Tab: shown with the wash too
};

// The colour of role on screen now, at opacity alpha (0..1).
QColor roleColor(ColorRole role, qreal alpha = 1.0);

} // namespace penwick
