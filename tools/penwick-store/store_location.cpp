/*
 * Builds a StoreLocation from the directory and store name given on the command line. It refuses
 * names that are empty, contain a slash, or are "." or "..". It lower-cases the name and derives
 * the data and lock paths by appending the engine's file extensions to it. requireExisting then
 * checks that the data file is present.
 */
#include "store_location.h"

#include "tool_error.h"

#include "core/storage/store.h"

#include <QDir>
#include <QFileInfo>

namespace penwick::storetool {

StoreLocation StoreLocation::fromArguments(const QString& directory, const QString& name)
{
    // These checks keep the name a single path part inside the directory, so the derived paths
    // cannot step out of it.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        throw ToolError(QStringLiteral("\"%1\" is not a store name; give the name alone, such as \"entries\", "
                                       "and its folder as DIR.")
                            .arg(name));
    StoreLocation location;
    location.directory = directory;
    // Lower-casing before building the paths means "Entries" and "entries" lead to the same files.
    location.name = name.toLower();
    const QString base = QDir(directory).filePath(location.name);
    location.dataPath = base + QLatin1String(Store::kDataExtension);
    location.lockPath = base + QLatin1String(Store::kLockExtension);
    return location;
}

void StoreLocation::requireExisting() const
{
    if (!QFileInfo(dataPath).isFile())
        throw ToolError(QStringLiteral("there is no store \"%1\" in \"%2\" (no file \"%3\"); check the folder and "
                                       "the name.")
                            .arg(name, directory, dataPath));
}

} // namespace penwick::storetool
