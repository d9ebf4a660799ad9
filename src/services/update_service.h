#pragma once
// UpdateService: asks the maker's update service whether a newer Penwick exists. Nothing is
// downloaded: a download address is handed to the desktop, and only when it is https.

#include "core/storage/value.h"
#include "core/time/clock.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace penwick {

class UrlOpener;

// What an answer reported: an update, with its texts (null read as empty).
struct UpdateInfo {
    QString latestVersion;
    QString downloadUrl;
    QString releaseNotes;

    // The update an answer reports: only when "update_available" is exactly true.
    static std::optional<UpdateInfo> fromAnswer(const ValueMap& answer);
    friend bool operator==(const UpdateInfo&, const UpdateInfo&) = default;
};

// Contract: a service with an empty base address is not set up: isConfigured() is false and
// no check sends anything (each answers none). A check sends one GET to base address +
// "/wp-json/brackwell/v1/updates/penwick?current_version=" + the current version +
// "&platform=" + the platform Penwick runs on ("linux", "macos", "windows"), and answers, on the
// event loop and never from inside the call, with the JSON object of a 200 answer that arrives
// within the time limit; with none for anything else (no network, time-out, other status,
// malformed body). It never fails. The time of the last check is one value for the whole
// process, shared by every service, in memory only. Destroying the service drops the answers
// still due.
class UpdateService final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kCurrentVersion = "1.0.2";
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{10'000};

    // The base address this build was made with (the CMake cache variable
    // PENWICK_UPDATE_BASE_URL); empty unless the build set one.
    static QString builtInBaseAddress();
    // The platform named in the query.
    static QString platformName();

    UpdateService(const Clock& clock, QString currentVersion = QString::fromLatin1(kCurrentVersion),
                  QString baseAddress = builtInBaseAddress(), std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    bool isConfigured() const { return !baseAddress_.isEmpty(); }
    const QString& currentVersion() const { return currentVersion_; }

    using AnswerCallback = std::function<void(const std::optional<ValueMap>& answer)>;
    using UpdateCallback = std::function<void(const std::optional<UpdateInfo>& update)>;

    void checkForUpdate(AnswerCallback done);

    // The manual check ("Check Now"): asks, sets the last check time to now whatever came back,
    // and answers with the update reported, if any.
    void checkNow(UpdateCallback done);
    // The start-up check: when the last check was less than 24 hours ago, answers none without
    // asking; otherwise sets the last check time to now, then asks.
    void checkOnStartup(UpdateCallback done);

    // The process-wide time of the last check; none before the first.
    static std::optional<LocalDateTime> lastCheckTime();
    static void resetLastCheckTimeForTesting();

    // Hands address to the desktop when it is an https address; answers whether it did.
    static bool openDownload(UrlOpener& opener, const QString& address);

private:
    const Clock& clock_;
    QString currentVersion_;
    QString baseAddress_;
    std::chrono::milliseconds timeLimit_;
    QNetworkAccessManager network_;
};

} // namespace penwick
