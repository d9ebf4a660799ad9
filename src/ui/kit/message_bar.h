#pragma once
// MessageBar: a band across the top of a view that tells the user of a failure they must know
// about, with a warning icon and a button that dismisses it. The editor shows failed saves in
// one; the shell shows the failures of what the user asked for in another.

#include "core/theme/color_role.h"

#include <QWidget>

class QLabel;

namespace penwick {

class RoundIconButton;
class ThemedLabel;

// Contract: shows the message it was last given; the dismiss button emits dismissed() and the
// owner decides what that does and when the bar shows. The bar, its text and its button are
// named after purpose: "SaveFailure" gives "saveFailureBar", "saveFailureText" and
// "dismissSaveFailure".
class MessageBar final : public QWidget {
    Q_OBJECT
public:
    explicit MessageBar(const QString& purpose, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;

    // The bar's colour: warning (the default) for a failure; success for a done action, shown
    // with a check mark instead of the warning sign.
    void setTone(ColorRole tone);
    ColorRole tone() const { return tone_; }

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    QLabel* icon_;
    ThemedLabel* text_;
    RoundIconButton* dismiss_;
    ColorRole tone_ = ColorRole::warning;
};

} // namespace penwick
