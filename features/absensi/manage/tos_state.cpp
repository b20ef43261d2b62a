/*
 * Loads the attendance statement with its version history and posts a changed text. Loading and
 * saving share one busy flag, so at most one request runs at a time and no answer can overtake
 * another. Editing needs both the admin flag set from outside and the permission in the loaded
 * answer, so a successful load() has to come before save(). Results reach the screen as signals:
 * changed() for the properties, opened() after a load, toast() for failures and save results.
 */
#include "features/absensi/manage/tos_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

namespace {

constexpr int kHistoryLines = 8;

// "d MMM yyyy HH:mm" in Indonesian, the time as written (no move to local time); "—" otherwise.
QString createdAt(const Json &value)
{
    if (!value.is_string())
        return u"—"_s;
    const QString text = QString::fromStdString(value.get<std::string>());
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
    if (!when.isValid())
        return u"—"_s;
    // The parsed date and time are printed without conversion, so "2025-01-05T08:30:00Z" gives "5
    // Jan 2025 08:30" whatever the device's time zone is.
    return QLocale(u"id_ID"_s).toString(when.date(), u"d MMM yyyy"_s) + u' ' +
           when.time().toString(u"HH:mm"_s);
}

} // namespace

TosState::TosState(QObject *parent) : QObject(parent) {}

TosState::~TosState() = default;

void TosState::setAdmin(bool admin)
{
    if (admin == m_admin)
        return;
    m_admin = admin;
    Q_EMIT changed();
}

QString TosState::explanation() const
{
    return u"Disetujui pegawai sebelum pulang lebih awal atau absen pulang tanpa absen masuk. "
           u"Versi aktif: "_s +
           m_version + u". "_s +
           (canEdit() ? u"Menyimpan perubahan membuat versi baru; versi lama tetap tersimpan "
                        u"karena tercatat pada setiap pengecualian."_s
                      : u"Hanya admin Diradiv yang dapat mengubahnya."_s);
}

void TosState::load()
{
    // A second call during a load or a save is dropped, not queued.
    if (m_busy)
        return;
    m_busy = true;
    Q_EMIT changed();
    core::detach(fetch(), lcAbsensi(), "Manage.tos");
}

QCoro::Task<> TosState::fetch()
{
    QPointer<TosState> self(this);
    std::optional<Json> answer;
    QString failure;
    try {
        answer = co_await absensiApi().get(u"/absensi/manage/tos"_s);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    // The object may have gone during the request, so no member is touched before this test.
    if (!self)
        co_return;
    // Cleared before success and failure part ways; left set, it would block every later load()
    // and save().
    m_busy = false;
    if (!answer) {
        // On failure the earlier title, text and history stay, and opened() is not sent.
        Q_EMIT changed();
        Q_EMIT toast(failure, true);
        co_return;
    }
    const Json &tos = core::memberOf(*answer, "tos");
    m_title = core::memberText(tos, "title", QString());
    m_text = core::memberText(tos, "text", QString());
    m_version = core::memberText(tos, "version", u"-"_s);
    // Only a JSON true grants editing; a null, a number or the text "true" does not.
    m_serverAllows = core::memberOf(*answer, "can_edit") == Json(true);
    m_history.clear();
    if (const Json &versions = core::memberOf(*answer, "versions"); versions.is_array()) {
        for (const Json &version : versions) {
            // Takes the first eight in the order the server sent them, with no sorting here.
            if (m_history.size() == kHistoryLines)
                break;
            QString line = core::memberText(version, "version", QString());
            // A line reads, for example, "v3 (aktif) · Budi · 5 Jan 2025 08:30".
            if (core::memberOf(version, "aktif") == Json(true))
                line += u" (aktif)"_s;
            line += u" · "_s + core::memberText(version, "created_by", u"-"_s) + u" · "_s +
                    createdAt(core::memberOf(version, "created_at"));
            m_history.append(line);
        }
    }
    Q_EMIT changed();
    // Comes after changed(), so whoever reacts to it finds the new title and text in place.
    Q_EMIT opened();
}

void TosState::save(const QString &title, const QString &text)
{
    // The permission is checked here as well, so a call from QML cannot post while canEdit() is
    // false.
    if (m_busy || !canEdit())
        return;
    m_busy = true;
    Q_EMIT changed();
    core::detach(send(title.trimmed(), text.trimmed()), lcAbsensi(), "Manage.tosSave");
}

// The texts are taken by value because the coroutine outlives the call in save(), whose trimmed
// strings are temporaries.
QCoro::Task<> TosState::send(QString title, QString text)
{
    QPointer<TosState> self(this);
    Json body = Json::object();
    body["judul"] = core::utf8(title);
    body["isi"] = core::utf8(text);
    std::optional<Json> answer;
    QString failure;
    try {
        answer = co_await absensiApi().post(u"/absensi/manage/tos"_s, std::move(body));
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
    if (!answer) {
        Q_EMIT toast(failure, true);
        co_return;
    }
    // The server may find the text equal to the active one; then the toast says so and names no
    // version. In neither case are the members updated here; load() does that.
    if (core::memberOf(*answer, "unchanged") == Json(true))
        Q_EMIT toast(u"Tidak ada perubahan pada pernyataan"_s, false);
    else
        Q_EMIT toast(u"Pernyataan "_s +
                         core::memberText(core::memberOf(*answer, "tos"), "version", QString()) +
                         u" aktif"_s,
                     false);
}

} // namespace velto::absensi::manage
