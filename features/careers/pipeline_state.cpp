#include "features/careers/pipeline_state.h"

#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_shell.h"
#include "features/careers/careers_ui.h"
#include "features/careers/careers_vocabulary.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

using core::Json;

QVariantMap pipelineTile(const Json &a, bool showJob)
{
    QStringList line;
    if (showJob && !textAt(a, "job_title").isEmpty())
        line << textAt(a, "job_title");
    if (!textAt(a, "domisili").isEmpty())
        line << textAt(a, "domisili");
    if (const std::optional<QDateTime> at = parseServerDate(textAt(a, "created_at"))) {
        const QString age = core::relativeTime(at->toUTC().toString(Qt::ISODateWithMs));
        if (!age.isEmpty())
            line << age;
    }
    const QString stage = textAt(a, "stage");
    const std::optional<double> score = numberAt(a, "ai_score");
    QColor scoreTone = roleColor(u"bad"_s);
    if (score && *score >= 75)
        scoreTone = roleColor(u"ok"_s);
    else if (score && *score >= 50)
        scoreTone = roleColor(u"warn"_s);
    const QString round = textAt(a, "last_round");
    const Json &cv = core::memberOf(a, "has_cv");
    QString next;
    if (!textAt(a, "next_interview_at").isEmpty()) {
        const std::optional<QDateTime> at = parseServerDate(textAt(a, "next_interview_at"));
        next = at ? core::formatDate(at->toString(Qt::ISODate), true) : u"—"_s;
    }
    return {{u"id"_s, textAt(a, "id")},
            {u"name"_s, textAt(a, "nama")},
            {u"initials"_s, initialsOf(textAt(a, "nama"))},
            {u"alumni"_s, numberAt(a, "pernah_di_velto").value_or(0) == 1},
            {u"line"_s, line.join(u" · "_s)},
            {u"stageLabel"_s, stageLabel(stage)},
            {u"stageColor"_s, stageColor(stage)},
            {u"round"_s, stage == u"interview"_s && !round.isEmpty()
                             ? interviewKindShortLabel(round)
                             : QString()},
            {u"score"_s, score ? u"AI "_s + textAt(a, "ai_score") : QString()},
            {u"scoreTone"_s, scoreTone},
            {u"rating"_s,
             numberAt(a, "rating") ? QString::number(qRound(*numberAt(a, "rating"))) : QString()},
            {u"hasCv"_s, cv == Json(1) || cv == Json(true)},
            {u"next"_s, next}};
}

} // namespace

PipelineState::PipelineState(QObject *parent)
    : QObject(parent), m_applicants(Json::array()), m_counts(Json::object()),
      m_searchTimer(core::Clock::instance().createTimer())
{
    connect(m_searchTimer.get(), &core::ClockTimer::timeout, this, &PipelineState::load);
    connect(&CareersMeta::instance(), &CareersMeta::changed, this, &PipelineState::changed);
    CareersMeta::instance().watch();
}

PipelineState::~PipelineState() = default;

void PipelineState::setJobId(const QString &jobId)
{
    m_jobId = jobId;
    m_tilesDirty = true;
    Q_EMIT changed();
}

bool PipelineState::canManage() const
{
    return CareersMeta::instance().canManage();
}

QVariantList PipelineState::chips() const
{
    int total = 0;
    for (const auto &[key, value] : m_counts.items())
        total += value.is_number() ? value.get<int>() : 0;
    QVariantList chips{QVariantMap{{u"key"_s, QString()},
                                   {u"label"_s, u"Semua"_s},
                                   {u"count"_s, total},
                                   {u"color"_s, core::VeltoColors::ink3()},
                                   {u"selected"_s, m_stage.isEmpty()}}};
    for (const QString &key : stageOrder()) {
        const Json &count = core::memberOf(m_counts, key.toUtf8().constData());
        chips << QVariantMap{{u"key"_s, key},
                             {u"label"_s, stageLabel(key)},
                             {u"count"_s, count.is_number() ? count.get<int>() : 0},
                             {u"color"_s, stageColor(key)},
                             {u"selected"_s, m_stage == key}};
    }
    return chips;
}

QVariantList PipelineState::tiles() const
{
    if (!m_tilesDirty)
        return m_tiles;
    QVariantList rows;
    rows.reserve(qsizetype(m_applicants.size()));
    for (const Json &a : m_applicants) {
        QVariantMap tile = pipelineTile(a, m_jobId.isEmpty());
        tile.insert(u"selected"_s, m_selection.contains(tile.value(u"id"_s).toString()));
        rows << tile;
    }
    m_tiles = rows;
    m_tilesDirty = false;
    return m_tiles;
}

QString PipelineState::headerText() const
{
    const QString count = QString::number(m_applicants.size()) + u" kandidat"_s;
    return canManage() ? count + u" · tekan lama untuk memilih banyak"_s : count;
}

QString PipelineState::emptyTitle() const
{
    if (!m_query.trimmed().isEmpty())
        return u"Tidak ada hasil"_s;
    if (!m_stage.isEmpty())
        return u"Tidak ada kandidat di tahap "_s + stageTitle(m_stage);
    return u"Belum ada kandidat"_s;
}

QString PipelineState::emptyMessage() const
{
    if (!m_query.trimmed().isEmpty())
        return u"Coba kata kunci lain atau hapus pencarian."_s;
    return u"Lamaran dari "_s + CareersUi::careersHost() + u" otomatis masuk ke sini."_s;
}

