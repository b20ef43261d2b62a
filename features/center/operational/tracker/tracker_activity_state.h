#pragma once

#include "features/center/operational/tracker/tracker_tab_state.h"

#include <QDate>
#include <QQmlParserStatus>
#include <QVariantList>

namespace velto::center {

// One person's activity report: the user's own ("Saya", behind the consent) or a team member's
// (with a user id). The range and a consent change start the report over.
// Not final: QML derives from the types it creates.
class TrackerActivityState : public velto::center::TrackerTabState, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // A team member's id; empty for the user's own report.
    Q_PROPERTY(QString userId READ userId WRITE setUserId NOTIFY userIdChanged)
    // The range in days: 1, 7 or 30.
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(QVariantList rangeOptions READ rangeOptions CONSTANT)
    // The own report: whether the user agreed, and the consent card's sentence.
    Q_PROPERTY(bool consented READ consented NOTIFY changed)
    Q_PROPERTY(QString consentText READ consentText NOTIFY changed)
    // There is a report to show (own: only after consent).
    Q_PROPERTY(bool hasActivity READ hasActivity NOTIFY changed)
    // The report: {tiles, hours: {labels, values}, categories, domains}.
    Q_PROPERTY(QVariantMap report READ report NOTIFY changed)

public:
    explicit TrackerActivityState(QObject *parent = nullptr);
    TrackerActivityState(CenterApi &api, QDate today, QObject *parent = nullptr);

    [[nodiscard]] QString userId() const { return m_userId; }
    void setUserId(const QString &id);
    [[nodiscard]] int days() const { return m_days; }
    void setDays(int days);
    [[nodiscard]] static QVariantList rangeOptions();
    [[nodiscard]] bool consented() const;
    [[nodiscard]] QString consentText() const;
    [[nodiscard]] bool hasActivity() const;
    [[nodiscard]] QVariantMap report() const;

    // "Saya setuju" and "Cabut persetujuan" (after its question).
    Q_INVOKABLE void giveConsent();
    Q_INVOKABLE void revokeConsent();

    void classBegin() override {}
    // The first load, once QML has set the user and the range.
    void componentComplete() override;

Q_SIGNALS:
    void userIdChanged();
    void daysChanged();

protected:
    QCoro::Task<core::Json> fetch() override;

private:
    QDate m_today;
    QString m_userId;
    int m_days = 7;
    bool m_started = false;
};

} // namespace velto::center
