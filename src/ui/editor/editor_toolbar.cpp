/*
 * Builds a strip of formatting buttons for a RichTextController. Each button sits in a FlowLayout
 * inside a QScrollArea and sends its click through act(), which applies the change, refreshes and
 * emits formatApplied. Most buttons also register a rule in activeWhen_ that decides, from the
 * format at the selection, whether the button shows as active. setController wires the
 * controller's cursor, content and undo signals to refresh, which enables the buttons only while a
 * controller is bound. A filter on the top-level window reruns updateMode on each resize,
 * switching between wrapped rows and one scrolling row.
 */
#include "ui/editor/editor_toolbar.h"

#include "core/richtext/delta_attributes.h"
#include "core/richtext/rich_text_controller.h"
#include "ui/editor/flow_layout.h"
#include "ui/editor/toolbar_button.h"
#include "ui/kit/scroll_look.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QColorDialog>
#include <QEvent>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <utility>

namespace penwick {

using editor::FlowLayout;
using editor::ToolbarButton;
namespace rt = richtext;

namespace {

// The gap between buttons and the padding around the strip, in pixels.
constexpr int kSpacing = 4;
constexpr int kPaddingX = 8;
constexpr int kPaddingY = 4;
// The height of the thin horizontal scroll bar in the single-row mode.
constexpr int kScrollBarHeight = 6;

const QString kUndo = QStringLiteral("Undo");
const QString kRedo = QStringLiteral("Redo");
const QString kFontSize = QStringLiteral("Font size");
const QString kBold = QStringLiteral("Bold");
const QString kItalic = QStringLiteral("Italic");
const QString kUnderline = QStringLiteral("Underline");
const QString kStrikethrough = QStringLiteral("Strikethrough");
const QString kInlineCode = QStringLiteral("Inline code");
const QString kTextColor = QStringLiteral("Text colour");
const QString kBackgroundColor = QStringLiteral("Background colour");
const QString kClearFormat = QStringLiteral("Clear format");
const QString kAlignLeft = QStringLiteral("Align left");
const QString kAlignCenter = QStringLiteral("Align centre");
const QString kAlignRight = QStringLiteral("Align right");
const QString kAlignJustify = QStringLiteral("Justify");
const QString kHeading = QStringLiteral("Heading style");
const QString kNumberedList = QStringLiteral("Numbered list");
const QString kBulletList = QStringLiteral("Bullet list");
const QString kChecklist = QStringLiteral("Checklist");
const QString kCodeBlock = QStringLiteral("Code block");
const QString kQuote = QStringLiteral("Quote");
const QString kIndentIncrease = QStringLiteral("Indent increase");
const QString kIndentDecrease = QStringLiteral("Indent decrease");
const QString kLink = QStringLiteral("Link");

// Null when the format lacks the key.
const Value* attributeIn(const ValueMap& format, const char* key) { return format.find(QLatin1String(key)); }

QString textOf(const ValueMap& format, const char* key)
{
    const Value* value = attributeIn(format, key);
    // Empty when the attribute is absent or is not text.
    return value && value->isText() ? value->toText() : QString();
}

} // namespace

const QStringList& EditorToolbar::buttonNames()
{
    // Built once; it lists the names in the order the constructor adds its 24 buttons.
    static const QStringList names = {
        kUndo, kRedo, kFontSize, kBold, kItalic, kUnderline, kStrikethrough, kInlineCode, kTextColor,
        kBackgroundColor, kClearFormat, kAlignLeft, kAlignCenter, kAlignRight, kAlignJustify, kHeading,
        kNumberedList, kBulletList, kChecklist, kCodeBlock, kQuote, kIndentIncrease, kIndentDecrease, kLink,
    };
    return names;
}

EditorToolbar::EditorToolbar(RichTextController* controller, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("editorToolbar"));
    // paintEvent fills every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kPaddingX, kPaddingY, kPaddingX, kPaddingY + 1);  // +1: the border line
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("toolbarScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The scroll area resizes the strip to its viewport, but no narrower than the minimum width
    // set in updateMode.
    scroll_->setWidgetResizable(true);
    // The height is fixed by updateMode instead.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No parent here; setWidget hands the strip to the scroll area.
    strip_ = new QWidget;
    strip_->setObjectName(QStringLiteral("toolbarStrip"));
    flow_ = new FlowLayout(kSpacing, strip_);
    flow_->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidget(strip_);
    // A thin bar in the theme's colours under the one-row strip of narrow windows.
    useClearBackground(*scroll_);
    useThinScrollBar(*scroll_->horizontalScrollBar(), kScrollBarHeight);
    outer->addWidget(scroll_);

    undo_ = addButton(MaterialIcons::undo, kUndo);
    connect(undo_, &QAbstractButton::clicked, this, [this] { act([](RichTextController& c) { c.undo(); }); });
    redo_ = addButton(MaterialIcons::redo, kRedo);
    connect(redo_, &QAbstractButton::clicked, this, [this] { act([](RichTextController& c) { c.redo(); }); });
    addSizeMenu();
    addToggle(MaterialIcons::formatBold, kBold, QLatin1String(rt::kBold));
    addToggle(MaterialIcons::formatItalic, kItalic, QLatin1String(rt::kItalic));
    addToggle(MaterialIcons::formatUnderlined, kUnderline, QLatin1String(rt::kUnderline));
    addToggle(MaterialIcons::formatStrikethrough, kStrikethrough, QLatin1String(rt::kStrike));
    addToggle(MaterialIcons::code, kInlineCode, QLatin1String(rt::kCode));
    addColorButton(MaterialIcons::formatColorText, kTextColor, QLatin1String(rt::kColor));
    addColorButton(MaterialIcons::formatColorFill, kBackgroundColor, QLatin1String(rt::kBackground));
    ToolbarButton* clear = addButton(MaterialIcons::formatClear, kClearFormat);
    connect(clear, &QAbstractButton::clicked, this, [this] { act([](RichTextController& c) { c.clearInlineFormats(); }); });
    // Left is an empty value: clicking it removes the align attribute.
    addLineValue(MaterialIcons::formatAlignLeft, kAlignLeft, QLatin1String(rt::kAlign), QString());
    addLineValue(MaterialIcons::formatAlignCenter, kAlignCenter, QLatin1String(rt::kAlign), QStringLiteral("center"));
    addLineValue(MaterialIcons::formatAlignRight, kAlignRight, QLatin1String(rt::kAlign), QStringLiteral("right"));
    addLineValue(MaterialIcons::formatAlignJustify, kAlignJustify, QLatin1String(rt::kAlign), QStringLiteral("justify"));
    addHeadingMenu();
    addListButton(MaterialIcons::formatListNumbered, kNumberedList, QLatin1String(rt::kListOrdered));
    addListButton(MaterialIcons::formatListBulleted, kBulletList, QLatin1String(rt::kListBullet));
    addListButton(MaterialIcons::checklist, kChecklist, QLatin1String(rt::kListUnchecked));
    addToggle(MaterialIcons::dataObject, kCodeBlock, QLatin1String(rt::kCodeBlock));
    addToggle(MaterialIcons::formatQuote, kQuote, QLatin1String(rt::kBlockquote));
    ToolbarButton* indent = addButton(MaterialIcons::formatIndentIncrease, kIndentIncrease);
    connect(indent, &QAbstractButton::clicked, this, [this] { act([](RichTextController& c) { c.indent(); }); });
    ToolbarButton* outdent = addButton(MaterialIcons::formatIndentDecrease, kIndentDecrease);
    connect(outdent, &QAbstractButton::clicked, this, [this] { act([](RichTextController& c) { c.outdent(); }); });
    addLinkButton();

    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
    // Called last, because refresh reads buttons_, undo_ and redo_, which exist only now.
    setController(controller);
}

ToolbarButton* EditorToolbar::addButton(char16_t icon, const QString& name)
{
    auto* button = new ToolbarButton(icon, name, strip_);
    flow_->addWidget(button);
    // Kept in the order added; refresh walks this list.
    buttons_.append(button);
    return button;
}

void EditorToolbar::addToggle(char16_t icon, const QString& name, const QString& attribute)
{
    ToolbarButton* button = addButton(icon, name);
    connect(button, &QAbstractButton::clicked, this, [this, attribute] {
        act([attribute](RichTextController& c) { c.toggle(attribute); });
    });
    // Active when the attribute is present at the selection, whatever its value.
    activeWhen_.insert(button, [attribute](const ValueMap& format) { return format.contains(attribute); });
}

void EditorToolbar::addLineValue(char16_t icon, const QString& name, const QString& attribute, const QString& value)
{
    ToolbarButton* button = addButton(icon, name);
    connect(button, &QAbstractButton::clicked, this, [this, attribute, value] {
        // An empty value clears the attribute instead of storing an empty string.
        act([attribute, value](RichTextController& c) { c.format(attribute, value.isEmpty() ? Value() : Value(value)); });
    });
    activeWhen_.insert(button, [attribute, value](const ValueMap& format) {
        const Value* current = format.find(attribute);
        // Left is active when no alignment is set; the others are active when align is text equal
        // to their value, e.g. "center".
        return value.isEmpty() ? current == nullptr : current && current->isText() && current->toText() == value;
    });
}

void EditorToolbar::addListButton(char16_t icon, const QString& name, const QString& listValue)
{
    ToolbarButton* button = addButton(icon, name);
    connect(button, &QAbstractButton::clicked, this, [this, listValue] {
        act([listValue](RichTextController& c) { c.toggleList(listValue); });
    });
    activeWhen_.insert(button, [listValue](const ValueMap& format) {
        const QString current = textOf(format, rt::kList);
        // Checklist stays active for both checked and unchecked items.
        if (listValue == QLatin1String(rt::kListUnchecked))
            return current == QLatin1String(rt::kListUnchecked) || current == QLatin1String(rt::kListChecked);
        return current == listValue;
    });
}

void EditorToolbar::addSizeMenu()
{
    ToolbarButton* button = addButton(MaterialIcons::formatSize, kFontSize);
    auto* menu = new QMenu(button);
    const QList<std::pair<QString, QString>> sizes = {
        {QStringLiteral("Small"), QStringLiteral("small")},
        {QStringLiteral("Normal"), QString()},
        {QStringLiteral("Large"), QStringLiteral("large")},
        {QStringLiteral("Huge"), QStringLiteral("huge")},
    };
    for (const auto& [label, size] : sizes) {
        QAction* action = menu->addAction(label);
        action->setData(size);
        connect(action, &QAction::triggered, this, [this, size] {
            // Normal clears the size attribute; the others store their lowercase name.
            act([size](RichTextController& c) { c.format(QLatin1String(rt::kSize), size.isEmpty() ? Value() : Value(size)); });
        });
    }
    button->setMenu(menu);
    // Active for any size other than Normal, since Normal removes the attribute.
    activeWhen_.insert(button, [](const ValueMap& format) { return format.contains(QLatin1String(rt::kSize)); });
}

void EditorToolbar::addColorButton(char16_t icon, const QString& name, const QString& attribute)
{
    ToolbarButton* button = addButton(icon, name);
    connect(button, &QAbstractButton::clicked, this, [this, name, attribute] {
        if (!controller_)
            return;
        // The dialog opens at the selection's colour, or at the theme's text colour when none is
        // set or it is not text.
        const QString current = textOf(controller_->formatAtSelection(), attribute.toLatin1().constData());
        const QColor initial = current.isEmpty() ? CurrentTheme::color(ColorRole::text) : QColor(current);
        const QColor chosen = QColorDialog::getColor(initial, window(), name);
        // Cancelling gives an invalid colour, and nothing changes.
        if (!chosen.isValid())
            return;
        // Stored as the colour's name, in #rrggbb form.
        act([attribute, chosen](RichTextController& c) { c.format(attribute, chosen.name()); });
    });
    activeWhen_.insert(button, [attribute](const ValueMap& format) { return format.contains(attribute); });
}

void EditorToolbar::addHeadingMenu()
{
    ToolbarButton* button = addButton(MaterialIcons::title, kHeading);
    auto* menu = new QMenu(button);
    const QList<std::pair<QString, int>> levels = {
        {QStringLiteral("Normal"), 0},
        {QStringLiteral("Heading 1"), 1},
        {QStringLiteral("Heading 2"), 2},
        {QStringLiteral("Heading 3"), 3},
    };
    for (const auto& [label, level] : levels) {
        QAction* action = menu->addAction(label);
        action->setData(level);
        connect(action, &QAction::triggered, this, [this, level] {
            // Level 0 (Normal) clears the heading; levels 1 to 3 store the number.
            act([level](RichTextController& c) { c.format(QLatin1String(rt::kHeader), level == 0 ? Value() : Value(level)); });
        });
    }
    button->setMenu(menu);
    activeWhen_.insert(button, [](const ValueMap& format) { return format.contains(QLatin1String(rt::kHeader)); });
}

void EditorToolbar::addLinkButton()
{
    ToolbarButton* button = addButton(MaterialIcons::link, kLink);
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (!controller_)
            return;
        bool ok = false;
        const QString current = textOf(controller_->formatAtSelection(), rt::kLink);
        // Prefilled with the current link; surrounding spaces are trimmed.
        const QString address = QInputDialog::getText(window(), kLink, QStringLiteral("Address:"), QLineEdit::Normal,
                                                      current, &ok).trimmed();
        // Cancel leaves the link as it is; OK with an empty address removes it.
        if (!ok)
            return;
        act([address](RichTextController& c) {
            c.format(QLatin1String(rt::kLink), address.isEmpty() ? Value() : Value(address));
        });
    });
    activeWhen_.insert(button, [](const ValueMap& format) { return format.contains(QLatin1String(rt::kLink)); });
}

