/*
 * Reduces the time values of an answer to "HH:mm" text, trying a full date with time first and a
 * bare time second. The JSON overload turns its value into text and passes it to the string
 * overload.
 */
#include "core/format/clock_format.h"

#include "core/format/dates.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

QString clockHm(const QString &value, const QString &empty)
{
    const QString text = value.trimmed();
    if (text.isEmpty() || text == u"00:00:00"_s || text == u"null"_s)
        return empty;

    static const QRegularExpression datePrefix(u"^\\d{4}-\\d{2}-\\d{2}[T ]"_s);
    if (datePrefix.match(text).hasMatch()) {
        // A date that cannot be parsed falls through and is returned as trimmed text, since its
        // four-digit year does not fit the time pattern.
        if (const auto parsed = Dates::parseIso(text)) {
            // A time with a zone is an instant: shown in the device's time zone. A time without
            // one is already local.
            const QDateTime local =
                parsed->timeSpec() == Qt::LocalTime ? *parsed : parsed->toLocalTime();
            return local.toString(u"HH:mm"_s);
        }
    }

    static const QRegularExpression timePrefix(u"^(\\d{1,2})[:.](\\d{2})"_s);
    // "9.05" becomes "09:05" and "14:30:15" becomes "14:30"; the digits are not checked against a
    // clock's range.
    if (const auto match = timePrefix.match(text); match.hasMatch())
        return match.captured(1).rightJustified(2, u'0') + u':' + match.captured(2);
    return text;
}

QString clockHm(const Json &value, const QString &empty)
{
    if (value.is_null())
        return clockHm(QString(), empty);
    if (value.is_string())
        return clockHm(QString::fromStdString(value.get<std::string>()), empty);
    // A number goes through its JSON text, so 9.05 is read like the string "9.05".
    return clockHm(QString::fromStdString(value.dump()), empty);
}

} // namespace velto::core
