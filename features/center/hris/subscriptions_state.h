#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class FormPageState;
} // namespace velto::center

namespace velto::center::hris {

// Whole days from today to the date of text (negative once passed); 9999 for no readable date.
[[nodiscard]] int daysUntil(const QString &text, const QDate &today);

// The company's subscriptions: the monthly cost, the unread renewal alerts, the bills due within
// 30 days and the others, the cost per category, the detail sheet with its credentials and the
// subscription form.
// Not final: QML derives from the types it creates.
class SubscriptionsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading" (nothing yet), "failed" (nothing loaded) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // {monthly, line}.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // The unread alerts: [{id, title, subtitle, meta, tone, busy}].
    Q_PROPERTY(QVariantList alerts READ alerts NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)
    // Bill cards: [{index, day, dayMuted, month, name, line, due, cost, tone}].
    Q_PROPERTY(QVariantList due READ due NOTIFY changed)
    Q_PROPERTY(QVariantList others READ others NOTIFY changed)
    // [{label, value, text}] of the monthly cost per category.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)

public:
    explicit SubscriptionsState(QObject *parent = nullptr);
    SubscriptionsState(CenterApi &api, QDate today, QObject *parent = nullptr);

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QVariantList alerts() const;
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] static QVariantList statusOptions();
    [[nodiscard]] QVariantList due() const;
    [[nodiscard]] QVariantList others() const;
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] static QString labelFor(const QString &cycle);

    // Loads everything again, the page staying as it is meanwhile.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setStatus(const QString &value);
    Q_INVOKABLE void markRead(const QString &alertId);
    // The detail sheet of a bill: {name, vendor, rows: [{label, value}], hasCredentials,
    // canEdit, canDelete}. The credentials are not in it.
    Q_INVOKABLE QVariantMap detail(int index) const;
    // The credentials, for the sheet that was asked to show them.
    Q_INVOKABLE QString credentials(int index) const;
    // Copies the credentials, marked as a secret and cleared after 30 s.
    Q_INVOKABLE void copyCredentials(int index);
    Q_INVOKABLE QString nameAt(int index) const;
    Q_INVOKABLE void create();
    Q_INVOKABLE void edit(int index);
    // Deletes the subscription (the page has asked for confirmation).
    Q_INVOKABLE void remove(int index);

Q_SIGNALS:
    void changed();
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> load(bool fresh);
    QCoro::Task<> runTask(QString method, QString path, QString success, bool fresh);
    [[nodiscard]] static QString readPath(const QString &alertId);
    void openForm(std::optional<core::Json> subscription);
    [[nodiscard]] std::vector<int> filtered() const;
    [[nodiscard]] QVariantMap bill(int index) const;
    [[nodiscard]] bool isDue(int index) const;

    CenterApi &m_api;
    QDate m_today;
    QString m_status = QStringLiteral("active");
    QString m_search;
    bool m_loaded = false;
    quint64 m_sequence = 0;
    std::vector<core::Json> m_subscriptions;
    std::vector<core::Json> m_alerts;
    core::Json m_summary;
    QVariantMap m_failure;
    QPointer<FormPageState> m_form;
    // The paths of the calls running now: a second press on the same alert or subscription waits.
    QSet<QString> m_running;
};

} // namespace velto::center::hris
