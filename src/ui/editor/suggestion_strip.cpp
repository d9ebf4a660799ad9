#include "ui/editor/suggestion_strip.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace penwick::editor {
namespace {

constexpr int kIconSize = 16;

QString css(ColorRole role) { return CurrentTheme::color(role).name(QColor::HexArgb); }

} // namespace

SuggestionStrip::SuggestionStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("suggestionStrip"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 8, 6);
    layout->setSpacing(8);

    icon_ = new QLabel(MaterialIcons::glyph(MaterialIcons::autoAwesome), this);
    icon_->setFont(MaterialIcons::font(kIconSize));
    label_ = new QLabel(QStringLiteral("Suggested tags:"), this);
    layout->addWidget(icon_);
    layout->addWidget(label_);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    chips_ = new QWidget;
    chipLayout_ = new QHBoxLayout(chips_);
    chipLayout_->setContentsMargins(0, 0, 0, 0);
    chipLayout_->setSpacing(6);
    chipLayout_->addStretch(1);
    scroll->setWidget(chips_);
    scroll->setFixedHeight(36);
    scroll_ = scroll;
    layout->addWidget(scroll, 1);

    close_ = new QToolButton(this);
    close_->setObjectName(QStringLiteral("dismissSuggestions"));
    close_->setToolTip(QStringLiteral("Dismiss"));
    close_->setAccessibleName(QStringLiteral("Dismiss"));
    close_->setText(MaterialIcons::glyph(MaterialIcons::clear));
    close_->setFont(MaterialIcons::font(kIconSize));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setAutoRaise(true);
    connect(close_, &QToolButton::clicked, this, &SuggestionStrip::dismissed);
    layout->addWidget(close_);

    restyle();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &SuggestionStrip::restyle);
}

void SuggestionStrip::setSuggestions(const QList<TagSuggestion>& suggestions)
{
    while (chipLayout_->count() > 1) {
        QLayoutItem* item = chipLayout_->takeAt(0);
        delete item->widget();
        delete item;
    }
    int at = 0;
    for (const TagSuggestion& suggestion : suggestions) {
        auto* chip = new QPushButton(suggestion.tag(), chips_);
        chip->setObjectName(QStringLiteral("suggestionChip"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setFixedHeight(26);
        chip->setToolTip(suggestion.toString());
        const QString tag = suggestion.tag();
        connect(chip, &QPushButton::clicked, this, [this, tag] { emit accepted(tag); });
        chipLayout_->insertWidget(at++, chip);
    }
    restyle();
}

void SuggestionStrip::restyle()
{
    const QString accent = css(ColorRole::accent);
    QColor wash = CurrentTheme::color(ColorRole::accent);
    wash.setAlpha(30);
    icon_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(accent));
    label_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(ColorRole::textMuted)));
    close_->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; border: none; }").arg(css(ColorRole::textMuted)));
    scroll_->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
        "QScrollBar:horizontal { height: 4px; background: transparent; margin: 0; }"
        "QScrollBar::handle:horizontal { background: %1; border-radius: 2px; min-width: 24px; }"
        "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }")
                               .arg(css(ColorRole::border)));
    chips_->setStyleSheet(QStringLiteral(
        "QPushButton#suggestionChip { color: %1; background: %2; border: 1px solid %1; border-radius: 12px;"
        " padding: 2px 10px; }"
        "QPushButton#suggestionChip:hover { background: %3; }")
                              .arg(accent, wash.name(QColor::HexArgb), css(ColorRole::border)));
    update();
}

void SuggestionStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
    painter.fillRect(QRect(0, height() - 1, width(), 1), CurrentTheme::color(ColorRole::border));
}

} // namespace penwick::editor
