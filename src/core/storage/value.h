#pragma once
// Value: everything a store can hold, as one immutable type. Types are numbered by the
// type byte they carry on disk. Records convert to and from maps of these.

#include "core/storage/store_key.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace penwick {

class Value;
class ValueMap;
using ValueList = QList<Value>;

// The payload of a list of references into another store.
struct StoreReferences {
    QString storeName;
    QList<StoreKey> keys;
    friend bool operator==(const StoreReferences&, const StoreReferences&) = default;
};

class Value {
public:
    enum class Type : std::uint8_t {
        Null = 0,
        Integer = 1,
        Double = 2,
        Bool = 3,
        Text = 4,
        Bytes = 5,
        IntegerList = 6,
        DoubleList = 7,
        BoolList = 8,
        TextList = 9,
        List = 10,
        Map = 11,
        ReferenceList = 12,
        DateTime = 16,
        BigInteger = 17,
        DateTimeWithZone = 18,
    };

    Value() = default;
    Value(std::nullptr_t) {}                 // NOLINT: implicit conversions build values tersely
    Value(bool b) : type_(Type::Bool), data_(b) {}                                 // NOLINT
    Value(int i) : type_(Type::Integer), data_(qint64(i)) {}                        // NOLINT
    Value(long i) : type_(Type::Integer), data_(qint64(i)) {}                       // NOLINT
    Value(long long i) : type_(Type::Integer), data_(qint64(i)) {}                  // NOLINT
    Value(double d) : type_(Type::Double), data_(d) {}                              // NOLINT
    Value(const QString& s) : type_(Type::Text), data_(s) {}                        // NOLINT
    Value(const char* s) : type_(Type::Text), data_(QString::fromUtf8(s)) {}         // NOLINT
    Value(const QStringList& l) : type_(Type::TextList), data_(l) {}                // NOLINT
    Value(const ValueList& l);                                                      // NOLINT
    Value(const ValueMap& m);                                                       // NOLINT

    // The types the application reads but never writes.
    static Value fromBytes(const QByteArray& bytes);
    static Value fromIntegerList(const QList<qint64>& list);
    static Value fromDoubleList(const QList<double>& list);
    static Value fromBoolList(const QList<bool>& list);
    static Value fromReferences(const StoreReferences& refs);
    static Value fromDateTime(double msSinceEpoch);
    static Value fromDateTimeWithZone(double msSinceEpoch, bool isUtc);
    static Value fromBigInteger(const QString& decimalDigits);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isText() const { return type_ == Type::Text; }
    bool isMap() const { return type_ == Type::Map; }
    bool isNumber() const { return type_ == Type::Integer || type_ == Type::Double; }
    // True for a list of texts, and for a list of values holding only texts.
    bool isTextList() const;

    // Typed access. Each throws penwick::Error naming both types when the value is of another type.
    bool toBool() const;
    qint64 toInteger() const;
    double toDouble() const;  // an integer converts
    const QString& toText() const;
    QStringList toTextList() const;  // see isTextList
    ValueList toList() const;        // a list of texts converts
    const ValueMap& toMap() const;
    const QByteArray& toBytes() const;
    const QList<qint64>& toIntegerList() const;
    const QList<double>& toDoubleList() const;
    const QList<bool>& toBoolList() const;
    const StoreReferences& toReferences() const;
    double dateTimeMs() const;  // DateTime and DateTimeWithZone
    bool isUtc() const;         // DateTimeWithZone only; false otherwise
    const QString& toBigInteger() const;

    friend bool operator==(const Value& a, const Value& b);

    static QString typeName(Type type);

private:
    using Data = std::variant<std::monostate, bool, qint64, double, QString, QByteArray,
                              QList<qint64>, QList<double>, QList<bool>, QStringList,
                              std::shared_ptr<const ValueList>, std::shared_ptr<const ValueMap>,
                              std::shared_ptr<const StoreReferences>>;
    Value(Type type, Data data) : type_(type), data_(std::move(data)) {}
    [[noreturn]] void throwTypeMismatch(const char* expected) const;

    Type type_ = Type::Null;
    bool utc_ = false;
    Data data_;
};

// A map from value to value that keeps its pairs in insertion order. Records use text keys;
// the text-key helpers serve them.
class ValueMap {
public:
    using Pair = std::pair<Value, Value>;

    ValueMap() = default;
    ValueMap(std::initializer_list<std::pair<QString, Value>> pairs);

    // Replaces the value of an existing key in place, or appends the pair.
    void insert(const Value& key, const Value& value);
    // Builds a map from pairs read off disk: a repeated key keeps its first place and its last value.
    static ValueMap fromPairs(std::vector<Pair> pairs);

    const Value* find(const QString& key) const;
    bool contains(const QString& key) const { return find(key) != nullptr; }
    Value value(const QString& key) const;  // null when absent
    bool hasOnlyTextKeys() const;

    qsizetype size() const { return qsizetype(pairs_.size()); }
    bool isEmpty() const { return pairs_.empty(); }
    const Pair& at(qsizetype i) const { return pairs_[std::size_t(i)]; }
    std::vector<Pair>::const_iterator begin() const { return pairs_.begin(); }
    std::vector<Pair>::const_iterator end() const { return pairs_.end(); }

    friend bool operator==(const ValueMap& a, const ValueMap& b) { return a.pairs_ == b.pairs_; }

private:
    std::vector<Pair> pairs_;
};

} // namespace penwick
