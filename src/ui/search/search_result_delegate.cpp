/*
 * Paints each search result row by hand from the model's roles. The wash and divider come first,
 * then the journal badge at the top right with the title elided into the room to its left. Next is
 * the highlighted snippet, laid out in a QTextDocument and cut to two lines, and last the date and
 * relevance dots along the bottom. Row height is fixed by sizeHint, and every position is taken
 * from the padded content rectangle: the title line sits at its top and the date line at its
 * bottom.
 */
#include "ui/search/search_result_delegate.h"

#include "ui/search/search_result_model.h"
#include "ui/search/search_texts.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace penwick {
namespace {

constexpr int kPadH = 16;
constexpr int kPadV = 12;
constexpr int kTitleSize = 14;
constexpr int kTitleHeight = 20;
constexpr int kBadgeSize = 11;
constexpr int kSnippetSize = 13;
constexpr int kSnippetLines = 2;
constexpr int kMetaSize = 12;
constexpr int kDotDiameter = 6;
constexpr int kDotGap = 3;

QColor blend(const QColor& over, qreal alpha, const QColor& under)
{
    return QColor::fromRgbF(float(over.redF() * alpha + under.redF() * (1 - alpha)),
                            float(over.greenF() * alpha + under.greenF() * (1 - alpha)),
                            float(over.blueF() * alpha + under.blueF() * (1 - alpha)));
}

QFont sized(QFont font, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Lays the snippet out at width; when it needs more than two lines, cuts it where the second
// line ends and adds an ellipsis, shortening until it fits.
void fitSnippet(QTextDocument& doc, QString snippet, const QString& query, const SnippetInk& ink, int width)
{
    doc.setTextWidth(width);
    doc.setHtml(buildHighlightedSnippet(snippet, query, ink));
    // At most eight tries. If the text still needs more than two lines after them, it is drawn as
    // it stands, and the clip rectangle in paint cuts it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QTextBlock block = doc.firstBlock();
        QTextLayout* layout = block.layout();
        // Done when the document has a single block of at most two lines. More than one block
        // counts as too long even when it is short.
        if (doc.blockCount() == 1 && (!layout || layout->lineCount() <= kSnippetLines))
            return;
        // The cut point is the end of the second laid-out line, used as an index into the snippet
        // string. Each attempt takes off 2 characters plus 3 more per earlier attempt. For
        // example, if the second line ends at 120, the first attempt keeps 118 characters plus the
        // ellipsis.
        int end = int(snippet.size());
        if (layout && layout->lineCount() > kSnippetLines)
            end = layout->lineAt(kSnippetLines - 1).textStart() + layout->lineAt(kSnippetLines - 1).textLength();
        end = std::max(0, std::min(end, int(snippet.size())) - 2 - attempt * 3);
        snippet = snippet.left(end).trimmed() + QChar(0x2026);
        // Newlines become spaces in the shortened text.
        snippet.replace(QLatin1Char('\n'), QLatin1Char(' '));
        doc.setHtml(buildHighlightedSnippet(snippet, query, ink));
    }
}

} // namespace

