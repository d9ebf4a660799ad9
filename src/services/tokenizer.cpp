/*
 * tokenize copies each word that forEachWord finds in the lower-cased text. distinctWords also
 * cuts each word to maxLength and drops repeats by hashing string views, so no string is built for
 * a duplicate.
 */
#include "services/tokenizer.h"

#include <QHashFunctions>

#include <unordered_set>

namespace penwick {

namespace {

struct ViewHash {
    std::size_t operator()(QStringView view) const noexcept { return qHash(view); }
};

} // namespace

QStringList tokenize(const QString& text)
{
    QStringList tokens;
    forEachWord(text.toLower(), [&](QStringView word) { tokens.append(word.toString()); });
    return tokens;
}

QStringList distinctWords(const QString& text, qsizetype maxLength)
{
    const QString lowered = text.toLower();
    // The views point into lowered, which outlives the set. Repeats are judged after cutting, so
    // with maxLength 3 "apple" and "apply" both become "app" and only the first is kept.
    std::unordered_set<QStringView, ViewHash> seen;  // views into lowered
    QStringList words;
    forEachWord(lowered, [&](QStringView word) {
        const QStringView cut = word.left(maxLength);
        if (seen.insert(cut).second)
            words.append(cut.toString());
    });
    return words;
}

} // namespace penwick
