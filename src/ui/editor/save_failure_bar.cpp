/*
 * Builds the save-failure message from the entry title and reason, and gives the MessageBar base
 * the object names for the bar, its text and its dismiss button.
 */
#include "ui/editor/save_failure_bar.h"

namespace penwick::editor {

QString SaveFailureBar::messageFor(const QString& entryTitle, const QString& reason)
{
    return QStringLiteral("\"%1\" is not saved. %2 Penwick keeps your text here and tries again every few seconds.")
        .arg(entryTitle, reason);
}

SaveFailureBar::SaveFailureBar(QWidget* parent)
    : MessageBar({QStringLiteral("saveFailureBar"), QStringLiteral("saveFailureText"), QStringLiteral("dismissSaveFailure")},
                 parent)
{
}

} // namespace penwick::editor
