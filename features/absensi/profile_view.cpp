/*
 * Turns the raw profile and history JSON into one nested QVariantMap of ready-to-show Indonesian
 * texts. profileViewOf() builds the header, the employment and contact rows, the personal fields
 * and the timeline in turn and joins them at the end. Most texts come through profileValue(), and
 * where the result equals the em dash the code either shows it or puts a wording of its own in its
 * place. No state is kept between calls.
 */
#include "features/absensi/profile_view.h"

#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/format/clock_format.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

namespace {

QVariantMap menuRow(const QString &glyph, const QString &tone, const QString &title,
                    const QString &subtitle)
{
    return {{u"glyph"_s, glyph}, {u"tone"_s, tone}, {u"title"_s, title}, {u"subtitle"_s, subtitle}};
}

QVariantMap field(const QString &label, const QString &value)
{
    return {{u"label"_s, label}, {u"value"_s, value}};
}

} // namespace

QVariantMap profileViewOf(const Json &profile, const Json &history, const QString &photoPath)
{
    // The comparisons below take this text as the sign of a missing value, so it must stay equal
    // to what profileValue() gives for one; another character here would turn off the fallbacks.
    const QString dash = u"—"_s;
    const auto value = [&profile](const char *key) { return profileValue(profile, key); };

    QVariantMap header;
    // Only JSON true yields a picture source; any other value leaves it empty. The initials are
    // filled in either case.
    header[u"photo"_s] = core::memberOf(profile, "has_photo") == Json(true)
                             ? core::AuthImageProvider::sourceFor(absensiApi().url(photoPath))
                             : QString();
    header[u"initials"_s] = initials(core::memberOf(profile, "nama_kary"));
    header[u"name"_s] = value("nama_kary");
    header[u"subtitle"_s] = value("nama_jabatan") + u" · "_s + value("kode_kary");
    // Only JSON false counts as stopped, so a null value still reads as active. The end date is
    // used just for the stopped text.
    const bool active = core::memberOf(profile, "aktif") != Json(false);
    header[u"active"_s] = active;
    header[u"statusText"_s] =
        active ? u"Aktif"_s : u"Berhenti "_s + niceDate(core::memberOf(profile, "tgl_berhenti"));
    // A missing role becomes an empty string and not a dash, unlike the name above.
    header[u"role"_s] = value("nama_role") == dash ? QString() : value("nama_role");

    QVariantList employment;
    employment.append(
        menuRow(u"apartment"_s, u"text"_s, value("nama_proyek"),
                value("lokasi_proyek") == dash ? u"Projek"_s : value("lokasi_proyek")));
    employment.append(menuRow(u"badge"_s, u"text"_s, value("nama_jabatan"), u"Jabatan"_s));
    // jam_masuk alone decides between the sentence with the three times and the plain label.
    employment.append(
        menuRow(u"schedule"_s, u"text"_s, value("nama_jadwal"),
                value("jam_masuk") == dash
                    ? u"Jadwal kerja"_s
                    : u"Masuk "_s + core::clockHm(core::memberOf(profile, "jam_masuk")) +
                          u" (batas "_s + core::clockHm(core::memberOf(profile, "jam_masuk_to")) +
                          u") · pulang "_s + core::clockHm(core::memberOf(profile, "jam_keluar"))));
    employment.append(
        menuRow(u"event_available"_s, u"ok"_s,
                value("tgl_masuk") == dash
                    ? dash
                    : niceDate(core::memberOf(profile, "tgl_masuk"), u"d MMMM yyyy"_s),
                u"Tanggal masuk"_s));

    QVariantList contact;
    contact.append(menuRow(u"mail_outline"_s, u"info"_s,
                           value("email") == dash ? u"Belum diisi"_s : value("email"), u"Email"_s));
    contact.append(menuRow(u"smartphone"_s, u"text"_s, value("no_hp"), u"Nomor HP"_s));

    // Place and date are each optional: both give "Bandung, " plus the date, one alone stands
    // without the comma, and with neither the dash from value() stays.
    QString born = value("tmp_lahir");
    if (value("tgl_lahir") != dash) {
        const QString date = niceDate(core::memberOf(profile, "tgl_lahir"), u"d MMMM yyyy"_s);
        born = born == dash ? date : born + u", "_s + date;
    }
    // Read through textOf() and tested for empty, so the dash has to be put in by hand below.
    const QString gender = textOf(core::memberOf(profile, "jns_kelamin_label"));
    QVariantList personal{field(u"Tempat, tanggal lahir"_s, born),
                          field(u"Jenis kelamin"_s, gender.isEmpty() ? dash : gender),
                          field(u"Agama"_s, value("agama")),
                          field(u"Pendidikan terakhir"_s, value("pendidikan")),
                          field(u"Alamat"_s, value("alamat"))};

    QVariantList timeline;
    // The caller passes on whatever the answer holds under its history key, so anything but an
    // array gives an empty timeline.
    if (history.is_array()) {
        const int count = static_cast<int>(history.size());
        for (int i = 0; i < count; ++i) {
            const Json &item = history[static_cast<size_t>(i)];
            const QString name = textOf(core::memberOf(item, "nama_proyek"));
            // An entry without an end text is the running one and its period closes with
            // "sekarang" instead of a date.
            const bool current = textOf(core::memberOf(item, "selesai")).isEmpty();
            QString period = niceDate(core::memberOf(item, "mulai")) + u" – "_s +
                             (current ? u"sekarang"_s : niceDate(core::memberOf(item, "selesai")));
            const QString position = textOf(core::memberOf(item, "nama_jabatan"));
            if (!position.isEmpty())
                period += u" · "_s + position;
            // With a single entry both first and last are true.
            timeline.append(QVariantMap{{u"name"_s, name.isEmpty() ? u"Projek terhapus"_s : name},
                                        {u"current"_s, current},
                                        {u"period"_s, period},
                                        {u"note"_s, textOf(core::memberOf(item, "catatan"))},
                                        {u"first"_s, i == 0},
                                        {u"last"_s, i == count - 1}});
        }
    }
    return {{u"header"_s, header},
            {u"employment"_s, employment},
            {u"contact"_s, contact},
            {u"personal"_s, personal},
            {u"timeline"_s, timeline}};
}

} // namespace velto::absensi
