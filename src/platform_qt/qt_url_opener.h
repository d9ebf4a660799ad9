#pragma once
// QtUrlOpener: hands web addresses to the desktop through Qt's desktop services.

#include "core/platform/url_opener.h"

namespace penwick {

// Contract: opens only http and https addresses; anything else is refused without asking
// the desktop, so a stored address can never start a program or open a local file.
class QtUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace penwick
