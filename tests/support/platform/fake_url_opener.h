#pragma once
// FakeUrlOpener: a URL opener for tests that opens nothing and lists the addresses it was given.

#include "core/platform/url_opener.h"

#include <QList>

namespace penwick {

// Contract: every address is listed; the answer is the one set by setAccepting (yes at first).
class FakeUrlOpener final : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        opened_.append(url);
        return accepting_;
    }

    void setAccepting(bool accepting) { accepting_ = accepting; }
    const QList<QUrl>& opened() const { return opened_; }

private:
    QList<QUrl> opened_;
    bool accepting_ = true;
};

} // namespace penwick
