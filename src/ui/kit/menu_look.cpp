#include "ui/kit/menu_look.h"

#include "ui/theme/current_theme.h"

#include <QMenu>

namespace penwick {
namespace {

constexpr int kTextSize = 13;
constexpr float kSelectedAlpha = 0.15f;

// Qt's menus take a border and item padding only from a style sheet; this is the one place
// that writes it.
QString menuSheet()
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QColor selected = roles.accent();
    selected.setAlphaF(kSelectedAlpha);
    return QStringLiteral("QMenu { background: %1; color: %2; border: 1px solid %3; padding: 4px 0; }"
                          "QMenu::item { padding: 6px 24px 6px 16px; }"
                          "QMenu::item:selected { background: %4; }")
        .arg(roles.surface().name(QColor::HexArgb), roles.text().name(QColor::HexArgb),
             roles.border().name(QColor::HexArgb), selected.name(QColor::HexArgb));
}

} // namespace

void useMenuLook(QMenu& menu)
{
    QFont font = menu.font();
    font.setPixelSize(kTextSize);
    menu.setFont(font);
    const auto apply = [&menu] { menu.setStyleSheet(menuSheet()); };
    apply();
    QObject::connect(&CurrentTheme::instance(), &CurrentTheme::changed, &menu, apply);
}

} // namespace penwick
