/*
 * Gives the lines of a document their list groups in document order, then makes the document's
 * QTextLists match those groups. ListGrouping::next keeps a stack of open lists, one per
 * indentation level. regroupLists first reads every line's list state and reuses one fitting
 * QTextList per group. It then moves each line into its group's list and creates a list only where
 * none fitted.
 */
#include "core/richtext/list_grouping.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace penwick::richtext {

ListGrouping::Group ListGrouping::next(const ListLine& line)
{
    if (line.kind == ListKind::None) {
        open_.clear();
        return {};
    }
    const auto level = std::size_t(std::max(0, line.indent));
    // Same kind at an open level continues that list and closes deeper ones: bullet at 0 (id 0),
    // bullet at 1 (id 1), then bullet at 0 gives id 0 again, and a later bullet at 1 starts id 2.
    if (level < open_.size() && open_[level].kind == line.kind) {
        open_.resize(level + 1);
        return {open_[level].id, false};
    }
    // Levels skipped on the way down are filled with kind None, which no list line matches, so a
    // list line at such a level later starts a new list.
    open_.resize(level + 1);
    open_[level] = {line.kind, count_++};
    return {open_[level].id, true};
}

} // namespace penwick::richtext

namespace penwick::richtext {

namespace {

bool fits(const QTextList* list, const ListLine& line)
{
    return list && listKindOf(list->format()) == line.kind && list->format().indent() == line.indent + 1;
}

void setList(const QTextBlock& block, const QTextList* list)
{
    QTextBlockFormat format = block.blockFormat();
    format.setObjectIndex(list ? list->objectIndex() : -1);
    QTextCursor(block).setBlockFormat(format);
}

} // namespace

void regroupLists(QTextDocument& document, const QHash<int, ListLine>& desired)
{
    struct Line {
        QTextBlock block;
        ListLine list;
        int group;
    };
    std::vector<Line> lines;
    ListGrouping grouping;
    QHash<int, QTextList*> lists;  // by group
    QSet<const QTextList*> claimed;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const auto found = desired.constFind(block.blockNumber());
        const ListLine list = found != desired.constEnd() ? found.value() : listLineOf(block);
        const int group = grouping.next(list).id;
        lines.push_back({block, list, group});
        QTextList* current = block.textList();
        // The first fitting QTextList met in a group becomes that group's list; claimed keeps one
        // QTextList from serving two groups, so a list split by a plain line keeps it only for its
        // first part.
        if (group >= 0 && !lists.contains(group) && fits(current, list) && !claimed.contains(current)) {
            lists.insert(group, current);
            claimed.insert(current);
        }
    }
    for (const Line& line : lines) {
        if (line.group < 0) {
            if (line.block.textList())
                setList(line.block, nullptr);
            continue;
        }
        QTextList* target = lists.value(line.group);
        if (!target) {
            target = QTextCursor(line.block).createList(listFormatFor(line.list.kind, line.list.indent));
            lists.insert(line.group, target);
        } else if (line.block.textList() != target) {
            setList(line.block, target);
        }
    }
}

} // namespace penwick::richtext