QVariantList PipelineState::moveOptions() const
{
    QVariantList rows;
    for (const QString &key :
         {u"screening"_s, u"interview"_s, u"penawaran"_s, u"talent"_s, u"ditolak"_s}) {
        rows << QVariantMap{{u"key"_s, key},
                            {u"label"_s, stageTitle(key)},
                            {u"glyph"_s, stageIcon(key)},
                            {u"color"_s, stageColor(key)},
                            {u"subtitle"_s, key == u"interview"_s
                                                ? u"Jadwal sesi diatur per kandidat"_s
                                                : QString()}};
    }
    return rows;
}

void PipelineState::load()
{
    m_searchTimer->stop();
    fetch();
}

QCoro::Task<> PipelineState::fetch()
{
    const QPointer<PipelineState> self(this);
    const int generation = ++m_generation;
    m_loading = m_applicants.empty();
    m_error.clear();
    Q_EMIT changed();
    ApplicantQuery query{m_jobId, m_query.trimmed(), m_sort == u"score"_s ? u"score"_s : QString(),
                         m_stage};
    try {
        const Json answer = co_await CareersAdminApi::instance().applicants(query);
        if (!self || generation != m_generation)
            co_return;
        m_applicants = asMaps(core::memberOf(answer, "applicants"));
        m_tilesDirty = true;
        const Json &counts = core::memberOf(answer, "counts");
        m_counts = counts.is_object() ? counts : Json::object();
        QStringList present;
        for (const Json &a : m_applicants)
            present << textAt(a, "id");
        m_selection.removeIf([&present](const QString &id) { return !present.contains(id); });
    } catch (const std::exception &error) {
        if (!self || generation != m_generation)
            co_return;
        m_error = core::friendlyError(error);
    }
    m_loading = false;
    Q_EMIT changed();
}

void PipelineState::searchEdited(const QString &text)
{
    m_query = text;
    m_searchTimer->start(std::chrono::milliseconds(kSearchPauseMs));
    Q_EMIT changed();
}

void PipelineState::searchSubmitted(const QString &text)
{
    m_query = text;
    load();
}

void PipelineState::setSort(const QString &sort)
{
    m_sort = sort;
    load();
}

void PipelineState::setStage(const QString &stage)
{
    m_stage = stage;
    load();
}

void PipelineState::toggle(const QString &id)
{
    m_tilesDirty = true;
    if (!m_selection.removeOne(id))
        m_selection << id;
    Q_EMIT changed();
}

void PipelineState::selectAll()
{
    m_tilesDirty = true;
    for (const Json &a : m_applicants) {
        const QString id = textAt(a, "id");
        if (!m_selection.contains(id))
            m_selection << id;
    }
    Q_EMIT changed();
}

void PipelineState::clearSelection()
{
    m_tilesDirty = true;
    m_selection.clear();
    Q_EMIT changed();
}

void PipelineState::bulkStage(const QString &stage)
{
    if (m_busy || m_selection.isEmpty())
        return;
    const int n = selectedCount();
    if (stage == u"ditolak"_s)
        Q_EMIT rejectSheetRequested(n);
    else if (stage == u"penawaran"_s)
        Q_EMIT offerConfirmationRequested(u"Pindahkan "_s + QString::number(n) +
                                          u" kandidat ke Penawaran?"_s);
    else
        runBulk(u"stage"_s, std::nullopt, std::nullopt, stage);
}

void PipelineState::bulkScreen()
{
    if (m_busy || m_selection.isEmpty())
        return;
    if (selectedCount() > kMaxBulkScreening) {
        CareersShell::instance().showToast(
            u"Screening AI massal maksimal 10 kandidat sekali jalan."_s, true);
        return;
    }
    runBulk(u"screen"_s, std::nullopt, std::nullopt, std::nullopt);
}

void PipelineState::confirmOffer()
{
    if (!m_busy)
        runBulk(u"stage"_s, true, std::nullopt, u"penawaran"_s);
}

void PipelineState::confirmReject(const QString &reason, bool notify)
{
    if (!m_busy)
        runBulk(u"stage"_s, notify, reason.trimmed(), u"ditolak"_s);
}

QCoro::Task<> PipelineState::runBulk(QString action, std::optional<bool> notify,
                                     std::optional<QString> reason, std::optional<QString> stage)
{
    const QPointer<PipelineState> self(this);
    m_busy = true;
    Q_EMIT changed();
    const QStringList ids = m_selection;
    const CareersShell &shell = CareersShell::instance();
    try {
        const Json answer =
            co_await CareersAdminApi::instance().bulk(ids, action, notify, reason, stage);
        if (!self)
            co_return;
        const Json failed = asMaps(core::memberOf(answer, "failed"));
        const QString done = textAt(answer, "done").isEmpty() ? u"0"_s : textAt(answer, "done");
        if (!failed.empty())
            shell.showToast(done + u" berhasil, "_s + QString::number(failed.size()) +
                                u" gagal: "_s + textAt(failed.front(), "error"),
                            true);
        else
            shell.showToast(done + u" kandidat diperbarui"_s);
        m_selection.clear();
        m_tilesDirty = true;
        fetch();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        shell.showToast(core::friendlyError(error), true);
    }
    m_busy = false;
    Q_EMIT changed();
}

} // namespace velto::careers
