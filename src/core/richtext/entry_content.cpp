/*
 * Turns stored entry text into a DeltaDocument and back, falling back to plain text whenever the
 * text is not an operation list that fromOps accepts. operationList finds the array, parseContent
 * tries it, and asPlainText is the fallback.
 */
#include "core/richtext/entry_content.h"

#include "core/storage/json_codec.h"

#include <optional>

namespace penwick::richtext {

namespace {

std::optional<ValueList> operationList(const QString& content)
{
    Value decoded;
    try {
        // Malformed JSON is no error here; it is read as plain text.
        decoded = json::parse(content);
    } catch (const json::JsonError&) {
        return std::nullopt;
    }
    // An array of texts may decode as TextList; it still goes to fromOps, which rejects elements
    // that are not objects.
    if (decoded.type() == Value::Type::List || decoded.type() == Value::Type::TextList)
        return decoded.toList();
    if (decoded.isMap()) {
        const Value* ops = decoded.toMap().find(QStringLiteral("ops"));
        if (ops && (ops->type() == Value::Type::List || ops->type() == Value::Type::TextList))
            return ops->toList();
    }
    return std::nullopt;
}

DeltaDocument asPlainText(const QString& content)
{
    // The whole content plus "\n": fromOps turns "\r\n" into "\n", and since the text already ends
    // with "\n" no second one is appended.
    return DeltaDocument::fromOps({ValueMap{{QStringLiteral("insert"), content + QLatin1Char('\n')}}});
}

} // namespace

DeltaDocument parseContent(const QString& content)
{
    if (content.isEmpty())
        return {};
    if (const std::optional<ValueList> ops = operationList(content)) {
        try {
            return DeltaDocument::fromOps(*ops);
        } catch (const DeltaError&) {
        }
    }
    return asPlainText(content);
}

QString serializeContent(const DeltaDocument& document) { return document.toJsonText(); }

} // namespace penwick::richtext
