#pragma once
// AiIconButton: the icon button that starts one AI action of the metadata bar.

#include "ui/metadata/bar_button_look.h"
#include "ui/kit/round_icon_button.h"

#include <functional>

namespace penwick::metadata {

// Contract: a round icon button in the bar's look (icon at 16 px in the given colour, tooltip,
// splash radius 14) that calls action when pressed. It keeps no state of its own.
class AiIconButton final : public RoundIconButton {
    Q_OBJECT
public:
    AiIconButton(char16_t icon, const QString& toolTip, ColorRole color, std::function<void()> action,
                 QWidget* parent = nullptr)
        : RoundIconButton(icon, kBarIconSize, color, toolTip, parent)
    {
        useBarLook(*this);
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
    }
};

} // namespace penwick::metadata
