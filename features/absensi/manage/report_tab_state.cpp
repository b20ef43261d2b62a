/*
 * Loads one month's performance report for one project or for all, and turns the answer into texts
 * and figures ready to show. Each change of month or project goes through reload(), which raises
 * the generation and starts fetch(); the bucket filter and the sort only read the held report
 * again. The report is stored with the key it was requested for, and hasReport() compares that key
 * with the present selection, so a report of another month or project is not shown.
 */
#include "features/absensi/manage/report_tab_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_files.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/manage/manage_meta.h"

#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

namespace {

// A figure of a report row; 0 when missing or not a number.
double reportNumber(const Json &item, const char *key)
{
    const Json &value = core::memberOf(item, key);
    return value.is_number() ? value.get<double>() : 0.0;
}

// Expects the words of bucketOf(); a word other than bagus and cukup gets the bad tone.
QString reportTone(const QString &bucket)
{
    if (bucket == u"bagus"_s)
        return u"ok"_s;
    if (bucket == u"cukup"_s)
        return u"warn"_s;
    return u"bad"_s;
}

QVariantMap reportRow(const Json &item)
{
    const double lateness = reportNumber(item, "sum_telat");
    const QString bucket = ReportTabState::bucketOf(lateness);
    QString project = textOf(core::memberOf(item, "nama_proyek"));
    if (core::memberOf(item, "nama_proyek").is_null())
        project = u"—"_s;
    // Only an explicit false adds the suffix: a row whose aktif is null is not marked.
    if (core::memberOf(item, "aktif") == Json(false))
        project += u" · berhenti"_s;
    QString label = textOf(core::memberOf(item, "kinerja"));
    // Cuts the first "Kinerja " with its space, 8 characters, so "Kinerja Bagus" becomes "Bagus".
    // A label without that word stays whole.
    if (const qsizetype at = label.indexOf(u"Kinerja "_s); at >= 0)
        label.remove(at, 8);
    const auto figure = [&](const char *key) { return textOf(Json(reportNumber(item, key))); };
    // The fill reaches its full width at 20 percent lateness: 5 gives 0.25, and 30 is held at 1.0.
    return {{u"name"_s, textOf(core::memberOf(item, "nama_kary"))},
            {u"initials"_s, initials(core::memberOf(item, "nama_kary"))},
            {u"sub"_s, project},
            {u"label"_s, label},
            {u"tone"_s, reportTone(bucket)},
            {u"fill"_s, std::clamp(lateness / 20.0, 0.0, 1.0)},
            {u"metrics"_s,
             QVariantList{
                 QVariantMap{{u"label"_s, u"Bulan ini"_s},
                             {u"value"_s, figure("absen_berjalan") + u" hadir"_s}},
                 QVariantMap{{u"label"_s, u"Telat bulan ini"_s},
                             {u"value"_s, figure("telat_berjalan") + u"x"_s}},
                 QVariantMap{{u"label"_s, u"Total catatan"_s}, {u"value"_s, figure("jmlh_absen")}},
                 QVariantMap{{u"label"_s, u"% telat"_s},
                             {u"value"_s, ReportTabState::percentText(lateness)}}}}};
}

} // namespace

// The first load starts before a meta is set and with no project chosen, so it asks for all
// projects. The files object is a child of this one and is deleted with it.
ReportTabState::ReportTabState(QObject *parent) : QObject(parent), m_files(new AbsensiFiles(this))
{
    const QDate now = today();
    // The month is held as its first day, which addMonths() keeps. A 31 January would move to the
    // last day of February and stay on that shorter day afterwards.
    m_month = QDate(now.year(), now.month(), 1);
    reload();
}

ReportTabState::~ReportTabState() = default;

QDate ReportTabState::today() const
{
    return core::Clock::instance().now().toLocalTime().date();
}

