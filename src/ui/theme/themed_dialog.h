#pragma once
// ThemedDialog: the frameless, round-cornered dialog on the surface colour that the list panels
// open to ask or edit something, with the buttons and fields it uses, all in the current
// theme's roles.

#include "core/theme/color_role.h"

#include <QDialog>

class QPushButton;

namespace penwick {

// Contract: a frameless dialog, masked to rounded corners, that paints its surface with a
// border-coloured outline, and restyles its buttons and fields whenever the theme changes.
// open() shows it window-modal over its parent without waiting; Escape closes it like Cancel.
class ThemedDialog : public QDialog {
    Q_OBJECT
public:
    explicit ThemedDialog(QWidget* parent);

    // A flat button whose label is in role.
    QPushButton* makeTextButton(const QString& label, ColorRole role);
    // A button filled with accent, label in background, 8 px rounded corners.
    QPushButton* makeFilledButton(const QString& label);
    // Gives a line or text edit the dialog's field look.
    void adoptField(QWidget* field);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();

    QList<QPair<QPushButton*, ColorRole>> textButtons_;
    QList<QPushButton*> filledButtons_;
    QList<QWidget*> fields_;
};

} // namespace penwick
