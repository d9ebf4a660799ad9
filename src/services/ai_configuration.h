#pragma once
// AiConfiguration: where and how AI requests go (provider, key, endpoint, model), with the
// endpoint and model each provider falls back to.

#include "models/app_settings.h"

#include <QString>

#include <optional>

namespace penwick {

// Contract: a plain value; the default one is unconfigured (provider none, nothing else set).
struct AiConfiguration {
    AiProvider provider = AiProvider::none;
    std::optional<QString> apiKey;
    std::optional<QString> endpoint;
    std::optional<QString> model;

    // The configuration with an absent endpoint or model replaced by the provider's default.
    // A given empty text is kept as it is.
    static AiConfiguration withDefaults(const std::optional<QString>& apiKey,
                                        const std::optional<QString>& endpoint,
                                        const std::optional<QString>& model, AiProvider provider);

    // OpenAI's public API for openai, a local Ollama for ollama, "" for custom and none.
    static QString defaultEndpoint(AiProvider provider);
    // "gpt-4o-mini" for openai, "llama3.2" for ollama, "" for custom and none.
    static QString defaultModel(AiProvider provider);

    // A key that goes into the Authorization header: present and not empty.
    bool hasApiKey() const { return apiKey && !apiKey->isEmpty(); }
};

} // namespace penwick
