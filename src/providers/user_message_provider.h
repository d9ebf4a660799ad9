#pragma once
// UserMessageNotifier: the message the shell's message bar shows, for a failure of something the
// user asked for that they must know about (a new entry that could not be stored, a tag that
// could not be added). Failures nobody needs to act on only go to the log category.

#include "core/state/notifier.h"

#include <QString>

#include <functional>
#include <optional>

namespace penwick {

class Error;

// Contract: holds the message on show, or none. show() replaces it (the same text again still
// announces a change, so the bar comes back); dismiss() clears it. Every message shown is also
// logged as a warning under lcPenwick.
class UserMessageNotifier final : public Notifier<std::optional<QString>> {
public:
    // "Could not " + action + ": " + the cause, for example "Could not add the tag "gulls": ...".
    static QString failureText(const QString& action, const QString& cause);

    void show(const QString& message);
    void dismiss();

    // Runs operation; a penwick::Error it throws (StoreError included) is shown as failureText
    // and goes no further. Returns whether the operation completed.
    bool attempt(const QString& action, const std::function<void()>& operation);
};

} // namespace penwick
