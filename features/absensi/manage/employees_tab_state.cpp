#include "features/absensi/manage/employees_tab_state.h"

#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/manage/employee_form_state.h"
#include "features/absensi/manage/manage_meta.h"

#include <QQmlEngine>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

namespace {

constexpr int kSearchDelayMs = 400;

// What a row of the list shows of one employee record.
QVariantMap employeeRow(const Json &record)
{
    const QString kode = textOf(core::memberOf(record, "kode_kary"));
    const bool active = core::memberOf(record, "aktif") != Json(false);
    const auto orDash = [&](const char *key) {
        const QString text = textOf(core::memberOf(record, key));
        return core::memberOf(record, key).is_null() ? u"—"_s : text;
    };
    QString badge;
    QString tone;
    const QString role = textOf(core::memberOf(record, "role_id"));
    if (!active) {
        badge = u"Berhenti"_s;
        tone = u"bad"_s;
    } else if (role == u"1"_s) {
        badge = u"Admin"_s;
        tone = u"violet"_s;
    } else if (role == u"2"_s) {
        badge = u"Leader"_s;
        tone = u"info"_s;
    }
    const bool hasPhoto = core::memberOf(record, "has_photo") == Json(true);
    return {{u"kode"_s, kode},
            {u"name"_s, textOf(core::memberOf(record, "nama_kary"))},
            {u"initials"_s, initials(core::memberOf(record, "nama_kary"))},
            {u"sub"_s, orDash("nama_jabatan") + u" · "_s + orDash("nama_proyek")},
            {u"active"_s, active},
            {u"badge"_s, badge},
            {u"badgeTone"_s, tone},
            {u"photo"_s, hasPhoto ? EmployeesTabState::photoSource(kode) : QString()}};
}

} // namespace

EmployeesTabState::EmployeesTabState(QObject *parent) : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kSearchDelayMs);
    connect(&m_debounce, &QTimer::timeout, this, &EmployeesTabState::reload);
    reload();
}

EmployeesTabState::~EmployeesTabState() = default;

void EmployeesTabState::setMeta(ManageMeta *meta)
{
    if (meta == m_meta)
        return;
    m_meta = meta;
    Q_EMIT metaChanged();
    Q_EMIT changed();
}

QString EmployeesTabState::photoSource(const QString &kode)
{
    const QString address = absensiApi().url(u"/absensi/profile/photo"_s) + u"?target="_s +
                            QString::fromLatin1(QUrl::toPercentEncoding(kode));
    return core::AuthImageProvider::sourceFor(address);
}

QVariantList EmployeesTabState::statusChips() const
{
    QVariantList chips;
    const std::pair<const char16_t *, const char16_t *> statuses[] = {
        {u"aktif", u"Aktif"}, {u"berhenti", u"Berhenti"}, {u"semua", u"Semua"}};
    for (const auto &[value, label] : statuses) {
        const QString key = QString::fromUtf16(value);
        const QString count = key == u"semua"_s ? QString() : m_counts.value(key).toString();
        chips.append(QVariantMap{{u"value"_s, key},
                                 {u"label"_s, (QString::fromUtf16(label) + u' ' + count).trimmed()},
                                 {u"selected"_s, key == m_status}});
    }
    return chips;
}

bool EmployeesTabState::canPickProject() const
{
    return m_meta && m_meta->isAdmin();
}

QVariantList EmployeesTabState::projects() const
{
    return m_meta ? m_meta->projects() : QVariantList();
}

QString EmployeesTabState::projectLabel() const
{
    if (m_project.isEmpty())
        return u"Semua projek"_s;
    for (const QVariant &project : projects()) {
        const QVariantMap map = project.toMap();
        if (map.value(u"id_proyek"_s).toString() == m_project)
            return map.value(u"nama_proyek"_s).toString();
    }
    return u"Projek"_s;
}

QString EmployeesTabState::totalLine() const
{
    return QString::number(m_total) + u" pegawai"_s;
}

bool EmployeesTabState::canAdd() const
{
    return m_meta && m_meta->can(u"employees_write"_s);
}

void EmployeesTabState::selectStatus(const QString &status)
{
    m_status = status;
    reload();
}

void EmployeesTabState::selectProject(const QString &id)
{
    m_project = id;
    reload();
}

void EmployeesTabState::setSearch(const QString &text)
{
    m_search = text;
    m_debounce.start();
}

void EmployeesTabState::submitSearch(const QString &text)
{
    m_search = text;
    m_debounce.stop();
    reload();
}

void EmployeesTabState::reload()
{
    // A page still on its way belongs to the filters before: its answer is dropped, so the
    // list ends with page 1 of the current filters.
    m_paging.restart();
    m_debounce.stop();
    m_rows.clear();
    Q_EMIT changed();
    loadMore();
}

void EmployeesTabState::loadMore()
{
    if (!m_paging.begin())
        return;
    Q_EMIT changed();
    core::detach(fetch(), lcAbsensi(), "Employees.load");
}

QCoro::Task<> EmployeesTabState::fetch()
{
    QPointer<EmployeesTabState> self(this);
    QUrlQuery query;
    query.addQueryItem(u"status"_s, m_status);
    if (!m_project.isEmpty())
        query.addQueryItem(u"id_proyek"_s, QString::fromLatin1(QUrl::toPercentEncoding(m_project)));
    if (const QString search = m_search.trimmed(); !search.isEmpty())
        query.addQueryItem(u"q"_s, QString::fromLatin1(QUrl::toPercentEncoding(search)));
    const std::optional<Json> answer =
        co_await m_paging.fetch(this, u"/absensi/manage/employees"_s, query);
    if (!self)
        co_return;
    if (!answer) {
        Q_EMIT changed();
        co_return;
    }
    if (const Json &items = core::memberOf(*answer, "items"); items.is_array()) {
        for (const Json &item : items) {
            if (item.is_object())
                m_rows.append(employeeRow(item));
        }
    }
    m_counts.clear();
    if (const Json &counts = core::memberOf(*answer, "counts"); counts.is_object()) {
        for (const auto &[key, value] : counts.items())
            m_counts.insert(QString::fromStdString(key), textOf(value));
    }
    const Json &total = core::memberOf(*answer, "total");
    m_total = total.is_number() ? static_cast<qint64>(std::trunc(total.get<double>())) : 0;
    m_paging.advance(*answer);
    Q_EMIT changed();
}

EmployeeFormState *EmployeesTabState::addForm()
{
    auto *form = new EmployeeFormState(m_meta ? m_meta->json() : Json::object(), Json());
    QQmlEngine::setObjectOwnership(form, QQmlEngine::JavaScriptOwnership);
    return form;
}

} // namespace velto::absensi::manage
