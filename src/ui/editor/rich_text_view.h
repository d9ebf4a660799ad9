#pragma once
// RichTextView: the text area of the editor, a QTextEdit showing the document of a
// RichTextController and keeping the two selections in step. Private to the editor.

#include "core/richtext/rich_text_controller.h"

#include <QPointer>
#include <QTextEdit>

namespace penwick {
using richtext::RichTextController;
}

namespace penwick::editor {

// Contract: shows the controller's document (or nothing while none is set). Every caret or
// selection move in the view is copied into the controller; every change the controller makes
// to its selection or typing format is copied back, so toolbar formats apply where the user
// sees the caret and typed text takes the typing format. A click on a checklist item's box
// toggles it through the controller. Pasted text arrives as plain text in the typing format.
class RichTextView final : public QTextEdit {
    Q_OBJECT
public:
    // sidePadding: the room left and right of the text.
    explicit RichTextView(int sidePadding, QWidget* parent = nullptr);

    void setController(RichTextController* controller);
    RichTextController* controller() const { return controller_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void copySelectionToController();
    void copySelectionFromController();
    bool toggleCheckboxAt(const QPoint& viewportPoint);

    QPointer<RichTextController> controller_;
    QTextDocument* emptyDocument_;  // shown while no controller is set
    QList<QMetaObject::Connection> connections_;
    bool syncing_ = false;
};

} // namespace penwick::editor
