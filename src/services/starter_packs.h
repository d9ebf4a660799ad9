#pragma once
// The starter packs: five ready-made prompt pools compiled into the program, which the user
// adds from the prompts tab's pool menu.

#include <QList>
#include <QString>
#include <QStringList>

namespace penwick {

struct StarterPackPrompt {
    QString text;
    QString category;
};

struct StarterPack {
    QString key;  // "goals", "gratitude", "self_reflection", "creative_writing", "mindfulness"
    QString name;
    QString description;
    QList<StarterPackPrompt> prompts;  // ten each, in the order they join the pool
};

// The five packs in their fixed order.
const QList<StarterPack>& starterPacks();
// Their keys in that order.
QStringList starterPackKeys();
// The pack whose key is exactly key; nullptr for any other text.
const StarterPack* findStarterPack(const QString& key);

} // namespace penwick