void EditorToolbar::setController(RichTextController* controller)
{
    // Drops the old controller's connections first, so its signals no longer refresh this toolbar.
    for (const QMetaObject::Connection& connection : controllerConnections_)
        disconnect(connection);
    controllerConnections_.clear();
    controller_ = controller;
    if (controller) {
        // Cursor moves, edits and changes in undo or redo availability all bring the buttons up to
        // date.
        controllerConnections_ << connect(controller, &RichTextController::cursorChanged, this, &EditorToolbar::refresh)
                               << connect(controller->document(), &QTextDocument::contentsChanged, this, &EditorToolbar::refresh)
                               << connect(controller->document(), &QTextDocument::undoAvailable, this, &EditorToolbar::refresh)
                               << connect(controller->document(), &QTextDocument::redoAvailable, this, &EditorToolbar::refresh);
    }
    // Runs for null too, which disables every button.
    refresh();
}

void EditorToolbar::act(const std::function<void(RichTextController&)>& action)
{
    // Clicks while no controller is bound do nothing.
    if (!controller_)
        return;
    action(*controller_);
    refresh();
    emit formatApplied();
}

void EditorToolbar::refresh()
{
    const bool bound = controller_ != nullptr;
    // When unbound, the rules see an empty format.
    const ValueMap format = bound ? controller_->formatAtSelection() : ValueMap();
    for (ToolbarButton* button : std::as_const(buttons_)) {
        button->setEnabled(bound);
        const auto rule = activeWhen_.constFind(button);
        // Buttons without a rule (undo, redo, clear format, both indents) never show as active.
        button->setActive(bound && rule != activeWhen_.cend() && (*rule)(format));
    }
    // Overrides the loop's setEnabled for undo and redo, using the document's history; the &&
    // keeps controller_ from being read when unbound.
    undo_->setEnabled(bound && controller_->canUndo());
    redo_->setEnabled(bound && controller_->canRedo());
}

