/*
 * Builds the bar as a column of three Bands: the fixed-height row (tag chips and field, mood, pin,
 * bookmark, AI actions, image and attachments buttons), then an AI result panel and an attachments
 * panel. setEntry stores the entry and calls showEntry, which redraws every control from it. The
 * user actions only send one change through scope_ and rely on the next setEntry to show its
 * effect. AI actions go through aiActions_, whose callback finishAiAction clears the busy flag and
 * fills the result panel through showAiState. restyle reapplies palette and ink on every
 * CurrentTheme change.
 */
#include "ui/metadata/entry_metadata_bar.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "core/logging/log_service.h"
#include "core/platform/plugin_registry.h"
#include "core/richtext/rich_text_controller.h"
#include "providers/app_scope.h"
#include "providers/entry_provider.h"
#include "providers/entry_tagging.h"
#include "providers/settings_provider.h"
#include "providers/tag_provider.h"
#include "providers/user_message_provider.h"
#include "ui/metadata/ai_icon_button.h"
#include "ui/metadata/bar_button_look.h"
#include "ui/theme/progress_spinner.h"
#include "ui/metadata/elided_text.h"
#include "ui/metadata/metadata_chip.h"
#include "ui/metadata/mood_button.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"
#include "ui/kit/menu_look.h"
#include "ui/kit/round_icon_button.h"
#include "ui/kit/scroll_look.h"
#include "ui/theme/role_ink.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace penwick {

using namespace metadata;

namespace {

constexpr int kRowHeight = 44;
constexpr int kTagFieldWidth = 110;
constexpr int kNarrowestTagArea = 48;
constexpr int kSpinnerDiameter = 16;
constexpr int kTextSize = 12;
constexpr int kLeadingIconSize = 16;
constexpr int kResultTintAlpha = 20;  // of 255: the result panel's light accent wash

// Shown on the mood button when there is no entry or the entry has no mood.
const QString kNoMoodSymbol = QStringLiteral("\U0001F610");

// A band of the bar: the surface colour, optionally washed with a role colour, over a one-pixel
// line in the border colour at the bottom.
class Band final : public QWidget {
public:
    // The row and the attachments panel pass 0 for the plain surface, and the result panel passes
    // kResultTintAlpha. It repaints on every theme change because paintEvent reads its colours at
    // paint time.
    explicit Band(int tintAlpha = 0, QWidget* parent = nullptr) : QWidget(parent), tintAlpha_(tintAlpha)
    {
        connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
        if (tintAlpha_ > 0) {
            QColor wash = CurrentTheme::color(ColorRole::accent);
            wash.setAlpha(tintAlpha_);
            painter.fillRect(rect(), wash);
        }
        // The bottom pixel row is the divider; it is drawn last so the wash never covers it.
        painter.fillRect(QRect(0, height() - 1, width(), 1), CurrentTheme::color(ColorRole::border));
    }

private:
    // Alpha of the accent wash, 0 to 255; 0 skips the wash.
    int tintAlpha_;
};

// Turns the mouse wheel's vertical turns into horizontal scrolling of the tag area, which has
// no scroll bars of its own.
class SidewaysWheel final : public QObject {
public:
    using QObject::QObject;

protected:
    // Installed on the viewport, so watched->parent() is the scroll area; every event other than a
    // wheel passes through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto* area = qobject_cast<QScrollArea*>(watched->parent());
        if (!area)
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // A vertical wheel drives it; a purely horizontal delta is used only when y is 0.
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        QScrollBar* bar = area->horizontalScrollBar();
        // Half the eighth-degree delta, inverted: one notch towards the user (y = -120) raises the
        // scroll value by 60.
        bar->setValue(bar->value() - delta / 2);
        // Returning true keeps the scroll area from handling the same wheel event again.
        return true;
    }
};

