/*
 * Builds the import dialog: a caption, a monospaced text field, and a row with Open File, Cancel
 * and Import. Both ways in end alike: the dialog closes first, then onImport_ receives the text,
 * either read through openFile_ or taken from the field. Open File is shown only when an openFile
 * callback was given.
 */
#include "ui/prompts/import_pool_dialog.h"

#include "ui/kit/dialog_buttons.h"
#include "ui/theme/themed_label.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace penwick {
namespace {

constexpr int kMaxWidth = 500;
constexpr int kMaxHeight = 450;
constexpr int kPadding = 24;

} // namespace

ImportPoolDialog::ImportPoolDialog(OpenFile openFile, ImportAction onImport, QWidget* parent)
    : ThemedDialog(parent), openFile_(std::move(openFile)), onImport_(std::move(onImport))
{
    setObjectName(QStringLiteral("importPoolDialog"));
    setWindowTitle(QStringLiteral("Import Pool"));
    // The maximum of 500 by 450 together with the minimum width of 500 fixes the width and caps
    // the height.
    setMaximumSize(kMaxWidth, kMaxHeight);
    setMinimumWidth(kMaxWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(12);
    column->addWidget(new ThemedLabel(windowTitle(), 18, ColorRole::text, QFont::Bold));
    column->addWidget(new ThemedLabel(QStringLiteral("Paste exported JSON below:"), 13, ColorRole::textMuted));

    text_ = new QPlainTextEdit;
    text_->setObjectName(QStringLiteral("importJsonField"));
    text_->setAccessibleName(QStringLiteral("Exported JSON"));
    text_->setPlaceholderText(QStringLiteral("{\"pool\": {...}, \"prompts\": [...]}"));
    // Tab moves the focus instead of inserting a tab character, so keyboard users can leave the
    // field for the buttons.
    text_->setTabChangesFocus(true);
    adoptField(text_);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    text_->setFont(mono);
    text_->setMinimumHeight(220);
    column->addWidget(text_, 1);

    auto* buttons = new DialogButtonRow(*this);
    openFileButton_ = buttons->addText(QStringLiteral("Open File"), ColorRole::accent, QStringLiteral("openFileButton"));
    // The button is hidden without a callback, and openFile() checks the callback again before
    // using it.
    openFileButton_->setVisible(bool(openFile_));
    connect(openFileButton_, &QPushButton::clicked, this, &ImportPoolDialog::openFile);
    buttons->addStretch(1);
    buttons->addCancel();
    import_ = buttons->addFilled(QStringLiteral("Import"), QStringLiteral("importButton"));
    connect(import_, &QPushButton::clicked, this, &ImportPoolDialog::tryImport);
    column->addLayout(buttons);
    adjustSize();
}

// With no callback, or when the callback answers none, the dialog stays open and unchanged; only
// an actual text closes it and reaches onImport_.
void ImportPoolDialog::openFile()
{
    if (!openFile_)
        return;
    // The file's text goes straight to the import: a document can be far larger than a field
    // shows comfortably.
    const std::optional<QString> text = openFile_();
    if (!text)
        return;
    accept();
    if (onImport_)
        onImport_(*text);
}

// The text is read before accept(). Blank or whitespace-only input still closes the dialog, just
// without a call.
void ImportPoolDialog::tryImport()
{
    const QString text = text_->toPlainText();
    accept();
    if (!text.trimmed().isEmpty() && onImport_)
        onImport_(text);
}

// The field takes the focus on show, so a paste goes straight into it.
void ImportPoolDialog::showEvent(QShowEvent* event)
{
    ThemedDialog::showEvent(event);
    text_->setFocus(Qt::OtherFocusReason);
}

} // namespace penwick
