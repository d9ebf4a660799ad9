#pragma once
// AiIconButton: the icon button that starts one AI action of the metadata bar.

#include "ui/metadata/bar_icon_button.h"

#include <functional>

namespace penwick::metadata {

// Contract: a BarIconButton (icon at 16 px in the given colour, tooltip, splash radius 14)
// that calls action when pressed. It keeps no state of its own.
class AiIconButton final : public BarIconButton {
    Q_OBJECT
public:
    AiIconButton(char16_t icon, const QString& toolTip, ColorRole color, std::function<void()> action,
                 QWidget* parent = nullptr)
        : BarIconButton(icon, toolTip, color, parent)
    {
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
    }
};

} // namespace penwick::metadata
