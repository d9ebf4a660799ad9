#pragma once
// BarIconButton: the small round icon button of the entry metadata bar (pin, bookmark, image,
// attachments and, as AiIconButton, the AI actions): one Material icon in a role colour.

#include "core/theme/color_role.h"

#include <QAbstractButton>

#include <optional>

namespace penwick::metadata {

// Contract: draws its icon centred at kIconSize pixels in the current colour of its role, with
// a circle of kSplashRadius under the mouse, with keyboard focus and while pressed; the button
// is as large as that circle. An outlined icon is drawn as the outline of the glyph (for icons
// the font only has filled). A badge count above 0 shows in a small accent disc at the top
// right. Emits clicked() like any button; follows CurrentTheme.
class BarIconButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kIconSize = 16;
    static constexpr int kSplashRadius = 14;

    BarIconButton(char16_t icon, const QString& toolTip, ColorRole color, QWidget* parent = nullptr);

    char16_t icon() const { return icon_; }
    ColorRole colorRole() const { return color_; }
    bool isOutlined() const { return outlined_; }
    int badge() const { return badge_; }

    void setIcon(char16_t icon);
    void setColorRole(ColorRole color);
    void setOutlined(bool outlined);
    void setBadge(int count);  // 0: no badge

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    char16_t icon_;
    ColorRole color_;
    bool outlined_ = false;
    int badge_ = 0;
    bool hovered_ = false;
};

} // namespace penwick::metadata
