#pragma once
// The written forms link detection reads in an entry's text: [[Title]] links and the snippet of
// text kept around a link as its context.

#include <QList>
#include <QString>

namespace penwick {

// One [[...]] in a text: the brackets span [start, end) in UTF-16 code units; captured is the
// text between them, untouched.
struct BracketLink {
    qsizetype start = 0;
    qsizetype end = 0;
    QString captured;
};

// Every [[...]] of text, left to right and not overlapping: two opening brackets, the shortest
// run of at least one character containing no line break (\n, \r, U+2028, U+2029), two closing
// brackets. A search resumes after the end of the previous link.
QList<BracketLink> findBracketLinks(const QString& text);

// The text around [start, end): from 60 code units before start to 60 after end, clipped to
// the text, trimmed.
QString contextSnippet(const QString& text, qsizetype start, qsizetype end);

} // namespace penwick
