#pragma once
// The word splitter of full-text search: turns text into the lower-case ASCII words that the
// search index stores and that queries are matched with.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace penwick {

// The words of text in order of appearance, repeats kept. The text is lower-cased first; a word
// is then a maximal run of ASCII letters, digits and underscores at least two characters long.
// Every other character (punctuation, accented and non-Latin letters, emoji) separates words,
// so "Café-au-lait!" yields "caf", "au", "lait".
QStringList tokenize(const QString& text);

// The words of text as tokenize finds them, each cut to at most maxLength characters, every
// distinct cut word once, in order of first appearance. What indexing posts an entry under.
QStringList distinctWords(const QString& text, qsizetype maxLength);

// Calls visit(word) with a view into lowered for every word of it, in order, repeats kept;
// lowered must already be lower-cased (QString::toLower), as tokenize does first. For callers
// that look words up without making a string of each.
template <class Visit>
void forEachWord(QStringView lowered, Visit&& visit)
{
    const auto isWordCharacter = [](char16_t u) {
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
    };
    const char16_t* units = lowered.utf16();
    const qsizetype size = lowered.size();
    qsizetype i = 0;
    while (i < size) {
        while (i < size && !isWordCharacter(units[i]))
            ++i;
        const qsizetype start = i;
        while (i < size && isWordCharacter(units[i]))
            ++i;
        if (i - start >= 2)
            visit(lowered.mid(start, i - start));
    }
}

} // namespace penwick
