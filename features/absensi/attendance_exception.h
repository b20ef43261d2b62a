#pragma once

#include "core/json.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace velto::absensi {

// The label of an exception's review state: "Disetujui", "Ditolak" or "Menunggu tinjauan".
[[nodiscard]] QString exceptionStatusLabel(const core::Json &status);
// Its palette role: "ok", "bad" or "warn".
[[nodiscard]] QString exceptionStatusTone(const core::Json &status);
// 95 → "1j 35m", 120 → "2j", 45 → "45m".
[[nodiscard]] QString durationShort(qint64 minutes);
// 95 → "1 jam 35 menit", 120 → "2 jam", 45 → "45 menit".
[[nodiscard]] QString durationLabel(qint64 minutes);
// The text of a flag code the server raised.
[[nodiscard]] QString flagLabel(const QString &code);

// The chips of an exception, in order: [{text, tone}].
[[nodiscard]] QVariantList exceptionBadges(const core::Json &exception);
// The detail card: {title, status, tone, rows: [{label, value, attachment}]}; attachment is true
// on the row that offers "Buka".
[[nodiscard]] QVariantMap exceptionCard(const core::Json &exception);

// Where and how an attachment is fetched and opened.
struct AttachmentTarget
{
    QString path;     // "/absensi/exception/file?id=<id, encoded>"
    QString fileName; // "lampiran-presensi-<id>.<ext>", the id made safe for a file name
    QString mime;
};
[[nodiscard]] AttachmentTarget attachmentTarget(const core::Json &exception);

} // namespace velto::absensi
