#include "features/absensi/manage/attendance_tab_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/clock_format.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_files.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/attendance_exception.h"
#include "features/absensi/manage/manage_kit.h"
#include "features/absensi/manage/manage_meta.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

AttendanceTabState::AttendanceTabState(QObject *parent) : QObject(parent)
{
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    m_filters.range = {today.addDays(-6), today};
    reload();
}

AttendanceTabState::~AttendanceTabState() = default;

void AttendanceTabState::setMeta(ManageMeta *meta)
{
    if (meta == m_meta)
        return;
    m_meta = meta;
    Q_EMIT changed();
}

QString AttendanceTabState::rangeLabel() const
{
    return absensi::rangeLabel(m_filters.range);
}

QString AttendanceTabState::from() const
{
    return ymd(m_filters.range.start);
}

QString AttendanceTabState::to() const
{
    return ymd(m_filters.range.end);
}

QString AttendanceTabState::projectName() const
{
    return m_filters.projectName(m_meta);
}

bool AttendanceTabState::canPickProject() const
{
    return m_meta && m_meta->isAdmin();
}

void AttendanceTabState::setSearch(const QString &text)
{
    if (text == m_filters.search)
        return;
    m_filters.search = text;
    Q_EMIT changed();
}

QString AttendanceTabState::countLine() const
{
    return QString::number(m_total) + u" catatan"_s;
}

void AttendanceTabState::setRange(const QString &from, const QString &to)
{
    const QDate start = QDate::fromString(from, u"yyyy-MM-dd"_s);
    const QDate end = QDate::fromString(to, u"yyyy-MM-dd"_s);
    if (!start.isValid() || !end.isValid())
        return;
    m_filters.range = {std::min(start, end), std::max(start, end)};
    reload();
}

void AttendanceTabState::setProject(const QString &id)
{
    // A project leader's list is never narrowed by a project.
    if (!canPickProject())
        return;
    m_filters.projectId = id;
    reload();
}

void AttendanceTabState::reload()
{
    // A request still running belongs to the old selection: its answer is dropped.
    m_paging.restart();
    m_records.clear();
    m_rows.clear();
    Q_EMIT changed();
    loadMore();
}

void AttendanceTabState::loadMore()
{
    if (!m_paging.begin())
        return;
    Q_EMIT changed();
    core::detach(fetch(), lcAbsensi(), "Manage.records");
}

QCoro::Task<> AttendanceTabState::fetch()
{
    QPointer<AttendanceTabState> self(this);
    QUrlQuery query = m_filters.query();
    const std::optional<Json> answer =
        co_await m_paging.fetch(this, u"/absensi/manage/attendance-list"_s, query);
    if (!self)
        co_return;
    if (!answer) {
        Q_EMIT changed();
        co_return;
    }
    const QDate today = core::Clock::instance().now().toLocalTime().date();
    if (const Json &items = core::memberOf(*answer, "items"); items.is_array()) {
        for (const Json &item : items) {
            if (!item.is_object())
                continue;
            m_records.push_back(item);
            const auto day = dayOf(core::memberOf(item, "tgl_absen"));
            const QString title = core::memberText(item, "nama_kary", QString()) + u" · "_s +
                                  (day ? formatDay(*day, u"EEE d MMM"_s) : u"—"_s);
            m_rows.append(tileOf(item, title, today));
        }
    }
    m_total = intOf(core::memberOf(*answer, "total"));
    m_paging.advance(*answer);
    Q_EMIT changed();
}

QVariantMap AttendanceTabState::detail(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_records.size())
        return {};
    const Json &record = m_records[static_cast<size_t>(index)];
    const Json &labelValue = core::memberOf(record, "label");
    const QString status = labelValue.is_null() ? u"hadir"_s : textOf(labelValue);
    const Json statusJson(status.toStdString());
    const Json &exception = core::memberOf(record, "pengecualian");
    const QString name = core::memberText(record, "nama_kary", QString());
    QVariantMap sheet;
    sheet[u"name"_s] = name;
    sheet[u"label"_s] = absLabel(statusJson);
    sheet[u"tone"_s] = absTone(statusJson);
    sheet[u"dateLine"_s] = niceDate(core::memberOf(record, "tgl_absen"), u"EEEE, d MMMM yyyy"_s) +
                           u" · "_s + core::memberText(record, "nama_proyek", QString());
    sheet[u"timesLine"_s] = u"Masuk "_s + core::clockHm(core::memberOf(record, "jam_masuk")) +
                            u" · Pulang "_s + core::clockHm(core::memberOf(record, "jam_pulang"));
    sheet[u"remark"_s] = core::memberText(record, "keterangan", QString());
    sheet[u"hasCard"_s] = exception.is_object();
    sheet[u"card"_s] = exception.is_object() ? exceptionCard(exception) : QVariantMap();
    sheet[u"photoIn"_s] = managePhoto(core::memberText(record, "foto_masuk", QString()));
    sheet[u"photoOut"_s] = managePhoto(core::memberText(record, "foto_pulang", QString()));
    sheet[u"canDelete"_s] = m_meta && m_meta->can(u"attendance_delete"_s);
    sheet[u"deleteMessage"_s] = u"Catatan "_s + name + u" tanggal "_s +
                                niceDate(core::memberOf(record, "tgl_absen")) +
                                u" akan dihapus permanen."_s;
    sheet[u"index"_s] = index;
    sheet[u"day"_s] = textOf(core::memberOf(record, "tgl_absen"));
    sheet[u"clockIn"_s] = core::toVariant(core::memberOf(record, "jam_masuk"));
    sheet[u"clockOut"_s] = core::toVariant(core::memberOf(record, "jam_pulang"));
    sheet[u"kind"_s] = status;
    sheet[u"code"_s] = textOf(core::memberOf(record, "kode_kary"));
    sheet[u"jadwalMasuk"_s] = QVariant();
    return sheet;
}

void AttendanceTabState::remove(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_records.size())
        return;
    core::detach(removeRecord(core::memberOf(m_records[static_cast<size_t>(index)], "id_absen")),
                 lcAbsensi(), "Manage.deleteRecord");
}

QCoro::Task<> AttendanceTabState::removeRecord(Json id)
{
    QPointer<AttendanceTabState> self(this);
    Json body = Json::object();
    body["id_absen"] = std::move(id);
    QString failure;
    try {
        co_await absensiApi().post(u"/absensi/manage/attendance/delete"_s, std::move(body));
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        Q_EMIT toast(failure, true);
        co_return;
    }
    Q_EMIT toast(u"Catatan absensi dihapus"_s, false);
    reload();
}

void AttendanceTabState::exportExcel(AbsensiFiles *files)
{
    if (!files)
        return;
    std::vector<std::pair<QString, QString>> query;
    for (const auto &[key, value] : m_filters.query(u"nama"_s).queryItems(QUrl::FullyDecoded))
        query.emplace_back(key, value);
    const QString fileName = u"absensi_"_s + from() + u"_"_s + to() + u".xlsx"_s;
    core::detach(files->downloadAndOffer(
                     AbsensiFiles::withQuery(u"/absensi/manage/export"_s, query), fileName),
                 lcAbsensi(), "Manage.export");
}

} // namespace velto::absensi::manage
