/*
 * Reads chat-completion answers through the generic JSON Value type. extractContent walks the
 * Ollama or OpenAI shape down to the reply text. parseTagList pulls a JSON array of texts out of
 * free reply text.
 */
#include "services/ai_response_parser.h"

#include "core/error.h"
#include "core/storage/json_codec.h"
#include "core/storage/value.h"

#include <QRegularExpression>

namespace penwick::ai_response {
namespace {

std::optional<QString> optionalText(const Value& value)
{
    // A JSON null content yields none rather than an empty text.
    if (value.isNull())
        return std::nullopt;
    return value.toText();
}

std::optional<QString> contentOfMessage(const Value& message)
{
    return optionalText(message.toMap().value(QStringLiteral("content")));
}

} // namespace

std::optional<QString> extractContent(const QByteArray& body)
{
    const Value document = json::parse(body);
    const ValueMap& object = document.toMap();
    // The message key is checked before choices, so a body that holds both is read in the Ollama
    // shape.
    if (const Value* message = object.find(QStringLiteral("message")))
        return contentOfMessage(*message);
    const Value choices = object.value(QStringLiteral("choices"));
    if (choices.isNull())
        return std::nullopt;
    const ValueList list = choices.toList();
    if (list.isEmpty())
        return std::nullopt;
    // Only the first choice is read; any later ones are ignored.
    return contentOfMessage(list.first().toMap().value(QStringLiteral("message")));
}

QStringList parseTagList(const QString& content)
{
    // The lazy .*? takes the shortest run starting at the first '['. For example, `see ["a"] and
    // ["b"]` yields only ["a"].
    static const QRegularExpression bracketed(QStringLiteral("\\[.*?\\]"),
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = bracketed.match(content);
    if (!match.hasMatch())
        return {};
    const Value list = json::parse(match.captured());
    if (!list.isTextList())
        throw Error(QStringLiteral("Expected a list of texts but found %1").arg(match.captured()));
    // mid(0, kMaxTags) keeps at most 10 elements: a list of 12 loses its last two, and a list of 3
    // is unchanged.
    return list.toTextList().mid(0, kMaxTags);
}

} // namespace penwick::ai_response
