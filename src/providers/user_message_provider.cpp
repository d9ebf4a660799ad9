/*
 * Holds the single message the bar shows, and turns penwick::Error failures of user actions into
 * such messages through failureText.
 */
#include "providers/user_message_provider.h"

#include "core/error.h"
#include "core/logging/log_category.h"

namespace penwick {

QString UserMessageNotifier::failureText(const QString& action, const QString& cause)
{
    return QStringLiteral("Could not %1: %2").arg(action, cause);
}

void UserMessageNotifier::show(const QString& message)
{
    qCWarning(lcPenwick, "%s", qUtf8Printable(message));
    setState(message);
}

void UserMessageNotifier::dismiss()
{
    // Clears only when a message is held, so dismissing an empty bar announces no change.
    if (state())
        setState(std::nullopt);
}

bool UserMessageNotifier::attempt(const QString& action, const std::function<void()>& operation)
{
    try {
        operation();
        return true;
    } catch (const Error& error) {
        show(failureText(action, error.message()));
        return false;
    }
}

} // namespace penwick
