#pragma once
// Small themed pieces the journal list panel is built from: an icon glyph that draws in one
// colour role of the current theme, and that role's colour at an opacity. Private to the
// panel's folder.

#include "core/theme/color_role.h"

#include <QWidget>

namespace penwick {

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

// The colour of role on screen now, at opacity alpha (0..1).
QColor roleColor(ColorRole role, qreal alpha = 1.0);

} // namespace penwick
