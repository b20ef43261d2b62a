#pragma once

#include "features/center/operational/tracker/tracker_tab_state.h"

#include <QDate>
#include <QVariantList>

namespace velto::center {

// The team tab: the team's activity over the range, today's productive and unproductive domains,
// and the consent audit, loaded together.
// Not final: QML derives from the types it creates.
class TrackerTeamState : public velto::center::TrackerTabState
{
    Q_OBJECT
    QML_ELEMENT
    // The range in days: 1, 7 or 30.
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY changed)
    Q_PROPERTY(QVariantList rangeOptions READ rangeOptions CONSTANT)
    // The four tiles [{value, label, icon, color}].
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // [{userId, name, initials, subtitle, meta, score}].
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)
    // Today's domains as bars; the section shows when either list has one.
    Q_PROPERTY(QVariantList productive READ productive NOTIFY changed)
    Q_PROPERTY(QVariantList unproductive READ unproductive NOTIFY changed)
    // [{name, consented, subtitle, meta}].
    Q_PROPERTY(QVariantList audit READ audit NOTIFY changed)

public:
    explicit TrackerTeamState(QObject *parent = nullptr);
    TrackerTeamState(CenterApi &api, QDate today, QObject *parent = nullptr);

    [[nodiscard]] int days() const { return m_days; }
    // Another range (also the one shown) starts the tab over.
    void setDays(int days);
    [[nodiscard]] static QVariantList rangeOptions();
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] QVariantList members() const;
    [[nodiscard]] QVariantList productive() const;
    [[nodiscard]] QVariantList unproductive() const;
    [[nodiscard]] QVariantList audit() const;

protected:
    QCoro::Task<core::Json> fetch() override;

private:
    [[nodiscard]] core::Json part(const char *key) const;

    QDate m_today;
    int m_days = 7;
};

} // namespace velto::center
