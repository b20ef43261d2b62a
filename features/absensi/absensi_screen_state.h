#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::absensi {

// The employee's attendance hub: today's clocks, this month's counts, the placement and the
// last 30 days from GET "/absensi/status", and the entry to administration when GET
// "/absensi/manage" answers. The clock button goes through ClockGuard.
class AbsensiScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Loading (no answer yet), Ready, Failed (error panel) or NoEmployee (account not linked).
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    // The failure's text for the error panel.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The stored copy shown when offline: {_offline, _cachedAt} for the banner; {} otherwise.
    Q_PROPERTY(QVariantMap offline READ offline NOTIFY changed)
    // The hero card: date, badge, badgeTone, inTime, outTime, sentence, button, buttonEnabled.
    Q_PROPERTY(QVariantMap today READ today NOTIFY changed)
    // This month's counts: hadir, terlambat, izin, alpha (texts).
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    // The placement card: name, codeLine, project, location, schedule, scheduleTimes.
    Q_PROPERTY(QVariantMap placement READ placement NOTIFY changed)
    // The last 30 days as record rows.
    Q_PROPERTY(QVariantList recent READ recent NOTIFY changed)
    // The administration card is offered.
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    // The signed-in user's subject id ("" without one), for the offline panel.
    Q_PROPERTY(QString sub READ sub NOTIFY changed)
    // A load of the status is on its way (the pull-to-refresh spins until it has answered).
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)

public:
    enum class Phase { Loading, Ready, Failed, NoEmployee };
    Q_ENUM(Phase)

    explicit AbsensiScreenState(QObject *parent = nullptr);
    ~AbsensiScreenState() override;

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantMap offline() const { return m_offline; }
    [[nodiscard]] QVariantMap today() const { return m_today; }
    [[nodiscard]] QVariantMap summary() const { return m_summary; }
    [[nodiscard]] QVariantMap placement() const { return m_placement; }
    [[nodiscard]] QVariantList recent() const { return m_recent; }
    [[nodiscard]] bool canManage() const { return m_canManage; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString sub() const;

    // Loads the status again (pull-to-refresh and "Coba lagi"); the shown content stays.
    Q_INVOKABLE void reload();
    // "Kelola Diradiv" and "Buka Hadiro web".
    Q_INVOKABLE void openManage();
    Q_INVOKABLE void openWeb();

    // The hero card of a status answer on a day.
    [[nodiscard]] static QVariantMap todayOf(const core::Json &status, const QDate &date);
    // The attendance web app's address (VELTO_HADIRO_WEB or the compiled-in one).
    [[nodiscard]] static QString webAddress();

Q_SIGNALS:
    void changed();
    // A location was opened on the router (also when no router is mounted, for tests).
    void navigated(const QString &location);

private:
    QCoro::Task<> loadStatus();
    QCoro::Task<> probeManage();
    void apply(const core::Json &status);
    void go(const QString &location);

    Phase m_phase = Phase::Loading;
    QString m_error;
    QVariantMap m_offline;
    QVariantMap m_today;
    QVariantMap m_summary;
    QVariantMap m_placement;
    QVariantList m_recent;
    bool m_canManage = false;
    bool m_loading = false;
    bool m_reloadAgain = false;
};

} // namespace velto::absensi
