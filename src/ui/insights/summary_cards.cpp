/*
 * Builds and paints the four summary cards. summaryFigures turns Stats into icon, value and
 * caption triples, and SummaryCards lays them out in a grid of one to four columns derived from
 * its width. It reports height-for-width, so the layout gives it as many card rows as that width
 * needs. setFigures requests a new geometry because the figure count changes the number of rows.
 */
#include "ui/insights/summary_cards.h"

#include "services/entry_statistics.h"
#include "ui/insights/chart_ink.h"
#include "ui/insights/statistics_texts.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QPainter>

#include <algorithm>

namespace penwick {

namespace {

constexpr char16_t kArticleIcon = 0xef42;
constexpr char16_t kTextFieldsIcon = 0xe262;
constexpr char16_t kShortTextIcon = 0xe261;
constexpr char16_t kFireIcon = 0xef55;
constexpr int kPadding = 16;

} // namespace

QList<SummaryFigure> summaryFigures(const Stats& stats)
{
    // The word total is shortened through compactCount; the other three show full numbers, the
    // streak with " days" appended.
    return {{kArticleIcon, QString::number(stats.totalEntries), QStringLiteral("Total Entries")},
            {kTextFieldsIcon, compactCount(stats.totalWords), QStringLiteral("Total Words")},
            {kShortTextIcon, QString::number(stats.avgWords), QStringLiteral("Avg. Words/Entry")},
            {kFireIcon, QString::number(stats.streak) + QStringLiteral(" days"), QStringLiteral("Writing Streak")}};
}

SummaryCards::SummaryCards(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // With height-for-width set, the parent layout asks heightForWidth, so on a narrow panel the
    // cards wrap onto more rows and the widget grows to fit.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void SummaryCards::setFigures(QList<SummaryFigure> figures)
{
    figures_ = std::move(figures);
    // The figure count can change the number of rows, so the geometry is invalidated before the
    // repaint.
    updateGeometry();
    update();
}

int SummaryCards::columnsAt(int width)
{
    // n cards with gaps need n * min + (n - 1) * gap, which is why kGap is added to the width
    // before dividing; the result is clamped to 1 to 4.
    return std::clamp((width + kGap) / (kCardMinWidth + kGap), 1, 4);
}

int SummaryCards::heightForWidth(int width) const
{
    // An empty list counts as one card, so the widget keeps one card's height, and the columns
    // never exceed the card count: 4 cards in 3 columns take 2 lines.
    const int count = std::max<int>(1, int(figures_.size()));
    const int columns = std::min(columnsAt(width), count);
    const int lines = (count + columns - 1) / columns;
    return lines * kCardHeight + (lines - 1) * kGap;
}

QSize SummaryCards::sizeHint() const
{
    // The preferred size is one row of four minimum-width cards.
    return {4 * kCardMinWidth + 3 * kGap, heightForWidth(4 * kCardMinWidth + 3 * kGap)};
}

void SummaryCards::paintEvent(QPaintEvent*)
{
    if (figures_.isEmpty())
        return;
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The cards share the width equally after the gaps; only when the width forces a single column
    // can a card be narrower than the minimum.
    const int columns = std::min<int>(columnsAt(width()), int(figures_.size()));
    const double cardWidth = double(width() - (columns - 1) * kGap) / columns;
    for (qsizetype i = 0; i < figures_.size(); ++i) {
        const SummaryFigure& figure = figures_[i];
        // Cards fill rows left to right: with 3 columns, card 3 starts the second line.
        const QRectF card(int(i % columns) * (cardWidth + kGap), int(i / columns) * (kCardHeight + kGap), cardWidth,
                          kCardHeight);
        painter.setPen(QPen(roles.border(), 1));
        painter.setBrush(roles.surface());
        painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);

        const QRectF inner = card.adjusted(kPadding, 12, -kPadding, -12);
        painter.setPen(roles.accent());
        painter.setFont(MaterialIcons::font(24));
        painter.drawText(QRectF(inner.left(), inner.top(), 24, 24), Qt::AlignCenter, MaterialIcons::glyph(figure.icon));
        painter.setPen(roles.text());
        painter.setFont(chartFont(24, QFont::Bold));
        painter.drawText(QRectF(inner.left(), inner.top() + 28, inner.width(), 32), Qt::AlignLeft | Qt::AlignVCenter,
                         figure.value);
        painter.setPen(roles.textMuted());
        const QFont captionFont = chartFont(12);
        painter.setFont(captionFont);
        // Only the caption is elided to the card's inner width; the value is drawn as it is.
        painter.drawText(QRectF(inner.left(), inner.top() + 62, inner.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(captionFont).elidedText(figure.caption, Qt::ElideRight, int(inner.width())));
    }
}

} // namespace penwick
