#include "core/format/dates.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace velto::core::Dates {

const QLocale &indonesian()
{
    static const QLocale locale(u"id_ID"_s);
    return locale;
}

namespace {

// The common form "2026-12-01T02:15:00Z", with or without ".123" milliseconds, read digit by digit
// as the pattern below reads it; nothing for any other text.
std::optional<QDateTime> parseUtcForm(QStringView text)
{
    const qsizetype size = text.size();
    if (size != 20 && size != 24)
        return std::nullopt;
    const bool millis = size == 24;
    const char16_t *shape = millis ? u"dddd-dd-ddTdd:dd:dd.dddZ" : u"dddd-dd-ddTdd:dd:ddZ";
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t got = text[i].unicode();
        if (shape[i] == u'd' ? (got < u'0' || got > u'9') : got != shape[i])
            return std::nullopt;
    }
    const auto number = [text](int from, int digits) {
        int value = 0;
        for (int i = from; i < from + digits; ++i)
            value = value * 10 + (text[i].unicode() - u'0');
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), millis ? number(20, 3) : 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::OffsetFromUTC, 0);
}

} // namespace

std::optional<QDateTime> parseIso(QStringView text)
{
    if (auto fast = parseUtcForm(text))
        return fast;
    static const QRegularExpression pattern(u"^(\\d{4})-(\\d{2})-(\\d{2})"
                                            "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?"
                                            " ?(Z|[+-]\\d{2}(?::?\\d{2})?)?)?$"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.capturedView(1).toInt(), m.capturedView(2).toInt(),
                     m.capturedView(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    if (!m.hasCaptured(4))
        return QDateTime(date, QTime(0, 0), Qt::LocalTime);

    // Only milliseconds are kept of a longer fraction.
    const QString fraction = (m.captured(7) + u"000"_s).left(3);
    const QTime time(m.capturedView(4).toInt(), m.capturedView(5).toInt(),
                     m.hasCaptured(6) ? m.capturedView(6).toInt() : 0, fraction.toInt());
    if (!time.isValid())
        return std::nullopt;
    if (!m.hasCaptured(8))
        return QDateTime(date, time, Qt::LocalTime);

    const QString zone = m.captured(8);
    int offsetSeconds = 0;
    if (zone.compare(u"Z"_s, Qt::CaseInsensitive) != 0) {
        const int sign = zone.startsWith(u'-') ? -1 : 1;
        const QString digits = zone.mid(1).remove(u':');
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = sign * (hours * 3600 + minutes * 60);
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds);
}

namespace {

// The device's zone, looked up again only when TZ changes: a conversion through it reads the zone
// data kept in memory, where one to local time asks the C library, which reads the zone's file
// again each time.
// Any thread may format a time.
QTimeZone deviceZone()
{
    static std::mutex lock;
    static QByteArray tz;
    static QTimeZone zone = QTimeZone::systemTimeZone();
    const QByteArray now = qgetenv("TZ");
    const std::lock_guard hold(lock);
    if (now != tz) {
        tz = now;
        zone = QTimeZone::systemTimeZone();
    }
    return zone;
}

} // namespace

QDateTime inDeviceZone(const QDateTime &instant)
{
    const QTimeZone zone = deviceZone();
    return zone.isValid() ? instant.toTimeZone(zone) : instant.toLocalTime();
}

QString formatLocal(const QDateTime &instant, const QString &pattern)
{
    // The patterns written name no zone, so the time in the device's zone reads as local time.
    return indonesian().toString(inDeviceZone(instant), pattern);
}

} // namespace velto::core::Dates
