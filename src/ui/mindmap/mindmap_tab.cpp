/*
 * Builds the mindmap tab: a bar with journal and tag filter menus, a reset-view button and counts,
 * above a stack that shows either an empty note (page 0) or the canvas (page 1). Entry and journal
 * changes schedule a refresh; refresh compares a ReadMark of store versions, journals and filters
 * with the last read and only rereads when it differs. When the scene rebuilds, the canvas is told
 * and the frame clock is run; each tick steps the layout until it reports finished. The clock only
 * runs while the tab is visible: hiding stops it and showing resumes it.
 */
#include "ui/mindmap/mindmap_tab.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "core/storage/storage_service.h"
#include "providers/app_scope.h"
#include "providers/entry_opener.h"
#include "providers/entry_provider.h"
#include "providers/journal_provider.h"
#include "providers/user_message_provider.h"
#include "services/backlink_service.h"
#include "services/entry_cache.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/menu_look.h"
#include "ui/mindmap/frame_clock.h"
#include "ui/mindmap/mindmap_canvas.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/divider.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/role_ink.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kBarHeight = 48;
constexpr char16_t kFocusIcon = 0xe3dc;  // filter_center_focus
const QString kAll = QStringLiteral("All");

// The bar's ground: the surface colour.
class FilterBar final : public QWidget {
public:
    // The bar has a fixed height of 48 and repaints whenever the theme changes, so its surface
    // colour stays current.
    FilterBar()
    {
        setFixedHeight(kBarHeight);
        connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), CurrentTheme::color(ColorRole::surface)); }
};

QLabel* iconLabel(char16_t icon, int size, ColorRole role)
{
    // The label is returned without a parent; the layout it is added to takes ownership.
    auto* label = new QLabel(MaterialIcons::glyph(icon));
    label->setFont(MaterialIcons::font(size));
    label->setAlignment(Qt::AlignCenter);
    setInk(*label, role);
    return label;
}

Argb accentArgb() { return CurrentTheme::color(ColorRole::accent).rgba(); }

// Every entry of the store through the shared snapshot; a record that is no entry is left out.
QList<JournalEntry> readAllEntries(Store& box)
{
    const std::shared_ptr<EntryCache> cache = sharedEntryCache(box);
    // Reading everything at once is tried first; if that throws, the store is read key by key so
    // one bad record does not hide every node.
    try {
        return cache->all(box);
    } catch (const Error& e) {
        qCWarning(lcPenwick, "The mindmap skips unreadable entries: %s", e.what());
    }
    QList<JournalEntry> entries;
    for (const StoreKey& key : box.keys()) {
        try {
            // A key that is not an entry, or that throws, adds no node; the failure is logged once
            // above, not per key.
            if (std::optional<JournalEntry> entry = cache->recordAt(box, key))
                entries.append(std::move(*entry));
        } catch (const Error&) {
            // Logged above: not an entry, so no node.
        }
    }
    return entries;
}

} // namespace

MindmapTab::MindmapTab(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope)
{
    setObjectName(QStringLiteral("mindmapTab"));
    // The clock is created first because the canvas's drag callback starts it.
    clock_ = new FrameClock([this] { stepFrame(); }, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar());
    column->addWidget(new Divider(Qt::Horizontal));
    body_ = new QStackedWidget;
    body_->addWidget(buildEmptyNote());
    // The canvas keeps a reference to scene_'s layout, so scene_ must outlive the canvas.
    canvas_ = new MindmapCanvas(
        scene_.layout(), [this] { runClock(); }, [this](const QString& id) { openEntry(id); });
    body_->addWidget(canvas_);
    column->addWidget(body_, 1);
    // Needs body_ to exist already: it picks page 1 when the scene has entries and page 0
    // otherwise.
    showCounts();

    connect(&scope_.entries(), &NotifierBase::changed, this, &MindmapTab::scheduleRefresh);
    // A journal change can rename or remove journals, so the menu is rebuilt before the graph is
    // refreshed.
    connect(&scope_.journals(), &NotifierBase::changed, this, [this] {
        fillJournalMenu();
        scheduleRefresh();
    });
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, [this] {
        // The new accent becomes the default node colour, and the tab repaints.
        scene_.layout().setDefaultColor(accentArgb());
        update();
    });
}

MindmapTab::~MindmapTab() = default;

