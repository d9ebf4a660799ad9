/*
 * Passes only valid http and https URLs to QDesktopServices; the scheme is lowercased first, so an
 * HTTPS address passes too.
 */
#include "platform_qt/qt_url_opener.h"

#include <QDesktopServices>

namespace penwick {

bool QtUrlOpener::openUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace penwick
