/*
 * Lays out the empty-list page as one column. Equal stretches above and below centre the icon,
 * note and action button up and down, and each is centred across, with the look's gaps between
 * them.
 */
#include "ui/kit/empty_list_view.h"

#include "ui/kit/flat_button.h"
#include "ui/theme/material_icons.h"
#include "ui/theme/themed_label.h"

#include <QVBoxLayout>

namespace penwick {
namespace {

constexpr int kMargin = 16;

} // namespace

EmptyListView::EmptyListView(QWidget* icon, const QString& note, const QString& action, const EmptyListLook& look,
                             QWidget* parent)
    : QWidget(parent),
      note_(new ThemedLabel(QString(), look.noteSize, ColorRole::textMuted)),
      action_(new FlatButton(MaterialIcons::add, look.actionIconSize, action, ColorRole::accent))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(0);
    column->addStretch(1);
    // The layout reparents the given icon widget into this view.
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(look.iconGap);
    note_->setFullText(note);
    column->addWidget(note_, 0, Qt::AlignHCenter);
    column->addSpacing(look.noteGap);
    // Applied before the button is added, and setTextFont updates the size hint that the layout
    // reads.
    action_->setTextFont(look.actionTextSize, QFont::Medium);
    column->addWidget(action_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

} // namespace penwick
