#pragma once
// EmptyListView: what a list panel shows when it has nothing to list: an icon, a short note and
// a button that makes the first item.

#include <QString>
#include <QWidget>

namespace penwick {

class FlatButton;
class ThemedLabel;

// The sizes of an empty view: the note's and the button's text and icon in pixels, and the gaps
// under the icon and under the note.
struct EmptyListLook {
    int noteSize = 13;
    int iconGap = 8;
    int noteGap = 8;
    int actionIconSize = 18;
    int actionTextSize = 13;
};

// Contract: a column centred up and down and across, 16 px in from every side: the icon widget
// given, the note in muted text, and a FlatButton with the add icon and action as its text in
// the accent colour (medium weight). The panel names the pieces and connects the button.
class EmptyListView final : public QWidget {
public:
    EmptyListView(QWidget* icon, const QString& note, const QString& action, const EmptyListLook& look,
                  QWidget* parent = nullptr);

    ThemedLabel& note() const { return *note_; }
    FlatButton& action() const { return *action_; }

private:
    ThemedLabel* note_;
    FlatButton* action_;
};

} // namespace penwick
