#pragma once

#include "core/api/api_exception.h"
#include "core/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QSaveFile;
class QUrl;

namespace velto::core {

class CancelToken;
class ClockTimer;
class MultipartForm;
class StreamResponse;

// Options of VovOda::upload: the form field of the file, further text fields, the file name
// sent (default: the base name of the path) and a progress callback of fractions 0..1.
struct ApiUploadOptions
{
    QString field = QStringLiteral("file");
    std::vector<std::pair<QString, QString>> fields;
    QString filename;
    std::function<void(double)> onProgress;
};

// Options of VovOda::stream.
struct ApiStreamOptions
{
    QByteArray method = "POST";
    std::shared_ptr<const Json> data; // the body; null sends none
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    std::shared_ptr<CancelToken> cancel;
    bool retry = true;
};

// The one client of the main REST API: bearer tokens with refresh and rotation, the mapping of
// every failure to ApiException with its Indonesian message, long time-outs for slow paths,
// uploads, downloads, streamed answers and the offline copy of selected GET answers.
class VovOda final : public QObject
{
    Q_OBJECT
    // True after a GET was answered from the offline cache; false after a cached path was
    // answered by the server.
    Q_PROPERTY(bool cachedAnswer READ isCachedAnswer NOTIFY cachedAnswerChanged)

public:
    using Progress = std::function<void(double)>;
    using UploadOptions = ApiUploadOptions;
    using StreamOptions = ApiStreamOptions;

