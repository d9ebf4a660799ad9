/*
 * Draws one pool row of the list and turns mouse input into requests that carry the pool's id.
 * display() stores the id, the selection and the enabled flag, which paintEvent(), the eye's click
 * handler and buildMenu() read later. A left release inside the tile requests selection, the eye
 * requests a toggle, and a secondary click opens a menu built fresh each time.
 */
#include "ui/prompts/pool_tile.h"

#include "ui/kit/menu_look.h"
#include "ui/kit/round_icon_button.h"
#include "ui/prompts/prompt_icons.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/themed_label.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kNameSize = 14;
constexpr int kDescriptionSize = 12;
constexpr int kBarWidth = 3;
// Alpha out of 255 for the accent tint behind a selected tile; the left bar is painted at full
// accent.
constexpr int kSelectedAlpha = 30;

} // namespace

PoolTile::PoolTile(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("poolTile"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(8);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    name_ = new ThemedLabel(QString(), kNameSize, ColorRole::text, QFont::Medium);
    name_->setObjectName(QStringLiteral("poolName"));
    name_->setElided(true);
    texts->addWidget(name_);
    description_ = new ThemedLabel(QString(), kDescriptionSize, ColorRole::textMuted);
    description_->setObjectName(QStringLiteral("poolDescription"));
    description_->setElided(true);
    texts->addWidget(description_);
    row->addLayout(texts, 1);

    eye_ = new RoundIconButton(prompt_icons::visibility, 18, ColorRole::accent, QStringLiteral("Enabled"));
    eye_->setObjectName(QStringLiteral("poolEnabledToggle"));
    // The lambda reads poolId_ at click time, so the eye acts for the pool displayed last.
    connect(eye_, &QAbstractButton::clicked, this, [this] { emit toggleRequested(poolId_); });
    row->addWidget(eye_);

    // Repaint on theme change, since paintEvent() reads the accent colour while painting.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void PoolTile::display(const PromptPool& pool, bool selected)
{
    poolId_ = pool.id();
    selected_ = selected;
    enabled_ = pool.enabled();
    name_->setFullText(pool.name());
    name_->setRole(pool.enabled() ? ColorRole::text : ColorRole::textMuted);
    description_->setFullText(pool.description().value_or(QString()));
    // A pool without a description hides the second line instead of showing an empty one.
    description_->setVisible(pool.description().has_value());
    eye_->setIcon(pool.enabled() ? prompt_icons::visibility : prompt_icons::visibilityOff);
    eye_->setColorRole(pool.enabled() ? ColorRole::accent : ColorRole::textMuted);
    eye_->setToolTip(pool.enabled() ? QStringLiteral("Disable") : QStringLiteral("Enable"));
    eye_->setAccessibleName(eye_->toolTip());
    setAccessibleName(pool.name());
    // Needed because the selection tint is painted by this widget, not held by a child.
    update();
}

QMenu* PoolTile::buildMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("poolMenu"));
    useMenuLook(*menu);
    // The id is copied when the menu is built, so its actions target that pool even if display()
    // gives the tile another pool while the menu is open.
    const QString id = poolId_;
    menu->addAction(QStringLiteral("Edit"), this, [this, id] { emit editRequested(id); });
    menu->addAction(enabled_ ? QStringLiteral("Disable") : QStringLiteral("Enable"), this,
                    [this, id] { emit toggleRequested(id); });
    menu->addAction(QStringLiteral("Delete"), this, [this, id] { emit deleteRequested(id); });
    return menu;
}

void PoolTile::paintEvent(QPaintEvent*)
{
    if (!selected_)
        return;
    QPainter painter(this);
    QColor tint = CurrentTheme::color(ColorRole::accent);
    tint.setAlpha(kSelectedAlpha);
    painter.fillRect(rect(), tint);
    painter.fillRect(QRect(0, 0, kBarWidth, height()), CurrentTheme::color(ColorRole::accent));
}

void PoolTile::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // Only a left-button release inside the tile selects, so pressing and then dragging off the
    // tile cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit selectRequested(poolId_);
}

void PoolTile::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = buildMenu();
    // Each menu deletes itself on close; the next secondary click builds one with the current
    // Enable or Disable label.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace penwick
