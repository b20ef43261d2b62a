/*
 * Turns the JSON of an attendance exception (a forgotten clock-in, an early leave or both) into
 * display texts. exceptionBadges() gives the short chips and exceptionCard() the detailed rows;
 * both rest on the same status, duration and field helpers, so they agree on wording.
 * attachmentTarget() separately derives the request path, file name and type of the attached
 * document. The functions hold no state and change nothing in their input. Absent optional values
 * lead to fallback texts or left-out rows rather than errors.
 */
#include "features/absensi/attendance_exception.h"

#include "core/format/clock_format.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "features/absensi/absensi_common.h"

#include <QRegularExpression>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

namespace {

// Strict on purpose of the comparison: the number 1 and the text "true" are not JSON true and give
// false.
bool isTrue(const Json &map, const char *key)
{
    return core::memberOf(map, key) == Json(true);
}

// Gives no value for anything but a finite number, so a caller can tell "unknown" from zero. A
// fraction is cut off: 12.9 becomes 12.
std::optional<qint64> minutes(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    if (!value.is_number())
        return std::nullopt;
    const double number = value.get<double>();
    return std::isfinite(number) ? std::optional<qint64>(static_cast<qint64>(number))
                                 : std::nullopt;
}

// Empty parts are left out before joining, so a lone category or reason shows without a dangling
// dash. With both empty the result is "".
QString joined(const Json &map, const char *category, const char *reason)
{
    QStringList parts;
    for (const char *key : {category, reason}) {
        const QString text = textOf(core::memberOf(map, key));
        if (!text.isEmpty())
            parts.append(text);
    }
    return parts.join(u" — "_s);
}

QVariantMap row(const QString &label, const QString &value, bool attachment = false)
{
    return {{u"label"_s, label}, {u"value"_s, value}, {u"attachment"_s, attachment}};
}

QString clockOrDash(const Json &value)
{
    return core::clockHm(value, u"-"_s);
}

} // namespace

// Any other code, and a missing one, reads as still waiting. exceptionStatusTone() makes the same
// choice, so label and colour must be changed together.
QString exceptionStatusLabel(const Json &status)
{
    const QString code = textOf(status);
    if (code == u"approved"_s)
        return u"Disetujui"_s;
    if (code == u"rejected"_s)
        return u"Ditolak"_s;
    return u"Menunggu tinjauan"_s;
}

QString exceptionStatusTone(const Json &status)
{
    const QString code = textOf(status);
    if (code == u"approved"_s)
        return u"ok"_s;
    if (code == u"rejected"_s)
        return u"bad"_s;
    return u"warn"_s;
}

// Negative input is raised to 0 before the split, so -5 and 0 both give "0m". A zero part is
// dropped only when the other one remains.
QString durationShort(qint64 minutes)
{
    const qint64 hours = std::max<qint64>(0, minutes) / 60;
    const qint64 rest = std::max<qint64>(0, minutes) % 60;
    if (hours > 0 && rest > 0)
        return u"%1j %2m"_s.arg(hours).arg(rest);
    if (hours > 0)
        return u"%1j"_s.arg(hours);
    return u"%1m"_s.arg(rest);
}

// Splits and clamps just as durationShort() does, with the units written out; 0 gives "0 menit".
QString durationLabel(qint64 minutes)
{
    const qint64 hours = std::max<qint64>(0, minutes) / 60;
    const qint64 rest = std::max<qint64>(0, minutes) % 60;
    if (hours > 0 && rest > 0)
        return u"%1 jam %2 menit"_s.arg(hours).arg(rest);
    if (hours > 0)
        return u"%1 jam"_s.arg(hours);
    return u"%1 menit"_s.arg(rest);
}

// An unknown code is returned as it is, so a new flag from the server still appears in the notes.
QString flagLabel(const QString &code)
{
    if (code == u"early-reason-missing"_s)
        return u"alasan pulang tidak diisi"_s;
    if (code == u"missed-reason-missing"_s)
        return u"alasan lupa masuk tidak diisi"_s;
    if (code == u"declared-out-of-range"_s)
        return u"jam tiba di luar rentang"_s;
    if (code == u"tos-missing"_s)
        return u"pernyataan belum disetujui"_s;
    return code;
}

// The review chip is always added and comes last. A forgotten clock-in and an early leave are
// independent, so an exception has between one and three chips.
QVariantList exceptionBadges(const Json &exception)
{
    QVariantList chips;
    const auto chip = [&chips](const QString &text, const QString &tone) {
        chips.append(QVariantMap{{u"text"_s, text}, {u"tone"_s, tone}});
    };
    if (isTrue(exception, "missed_clock_in")) {
        const Json &declared = core::memberOf(exception, "declared_in_time");
        // Without a declared time there is nothing to verify, so the chip only says that the
        // clock-in was forgotten. A declared but unverified 08:10 reads "Masuk dinyatakan 08:10";
        // once verified it is "Masuk 08:10".
        if (declared.is_null())
            chip(u"Lupa absen masuk"_s, u"info"_s);
        else
            chip(u"Masuk "_s +
                     (isTrue(exception, "declared_verified") ? QString() : u"dinyatakan "_s) +
                     textOf(declared),
                 u"info"_s);
    }
    if (isTrue(exception, "early_leave"))
        chip(u"Pulang awal "_s + durationShort(minutes(exception, "early_minutes").value_or(0)),
             u"warn"_s);
    const Json &status = core::memberOf(exception, "review_status");
    chip(exceptionStatusLabel(status), exceptionStatusTone(status));
    return chips;
}

