/*
 * Holds the applicant list with its filters and multi-selection, and runs bulk actions on the
 * selected ids. Changes of sort, stage and search end in one load, typed text after a timer pause,
 * and a generation number keeps just the latest answer. An answer replaces the applicants, resets
 * the tile model that points into them, then prunes the selection. Bulk actions share a busy flag,
 * and a successful one clears the selection and loads the list again. The selection lives in a
 * list and a set that must change together.
 */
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

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

using core::Json;

namespace {

// The maps of a list member, taken out of the answer: a list of thousands is moved rather than
// copied when it holds nothing else.
Json takeMaps(Json &answer, const char *member)
{
    // A missing member reads as an empty list, so callers can iterate without a check.
    if (!answer.is_object() || !answer.contains(member))
        return Json::array();
    Json &list = answer[member];
    // The move leaves this member of the answer gutted, so it must not be read from there again.
    // One item that is not an object sends the whole list through the filtering copy instead.
    if (list.is_array() &&
        std::all_of(list.begin(), list.end(), [](const Json &item) { return item.is_object(); }))
        return std::move(list);
    return asMaps(list);
}

} // namespace

// The tile model keeps a reference to the selected set, so that set has to be declared before the
// model: it is then built first and destroyed last.
PipelineState::PipelineState(QObject *parent)
    : QObject(parent), m_applicants(Json::array()), m_counts(Json::object()),
      m_tiles(std::make_unique<PipelineTileModel>(m_selected)),
      m_searchTimer(core::Clock::instance().createTimer())
{
    connect(m_searchTimer.get(), &core::ClockTimer::timeout, this, &PipelineState::load);
    connect(&CareersMeta::instance(), &CareersMeta::changed, this, &PipelineState::changed);
    CareersMeta::instance().watch();
}

// Defined here, where the timer's type is complete; the header just forward-declares it, and the
// unique_ptr needs the full type to delete it.
PipelineState::~PipelineState() = default;

void PipelineState::setJobId(const QString &jobId)
{
    if (jobId == m_jobId)
        return;
    // Loads nothing by itself: the rows on hand are rebuilt for the new setting, and the caller
    // starts the load.
    m_jobId = jobId;
    // The job's title stands in the lines only when the list spans every job.
    m_tiles->reset(m_applicants, m_jobId.isEmpty());
    Q_EMIT changed();
}

bool PipelineState::canManage() const
{
    return CareersMeta::instance().canManage();
}

