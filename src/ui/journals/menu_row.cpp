/*
 * Builds custom pop-up menu items. addMenuRow wraps a MenuRowWidget in a QWidgetAction owned by
 * the menu. A click on the row and QAction::trigger() both end in the action's triggered signal,
 * which closes the menu and then runs the caller's callback. The first item added to a menu also
 * applies the shared menu look.
 */
#include "ui/journals/menu_row.h"

#include "ui/journals/role_widgets.h"
#include "ui/kit/menu_look.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>

#include <utility>

namespace penwick {
namespace {

constexpr int kIconSize = 18;
constexpr int kIconGap = 8;
constexpr int kLabelSize = 13;
constexpr int kRowPaddingH = 14;
constexpr int kRowPaddingV = 8;
constexpr int kMinimumWidth = 150;
constexpr qreal kHoverWash = 0.08;

class MenuRowWidget final : public QWidget {
public:
    MenuRowWidget(char16_t icon, ColorRole iconRole, const QString& label, ColorRole labelRole, QWidgetAction& action)
        : action_(&action)
    {
        setMouseTracking(true);
        setMinimumWidth(kMinimumWidth);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kRowPaddingH, kRowPaddingV, kRowPaddingH, kRowPaddingV);
        row->setSpacing(kIconGap);
        row->addWidget(new GlyphIcon(icon, kIconSize, iconRole));
        auto* text = new ThemedLabel(label, kLabelSize, labelRole);
        // Presses and releases over the label reach the row, so the whole row is clickable.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 1);
        connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The hover wash is the text colour at 8% opacity and is drawn only under the mouse.
        // Otherwise the menu's own surface shows through.
        if (!underMouse())
            return;
        QPainter painter(this);
        painter.fillRect(rect(), roleColor(ColorRole::text, kHoverWash));
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // This fires only for a left release inside the row, and only while the action still
        // exists; the action can be deleted together with its menu.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action_)
            action_->trigger();
    }

private:
    QPointer<QWidgetAction> action_;
};

} // namespace

QWidgetAction* addMenuRow(QMenu& menu, char16_t icon, ColorRole iconRole, const QString& label, ColorRole labelRole,
                          std::function<void()> onTrigger)
{
    if (menu.actions().isEmpty())
        useMenuLook(menu);
    auto* action = new QWidgetAction(&menu);
    action->setText(label);
    action->setDefaultWidget(new MenuRowWidget(icon, iconRole, label, labelRole, *action));
    QObject::connect(action, &QAction::triggered, &menu, [menu = &menu, run = std::move(onTrigger)] {
        // Because the menu closes first, a callback that opens a dialog does so with the menu
        // already gone. An empty callback just closes the menu.
        menu->close();
        if (run)
            run();
    });
    menu.addAction(action);
    return action;
}

} // namespace penwick
