#pragma once
// Notifier: the one place a kind of application state changes. It holds an immutable state
// value, replaces it whole, and says so through changed(), which views watch to re-render.

#include <QObject>

#include <utility>

namespace penwick {

// The signal half; moc does not handle templates.
class NotifierBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

template <class State>
class Notifier : public NotifierBase {
public:
    const State& state() const { return state_; }

protected:
    explicit Notifier(State initial = State()) : state_(std::move(initial)) {}

    void setState(State next)
    {
        state_ = std::move(next);
        emit changed();
    }

private:
    State state_;
};

} // namespace penwick