QVariantList PipelineState::chips() const
{
    int total = 0;
    // The total is summed from the counts themselves, not from the chips: 3 in one stage and 2 in
    // another give 5, and a stage outside the known order still adds to it.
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

QString PipelineState::headerText() const
{
    const QString count = QString::number(m_applicants.size()) + u" kandidat"_s;
    return canManage() ? count + u" · tekan lama untuk memilih banyak"_s : count;
}

QString PipelineState::emptyTitle() const
{
    // A search outranks the stage filter in the explanation, and a query of blanks counts as no
    // search.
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
    // Cancels a pending typing pause; otherwise a submitted search would be followed by a second,
    // identical load.
    m_searchTimer->stop();
    fetch();
}

QCoro::Task<> PipelineState::fetch()
{
    const QPointer<PipelineState> self(this);
    // Taken before the wait, so that any later load makes this one's answer and error obsolete.
    const int generation = ++m_generation;
    // The loading state shows just for an empty list; a refresh keeps the present rows on screen.
    m_loading = m_applicants.empty();
    m_error.clear();
    Q_EMIT changed();
    // Any sort other than "score" is sent as an empty text.
    ApplicantQuery query{m_jobId, m_query.trimmed(), m_sort == u"score"_s ? u"score"_s : QString(),
                         m_stage};
    try {
        Json answer = co_await CareersAdminApi::instance().applicants(query);
        if (!self || generation != m_generation)
            co_return;
        m_applicants = takeMaps(answer, "applicants");
        // The model holds a pointer into the applicants and their ids, so the reset must follow
        // the assignment before control returns to the event loop.
        m_tiles->reset(m_applicants, m_jobId.isEmpty());
        const Json &counts = core::memberOf(answer, "counts");
        m_counts = counts.is_object() ? counts : Json::object();
        if (!m_selection.isEmpty()) {
            // Ids that left the list, say after a stage change, drop out of the selection, so a
            // bulk action cannot hit applicants no longer listed. This reads the model's ids and
            // therefore comes after the reset.
            const QStringList &ids = m_tiles->ids();
            const QSet<QString> present(ids.begin(), ids.end());
            m_selection.removeIf([&present](const QString &id) { return !present.contains(id); });
            // Assigned in place: the model's reference to this set stays valid.
            m_selected = QSet<QString>(m_selection.begin(), m_selection.end());
        }
    } catch (const std::exception &error) {
        if (!self || generation != m_generation)
            co_return;
        // A failed load keeps the former applicants, counts and selection beside the error.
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
    // Removal reports whether the id was selected, which decides the direction of the toggle.
    if (m_selected.remove(id)) {
        m_selection.removeOne(id);
    } else {
        m_selection << id;
        m_selected.insert(id);
    }
    m_tiles->markChanged(id);
    Q_EMIT changed();
}

void PipelineState::selectAll()
{
    for (const QString &id : m_tiles->ids()) {
        // Earlier picks keep their place: with C selected among A, B, C the order becomes C, A, B.
        if (!m_selected.contains(id)) {
            m_selection << id;
            m_selected.insert(id);
        }
    }
    m_tiles->marksChanged();
    Q_EMIT changed();
}

void PipelineState::clearSelection()
{
    m_selection.clear();
    m_selected.clear();
    m_tiles->marksChanged();
    Q_EMIT changed();
}

void PipelineState::bulkStage(const QString &stage)
{
    if (m_busy || m_selection.isEmpty())
        return;
    const int n = selectedCount();
    // Rejection and offer merely ask here; the request starts in confirmReject or confirmOffer,
    // which check the busy flag again because time has passed.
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
    // Ten candidates pass, eleven are refused before any request, with the selection kept.
    if (selectedCount() > kMaxBulkScreening) {
        CareersShell::instance().showToast(
            u"Screening AI massal maksimal 10 kandidat sekali jalan."_s, true);
        return;
    }
    runBulk(u"screen"_s, std::nullopt, std::nullopt, std::nullopt);
}

void PipelineState::confirmOffer()
{
    // An offer move is always sent with notification on, unlike other direct moves, which leave
    // the choice out.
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
    // A copy, so that toggling during the request does not change which ids it names.
    const QStringList ids = m_selection;
    const CareersShell &shell = CareersShell::instance();
    try {
        const Json answer =
            co_await CareersAdminApi::instance().bulk(ids, action, notify, reason, stage);
        if (!self)
            co_return;
        const Json failed = asMaps(core::memberOf(answer, "failed"));
        const QString done = textAt(answer, "done").isEmpty() ? u"0"_s : textAt(answer, "done");
        // A partial failure still counts as an answer: 3 done and 2 failed shows both figures with
        // the first failure's error, then the selection is cleared as after full success.
        if (!failed.empty())
            shell.showToast(done + u" berhasil, "_s + QString::number(failed.size()) +
                                u" gagal: "_s + textAt(failed.front(), "error"),
                            true);
        else
            shell.showToast(done + u" kandidat diperbarui"_s);
        m_selection.clear();
        m_selected.clear();
        m_tiles->marksChanged();
        // Started without being awaited, so the busy flag is released without waiting for the new
        // list.
        fetch();
        Q_EMIT bulkApplied();
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        // The selection survives a failed request, so the same action can be tried again.
        shell.showToast(core::friendlyError(error), true);
    }
    m_busy = false;
    Q_EMIT changed();
}

} // namespace velto::careers
