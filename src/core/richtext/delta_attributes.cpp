/*
 * Sorts Delta attribute keys into inline and line sets, checks whether a value is one the editor
 * can apply, and rewrites attribute maps into one canonical form. attributeOrder joins the inline
 * list and the line list; orderIndex maps each key to its position there, and canonicalAttributes
 * sorts known keys by that position while unknown keys keep their input order after them.
 * meansUnset decides which values are dropped; isApplicableValue only judges values and removes
 * nothing.
 */
#include "core/richtext/delta_attributes.h"

#include <QHash>

namespace penwick::richtext {

namespace {

const QStringList& inlineKeys()
{
    static const QStringList keys = {kBold, kItalic, kUnderline, kStrike, kCode, kColor, kBackground, kSize, kLink};
    return keys;
}

const QStringList& lineKeys()
{
    static const QStringList keys = {kHeader, kList, kCodeBlock, kBlockquote, kAlign, kIndent};
    return keys;
}

const QHash<QString, int>& orderIndex()
{
    // Built once on first use; a key's rank is its position in attributeOrder, e.g. bold 0, link
    // 8, header 9, indent 14.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> out;
        for (const QString& key : attributeOrder())
            out.insert(key, int(out.size()));
        return out;
    }();
    return index;
}

bool isTrueOnly(const QString& key)
{
    return key == QLatin1String(kBold) || key == QLatin1String(kItalic) || key == QLatin1String(kUnderline)
        || key == QLatin1String(kStrike) || key == QLatin1String(kCode) || key == QLatin1String(kBlockquote);
}

bool isNonEmptyText(const Value& value) { return value.isText() && !value.toText().isEmpty(); }

bool isIntegerIn(const Value& value, qint64 low, qint64 high)
{
    return value.type() == Value::Type::Integer && value.toInteger() >= low && value.toInteger() <= high;
}

// Values that mean the attribute is not set.
bool meansUnset(const QString& key, const Value& value)
{
    if (value.isNull())
        return true;
    // False means unset only for keys whose sole applicable value is true, plus code-block;
    // "color": false, for instance, is kept.
    if (value.type() == Value::Type::Bool && !value.toBool())
        return isTrueOnly(key) || key == QLatin1String(kCodeBlock);
    if (key == QLatin1String(kAlign))
        return value.isText() && value.toText() == QLatin1String("left");
    // Only the integer 0 counts, so a header given as the text "0" stays in the map.
    if (key == QLatin1String(kIndent) || key == QLatin1String(kHeader))
        return value.type() == Value::Type::Integer && value.toInteger() == 0;
    return false;
}

} // namespace

const QStringList& attributeOrder()
{
    static const QStringList order = inlineKeys() + lineKeys();
    return order;
}

bool isInlineAttribute(const QString& key) { return inlineKeys().contains(key); }

bool isLineAttribute(const QString& key) { return lineKeys().contains(key); }

bool isApplicableValue(const QString& key, const Value& value)
{
    // For the true-only keys only a boolean true applies; false, 1 or "true" do not.
    if (isTrueOnly(key))
        return value.type() == Value::Type::Bool && value.toBool();
    if (key == QLatin1String(kColor) || key == QLatin1String(kBackground) || key == QLatin1String(kSize)
        || key == QLatin1String(kLink))
        return isNonEmptyText(value);
    if (key == QLatin1String(kHeader))
        return isIntegerIn(value, 1, kMaxHeader);
    if (key == QLatin1String(kList)) {
        if (!value.isText())
            return false;
        const QString& text = value.toText();
        return text == QLatin1String(kListOrdered) || text == QLatin1String(kListBullet)
            || text == QLatin1String(kListChecked) || text == QLatin1String(kListUnchecked);
    }
    if (key == QLatin1String(kCodeBlock))
        return (value.type() == Value::Type::Bool && value.toBool()) || isNonEmptyText(value);
    if (key == QLatin1String(kAlign)) {
        if (!value.isText())
            return false;
        const QString& text = value.toText();
        return text == QLatin1String("center") || text == QLatin1String("right") || text == QLatin1String("justify");
    }
    if (key == QLatin1String(kIndent))
        return isIntegerIn(value, 1, kMaxIndent);
    return false;
}

ValueMap canonicalAttributes(const ValueMap& attributes)
{
    const QHash<QString, int>& index = orderIndex();
    std::vector<std::pair<int, const ValueMap::Pair*>> known;
    std::vector<const ValueMap::Pair*> unknown;
    for (const ValueMap::Pair& pair : attributes) {
        // A pair whose key is not text cannot name an attribute and is dropped.
        if (!pair.first.isText())
            continue;
        const QString& key = pair.first.toText();
        if (meansUnset(key, pair.second))
            continue;
        const auto found = index.constFind(key);
        if (found != index.constEnd())
            known.emplace_back(found.value(), &pair);
        else
            unknown.push_back(&pair);
    }
    // Example: {"indent": 2, "x": 1, "bold": true} becomes {"bold": true, "indent": 2, "x": 1}:
    // ranks 0 and 14 come first, the unknown x after them.
    std::sort(known.begin(), known.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ValueMap out;
    for (const auto& entry : known)
        out.insert(entry.second->first, entry.second->second);
    for (const ValueMap::Pair* pair : unknown)
        out.insert(pair->first, pair->second);
    return out;
}

} // namespace penwick::richtext
