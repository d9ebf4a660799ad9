/*
 * Value is a tagged union: type_ names the kind, and data_, a std::variant, holds the payload,
 * with lists, maps and reference lists kept behind shared pointers to const. Each accessor checks
 * type_ and throws Error naming the expected and found kinds on a mismatch. A few accessors
 * convert: an integer reads as a double, and a text list and a list of texts read as each other.
 * ValueMap keeps its pairs in insertion order and replaces the value of an equal key in place.
 */
#include "core/storage/value.h"

#include "core/error.h"

#include <QHash>

namespace penwick {

// The list or map is copied once into a new immutable object.
Value::Value(const ValueList& l) : type_(Type::List), data_(std::make_shared<const ValueList>(l)) {}
Value::Value(const ValueMap& m) : type_(Type::Map), data_(std::make_shared<const ValueMap>(m)) {}

Value Value::fromBytes(const QByteArray& bytes) { return Value(Type::Bytes, bytes); }
Value Value::fromIntegerList(const QList<qint64>& list) { return Value(Type::IntegerList, list); }
Value Value::fromDoubleList(const QList<double>& list) { return Value(Type::DoubleList, list); }
Value Value::fromBoolList(const QList<bool>& list) { return Value(Type::BoolList, list); }
Value Value::fromReferences(const StoreReferences& refs)
{
    return Value(Type::ReferenceList, std::make_shared<const StoreReferences>(refs));
}
Value Value::fromDateTime(double msSinceEpoch) { return Value(Type::DateTime, msSinceEpoch); }
Value Value::fromDateTimeWithZone(double msSinceEpoch, bool isUtc)
{
    Value v(Type::DateTimeWithZone, msSinceEpoch);
    // utc_ is set only here; isUtc reports it only for DateTimeWithZone, whatever utc_ holds for
    // other types.
    v.utc_ = isUtc;
    return v;
}
Value Value::fromBigInteger(const QString& decimalDigits) { return Value(Type::BigInteger, decimalDigits); }

QString Value::typeName(Type type)
{
    switch (type) {
    case Type::Null: return QStringLiteral("null");
    case Type::Integer: return QStringLiteral("integer");
    case Type::Double: return QStringLiteral("floating-point number");
    case Type::Bool: return QStringLiteral("true/false");
    case Type::Text: return QStringLiteral("text");
    case Type::Bytes: return QStringLiteral("list of bytes");
    case Type::IntegerList: return QStringLiteral("list of integers");
    case Type::DoubleList: return QStringLiteral("list of floating-point numbers");
    case Type::BoolList: return QStringLiteral("list of true/false");
    case Type::TextList: return QStringLiteral("list of texts");
    case Type::List: return QStringLiteral("list of values");
    case Type::Map: return QStringLiteral("map");
    case Type::ReferenceList: return QStringLiteral("list of references");
    case Type::DateTime: return QStringLiteral("date-time");
    case Type::BigInteger: return QStringLiteral("big integer");
    case Type::DateTimeWithZone: return QStringLiteral("date-time with time zone");
    }
    // Reached only for a type value outside the named enumerators, such as one cast from a stray
    // integer.
    return QStringLiteral("type %1").arg(int(type));
}

void Value::throwTypeMismatch(const char* expected) const
{
    throw Error(QStringLiteral("Expected a %1 but found a %2.")
                    .arg(QString::fromLatin1(expected), typeName(type_)));
}

// A List counts when every element is Text, so an empty List is a text list as well.
bool Value::isTextList() const
{
    if (type_ == Type::TextList)
        return true;
    if (type_ != Type::List)
        return false;
    for (const Value& v : *std::get<std::shared_ptr<const ValueList>>(data_)) {
        if (!v.isText())
            return false;
    }
    return true;
}

bool Value::toBool() const
{
    if (type_ != Type::Bool)
        throwTypeMismatch("true/false");
    return std::get<bool>(data_);
}

qint64 Value::toInteger() const
{
    if (type_ != Type::Integer)
        throwTypeMismatch("integer");
    return std::get<qint64>(data_);
}

double Value::toDouble() const
{
    // Integers widen to double, losing precision above 2^53: 2^53 + 1 reads as 2^53.
    if (type_ == Type::Integer)
        return double(std::get<qint64>(data_));
    if (type_ != Type::Double)
        throwTypeMismatch("number");
    return std::get<double>(data_);
}

const QString& Value::toText() const
{
    if (type_ != Type::Text)
        throwTypeMismatch("text");
    return std::get<QString>(data_);
}

QStringList Value::toTextList() const
{
    if (type_ == Type::TextList)
        return std::get<QStringList>(data_);
    if (!isTextList())
        throwTypeMismatch("list of texts");
    // A List of texts is rebuilt into a QStringList one element at a time, after isTextList has
    // ruled out any other element kind.
    QStringList out;
    const ValueList& list = *std::get<std::shared_ptr<const ValueList>>(data_);
    out.reserve(list.size());
    for (const Value& v : list)
        out.append(v.toText());
    return out;
}

ValueList Value::toList() const
{
    if (type_ == Type::List)
        return *std::get<std::shared_ptr<const ValueList>>(data_);
    if (type_ != Type::TextList)
        throwTypeMismatch("list of values");
    // A TextList is turned into a List of Text values, so toList accepts both kinds.
    ValueList out;
    for (const QString& s : std::get<QStringList>(data_))
        out.append(Value(s));
    return out;
}

const ValueMap& Value::toMap() const
{
    if (type_ != Type::Map)
        throwTypeMismatch("map");
    return *std::get<std::shared_ptr<const ValueMap>>(data_);
}

const QByteArray& Value::toBytes() const
{
    if (type_ != Type::Bytes)
        throwTypeMismatch("list of bytes");
    return std::get<QByteArray>(data_);
}

const QList<qint64>& Value::toIntegerList() const
{
    if (type_ != Type::IntegerList)
        throwTypeMismatch("list of integers");
    return std::get<QList<qint64>>(data_);
}

const QList<double>& Value::toDoubleList() const
{
    if (type_ != Type::DoubleList)
        throwTypeMismatch("list of floating-point numbers");
    return std::get<QList<double>>(data_);
}

const QList<bool>& Value::toBoolList() const
{
    if (type_ != Type::BoolList)
        throwTypeMismatch("list of true/false");
    return std::get<QList<bool>>(data_);
}

const StoreReferences& Value::toReferences() const
{
    if (type_ != Type::ReferenceList)
        throwTypeMismatch("list of references");
    return *std::get<std::shared_ptr<const StoreReferences>>(data_);
}

double Value::dateTimeMs() const
{
    // Both date-time kinds hold the same double of milliseconds since the epoch.
    if (type_ != Type::DateTime && type_ != Type::DateTimeWithZone)
        throwTypeMismatch("date-time");
    return std::get<double>(data_);
}

bool Value::isUtc() const { return type_ == Type::DateTimeWithZone && utc_; }

const QString& Value::toBigInteger() const
{
    if (type_ != Type::BigInteger)
        throwTypeMismatch("big integer");
    return std::get<QString>(data_);
}

bool operator==(const Value& a, const Value& b)
{
    // Because utc_ is compared, two DateTimeWithZone values at the same instant differ when only
    // one of them is UTC.
    if (a.type_ != b.type_ || a.utc_ != b.utc_)
        return false;
    switch (a.type_) {
    // Kinds held by pointer compare the pointed-to contents, not the pointers, so two separately
    // built but equal lists are equal.
    case Value::Type::List:
        return *std::get<std::shared_ptr<const ValueList>>(a.data_)
            == *std::get<std::shared_ptr<const ValueList>>(b.data_);
    case Value::Type::Map:
        return *std::get<std::shared_ptr<const ValueMap>>(a.data_)
            == *std::get<std::shared_ptr<const ValueMap>>(b.data_);
    case Value::Type::ReferenceList:
        return *std::get<std::shared_ptr<const StoreReferences>>(a.data_)
            == *std::get<std::shared_ptr<const StoreReferences>>(b.data_);
    default:
        // The remaining kinds compare the variant payloads directly; for Double that is
        // floating-point ==, so a NaN value never equals itself.
        return a.data_ == b.data_;
    }
}

ValueMap::ValueMap(std::initializer_list<std::pair<QString, Value>> pairs)
{
    pairs_.reserve(pairs.size());
    // Later duplicates replace earlier values and keep the first position: {"a",1},{"b",2},{"a",3}
    // gives a→3, then b.
    for (const auto& [key, value] : pairs)
        insert(Value(key), value);
}

void ValueMap::insert(const Value& key, const Value& value)
{
    // A linear scan with Value ==, so each insert costs one comparison per existing pair and
    // building n pairs this way is quadratic.
    for (Pair& pair : pairs_) {
        if (pair.first == key) {
            pair.second = value;
            return;
        }
    }
    pairs_.emplace_back(key, value);
}

// Avoids the quadratic scan for text keys with a hash from text to position; keys of other kinds
// still go through insert.
ValueMap ValueMap::fromPairs(std::vector<Pair> pairs)
{
    ValueMap map;
    map.pairs_.reserve(pairs.size());
    QHash<QString, std::size_t> textIndex;
    for (Pair& pair : pairs) {
        if (pair.first.isText()) {
            // A repeated text key overwrites the earlier pair's value in place, keeping that
            // pair's position.
            auto it = textIndex.constFind(pair.first.toText());
            if (it != textIndex.constEnd()) {
                map.pairs_[*it].second = std::move(pair.second);
                continue;
            }
            // The index is recorded before the push, so it equals the position the new pair takes.
            textIndex.insert(pair.first.toText(), map.pairs_.size());
            map.pairs_.push_back(std::move(pair));
        } else {
            // insert scans all pairs, text ones included, but a non-text key can never equal a
            // text key, since == first compares types.
            map.insert(pair.first, pair.second);
        }
    }
    return map;
}

const Value* ValueMap::find(const QString& key) const
{
    for (const Pair& pair : pairs_) {
        // Only text keys can match, so a map keyed by integers never finds anything here.
        if (pair.first.isText() && pair.first.toText() == key)
            return &pair.second;
    }
    return nullptr;
}

Value ValueMap::value(const QString& key) const
{
    const Value* v = find(key);
    // An absent key yields a default-constructed Value; use find when absence must be told apart
    // from a stored value.
    return v ? *v : Value();
}

bool ValueMap::hasOnlyTextKeys() const
{
    // An empty map has only text keys, so this returns true for it.
    for (const Pair& pair : pairs_) {
        if (!pair.first.isText())
            return false;
    }
    return true;
}

} // namespace penwick
