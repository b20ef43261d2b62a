#pragma once

#include "core/json.h"

#include <QVariant>

namespace velto::core {

// A JSON value as QML reads it: objects as maps (member order is lost: a screen that shows a
// server map "in map order" gets an ordered list instead), lists as lists, numbers as integers or
// doubles as sent, null as an invalid QVariant.
// Every non-empty object also carries the record it was made from, opaque to QML, under the
// member "__record" (JavaScript code that lists a map's keys skips it): a map QML hands back
// converts to that record wherever QML left a value unchanged (exact integers of any size, reals as
// reals, the server's member order), so a record handed through QML and back is the server's record
// again, plus what QML changed. An integer beyond 2^53 (which no JavaScript number holds exactly)
// reaches QML as its digits, so QML hands it on whole as a bare value too (an invokable's id).
[[nodiscard]] QVariant toVariant(const Json &value);
// The JSON value of what QML hands over: maps (and JavaScript objects) as objects, lists as
// arrays, booleans as such, an invalid or null value as null, anything else as text. A map that
// carries its record (see toVariant) is shaped by that record.
// A JavaScript number is a double, so a record's integer comes back from QML as 501.0: a whole
// double within the range a double holds exactly (2^53) is an integer again, a fraction stays a
// double. Records therefore keep their ids, versions, amounts and counts as the server sent them.
[[nodiscard]] Json fromVariant(const QVariant &value);
// The same, shaped by the record's own model (the Json the value was made from, or one of the
// same kind): where the model holds a real number a whole number stays a real, so a key the
// record reads as a fraction keeps that kind; everything else converts as above.
[[nodiscard]] Json fromVariant(const QVariant &value, const Json &model);
// The text of one value QML handed back (an id, a count): a whole number as its digits, never
// "1e+06" or "501.0" as a double would print; anything else as QVariant prints it.
[[nodiscard]] QString variantText(const QVariant &value);
// The text of one member of a map QML handed back (a record's id): where QML left the member as
// the map's record held it, that record's own digits (exact beyond 2^53); else as above.
[[nodiscard]] QString variantText(const QVariantMap &map, const QString &key);

} // namespace velto::core
