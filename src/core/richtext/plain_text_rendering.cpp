/*
 * Joins each block's text with "\n" after it; the reserve is exact, since characterCount counts
 * every block's text plus its separator.
 */
#include "core/richtext/plain_text_rendering.h"

#include <QTextBlock>
#include <QTextDocument>

namespace penwick::richtext {

QString plainTextOf(const QTextDocument& document)
{
    QString out;
    out.reserve(document.characterCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        out.append(block.text());
        out.append(QLatin1Char('\n'));
    }
    return out;
}

} // namespace penwick::richtext
