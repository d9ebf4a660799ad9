/*
 * Carries out the editor operations on a QTextDocument owned by the controller, with one
 * QTextCursor holding the selection. Inline changes go through changeInline, which rebuilds the
 * char format of each affected fragment from its Delta attributes and its line look. Line changes
 * go through changeLines, which rewrites block formats, restyles characters when the line look
 * changes and hands changed list state to regroupLists. Both compare canonical attributes before
 * and after, skip items left equal and write the rest in one edit block, so an operation that
 * changes nothing adds no undo step.
 */
#include "core/richtext/rich_text_controller.h"

#include "core/error.h"
#include "core/richtext/delta_attributes.h"
#include "core/richtext/delta_to_text_document.h"
#include "core/richtext/list_grouping.h"
#include "core/richtext/plain_text_rendering.h"
#include "core/richtext/text_document_to_delta.h"
#include "core/richtext/text_formats.h"

#include <QHash>
#include <QTextBlock>
#include <QTextFragment>

namespace penwick::richtext {

namespace {

// The line kinds of which a line is one at a time.
const QStringList& exclusiveLineKeys()
{
    static const QStringList keys = {kHeader, kList, kCodeBlock, kBlockquote};
    return keys;
}

// The part of [start, end) each fragment of the selection covers, with its format.
struct Span {
    int start;
    int end;
    QTextCharFormat format;
    QTextBlock block;
};

// Walks the blocks from the one holding start while they begin before end, clipping each fragment
// to [start, end); an empty range yields no spans. Each span keeps its block so it can be restyled
// with its own line look.
std::vector<Span> spansOf(const QTextDocument& document, int start, int end)
{
    std::vector<Span> spans;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                spans.push_back({from, to, fragment.charFormat(), block});
        }
    }
    return spans;
}

// The pairs of a that b holds with equal values.
ValueMap common(const ValueMap& a, const ValueMap& b)
{
    ValueMap out;
    for (const ValueMap::Pair& pair : a) {
        const Value* other = b.find(pair.first.toText());
        if (other && *other == pair.second)
            out.insert(pair.first, pair.second);
    }
    return out;
}

ValueMap without(const ValueMap& map, const QString& key)
{
    ValueMap out;
    for (const ValueMap::Pair& pair : map)
        if (pair.first.toText() != key)
            out.insert(pair.first, pair.second);
    return out;
}

ValueMap with(const ValueMap& map, const QString& key, const Value& value)
{
    // A null value removes the key, so format(key, Value()) clears an attribute.
    if (value.isNull())
        return without(map, key);
    ValueMap out = map;
    out.insert(key, value);
    return out;
}

bool isCheckValue(const QString& value)
{
    return value == QLatin1String(kListChecked) || value == QLatin1String(kListUnchecked);
}

// Restyles the characters of block for its (new) line look.
void restyleLine(QTextBlock block, const LineLook& look)
{
    QTextCursor line(block);
    // The block char format (what an empty line shows and types with) gets the bare look. Each
    // fragment is then rebuilt from its own inline attributes, because heading sizes, weights and
    // the code font are baked into char formats and would otherwise keep the old look.
    line.setBlockCharFormat(charFormatFor({}, nullptr, look));
    // The end is one short of the block's length, so the line separator is left out.
    const std::vector<Span> spans = spansOf(*block.document(), block.position(), block.position() + block.length() - 1);
    for (const Span& span : spans) {
        QTextCursor part(block);
        part.setPosition(span.start);
        part.setPosition(span.end, QTextCursor::KeepAnchor);
        part.setCharFormat(withAttributes(span.format, inlineAttributesOf(span.format), look));
    }
}

} // namespace

RichTextController::RichTextController(const DeltaDocument& content, QObject* parent)
    : QObject(parent), document_(new QTextDocument(this))
{
    loadDelta(*document_, content);
    cursor_ = QTextCursor(document_);
}

// Converted from the document afresh on every call.
DeltaDocument RichTextController::delta() const { return deltaFromTextDocument(*document_); }

QString RichTextController::plainText() const { return plainTextOf(*document_); }

void RichTextController::setSelection(int anchor, int position)
{
    // The final paragraph separator cannot be passed, hence characterCount - 1: an empty document
    // has characterCount 1, so every position clamps to 0.
    const int last = document_->characterCount() - 1;
    cursor_.setPosition(std::clamp(anchor, 0, last));
    cursor_.setPosition(std::clamp(position, 0, last), QTextCursor::KeepAnchor);
    // Emitted even when the clamped positions equal the current ones.
    emit cursorChanged();
}

void RichTextController::insertText(const QString& text)
{
    // Uses the cursor's typing format for the new characters.
    cursor_.insertText(text);
    emit cursorChanged();
}

