/*
 * Reads in-app locations for the calendar's QML pages and hooks the calendar into the app's shared
 * registries. The location helpers keep no state and work on the text passed in. install()
 * connects the summary's reset, the home screen's holiday line and the route view, once per run.
 */
#include "features/calendar/calendar_routes.h"

#include "core/qml_singleton.h"
#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "features/calendar/calendar_summary.h"
#include "features/home/home_slots.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::calendar {

CalendarRoute &CalendarRoute::instance()
{
    static CalendarRoute route;
    return route;
}

CalendarRoute *CalendarRoute::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<CalendarRoute>();
}

QString CalendarRoute::query(const QString &location, const QString &key)
{
    // The query stays encoded until it is split, so an escaped "&" remains part of its value:
    // "?q=a%26b" gives "a&b" for q.
    return QUrlQuery(QUrl(location).query(QUrl::FullyEncoded))
        .queryItemValue(key, QUrl::FullyDecoded);
}

bool CalendarRoute::has(const QString &location, const QString &key)
{
    // Tells an empty value from an absent key, both of which query() returns as "".
    return QUrlQuery(QUrl(location).query(QUrl::FullyEncoded)).hasQueryItem(key);
}

QString CalendarRoute::page(const QString &location)
{
    const auto url = core::RouteTable::parseLocation(location);
    if (!url)
        return {};
    // Whole segments only: "/calendar/subscribeX" is no page of the calendar.
    QStringList segments = url->path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    // The empty test must come first, as takeFirst needs an element. It also removes "calendar",
    // leaving the subpage, if any, for the checks below.
    if (segments.isEmpty() || segments.takeFirst() != u"calendar"_s)
        return {};
    if (segments.isEmpty())
        return u"calendar"_s;
    if (segments.size() == 1 &&
        (segments.first() == u"subscribe"_s || segments.first() == u"holidays"_s))
        return segments.first();
    return {};
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    core::SessionScope::instance().add(u"calendar summary"_s,
                                       [] { CalendarSummary::instance().reset(); });
    home::HomeSlots::instance().setHolidayLine(
        QUrl(u"qrc:/qt/qml/Velto/Calendar/NextHolidayLine.qml"_s));
    core::RouteTable::registerView(u"calendarRoutes"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Calendar/CalendarRoutes.qml"_s));
}

} // namespace velto::calendar

#include "moc_calendar_routes.cpp"
