#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {

class ClockTimer;
class VovOda;

// The id of a record made on this device: prefix and 24 characters of a-z0-9 from the secure
// generator ("note_", "rem_").
[[nodiscard]] QString clientId(const QString &prefix);
// time in UTC as ISO-8601 with exactly three fraction digits and "Z", so that times compare
// correctly as text ("2026-12-15T11:25:00.123Z").
[[nodiscard]] QString isoMs(const QDateTime &time);
// isoMs() of the current time.
[[nodiscard]] QString nowIso();

// A locally stored copy of one server-side collection of records (notes, reminders) that the
// user can read and edit offline. Every local change is stored at once under the preference
// "cache:store:" + name and marked pending; a sync pushes deletions and edits, then pulls the
// server's changes and merges them by modification time. Its records belong to the signed-in
// user: the owner registers reset() with the session scope.
class OfflineCollection final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its store")
    // The stored copy has been read.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // A sync is running.
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY changed)
    // The last sync got no answer from the server.
    Q_PROPERTY(bool offline READ isOffline NOTIFY changed)
    // Local changes not yet accepted by the server.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)

public:
    struct Config
    {
        QString name;    // "notes"
        QString path;    // the collection on the main API, "/notes"
        QString listKey; // the list in the server's list answer, "notes"
        QString itemKey; // the record in the server's answers to a write, "note"
    };

    // How records are read and written. The defaults take records as JSON objects with "id",
    // "updated_at" and the deletion mark "deleted".
    struct Records
    {
        std::function<Json(const Json &)> fromJson; // may throw for an unreadable record
        // Whether a stored record is already the form fromJson gives (it is then kept as read,
        // not copied through fromJson); may throw like fromJson. None: every one is read.
        std::function<bool(const Json &)> isReadForm;
        std::function<Json(const Json &)> toJson;
        std::function<QString(const Json &)> idOf;
        std::function<QString(const Json &)> updatedAtOf;
        std::function<bool(const Json &)> isDeletedOf;
        // (local, server) → the record to keep, or nothing; called on a conflicting edit.
        std::function<std::optional<Json>(const Json &, const Json &)> onConflict;
    };

    static constexpr std::chrono::milliseconds kPutDelay{1200};
    static constexpr std::chrono::milliseconds kConflictDelay{300};
    static constexpr std::chrono::milliseconds kFollowUpDelay{1000};

    explicit OfflineCollection(Config config, QObject *parent = nullptr);
    OfflineCollection(Config config, Records records, QObject *parent = nullptr);
    ~OfflineCollection() override;

    [[nodiscard]] const Config &config() const { return m_config; }
    // The preference key of the stored copy.
    [[nodiscard]] QString storeKey() const;
    // The client the collection talks through (the process client unless set; tests).
    void setApi(VovOda *api);

    // Reads the stored copy the first time it is called after creation or a reset, then starts
    // a sync when sync is true (without waiting for it).
    QCoro::Task<> ensureLoaded(bool sync = true);
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] bool isSyncing() const { return m_syncing; }
    [[nodiscard]] bool isOffline() const { return m_offline; }

    // The records that are not deletion marks, in the order they were first stored.
    [[nodiscard]] std::vector<Json> items() const;
    // The same records handed to visit one by one, without a copy: for a caller that reads a
    // large collection whole and keeps little of it. The collection must not change meanwhile.
    void forEachItem(const std::function<void(const Json &)> &visit) const;
    [[nodiscard]] std::optional<Json> byId(const QString &id) const;
    [[nodiscard]] bool isPending(const QString &id) const;
    [[nodiscard]] int pendingCount() const;
    [[nodiscard]] const QString &since() const { return m_since; }
    [[nodiscard]] std::optional<QDateTime> syncedAt() const { return m_syncedAt; }
    [[nodiscard]] int retryAttempt() const { return m_attempt; }

    // Stores the record as a local change and syncs 1.2 s later (at once with syncNow). The
    // change is on disk when this returns; when it could not be stored, it is not made at all
    // (nothing changes, nothing is notified) and PrefsError is thrown. So are remove() and
    // acceptServer().
    void put(const Json &record, bool syncNow = false);
    // Deletes the record locally, keeps the deletion for the server and syncs at once.
    void remove(const QString &id);
    // Stores a record the server already holds (no sync).
    void acceptServer(const Json &record);

    // Starts a sync, or joins the running one. Does nothing without a signed-in user.
    QCoro::Task<> sync();
    // A full pull: forgets the sync token, then syncs and waits for it.
    QCoro::Task<> refresh();

    // Forgets everything held in memory, stops timers and abandons a running sync (the end of
    // a session).
    void reset();

    // Syncs every collection that is loaded (the network coming back).
    static QCoro::Task<> syncLoaded();

Q_SIGNALS:
    void changed();
    void syncFinished();

private:
    struct State;
    struct Before;

    void load();
    void persist();
    void persistOrTakeBack(Before &&before);
    void scheduleSync(std::chrono::milliseconds delay);
    void scheduleRetry();
    QCoro::Task<> runSync();
    QCoro::Task<bool> pushDeletions(quint64 generation);
    QCoro::Task<bool> pushEdits(quint64 generation);
    QCoro::Task<> pull(quint64 generation);
    void storeRecord(const QString &id, const Json &record);
    void storeRecord(const QString &id, Json &&record);
    void dropRecord(const QString &id);
    [[nodiscard]] VovOda &api() const;

    Config m_config;
    Records m_records;
    std::unique_ptr<State> m_state;
    VovOda *m_api = nullptr;
    QString m_since;
    std::optional<QDateTime> m_syncedAt;
    bool m_loaded = false;
    bool m_syncing = false;
    bool m_offline = false;
    int m_attempt = 0;
    quint64 m_generation = 0;
    std::unique_ptr<ClockTimer> m_syncTimer;
    std::unique_ptr<ClockTimer> m_retryTimer;
};

} // namespace velto::core
