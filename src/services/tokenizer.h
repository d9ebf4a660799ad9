#pragma once
// The word splitter of full-text search: turns text into the lower-case ASCII words that the
// search index stores and that queries are matched with.

#include <QString>
#include <QStringList>

namespace penwick {

// The words of text in order of appearance, repeats kept. The text is lower-cased first; a word
// is then a maximal run of ASCII letters, digits and underscores at least two characters long.
// Every other character (punctuation, accented and non-Latin letters, emoji) separates words,
// so "Café-au-lait!" yields "caf", "au", "lait".
QStringList tokenize(const QString& text);

// The words of text as tokenize finds them, each cut to at most maxLength characters, every
// distinct cut word once, in order of first appearance. What indexing posts an entry under.
QStringList distinctWords(const QString& text, qsizetype maxLength);

} // namespace penwick
