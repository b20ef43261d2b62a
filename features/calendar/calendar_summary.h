#pragma once

#include "features/calendar/calendar_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace velto::calendar {

// The next holiday of the calendar's summary, fetched when a line first asks for it and kept
// for 30 minutes from the start of that fetch (a failure too); forgotten at sign-out.
class CalendarSummary final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // There is a next holiday to show.
    Q_PROPERTY(bool hasHoliday READ hasHoliday NOTIFY changed)
    // "Libur berikutnya: Nyepi · 19 Mar (besok)".
    Q_PROPERTY(QString line READ line NOTIFY changed)
    // It is collective leave (else a holiday).
    Q_PROPERTY(bool collective READ isCollective NOTIFY changed)
    // Where a tap leads: "/calendar?date=yyyy-MM-dd".
    Q_PROPERTY(QString route READ route NOTIFY changed)

public:
    static constexpr qint64 kKeepMs = 30 * 60 * 1000;

    static CalendarSummary &instance();
    static CalendarSummary *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool hasHoliday() const { return m_holiday.has_value(); }
    [[nodiscard]] QString line() const;
    [[nodiscard]] bool isCollective() const;
    [[nodiscard]] QString route() const;

    // A line is shown: fetches unless a fetch began less than 30 minutes ago.
    Q_INVOKABLE void watch();
    // Forgets the summary (the end of a session).
    void reset();

Q_SIGNALS:
    void changed();

private:
    CalendarSummary() = default;
    QCoro::Task<> fetch();

    std::optional<HolidayLite> m_holiday;
    std::optional<qint64> m_fetchedAt;
    quint64 m_generation = 0;
};

} // namespace velto::calendar