void RichTextController::insertImage(const QString& path)
{
    // A separate cursor at the selection start inserts the embed without replacing the selected
    // text.
    QTextCursor at(document_);
    at.setPosition(cursor_.selectionStart());
    const ValueMap embed{{QStringLiteral("image"), path}};
    const LineLook look = lineLookOf(at.block());
    // Read before the insert, since afterwards the format at this spot would be the embed's.
    const ValueMap before = inlineAttributesOf(at.charFormat());
    // The embed gets the line's look and no inline attributes.
    at.insertText(QString(QChar::ObjectReplacementCharacter), charFormatFor({}, &embed, look));
    // This collapses the selection to just after the embed. The typing format is set only after
    // this move, because moving the cursor makes it take its format from the document again.
    cursor_.setPosition(at.position());
    // Text typed after the image continues the text before it, not the image.
    cursor_.setCharFormat(charFormatFor(before, nullptr, look));
    emit cursorChanged();
}

void RichTextController::format(const QString& key, const Value& value)
{
    if (isInlineAttribute(key)) {
        changeInline([&](ValueMap& attributes) { attributes = with(attributes, key, value); });
        return;
    }
    // A key that is neither inline nor a line attribute throws rather than being stored.
    if (!isLineAttribute(key))
        throw Error(QStringLiteral("\"%1\" is not a format of this editor.").arg(key));
    // Only setting clears the other exclusive keys; removing one of them (a null value) touches no
    // other key.
    const bool exclusive = exclusiveLineKeys().contains(key) && !value.isNull();
    changeLines(selectedBlocks(), [&](ValueMap& attributes) {
        if (exclusive)
            for (const QString& other : exclusiveLineKeys())
                attributes = without(attributes, other);
        attributes = with(attributes, key, value);
    });
}

void RichTextController::toggle(const QString& key)
{
    // Any value counts as set: a code block of a named language toggles off like one without.
    format(key, formatAtSelection().contains(key) ? Value() : Value(true));
}

void RichTextController::toggleList(const QString& listValue)
{
    const bool check = isCheckValue(listValue);
    const Value current = formatAtSelection().value(QLatin1String(kList));
    // formatAtSelection keeps list only when every selected line has the same value, so all here
    // means every line already is a list of this kind.
    bool all = current.isText() && current.toText() == listValue;
    // Checked and unchecked lines share no common list value, so for the checklist each selected
    // line is checked by itself.
    if (check && !all) {
        // Checked and unchecked lines together make one checklist.
        all = true;
        for (const QTextBlock& block : selectedBlocks()) {
            const Value list = lineAttributesOf(block).value(QLatin1String(kList));
            all = all && list.isText() && isCheckValue(list.toText());
        }
    }
    changeLines(selectedBlocks(), [&](ValueMap& attributes) {
        // Every line already of this kind: the toggle removes the list.
        if (all) {
            attributes = without(attributes, QLatin1String(kList));
            return;
        }
        const Value* list = attributes.find(QLatin1String(kList));
        // Toggling the checklist keeps a line's existing checked or unchecked value; any other
        // list value, or none, becomes unchecked, even when listValue is checked. Example: a
        // bullet line and a checked line toggled with unchecked become unchecked and checked.
        const bool keep = check && list && list->isText() && isCheckValue(list->toText());
        for (const QString& other : exclusiveLineKeys())
            if (other != QLatin1String(kList))
                attributes = without(attributes, other);
        if (!keep)
            attributes = with(attributes, QLatin1String(kList), check ? kListUnchecked : listValue);
    });
}

void RichTextController::toggleChecked(int position)
{
    // A position outside the document finds no valid block and is ignored.
    const QTextBlock block = document_->findBlock(position);
    if (!block.isValid())
        return;
    changeLines({block}, [](ValueMap& attributes) {
        const Value* list = attributes.find(QLatin1String(kList));
        // A line that is no checklist item is left as it was, so changeLines finds no change and
        // adds no undo step.
        if (!list || !list->isText() || !isCheckValue(list->toText()))
            return;
        const bool checked = list->toText() == QLatin1String(kListChecked);
        attributes.insert(kList, checked ? kListUnchecked : kListChecked);
    });
}

void RichTextController::indent() { shiftIndent(1); }

void RichTextController::outdent() { shiftIndent(-1); }

void RichTextController::shiftIndent(int by)
{
    changeLines(selectedBlocks(), [by](ValueMap& attributes) {
        const Value* current = attributes.find(QLatin1String(kIndent));
        // A missing or inapplicable indent counts as 0. The result is clamped to [0, kMaxIndent],
        // and 0 is stored as no indent at all. So indent 1 outdented loses the attribute, and
        // outdenting an unindented line leaves it equal and adds no step.
        const qint64 now = current && isApplicableValue(QLatin1String(kIndent), *current) ? current->toInteger() : 0;
        const qint64 next = std::clamp<qint64>(now + by, 0, kMaxIndent);
        attributes = with(attributes, QLatin1String(kIndent), next > 0 ? Value(next) : Value());
    });
}

void RichTextController::clearInlineFormats()
{
    // An empty map removes every inline attribute, links and code included.
    changeInline([](ValueMap& attributes) { attributes = {}; });
}

