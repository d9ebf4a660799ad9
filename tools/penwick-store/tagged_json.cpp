/*
 * Converts stored values into values JSON can hold, by recursion in toTaggedJson. Types JSON
 * already holds pass through unchanged, and lists and text-keyed maps are rebuilt item by item.
 * Every other type becomes a small map whose "$"-prefixed key names the type. Doubles and
 * date-times go through the helpers above, which turn non-finite numbers into tagged text and
 * out-of-range instants into null.
 */
#include "tagged_json.h"

#include <QDateTime>

#include <cmath>

namespace penwick::storetool {

namespace {

// The widest span of epoch milliseconds a date-time can hold: 100,000,000 days either way.
constexpr double kMaxEpochMs = 8.64e15;

Value tagged(const char* tag, const Value& value)
{
    return ValueMap{{QString::fromLatin1(tag), value}};
}

// NaN and the infinities get a "$double" tag with text, since JSON numbers cannot hold them;
// finite doubles pass through unchanged.
Value doubleToJson(double d)
{
    if (std::isnan(d))
        return tagged("$double", "NaN");
    if (std::isinf(d))
        return tagged("$double", d > 0 ? "Infinity" : "-Infinity");
    return Value(d);
}

// The instant as ISO-8601 UTC text with milliseconds, or null when it has none.
Value dateTimeText(double ms)
{
    // A non-finite value, or one beyond ±8.64e15 ms, has no date-time form, so the result is null.
    // Flooring turns 1.7 into 1 and -0.5 into -1, which keeps the instant at or before the stored
    // time.
    if (!std::isfinite(ms) || std::abs(ms) > kMaxEpochMs)
        return Value();
    const QString text = QDateTime::fromMSecsSinceEpoch(qint64(std::floor(ms)), Qt::UTC).toString(Qt::ISODateWithMs);
    return text.isEmpty() ? Value() : Value(text);
}

} // namespace

Value keyToJson(const StoreKey& key)
{
    return key.isText() ? Value(key.text()) : Value(static_cast<long long>(key.integer()));
}

Value toTaggedJson(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null:
    case Value::Type::Integer:
    case Value::Type::Bool:
    case Value::Type::Text:
    case Value::Type::TextList:
        return value;
    case Value::Type::Double:
        return doubleToJson(value.toDouble());
    case Value::Type::List: {
        ValueList items;
        for (const Value& item : value.toList())
            items.append(toTaggedJson(item));
        return items;
    }
    case Value::Type::Map: {
        const ValueMap& map = value.toMap();
        // A map with any non-text key cannot be a JSON object. It becomes "$map" holding [key,
        // value] pairs, and each key is converted too, so an integer key stays a number.
        if (map.hasOnlyTextKeys()) {
            ValueMap out;
            for (const auto& [key, item] : map)
                out.insert(key, toTaggedJson(item));
            return out;
        }
        ValueList pairs;
        for (const auto& [key, item] : map)
            pairs.append(Value(ValueList{toTaggedJson(key), toTaggedJson(item)}));
        return tagged("$map", pairs);
    }
    case Value::Type::Bytes:
        return tagged("$bytes", QString::fromLatin1(value.toBytes().toBase64()));
    case Value::Type::IntegerList: {
        ValueList items;
        for (qint64 i : value.toIntegerList())
            items.append(Value(static_cast<long long>(i)));
        return tagged("$integers", items);
    }
    case Value::Type::DoubleList: {
        ValueList items;
        for (double d : value.toDoubleList())
            items.append(doubleToJson(d));
        return tagged("$doubles", items);
    }
    case Value::Type::BoolList: {
        ValueList items;
        for (bool b : value.toBoolList())
            items.append(Value(b));
        return tagged("$booleans", items);
    }
    case Value::Type::ReferenceList: {
        const StoreReferences& refs = value.toReferences();
        ValueList keys;
        for (const StoreKey& key : refs.keys)
            keys.append(keyToJson(key));
        return tagged("$references", ValueMap{{"store", refs.storeName}, {"keys", keys}});
    }
    // Both the text form and the raw epochMs are kept, so an instant whose text is null still
    // shows its stored number.
    case Value::Type::DateTime:
        return ValueMap{{"$dateTime", dateTimeText(value.dateTimeMs())},
                        {"epochMs", doubleToJson(value.dateTimeMs())}};
    case Value::Type::BigInteger:
        return tagged("$bigInteger", value.toBigInteger());
    case Value::Type::DateTimeWithZone:
        return ValueMap{{"$dateTimeWithZone", dateTimeText(value.dateTimeMs())},
                        {"epochMs", doubleToJson(value.dateTimeMs())},
                        {"utc", value.isUtc()}};
    }
    // Reached only for a type value none of the cases above matches; its number is reported under
    // "$unknownType".
    return tagged("$unknownType", static_cast<int>(value.type()));
}

} // namespace penwick::storetool
