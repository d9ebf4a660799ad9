/*
 * Draws a ranked list of tags as fixed-height rows: an elided name on the left, a rounded track
 * whose accent fill is sized by fillShare, and the count right-aligned. setTags stores the list,
 * sets the widget's height from the row count and schedules a repaint, and paintEvent draws every
 * row from the current theme's colours. A theme change also triggers a repaint.
 */
#include "ui/insights/top_tag_rows.h"

#include "ui/insights/chart_ink.h"
#include "ui/theme/current_theme.h"

#include <QPainter>

#include <algorithm>

namespace penwick {

namespace {
constexpr int kTrackHeight = 8;
constexpr int kGap = 12;
} // namespace

TopTagRows::TopTagRows(QWidget* parent) : QWidget(parent)
{
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void TopTagRows::setTags(QList<TagCount> tags)
{
    tags_ = std::move(tags);
    // The height follows the tag count: five tags give 5 × 28 = 140 px, and an empty list gives 0.
    setFixedHeight(int(tags_.size()) * kRowHeight);
    update();
}

double TopTagRows::fillShare(const QList<TagCount>& tags, qsizetype row)
{
    // Starting at 1 keeps the division defined, so all-zero counts give every row a share of 0.
    // With counts 12, 6 and 3, the second row gets 6 / 12 = 0.5.
    int max = 1;
    for (const TagCount& tag : tags)
        max = std::max(max, tag.count);
    return double(tags[row].count) / max;
}

void TopTagRows::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont nameFont = chartFont(13);
    const QFont countFont = chartFont(12);
    const double trackLeft = kNameWidth + kGap;
    // The track gets what is left after the name column, the count column and both gaps. A 300 px
    // widget gives 300 − 110 − 40 − 24 = 126 px, and anything narrower than 174 px is clamped to
    // 0.
    const double trackWidth = std::max(0, width() - kNameWidth - kCountWidth - 2 * kGap);
    for (qsizetype i = 0; i < tags_.size(); ++i) {
        const QRectF row(0, double(i * kRowHeight), width(), kRowHeight);
        painter.setFont(nameFont);
        painter.setPen(roles.text());
        painter.drawText(QRectF(0, row.top(), kNameWidth, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(nameFont).elidedText(tags_[i].name, Qt::ElideRight, kNameWidth));

        const QRectF track(trackLeft, row.center().y() - kTrackHeight / 2.0, trackWidth, kTrackHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(roles.surface());
        painter.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
        QRectF fill = track;
        fill.setWidth(trackWidth * fillShare(tags_, i));
        painter.setBrush(withOpacity(roles.accent(), 0.6));
        painter.drawRoundedRect(fill, kTrackHeight / 2.0, kTrackHeight / 2.0);

        painter.setFont(countFont);
        painter.setPen(roles.textMuted());
        painter.drawText(QRectF(width() - kCountWidth, row.top(), kCountWidth, kRowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(tags_[i].count));
    }
}

} // namespace penwick