// A glyph of the icon font in a fixed square 4 pixels larger than the glyph, so it keeps its size
// inside a layout.
QLabel* iconLabel(char16_t icon, QWidget* parent)
{
    auto* label = new QLabel(MaterialIcons::glyph(icon), parent);
    label->setFont(MaterialIcons::font(kLeadingIconSize));
    label->setFixedSize(kLeadingIconSize + 4, kLeadingIconSize + 4);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The text after the last forward slash: "a/b/c.png" gives "c.png"; with no slash lastIndexOf is
// -1, so the whole path comes back.
QString attachmentName(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

} // namespace

// Order matters: buildRow and buildPanels must create every widget before restyle touches
// tagField_ and the icons. showEntry and showAiState then run with no entry, which disables the
// row and hides the spinner and the result panel.
EntryMetadataBar::EntryMetadataBar(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("entryMetadataBar"));
    // A child of the bar: destroying the bar abandons the requests still running.
    aiActions_ = new EntryAiActions(scope_.entries(), scope_.tags(), scope_.settings(), LogService::instance(), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    row_ = new Band(0, this);
    row_->setFixedHeight(kRowHeight);
    buildRow(row_);
    column->addWidget(row_);

    resultPanel_ = new Band(kResultTintAlpha, this);
    resultPanel_->setObjectName(QStringLiteral("aiResultPanel"));
    auto* resultRow = new QHBoxLayout(resultPanel_);
    attachmentsPanel_ = new Band(0, this);
    attachmentsPanel_->setObjectName(QStringLiteral("attachmentsPanel"));
    auto* attachmentsRow = new QHBoxLayout(attachmentsPanel_);
    // buildPanels fills both rows and keeps the attachments row as attachmentChips_ for
    // showAttachments.
    buildPanels(resultRow, attachmentsRow);
    column->addWidget(resultPanel_);
    column->addWidget(attachmentsPanel_);

    restyle();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &EntryMetadataBar::restyle);
    showEntry();
    showAiState();
}

EntryMetadataBar::~EntryMetadataBar() = default;

