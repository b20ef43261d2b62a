#pragma once

#include "core/json.h"
#include "features/calendar/calendar_models.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QStringList>

namespace velto::core {
class VovOda;
}

namespace velto::calendar {

// The calendar's requests to the main API; every failure is the client's ApiException.
class CalendarApi final
{
public:
    // The client the facade talks through (the process client unless set; tests).
    static void setClient(core::VovOda *client);
    [[nodiscard]] static core::VovOda &client();

    // The events of the days from..to, both included.
    static QCoro::Task<CalendarRange> events(QDate from, QDate to);
    static QCoro::Task<GoogleStatus> googleStatus();
    static QCoro::Task<FeedList> feeds();
    static QCoro::Task<HolidayAdminData> adminHolidays(int year);

    // Makes a feed link of these categories; the answer's "feed".
    static QCoro::Task<CalendarFeed> createFeed(QStringList categories);
    static QCoro::Task<> revokeFeed(QString id);
    // The address of the Google sign-in (empty when the answer has none).
    static QCoro::Task<QString> googleConnect(bool readGoogle);
    static QCoro::Task<> googleDisconnect();
    // The next holiday or collective-leave day.
    static QCoro::Task<std::optional<HolidayLite>> summary();
    // The administrator's holidays: a new one, a change (body as the form gives it), deletion.
    static QCoro::Task<> createHoliday(core::Json body);
    static QCoro::Task<> updateHoliday(QString id, core::Json body);
    static QCoro::Task<> deleteHoliday(QString id);
    // Applies or dismisses a proposed holiday change.
    static QCoro::Task<> decideReview(QString id, bool apply);
};

} // namespace velto::calendar
