#pragma once
// ThemedDialog: the frameless, round-cornered dialog on the surface colour that the views open
// to ask or edit something, with the field look it uses, in the current theme's roles. Its
// buttons come in a DialogButtonRow.

#include <QDialog>

class QPlainTextEdit;

namespace penwick {

// Contract: a frameless dialog, masked to rounded corners, that paints its surface with a
// border-coloured outline, and restyles its fields whenever the theme changes.
// open() shows it window-modal over its parent without waiting; Escape closes it like Cancel.
class ThemedDialog : public QDialog {
    Q_OBJECT
public:
    explicit ThemedDialog(QWidget* parent);

    // Gives a line or text edit the dialog's field look.
    void adoptField(QWidget* field);
    // A plain-text field in the field look, exactly lines lines of its text high, where Tab moves on.
    QPlainTextEdit* makeTextArea(const QString& objectName, const QString& accessibleName, int lines);
    // The field under its caption, in the muted caption style.
    static QWidget* labelled(const QString& label, QWidget* field);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();

    QList<QWidget*> fields_;
};

} // namespace penwick