ValueMap RichTextController::formatAtSelection() const
{
    ValueMap inlineAttributes;
    if (!cursor_.hasSelection()) {
        inlineAttributes = inlineAttributesOf(cursor_.charFormat());
    } else {
        const std::vector<Span> spans = spansOf(*document_, cursor_.selectionStart(), cursor_.selectionEnd());
        bool first = true;
        for (const Span& span : spans) {
            const ValueMap attributes = inlineAttributesOf(span.format);
            // Each span narrows the set to pairs equal in all spans so far: a bold fragment next
            // to a plain one drops bold.
            inlineAttributes = first ? attributes : common(inlineAttributes, attributes);
            first = false;
        }
    }
    ValueMap lineAttributes;
    bool first = true;
    for (const QTextBlock& block : selectedBlocks()) {
        const ValueMap attributes = lineAttributesOf(block);
        lineAttributes = first ? attributes : common(lineAttributes, attributes);
        first = false;
    }
    // Line attributes are merged into the same map as the inline ones.
    for (const ValueMap::Pair& pair : lineAttributes)
        inlineAttributes.insert(pair.first, pair.second);
    return canonicalAttributes(inlineAttributes);
}

void RichTextController::undo()
{
    // Passing cursor_ lets undo put the caret where the change was undone.
    document_->undo(&cursor_);
    emit cursorChanged();
}

void RichTextController::redo()
{
    document_->redo(&cursor_);
    emit cursorChanged();
}

void RichTextController::changeInline(const AttributeChange& change)
{
    // With no selection only the typing format changes: nothing enters the document or its
    // history, though cursorChanged is still emitted.
    if (!cursor_.hasSelection()) {
        ValueMap attributes = inlineAttributesOf(cursor_.charFormat());
        change(attributes);
        cursor_.setCharFormat(charFormatFor(canonicalAttributes(attributes), nullptr, lineLookOf(cursor_.block())));
        emit cursorChanged();
        return;
    }
    std::vector<Span> changed;
    for (Span& span : spansOf(*document_, cursor_.selectionStart(), cursor_.selectionEnd())) {
        const ValueMap before = inlineAttributesOf(span.format);
        ValueMap after = before;
        change(after);
        after = canonicalAttributes(after);
        // Spans whose canonical attributes stay equal are skipped, so bolding an all-bold
        // selection adds no undo step.
        if (after == before)
            continue;
        // Rebuilt with the look of the span's own line, so a heading keeps its size and weight
        // when its text is made italic.
        span.format = withAttributes(span.format, after, lineLookOf(span.block));
        changed.push_back(std::move(span));
    }
    if (changed.empty())
        return;
    // A separate cursor writes the changes and leaves cursor_'s selection as it was; the edit
    // block makes them one undo step.
    QTextCursor edit(document_);
    edit.beginEditBlock();
    for (const Span& span : changed) {
        edit.setPosition(span.start);
        edit.setPosition(span.end, QTextCursor::KeepAnchor);
        edit.setCharFormat(span.format);
    }
    edit.endEditBlock();
    emit cursorChanged();
}

void RichTextController::changeLines(const std::vector<QTextBlock>& blocks, const AttributeChange& change)
{
    struct Change {
        QTextBlock block;
        ValueMap before;
        ValueMap after;
    };
    std::vector<Change> changes;
    for (const QTextBlock& block : blocks) {
        const ValueMap before = lineAttributesOf(block);
        ValueMap after = before;
        change(after);
        after = canonicalAttributes(after);
        if (!(after == before))
            changes.push_back({block, before, after});
    }
    if (changes.empty())
        return;
    QTextCursor edit(document_);
    edit.beginEditBlock();
    QHash<int, ListLine> lists;
    for (const Change& item : changes) {
        // Built on the block's current format, which keeps its QTextList membership: a line
        // leaving or joining a list still sits in its old list until regroupLists moves it.
        QTextCursor(item.block).setBlockFormat(blockFormatFor(item.after, item.block.blockFormat()));
        const LineLook look = lineLookOf(item.after);
        // Characters are restyled only when the line look changed, as with a new heading level or
        // a code block.
        if (!(look == lineLookOf(item.before)))
            restyleLine(item.block, look);
        const ListLine list = listLineOf(item.after);
        // Changed list state is gathered by block number for one regroupLists call after all block
        // formats are set. A list line's block format holds no kind or indent (blockFormatFor sets
        // indent 0), so regroupLists needs these values rather than reading the block.
        if (!(list == listLineOf(item.before)))
            lists.insert(item.block.blockNumber(), list);
    }
    if (!lists.isEmpty())
        regroupLists(*document_, lists);
    // regroupLists runs before the edit block closes, so the list moves belong to the same undo
    // step.
    edit.endEditBlock();
    emit cursorChanged();
}

std::vector<QTextBlock> RichTextController::selectedBlocks() const
{
    const int start = cursor_.selectionStart();
    const int end = cursor_.selectionEnd();
    std::vector<QTextBlock> blocks;
    // The first block is always taken, so an empty selection, even one at the very start of a
    // line, yields that one line.
    for (QTextBlock block = document_->findBlock(start); block.isValid(); block = block.next()) {
        // A selection ending at the very start of a line does not reach into that line.
        if (!blocks.empty() && block.position() >= end)
            break;
        blocks.push_back(block);
    }
    return blocks;
}

} // namespace penwick::richtext
