/*
 * Builds a modal form for creating or editing a journal: a title field, a description box and a
 * palette of colour swatches, then Cancel and a save button. A swatch click goes through choose,
 * which records the colour and marks only that swatch as chosen. trySave trims and checks the
 * fields, closes the dialog, then hands the values to the stored callback. In edit mode the
 * constructor fills the fields from the journal before sizing the dialog. showEvent puts the caret
 * at the end of the title.
 */
#include "ui/journals/create_journal_dialog.h"

#include "ui/journals/color_swatch.h"
#include "ui/kit/dialog_buttons.h"
#include "ui/theme/themed_label.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace penwick {
namespace {

constexpr int kMaxWidth = 440;
constexpr int kPadding = 24;
constexpr int kHeadingSize = 18;
constexpr int kColorLabelSize = 12;
constexpr int kDescriptionLines = 2;

} // namespace

const QStringList& CreateJournalDialog::palette()
{
    // Built once on first call and then shared by every dialog.
    static const QStringList colors{
        QStringLiteral("D4A56A"), QStringLiteral("E74C3C"), QStringLiteral("E67E22"), QStringLiteral("F1C40F"),
        QStringLiteral("2ECC71"), QStringLiteral("1ABC9C"), QStringLiteral("3498DB"), QStringLiteral("9B59B6"),
        QStringLiteral("E91E63"), QStringLiteral("607D8B"),
    };
    return colors;
}

CreateJournalDialog::CreateJournalDialog(const std::optional<Journal>& journal, SaveAction onSave, QWidget* parent)
    : ThemedDialog(parent), editMode_(journal.has_value()), onSave_(std::move(onSave))
{
    setObjectName(QStringLiteral("createJournalDialog"));
    setWindowTitle(editMode_ ? QStringLiteral("Edit Journal") : QStringLiteral("New Journal"));
    setMaximumWidth(kMaxWidth);
    // With 24 px padding on each side the swatch row gets 392 px, where SwatchFlow fits (392 + 8)
    // / 40 = 10 swatches.
    setMinimumWidth(kMaxWidth);  // the widest it may be: room for all ten swatches in one row

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(16);

    column->addWidget(new ThemedLabel(windowTitle(), kHeadingSize, ColorRole::text, QFont::Bold));

    title_ = new QLineEdit;
    title_->setObjectName(QStringLiteral("titleField"));
    title_->setAccessibleName(QStringLiteral("Title"));
    adoptField(title_);
    column->addWidget(labelled(QStringLiteral("Title"), title_));

    description_ = makeTextArea(QStringLiteral("descriptionField"), QStringLiteral("Description (optional)"), kDescriptionLines);
    column->addWidget(labelled(QStringLiteral("Description (optional)"), description_));

    auto* colors = new QWidget;
    auto* colorColumn = new QVBoxLayout(colors);
    colorColumn->setContentsMargins(0, 0, 0, 0);
    colorColumn->setSpacing(8);
    colorColumn->addWidget(new ThemedLabel(QStringLiteral("Color"), kColorLabelSize, ColorRole::textMuted));
    auto* flow = new SwatchFlow;
    for (const QString& color : palette()) {
        auto* swatch = new ColorSwatch(color);
        // The colour is captured by value, so each swatch's click chooses its own palette entry.
        connect(swatch, &QAbstractButton::clicked, this, [this, color] { choose(color); });
        flow->addSwatch(swatch);
        swatches_.append(swatch);
    }
    colorColumn->addWidget(flow);
    column->addWidget(colors);

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    cancel_ = buttons->addCancel();
    save_ = buttons->addFilled(editMode_ ? QStringLiteral("Save") : QStringLiteral("Create"),
                               QStringLiteral("saveButton"));
    connect(save_, &QPushButton::clicked, this, &CreateJournalDialog::trySave);
    column->addLayout(buttons);

    if (journal) {
        title_->setText(journal->title());
        description_->setPlainText(journal->description().value_or(QString()));
        // A stored colour that is not in the palette is still kept in color_ and saved again,
        // though no swatch shows it as chosen.
        if (journal->color())
            choose(*journal->color());
    }
    adjustSize();
}

ColorSwatch* CreateJournalDialog::swatch(const QString& color) const
{
    for (ColorSwatch* swatch : swatches_)
        if (swatch->color() == color)
            return swatch;
    return nullptr;
}

void CreateJournalDialog::choose(const QString& color)
{
    color_ = color;
    for (ColorSwatch* swatch : swatches_)
        swatch->setChosen(swatch->color() == color);
}

void CreateJournalDialog::trySave()
{
    const QString title = title_->text().trimmed();
    // A blank or whitespace-only title leaves the dialog open and saves nothing.
    if (title.isEmpty())
        return;
    const QString description = description_->toPlainText().trimmed();
    const std::optional<QString> maybeDescription =
        description.isEmpty() ? std::nullopt : std::optional<QString>(description);
    // Close first: the save may rebuild the view that opened this dialog.
    accept();
    if (onSave_)
        onSave_(title, maybeDescription, color_, std::nullopt);
}

void CreateJournalDialog::showEvent(QShowEvent* event)
{
    ThemedDialog::showEvent(event);
    title_->setFocus(Qt::OtherFocusReason);
    // The caret after the title, nothing selected, also once the window system has focused it.
    title_->end(false);
    // Runs once control returns to the event loop. The field is the timer's context, so the call
    // is dropped if the field has been destroyed by then.
    QTimer::singleShot(0, title_, [field = title_] { field->end(false); });
}

} // namespace penwick