void EntryMetadataBar::buildRow(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    // The bottom margin of 1 keeps the widgets off the Band's one-pixel divider.
    layout->setContentsMargins(12, 0, 8, 1);
    layout->setSpacing(2);

    // 1. The tag area: scrolls sideways when the chips do not fit.
    tagScroll_ = new QScrollArea(row);
    tagScroll_->setObjectName(QStringLiteral("tagArea"));
    tagScroll_->setFrameShape(QFrame::NoFrame);
    // The strip is stretched to the viewport when the chips are few, and the trailing stretch then
    // keeps them packed at the left.
    tagScroll_->setWidgetResizable(true);
    tagScroll_->setMinimumWidth(kNarrowestTagArea);  // it scrolls: it may be narrower than its chips
    tagScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tagScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A transparent viewport lets the Band show through.
    tagScroll_->viewport()->setAutoFillBackground(false);
    // The filter is a child of the scroll area and is destroyed with it.
    tagScroll_->viewport()->installEventFilter(new SidewaysWheel(tagScroll_));
    auto* tagStrip = new QWidget;
    tagStrip->setAutoFillBackground(false);
    auto* tagLayout = new QHBoxLayout(tagStrip);
    tagLayout->setContentsMargins(0, 0, 0, 0);
    tagLayout->setSpacing(6);
    auto* tagIcon = iconLabel(MaterialIcons::labelOutline, tagStrip);
    tagIcon->setObjectName(QStringLiteral("tagIcon"));
    tagLayout->addWidget(tagIcon);
    // Chips live in this nested layout between the icon and the field, so showTags can empty and
    // refill it without touching either of them.
    chipRow_ = new QHBoxLayout;
    chipRow_->setSpacing(6);
    tagLayout->addLayout(chipRow_);
    tagField_ = new QLineEdit(tagStrip);
    tagField_->setObjectName(QStringLiteral("tagField"));
    tagField_->setPlaceholderText(QStringLiteral("Add tag..."));
    tagField_->setFixedWidth(kTagFieldWidth);
    tagField_->setFrame(false);
    QFont tagFont = tagField_->font();
    tagFont.setPixelSize(kTextSize);
    tagField_->setFont(tagFont);
    connect(tagField_, &QLineEdit::returnPressed, this, &EntryMetadataBar::submitTag);
    tagLayout->addWidget(tagField_);
    tagLayout->addStretch(1);
    tagScroll_->setWidget(tagStrip);
    useClearBackground(*tagScroll_);
    layout->addWidget(tagScroll_, 1);

    // 2. Mood.
    moodButton_ = new MoodButton(row);
    moodButton_->setObjectName(QStringLiteral("moodButton"));
    connect(moodButton_, &QAbstractButton::clicked, this, &EntryMetadataBar::openMoodMenu);
    // The menu is built once; each action captures its own mood value.
    moodMenu_ = new QMenu(this);
    moodMenu_->setObjectName(QStringLiteral("moodMenu"));
    useMenuLook(*moodMenu_);
    for (EntryMood mood : kEntryMoods) {
        QAction* item = moodMenu_->addAction(entryMoodSymbol(mood) + QLatin1Char(' ') + entryMoodName(mood));
        // Uses the same emoji-first font as the button, so the menu's symbols look like the one on
        // the button.
        item->setFont(MoodButton::withColourEmoji(moodMenu_->font()));
        connect(item, &QAction::triggered, this, [this, mood] { setMood(mood); });
    }
    QAction* clear = moodMenu_->addAction(QStringLiteral("Clear mood"));
    // Passes no mood on to setMood, which clears the entry's mood.
    connect(clear, &QAction::triggered, this, [this] { setMood(std::nullopt); });
    layout->addWidget(moodButton_);

    // 3, 4. Pin and bookmark.
    pinButton_ = newBarButton(MaterialIcons::pushPin, QStringLiteral("Pin"), ColorRole::textMuted, row);
    pinButton_->setObjectName(QStringLiteral("pinButton"));
    connect(pinButton_, &QAbstractButton::clicked, this, &EntryMetadataBar::togglePin);
    layout->addWidget(pinButton_);
    bookmarkButton_ = newBarButton(MaterialIcons::bookmarkBorder, QStringLiteral("Bookmark"), ColorRole::textMuted, row);
    bookmarkButton_->setObjectName(QStringLiteral("bookmarkButton"));
    connect(bookmarkButton_, &QAbstractButton::clicked, this, &EntryMetadataBar::toggleBookmark);
    layout->addWidget(bookmarkButton_);

    // 5. The AI actions, or the spinner while one runs.
    spinner_ = new ProgressSpinner(kSpinnerDiameter, row);
    spinner_->setObjectName(QStringLiteral("aiSpinner"));
    layout->addWidget(spinner_);
    const struct {
        char16_t icon;
        const char* toolTip;
        EntryAiAction action;
    } actions[] = {
        {MaterialIcons::sell, "Suggest Tags (AI)", EntryAiAction::suggestTags},
        {MaterialIcons::summarize, "Summarize (AI)", EntryAiAction::summarize},
        {MaterialIcons::psychology, "Analyze Mood (AI)", EntryAiAction::analyzeMood},
    };
    for (const auto& a : actions) {
        // Copied out of the table so that the lambda holds a value; the table is local to
        // buildRow.
        const EntryAiAction action = a.action;
        auto* button = new AiIconButton(a.icon, QString::fromLatin1(a.toolTip), ColorRole::textMuted,
                                        [this, action] { runAiAction(action); }, row);
        // Kept so that showAiState can hide them all together while a request runs.
        aiButtons_.append(button);
        layout->addWidget(button);
    }

    // 6, 7. Image and attachments.
    imageButton_ = newBarButton(MaterialIcons::addPhotoAlternate, QStringLiteral("Insert image"),
                                ColorRole::textMuted, row);
    imageButton_->setObjectName(QStringLiteral("imageButton"));
    connect(imageButton_, &QAbstractButton::clicked, this, &EntryMetadataBar::insertImage);
    layout->addWidget(imageButton_);
    // The count in the tooltip starts at 0 and is rewritten by showEntry.
    attachmentsButton_ = newBarButton(MaterialIcons::attachFile, QStringLiteral("Attachments (0)"),
                                      ColorRole::textMuted, row);
    attachmentsButton_->setObjectName(QStringLiteral("attachmentsButton"));
    connect(attachmentsButton_, &QAbstractButton::clicked, this, &EntryMetadataBar::toggleAttachmentsPanel);
    layout->addWidget(attachmentsButton_);
}

