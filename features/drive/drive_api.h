#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace velto::core {
class VovOda;
}

namespace velto::drive {

// The name and type a stored file is served with; both empty when the server did not say.
struct DriveProbe
{
    QString mime;
    QString name;
};

// One listing request of files; empty texts are not sent.
struct DriveFilesQuery
{
    QString q;
    bool recursive = false;
    QString category;
    QString dateFrom;
    QString dateTo;
    QString ext;
    std::optional<QString> folder;
    int limit = 60;
    int offset = 0;
    bool isPrivate = false;
    bool trash = false;
};

// The client of the company's file storage: every storage call on the main API client under
// "/drive/api", the signed-in person's storage user and role, the upload token, and a second HTTP
// client of its own with long time-outs for the AI posts and the probe of a file's name and type.
// Every id from data is put into a path as one encoded segment.
class DriveApi final : public QObject
{
    Q_OBJECT
public:
    // Time-outs of the second client: connect, the longest pause in an answer, the longest pause
    // while sending, and the probe's own pause.
    struct LongTimeouts
    {
        std::chrono::milliseconds connect{15'000};
        std::chrono::milliseconds receive{360'000};
        std::chrono::milliseconds send{120'000};
        std::chrono::milliseconds probe{20'000};
    };

    // Answers of the second client (JSON maps of the AI) larger than this are refused while they
    // arrive.
    static constexpr qint64 kMaxLongAnswer = 16 * 1024 * 1024;

    explicit DriveApi(core::VovOda &api, QObject *parent = nullptr);
    ~DriveApi() override;

    // The process client, on the main API client; or the one a test installed.
    static DriveApi &instance();
    // Replaces the process client (tests); nullptr restores it.
    static void setInstance(DriveApi *api);

    [[nodiscard]] core::VovOda &client() const { return m_api; }
    void setLongTimeouts(const LongTimeouts &timeouts) { m_timeouts = timeouts; }

    // --- The storage user
    QCoro::Task<> loadMe();
    [[nodiscard]] QString role() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] std::optional<QString> myId() const;
    // The sign-in headers for the thumbnail, preview and download addresses below.
    [[nodiscard]] QHash<QString, QString> headers() const;

    // --- Listing and upload
    // The reply of the listing: "files", "total", "hasMore".
    QCoro::Task<core::Json> files(DriveFilesQuery query);
    QCoro::Task<std::vector<core::Json>> folders(bool isPrivate = false);
    // One multipart upload; the reply holds "file" and "duplicate".
    QCoro::Task<core::Json> upload(QString path, QString filename, QString folder,
                                   QString uploadToken, QString visibility,
                                   std::function<void(double)> onProgress = {});
    // "one_", the time in microseconds, "_", a secure random number below 2^32 in base 36.
    [[nodiscard]] static QString newUploadToken();
    // The stored file's type and name from one byte of its preview; nothing on any failure.
    QCoro::Task<std::optional<DriveProbe>> probe(QString id);

    [[nodiscard]] QString downloadUrl(const QString &id) const;
    [[nodiscard]] QString thumbnailUrl(const QString &id) const;
    [[nodiscard]] QString previewUrl(const QString &id) const;

    // A JSON post on the second client: one refresh and repeat after a 401; failures become
    // ApiException with the status and the Indonesian message.
    QCoro::Task<core::Json> postLong(QString path, core::Json body);
    // A list of maps: null gives none; anything but a list of objects throws.
    [[nodiscard]] static std::vector<core::Json> rows(const core::Json &value);
    // The same, taking the maps out of value instead of copying them.
    [[nodiscard]] static std::vector<core::Json> rows(core::Json &&value);

    // --- Files
    struct FileUpdate
    {
        std::optional<QString> name;
        std::optional<QString> folder;
        std::optional<QStringList> tags;
    };
    QCoro::Task<core::Json> update(QString id, FileUpdate change);
    QCoro::Task<core::Json> trash(QString id);
    QCoro::Task<core::Json> restore(QString id);
    QCoro::Task<core::Json> deletePermanent(QString id);
    QCoro::Task<core::Json> reindex(QString id);
    QCoro::Task<core::Json> indexText(QString id, QString extractedText, QStringList tags,
                                      QString summary, core::Json metadata);
    QCoro::Task<core::Json> insights(QString id);
    QCoro::Task<core::Json> restoreVersion(QString id, QString versionId);

    // --- Folders
    QCoro::Task<core::Json> createFolder(QString name, QString parentId, QString visibility);
    // Each relative path to the id of the folder that holds it.
    QCoro::Task<QHash<QString, QString>> ensureFolders(QStringList paths, QString parentId);
    QCoro::Task<core::Json> renameFolder(QString id, QString name);
    QCoro::Task<core::Json> deleteFolder(QString id);

    // --- Share links and access
    QCoro::Task<core::Json> shareFile(QString id, QString visibility, int expiresHours, QString pin,
                                      QString notifyEmail);
    QCoro::Task<core::Json> shareFolder(QString id, QString visibility, int expiresHours,
                                        QString pin, QString notifyEmail);
    QCoro::Task<std::vector<core::Json>> shares(bool all);
    QCoro::Task<core::Json> revokeShare(QString id, bool folder);
    QCoro::Task<core::Json> access(QString id, bool folder = false);
    QCoro::Task<core::Json> saveAccess(QString id, bool folder, std::vector<core::Json> members,
                                       QString visibility);
    QCoro::Task<std::vector<core::Json>> accessUsers(QString q);

    // --- Albums
    QCoro::Task<std::vector<core::Json>> albums();
    QCoro::Task<core::Json> createAlbum(QString name, QString description);
    QCoro::Task<core::Json> deleteAlbum(QString id);
    QCoro::Task<core::Json> albumItems(QString id);
    QCoro::Task<int> addAlbumItems(QString id, QStringList fileIds);
    QCoro::Task<core::Json> removeAlbumItem(QString albumId, QString fileId);
    QCoro::Task<std::vector<core::Json>> galleryMedia(int offset, int limit = 60);

    // --- Activity, overview, administration
    QCoro::Task<std::vector<core::Json>> activity();
    QCoro::Task<core::Json> dashboard();
    QCoro::Task<core::Json> adminUsers();
    QCoro::Task<core::Json> updateUser(QString id, std::optional<QString> role,
                                       std::optional<QString> status);
    QCoro::Task<core::Json> invite(QString email, int expiresInDays, QString phone, QString role);
    QCoro::Task<std::vector<core::Json>> apiKeys();
    QCoro::Task<core::Json> apiKeyScopes();
    QCoro::Task<core::Json> createApiKey(QString name, QStringList scopes,
                                         std::optional<QString> expiresAt);
    QCoro::Task<core::Json> revokeApiKey(QString id);
    QCoro::Task<std::optional<int>> uploadLimitMb();
    QCoro::Task<core::Json> setUploadLimitMb(int mb);

    // --- AI over the storage
    QCoro::Task<core::Json> aiChat(QString message, QStringList fileIds,
                                   std::optional<QString> sessionId);
    QCoro::Task<std::vector<core::Json>> aiSessions();
    QCoro::Task<core::Json> aiMessages(QString id);
    QCoro::Task<core::Json> deleteAiSession(QString id);
    QCoro::Task<core::Json> generateDocument(QString filename, QString instruction,
                                             std::optional<QString> templateFileId, QString type,
                                             bool webResearch);

private:
    struct LongAnswer;
    QCoro::Task<LongAnswer> sendLong(QByteArray method, QString path, QByteArray body,
                                     QHash<QByteArray, QByteArray> extraHeaders,
                                     std::chrono::milliseconds receive);
    QCoro::Task<core::Json> share(QString kind, QString id, QString visibility, int expiresHours,
                                  QString pin, QString notifyEmail);

    core::VovOda &m_api;
    std::unique_ptr<QNetworkAccessManager> m_longClient;
    core::Json m_me;
    LongTimeouts m_timeouts;
};

// The storage path "/drive/api/<segments…>", each segment encoded as one.
[[nodiscard]] QString drivePathOf(const QStringList &segments);
// The same with the segments given one by one (no braced list inside a coroutine's await).
template <typename... Segments>
[[nodiscard]] QString drivePath(const Segments &...segments)
{
    return drivePathOf(QStringList{QString(segments)...});
}

} // namespace velto::drive
