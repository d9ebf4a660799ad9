/*
 * Builds the pool form in one column: name, description, a row of delivery-mode segments, priority
 * beside the enabled box, and the button row. It then fills the form from the given pool or from
 * the create-mode defaults. The chosen mode lives in mode_, and choose() keeps the segments'
 * checked state matching it, which relies on segments_ being in the same order as kDeliveryModes.
 * trySave reads the fields only when the main button is clicked, builds a PoolDialogResult and
 * hands it to onSave_ after the dialog has closed.
 */
#include "ui/prompts/create_pool_dialog.h"

#include "ui/kit/dialog_buttons.h"
#include "ui/prompts/mode_segment.h"
#include "ui/prompts/prompts_texts.h"
#include "ui/theme/current_theme.h"
#include "ui/theme/role_ink.h"
#include "ui/theme/themed_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace penwick {
namespace {

constexpr int kMaxWidth = 480;
constexpr int kPadding = 24;
constexpr int kHeadingSize = 18;
constexpr int kDescriptionLines = 2;

} // namespace

CreatePoolDialog::CreatePoolDialog(const std::optional<PromptPool>& pool, SaveAction onSave, QWidget* parent)
    : ThemedDialog(parent), onSave_(std::move(onSave))
{
    setObjectName(QStringLiteral("createPoolDialog"));
    setWindowTitle(pool ? QStringLiteral("Edit Pool") : QStringLiteral("New Prompt Pool"));
    // The same 480 as maximum and minimum fixes the width; the height follows the content through
    // adjustSize at the end of the constructor.
    setMaximumWidth(kMaxWidth);
    setMinimumWidth(kMaxWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(16);
    // The heading reuses the window title, so it reads "Edit Pool" or "New Prompt Pool" according
    // to the mode.
    column->addWidget(new ThemedLabel(windowTitle(), kHeadingSize, ColorRole::text, QFont::Bold));

    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("poolNameField"));
    name_->setAccessibleName(QStringLiteral("Name"));
    adoptField(name_);
    column->addWidget(labelled(QStringLiteral("Name"), name_));

    description_ = makeTextArea(QStringLiteral("poolDescriptionField"), QStringLiteral("Description (optional)"), kDescriptionLines);
    column->addWidget(labelled(QStringLiteral("Description (optional)"), description_));

    auto* modes = new QWidget;
    auto* modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->setSpacing(6);
    // One segment is appended for each entry of kDeliveryModes, in that order; segment() and
    // choose() find a segment by its position in kDeliveryModes, so this order ties them together.
    // A click goes through choose(), which unchecks every other segment, so only the clicked one
    // stays checked.
    for (DeliveryMode mode : kDeliveryModes) {
        auto* segment = new ModeSegment(deliveryModeIcon(mode), deliveryModeSegmentLabel(mode));
        segment->setObjectName(QStringLiteral("mode_") + deliveryModeName(mode));
        connect(segment, &QAbstractButton::clicked, this, [this, mode] { choose(mode); });
        modeRow->addWidget(segment, 1);
        segments_.append(segment);
    }
    column->addWidget(labelled(QStringLiteral("Delivery Mode"), modes));

    auto* priorityRow = new QHBoxLayout;
    priorityRow->setSpacing(16);
    priority_ = new QLineEdit;
    priority_->setObjectName(QStringLiteral("poolPriorityField"));
    priority_->setAccessibleName(QStringLiteral("Priority (lower = first)"));
    // The hint only guides input methods; the field still takes any text, and parsePriority turns
    // it into a number at save time.
    priority_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    adoptField(priority_);
    priorityRow->addWidget(labelled(QStringLiteral("Priority (lower = first)"), priority_), 1);
    enabled_ = new QCheckBox(QStringLiteral("Enabled"));
    enabled_->setObjectName(QStringLiteral("poolEnabledSwitch"));
    setInk(*enabled_, ColorRole::text);
    // The checkbox ink is set once above and again on every theme change; the connection's context
    // is enabled_, so it ends when the box is destroyed.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, enabled_, [box = enabled_] { setInk(*box, ColorRole::text); });
    priorityRow->addWidget(enabled_, 0, Qt::AlignBottom);
    column->addLayout(priorityRow);

    auto* buttons = new DialogButtonRow(*this);
    buttons->addStretch(1);
    buttons->addCancel();
    save_ = buttons->addFilled(pool ? QStringLiteral("Save") : QStringLiteral("Create"), QStringLiteral("savePoolButton"));
    connect(save_, &QPushButton::clicked, this, &CreatePoolDialog::trySave);
    column->addLayout(buttons);

    // Edit mode copies the pool's values, with a missing description shown as empty text; create
    // mode uses priority 0, enabled and random. Both branches finish with choose() so the segments
    // show the mode.
    if (pool) {
        name_->setText(pool->name());
        description_->setPlainText(pool->description().value_or(QString()));
        priority_->setText(QString::number(pool->priority()));
        enabled_->setChecked(pool->enabled());
        choose(pool->deliveryMode());
    } else {
        priority_->setText(QStringLiteral("0"));
        enabled_->setChecked(true);
        choose(DeliveryMode::random);
    }
    // The size is adjusted only after the fields are filled, so the height fits the final content.
    adjustSize();
}

// Finds the position of mode in kDeliveryModes and returns the segment at that same position;
// nullptr when the mode is not listed.
ModeSegment* CreatePoolDialog::segment(DeliveryMode mode) const
{
    for (std::size_t i = 0; i < kDeliveryModes.size(); ++i) {
        if (kDeliveryModes[i] == mode)
            return segments_[qsizetype(i)];
    }
    return nullptr;
}

// Records the mode and sets each segment checked only when its mode matches, so exactly the chosen
// one is drawn as chosen; used by clicks and by the constructor.
void CreatePoolDialog::choose(DeliveryMode mode)
{
    mode_ = mode;
    for (std::size_t i = 0; i < kDeliveryModes.size(); ++i)
        segments_[qsizetype(i)]->setChecked(kDeliveryModes[i] == mode);
}

// A name that trims to nothing returns here and leaves the dialog open. For example, "  Morning  "
// gives "Morning", a description of only spaces gives none, and the priority text goes through
// parsePriority.
void CreatePoolDialog::trySave()
{
    const QString name = name_->text().trimmed();
    if (name.isEmpty())
        return;
    const QString description = description_->toPlainText().trimmed();
    const PoolDialogResult result{name, description.isEmpty() ? std::nullopt : std::optional<QString>(description),
                                  mode_, enabled_->isChecked(), parsePriority(priority_->text())};
    // Close first: the save rebuilds the view that opened this dialog.
    accept();
    // With no save action the dialog simply closes.
    if (onSave_)
        onSave_(result);
}

// Focuses the name and puts the cursor at its end without selecting. The zero-delay timer repeats
// the move once the event loop has processed the show, so it applies after showing finishes; it is
// bound to name_, so it does not run if the field is gone.
void CreatePoolDialog::showEvent(QShowEvent* event)
{
    ThemedDialog::showEvent(event);
    name_->setFocus(Qt::OtherFocusReason);
    name_->end(false);
    QTimer::singleShot(0, name_, [field = name_] { field->end(false); });
}

} // namespace penwick
