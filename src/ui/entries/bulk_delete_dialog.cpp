#include "ui/entries/bulk_delete_dialog.h"

#include "ui/entries/entry_list_texts.h"
#include "ui/entries/flat_button.h"
#include "ui/theme/themed_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace penwick {
namespace {

constexpr int kTitleSize = 18;
constexpr int kTextSize = 14;
constexpr int kButtonSize = 14;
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

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    auto* cancel = new FlatButton(0, 0, QStringLiteral("Cancel"), ColorRole::textMuted);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setTextFont(kButtonSize, QFont::Medium);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* confirm = new FlatButton(0, 0, QStringLiteral("Delete"), ColorRole::error);
    confirm->setObjectName(QStringLiteral("deleteButton"));
    confirm->setTextFont(kButtonSize, QFont::DemiBold);
    connect(confirm, &QAbstractButton::clicked, this, [this] {
        const std::function<void()> run = onDelete_;  // closing may delete the dialog
        accept();
        if (run)
            run();
    });
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
}

} // namespace penwick
