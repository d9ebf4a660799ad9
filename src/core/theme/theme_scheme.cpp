#include "core/theme/theme_scheme.h"

namespace penwick {

ThemeScheme::ThemeScheme(const std::array<QRgb, kColorRoleCount>& argb)
{
    for (std::size_t i = 0; i < kColorRoleCount; ++i)
        colors_[i] = QColor::fromRgba(argb[i]);
}

} // namespace penwick
