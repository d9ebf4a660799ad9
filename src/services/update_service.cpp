/*
 * Sends the update query through QNetworkAccessManager and turns the reply into an optional JSON
 * map. checkNow and checkOnStartup wrap checkForUpdate, record the time in a process-wide static,
 * and convert the map with UpdateInfo::fromAnswer. A single-shot timer per request aborts slow
 * replies, and a shared flag lets the finished handler tell that abort apart.
 */
#include "services/update_service.h"

#include "core/platform/url_opener.h"
#include "core/storage/json_codec.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

#ifndef PENWICK_UPDATE_BASE_URL
// Without this build definition the base address is empty, so isConfigured() is false and no
// request is ever sent.
#define PENWICK_UPDATE_BASE_URL ""
#endif

namespace penwick {

namespace {

// One function-local static shared by every UpdateService; it lives in memory only.
std::optional<LocalDateTime>& lastCheck()
{
    static std::optional<LocalDateTime> time;
    return time;
}

QString textOrEmpty(const ValueMap& answer, const char* key)
{
    const Value value = answer.value(QLatin1String(key));
    return value.isText() ? value.toText() : QString();
}

} // namespace

std::optional<UpdateInfo> UpdateInfo::fromAnswer(const ValueMap& answer)
{
    const Value available = answer.value(QStringLiteral("update_available"));
    // Only a JSON true passes, so a string "true" or the number 1 gives none.
    if (available.type() != Value::Type::Bool || !available.toBool())
        return std::nullopt;
    return UpdateInfo{textOrEmpty(answer, "latest_version"), textOrEmpty(answer, "download_url"),
                      textOrEmpty(answer, "release_notes")};
}

QString UpdateService::builtInBaseAddress() { return QStringLiteral(PENWICK_UPDATE_BASE_URL); }

QString UpdateService::platformName()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

UpdateService::UpdateService(const Clock& clock, QString currentVersion, QString baseAddress,
                             std::chrono::milliseconds timeLimit)
    : clock_(clock), currentVersion_(std::move(currentVersion)), baseAddress_(std::move(baseAddress)),
      timeLimit_(timeLimit)
{
    // Trailing slashes are removed so that appending the path never produces a double slash; a
    // base ending in "//" loses both.
    while (baseAddress_.endsWith(QLatin1Char('/')))
        baseAddress_.chop(1);
}

void UpdateService::checkForUpdate(AnswerCallback done)
{
    if (!isConfigured()) {
        // A zero-delay timer keeps the promise that done never runs inside this call. Giving this
        // as context drops the call if the service is destroyed first.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    QUrl url(baseAddress_ + QStringLiteral("/wp-json/brackwell/v1/updates/penwick"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("current_version"), currentVersion_);
    query.addQueryItem(QStringLiteral("platform"), platformName());
    url.setQuery(query);

    QNetworkReply* reply = network_.get(QNetworkRequest(url));
    // Parented to reply, so the timer is deleted with the reply and cannot fire after it; its
    // timeout slot also runs in reply's context.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    // Shared by both lambdas so the finished handler, which also runs after abort(), can tell that
    // the deadline caused it.
    auto timedOut = std::make_shared<bool>(false);
    connect(deadline, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    deadline->start(timeLimit_);
    connect(reply, &QNetworkReply::finished, this, [reply, timedOut, done = std::move(done)] {
        // deleteLater rather than delete because the reply is still emitting finished; it remains
        // readable for the rest of this handler.
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        std::optional<ValueMap> answer;
        // Only a 200 with no network error, before the deadline, is parsed; any other status, such
        // as 204, gives none.
        if (!*timedOut && reply->error() == QNetworkReply::NoError && status.toInt() == 200) {
            try {
                const Value parsed = json::parse(reply->readAll());
                if (parsed.isMap())
                    answer = parsed.toMap();
            } catch (const json::JsonError&) {
                // A malformed body counts as no answer.
            }
        }
        done(answer);
    });
}

void UpdateService::checkNow(UpdateCallback done)
{
    checkForUpdate([this, done = std::move(done)](const std::optional<ValueMap>& answer) {
        // Recorded when the answer arrives, whatever it was.
        lastCheck() = clock_.now();
        done(answer ? UpdateInfo::fromAnswer(*answer) : std::nullopt);
    });
}

void UpdateService::checkOnStartup(UpdateCallback done)
{
    const LocalDateTime now = clock_.now();
    if (const std::optional<LocalDateTime>& last = lastCheck()) {
        // Elapsed time is built from whole calendar days plus the difference in time of day. For
        // example, a last check at 23:00 yesterday and now 22:00 gives one day minus an hour,
        // which is 23 hours and under a day, so nothing is sent.
        const qint64 elapsed = LocalDateTime::daysBetween(last->date(), now.date()) * LocalDateTime::kMicrosPerDay
                               + now.microsOfDay() - last->microsOfDay();
        if (elapsed < LocalDateTime::kMicrosPerDay) {
            QTimer::singleShot(0, this, [done = std::move(done)] { done(std::nullopt); });
            return;
        }
    }
    // Recorded before asking, so a failed start-up check still suppresses another one within the
    // next day.
    lastCheck() = now;
    checkForUpdate([done = std::move(done)](const std::optional<ValueMap>& answer) {
        done(answer ? UpdateInfo::fromAnswer(*answer) : std::nullopt);
    });
}

std::optional<LocalDateTime> UpdateService::lastCheckTime() { return lastCheck(); }

void UpdateService::resetLastCheckTimeForTesting() { lastCheck().reset(); }

bool UpdateService::openDownload(UrlOpener& opener, const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // Accepts only a strictly parsed https address with a host; the scheme is compared without
    // regard to case.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return false;
    return opener.openUrl(url);
}

} // namespace penwick