void ReportTabState::setMeta(ManageMeta *meta)
{
    if (meta == m_meta)
        return;
    m_meta = meta;
    Q_EMIT metaChanged();
    Q_EMIT changed();
}

// Both limits belong to the middle bucket: 1.9 is bagus, 2 and 5 are cukup, 5.1 is buruk. A row
// without a numeric sum_telat counts as 0 and so as bagus.
QString ReportTabState::bucketOf(double lateness)
{
    if (lateness < 2)
        return u"bagus"_s;
    if (lateness <= 5)
        return u"cukup"_s;
    return u"buruk"_s;
}

QString ReportTabState::percentText(double lateness)
{
    // The test is on the exact value, before rounding: 12 gives "12%", while 12.04 is not whole
    // and gives "12.0%".
    const bool whole = lateness == std::floor(lateness);
    return QString::number(lateness, 'f', whole ? 0 : 1) + u"%"_s;
}

QString ReportTabState::monthLabel() const
{
    return formatDay(m_month, u"MMMM yyyy"_s);
}

bool ReportTabState::canNext() const
{
    // Compares the start of the following month with the local time now. On 31 December, November
    // may move on to December, but December may not move on to January.
    const QDate next = m_month.addMonths(1);
    return next.startOfDay() <= core::Clock::instance().now().toLocalTime();
}

bool ReportTabState::canPickProject() const
{
    return m_meta && m_meta->isAdmin();
}

QVariantList ReportTabState::projects() const
{
    return m_meta ? m_meta->projects() : QVariantList();
}

QString ReportTabState::projectLabel() const
{
    const QVariantList all = projects();
    if (!canPickProject()) {
        if (all.isEmpty())
            return u"Projek saya"_s;
        return all.first().toMap().value(u"nama_proyek"_s).toString();
    }
    if (m_project.isEmpty())
        return u"Semua projek"_s;
    for (const QVariant &project : all) {
        const QVariantMap map = project.toMap();
        if (map.value(u"id_proyek"_s).toString() == m_project)
            return map.value(u"nama_proyek"_s).toString();
    }
    return u"Projek"_s;
}

// Names a selection, for example "2026-12|7" for project 7 and "2026-12|" for all projects.
// fetch() stores it beside the report.
QString ReportTabState::key() const
{
    return m_month.toString(u"yyyy-MM"_s) + u'|' + m_project;
}

bool ReportTabState::hasReport() const
{
    return m_report && m_reportKey == key();
}

QVariantList ReportTabState::figures() const
{
    // The two branches give a reference and a temporary, so the result is a copy of the counts,
    // kept alive by the const reference until the method ends.
    const Json &counts = hasReport() ? core::memberOf(*m_report, "counts") : Json();
    QVariantList figures;
    const std::pair<const char *, const char16_t *> buckets[] = {
        {"bagus", u"Bagus"}, {"cukup", u"Cukup"}, {"buruk", u"Buruk"}};
    for (const auto &[bucket, word] : buckets) {
        const Json &count = core::memberOf(counts, bucket);
        // A count that is not a number shows as 0, and a fraction is cut off: 3.7 gives 3. The
        // counts come from the answer, so the bucket filter does not change them.
        const qint64 value =
            count.is_number() ? static_cast<qint64>(std::trunc(count.get<double>())) : 0;
        figures.append(QVariantMap{{u"bucket"_s, QString::fromLatin1(bucket)},
                                   {u"count"_s, value},
                                   {u"label"_s, u"Kinerja "_s + QString::fromUtf16(word)},
                                   {u"tone"_s, reportTone(QString::fromLatin1(bucket))}});
    }
    return figures;
}

