#pragma once
// Where a store's files are, from the directory and store name given on the command line.

#include <QString>

namespace penwick::storetool {

struct StoreLocation {
    QString directory;
    QString name;  // lower-cased, as the engine names its files
    QString dataPath;
    QString lockPath;

    // Throws ToolError for a name the engine could not use as a file name.
    static StoreLocation fromArguments(const QString& directory, const QString& name);

    // Throws ToolError when the data file does not exist, so a mistyped name or directory is
    // never taken for a new, empty store.
    void requireExisting() const;
};

} // namespace penwick::storetool