QWidget* MindmapTab::buildBar()
{
    auto* bar = new FilterBar;
    bar->setObjectName(QStringLiteral("mindmapBar"));
    bar->setMinimumWidth(1);  // a narrow window cuts the bar off at the right rather than growing
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    row->addWidget(iconLabel(MaterialIcons::hub, 20, ColorRole::accent));
    row->addWidget(new ThemedLabel(QStringLiteral("Mindmap"), 16, ColorRole::text, QFont::DemiBold));
    row->addSpacing(16);

    row->addWidget(new ThemedLabel(QStringLiteral("Journal:"), 13, ColorRole::textMuted));
    journalButton_ = new FlatButton(MaterialIcons::arrowDropDown, 18, kAll, ColorRole::text);
    journalButton_->setObjectName(QStringLiteral("journalFilter"));
    // Each menu is parented to its button, which gives it an owner.
    journalMenu_ = new QMenu(journalButton_);
    journalMenu_->setObjectName(QStringLiteral("journalMenu"));
    useMenuLook(*journalMenu_);
    journalButton_->setMenu(journalMenu_);
    row->addWidget(journalButton_);
    row->addSpacing(8);

    row->addWidget(new ThemedLabel(QStringLiteral("Tag:"), 13, ColorRole::textMuted));
    tagButton_ = new FlatButton(MaterialIcons::arrowDropDown, 18, kAll, ColorRole::text);
    tagButton_->setObjectName(QStringLiteral("tagFilter"));
    tagMenu_ = new QMenu(tagButton_);
    tagMenu_->setObjectName(QStringLiteral("tagMenu"));
    useMenuLook(*tagMenu_);
    tagButton_->setMenu(tagMenu_);
    row->addWidget(tagButton_);
    row->addSpacing(8);

    auto* reset = new FlatButton(kFocusIcon, 20, QString(), ColorRole::text);
    reset->setObjectName(QStringLiteral("resetView"));
    reset->setToolTip(QStringLiteral("Reset view"));
    reset->setAccessibleName(QStringLiteral("Reset view"));
    connect(reset, &QAbstractButton::clicked, this, &MindmapTab::resetView);
    row->addWidget(reset);
    row->addStretch(1);

    counts_ = new ThemedLabel(QString(), 13, ColorRole::textMuted);
    counts_->setObjectName(QStringLiteral("mindmapCounts"));
    row->addWidget(counts_);
    // Called last, once journalButton_ and tagButton_ exist, since both fill functions set button
    // text.
    fillJournalMenu();
    fillTagMenu();
    return bar;
}

QWidget* MindmapTab::buildEmptyNote()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mindmapEmpty"));
    page->setMinimumWidth(1);
    auto* column = new QVBoxLayout(page);
    column->setSpacing(8);
    column->addStretch(1);
    column->addWidget(iconLabel(MaterialIcons::hub, 64, ColorRole::textMuted), 0, Qt::AlignHCenter);
    for (const QString& text : {QStringLiteral("No entries to display"),
                                QStringLiteral("Create entries and backlinks to see the mindmap."),
                                QStringLiteral("Use [[Entry Title]] in your entries to create links.")}) {
        // Only the first line begins with 'N', so the heading gets size 16 and the other two lines
        // get 13.
        auto* label = new ThemedLabel(text, text.startsWith(u'N') ? 16 : 13, ColorRole::textMuted);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    column->addStretch(1);
    return page;
}

void MindmapTab::fillJournalMenu()
{
    // The menu is rebuilt from scratch on each call, so renamed or removed journals disappear.
    journalMenu_->clear();
    const auto choose = [this](const std::optional<QString>& id) { chooseJournal(id); };
    journalMenu_->addAction(kAll, this, [choose] { choose(std::nullopt); });
    // The button shows "All" when no filter is set or when the filtered journal is no longer in
    // the list.
    QString shown = kAll;
    for (const Journal& journal : scope_.journals().state().journals()) {
        journalMenu_->addAction(journal.title(), this, [choose, id = journal.id()] { choose(id); });
        if (scene_.journalFilter() == journal.id())
            shown = journal.title();
    }
    journalButton_->setText(shown);
}

void MindmapTab::fillTagMenu()
{
    tagMenu_->clear();
    tagMenu_->addAction(kAll, this, [this] { chooseTag(std::nullopt); });
    for (const QString& name : scene_.tagNames())
        tagMenu_->addAction(name, this, [this, name] { chooseTag(name); });
    tagButton_->setText(scene_.tagFilter().value_or(kAll));
}

