/*
 * Turns pool values into display strings and parses the tab's form fields. Each parser reads the
 * trimmed text in the C locale and gives a fixed fallback, or none, for text it cannot read.
 */
#include "ui/prompts/prompts_texts.h"

#include "ui/prompts/prompt_icons.h"

#include <QLocale>

#include <cmath>

namespace penwick {

QString starterPackLabel(const QString& key)
{
    QString label = key;
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Only the first letter or digit is upper-cased. Leading spaces made from underscores are
    // passed over, so "_daily" becomes " Daily".
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label[i].isLetterOrNumber() || label[i] == QLatin1Char('_')) {
            label[i] = label[i].toUpper();
            break;
        }
    }
    return label;
}

QString deliveryModeLabel(DeliveryMode mode)
{
    switch (mode) {
    case DeliveryMode::sequential: return QStringLiteral("Sequential");
    case DeliveryMode::random: return QStringLiteral("Random");
    case DeliveryMode::randomNoRepeat: return QStringLiteral("Random (No Repeat)");
    case DeliveryMode::weighted: return QStringLiteral("Weighted");
    }
    // Reached only by a value outside the four enumerators, which then gets an empty label.
    return {};
}

QString deliveryModeSegmentLabel(DeliveryMode mode)
{
    return mode == DeliveryMode::randomNoRepeat ? QStringLiteral("No Repeat") : deliveryModeLabel(mode);
}

char16_t deliveryModeIcon(DeliveryMode mode)
{
    switch (mode) {
    case DeliveryMode::sequential: return prompt_icons::formatListNumbered;
    case DeliveryMode::random: return prompt_icons::shuffle;
    case DeliveryMode::randomNoRepeat: return prompt_icons::replay;
    case DeliveryMode::weighted: return prompt_icons::balance;
    }
    return prompt_icons::shuffle;
}

QString promptCountLabel(qsizetype count) { return QStringLiteral("%1 prompts").arg(count); }

QString weightLabel(double weight) { return QStringLiteral("w:") + QString::number(weight, 'f', 1); }

double parseWeight(const QString& text)
{
    bool ok = false;
    // The C locale keeps "." as the decimal point whatever the user's locale: "2.5" gives 2.5,
    // while "2,5" does not parse and gives 1.0.
    const double weight = QLocale::c().toDouble(text.trimmed(), &ok);
    // A parsed infinite or NaN value also falls back to 1.0.
    return ok && std::isfinite(weight) ? weight : 1.0;
}

std::optional<qint64> parseCooldownDays(const QString& text)
{
    bool ok = false;
    // Only whole numbers parse: " 7 " gives 7, a negative number passes as it is, and "7.5" gives
    // none.
    const qint64 days = QLocale::c().toLongLong(text.trimmed(), &ok);
    return ok ? std::optional<qint64>(days) : std::nullopt;
}

qint64 parsePriority(const QString& text)
{
    bool ok = false;
    const qint64 priority = QLocale::c().toLongLong(text.trimmed(), &ok);
    return ok ? priority : 0;
}

} // namespace penwick
