#pragma once

#include "features/share/share_payload.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace velto::core {
struct DesktopFiles;
}

namespace velto::share {

// Turns files handed to the program (later launches, files opened with it, drops) into shares in
// the inbox and opens the newest one not yet handled: straight at a feature when a direct route
// applies, else on the share screen. Older shares that waited are offered one after the other,
// each once the screen of the one before it has closed.
class ShareIntake final : public QObject
{
    Q_OBJECT
public:
    using FeatureKeys = std::function<QSet<QString>()>;

    static ShareIntake &instance();

    // Starts taking desktop batches (and the backlog after the next frame) with the user's
    // feature keys; the returned object is the subscription: deleting it stops the intake.
    [[nodiscard]] std::unique_ptr<QObject> listen(FeatureKeys keys);

    // Opens the newest waiting share that was not opened in this run.
    QCoro::Task<> check();
    // The payload of an id: the one kept in memory, else the inbox's.
    QCoro::Task<std::optional<SharePayload>> resolve(QString id);
    // The share screen of a payload went away: the next waiting share, if any, is offered.
    void screenClosed();

    // The largest file a share takes in; a larger one is left out and counted as skipped.
    static constexpr qint64 kMaxFileBytes = 1024LL * 1024 * 1024;

    // A share of one desktop batch ("open" makes a "view" share; other actions but "share"
    // become its preset). Files that are, or lead through a link to, the program's own data,
    // cache or temporary files are left out with the files over kMaxFileBytes, as skipped.
    [[nodiscard]] static SharePayload desktopPayload(const core::DesktopFiles &batch);

    // Forgets everything (tests).
    void reset();

private:
    ShareIntake() = default;
    QCoro::Task<> takeBacklog();
    QCoro::Task<> takeBatch(core::DesktopFiles batch);
    QCoro::Task<> drain();
    void dispatch(const SharePayload &payload);

    QHash<QString, SharePayload> m_payloads;
    QSet<QString> m_seen;
    std::optional<FeatureKeys> m_keys;
    std::vector<core::DesktopFiles> m_queue;
    bool m_draining = false;
    QPointer<QObject> m_subscription;
};

} // namespace velto::share
