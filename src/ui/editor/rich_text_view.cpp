/*
 * Shows the controller's document and keeps the view's cursor and the controller's selection in
 * step both ways. The syncing_ flag makes sure an update in one direction is not echoed back. With
 * no controller it shows its own empty document, read-only. A left click or double click on a
 * checklist marker toggles that box through the controller instead of moving the cursor. After the
 * base paint, a border-coloured bar is drawn beside each visible quoted block.
 */
#include "ui/editor/rich_text_view.h"

#include "core/richtext/rich_text_controller.h"
#include "core/richtext/text_formats.h"
#include "ui/kit/scroll_look.h"
#include "ui/theme/current_theme.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace penwick::editor {
namespace {

constexpr int kScrollBarWidth = 8;
constexpr int kScrollBarInset = 2;

} // namespace

RichTextView::RichTextView(int sidePadding, QWidget* parent) : QTextEdit(parent), emptyDocument_(new QTextDocument(this))
{
    setObjectName(QStringLiteral("richTextView"));
    // With rich text refused, pasted content is inserted as plain text, leaving formatting to the
    // controller.
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setPlaceholderText(QStringLiteral("Start writing..."));
    setViewportMargins(sidePadding, 8, sidePadding, 8);
    useThinScrollBar(*verticalScrollBar(), kScrollBarWidth, kScrollBarInset);
    // Both signals lead to the same copy, so every cursor move and every selection change reaches
    // the controller.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextView::copySelectionToController);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextView::copySelectionToController);
}

void RichTextView::setController(RichTextController* controller)
{
    // Dropping the old connections stops a previous controller from still moving this view's
    // cursor.
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    controller_ = controller;
    // Cursor signals raised while the document is swapped are ignored, so the new cursor cannot
    // overwrite the controller's selection before it is copied in below.
    syncing_ = true;
    if (controller) {
        setDocument(controller->document());
        setReadOnly(false);
    } else {
        setDocument(emptyDocument_);
        setReadOnly(true);
    }
    syncing_ = false;
    if (controller) {
        connections_ << connect(controller, &RichTextController::cursorChanged, this,
                                &RichTextView::copySelectionFromController);
        copySelectionFromController();
    }
}

void RichTextView::copySelectionToController()
{
    if (syncing_ || !controller_)
        return;
    syncing_ = true;
    const QTextCursor cursor = textCursor();
    // Passing anchor and then position keeps the selection's direction, not just its range.
    controller_->setSelection(cursor.anchor(), cursor.position());
    syncing_ = false;
}

void RichTextView::copySelectionFromController()
{
    if (syncing_ || !controller_)
        return;
    syncing_ = true;
    QTextCursor cursor = textCursor();
    // The cursor is reset only when it differs, so a matching selection is left untouched.
    if (cursor.anchor() != controller_->anchor() || cursor.position() != controller_->position()) {
        cursor.setPosition(controller_->anchor());
        cursor.setPosition(controller_->position(), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    // With a selection this would format the selected text; the selection carries its own.
    if (!controller_->hasSelection())
        setCurrentCharFormat(controller_->typingFormat());
    syncing_ = false;
}

bool RichTextView::toggleCheckboxAt(const QPoint& viewportPoint)
{
    if (!controller_ || isReadOnly())
        return false;
    // Adding the scroll offsets turns a viewport point into document coordinates: a click at y 40
    // while scrolled down by 200 lands at 240.
    const QPointF documentPoint(viewportPoint.x() + horizontalScrollBar()->value(),
                                viewportPoint.y() + verticalScrollBar()->value());
    const QTextBlock block = document()->documentLayout()->blockWithMarkerAt(documentPoint);
    if (!block.isValid())
        return false;
    const QTextBlockFormat::MarkerType marker = block.blockFormat().marker();
    if (marker != QTextBlockFormat::MarkerType::Checked && marker != QTextBlockFormat::MarkerType::Unchecked)
        return false;
    // The toggle goes through the controller by the block's start position, so the change lands in
    // the controller's document.
    controller_->toggleChecked(block.position());
    return true;
}

void RichTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && toggleCheckboxAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void RichTextView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A quick second click on a box toggles it again rather than selecting a word.
    if (event->button() == Qt::LeftButton && toggleCheckboxAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTextEdit::mouseDoubleClickEvent(event);
}

void RichTextView::paintEvent(QPaintEvent* event)
{
    // The base class paints the text first, and the bars are then drawn over that content.
    QTextEdit::paintEvent(event);
    // Quoted lines get a bar in the margin their quote leaves on the left.
    constexpr qreal kBarWidth = 3;
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    QPainter painter(viewport());
    const QRectF visible = QRectF(viewport()->rect()).translated(-offset);
    // The walk starts at the block under the viewport's top-left corner and ends at the first
    // block below the visible area.
    for (QTextBlock block = cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (box.top() > visible.bottom())
            break;
        if (box.bottom() < visible.top() || !block.blockFormat().boolProperty(richtext::BlockquoteProperty))
            continue;
        // The bar is centred in the quote's left margin: with a margin of 40 and a block left of
        // 0, it starts at 20 - 1.5 = 18.5.
        const qreal left = box.left() + block.blockFormat().leftMargin() / 2 - kBarWidth / 2;
        painter.fillRect(QRectF(left, box.top(), kBarWidth, box.height()).translated(offset),
                         CurrentTheme::color(ColorRole::border));
    }
}

} // namespace penwick::editor
