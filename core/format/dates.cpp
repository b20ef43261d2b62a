#include "core/format/dates.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::core::Dates {

const QLocale &indonesian()
{
    static const QLocale locale(u"id_ID"_s);
    return locale;
}

std::optional<QDateTime> parseIso(QStringView text)
{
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

QString formatLocal(const QDateTime &instant, const QString &pattern)
{
    return indonesian().toString(instant.toLocalTime(), pattern);
}

} // namespace velto::core::Dates
