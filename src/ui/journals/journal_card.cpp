/*
 * Paints one journal as a clickable row and offers per-journal actions through a pop-up menu. The
 * constructor stores the journal, its selection and the callbacks, and creates the menu button as
 * a child. resizeEvent pins that button to the right, and paintEvent draws the wash, colour bar,
 * marks, title and description in the space left of it. A left press followed by a release inside
 * the card runs onTap. The menu is built on first open and reused.
 */
#include "ui/journals/journal_card.h"

#include "ui/journals/menu_row.h"
#include "ui/journals/role_widgets.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/kit/round_icon_button.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace penwick {
namespace {

constexpr int kRadius = 8;
constexpr int kPaddingLeft = 12;
constexpr int kPaddingRight = 2;
constexpr int kPaddingVertical = 10;
constexpr int kBarWidth = 4;
constexpr int kBarHeight = 36;
constexpr int kBarRadius = 2;
constexpr int kBarGap = 12;
constexpr int kMarkSize = 14;
constexpr int kMarkGap = 4;
constexpr int kTitleSize = 13;
constexpr int kDescriptionSize = 11;
constexpr int kDescriptionGap = 2;
constexpr int kMenuIconSize = 16;
constexpr int kMenuGap = 4;
constexpr qreal kSelectedWash = 0.15;
constexpr qreal kHoverWash = 0.06;

} // namespace

JournalCard::JournalCard(const Journal& journal, bool selected, Actions actions, QWidget* parent)
    : QWidget(parent), journal_(journal), selected_(selected), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("journalCard"));
    setAttribute(Qt::WA_Hover);  // repainted as the mouse comes and goes
    setAccessibleName(journal.title());
    setProperty("selected", selected);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Parented to the card but not placed in any layout, so resizeEvent is what positions it.
    menuButton_ = new RoundIconButton(MaterialIcons::moreVert, kMenuIconSize, ColorRole::textMuted, QString(), this);
    menuButton_->setObjectName(QStringLiteral("journalMenuButton"));
    menuButton_->setAccessibleName(QStringLiteral("Journal menu"));
    connect(menuButton_, &QAbstractButton::clicked, this, &JournalCard::openMenu);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

QColor JournalCard::barColor() const
{
    if (journal_.color()) {
        const QColor color(QLatin1Char('#') + *journal_.color());
        // A missing colour, or one that does not parse, falls back to the theme's accent.
        if (color.isValid())
            return color;  // six digits: always opaque
    }
    return CurrentTheme::color(ColorRole::accent);
}

QList<char16_t> JournalCard::marks() const
{
    QList<char16_t> marks;
    if (journal_.isFavorite())
        marks.append(MaterialIcons::star);
    if (journal_.isArchived())
        marks.append(MaterialIcons::archive);
    if (journal_.isEncrypted())
        marks.append(MaterialIcons::lock);
    return marks;
}

QFont JournalCard::titleFont() const
{
    QFont f = font();
    f.setPixelSize(kTitleSize);
    // Derived from the widget font, so sizeHint and paintEvent measure the same font that is
    // drawn, including the heavier weight when selected.
    f.setWeight(selected_ ? QFont::DemiBold : QFont::Medium);
    return f;
}

QFont JournalCard::descriptionFont() const
{
    QFont f = font();
    f.setPixelSize(kDescriptionSize);
    return f;
}

bool JournalCard::hasDescription() const { return journal_.description() && !journal_.description()->isEmpty(); }

QSize JournalCard::sizeHint() const
{
    int textHeight = std::max(QFontMetrics(titleFont()).height(), kMarkSize);
    if (hasDescription())
        textHeight += kDescriptionGap + QFontMetrics(descriptionFont()).height();
    // The tallest of the bar, the text block and the menu button decides the height. With a 16 px
    // title line and a 13 px description, the text is 16 + 2 + 13 = 31 px. The 36 px bar wins, so
    // the card is 56 px tall unless the button is taller.
    const int height = std::max({kBarHeight, textHeight, menuButton_->height()}) + 2 * kPaddingVertical;
    return {200, height};
}

QSize JournalCard::minimumSizeHint() const { return {100, sizeHint().height()}; }

void JournalCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Pinned 2 px from the right edge and centred vertically; paintEvent reads its x to bound the
    // text.
    menuButton_->move(width() - kPaddingRight - menuButton_->width(), (height() - menuButton_->height()) / 2);
}

void JournalCard::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Selection wins over hover: a selected card keeps its 15 % accent wash even under the mouse,
    // while an unselected card gets a 6 % text wash only while hovered.
    if (selected_ || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(roleColor(selected_ ? ColorRole::accent : ColorRole::text,
                                   selected_ ? kSelectedWash : kHoverWash));
        painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(barColor());
    const QRectF bar(kPaddingLeft, (height() - kBarHeight) / 2.0, kBarWidth, kBarHeight);
    painter.drawRoundedRect(bar, kBarRadius, kBarRadius);

    const int left = int(bar.right()) + kBarGap;
    const int right = menuButton_->x() - kMenuGap;
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics descriptionMetrics(descriptionFont());
    const int titleLine = std::max(titleMetrics.height(), kMarkSize);
    const int textHeight = titleLine + (hasDescription() ? kDescriptionGap + descriptionMetrics.height() : 0);
    // Centres the title line and the optional description as one block; without a description only
    // the title line is centred.
    const int top = (height() - textHeight) / 2;

    int x = left;
    painter.setFont(MaterialIcons::font(kMarkSize));
    for (char16_t mark : marks()) {
        painter.setPen(mark == MaterialIcons::archive ? roles.textMuted() : roles.warning());
        painter.drawText(QRect(x, top + (titleLine - kMarkSize) / 2, kMarkSize, kMarkSize), Qt::AlignCenter,
                         MaterialIcons::glyph(mark));
        x += kMarkSize + kMarkGap;
    }

    painter.setFont(titleFont());
    painter.setPen(selected_ ? roles.accent() : roles.text());
    // The title starts after the marks, so two marks push it 2 × 18 = 36 px right of left. A box
    // narrower than that is clamped to zero width rather than negative.
    const QRect titleBox(x, top, std::max(0, right - x), titleLine);
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(journal_.title(), Qt::ElideRight, titleBox.width()));

    if (hasDescription()) {
        painter.setFont(descriptionFont());
        painter.setPen(roles.textMuted());
        // The description starts at left, under the marks, so it may be wider than the title box.
        const QRect descriptionBox(left, top + titleLine + kDescriptionGap, std::max(0, right - left),
                                   descriptionMetrics.height());
        // One line: a description written over several lines shows as one.
        const QString oneLine = journal_.description()->simplified();
        painter.drawText(descriptionBox, Qt::AlignLeft | Qt::AlignVCenter,
                         descriptionMetrics.elidedText(oneLine, Qt::ElideRight, descriptionBox.width()));
    }
}

void JournalCard::openMenu()
{
    // Built once and kept, so the favourite label and icon show the journal as it was when the
    // menu was first opened.
    if (!menu_) {
        menu_ = new QMenu(this);
        menu_->setObjectName(QStringLiteral("journalMenu"));
        const bool favorite = journal_.isFavorite();
        addMenuRow(*menu_, favorite ? MaterialIcons::star : MaterialIcons::starBorder, ColorRole::warning,
                   favorite ? QStringLiteral("Unfavorite") : QStringLiteral("Favorite"), ColorRole::text,
                   actions_.onFavorite);
        addMenuRow(*menu_, MaterialIcons::edit, ColorRole::text, QStringLiteral("Edit"), ColorRole::text,
                   actions_.onEdit);
        addMenuRow(*menu_, MaterialIcons::deleteBin, ColorRole::error, QStringLiteral("Delete"), ColorRole::error,
                   actions_.onDelete);
    }
    // Opens just below the button's left edge, mapped to screen coordinates as popup expects.
    menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
}

void JournalCard::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Only records that the press began here; whether it is a tap is decided on release.
        pressed_ = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void JournalCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        // Releasing outside the card cancels the tap. Presses on the menu button are taken by that
        // child and never reach this handler.
        if (rect().contains(event->position().toPoint()) && actions_.onTap)
            actions_.onTap();  // may rebuild the list and delete this card: nothing after it
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace penwick
