#pragma once
// RichTextController: the editable rich-text document of one entry with its selection and
// undo history, and the formatting operations of the editor toolbar, in Delta terms. A
// QTextEdit shows document(); the view mirrors its cursor into setSelection() and takes
// selection and typingFormat() back after each operation.

#include "core/richtext/delta_document.h"

#include <QObject>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <vector>

namespace penwick::richtext {

// Contract: the controller owns its document for its whole life. Every operation acts on the
// current selection and is one undo step; operations that change nothing add no step. The
// selection is a pair of positions in the document (an anchor and the caret, which may be
// equal); it moves with edits made through the document, whoever makes them. Attributes are
// Delta attribute names and values (delta_attributes.h); an inline attribute formats the
// selected characters, or with an empty selection the characters typed next; a line attribute
// formats every line the selection touches.
class RichTextController : public QObject {
    Q_OBJECT

public:
    explicit RichTextController(const DeltaDocument& content = {}, QObject* parent = nullptr);

    QTextDocument* document() const { return document_; }
    DeltaDocument delta() const;
    QString plainText() const;

    // --- selection ---
    int anchor() const { return cursor_.anchor(); }
    int position() const { return cursor_.position(); }
    int selectionStart() const { return cursor_.selectionStart(); }
    int selectionEnd() const { return cursor_.selectionEnd(); }
    bool hasSelection() const { return cursor_.hasSelection(); }
    // Positions run from 0 to the number of characters (each embed and line end counts one);
    // values outside are clamped.
    void setSelection(int anchor, int position);
    // The format the next typed characters get (for QTextEdit::setCurrentCharFormat).
    QTextCharFormat typingFormat() const { return cursor_.charFormat(); }

    // --- editing ---
    // Replaces the selection by text ("\n" starts a new line) and puts the caret after it.
    void insertText(const QString& text);
    // Inserts {"image": path} at the start of the selection and puts the caret right after it.
    void insertImage(const QString& path);

    // --- formats ---
    // Sets attribute key to value on the selection; a null value removes it. Setting one of
    // "header", "list", "code-block" and "blockquote" removes the other three from those lines,
    // since a line is one of them at a time. Throws penwick::Error for a name that is no
    // attribute of this editor.
    void format(const QString& key, const Value& value);
    // A true-only attribute ("bold", "code-block", "blockquote", ...): removed when the whole
    // selection has it (with any value), set to true otherwise.
    void toggle(const QString& key);
    // "ordered", "bullet" or "unchecked" (the checklist): removed when every selected line is a
    // list of that kind (checked and unchecked lines are one kind), set otherwise; checklist
    // lines already checked stay checked.
    void toggleList(const QString& listValue);
    // Turns the checklist line holding position between checked and unchecked; other lines
    // are left alone.
    void toggleChecked(int position);
    // Indentation of the selected lines, from 0 to 8; in a list this nests the items.
    void indent();
    void outdent();
    // Removes every inline attribute from the selection (or from the typing format).
    void clearInlineFormats();

    // The attributes the whole selection shares (inline ones of its characters, or of the
    // typing format when it is empty; line ones of its lines), canonical: the toolbar's
    // active states.
    ValueMap formatAtSelection() const;

    // --- history ---
    bool canUndo() const { return document_->isUndoAvailable(); }
    bool canRedo() const { return document_->isRedoAvailable(); }
    void undo();
    void redo();

signals:
    // The selection or the typing format changed.
    void cursorChanged();

private:
    using AttributeChange = std::function<void(ValueMap&)>;
    void changeInline(const AttributeChange& change);
    void changeLines(const std::vector<QTextBlock>& blocks, const AttributeChange& change);
    std::vector<QTextBlock> selectedBlocks() const;
    void shiftIndent(int by);

    QTextDocument* document_;
    QTextCursor cursor_;
};

} // namespace penwick::richtext