// Rows are appended in display order, and the blocks for a forgotten clock-in and an early leave
// may both apply. The statement row is the only one added without a condition.
QVariantMap exceptionCard(const Json &exception)
{
    const bool missed = isTrue(exception, "missed_clock_in");
    const bool early = isTrue(exception, "early_leave");
    const Json &status = core::memberOf(exception, "review_status");
    QVariantList rows;
    if (missed) {
        const Json &declared = core::memberOf(exception, "declared_in_time");
        rows.append(
            row(u"Jam tiba"_s, declared.is_null()
                                   ? u"Tidak diisi"_s
                                   : textOf(declared) + u" · "_s +
                                         (isTrue(exception, "declared_verified")
                                              ? u"terverifikasi (jam masuk resmi)"_s
                                              : u"dinyatakan sendiri, perlu verifikasi"_s)));
        // The row is left out when no number was sent, which differs from 0: zero or less means on
        // time by the declared clock, and 75 gives "1 jam 15 menit".
        if (const auto late = minutes(exception, "declared_late_minutes"))
            rows.append(row(u"Keterlambatan"_s,
                            *late < 1 ? u"Tepat waktu (menurut jam dinyatakan)"_s
                                      : durationLabel(*late) + u" (menurut jam dinyatakan)"_s));
        rows.append(row(u"Alasan"_s, joined(exception, "missed_category_label", "missed_reason")));
    }
    if (early) {
        const Json &schedule = core::memberOf(exception, "jadwal");
        rows.append(
            row(u"Pulang"_s, clockOrDash(core::memberOf(exception, "jam_pulang")) + u" · "_s +
                                 durationLabel(minutes(exception, "early_minutes").value_or(0)) +
                                 u" sebelum jadwal "_s +
                                 clockOrDash(core::memberOf(schedule, "jam_keluar"))));
        rows.append(
            row(u"Alasan pulang"_s, joined(exception, "early_category_label", "early_reason")));
    }
    // The final true marks this row as the one that offers the attachment. Anything that is not a
    // PDF is labelled as a photo.
    if (isTrue(exception, "has_attachment"))
        rows.append(row(u"Lampiran"_s,
                        textOf(core::memberOf(exception, "attachment_mime")) == u"application/pdf"_s
                            ? u"Dokumen PDF"_s
                            : u"Foto"_s,
                        true));
    const Json &tos = core::memberOf(exception, "tos_version");
    rows.append(row(u"Pernyataan"_s, tos.is_null()
                                         ? u"Belum disetujui (direkam offline / aplikasi lama)"_s
                                         : u"Disetujui versi "_s + textOf(tos)));
    QStringList notes;
    if (isTrue(exception, "offline"))
        notes.append(u"direkam offline"_s);
    if (const Json &flags = core::memberOf(exception, "flags"); flags.is_array()) {
        for (const Json &flag : flags)
            notes.append(flagLabel(textOf(flag)));
    }
    if (!notes.isEmpty())
        rows.append(row(u"Catatan sistem"_s, notes.join(u", "_s)));
    // A null status counts as pending here too, so the reviewer row appears only after a decision.
    if (!status.is_null() && textOf(status) != u"pending"_s) {
        QString reviewed = textOf(core::memberOf(exception, "reviewed_by_name"));
        if (reviewed.isEmpty())
            reviewed = u"-"_s;
        // The time may come with a space between date and time. The first space becomes "T" to
        // give the ISO form "yyyy-MM-ddTHH:mm:ss" before parsing. If parsing gives nothing, the
        // row shows the reviewer without a time.
        QString at = textOf(core::memberOf(exception, "reviewed_at"));
        const qsizetype space = at.indexOf(u' ');
        if (space >= 0)
            at[space] = u'T';
        if (const auto when = core::Dates::parseIso(at))
            reviewed += u" · "_s + core::Dates::formatLocal(*when, u"d MMM yyyy HH:mm"_s);
        const QString note = textOf(core::memberOf(exception, "review_note"));
        if (!note.isEmpty())
            reviewed += u"\n\""_s + note + u'"';
        rows.append(row(u"Ditinjau"_s, reviewed));
    }
    // The early-leave title is the starting value and also stands when neither flag is set.
    QString title = u"Pulang lebih awal"_s;
    if (missed && early)
        title = u"Presensi di luar jadwal"_s;
    else if (missed)
        title = u"Lupa absen masuk"_s;
    return {{u"title"_s, title},
            {u"status"_s, exceptionStatusLabel(status)},
            {u"tone"_s, exceptionStatusTone(status)},
            {u"rows"_s, rows}};
}

AttachmentTarget attachmentTarget(const Json &exception)
{
    AttachmentTarget target;
    const QString mime = textOf(core::memberOf(exception, "attachment_mime"));
    target.mime = mime.isEmpty() ? u"application/octet-stream"_s : mime;
    // Every type other than PDF and PNG takes "jpg", the fallback type included.
    const QString ext = target.mime == u"application/pdf"_s ? u"pdf"_s
                        : target.mime == u"image/png"_s     ? u"png"_s
                                                            : u"jpg"_s;
    const QString id = textOf(core::memberOf(exception, "id"));
    // The id comes from the server: encoded as a query value and cleaned for a file name.
    target.path =
        u"/absensi/exception/file?id="_s + QString::fromLatin1(QUrl::toPercentEncoding(id));
    // The file name uses a narrower alphabet than the query. An id "a/b 7" is sent as "a%2Fb%207"
    // but saved as "a_b_7", so it cannot add a folder level; the cut at 64 characters bounds the
    // name's length.
    static const QRegularExpression unsafe(u"[^A-Za-z0-9_-]"_s);
    QString safe = id;
    safe.replace(unsafe, u"_"_s);
    target.fileName = u"lampiran-presensi-"_s + safe.left(64) + u'.' + ext;
    return target;
}

} // namespace velto::absensi