bool EditorToolbar::isWrapping() const { return flow_->isWrapping(); }

void EditorToolbar::watchWindow()
{
    QWidget* top = window();
    // Nothing to do when the same window is already watched.
    if (top == watchedWindow_)
        return;
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = top;
    // A toolbar that is its own window gets no filter on itself; resizeEvent covers that case.
    if (top != this)
        top->installEventFilter(this);
    updateMode();
}

void EditorToolbar::updateMode()
{
    // Wraps into rows only when the window is wider than kWrapWidth; otherwise it shows one row
    // that scrolls sideways.
    flow_->setWrapping(window()->width() > kWrapWidth);
    // The width left inside the side paddings, at least 1: a 400 px toolbar gives 384.
    const int viewportWidth = std::max(1, width() - 2 * kPaddingX);
    int height = 0;
    if (flow_->isWrapping()) {
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // When wrapped, the height is what the rows need at that width.
        height = flow_->heightForWidth(viewportWidth);
    } else {
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        height = flow_->sizeHint().height();
        // A single row wider than the viewport adds room for the scroll bar under it.
        if (flow_->sizeHint().width() > viewportWidth)
            height += scroll_->horizontalScrollBar()->sizeHint().height();
    }
    // Keeps the strip at least as wide as the flow's minimum, so the scroll area scrolls instead
    // of squeezing it.
    strip_->setMinimumWidth(flow_->minimumSize().width());
    // A fixed height lets the toolbar, whose vertical size policy is Fixed, follow the mode.
    scroll_->setFixedHeight(height);
    // Forces a new layout pass with the new wrapping and sizes.
    flow_->invalidate();
}

void EditorToolbar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchWindow();
}

bool EditorToolbar::event(QEvent* event)
{
    // Reparenting may move the toolbar into another window, so the watched window is checked
    // again.
    if (event->type() == QEvent::ParentChange)
        watchWindow();
    return QWidget::event(event);
}

bool EditorToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Each resize of the watched window may switch the mode.
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        updateMode();
    return QWidget::eventFilter(watched, event);
}

void EditorToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // As its own window the toolbar has no filter, so its own resize stands for the window's
    // resize.
    if (window() == this)
        watchWindow();
    updateMode();
}

void EditorToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), CurrentTheme::color(ColorRole::surface));
    // The bottom border line, drawn in the extra pixel of bottom margin.
    painter.fillRect(QRect(0, height() - 1, width(), 1), CurrentTheme::color(ColorRole::border));
}

} // namespace penwick