    // connect: until the request is on its way; receive and slow: the longest pause in an
    // answer; stream: the longest pause in a streamed answer. The totals bound a whole answer
    // however steadily it trickles in: four times the pause it may make.
    struct Timeouts
    {
        std::chrono::milliseconds connect{15'000};
        std::chrono::milliseconds receive{30'000};
        std::chrono::milliseconds slow{180'000};
        std::chrono::milliseconds stream{300'000};
        std::chrono::milliseconds total{120'000};
        std::chrono::milliseconds slowTotal{720'000};
        // A file download may be large: half an hour in all.
        std::chrono::milliseconds downloadTotal{1'800'000};
    };

    // JSON answers larger than this are refused before they are parsed.
    static constexpr qint64 kMaxJsonBytes = 16 * 1024 * 1024;
    // Byte answers kept in memory (bytes(), postFormBytes()) are refused beyond this; files go
    // to disk through download().
    static constexpr qint64 kMaxByteAnswer = 64 * 1024 * 1024;

    // A client of the API under baseUrl ("https://host/v1").
    explicit VovOda(QString baseUrl, QObject *parent = nullptr);
    ~VovOda() override;

    // The process client, on defaultBaseUrl().
    static VovOda &instance();
    // The compiled-in address of the main API, or VELTO_API_BASE when set.
    [[nodiscard]] static QString defaultBaseUrl();
    // Moves the client to another address: a test's own back-end, which in a test program run
    // whole is a new one for every case while the process client stays.
    void setBaseUrl(QString baseUrl) { m_baseUrl = std::move(baseUrl); }

    // Process-wide hook for a 403 "feature_disabled" answer; takes the feature key.
    static void setFeatureDisabledHook(std::function<void(const QString &)> hook);
    // Called when the server rejects the session for good (installed by the sign-in controller).
    void setSessionEndedCallback(std::function<void()> callback);

    void setTimeouts(const Timeouts &timeouts) { m_timeouts = timeouts; }
    [[nodiscard]] QNetworkAccessManager &network() const;

    // --- Requests and the token pair as requests use it
    QCoro::Task<> load(bool background = false);
    [[nodiscard]] bool hasSession() const;
    // {"authorization": "Bearer …"} or empty without an access token. Only for addresses that
    // isOwnAddress() accepts.
    [[nodiscard]] QHash<QString, QString> authHeaders() const;
    // Whether address is on the main API's host (scheme, host and port equal), the only place
    // the bearer token may be sent.
    [[nodiscard]] bool isOwnAddress(const QString &address) const;
    [[nodiscard]] bool isOwnAddress(const QUrl &address) const;
    [[nodiscard]] QString url(const QString &path) const;

    QCoro::Task<Json> get(QString path, QUrlQuery query = {});
    QCoro::Task<Json> getJson(QString path);
    QCoro::Task<Json> getList(QString path, QUrlQuery query = {});
    QCoro::Task<Json> post(QString path);
    QCoro::Task<Json> post(QString path, Json data);
    // post() of a body that is already JSON text: a large record written out piece by piece,
    // which never stands whole as a JSON value.
    QCoro::Task<Json> postJsonText(QString path, QByteArray json);
    QCoro::Task<Json> put(QString path, Json body);
    QCoro::Task<Json> patch(QString path, Json body);
    QCoro::Task<Json> del(QString path, QUrlQuery query = {});
    QCoro::Task<QByteArray> bytes(QString path);

    // --- Token refresh and session lifetime
    QCoro::Task<bool> refresh();
    QCoro::Task<> saveTokens(QString access, QString refresh);
    QCoro::Task<Json> exchange(QString code, QString verifier, QString platform);
    QCoro::Task<> logout();
    QCoro::Task<> clear();
    void clearCache();

    // --- Transfers and event streams
    QCoro::Task<Json> upload(QString path, QString filePath, UploadOptions options = {});
    QCoro::Task<Json> postForm(QString path, MultipartForm form, Progress onProgress = {});
    QCoro::Task<QByteArray> postFormBytes(QString path, MultipartForm form);
    // address: a path under the base address or a full address. A failed or cancelled download
    // leaves nothing at filePath.
    QCoro::Task<> download(QString address, QString filePath, Progress onProgress = {});
    QCoro::Task<std::unique_ptr<StreamResponse>> stream(QString path, StreamOptions options = {});

    [[nodiscard]] bool isCachedAnswer() const { return m_cachedAnswer; }

    // Whether path gets the long receive time-out (AI, PDF tools, mail, minutes, generation,
    // recordings, posters, exports).
    [[nodiscard]] static bool isSlowPath(const QString &path);

Q_SIGNALS:
    void cachedAnswerChanged();
    // A refresh finished (waiters read its result).
    void refreshFinished();

private:
    struct Request;
    struct Response;
    class SendOrder;

    QCoro::Task<Response> send(Request request, bool withAuth);
    // payload: the body, encoded; sent: called once the request is handed to the network.
    QCoro::Task<Response> sendOnce(const Request &request, QByteArray payload, QUrl address,
                                   bool withAuth, std::function<void()> sent = {});
    QCoro::Task<Json> request(Request request);
    void noteFeatureDisabled(int status, const Json &body) const;
    [[nodiscard]] ApiException authFailure(const QString &errorText) const;
    [[nodiscard]] static Json asMap(Json answer);

    QCoro::Task<Json> getCached(QString path, QUrlQuery query, QString key);
    void setCachedAnswer(bool cached);

    QCoro::Task<bool> refreshOnce();
    void scheduleProactiveRefresh();
    void scheduleRetry();
    void startRefreshTimer(std::chrono::milliseconds delay);
    QCoro::Task<> sendDownload(QString address, QString filePath, Progress onProgress);
    QCoro::Task<QUrl> sendDownloadOnce(QUrl address, bool withAuth, QSaveFile &file,
                                       Progress onProgress);

    QString m_baseUrl;
    Timeouts m_timeouts;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<SendOrder> m_order;
    std::optional<QString> m_access;
    std::optional<QString> m_refresh;
    bool m_cachedAnswer = false;
    bool m_refreshing = false;
    bool m_lastRefreshResult = false;
    bool m_background = false;
    std::function<void()> m_sessionEnded;
    std::unique_ptr<ClockTimer> m_refreshTimer;
    std::chrono::milliseconds m_retryDelay{20'000};
};

} // namespace velto::core
