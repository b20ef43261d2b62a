#pragma once

#include "core/json.h"

#include <QString>
#include <QVariantMap>

namespace velto::absensi::manage {

// The checks and request bodies of the master data forms (projects, positions, schedules,
// roles). A check returns the message shown under its field, or "" when the value passes.
namespace MasterForms {

// A mandatory text: "Wajib diisi" when it is empty after trimming.
[[nodiscard]] QString required(const QString &text);
// "lat,lng" in decimal degrees, blanks allowed around the comma.
[[nodiscard]] QString coordinates(const QString &text);
// A whole number of metres from 20 to 5000.
[[nodiscard]] QString radius(const QString &text);

// The form values of a project entry (none: a new project): nama, lokasi, longla, radius,
// mulai, berakhir, all text.
[[nodiscard]] QVariantMap projectValues(const core::Json &project);
// The body of POST "/absensi/manage/project" for create (project null) or update.
[[nodiscard]] core::Json projectBody(const core::Json &project, const QVariantMap &values);

// The values of a schedule entry (none: a new schedule): nama, masuk, batas, pulang ("HH:mm"),
// maps (bool).
[[nodiscard]] QVariantMap jadwalValues(const core::Json &jadwal);
// A time field's text after the time picker: the hour and minute it starts on.
[[nodiscard]] int pickerHour(const QString &time);
[[nodiscard]] int pickerMinute(const QString &time);
// "HH:mm" of a picked time.
[[nodiscard]] QString timeText(int hour, int minute);

// Whether a role is one of the three the access rules depend on (ids 1, 2 and 3).
[[nodiscard]] bool isCoreRole(const core::Json &role);

} // namespace MasterForms

} // namespace velto::absensi::manage
