#pragma once

// The demo's calendar, kept in this header alone so that the tests reading the demo's data files
// put the same dates in as the demo back-end does.
#include "core/clock.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>

#include <string>

namespace velto::demo {

// The day the demo counts from: today by the program's clock.
[[nodiscard]] inline QDate demoToday()
{
    return core::Clock::instance().now().toLocalTime().date();
}

// "yyyy-MM-dd" of the day `offset` days from today.
[[nodiscard]] inline std::string demoDay(int offset)
{
    return demoToday().addDays(offset).toString(Qt::ISODate).toStdString();
}

// "yyyy-MM-dd" of the day `years` years from the day `days` days from today (as "$Y{y,d}").
[[nodiscard]] inline std::string demoYearsAgo(int years, int days)
{
    return demoToday().addDays(days).addYears(-years).toString(Qt::ISODate).toStdString();
}

// Now as the server writes it: ISO 8601 in UTC with milliseconds.
[[nodiscard]] inline std::string demoNow()
{
    return core::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// The data files write their dates as "$D{n}" (today plus n days), optionally followed by a time
// ("$D{-1}T08:05:00Z"). This puts the dates in; a time of today or earlier that would still lie
// ahead of now is moved back by whole hours, so that nothing past is stamped in the future.
// "$N{m}" is now plus m minutes (on a five-minute mark), for what happens around now. "$Y{y,d}"
// is the day y years from the day d days from today, for a date whose anniversary falls then
// ("$Y{-5,0}": five years ago today), whatever leap days lie between.
[[nodiscard]] inline QByteArray resolveDemoDates(const QByteArray &text)
{
    using namespace Qt::Literals::StringLiterals;
    if (!text.contains("$D{") && !text.contains("$N{") && !text.contains("$Y{"))
        return text;
    static const QRegularExpression token(
        uR"(\$D\{([+-]?\d{1,4})\}(T(\d\d):(\d\d)(:\d\d(?:\.\d+)?)?(Z)?)?)"_s);
    const QString source = QString::fromUtf8(text);
    const QDateTime now = core::Clock::instance().now().toUTC();
    const QDate today = demoToday();
    QString out;
    qsizetype at = 0;
    for (auto it = token.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(source).mid(at, match.capturedStart() - at);
        at = match.capturedEnd();
        const int offset = match.captured(1).toInt();
        const QDate day = today.addDays(offset);
        if (match.captured(2).isEmpty()) {
            out += day.toString(Qt::ISODate);
            continue;
        }
        const QTime time(match.captured(3).toInt(), match.captured(4).toInt(),
                         match.captured(5).isEmpty() ? 0 : match.captured(5).mid(1, 2).toInt());
        const bool utc = !match.captured(6).isEmpty();
        QDateTime stamp(day, time, utc ? Qt::UTC : Qt::LocalTime);
        if (offset <= 0 && stamp > now)
            stamp = stamp.addSecs(-3600 * (now.secsTo(stamp) / 3600 + 1));
        if (utc) {
            out += stamp.toUTC().toString(Qt::ISODate);
        } else {
            out += stamp.date().toString(Qt::ISODate) + u'T' +
                   stamp.time().toString(match.captured(5).isEmpty() ? u"HH:mm"_s : u"HH:mm:ss"_s);
        }
    }
    out += QStringView(source).mid(at);
    // "$N{m}": now, on a five-minute mark, plus m minutes, for what happens around now.
    static const QRegularExpression soon(uR"(\$N\{([+-]?\d{1,5})\})"_s);
    const QDateTime mark =
        QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch() / 300 * 300, Qt::UTC);
    QString resolved;
    at = 0;
    for (auto it = soon.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        resolved += QStringView(out).mid(at, match.capturedStart() - at);
        at = match.capturedEnd();
        resolved += mark.addSecs(60LL * match.captured(1).toInt()).toString(Qt::ISODate);
    }
    resolved += QStringView(out).mid(at);
    static const QRegularExpression years(uR"(\$Y\{([+-]?\d{1,3}),([+-]?\d{1,4})\})"_s);
    QString dated;
    at = 0;
    for (auto it = years.globalMatch(resolved); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        dated += QStringView(resolved).mid(at, match.capturedStart() - at);
        at = match.capturedEnd();
        dated += today.addDays(match.captured(2).toInt())
                     .addYears(match.captured(1).toInt())
                     .toString(Qt::ISODate);
    }
    dated += QStringView(resolved).mid(at);
    return dated.toUtf8();
}

} // namespace velto::demo
