#include "ui/editor/text_counts.h"

namespace penwick {
namespace {

// The characters a regular expression's \s matches (ECMAScript).
bool isRegExpSpace(char16_t c)
{
    switch (c) {
    case u'\t': case u'\n': case u'\v': case u'\f': case u'\r': case u' ':
    case 0x00a0: case 0x1680: case 0x2028: case 0x2029: case 0x202f: case 0x205f: case 0x3000: case 0xfeff:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200a;
    }
}

// What trimming removes: the same set plus NEXT LINE, which Unicode counts as white space.
bool isTrimmedSpace(char16_t c) { return c == 0x0085 || isRegExpSpace(c); }

} // namespace

TextCounts TextCounts::of(const QString& plainText)
{
    const char16_t* text = reinterpret_cast<const char16_t*>(plainText.utf16());
    qsizetype begin = 0;
    qsizetype end = plainText.size();
    while (begin < end && isTrimmedSpace(text[begin]))
        ++begin;
    while (end > begin && isTrimmedSpace(text[end - 1]))
        --end;

    TextCounts counts;
    counts.characters = int(end - begin);
    if (begin == end)
        return counts;
    // Splitting on runs of white space gives one piece more than there are runs.
    int runs = 0;
    bool inRun = false;
    for (qsizetype i = begin; i < end; ++i) {
        const bool space = isRegExpSpace(text[i]);
        if (space && !inRun)
            ++runs;
        inRun = space;
    }
    counts.words = runs + 1;
    return counts;
}

QString TextCounts::readingTimeLabel() const
{
    return QStringLiteral("~%1 min read").arg(readingMinutes());
}

} // namespace penwick
