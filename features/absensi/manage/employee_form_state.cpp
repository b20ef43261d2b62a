#include "features/absensi/manage/employee_form_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/clock_format.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"

#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

namespace {

// The choices of one meta list as {value, label}; ids are compared as text.
QVariantList formChoices(const Json &meta, const char *list, const char *idKey,
                         const std::function<QString(const Json &)> &label)
{
    QVariantList options;
    const Json &entries = core::memberOf(meta, list);
    if (!entries.is_array())
        return options;
    for (const Json &entry : entries) {
        if (!entry.is_object())
            continue;
        options.append(QVariantMap{{u"value"_s, textOf(core::memberOf(entry, idKey))},
                                   {u"label"_s, label(entry)}});
    }
    return options;
}

// A text as a whole number for the body; 0 when it is not one.
qint64 formNumber(const QString &text)
{
    static const QRegularExpression pattern(u"^[+-]?[0-9]{1,15}$"_s);
    return pattern.match(text).hasMatch() ? text.toLongLong() : 0;
}

} // namespace

EmployeeFormState::EmployeeFormState(Json meta, Json employee, QObject *parent)
    : QObject(parent), m_add(!employee.is_object())
{
    if (!m_add)
        m_employee = employee;
    const auto field = [&](const char *key) {
        return m_add ? QString() : textOf(core::memberOf(employee, key));
    };
    if (!m_add)
        m_kode = field("kode_kary");
    m_nama = field("nama_kary");
    m_email = field("email");
    m_hp = field("no_hp");
    m_tglMasuk = field("tgl_masuk");
    m_role = field("role_id");
    if (m_role.isEmpty())
        m_role = u"3"_s;
    m_jabatan = field("kode_jabatan");
    m_proyek = field("id_proyek");
    m_jadwal = field("id_jadwal");

    m_roleOptions = formChoices(meta, "roles", "role_id", [](const Json &entry) {
        return textOf(core::memberOf(entry, "nama_role"));
    });
    m_jabatanOptions = formChoices(meta, "jabatan", "kode_jabatan", [](const Json &entry) {
        return textOf(core::memberOf(entry, "nama_jabatan"));
    });
    m_jadwalOptions = formChoices(meta, "jadwal", "id_jadwal", [](const Json &entry) {
        return textOf(core::memberOf(entry, "nama_jadwal")) + u" · "_s +
               core::clockHm(core::memberOf(entry, "jam_masuk")) + u"–"_s +
               core::clockHm(core::memberOf(entry, "jam_keluar"));
    });
    if (const Json &projects = core::memberOf(meta, "projects"); projects.is_array()) {
        for (const Json &project : projects) {
            if (project.is_object())
                m_projects.append(QVariantMap{
                    {u"id_proyek"_s, textOf(core::memberOf(project, "id_proyek"))},
                    {u"nama_proyek"_s, textOf(core::memberOf(project, "nama_proyek"))},
                    {u"lokasi_proyek"_s, textOf(core::memberOf(project, "lokasi_proyek"))}});
        }
    }
}

EmployeeFormState::~EmployeeFormState() = default;

QDate EmployeeFormState::today() const
{
    return core::Clock::instance().now().toLocalTime().date();
}

bool EmployeeFormState::offers(const QVariantList &options, const QString &id)
{
    if (id.isEmpty())
        return false;
    return std::any_of(options.begin(), options.end(), [&](const QVariant &option) {
        return option.toMap().value(u"value"_s).toString() == id;
    });
}

// A drop-down shows its value only when the list carries it; otherwise it shows none and its
// check fails until the user chooses.
QString EmployeeFormState::role() const
{
    return offers(m_roleOptions, m_role) ? m_role : QString();
}

QString EmployeeFormState::jabatan() const
{
    return offers(m_jabatanOptions, m_jabatan) ? m_jabatan : QString();
}

QString EmployeeFormState::jadwal() const
{
    return offers(m_jadwalOptions, m_jadwal) ? m_jadwal : QString();
}

void EmployeeFormState::setRole(const QString &id)
{
    m_role = id;
    Q_EMIT changed();
}

void EmployeeFormState::setJabatan(const QString &id)
{
    m_jabatan = id;
    Q_EMIT changed();
}

void EmployeeFormState::setJadwal(const QString &id)
{
    m_jadwal = id;
    Q_EMIT changed();
}

void EmployeeFormState::setProject(const QString &id)
{
    m_proyek = id;
    Q_EMIT changed();
}

QString EmployeeFormState::projectLabel() const
{
    if (m_proyek.isEmpty())
        return u"Pilih projek"_s;
    for (const QVariant &project : m_projects) {
        const QVariantMap map = project.toMap();
        if (map.value(u"id_proyek"_s).toString() == m_proyek)
            return map.value(u"nama_proyek"_s).toString();
    }
    return u"Projek #"_s + m_proyek;
}

