/*
 * Maps each ColorRole to the spelling of its enumerator, for places where a role has to appear as
 * text.
 */
#include "core/theme/color_role.h"

namespace penwick {

QString colorRoleName(ColorRole role)
{
    switch (role) {
    case ColorRole::background:
        return QStringLiteral("background");
    case ColorRole::text:
        return QStringLiteral("text");
    case ColorRole::surface:
        return QStringLiteral("surface");
    case ColorRole::textMuted:
        return QStringLiteral("textMuted");
    case ColorRole::accent:
        return QStringLiteral("accent");
    case ColorRole::border:
        return QStringLiteral("border");
    case ColorRole::success:
        return QStringLiteral("success");
    case ColorRole::warning:
        return QStringLiteral("warning");
    case ColorRole::error:
        return QStringLiteral("error");
    }
    // The switch names every enumerator, so only a value outside the enum, such as an integer cast
    // to ColorRole, reaches this empty string.
    return {};
}

} // namespace penwick