// Every row is the full view width and kRowHeight high, whatever it holds.
QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    // Selected rows get a 10 % accent wash and hovered rows a 5 % text wash; selection wins when
    // both apply.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(row, blend(roles.accent(), 0.10, roles.background()));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, blend(roles.text(), 0.05, roles.background()));
    // The divider goes on the bottom pixel line of every row except the last.
    if (index.row() + 1 < index.model()->rowCount())
        painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), roles.border());

    const QRect content = row.adjusted(kPadH, kPadV, -kPadH, -kPadV);

    // Title line: the badge at the right, the title cut to what is left.
    const QString badge = index.data(SearchResultModel::JournalTitleRole).toString();
    const QFont badgeFont = sized(option.font, kBadgeSize, QFont::Medium);
    const QFontMetrics badgeMetrics(badgeFont);
    const int badgeText = int(std::ceil(QFontMetricsF(badgeFont).horizontalAdvance(badge))) + 1;
    // The badge is its text width plus 12 px of padding, but never more than half the content
    // width. The width is rounded up and 1 px added, so 60.3 px of text gives 61 + 1 + 12 = 74 px.
    const int badgeWidth = std::min(badgeText + 12, content.width() / 2);
    // The box is 4 px taller than the font and centred vertically in the 20 px title line.
    const QRect badgeBox(content.right() - badgeWidth + 1, content.top() + (kTitleHeight - badgeMetrics.height() - 4) / 2,
                         badgeWidth, badgeMetrics.height() + 4);
    QColor badgeFill = roles.accent();
    badgeFill.setAlphaF(0.12f);
    painter->setPen(Qt::NoPen);
    painter->setBrush(badgeFill);
    painter->drawRoundedRect(badgeBox, 4, 4);
    painter->setFont(badgeFont);
    painter->setPen(roles.accent());
    painter->drawText(badgeBox.adjusted(6, 0, -6, 0), Qt::AlignCenter,
                      badgeMetrics.elidedText(badge, Qt::ElideRight, badgeBox.width() - 12));

    const QFont titleFont = sized(option.font, kTitleSize, QFont::DemiBold);
    // The title gets the content width minus the badge and an 8 px gap.
    const QRect titleBox(content.left(), content.top(), content.width() - badgeWidth - 8, kTitleHeight);
    painter->setFont(titleFont);
    painter->setPen(roles.text());
    painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(titleFont).elidedText(index.data().toString(), Qt::ElideRight, titleBox.width()));

    // Snippet: two lines at most.
    const QFont snippetFont = sized(option.font, kSnippetSize);
    const int snippetTop = content.top() + kTitleHeight + 4;
    const int lineHeight = QFontMetrics(snippetFont).lineSpacing();
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(snippetFont);
    const SnippetInk ink{roles.textMuted(), roles.accent(), blend(roles.accent(), 0.12, roles.background())};
    fitSnippet(doc, index.data(SearchResultModel::SnippetRole).toString(), index.data(SearchResultModel::QueryRole).toString(), ink,
               content.width());
    // The document draws from its own origin, so the painter is moved to the snippet's place and
    // then moved back. The clip is two line spacings plus 2 px high.
    painter->translate(content.left(), snippetTop);
    doc.drawContents(painter, QRectF(0, 0, content.width(), lineHeight * kSnippetLines + 2));
    painter->translate(-content.left(), -snippetTop);

    // Date line, with the relevance dots at the far right.
    const QRect metaBox(content.left(), content.bottom() - 16 + 1, content.width(), 16);
    painter->setPen(roles.textMuted());
    painter->setFont(MaterialIcons::font(kMetaSize));
    painter->drawText(QRect(metaBox.left(), metaBox.top(), kMetaSize, metaBox.height()), Qt::AlignCenter,
                      MaterialIcons::glyph(MaterialIcons::calendarToday));
    painter->setFont(sized(option.font, kMetaSize));
    painter->drawText(metaBox.adjusted(kMetaSize + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(SearchResultModel::DateRole).toString());

    const RelevanceDots dots = relevanceDots(index.data(SearchResultModel::ScoreRole).toDouble());
    QColor dotColor = roles.accent();
    dotColor.setAlphaF(float(dots.opacity));
    painter->setPen(Qt::NoPen);
    painter->setBrush(dotColor);
    // The dots are right-aligned: x starts at the right edge plus 1, minus count times 9, plus the
    // 3 px gap that follows the last dot. For example, 3 dots on a box whose right is 400 start at
    // 401 - 27 + 3 = 377 and sit at 377, 386 and 395, the last covering 395 to 400.
    int x = metaBox.right() + 1 - dots.count * (kDotDiameter + kDotGap) + kDotGap;
    const int y = metaBox.top() + (metaBox.height() - kDotDiameter) / 2;
    for (int i = 0; i < dots.count; ++i, x += kDotDiameter + kDotGap)
        painter->drawEllipse(QRect(x, y, kDotDiameter, kDotDiameter));

    painter->restore();
}

} // namespace penwick
