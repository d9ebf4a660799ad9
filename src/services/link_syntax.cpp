#include "services/link_syntax.h"

#include <algorithm>

namespace penwick {

namespace {

constexpr qsizetype kContextReach = 60;

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029;
}

} // namespace

QList<BracketLink> findBracketLinks(const QString& text)
{
    QList<BracketLink> links;
    const qsizetype length = text.size();
    qsizetype start = 0;
    while (start + 5 <= length) {
        if (text[start] != u'[' || text[start + 1] != u'[') {
            ++start;
            continue;
        }
        // The capture holds at least one character, so the closing pair starts at start + 3 or later.
        qsizetype close = -1;
        qsizetype at = start + 2;
        for (; at + 1 < length; ++at) {
            if (isLineBreak(text[at]))
                break;
            if (at >= start + 3 && text[at] == u']' && text[at + 1] == u']') {
                close = at;
                break;
            }
        }
        if (close < 0) {
            // No later start before the line break (or the end) can close either.
            start = at + 1;
            continue;
        }
        links.append({start, close + 2, text.mid(start + 2, close - start - 2)});
        start = close + 2;
    }
    return links;
}

QString contextSnippet(const QString& text, qsizetype start, qsizetype end)
{
    const qsizetype from = std::max<qsizetype>(0, start - kContextReach);
    const qsizetype to = std::min(text.size(), end + kContextReach);
    return text.mid(from, to - from).trimmed();
}

} // namespace penwick
