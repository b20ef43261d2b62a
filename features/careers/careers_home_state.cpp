#include "features/careers/careers_home_state.h"

#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_shell.h"
#include "features/careers/careers_ui.h"
#include "features/careers/careers_vocabulary.h"
#include "features/careers/pipeline_tile_model.h"

#include <QPointer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

using core::Json;

QString homeWhen(const QString &text)
{
    const std::optional<QDateTime> at = parseServerDate(text);
    return at ? core::formatDate(at->toString(Qt::ISODate), true) : u"—"_s;
}

int homeCount(const Json &map, const char *key)
{
    const Json &value = core::memberOf(map, key);
    return value.is_number() ? value.get<int>() : 0;
}

} // namespace

CareersHomeState::CareersHomeState(QObject *parent) : QObject(parent)
{
    connect(&CareersMeta::instance(), &CareersMeta::changed, this, &CareersHomeState::changed);
    CareersMeta::instance().watch();
}

bool CareersHomeState::canManage() const
{
    return CareersMeta::instance().canManage();
}

QVariantMap CareersHomeState::kpi() const
{
    const Json &kpi = m_summary ? core::memberOf(*m_summary, "kpi") : Json();
    return {{u"waiting"_s, homeCount(kpi, "menunggu_tinjau")},
            {u"week"_s, homeCount(kpi, "pelamar_7_hari")},
            {u"active"_s, homeCount(kpi, "lowongan_aktif")}};
}

QVariantList CareersHomeState::upcoming() const
{
    QVariantList rows;
    if (!m_summary)
        return rows;
    for (const Json &i : asMaps(core::memberOf(*m_summary, "interviews")))
        rows << QVariantMap{{u"id"_s, textAt(i, "id")},
                            {u"name"_s, textAt(i, "nama")},
                            {u"subtitle"_s, textAt(i, "job_title") + u" · "_s +
                                                homeWhen(textAt(i, "interview_at"))},
                            {u"joinUrl"_s, textAt(i, "interview_join_url")}};
    return rows;
}

QVariantList CareersHomeState::latest() const
{
    QVariantList rows;
    if (!m_summary)
        return rows;
    // The same tile as the pipeline's, with the job shown and never selected.
    for (const Json &a : asMaps(core::memberOf(*m_summary, "latest"))) {
        QVariantMap tile = applicantTileOf(a, true);
        tile.insert(u"selected"_s, false);
        rows << tile;
    }
    return rows;
}

QVariantList CareersHomeState::jobChips() const
{
    QHash<QString, int> counts;
    int total = 0;
    if (m_jobs) {
        for (const Json &job : *m_jobs) {
            ++counts[textAt(job, "status")];
            ++total;
        }
    }
    QVariantList chips{
        QVariantMap{{u"value"_s, QString()}, {u"label"_s, u"Semua "_s + QString::number(total)}}};
    for (const QString &status : {u"tayang"_s, u"draf"_s, u"terjadwal"_s, u"ditutup"_s})
        chips << QVariantMap{
            {u"value"_s, status},
            {u"label"_s, jobStatusLabel(status) + u' ' + QString::number(counts.value(status))}};
    return chips;
}

void CareersHomeState::setJobFilter(const QString &filter)
{
    m_jobFilter = filter;
    Q_EMIT changed();
}

QString CareersHomeState::daysLeft(const QDateTime &closes, const QDateTime &now)
{
    const qint64 days = now.secsTo(closes) / 86400;
    return days > 0 ? QString::number(days) + u" hari lagi"_s : u"berakhir hari ini"_s;
}

QVariantList CareersHomeState::jobs() const
{
    QVariantList rows;
    if (!m_jobs)
        return rows;
    const QDateTime now = core::Clock::instance().now();
    for (const Json &job : *m_jobs) {
        // The filter reads the status as sent, as the chips count it; the badge of a job
        // without one says "draf".
        QString status = textAt(job, "status");
        if (!m_jobFilter.isEmpty() && status != m_jobFilter)
            continue;
        if (status.isEmpty())
            status = u"draf"_s;
        QString left;
        QColor leftTone = roleColor(u"muted"_s);
        if (status == u"tayang"_s) {
            if (const std::optional<QDateTime> closes = parseServerDate(textAt(job, "closes_at"))) {
                left = daysLeft(*closes, now);
                const qint64 days = now.secsTo(*closes) / 86400;
                if (days <= 3)
                    leftTone = roleColor(u"bad"_s);
            }
        }
        QStringList meta;
        QStringList places;
        const Json &locations = core::memberOf(job, "locations");
        if (locations.is_array())
            for (const Json &place : locations)
                places << core::textOf(place);
        if (!places.isEmpty())
            meta << places.join(u" · "_s);
        const QString type = labelIn(employmentTypeTable(), textAt(job, "employment_type"));
        if (!type.isEmpty())
            meta << type;
        if (!textAt(job, "department").isEmpty())
            meta << textAt(job, "department");
        const Json &stages = core::memberOf(job, "stages");
        QVariantList segments;
        QStringList counts;
        for (const QString &key : stageOrder()) {
            const int n = homeCount(stages, key.toUtf8().constData());
            if (n <= 0)
                continue;
            segments << QVariantMap{{u"count"_s, n}, {u"color"_s, stageColor(key)}};
            if (key != u"ditolak"_s && key != u"talent"_s)
                counts << QString::number(n) + u' ' + stageLabel(key).toLower();
        }
        const Json &poster = core::memberOf(job, "poster");
        rows << QVariantMap{
            {u"id"_s, textAt(job, "id")},
            {u"title"_s, textAt(job, "title")},
            {u"status"_s, jobStatusLabel(status)},
            {u"statusColor"_s, jobStatusColor(status)},
            {u"poster"_s, !poster.is_null()},
            {u"daysLeft"_s, left},
            {u"daysTone"_s, leftTone},
            {u"meta"_s, meta.join(u"  ·  "_s)},
            {u"segments"_s, segments},
            {u"applicants"_s, QString::number(homeCount(job, "applicant_count")) + u" pelamar"_s},
            {u"footer"_s, counts.join(u" · "_s)}};
    }
    return rows;
}

