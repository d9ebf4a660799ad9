/*
 * Builds, for one text, its case-folded UTF-16 units, word-character flags, word-boundary
 * positions and prefix hashes, so that many phrases can be looked up by hash instead of searched
 * one by one. MentionPhrases folds and hashes each phrase the same way and files it by length and
 * hash. firstOccurrences then scans each phrase length once, hashing every window that starts and
 * ends on a boundary in constant time from prefixHash_ and power_, and confirms each hash hit by
 * comparing the folded units. Both sides must use the same fold and kBase, or equal phrases would
 * hash differently.
 */
#include "services/mention_matcher.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <unordered_map>

namespace penwick {

namespace {

// Multiplier of the polynomial hash. quint64 arithmetic wraps modulo 2^64, and both the text and
// the phrases use it, so only equality of hashes matters.
constexpr quint64 kBase = 0x100000001B3ull;

using FoldTable = std::array<char16_t, 0x10000>;

// One entry per UTF-16 unit, built once. Surrogates keep themselves, as do units whose upper case
// is not one unit and non-ASCII units whose upper case is ASCII, such as dotless ı, whose upper
// case is I.
FoldTable buildFoldTable()
{
    FoldTable table{};
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        const QChar c{char16_t(unit)};
        table[unit] = char16_t(unit);
        if (c.isSurrogate())
            continue;
        const QString upper = QString(QChar(char16_t(unit))).toUpper();
        if (upper.size() != 1)
            continue;
        const char16_t folded = upper[0].unicode();
        if (unit >= 128 && folded < 128)
            continue;
        table[unit] = folded;
    }
    return table;
}

char16_t fold(char16_t unit)
{
    // A function-local static: the 65536-entry table is built on first use, with thread-safe
    // initialisation by C++ rules, and is shared by every matcher and phrase set.
    static const FoldTable table = buildFoldTable();
    return table[unit];
}

// Only ASCII counts, so a non-ASCII letter sits on the non-word side of a boundary: in "café" a
// boundary lies between f and é.
bool isAsciiWordCharacter(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')
        || unit == u'_';
}

} // namespace

MentionMatcher::MentionMatcher(const QString& text)
{
    const qsizetype length = text.size();
    folded_.resize(std::size_t(length));
    isWord_.resize(std::size_t(length));
    prefixHash_.resize(std::size_t(length) + 1);
    power_.resize(std::size_t(length) + 1);
    prefixHash_[0] = 0;
    power_[0] = 1;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t unit = text[i].unicode();
        const auto at = std::size_t(i);
        folded_[at] = fold(unit);
        isWord_[at] = isAsciiWordCharacter(unit);
        // Example: for folded "AB", prefixHash_ is {0, 'A', 'A'·kBase + 'B'}. The hash of any
        // window [s, e) is then prefixHash_[e] − prefixHash_[s]·power_[e − s].
        prefixHash_[at + 1] = prefixHash_[at] * kBase + folded_[at];
        power_[at + 1] = power_[at] * kBase;
    }
    // Positions 0 through length inclusive are tested, because a phrase may end at the text's end.
    // boundaries_ comes out ascending because positions are visited in order.
    boundaryAt_.resize(std::size_t(length) + 1);
    for (qsizetype position = 0; position <= length; ++position) {
        if (isBoundary(position)) {
            boundaryAt_[std::size_t(position)] = true;
            boundaries_.push_back(std::size_t(position));
        }
    }
}

// Positions outside the text count as non-word. Position 0 is a boundary only when the text starts
// with a word character, and an empty text has no boundaries at all.
bool MentionMatcher::isBoundary(qsizetype position) const
{
    const auto at = std::size_t(position);
    const bool before = position > 0 && isWord_[at - 1];
    const bool after = at < isWord_.size() && isWord_[at];
    return before != after;
}

// Empty phrases go into no bucket, so their result stays -1. Phrases equal after folding, such as
// "Anna" and "ANNA", share one Wanted and one slot, and all their indexes get the same start.
MentionPhrases::MentionPhrases(const QList<QString>& phrases) : count_(phrases.size())
{
    for (qsizetype index = 0; index < phrases.size(); ++index) {
        const QString& phrase = phrases[index];
        if (phrase.isEmpty())
            continue;
        std::u16string folded(std::size_t(phrase.size()), u'\0');
        quint64 hash = 0;
        for (qsizetype i = 0; i < phrase.size(); ++i) {
            folded[std::size_t(i)] = fold(phrase[i].unicode());
            hash = hash * kBase + folded[std::size_t(i)];
        }
        auto& bucket = byLength_[folded.size()][hash];
        // Different folded phrases of one length can share a hash, so a bucket tells them apart by
        // their text.
        auto same = std::find_if(bucket.begin(), bucket.end(), [&](const Wanted& w) { return w.folded == folded; });
        if (same == bucket.end()) {
            ++distinctByLength_[folded.size()];
            bucket.push_back({std::move(folded), {index}, distinct_++});
        } else {
            same->indexes.append(index);
        }
    }
}

QList<qsizetype> MentionMatcher::firstOccurrences(const QList<QString>& phrases) const
{
    return firstOccurrences(MentionPhrases(phrases));
}

QList<qsizetype> MentionMatcher::firstOccurrences(const MentionPhrases& phrases) const
{
    QList<qsizetype> found(phrases.size(), -1);
    // Indexed by slot. A phrase marked done keeps its first start and is not matched again at a
    // later start.
    std::vector<bool> done(phrases.distinct_, false);
    const std::u16string_view text(folded_);
    for (const auto& [length, buckets] : phrases.byLength_) {
        // byLength_ is ordered, so lengths ascend; once one is longer than the text, every later
        // one is too.
        if (length > folded_.size())
            break;
        // open counts this length's distinct phrases still unfound, and the scan of this length
        // stops once it reaches 0.
        std::size_t open = phrases.distinctByLength_.at(length);
        // A phrase starts and ends at word boundaries: only those starts are tried, in order.
        for (auto start = boundaries_.begin(); start != boundaries_.end() && open > 0; ++start) {
            const std::size_t end = *start + length;
            // Starts ascend, so once one window runs past the end every later one does too.
            if (end > folded_.size())
                break;
            if (!boundaryAt_[end])
                continue;
            const quint64 hash = prefixHash_[end] - prefixHash_[*start] * power_[length];
            const auto bucket = buckets.find(hash);
            if (bucket == buckets.end())
                continue;
            const std::u16string_view window = text.substr(*start, length);
            for (const MentionPhrases::Wanted& wanted : bucket->second) {
                // Equal hashes do not prove equal text, so the window is compared unit by unit
                // before it counts.
                if (done[wanted.slot] || window != wanted.folded)
                    continue;
                done[wanted.slot] = true;
                --open;
                for (const qsizetype index : wanted.indexes)
                    found[index] = qsizetype(*start);
            }
        }
    }
    return found;
}

} // namespace penwick
