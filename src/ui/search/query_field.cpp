/*
 * Draws a search box made of a frameless line edit inside a rounded outline that the widget paints
 * itself, with the magnifier painted in the left margin and a clear button on the right. The
 * widget filters the edit's focus events so the outline repaints in the focus colour. It also
 * recolours the edit's palette each time the theme changes.
 */
#include "ui/search/query_field.h"

#include "ui/kit/round_icon_button.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/role_ink.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

namespace penwick {
namespace {

constexpr int kIconSize = 20;
constexpr int kRadius = 8;
constexpr int kTextSize = 14;

} // namespace

QueryField::QueryField(const QString& hint, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    // The magnifier is painted in the left margin.
    row->setContentsMargins(12 + kIconSize + 8, 0, 6, 0);
    row->setSpacing(4);

    edit_ = new QLineEdit;
    edit_->setObjectName(QStringLiteral("queryEdit"));
    // Without the frame, the painted outline is the only border.
    edit_->setFrame(false);
    edit_->setPlaceholderText(hint);
    QFont f = edit_->font();
    f.setPixelSize(kTextSize);
    edit_->setFont(f);
    // Focus changes on the child do not repaint this widget, so the filter catches them.
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1);

    clear_ = new RoundIconButton(MaterialIcons::close, 18, ColorRole::textMuted, QStringLiteral("Clear"));
    clear_->setObjectName(QStringLiteral("clearQuery"));
    // Clicking Clear would otherwise pull the focus out of the edit and turn the outline back to
    // the border colour.
    clear_->setFocusPolicy(Qt::NoFocus);
    clear_->hide();
    row->addWidget(clear_);

    // The clear button tracks every text change, including text set from code.
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) { clear_->setVisible(!text.isEmpty()); });
    connect(clear_, &QAbstractButton::clicked, this, &QueryField::clearClicked);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &QueryField::restyle);
    restyle();
}

void QueryField::restyle()
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    setInk(*edit_, ColorRole::text);
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, roles.surface());
    // Base matches the painted surface, so the edit blends into the field.
    palette.setColor(QPalette::PlaceholderText, roles.textMuted());
    palette.setColor(QPalette::Highlight, roles.accent());
    palette.setColor(QPalette::HighlightedText, roles.background());
    edit_->setPalette(palette);
    update();
}

bool QueryField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();  // the outline follows the focus
    // The event is only watched and is passed on to the base handler.
    return QWidget::eventFilter(watched, event);
}

void QueryField::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = edit_->hasFocus();
    painter.setPen(QPen(focused ? roles.accent() : roles.border(), focused ? 1.5 : 1));
    painter.setBrush(roles.surface());
    // The 0.75 inset is half the 1.5 focused pen width, so the thicker stroke stays inside the
    // widget's rect.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), kRadius, kRadius);
    painter.setPen(roles.textMuted());
    painter.setFont(MaterialIcons::font(kIconSize));
    painter.drawText(QRect(12, 0, kIconSize, height()), Qt::AlignCenter, MaterialIcons::glyph(MaterialIcons::search));
}

} // namespace penwick
