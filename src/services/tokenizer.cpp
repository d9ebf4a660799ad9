#include "services/tokenizer.h"

namespace penwick {

namespace {

bool isWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

} // namespace

QStringList tokenize(const QString& text)
{
    const QString lowered = text.toLower();
    QStringList tokens;
    qsizetype runStart = -1;
    for (qsizetype i = 0; i <= lowered.size(); ++i) {
        const bool inWord = i < lowered.size() && isWordCharacter(lowered.at(i));
        if (inWord && runStart < 0) {
            runStart = i;
        } else if (!inWord && runStart >= 0) {
            if (i - runStart >= 2)
                tokens.append(lowered.mid(runStart, i - runStart));
            runStart = -1;
        }
    }
    return tokens;
}

} // namespace penwick
