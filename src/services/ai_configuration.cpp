/*
 * Builds an AI configuration from optional setting values, filling an absent endpoint or model
 * from per-provider defaults through two switches.
 */
#include "services/ai_configuration.h"

namespace penwick {

AiConfiguration AiConfiguration::withDefaults(const std::optional<QString>& apiKey,
                                              const std::optional<QString>& endpoint,
                                              const std::optional<QString>& model, AiProvider provider)
{
    AiConfiguration configuration;
    configuration.provider = provider;
    configuration.apiKey = apiKey;
    // Only an absent value is replaced. An endpoint given as "" stays "", and chatCompletion then
    // treats it like no provider.
    configuration.endpoint = endpoint ? *endpoint : defaultEndpoint(provider);
    configuration.model = model ? *model : defaultModel(provider);
    return configuration;
}

QString AiConfiguration::defaultEndpoint(AiProvider provider)
{
    switch (provider) {
    case AiProvider::openai:
        return QStringLiteral("https://api.openai.com/v1");
    case AiProvider::ollama:
        return QStringLiteral("http://127.0.0.1:11434/api");
    case AiProvider::custom:
    case AiProvider::none:
        break;
    }
    return QString();
}

QString AiConfiguration::defaultModel(AiProvider provider)
{
    switch (provider) {
    case AiProvider::openai:
        return QStringLiteral("gpt-4o-mini");
    case AiProvider::ollama:
        return QStringLiteral("llama3.2");
    case AiProvider::custom:
    case AiProvider::none:
        break;
    }
    return QString();
}

} // namespace penwick
