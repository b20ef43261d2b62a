#include "features/center/marketing/leads_screen_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_page_state.h"
#include "features/center/marketing/lead_records.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_LOGGING_CATEGORY(lcMarketing, "velto.center.marketing")

namespace velto::center::marketing {

LeadsScreenState::LeadsScreenState(QObject *parent)
    : LeadsScreenState(CenterApi::instance(), parent)
{}

LeadsScreenState::LeadsScreenState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    QPointer<LeadsScreenState> self(this);
    m_list = new PagedListModel(
        [self, &api](int page) -> QCoro::Task<CenterPage> {
            CenterQuery query = self ? self->query() : CenterQuery{};
            query.emplace_back(u"page"_s, Json(page));
            query.emplace_back(u"per_page"_s, Json(20));
            CenterPage result = co_await api.page(u"/marketing/leads"_s, std::move(query));
            co_return result;
        },
        this);
    core::detach(loadSummary(), lcMarketing(), "leads summary");
    core::detach(loadBoard(true), lcMarketing(), "leads board");
}

LeadsScreenState::~LeadsScreenState() = default;

QString LeadsScreenState::boardPhase() const
{
    if (m_boardLoaded)
        return u"ready"_s;
    return m_boardFailure.isEmpty() ? u"skeleton"_s : u"error"_s;
}

QVariantList LeadsScreenState::stageOptions() const
{
    return optionRows(leadStatusOptions());
}

QVariantList LeadsScreenState::sourceOptions() const
{
    return optionRows(leadSourceOptions());
}

bool LeadsScreenState::canCreate() const
{
    return m_api.can(u"marketing:leads:create"_s);
}

bool LeadsScreenState::canEdit() const
{
    return m_api.can(u"marketing:leads:edit"_s);
}

bool LeadsScreenState::canImport() const
{
    return m_api.can(u"marketing:leads:import"_s);
}

CenterQuery LeadsScreenState::query() const
{
    CenterQuery query;
    query.emplace_back(u"search"_s, Json(core::utf8(m_search)));
    query.emplace_back(u"pipeline_status"_s, Json(core::utf8(m_stage)));
    query.emplace_back(u"source_channel"_s, Json(core::utf8(m_source)));
    return query;
}

QVariantMap LeadsScreenState::exportRequest() const
{
    const QVariantMap filter = exportFilterOf(query());
    return {{u"path"_s, u"/marketing/leads/export"_s},
            {u"baseName"_s, u"leads"_s},
            {u"formats"_s, QStringList{u"pdf"_s, u"xlsx"_s}},
            {u"filter"_s, filter}};
}

QVariantMap LeadsScreenState::row(const QVariantMap &lead)
{
    return leadRow(core::fromVariant(lead));
}

void LeadsScreenState::toggleView()
{
    m_board = !m_board;
    Q_EMIT viewChanged();
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "leads list");
}

void LeadsScreenState::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT filtersChanged();
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "leads list");
}

void LeadsScreenState::setStage(const QString &stage)
{
    m_stage = stage;
    Q_EMIT filtersChanged();
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "leads list");
}

void LeadsScreenState::setSource(const QString &source)
{
    m_source = source;
    Q_EMIT filtersChanged();
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "leads list");
}

void LeadsScreenState::refreshBoard()
{
    core::detach(loadBoard(false), lcMarketing(), "leads board");
}

void LeadsScreenState::reload()
{
    core::detach(loadBoard(true), lcMarketing(), "leads board");
    core::detach(loadSummary(), lcMarketing(), "leads summary");
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), "leads list");
}

QCoro::Task<> LeadsScreenState::refreshList()
{
    co_await m_list->refresh();
}

QCoro::Task<> LeadsScreenState::loadBoard(bool fresh)
{
    QPointer<LeadsScreenState> self(this);
    const quint64 generation = ++m_boardGeneration;
    if (fresh && (m_boardLoaded || !m_boardFailure.isEmpty())) {
        // A fresh key starts from the skeleton.
        m_boardLoaded = false;
        m_columns.clear();
        m_boardFailure.clear();
        Q_EMIT boardChanged();
    }
    try {
        const std::vector<Json> pipeline = co_await m_api.list(u"/marketing/leads/pipeline"_s);
        if (!self || generation != self->m_boardGeneration)
            co_return;
        m_columns = pipelineColumns(pipeline);
        m_boardLoaded = true;
        m_boardFailure.clear();
    } catch (...) {
        if (!self || generation != self->m_boardGeneration)
            co_return;
        // A failed pull-to-refresh keeps the board that was shown.
        if (m_boardLoaded)
            co_return;
        m_boardFailure = failureMap(std::current_exception());
    }
    Q_EMIT boardChanged();
}

QCoro::Task<> LeadsScreenState::loadSummary()
{
    QPointer<LeadsScreenState> self(this);
    const quint64 generation = ++m_summaryGeneration;
    if (!m_summary.isEmpty()) {
        m_summary.clear();
        Q_EMIT summaryChanged();
    }
    QVariantList figures;
    try {
        const Json summary = co_await m_api.obj(u"/marketing/leads/summary"_s);
        figures = summaryFigures(summary);
    } catch (...) {
        // The strip stays empty; nothing is reported.
    }
    if (!self || generation != self->m_summaryGeneration)
        co_return;
    m_summary = figures;
    Q_EMIT summaryChanged();
}

void LeadsScreenState::move(const QVariantMap &card, const QString &stage)
{
    if (!canEdit() || card.value(u"status"_s).toString() == stage)
        return;
    const QString id = card.value(u"id"_s).toString();
    if (!id.isEmpty())
        core::detach(runMove(id, stage), lcMarketing(), "lead move");
}

QCoro::Task<> LeadsScreenState::runMove(QString id, QString stage)
{
    QPointer<LeadsScreenState> self(this);
    try {
        Json body = Json::object();
        body["pipeline_status"] = core::utf8(stage);
        co_await m_api.patch(u"/marketing/leads/"_s + core::pathSegment(id) + u"/status"_s,
                             std::move(body));
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT toast(u"Dipindah ke "_s + labelFor(leadStatusOptions(), stage), false);
    reload();
}

void LeadsScreenState::createLead()
{
    delete m_form;
    auto *form = new FormPageState(leadFormSpec(m_api, Json::object()),
                                   leadFormInitial(Json::object()), this);
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &) { reload(); });
    Q_EMIT formRequested(form);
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
    if (!self || paths.isEmpty())
        co_return;
    m_importing = true;
    Q_EMIT importingChanged();
    QVariantMap result;
    bool ok = false;
    try {
        std::vector<std::pair<QString, QString>> files;
        files.emplace_back(u"file"_s, paths.first());
        const Json answer = co_await m_api.upload(u"/marketing/leads/import"_s, std::move(files));
        result = importResult(answer);
        ok = true;
    } catch (...) {
        if (self)
            Q_EMIT self->toast(errorText(std::current_exception()), true);
    }
    if (!self)
        co_return;
    m_importing = false;
    Q_EMIT importingChanged();
    if (ok)
        Q_EMIT imported(result);
}

void LeadsScreenState::detailClosed(bool changed)
{
    if (changed)
        reload();
}

} // namespace velto::center::marketing

#include "moc_leads_screen_state.cpp"