QString CareersHomeState::jobsEmptyTitle() const
{
    return m_jobFilter.isEmpty() ? u"Belum ada lowongan"_s
                                 : u"Tidak ada lowongan "_s + jobStatusLabel(m_jobFilter).toLower();
}

QVariantList CareersHomeState::agenda() const
{
    QVariantList groups;
    if (!m_agenda)
        return groups;
    QStringList order;
    QHash<QString, QVariantList> rows;
    for (const Json &e : asMaps(core::memberOf(*m_agenda, "interviews"))) {
        const std::optional<QDateTime> at = parseServerDate(textAt(e, "scheduled_at"));
        const QString day = at ? core::formatDate(at->toString(Qt::ISODate)) : u"—"_s;
        if (!order.contains(day))
            order << day;
        const QString status = textAt(e, "status");
        const bool offline = textAt(e, "mode") == u"offline"_s;
        const QString kind = labelIn(interviewKindTable(), textAt(e, "kind"));
        QString subtitle = (kind.isEmpty() ? u"Sesi"_s : kind) + u" · "_s + textAt(e, "job_title");
        if (status != u"dijadwalkan"_s)
            subtitle += u" · "_s + interviewStatusLabel(status);
        const bool joinable =
            !offline && !textAt(e, "join_url").isEmpty() && status == u"dijadwalkan"_s;
        rows[day] << QVariantMap{
            {u"applicantId"_s, textAt(e, "applicant_id")},
            {u"title"_s,
             (at ? at->toString(u"HH.mm"_s) : u"--.--"_s) + u" · "_s + textAt(e, "nama")},
            {u"subtitle"_s, subtitle},
            {u"glyph"_s, offline ? u"apartment"_s : u"videocam"_s},
            {u"tone"_s,
             status == u"dijadwalkan"_s ? roleColor(u"chartBlue"_s) : core::VeltoColors::faint()},
            {u"joinUrl"_s, joinable ? textAt(e, "join_url") : QString()}};
    }
    for (const QString &day : order)
        groups << QVariantMap{{u"title"_s, day}, {u"rows"_s, rows.value(day)}};
    return groups;
}

void CareersHomeState::loadSummary()
{
    fetchSummary();
}

void CareersHomeState::loadJobs()
{
    fetchJobs();
}

void CareersHomeState::loadAgenda()
{
    fetchAgenda();
}

QCoro::Task<> CareersHomeState::fetchSummary()
{
    const QPointer<CareersHomeState> self(this);
    m_summaryLoading = true;
    Q_EMIT changed();
    try {
        Json answer = co_await CareersAdminApi::instance().summary();
        if (!self)
            co_return;
        m_summary = std::move(answer);
        m_summaryError.clear();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_summaryError = core::friendlyError(error);
    }
    m_summaryLoading = false;
    Q_EMIT changed();
}

QCoro::Task<> CareersHomeState::fetchJobs()
{
    const QPointer<CareersHomeState> self(this);
    m_jobsLoading = true;
    Q_EMIT changed();
    try {
        Json answer = co_await CareersAdminApi::instance().jobs();
        if (!self)
            co_return;
        m_jobs = std::move(answer);
        m_jobsError.clear();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_jobsError = core::friendlyError(error);
    }
    m_jobsLoading = false;
    Q_EMIT changed();
}

QCoro::Task<> CareersHomeState::fetchAgenda()
{
    const QPointer<CareersHomeState> self(this);
    m_agendaLoading = true;
    Q_EMIT changed();
    try {
        Json answer = co_await CareersAdminApi::instance().agenda();
        if (!self)
            co_return;
        m_agenda = std::move(answer);
        m_agendaError.clear();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_agendaError = core::friendlyError(error);
    }
    m_agendaLoading = false;
    Q_EMIT changed();
}

void CareersHomeState::openAdmin()
{
    (void)core::openExternal(u"https://"_s + CareersUi::careersHost() + u"/admin"_s);
}

void CareersHomeState::join(const QString &url)
{
    CareersUi::openMeeting(url);
}

} // namespace velto::careers
