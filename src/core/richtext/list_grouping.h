#pragma once
// ListGrouping: which list lines of a document form one numbered or bulleted list. A Delta
// document has no list objects, only lines marked as list items; a QTextDocument keeps each
// list as one QTextList. Reading the lines in order, a list continues while lines of its kind
// follow at its indentation, across deeper lines nested inside it; any line outside a list
// ends every list.

#include "core/richtext/text_formats.h"

#include <QHash>

#include <vector>

namespace penwick::richtext {

class ListGrouping {
public:
    struct Group {
        int id = -1;        // -1: the line belongs to no list
        bool isNew = false; // the first line of its list
    };

    // The list of the next line, given in document order.
    Group next(const ListLine& line);

private:
    struct Open {
        ListKind kind = ListKind::None;
        int id = -1;
    };
    std::vector<Open> open_;  // by indentation
    int count_ = 0;
};

} // namespace penwick::richtext

class QTextDocument;

namespace penwick::richtext {

// Brings the QTextList membership of every line of document in line with ListGrouping, after
// lines changed their list or indentation: desired holds the new list state of those lines
// by block number; the others keep theirs. Existing lists are kept where they still fit, so
// an unchanged list keeps its numbering. Call inside an edit block to make it one undo step.
void regroupLists(QTextDocument& document, const QHash<int, ListLine>& desired);

} // namespace penwick::richtext