void EntryMetadataBar::buildPanels(QHBoxLayout* resultRow, QHBoxLayout* attachmentsRow)
{
    resultRow->setContentsMargins(12, 6, 8, 7);
    resultRow->setSpacing(8);
    auto* sparkle = iconLabel(MaterialIcons::autoAwesome, resultPanel_);
    sparkle->setObjectName(QStringLiteral("sparkle"));
    resultRow->addWidget(sparkle, 0, Qt::AlignTop);
    resultText_ = new ElidedText(3, resultPanel_);
    resultText_->setObjectName(QStringLiteral("aiResult"));
    QFont resultFont = resultText_->font();
    resultFont.setPixelSize(13);
    resultText_->setFont(resultFont);
    resultRow->addWidget(resultText_, 1, Qt::AlignTop);
    auto* close = newBarButton(MaterialIcons::close, QStringLiteral("Close"), ColorRole::textMuted, resultPanel_);
    close->setObjectName(QStringLiteral("aiResultClose"));
    // Closing only clears aiResult_; showAiState then hides the panel.
    connect(close, &QAbstractButton::clicked, this, [this] { setAiResult(std::nullopt); });
    resultRow->addWidget(close, 0, Qt::AlignTop);

    attachmentsRow->setContentsMargins(12, 6, 12, 7);
    attachmentsRow->setSpacing(6);
    // Only this layout is kept; showAttachments rebuilds what it holds.
    attachmentChips_ = attachmentsRow;
}

// Reapplies the colours that are set once rather than read at paint time. These are the tag
// field's palette and the ink of the tag and sparkle icons, which are found by object name
// anywhere under the bar.
void EntryMetadataBar::restyle()
{
    const CurrentTheme& theme = CurrentTheme::instance();
    // The tag field is drawn by Qt from its palette: no fill of its own, the theme's text,
    // placeholder and selection colours.
    QPalette palette = tagField_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, theme.roles().text());
    palette.setColor(QPalette::PlaceholderText, theme.roles().textMuted());
    palette.setColor(QPalette::Highlight, theme.roles().accent());
    tagField_->setPalette(palette);
    for (auto* icon : findChildren<QLabel*>(QStringLiteral("tagIcon")))
        setInk(*icon, ColorRole::textMuted);
    for (auto* icon : findChildren<QLabel*>(QStringLiteral("sparkle")))
        setInk(*icon, ColorRole::accent);
}

// --- rendering ---

void EntryMetadataBar::setEntry(const JournalEntry& entry)
{
    // The bar keeps a copy of the entry, and every control is redrawn from that copy.
    entry_ = entry;
    showEntry();
}

// controller_ is a QPointer, so it reads as null once the controller is destroyed.
void EntryMetadataBar::setController(RichTextController* controller) { controller_ = controller; }

