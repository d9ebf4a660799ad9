/*
 * Builds the recent-searches card: a rounded panel holding a header row and a scrolling column of
 * HistoryRow buttons, one per string given to setHistory. The rows are rebuilt whenever a
 * different list arrives. Each row's click becomes picked() with that row's text, and the header's
 * Clear button forwards to clearClicked(). fittingHeight() lets the owner size the card from the
 * stored list.
 */
#include "ui/search/recent_searches_card.h"

#include "ui/kit/flat_button.h"
#include "ui/kit/kit_button.h"
#include "ui/kit/rounded_panel.h"
#include "ui/kit/scroll_look.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/themed_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kHeaderHeight = 36;
constexpr int kRowHeight = 36;
constexpr int kIconSize = 16;
constexpr int kTextSize = 13;

// One recent search: a history icon and the query on one line, cut with an ellipsis.
class HistoryRow final : public KitButton {
public:
    explicit HistoryRow(const QString& text) : text_(text)
    {
        setObjectName(QStringLiteral("recentSearch"));
        setText(text);
        setAccessibleName(text);
        setFocusPolicy(Qt::NoFocus);
        setFixedHeight(kRowHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // The narrow hint keeps a long query from widening the card. With the Expanding policy the row
    // fills the width it is given and cuts its text to fit.
    QSize sizeHint() const override { return {120, kRowHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TesselThemeExtension& roles = CurrentTheme::instance().roles();
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // A light wash while hovered (5%) and a stronger one while pressed (10%).
        if (isHovered() || isDown())
            painter.fillRect(rect(), withAlpha(roles.text(), isDown() ? 0.10 : 0.05));
        painter.setPen(roles.textMuted());
        painter.setFont(MaterialIcons::font(kIconSize));
        painter.drawText(QRect(12, 0, kIconSize, height()), Qt::AlignCenter, MaterialIcons::glyph(MaterialIcons::history));
        QFont f = font();
        f.setPixelSize(kTextSize);
        painter.setFont(f);
        painter.setPen(roles.text());
        // Text starts at x 38 (12 + 16 + 10) and keeps 12 pixels on the right, so a 300-wide row
        // has 250 pixels for the query.
        const QRect textBox(12 + kIconSize + 10, 0, width() - (12 + kIconSize + 10) - 12, height());
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(f).elidedText(text_, Qt::ElideRight, textBox.width()));
    }

private:
    QString text_;
};

} // namespace

RecentSearchesCard::RecentSearchesCard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("recentSearches"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new RoundedPanel(8);
    outer->addWidget(panel);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 1, 1, 4);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 0, 4, 0);
    header->addWidget(new ThemedLabel(QStringLiteral("Recent Searches"), 12, ColorRole::textMuted, QFont::DemiBold));
    header->addStretch(1);
    auto* clear = new FlatButton(0, 0, QStringLiteral("Clear"), ColorRole::accent);
    clear->setObjectName(QStringLiteral("clearHistory"));
    clear->setTextFont(12, QFont::Medium);
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setFixedHeight(28);
    header->addWidget(clear);
    auto* headerBox = new QWidget;
    headerBox->setFixedHeight(kHeaderHeight);
    headerBox->setLayout(header);
    column->addWidget(headerBox);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useClearBackground(*scroll);
    useThinScrollBar(*scroll->verticalScrollBar(), 8, 2);
    auto* list = new QWidget;
    rows_ = new QVBoxLayout(list);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    // This stretch keeps the rows at the top and must stay the last item: setHistory deletes
    // everything before it and inserts new rows ahead of it.
    rows_->addStretch(1);
    scroll->setWidget(list);
    useClearBackground(*scroll);
    column->addWidget(scroll, 1);

    connect(clear, &QAbstractButton::clicked, this, &RecentSearchesCard::clearClicked);
}

void RecentSearchesCard::setHistory(const QStringList& history)
{
    // An equal list leaves the existing rows, and their hover state, untouched.
    if (history == history_)
        return;
    history_ = history;
    // Items are taken from the front until only the stretch is left. Each row widget is deleted
    // along with its layout item.
    while (rows_->count() > 1) {
        QLayoutItem* item = rows_->takeAt(0);
        delete item->widget();
        delete item;
    }
    int at = 0;
    for (const QString& text : history) {
        auto* row = new HistoryRow(text);
        // text is captured by value, so each row emits its own query.
        connect(row, &QAbstractButton::clicked, this, [this, text] { emit picked(text); });
        rows_->insertWidget(at++, row);
    }
}

int RecentSearchesCard::fittingHeight() const
{
    // 3 searches give 36 + 3 × 36 + 6 = 150. 6 searches would give 258, which is capped at 240,
    // and the rows then scroll.
    return std::min<int>(kMaxHeight, kHeaderHeight + int(history_.size()) * kRowHeight + 6);
}

} // namespace penwick
