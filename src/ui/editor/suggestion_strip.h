#pragma once
// SuggestionStrip: the row over the entry title offering the auto-tagger's tag suggestions as
// chips to accept, with a button that dismisses them all. Private to the editor.

#include "services/auto_tagger.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace penwick {
class RoundIconButton;
} // namespace penwick

namespace penwick::editor {

// Contract: shows a sparkle icon, "Suggested tags:", one chip per suggestion (labelled with its
// tag, in the order given) in a row that scrolls sideways, and a close button. It keeps only
// the list it was last given; the editor decides what that list is.
class SuggestionStrip final : public QWidget {
    Q_OBJECT
public:
    explicit SuggestionStrip(QWidget* parent = nullptr);

    void setSuggestions(const QList<TagSuggestion>& suggestions);

signals:
    void accepted(const QString& tag);
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    QLabel* icon_;
    QLabel* label_;
    QWidget* chips_;
    QHBoxLayout* chipLayout_;
    RoundIconButton* close_;
};

} // namespace penwick::editor
