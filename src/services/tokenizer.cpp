#include "services/tokenizer.h"

#include <QHashFunctions>

#include <unordered_set>

namespace penwick {

namespace {

bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// Calls visit(word) for every word of lowered, a view into it, in order.
template <class Visit>
void forEachWord(const QString& lowered, Visit&& visit)
{
    qsizetype runStart = -1;
    for (qsizetype i = 0; i <= lowered.size(); ++i) {
        const bool inWord = i < lowered.size() && isWordCharacter(lowered.at(i));
        if (inWord && runStart < 0) {
            runStart = i;
        } else if (!inWord && runStart >= 0) {
            if (i - runStart >= 2)
                visit(QStringView(lowered).mid(runStart, i - runStart));
            runStart = -1;
        }
    }
}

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
