/*
 * Implements RecordReader's typed reads of one stored map and the errors they throw. Each reader
 * looks up its key with find and returns the value or a default in the cases it accepts. Otherwise
 * it throws the RecordError built by mismatch, which names the record kind, the key, what was
 * expected and what was found.
 */
#include "models/record_reading.h"

namespace penwick {
namespace {

// What a key held, as a person reads it in an error message.
QString describe(const Value* value)
{
    if (!value)
        return QStringLiteral("missing");
    if (value->isText()) {
        QString text = value->toText();
        // A long text is cut to its first 40 characters plus an ellipsis, so a 100-character value
        // shows only 40 of them in the message.
        if (text.size() > 40)
            text = text.left(40) + QChar(0x2026);
        return QStringLiteral("the text \"%1\"").arg(text);
    }
    // Any non-text value is named by its type only, never by its content.
    return Value::typeName(value->type());
}

} // namespace

RecordError RecordReader::mismatch(const QString& key, const QString& expected) const
{
    const Value* value = map_.find(key);
    // A present key reads "not the text ..." or "not <type>", and an absent one reads "but is
    // missing"; for example: Tag: "name" must be a text, but is missing.
    const QString found = value ? QStringLiteral("not %1").arg(describe(value)) : QStringLiteral("but is missing");
    return RecordError(QStringLiteral("%1: \"%2\" must be %3, %4.").arg(kind_, key, expected, found));
}

QString RecordReader::requiredText(const QString& key) const
{
    const Value* value = map_.find(key);
    if (!value || !value->isText())
        throw mismatch(key, QStringLiteral("a text"));
    return value->toText();
}

std::optional<QString> RecordReader::optionalText(const QString& key) const
{
    const Value* value = map_.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    if (!value->isText())
        throw mismatch(key, QStringLiteral("a text or null"));
    return value->toText();
}

bool RecordReader::flag(const QString& key) const
{
    const Value* value = map_.find(key);
    if (!value || value->isNull())
        return false;
    if (value->type() != Value::Type::Bool)
        throw mismatch(key, QStringLiteral("true, false or null"));
    return value->toBool();
}

QStringList RecordReader::textList(const QString& key) const
{
    const Value* value = map_.find(key);
    if (!value || value->isNull())
        return {};
    if (!value->isTextList())
        throw mismatch(key, QStringLiteral("a list of texts or null"));
    return value->toTextList();
}

LocalDateTime RecordReader::requiredDateTime(const QString& key) const
{
    const Value* value = map_.find(key);
    // Text that fails to parse falls through to the same error as a missing or non-text key.
    if (value && value->isText()) {
        if (const auto dateTime = LocalDateTime::parseIso8601(value->toText()))
            return *dateTime;
    }
    throw mismatch(key, QStringLiteral("an ISO-8601 date-time text"));
}

qint64 RecordReader::integerOr(const QString& key, qint64 fallback) const
{
    const Value* value = map_.find(key);
    if (!value || value->isNull())
        return fallback;
    if (value->type() != Value::Type::Integer)
        throw mismatch(key, QStringLiteral("an integer or null"));
    return value->toInteger();
}

} // namespace penwick