QVariantList ReportTabState::rows() const
{
    if (!hasReport())
        return {};
    // The pointers lead into m_report, which must not change until the rows are built. Sorting
    // them avoids copying the records.
    std::vector<const Json *> items;
    if (const Json &list = core::memberOf(*m_report, "items"); list.is_array()) {
        for (const Json &item : list) {
            if (!item.is_object())
                continue;
            if (m_bucket != u"semua"_s && bucketOf(reportNumber(item, "sum_telat")) != m_bucket)
                continue;
            items.push_back(&item);
        }
    }
    // "nama" has no key here: the rows then keep the order in which the answer lists them.
    const char *sortKey = m_sort == u"telat"_s   ? "sum_telat"
                          : m_sort == u"hadir"_s ? "absen_berjalan"
                                                 : nullptr;
    // Largest figure first. The stable sort leaves equal figures in the order of the answer:
    // lateness 5, 0, 5 gives the first, third and second row.
    if (sortKey)
        std::stable_sort(items.begin(), items.end(), [sortKey](const Json *a, const Json *b) {
            return reportNumber(*a, sortKey) > reportNumber(*b, sortKey);
        });
    QVariantList rows;
    for (const Json *item : items)
        rows.append(reportRow(*item));
    return rows;
}

void ReportTabState::setBucket(const QString &bucket)
{
    if (bucket == m_bucket)
        return;
    m_bucket = bucket;
    Q_EMIT changed();
}

void ReportTabState::setSort(const QString &sort)
{
    if (sort == m_sort)
        return;
    m_sort = sort;
    Q_EMIT changed();
}

void ReportTabState::previousMonth()
{
    m_month = m_month.addMonths(-1);
    reload();
}

void ReportTabState::nextMonth()
{
    if (!canNext())
        return;
    m_month = m_month.addMonths(1);
    reload();
}

void ReportTabState::selectProject(const QString &id)
{
    m_project = id;
    reload();
}

// The held report is not cleared. When the same month is refreshed it stays visible during the
// load and after a failure; for a new selection hasReport() hides it.
void ReportTabState::reload()
{
    // An answer still on its way belongs to the month or project shown before: it is dropped.
    ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    core::detach(fetch(m_generation, key()), lcAbsensi(), "Report.load");
}

QCoro::Task<> ReportTabState::fetch(int generation, QString forKey)
{
    QPointer<ReportTabState> self(this);
    QUrlQuery query;
    query.addQueryItem(u"month"_s, m_month.toString(u"yyyy-MM"_s));
    // QUrlQuery takes a percent sequence in a value as already encoded, so a literal percent sign
    // in the id has to be encoded first.
    if (!m_project.isEmpty())
        query.addQueryItem(u"id_proyek"_s, QString::fromLatin1(QUrl::toPercentEncoding(m_project)));
    std::optional<Json> answer;
    QString failure;
    try {
        answer = co_await absensiApi().get(u"/absensi/manage/report"_s, query);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    // The object may be gone after the wait, so self is tested before any member is read. An
    // outdated answer also leaves m_loading alone, because the newer request is still to clear it.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (!answer) {
        m_error = failure;
    } else {
        // An answer that is not an object is stored as an empty one, so the load still counts as
        // arrived and gives no rows.
        m_report = answer->is_object() ? *answer : Json::object();
        m_reportKey = forKey;
    }
    Q_EMIT changed();
}

// Exports the month and project in the header, without the bucket filter or the sort. A call
// during a running download is ignored. December 2026 is offered as laporan_kinerja_2026-12.xlsx.
void ReportTabState::exportExcel()
{
    if (m_files->isBusy())
        return;
    const QString month = m_month.toString(u"yyyy-MM"_s);
    std::vector<std::pair<QString, QString>> query{{u"month"_s, month}};
    if (!m_project.isEmpty())
        query.emplace_back(u"id_proyek"_s, m_project);
    query.emplace_back(u"format"_s, u"xlsx"_s);
    core::detach(
        m_files->downloadAndOffer(AbsensiFiles::withQuery(u"/absensi/manage/report"_s, query),
                                  u"laporan_kinerja_"_s + month + u".xlsx"_s),
        lcAbsensi(), "Report.export");
}

} // namespace velto::absensi::manage
