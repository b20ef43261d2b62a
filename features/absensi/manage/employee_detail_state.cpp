#include "features/absensi/manage/employee_detail_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/manage/employee_form_state.h"
#include "features/absensi/manage/manage_meta.h"
#include "features/absensi/profile_view.h"

#include <QQmlEngine>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

namespace {

const Json &emptyEmployee()
{
    static const Json empty = Json::object();
    return empty;
}

} // namespace

EmployeeDetailState::EmployeeDetailState(QObject *parent) : QObject(parent) {}

EmployeeDetailState::~EmployeeDetailState() = default;

QDate EmployeeDetailState::todayDate() const
{
    return core::Clock::instance().now().toLocalTime().date();
}

void EmployeeDetailState::setMeta(ManageMeta *meta)
{
    if (meta == m_meta)
        return;
    m_meta = meta;
    Q_EMIT changed();
}

void EmployeeDetailState::setTarget(const QString &target)
{
    if (target == m_target)
        return;
    m_target = target;
    m_data.reset();
    load();
}

const Json &EmployeeDetailState::employee() const
{
    if (!m_data)
        return emptyEmployee();
    const Json &record = core::memberOf(*m_data, "employee");
    return record.is_object() ? record : emptyEmployee();
}

QVariantMap EmployeeDetailState::profile() const
{
    if (!m_data)
        return {};
    const Json &history = core::memberOf(*m_data, "riwayat_proyek");
    return profileViewOf(employee(), history.is_array() ? history : Json::array(),
                         u"/absensi/profile/photo?target="_s +
                             QString::fromLatin1(QUrl::toPercentEncoding(m_target)));
}

QVariantList EmployeeDetailState::stats() const
{
    const Json &summary = m_data ? core::memberOf(*m_data, "summary") : Json();
    QVariantList stats;
    const struct
    {
        const char *key;
        const char16_t *label;
        const char16_t *tone;
    } tiles[] = {{"hadir", u"Hadir", u"ok"},
                 {"terlambat", u"Terlambat", u"warn"},
                 {"izin", u"Izin", u"info"},
                 {"alpha", u"Alpha", u"bad"}};
    for (const auto &[key, label, tone] : tiles) {
        const Json &value = core::memberOf(summary, key);
        stats.append(QVariantMap{{u"label"_s, QString::fromUtf16(label)},
                                 {u"value"_s, value.is_null() ? u"0"_s : textOf(value)},
                                 {u"tone"_s, QString::fromUtf16(tone)}});
    }
    return stats;
}

QVariantList EmployeeDetailState::recent() const
{
    QVariantList rows;
    if (!m_data)
        return rows;
    const Json &records = core::memberOf(*m_data, "recent");
    if (!records.is_array())
        return rows;
    const QDate now = todayDate();
    for (const Json &record : records) {
        if (!record.is_object())
            continue;
        const auto day = dayOf(core::memberOf(record, "tgl_absen"));
        rows.append(tileOf(record, day ? formatDay(*day, u"EEEE, d MMM yyyy"_s) : u"—"_s, now));
    }
    return rows;
}

QVariantList EmployeeDetailState::actions() const
{
    if (!m_data || !m_meta || !m_meta->can(u"employees_write"_s))
        return {};
    const Json &record = employee();
    const bool active = core::memberOf(record, "aktif") != Json(false);
    const auto entry = [](const QString &value, const QString &label, const QString &glyph,
                          const QString &tone) {
        return QVariantMap{
            {u"value"_s, value}, {u"label"_s, label}, {u"glyph"_s, glyph}, {u"tone"_s, tone}};
    };
    QVariantList menu{entry(u"edit"_s, u"Ubah data pegawai"_s, u"edit"_s, u""_s),
                      entry(u"access"_s, u"Akses & role"_s, u"admin_panel_settings"_s, u""_s)};
    if (active && textOf(core::memberOf(record, "kode_kary")) != m_meta->actorKode())
        menu.append(entry(u"phk"_s, u"Proses PHK"_s, u"person_off"_s, u"bad"_s));
    if (!active)
        menu.append(entry(u"aktifkan"_s, u"Aktifkan kembali"_s, u"how_to_reg"_s, u"ok"_s));
    return menu;
}

QString EmployeeDetailState::name() const
{
    return textOf(core::memberOf(employee(), "nama_kary"));
}

QString EmployeeDetailState::phkLine() const
{
    const Json &record = employee();
    return textOf(core::memberOf(record, "nama_kary")) + u" · "_s +
           textOf(core::memberOf(record, "kode_kary"));
}

QString EmployeeDetailState::accessLine() const
{
    const Json &record = employee();
    QString login = core::stringMember(record, "email");
    if (login.isEmpty())
        login = textOf(core::memberOf(record, "no_hp"));
    if (login.isEmpty())
        login = u"-"_s;
    return textOf(core::memberOf(record, "nama_kary")) + u" · login dengan "_s + login;
}

