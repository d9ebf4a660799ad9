#pragma once
// PenwickApp: the application root. It dresses the window in the user's theme and shows the
// application shell.

#include <QWidget>

namespace penwick {

class AppScope;

// Contract: the one root view of the main window. Watches the theme state of scope and applies
// the look built from it to the application; its only child is the application shell.
class PenwickApp : public QWidget {
    Q_OBJECT
public:
    explicit PenwickApp(AppScope& scope, QWidget* parent = nullptr);

private:
    AppScope& scope_;
};

} // namespace penwick
