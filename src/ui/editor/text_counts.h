#pragma once
// TextCounts: the word count, character count and reading time the editor's status bar shows
// for the open document, computed from its plain text in one pass.

#include <QString>

namespace penwick {

// Contract: a value computed from a plain text. The text is first trimmed of white space
// (Unicode White_Space and the byte-order mark); words are the pieces of the trimmed text
// between runs of ECMAScript white space (none for an empty text); characters are the UTF-16
// code units of the trimmed text; reading minutes are 0 without words, otherwise words / 200
// rounded up.
struct TextCounts {
    static constexpr int kWordsPerMinute = 200;

    int words = 0;
    int characters = 0;

    static TextCounts of(const QString& plainText);

    int readingMinutes() const { return words == 0 ? 0 : (words + kWordsPerMinute - 1) / kWordsPerMinute; }
    // "~" + minutes + " min read".
    QString readingTimeLabel() const;

    friend bool operator==(const TextCounts&, const TextCounts&) = default;
};

} // namespace penwick
