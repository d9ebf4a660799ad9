/*
 * Registers the bundled TrueType files with Qt's application font database and reports whether the
 * dyslexia family is then available. The availability check asks the database at call time, so a
 * copy installed on the system counts as well.
 */
#include "core/theme/font_loader.h"

#include "core/logging/log_category.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

#include <utility>

namespace penwick {

FontLoader::FontLoader(QStringList directories) : directories_(std::move(directories)) {}

QStringList FontLoader::standardDirectories(const QString& fontDirectory)
{
    // cleanPath folds the "/bin/../share" form into a plain path, e.g. /opt/app/bin/../share/...
    // becomes /opt/app/share/....
    return {fontDirectory,
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/penwick/fonts"))};
}

bool FontLoader::isDyslexiaFontAvailable()
{
    return QFontDatabase::families().contains(QString::fromLatin1(kDyslexiaFontFamily));
}

bool FontLoader::load() const
{
    for (const QString& directory : directories_) {
        const QDir dir(directory);
        // A QDir built from an empty string means the working directory, so without the isEmpty
        // test an empty fontDirectory would load fonts from there.
        if (directory.isEmpty() || !dir.exists())
            continue;
        // Sorting by name keeps the load order the same from run to run.
        const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            // A file that fails is logged and skipped; the remaining files still load.
            if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) < 0)
                qCWarning(lcPenwick, "Could not load the font file %s; it is damaged or not a TrueType font",
                                     qUtf8Printable(file.absoluteFilePath()));
        }
    }
    if (isDyslexiaFontAvailable())
        return true;
    qCWarning(lcPenwick, "%s font not found in %s; using the default font", kDyslexiaFontFamily,
                         qUtf8Printable(directories_.join(QStringLiteral(", "))));
    return false;
}

} // namespace penwick