QString EmployeeFormState::dateLabel() const
{
    if (!m_tglMasuk.isEmpty())
        return niceDate(Json(core::utf8(m_tglMasuk)), u"d MMMM yyyy"_s);
    return m_add ? u"Hari ini"_s : u"—"_s;
}

QString EmployeeFormState::pickerFirst() const
{
    return ymd(QDate(2000, 1, 1));
}

QString EmployeeFormState::pickerLast() const
{
    return ymd(today().addDays(365));
}

// A stored date outside the picker's days opens it on the nearest day it offers.
QString EmployeeFormState::pickerStart() const
{
    const auto day = dayOf(Json(core::utf8(m_tglMasuk)));
    const QDate first(2000, 1, 1);
    const QDate last = today().addDays(365);
    if (!day)
        return ymd(today());
    return ymd(std::clamp(*day, first, last));
}

void EmployeeFormState::setEntryDate(const QString &day)
{
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        return;
    m_tglMasuk = ymd(date);
    Q_EMIT changed();
}

QVariantMap EmployeeFormState::errors() const
{
    if (!m_checked)
        return {};
    QVariantMap errors;
    const auto fail = [&](const QString &field, const QString &message) {
        errors.insert(field, message);
    };
    if (m_add) {
        static const QRegularExpression code(u"^[A-Za-z0-9._/-]{1,15}$"_s);
        const QString kode = m_kode.trimmed();
        if (kode.isEmpty())
            fail(u"kode"_s, u"Kode wajib diisi"_s);
        else if (!code.match(kode).hasMatch())
            fail(u"kode"_s, u"Huruf/angka . _ / - (maks. 15)"_s);
    }
    if (m_nama.trimmed().isEmpty())
        fail(u"nama"_s, u"Nama wajib diisi"_s);
    static const QRegularExpression mail(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    const QString email = m_email.trimmed();
    if (email.isEmpty() && m_hp.trimmed().isEmpty())
        fail(u"email"_s, u"Isi email atau nomor HP"_s);
    else if (!email.isEmpty() && !mail.match(email).hasMatch())
        fail(u"email"_s, u"Format email tidak valid"_s);
    if (m_password.isEmpty() && m_add)
        fail(u"password"_s, u"Kata sandi wajib diisi"_s);
    else if (!m_password.isEmpty() && m_password.size() < 8)
        fail(u"password"_s, u"Minimal 8 karakter"_s);
    if (role().isEmpty())
        fail(u"role"_s, u"Wajib dipilih"_s);
    if (jabatan().isEmpty())
        fail(u"jabatan"_s, u"Wajib dipilih"_s);
    if (m_proyek.isEmpty())
        fail(u"proyek"_s, u"Wajib dipilih"_s);
    if (jadwal().isEmpty())
        fail(u"jadwal"_s, u"Wajib dipilih"_s);
    return errors;
}

Json EmployeeFormState::body() const
{
    Json body = Json::object();
    body["mode"] = m_add ? "add" : "edit";
    if (m_add)
        body["kode"] = core::utf8(m_kode.trimmed());
    else
        body["target"] = core::utf8(textOf(core::memberOf(*m_employee, "kode_kary")));
    body["nama_kary"] = core::utf8(m_nama.trimmed());
    body["email"] = core::utf8(m_email.trimmed());
    body["no_hp"] = core::utf8(m_hp.trimmed());
    body["tgl_masuk"] = core::utf8(m_tglMasuk);
    if (!m_password.isEmpty())
        body["password"] = core::utf8(m_password);
    body["role_id"] = formNumber(m_role);
    body["kode_jabatan"] = core::utf8(m_jabatan);
    body["id_proyek"] = formNumber(m_proyek);
    body["id_jadwal"] = formNumber(m_jadwal);
    return body;
}

void EmployeeFormState::save()
{
    if (m_saving)
        return;
    m_checked = true;
    if (!errors().isEmpty()) {
        Q_EMIT changed();
        return;
    }
    m_saving = true;
    Q_EMIT changed();
    const QString code =
        m_add ? m_kode.trimmed() : textOf(core::memberOf(*m_employee, "kode_kary"));
    core::detach(send(body(), code), lcAbsensi(), "EmployeeForm.save");
}

QCoro::Task<> EmployeeFormState::send(Json body, QString code)
{
    QPointer<EmployeeFormState> self(this);
    std::optional<QString> failure;
    try {
        co_await absensiApi().post(u"/absensi/manage/employee"_s, std::move(body));
    } catch (const core::ApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    if (!self)
        co_return;
    m_saving = false;
    Q_EMIT changed();
    if (failure) {
        Q_EMIT toast(*failure, true);
        co_return;
    }
    Q_EMIT toast(m_add ? u"Pegawai baru ditambahkan"_s : u"Data pegawai diperbarui"_s, false);
    Q_EMIT saved(code);
}

} // namespace velto::absensi::manage
