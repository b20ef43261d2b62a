/*
 * Runs a marketing screen that shows the same records as a board or as a paged list, with paths,
 * filter keys, permissions and column building supplied by a spec. The board request carries no
 * filters; search and filters shape only the list and the export. The list is fetched only while
 * it is the visible view, and switching to it always refreshes it, which picks up changes made
 * meanwhile. Board loads are numbered so that only the newest may change what is shown.
 */
#include "features/center/marketing/board_list_screen_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/form/form_page_state.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <utility>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcMarketing)

namespace velto::center::marketing {

// Nothing is fetched here; the board stays in its skeleton phase until loadFirstBoard or another
// load is called.
BoardListScreenState::BoardListScreenState(CenterApi &api, BoardListSpec spec, QObject *parent)
    : QObject(parent), m_api(api), m_spec(std::move(spec))
{
    QPointer<BoardListScreenState> self(this);
    m_list = new PagedListModel(
        [self, &api, path = m_spec.listPath](int page) -> QCoro::Task<CenterPage> {
            CenterQuery query = self ? self->query() : CenterQuery{};
            query.emplace_back(u"page"_s, Json(page));
            query.emplace_back(u"per_page"_s, Json(20));
            CenterPage result = co_await api.page(path, std::move(query));
            co_return result;
        },
        this);
}

BoardListScreenState::~BoardListScreenState() = default;

QString BoardListScreenState::boardPhase() const
{
    if (m_boardLoaded)
        return u"ready"_s;
    return m_boardFailure.isEmpty() ? u"skeleton"_s : u"error"_s;
}

// The action is appended directly, so the prefix must bring its own separator at the end.
bool BoardListScreenState::canCreate() const
{
    return m_api.can(m_spec.permissionPrefix + u"create"_s);
}

bool BoardListScreenState::canEdit() const
{
    return m_api.can(m_spec.permissionPrefix + u"edit"_s);
}

// Filter values and spec keys are paired by position, so filterKeys needs at least as many entries
// as m_filters, in the same order.
CenterQuery BoardListScreenState::query() const
{
    CenterQuery query;
    query.emplace_back(u"search"_s, Json(core::utf8(m_search)));
    for (std::size_t i = 0; i < m_filters.size(); ++i)
        query.emplace_back(m_spec.filterKeys[i], Json(core::utf8(m_filters[i])));
    return query;
}

QVariantMap BoardListScreenState::exportRequest() const
{
    const QVariantMap filter = exportFilterOf(query());
    return {{u"path"_s, m_spec.exportPath},
            {u"baseName"_s, m_spec.exportBaseName},
            {u"formats"_s, QStringList{u"pdf"_s, u"xlsx"_s}},
            {u"filter"_s, filter}};
}

void BoardListScreenState::toggleView()
{
    m_board = !m_board;
    Q_EMIT viewChanged();
    refreshListIfShown();
}

// An unchanged text stops here, which spares a list request.
void BoardListScreenState::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT filtersChanged();
    refreshListIfShown();
}

void BoardListScreenState::setFilter(int index, const QString &value)
{
    m_filters.at(index) = value;
    Q_EMIT filtersChanged();
    refreshListIfShown();
}

void BoardListScreenState::refreshBoard()
{
    core::detach(loadBoard(false), lcMarketing(), m_spec.boardTask);
}

void BoardListScreenState::loadFirstBoard()
{
    core::detach(loadBoard(true), lcMarketing(), m_spec.boardTask);
}

void BoardListScreenState::reload()
{
    core::detach(loadBoard(true), lcMarketing(), m_spec.boardTask);
    reloadMore();
    refreshListIfShown();
}

void BoardListScreenState::detailClosed(bool changed)
{
    if (changed)
        reload();
}

// The form passed in must not be the one already held, since that one is deleted first.
void BoardListScreenState::openForm(FormPageState *form)
{
    delete m_form;
    m_form = form;
    connect(form, &FormPageState::finished, this, [this](const QVariant &) { reload(); });
    Q_EMIT formRequested(form);
}

void BoardListScreenState::refreshListIfShown()
{
    if (!m_board)
        core::detach(refreshList(), lcMarketing(), m_spec.listTask);
}

QCoro::Task<> BoardListScreenState::refreshList()
{
    co_await m_list->refresh();
}

// A fresh load blanks the board to its skeleton first, while a quiet one leaves the current
// columns up until the answer arrives.
QCoro::Task<> BoardListScreenState::loadBoard(bool fresh)
{
    QPointer<BoardListScreenState> self(this);
    const quint64 generation = ++m_boardGeneration;
    // On the very first load the phase is already the skeleton, so there is nothing to reset or
    // announce.
    if (fresh && (m_boardLoaded || !m_boardFailure.isEmpty())) {
        // A fresh load starts from the skeleton.
        m_boardLoaded = false;
        m_columns.clear();
        m_boardFailure.clear();
        Q_EMIT boardChanged();
    }
    try {
        const std::vector<Json> answer = co_await m_api.list(m_spec.boardPath);
        // With two loads running, the answer to load 1 is dropped once load 2 has raised the
        // counter, whichever arrives first.
        if (!self || generation != self->m_boardGeneration)
            co_return;
        m_columns = m_spec.columns(answer);
        m_boardLoaded = true;
        // A quiet load can follow a failed one without the reset above, so the old failure is
        // cleared here.
        m_boardFailure.clear();
    } catch (...) {
        if (!self || generation != self->m_boardGeneration)
            co_return;
        // A failed reload keeps the board that was shown.
        if (m_boardLoaded)
            co_return;
        // Reached only with no board on show: after a fresh load, or a quiet one before any
        // success.
        m_boardFailure = failureMap(std::current_exception());
    }
    Q_EMIT boardChanged();
}

} // namespace velto::center::marketing

#include "moc_board_list_screen_state.cpp"
