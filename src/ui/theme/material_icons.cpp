/*
 * Makes the icon font available on first use: the system family if it is already listed, otherwise
 * the file at kFontFile.
 */
#include "ui/theme/material_icons.h"

#include "core/logging/log_category.h"

#include <QFontDatabase>
#include <QStringList>

namespace penwick {
namespace {

void ensureLoaded()
{
    // The function-local static runs this check once per process, so later calls return at once
    // and the warning is logged at most once.
    static const bool loaded = [] {
        const QString family = QString::fromLatin1(MaterialIcons::kFamily);
        if (QFontDatabase::families().contains(family))
            return true;
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(MaterialIcons::kFontFile)) >= 0)
            return true;
        qCWarning(lcPenwick, "The icon font \"%s\" is missing; install fonts-material-design-icons-iconfont.",
                             MaterialIcons::kFamily);
        return false;
    }();
    Q_UNUSED(loaded);
}

} // namespace

QFont MaterialIcons::font(int pixelSize)
{
    ensureLoaded();
    QFont font(QString::fromLatin1(kFamily));
    font.setPixelSize(pixelSize);
    // NoFontMerging stops Qt from filling single missing glyphs from other fonts.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace penwick
