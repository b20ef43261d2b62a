#pragma once

#include "core/json.h"
#include "features/activity/activity_draft.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace velto::activity {

class ActivityApi;

// Activities made on this device on their way to the back-end: each draft is written to a file
// of its own and queued before it is uploaded, so neither a missing network nor a restart
// loses it. A draft the back-end rejects for good stays queued with its message and is left
// out of later flushes until it is queued again.
class ActivityOutbox final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // How many drafts wait, rejected ones included.
    Q_PROPERTY(int count READ count NOTIFY changed)
    // A flush is under way.
    Q_PROPERTY(bool flushing READ isFlushing NOTIFY changed)

public:
    static constexpr auto kQueueKey = "activity.outbox.v1";
    static constexpr auto kErrorsKey = "activity.outbox.errors.v1";

    // api: the facade to upload through; none uses ActivityApi::instance() at each upload.
    explicit ActivityOutbox(ActivityApi *api = nullptr, QObject *parent = nullptr);

    static ActivityOutbox &instance();
    static ActivityOutbox *create(QQmlEngine *, QJSEngine *);

    // Reads the stored queue once per process (and per signed-in user).
    Q_INVOKABLE void ensureLoaded();
    // Writes the draft's file and queues it, without uploading. Throws when the file or a new
    // place in the stored queue cannot be written; nothing is queued then.
    QCoro::Task<> enqueue(ActivityDraft draft);
    // Queues the draft, then tries to upload it once: the server's activity, or none. Passes
    // on a 428 answer (a consent the server wants first).
    QCoro::Task<std::optional<core::Json>> send(ActivityDraft draft);
    // Tries every queued draft that has no recorded rejection; gives how many were uploaded.
    QCoro::Task<int> flush();
    // flush() started from the screen; its failure is logged.
    Q_INVOKABLE void flushNow();
    // Drops a draft: its place in the queue, its recorded rejection and its file.
    void remove(const QString &id);
    // The stored draft, or none when its file is missing or unreadable.
    [[nodiscard]] std::optional<ActivityDraft> read(const QString &id) const;
    // read() for any thread.
    [[nodiscard]] static std::optional<ActivityDraft> readDraft(const QString &id);

    [[nodiscard]] const QStringList &queue() const { return m_queue; }
    [[nodiscard]] const QHash<QString, QString> &errors() const { return m_errors; }
    [[nodiscard]] int count() const { return static_cast<int>(m_queue.size()); }
    [[nodiscard]] bool isFlushing() const { return m_flushing; }
    // The draft file of a client id.
    [[nodiscard]] static QString fileOf(const QString &clientId);
    // Forgets what was read (sign-out); the files stay with their user.
    void reset();

Q_SIGNALS:
    void changed();

private:
    void save();
    // Writes the queue and the rejections to the preference store; false when it refused.
    [[nodiscard]] bool store();
    QCoro::Task<std::optional<core::Json>> sendOne(QString id, std::optional<ActivityDraft> draft);

    ActivityApi *m_api;
    QStringList m_queue;
    QHash<QString, QString> m_errors;
    bool m_loaded = false;
    bool m_flushing = false;
};

} // namespace velto::activity
