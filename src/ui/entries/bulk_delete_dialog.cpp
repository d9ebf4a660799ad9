/*
 * Builds the confirmation dialog for deleting several picked entries. The title and question texts
 * come from entry_list_texts for the given count. Cancel only closes the dialog. Delete closes it
 * and then runs the stored callback.
 */
#include "ui/entries/bulk_delete_dialog.h"

#include "ui/entries/entry_list_texts.h"
#include "ui/kit/dialog_buttons.h"
#include "ui/theme/themed_label.h"

#include <QVBoxLayout>

#include <utility>

namespace penwick {
namespace {

constexpr int kTitleSize = 18;
constexpr int kTextSize = 14;
constexpr int kMargin = 24;
constexpr int kWidth = 360;

} // namespace

EntryListPanel::BulkDeleteDialog::BulkDeleteDialog(qsizetype count, std::function<void()> onDelete, QWidget* parent)
    : ThemedDialog(parent), onDelete_(std::move(onDelete))
{
    setObjectName(QStringLiteral("bulkDeleteDialog"));
    const QString title = entry_list_texts::bulkDeleteTitle(count);
    setWindowTitle(title);
    setFixedWidth(kWidth);

    auto* layout = new QVBoxLayout(this);
    // The bottom margin is 8 pixels smaller than the other three, leaving less room under the
    // button row.
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin - 8);
    layout->setSpacing(16);

    auto* heading = new ThemedLabel(QString(), kTitleSize, ColorRole::text, QFont::DemiBold);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setFullText(title);
    layout->addWidget(heading);

    auto* question = new ThemedLabel(QString(), kTextSize, ColorRole::text);
    question->setObjectName(QStringLiteral("dialogText"));
    question->setWordWrap(true);
    question->setFullText(entry_list_texts::bulkDeleteText(count));
    layout->addWidget(question);

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    buttons->addCancel();
    QPushButton* confirm = buttons->addText(QStringLiteral("Delete"), ColorRole::error, QStringLiteral("deleteButton"));
    // The deletion runs only after accept has closed the dialog. An empty callback just closes it.
    connect(confirm, &QAbstractButton::clicked, this, [this] {
        const std::function<void()> run = onDelete_;  // closing may delete the dialog
        accept();
        // The callback is tested because std::function may be empty, and calling an empty one
        // would throw.
        if (run)
            run();
    });
    layout->addLayout(buttons);
}

} // namespace penwick
