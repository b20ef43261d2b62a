#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::office {

class OfficeHrApi;

// A month of who is away (leave, permits, sickness, WFH, field duty, overtime) with the company's
// holidays, Monday first, and the requests of the selected day.
class LeaveCalendarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The scope selector is offered (HR and users who see all requests).
    Q_PROPERTY(bool showScope READ showScope WRITE setShowScope NOTIFY changed)
    // Rows of other people's requests open.
    Q_PROPERTY(bool openOthers READ openOthers WRITE setOpenOthers NOTIFY changed)
    Q_PROPERTY(QString scope READ scope NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    // No answer and no failure yet: the thin bar shows.
    Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // One cell per grid place: {day (0: blank), key, selected, today, holiday, dots [{tone,
    // faded}], more, label}.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(QVariantList legend READ legend CONSTANT)
    Q_PROPERTY(QString selectedTitle READ selectedTitle NOTIFY changed)
    // The holiday name of the selected day, empty when it is none.
    Q_PROPERTY(QString holidayName READ holidayName NOTIFY changed)
    // The selected day's requests: {id, icon, tone, title, subtitle, meta, pending, opens}.
    Q_PROPERTY(QVariantList dayRows READ dayRows NOTIFY changed)

public:
    explicit LeaveCalendarState(QObject *parent = nullptr);
    LeaveCalendarState(OfficeHrApi &api, QObject *parent = nullptr);

    // Blank cells before the first day of a month in a Monday-first grid.
    [[nodiscard]] static int leadingBlanks(const QDate &month);
    // Whole weeks of cells the month needs.
    [[nodiscard]] static int cellCount(const QDate &month);

    Q_INVOKABLE void open();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void shiftMonth(int months);
    Q_INVOKABLE void chooseScope(const QString &scope);
    Q_INVOKABLE void select(const QString &dayKey);
    // Asks to open the request of a row of the selected day when the user may.
    Q_INVOKABLE void openRow(int index);
    // Takes the scope and open flags from the user's request meta (a page that shows the
    // calendar without the requests screen around it).
    Q_INVOKABLE void useRequestMeta();
    // The location of a request's detail page.
    [[nodiscard]] static QString requestLocation(const QString &id);
    // Opens a request's detail page on the router.
    Q_INVOKABLE static void showRequest(const QString &id);

    [[nodiscard]] bool showScope() const { return m_showScope; }
    void setShowScope(bool show);
    [[nodiscard]] bool openOthers() const { return m_openOthers; }
    void setOpenOthers(bool open);
    [[nodiscard]] QString scope() const { return m_scope; }
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] bool firstLoad() const { return !m_data && m_failure.isEmpty(); }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantList cells() const;
    [[nodiscard]] QVariantList legend() const;
    [[nodiscard]] QString selectedTitle() const;
    [[nodiscard]] QString holidayName() const;
    [[nodiscard]] QVariantList dayRows() const;
    [[nodiscard]] QDate month() const { return m_month; }
    [[nodiscard]] QDate selected() const { return m_selected; }

Q_SIGNALS:
    void changed();
    void openRequested(const QString &id);

private:
    QCoro::Task<> load();
    QCoro::Task<> loadFlags();
    [[nodiscard]] std::vector<core::Json> itemsOn(const QDate &day) const;
    [[nodiscard]] QHash<QString, QString> holidayMap() const;

    OfficeHrApi &m_api;
    bool m_showScope = false;
    bool m_openOthers = false;
    QString m_scope = QStringLiteral("team");
    QDate m_month;
    QDate m_selected;
    std::shared_ptr<const core::Json> m_data;
    QVariantMap m_failure;
    quint64 m_epoch = 0;
};

} // namespace velto::office