void EntryMetadataBar::showEntry()
{
    // With no entry the whole row is disabled, so no action can fire; the handlers still check
    // entry_.
    row_->setEnabled(entry_.has_value());
    showTags();

    const std::optional<EntryMood> mood = entry_ ? entry_->mood() : std::nullopt;
    moodButton_->setText(mood ? entryMoodSymbol(*mood) : kNoMoodSymbol);
    // The symbol's width changes the size hint, so the layout is told to ask for it again.
    moodButton_->updateGeometry();

    const bool pinned = entry_ && entry_->isPinned();
    // The icon is outlined in muted ink only while the entry is unpinned, and shown in the accent
    // colour when it is pinned.
    pinButton_->setOutlined(!pinned);
    pinButton_->setColorRole(pinned ? ColorRole::accent : ColorRole::textMuted);
    pinButton_->setToolTip(pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin"));
    // The tooltip doubles as the accessible name, so both follow the state.
    pinButton_->setAccessibleName(pinButton_->toolTip());

    const bool bookmarked = entry_ && entry_->isBookmarked();
    bookmarkButton_->setIcon(bookmarked ? MaterialIcons::bookmark : MaterialIcons::bookmarkBorder);
    bookmarkButton_->setColorRole(bookmarked ? ColorRole::warning : ColorRole::textMuted);
    bookmarkButton_->setToolTip(bookmarked ? QStringLiteral("Remove bookmark") : QStringLiteral("Bookmark"));
    bookmarkButton_->setAccessibleName(bookmarkButton_->toolTip());

    // For example, two attachments give an accent-coloured button, badge 2 and the tooltip
    // "Attachments (2)".
    const int attachments = entry_ ? static_cast<int>(entry_->attachments().size()) : 0;
    attachmentsButton_->setColorRole(attachments > 0 ? ColorRole::accent : ColorRole::textMuted);
    attachmentsButton_->setBadge(attachments);
    attachmentsButton_->setToolTip(QStringLiteral("Attachments (%1)").arg(attachments));
    attachmentsButton_->setAccessibleName(attachmentsButton_->toolTip());
    showAttachments();
}

void EntryMetadataBar::showTags()
{
    const QStringList tags = entry_ ? entry_->tags() : QStringList();
    // Skips the rebuild when nothing has changed; the count check also forces a rebuild if the
    // layout and shownTags_ ever disagree.
    if (tags == shownTags_ && chipRow_->count() == tags.size())
        return;
    shownTags_ = tags;
    // A chip may be the sender of the change that brought us here: let it finish first.
    while (QLayoutItem* item = chipRow_->takeAt(0)) {
        if (QWidget* chip = item->widget()) {
            chip->hide();
            chip->deleteLater();
        }
        delete item;
    }
    for (const QString& name : tags) {
        // Each chip's close mark removes its own tag by name; chips get no parent until addWidget
        // reparents them.
        auto* chip = new MetadataChip(name, std::nullopt, [this, name] { removeTag(name); });
        chip->setObjectName(QStringLiteral("tagChip"));
        chipRow_->addWidget(chip);
    }
}

void EntryMetadataBar::showAttachments()
{
    // Visibility is applied first so that it follows attachmentsOpen_ even when the contents are
    // unchanged.
    attachmentsPanel_->setVisible(attachmentsOpen_);
    const QStringList attachments = entry_ ? entry_->attachments() : QStringList();
    // shownAttachments_ starts as nullopt, so the first call always builds and shows "No
    // attachments" even for an empty list. Later calls rebuild only when the list differs.
    if (shownAttachments_ && *shownAttachments_ == attachments)
        return;
    shownAttachments_ = attachments;
    // Clears every item, including the trailing stretch, which has no widget and is just deleted.
    while (QLayoutItem* item = attachmentChips_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (attachments.isEmpty()) {
        auto* none = new ThemedLabel(QStringLiteral("No attachments"), kTextSize, ColorRole::textMuted, QFont::Normal,
                                     attachmentsPanel_);
        none->setObjectName(QStringLiteral("noAttachments"));
        attachmentChips_->addWidget(none);
    } else {
        for (const QString& path : attachments) {
            auto* chip = new MetadataChip(attachmentName(path), MaterialIcons::insertDriveFile, {}, attachmentsPanel_);
            chip->setObjectName(QStringLiteral("attachmentChip"));
            chip->setToolTip(path);
            attachmentChips_->addWidget(chip);
        }
    }
    // Keeps the chips packed at the left.
    attachmentChips_->addStretch(1);
}

void EntryMetadataBar::showAiState()
{
    // The spinner and the AI buttons share one slot, and only one side of it shows at a time.
    spinner_->setVisible(aiBusy_);
    for (RoundIconButton* button : aiButtons_)
        button->setVisible(!aiBusy_);
    resultPanel_->setVisible(aiResult_.has_value());
    // When there is no result, the text is emptied as the panel hides.
    resultText_->setText(aiResult_.value_or(QString()));
}

// --- tags, mood, flags ---

void EntryMetadataBar::submitTag()
{
    // For example, "  Work " becomes "work". A blank field or a missing entry does nothing.
    const QString name = tagField_->text().trimmed().toLower();
    if (name.isEmpty() || !entry_)
        return;
    const QString entryId = entry_->id();
    // attempt reports a failure under this description. The new chip appears only when the changed
    // entry comes back through setEntry.
    scope_.userMessages().attempt(QStringLiteral("add the tag \"%1\"").arg(name),
            [&] { EntryTagging(scope_.entries(), scope_.tags()).applyTag(entryId, name); });
    tagField_->clear();
}

void EntryMetadataBar::removeTag(const QString& name)
{
    if (!entry_)
        return;
    const QString entryId = entry_->id();
    scope_.userMessages().attempt(QStringLiteral("remove the tag \"%1\"").arg(name),
            [&] { EntryTagging(scope_.entries(), scope_.tags()).removeTag(entryId, name); });
}

void EntryMetadataBar::openMoodMenu()
{
    // Opens just below the button's bottom-left corner, mapped to screen coordinates.
    moodMenu_->popup(moodButton_->mapToGlobal(QPoint(0, moodButton_->height())));
}

void EntryMetadataBar::setMood(std::optional<EntryMood> mood)
{
    if (!entry_)
        return;
    const QString entryId = entry_->id();
    scope_.userMessages().attempt(QStringLiteral("set the mood"), [&] { scope_.entries().setMood(entryId, mood); });
}

void EntryMetadataBar::togglePin()
{
    if (!entry_)
        return;
    const QString entryId = entry_->id();
    scope_.userMessages().attempt(QStringLiteral("pin or unpin the entry"), [&] { scope_.entries().togglePin(entryId); });
}

void EntryMetadataBar::toggleBookmark()
{
    if (!entry_)
        return;
    const QString entryId = entry_->id();
    scope_.userMessages().attempt(QStringLiteral("bookmark the entry or remove its bookmark"), [&] { scope_.entries().toggleBookmark(entryId); });
}

// --- images and attachments ---

void EntryMetadataBar::insertImage()
{
    std::optional<QString> path;
    try {
        path = scope_.plugins().fileChooser().chooseImage(QStringLiteral("Insert image"));
    } catch (const Error& error) {
        // A chooser that fails is as good as one that was cancelled.
        qCWarning(lcPenwick, "Could not choose an image: %s", qUtf8Printable(error.message()));
        return;
    }
    // A cancelled chooser gives no path, and with no open document there is nowhere to insert the
    // image.
    if (!path || !controller_)
        return;
    controller_->insertImage(*path);
}

void EntryMetadataBar::toggleAttachmentsPanel()
{
    // Only shows or hides the panel; showAttachments keeps its chips current.
    attachmentsOpen_ = !attachmentsOpen_;
    attachmentsPanel_->setVisible(attachmentsOpen_);
}

// --- AI ---

QString EntryMetadataBar::plainTextForAi() const
{
    // Returns the open document's text when there is a controller. Otherwise it returns the
    // entry's stored plain text, or an empty string when the entry has none.
    if (controller_)
        return controller_->plainText();
    return entry_ ? entry_->plainText().value_or(QString()) : QString();
}

void EntryMetadataBar::setAiResult(const std::optional<QString>& result)
{
    aiResult_ = result;
    showAiState();
}

void EntryMetadataBar::runAiAction(EntryAiAction action)
{
    // One action runs at a time; clicks while busy or without an entry are dropped.
    if (!entry_ || aiBusy_)
        return;
    // When run declines the request, nothing changes; otherwise the callback later hands the
    // result to finishAiAction.
    if (!aiActions_->run(action, entry_->id(), plainTextForAi(), [this](const QString& result) { finishAiAction(result); }))
        return;
    aiBusy_ = true;
    // Clears the old result so that its panel hides while the new request runs.
    aiResult_.reset();
    showAiState();
}

void EntryMetadataBar::finishAiAction(const QString& result)
{
    // Busy is cleared before setAiResult, so its call to showAiState brings the buttons back
    // together with the result.
    aiBusy_ = false;
    setAiResult(result);
}

} // namespace penwick
