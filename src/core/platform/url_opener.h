#pragma once
// UrlOpener: hands a web address to the desktop, which opens it in the user's browser.

#include <QUrl>

namespace penwick {

// Contract: answers whether the desktop accepted the address; it never opens it itself.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace penwick
