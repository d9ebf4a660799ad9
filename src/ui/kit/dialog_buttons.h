#pragma once
// The row of choices at the foot of every dialog, and the two kinds of button it holds: a flat
// text choice and the filled main choice.

#include "core/theme/color_role.h"
#include "ui/kit/kit_button.h"

#include <QHBoxLayout>

class QDialog;

namespace penwick {

// Contract: a 13 px label. Text: in role, on nothing, or under the mouse on a wash of role at
// 34 of 255 with 8 px rounded corners; 14 px of padding left and right. Filled: semi-bold, in
// the background colour on an accent fill with 8 px rounded corners (a lighter accent while
// hovered or focused), auto-default as a dialog's push buttons are; 18 px of padding left and
// right. Both are 8 px taller than the label's line above and below. Colours follow CurrentTheme.
class DialogButton final : public KitButton {
    Q_OBJECT
public:
    enum class Kind { text, filled };

    DialogButton(const QString& label, Kind kind, ColorRole role = ColorRole::accent, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    ColorRole role_;
};

// Contract: a row laid out into a dialog's column, its buttons 8 px apart in the order added;
// addStretch(1) pushes what follows to the right. Each add names the button (its object name)
// and makes the dialog its parent.
class DialogButtonRow final : public QHBoxLayout {
public:
    explicit DialogButtonRow(QDialog& dialog);

    QPushButton* addText(const QString& label, ColorRole role, const QString& name);
    // The filled choice, the dialog's default button (Return presses it).
    QPushButton* addFilled(const QString& label, const QString& name);
    // "Cancel" in the muted text colour, named cancelButton: it rejects the dialog.
    QPushButton* addCancel();

private:
    QPushButton* add(DialogButton* button, const QString& name);

    QDialog& dialog_;
};

} // namespace penwick
