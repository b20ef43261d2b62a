/*
 * Drives the leads screen on top of the board-and-list base, which gets its endpoints, filter keys
 * and column builder through the constructor. Lead changes and imports go to the server first, and
 * what the screen shows next comes from a fresh load or from the server's answer. The summary
 * strip loads apart from the board and is fetched again through reloadMore(). Each coroutine holds
 * a QPointer to the screen and tests it after waiting, because the user may have left by then.
 */
#include "features/center/marketing/leads_screen_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/lead_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

// Defined once here; record_detail_state.cpp declares the same category and logs through it.
Q_LOGGING_CATEGORY(lcMarketing, "velto.center.marketing")

namespace velto::center::marketing {

LeadsScreenState::LeadsScreenState(QObject *parent)
    : LeadsScreenState(CenterApi::instance(), parent)
{}

// The order of filterKeys is tied to kStage (0) and kSource (1) in the header: setStage() writes
// slot 0, which is "pipeline_status". Swapping the two keys alone would send stages as sources.
LeadsScreenState::LeadsScreenState(CenterApi &api, QObject *parent)
    : BoardListScreenState(api,
                           {.listPath = u"/marketing/leads"_s,
                            .boardPath = u"/marketing/leads/pipeline"_s,
                            .exportPath = u"/marketing/leads/export"_s,
                            .exportBaseName = u"leads"_s,
                            .permissionPrefix = u"marketing:leads:"_s,
                            .filterKeys = {u"pipeline_status"_s, u"source_channel"_s},
                            .columns = pipelineColumns,
                            .boardTask = "leads board",
                            .listTask = "leads list"},
                           parent)
{
    core::detach(loadSummary(), lcMarketing(), "leads summary");
    loadFirstBoard();
}

LeadsScreenState::~LeadsScreenState() = default;

QVariantList LeadsScreenState::stageOptions() const
{
    return optionRows(leadStatusOptions());
}

QVariantList LeadsScreenState::sourceOptions() const
{
    return optionRows(leadSourceOptions());
}

bool LeadsScreenState::canImport() const
{
    return api().can(u"marketing:leads:import"_s);
}

QVariantMap LeadsScreenState::row(const QVariantMap &lead)
{
    return leadRow(core::fromVariant(lead));
}

void LeadsScreenState::reloadMore()
{
    core::detach(loadSummary(), lcMarketing(), "leads summary");
}

QCoro::Task<> LeadsScreenState::loadSummary()
{
    QPointer<LeadsScreenState> self(this);
    // Each load takes a new number. If load 1 is still waiting when load 2 starts, the counter
    // reads 2, so the late answer of load 1 no longer matches and is dropped.
    const quint64 generation = ++m_summaryGeneration;
    if (!m_summary.isEmpty()) {
        m_summary.clear();
        Q_EMIT summaryChanged();
    }
    QVariantList figures;
    try {
        const Json summary = co_await api().obj(u"/marketing/leads/summary"_s);
        figures = summaryFigures(summary);
    } catch (...) {
        // The strip stays empty; nothing is reported.
    }
    // The pointer has to be tested first, since reading the counter of a destroyed screen would be
    // invalid. A failed request also passes through here and publishes the empty figures.
    if (!self || generation != self->m_summaryGeneration)
        co_return;
    m_summary = figures;
    Q_EMIT summaryChanged();
}

void LeadsScreenState::move(const QVariantMap &card, const QString &stage)
{
    // Dropping a card back on its own column sends no request.
    if (!canEdit() || card.value(u"status"_s).toString() == stage)
        return;
    const QString id = core::variantText(card, u"id"_s);
    if (!id.isEmpty())
        core::detach(runMove(id, stage), lcMarketing(), "lead move");
}

// The id and stage are taken by value: the coroutine outlives the call to move(), whose reference
// arguments may be gone once the request suspends.
QCoro::Task<> LeadsScreenState::runMove(QString id, QString stage)
{
    QPointer<LeadsScreenState> self(this);
    try {
        Json body = Json::object();
        body["pipeline_status"] = core::utf8(stage);
        co_await api().patch(u"/marketing/leads/"_s + core::pathSegment(id) + u"/status"_s,
                             std::move(body));
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT toast(u"Dipindah ke "_s + labelFor(leadStatusOptions(), stage), false);
    // The card is not moved locally; its new column comes from the data loaded here.
    reload();
}

void LeadsScreenState::createLead()
{
    openForm(new FormPageState(leadFormSpec(api(), Json::object()), leadFormInitial(Json::object()),
                               this));
}

void LeadsScreenState::importCsv()
{
    if (m_importing)
        return;
    core::detach(runImport(), lcMarketing(), "leads import");
}

QCoro::Task<> LeadsScreenState::runImport()
{
    QPointer<LeadsScreenState> self(this);
    core::FilePickRequest request;
    request.filters = {core::FileFilter{u"CSV"_s, {u"csv"_s}}};
    QStringList paths;
    try {
        paths = co_await core::FilePicker::instance().pickFiles(std::move(request));
    } catch (const core::PickerUnavailableError &error) {
        if (self)
            Q_EMIT self->toast(error.message(), true);
        co_return;
    }
    // A cancelled dialog yields no paths and ends here, before importing is raised.
    if (!self || paths.isEmpty())
        co_return;
    m_importing = true;
    Q_EMIT importingChanged();
    QVariantMap result;
    bool ok = false;
    try {
        std::vector<std::pair<QString, QString>> files;
        // One file goes up per import, so any path after the first is ignored.
        files.emplace_back(u"file"_s, paths.first());
        const Json answer = co_await api().upload(u"/marketing/leads/import"_s, std::move(files));
        result = importResult(answer);
        ok = true;
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
    // The failure branch falls through to this point on purpose of the flag: importing has to drop
    // after an error too, or importCsv() would refuse every later call.
    if (!self)
        co_return;
    m_importing = false;
    Q_EMIT importingChanged();
    // Sent after importing is false, so a handler opening the result dialog already sees the
    // import as finished.
    if (ok)
        Q_EMIT imported(result);
}

} // namespace velto::center::marketing

#include "moc_leads_screen_state.cpp"
