#pragma once
// SaveFailureBar: the message bar over the editor that says the open entry could not be saved,
// why, and that its text stays in the editor while Penwick keeps trying. Private to the editor.

#include <QWidget>

class QLabel;

namespace penwick {
class RoundIconButton;
class ThemedLabel;
}

namespace penwick::editor {

// Contract: shows the message it was last given, with a warning icon and a button that
// dismisses it (emitting dismissed(); the editor hides it). The editor decides when it shows.
class SaveFailureBar final : public QWidget {
    Q_OBJECT
public:
    explicit SaveFailureBar(QWidget* parent = nullptr);

    // The message for an entry titled entryTitle whose save failed for reason.
    static QString messageFor(const QString& entryTitle, const QString& reason);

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

} // namespace penwick::editor
