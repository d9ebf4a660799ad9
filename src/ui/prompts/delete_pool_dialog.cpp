/*
 * Builds a fixed confirmation dialog: a bold heading, the wrapped warning text and a row with
 * Cancel and an error-coloured Delete. onDelete runs only from the Delete button.
 */
#include "ui/prompts/delete_pool_dialog.h"

#include "ui/kit/dialog_buttons.h"
#include "ui/theme/themed_label.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace penwick {

DeletePoolDialog::DeletePoolDialog(std::function<void()> onDelete, QWidget* parent) : ThemedDialog(parent)
{
    setObjectName(QStringLiteral("deletePoolDialog"));
    setWindowTitle(QStringLiteral("Delete Pool?"));
    // Only the width is capped; the text wraps to it and adjustSize sets the height.
    setMaximumWidth(420);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(new ThemedLabel(windowTitle(), 18, ColorRole::text, QFont::Bold));
    auto* text = new ThemedLabel(QStringLiteral("This will permanently delete the pool and all its prompts."), 14,
                                 ColorRole::text);
    text->setWordWrap(true);
    column->addWidget(text);

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    buttons->addCancel();
    delete_ = buttons->addText(QStringLiteral("Delete"), ColorRole::error, QStringLiteral("deletePoolButton"));
    // The callback is moved into the lambda, so the dialog keeps its own copy. accept() runs first
    // so the dialog is closed before onDelete acts, and an empty onDelete just closes it.
    connect(delete_, &QPushButton::clicked, this, [this, onDelete = std::move(onDelete)] {
        accept();
        if (onDelete)
            onDelete();
    });
    column->addLayout(buttons);
    adjustSize();
}

} // namespace penwick