void MindmapTab::showCounts()
{
    counts_->setText(QStringLiteral("%1 entries, %2 links")
                         .arg(scene_.layout().nodes().size())
                         .arg(scene_.layout().edges().size()));
    // Page 0 is the empty note and page 1 the canvas, matching the order they were added to body_.
    body_->setCurrentIndex(scene_.hasEntries() ? 1 : 0);
}

void MindmapTab::chooseJournal(const std::optional<QString>& journalId)
{
    // The journal menu is refilled so the button shows the chosen journal's title before the graph
    // is read again.
    scene_.setJournalFilter(journalId);
    fillJournalMenu();
    refresh();
}

void MindmapTab::chooseTag(const std::optional<QString>& tagName)
{
    scene_.setTagFilter(tagName);
    fillTagMenu();
    refresh();
}

void MindmapTab::resetView()
{
    canvas_->resetView();
    scene_.layout().resetSteps();
}

void MindmapTab::scheduleRefresh()
{
    // Several changes arriving before the timer fires collapse into one refresh.
    if (!isVisible() || refreshPending_)
        return;  // a hidden tab reads when it is shown
    refreshPending_ = true;
    // After the current event: a save detects its links after the entry list changed.
    QTimer::singleShot(0, this, [this] {
        // The pending flag is cleared before refreshing, and visibility is checked again because
        // the tab may have been hidden in the meantime.
        refreshPending_ = false;
        if (isVisible())
            refresh();
    });
}

void MindmapTab::refresh()
{
    StorageService& storage = scope_.storageService();
    ReadMark mark{storage.entriesBox().version(), storage.backlinksBox().version(),
                  scope_.journals().state().journals(), scene_.journalFilter(), scene_.tagFilter()};
    // An unchanged mark means the stores, journals and filters are as last read, so nothing is
    // reread.
    if (lastRead_ && *lastRead_ == mark)
        return;
    QList<Backlink> links;
    try {
        links = scope_.backlinkService().getAllLinks();
    } catch (const Error& e) {
        qCWarning(lcPenwick, "The mindmap could not read the links: %s", e.what());
        // lastRead_ is left untouched here, so the next call does not match the mark and tries the
        // read again.
        return;  // the graph stays as it was; the next change tries again
    }
    const QList<JournalEntry> entries = readAllEntries(storage.entriesBox());
    const bool rebuilt = scene_.update(entries, links, mark.journals, accentArgb());
    // The mark is stored only after a successful update.
    lastRead_ = std::move(mark);
    // Tag names come from the entries just read, so the tag menu is rebuilt on every read.
    fillTagMenu();
    if (rebuilt) {
        canvas_->graphRebuilt();
        if (scene_.hasEntries())
            runClock();
    }
    showCounts();
}

bool MindmapTab::frameClockRunning() const { return clock_->isRunning(); }

void MindmapTab::runClock()
{
    if (!isVisible()) {
        // The flag makes showEvent start the clock once the tab is visible again.
        clockPaused_ = true;
        return;
    }
    if (!clock_->isRunning())
        clock_->start();
}

void MindmapTab::stepFrame()
{
    // Each tick advances the layout one step; once the layout reports finished the clock stops and
    // this tick does not repaint.
    if (scene_.layout().step() == MindmapLayout::Step::finished) {
        clock_->stop();
        return;
    }
    canvas_->update();
}

void MindmapTab::openEntry(const QString& entryId)
{
    // The open is run through userMessages().attempt, labelled with the action it performs.
    scope_.userMessages().attempt(QStringLiteral("open the entry"), [&] { scope_.entryOpener().openEntry(entryId); });
}

void MindmapTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches up on changes that scheduleRefresh ignored while the tab was hidden.
    refresh();
    if (clockPaused_) {
        clockPaused_ = false;
        // The clock resumes only if the layout still asks for frames, since it may have finished
        // in the meantime.
        if (scene_.layout().wantsFrames())
            runClock();
    }
}

void MindmapTab::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The paused flag is set only if the clock was actually running, so showing the tab never
    // starts a clock that had already stopped.
    if (clock_->isRunning()) {
        clock_->stop();
        clockPaused_ = true;
    }
}

void MindmapTab::paintEvent(QPaintEvent*)
{
    // Paints the theme's background under the bar and the body.
    QPainter(this).fillRect(rect(), CurrentTheme::color(ColorRole::background));
}

} // namespace penwick
