/*
 * Works out the day range and starting moment of a date and time picker, hands them to the view as
 * text, and joins the picked day and time again. begin() must run first, since the text getters
 * read the limits it stores.
 */
#include "features/engagement/date_time_pick.h"

#include "core/clock.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

DateTimeLimits DateTimeLimits::of(const QDateTime &initial, const QDate &first,
                                  const QDateTime &now)
{
    DateTimeLimits limits;
    limits.start = initial.isValid() ? initial.toLocalTime() : now.addSecs(86'400);
    const int startYear = limits.start.date().year();
    // Without a given first day the range opens on 1 January of last year, or of the start's year
    // if earlier: in 2025 a start in 2023 gives 2023-01-01.
    limits.first =
        first.isValid() ? first : QDate(std::min(startYear, now.date().year() - 1), 1, 1);
    // Done before the last day is derived, which must cover the moved start.
    if (limits.start.date() < limits.first)
        limits.start = QDateTime(limits.first, QTime(0, 0));
    limits.last = QDate(std::max(now.date().year() + 3, limits.start.date().year()), 12, 31);
    return limits;
}

QString DateTimePickState::firstDay() const
{
    return m_limits.first.toString(u"yyyy-MM-dd"_s);
}

QString DateTimePickState::lastDay() const
{
    return m_limits.last.toString(u"yyyy-MM-dd"_s);
}

QString DateTimePickState::startDay() const
{
    return m_limits.start.date().toString(u"yyyy-MM-dd"_s);
}

QString DateTimePickState::startTime() const
{
    return m_limits.start.time().toString(u"HH:mm"_s);
}

void DateTimePickState::begin(const QDateTime &initial, const QDateTime &first)
{
    const QDate firstDay = first.isValid() ? first.toLocalTime().date() : QDate();
    m_limits = DateTimeLimits::of(initial, firstDay, core::Clock::instance().now().toLocalTime());
    Q_EMIT changed();
}

QDateTime DateTimePickState::combine(const QString &day, int hour, int minute) const
{
    // Local time; an unreadable day gives an invalid result.
    return QDateTime(QDate::fromString(day, u"yyyy-MM-dd"_s), QTime(hour, minute));
}

} // namespace velto::engage

#include "moc_date_time_pick.cpp"
