#pragma once
// MessageBar: the bar across the top of a view that tells the user something went wrong and
// what became of it: a warning icon, the message in words, and a button that dismisses it.
// The editor's save failures and the window's notice about damaged stores both use it.

#include <QWidget>

class QLabel;

namespace penwick {

class RoundIconButton;
class ThemedLabel;

// The object names of a bar and its parts, by which tests and accessibility tools find them.
struct MessageBarNames {
    QString bar;
    QString text;
    QString dismiss;
};

// Contract: shows the message it was last given (plain text, wrapped, selectable with the
// mouse) after a warning icon, on the surface colour washed with the warning colour and a
// warning-coloured line at its foot. The dismiss button emits dismissed(); the owner decides
// whether the bar hides. Follows CurrentTheme.
class MessageBar : public QWidget {
    Q_OBJECT
public:
    explicit MessageBar(const MessageBarNames& names, QWidget* parent = nullptr);

    void setMessage(const QString& message);
    QString message() const;

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    QLabel* icon_;
    ThemedLabel* text_;
    RoundIconButton* dismiss_;
};

} // namespace penwick
