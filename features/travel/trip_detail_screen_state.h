#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace velto::travel {

class TravelApi;

// One business trip as everyone involved sees it: the detail bundle the server last sent, what
// the user may do with it, and the actions that replace the bundle with the server's answer.
// The page's sections read the bundle through trip, can() and the view maps below.
// Not final: QML derives from the types it creates.
class TripDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The trip id from the route; setting it starts the first load.
    Q_PROPERTY(QString tripId READ tripId WRITE setTripId NOTIFY tripIdChanged)
    // A bundle is at hand (the page shows it) / the first load failed (failure is the error).
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // An action started through run(), or a check-in, is on its way.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // What the user may do now: each capability the server granted, as true; bind to this.
    Q_PROPERTY(QVariantMap caps READ caps NOTIFY changed)
    // The bundle's "trip" member; empty when none.
    Q_PROPERTY(QVariantMap trip READ tripMap NOTIFY changed)
    // The live pings of the trip, newest as the server sends them.
    Q_PROPERTY(QVariantList pings READ pings NOTIFY pingsChanged)
    // The header: {title, code, heading, dates, status, destination, meta: [{icon, text}]}.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // The leader's and finance's notes: [{title, text}].
    Q_PROPERTY(QVariantList notes READ notes NOTIFY changed)
    // The requester, then each participant: [{initials, name, subtitle}].
    Q_PROPERTY(QVariantList people READ people NOTIFY changed)
    // The request details that have a text: [{label, text}].
    Q_PROPERTY(QVariantList requestRows READ requestRows NOTIFY changed)
    // The report section: {summary, outcomes, submitted, ai, line, button}.
    Q_PROPERTY(QVariantMap report READ report NOTIFY changed)
    // The overflow menu's entries in order: [{action, label, glyph, danger}].
    Q_PROPERTY(QVariantList menu READ menu NOTIFY changed)

public:
    explicit TripDetailScreenState(QObject *parent = nullptr);
    TripDetailScreenState(TravelApi &api, QObject *parent = nullptr);
    ~TripDetailScreenState() override;

    [[nodiscard]] QString tripId() const { return m_tripId; }
    void setTripId(const QString &id);
    [[nodiscard]] bool loaded() const { return m_detail.has_value(); }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QVariantMap caps() const;
    [[nodiscard]] QVariantMap tripMap() const;
    [[nodiscard]] QVariantList pings() const { return m_pings; }
    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QVariantList notes() const;
    [[nodiscard]] QVariantList people() const;
    [[nodiscard]] QVariantList requestRows() const;
    [[nodiscard]] QVariantMap report() const;
    [[nodiscard]] QVariantList menu() const;

    // The last bundle received, and its "trip" member (an empty map when missing).
    [[nodiscard]] const std::optional<core::Json> &detail() const { return m_detail; }
    [[nodiscard]] core::Json trip() const;
    // A bundle that reached the page some other way (the report's answer) becomes the one shown.
    void setDetail(core::Json bundle);
    // The report went through: its reply is the trip as it now stands, told with a toast.
    void reportSubmitted(core::Json bundle);
    void setBusy(bool on);
    void setPings(QVariantList pings);

    // True only when the capability under key is the boolean true.
    Q_INVOKABLE bool can(const QString &key) const;
    // Loads the bundle again; a failure behind a shown bundle changes nothing visible.
    Q_INVOKABLE void load();
    // Pull to refresh: the bundle, then the pings when the trip shares its position.
    Q_INVOKABLE void refresh();
    // The approval sheet: {finance, title, line, budget, estimate}.
    Q_INVOKABLE QVariantMap approvalSheet() const;
    Q_INVOKABLE void submit();
    // budget is the sheet's field (read only at the finance stage), notes its note.
    Q_INVOKABLE void approve(const QString &budget, const QString &notes);
    Q_INVOKABLE void reject(const QString &reason);
    Q_INVOKABLE void cancel(const QString &reason);
    Q_INVOKABLE void remove();

    // Runs one server action: busy while it runs, the bundle of its reply shown, the success
    // toast or the failure's text. A reply without a bundle keeps the one shown.
    void run(std::function<QCoro::Task<core::Json>()> action, std::optional<QString> success = {});
    [[nodiscard]] QCoro::Task<> loadBundle();
    [[nodiscard]] QCoro::Task<> loadPings();

    // The approval steps of a trip: {steps: [{title, subtitle, hasSubtitle, done, lineIn,
    // lineOut}], label, box: {shown, glyph, text}}.
    [[nodiscard]] static QVariantMap timeline(const core::Json &trip);
    Q_INVOKABLE static QVariantMap timelineOf(const QVariantMap &trip);

Q_SIGNALS:
    void tripIdChanged();
    void changed();
    void busyChanged();
    void pingsChanged();
    void toast(const QString &message, bool bad);
    // The trip is gone (deleted): the page closes.
    void closeRequested();

private:
    QCoro::Task<> runTask(std::function<QCoro::Task<core::Json>()> action,
                          std::optional<QString> success);
    QCoro::Task<> removeTask();

    TravelApi &m_api;
    QString m_tripId;
    std::optional<core::Json> m_detail;
    QVariantMap m_failure;
    QVariantList m_pings;
    bool m_busy = false;
    bool m_loading = false;
};

} // namespace velto::travel
