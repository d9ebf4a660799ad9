#pragma once
// Reading the answers of chat-completion endpoints: the reply text in the Ollama or the OpenAI
// shape, and the JSON array of tags a tagging prompt asks for.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace penwick::ai_response {

// The reply text of a response body: {"message": {"content": ...}} (Ollama, read first when both
// are there) or {"choices": [{"message": {"content": ...}}, ...]} (OpenAI). None when the body
// holds neither, the choices are empty or the content is null. Throws penwick::Error naming the
// problem when the body is not JSON or has another shape.
std::optional<QString> extractContent(const QByteArray& body);

// The tags of a reply: the first (shortest) bracketed run "[...]" anywhere in the text, across
// line breaks, read as a JSON array of texts, cut to its first 10 elements, each unchanged.
// An empty list when there is no bracketed run. Throws penwick::Error when the run is not JSON
// or holds anything but texts.
QStringList parseTagList(const QString& content);

inline constexpr qsizetype kMaxTags = 10;

} // namespace penwick::ai_response