QString EmployeeDetailState::roleDescription(const QString &roleId)
{
    if (roleId == u"1"_s)
        return u"Semua menu admin"_s;
    if (roleId == u"2"_s)
        return u"Kelola tim & absensi projeknya"_s;
    if (roleId == u"3"_s)
        return u"Presensi & data diri"_s;
    return u"Role tambahan"_s;
}

QVariantList EmployeeDetailState::roleRows() const
{
    QVariantList rows;
    if (!m_meta)
        return rows;
    for (const Json &role : m_meta->objects("roles")) {
        const QString id = textOf(core::memberOf(role, "role_id"));
        rows.append(QVariantMap{{u"id"_s, id},
                                {u"name"_s, textOf(core::memberOf(role, "nama_role"))},
                                {u"description"_s, roleDescription(id)}});
    }
    return rows;
}

QString EmployeeDetailState::currentRole() const
{
    return textOf(core::memberOf(employee(), "role_id"));
}

QString EmployeeDetailState::stopFirst() const
{
    return ymd(QDate(2018, 1, 1));
}

QString EmployeeDetailState::stopLast() const
{
    return ymd(todayDate().addDays(90));
}

QString EmployeeDetailState::today() const
{
    return ymd(todayDate());
}

QString EmployeeDetailState::stopLabel(const QString &day)
{
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd"_s);
    return date.isValid() ? formatDay(date, u"EEEE, d MMMM yyyy"_s) : u"—"_s;
}

void EmployeeDetailState::load()
{
    if (m_target.isEmpty())
        return;
    ++m_generation;
    m_error.clear();
    Q_EMIT changed();
    core::detach(fetch(m_generation), lcAbsensi(), "EmployeeDetail.load");
}

QCoro::Task<> EmployeeDetailState::fetch(int generation)
{
    QPointer<EmployeeDetailState> self(this);
    QUrlQuery query;
    query.addQueryItem(u"target"_s, QString::fromLatin1(QUrl::toPercentEncoding(m_target)));
    std::optional<Json> answer;
    QString failure;
    try {
        answer = co_await absensiApi().get(u"/absensi/manage/employee"_s, query);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    if (!self || generation != m_generation)
        co_return;
    if (answer)
        m_data = answer->is_object() ? *answer : Json::object();
    else
        m_error = failure;
    Q_EMIT changed();
}

void EmployeeDetailState::reactivate()
{
    Json body = Json::object();
    body["target"] = core::utf8(m_target);
    body["action"] = "aktifkan";
    core::detach(post(u"aktifkan"_s, u"/absensi/manage/employee/status"_s, std::move(body),
                      u"Pegawai aktif kembali"_s),
                 lcAbsensi(), "EmployeeDetail.reactivate");
}

void EmployeeDetailState::terminate(const QString &day, const QString &reason)
{
    Json body = Json::object();
    body["target"] = core::utf8(m_target);
    body["action"] = "phk";
    body["tanggal"] = core::utf8(day);
    body["alasan"] = core::utf8(reason.trimmed());
    core::detach(
        post(u"phk"_s, u"/absensi/manage/employee/status"_s, std::move(body), u"PHK tercatat"_s),
        lcAbsensi(), "EmployeeDetail.terminate");
}

void EmployeeDetailState::saveAccess(const QString &roleId, const QString &password)
{
    static const QRegularExpression number(u"^[+-]?[0-9]{1,15}$"_s);
    Json body = Json::object();
    body["target"] = core::utf8(m_target);
    body["role_id"] = number.match(roleId).hasMatch() ? roleId.toLongLong() : 0;
    if (!password.isEmpty())
        body["password"] = core::utf8(password);
    core::detach(post(u"access"_s, u"/absensi/manage/user"_s, std::move(body),
                      u"Akses pegawai diperbarui"_s),
                 lcAbsensi(), "EmployeeDetail.access");
}

QCoro::Task<> EmployeeDetailState::post(QString action, QString path, Json body, QString fallback)
{
    if (m_busy)
        co_return;
    QPointer<EmployeeDetailState> self(this);
    m_busy = true;
    Q_EMIT changed();
    std::optional<Json> answer;
    QString failure;
    try {
        answer = co_await absensiApi().post(path, std::move(body));
    } catch (const core::ApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    if (!self)
        co_return;
    m_busy = false;
    if (!answer) {
        Q_EMIT changed();
        Q_EMIT toast(failure, true);
        co_return;
    }
    // The access answer carries no message of its own.
    const QString message =
        action == u"access"_s ? QString() : core::stringMember(*answer, "message");
    Q_EMIT toast(message.isEmpty() ? fallback : message, false);
    m_dirty = true;
    Q_EMIT actionDone(action);
    load();
}

EmployeeFormState *EmployeeDetailState::editForm()
{
    auto *form = new EmployeeFormState(m_meta ? m_meta->json() : Json::object(), employee());
    QQmlEngine::setObjectOwnership(form, QQmlEngine::JavaScriptOwnership);
    return form;
}

void EmployeeDetailState::formSaved()
{
    m_dirty = true;
    load();
}

} // namespace velto::absensi::manage
