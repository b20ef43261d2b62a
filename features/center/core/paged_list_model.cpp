/*
 * Holds the rows fetched so far and appends one page at a time. refresh() empties the list and
 * forces a load of the first page; scrolled() and retryMore() go through the unforced more(),
 * which does nothing while a page is loading or the list is complete. Page, error, loading and
 * done flags are shared by these paths, and stateChanged() tells the views when to read the state
 * texts again.
 */
#include "features/center/core/paged_list_model.h"

#include "core/async.h"
#include "core/json_variant.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center {

PagedListModel::PagedListModel(Fetch fetch, QObject *parent)
    : QAbstractListModel(parent), m_fetch(std::move(fetch))
{}

PagedListModel::~PagedListModel() = default;

int PagedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PagedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != RowRole)
        return {};
    return core::toVariant(m_rows[static_cast<std::size_t>(index.row())]);
}

QHash<int, QByteArray> PagedListModel::roleNames() const
{
    return {{RowRole, "row"}};
}

QCoro::Task<> PagedListModel::refresh()
{
    // Outdates a fetch still under way, whose answer would otherwise be added to the emptied list.
    ++m_generation;
    m_page = 0;
    m_done = false;
    m_error = nullptr;
    if (!m_rows.empty()) {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    // Forced, because an outdated fetch may still have m_loading set.
    co_await more(true);
}

QCoro::Task<> PagedListModel::more(bool force)
{
    if (!force && (m_loading || m_done))
        co_return;
    QPointer<PagedListModel> self(this);
    const int generation = m_generation;
    m_loading = true;
    m_error = nullptr;
    Q_EMIT stateChanged();
    try {
        // m_page counts the pages received, so the first request is for page 1, and a page that
        // failed is asked for again.
        const CenterPage page = co_await m_fetch(m_page + 1);
        // An outdated call leaves without touching m_loading, which by now belongs to the newer
        // call.
        if (!self || generation != m_generation)
            co_return;
        ++m_page;
        if (!page.rows.empty()) {
            const int first = static_cast<int>(m_rows.size());
            // The last index is inclusive and must be announced before the rows change: 20 rows
            // held and 20 new ones give 20 to 39.
            beginInsertRows({}, first, first + static_cast<int>(page.rows.size()) - 1);
            m_rows.insert(m_rows.end(), page.rows.begin(), page.rows.end());
            endInsertRows();
        }
        m_total = page.total;
        // An empty page also ends the list, or a total larger than the rows delivered would keep
        // scrolling asking for more.
        m_done = page.rows.empty() || static_cast<qint64>(m_rows.size()) >= m_total;
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        m_error = std::current_exception();
    }
    m_loading = false;
    Q_EMIT stateChanged();
}

void PagedListModel::scrolled(double position, double maxExtent)
{
    // Repeated scroll events near the end do not pile up requests, because more() returns at once
    // while one is running.
    if (position > maxExtent - kTrigger)
        core::detach(more(), lcCenter(), "next page");
}

// Drops the rows and starts over, whereas retryMore() keeps them and continues after the last page
// received.
void PagedListModel::retry()
{
    core::detach(refresh(), lcCenter(), "list refresh");
}

void PagedListModel::retryMore()
{
    core::detach(more(), lcCenter(), "next page");
}

void PagedListModel::setRowMember(int index, const char *key, const Json &value)
{
    if (index < 0 || index >= rowCount())
        return;
    // A missing key is created; a row that is neither an object nor null makes operator[] throw.
    m_rows[static_cast<std::size_t>(index)][key] = value;
    Q_EMIT dataChanged(this->index(index), this->index(index), {RowRole});
}

QString PagedListModel::placeholder() const
{
    if (!m_rows.empty())
        return {};
    if (m_error)
        return u"error"_s;
    if (m_loading)
        return u"skeleton"_s;
    return u"empty"_s;
}

QVariantMap PagedListModel::failure() const
{
    if (!m_error)
        return {};
    return failureMap(m_error);
}

QString PagedListModel::footer() const
{
    // placeholder() speaks for an empty list and this for a filled one, so the two never show
    // together.
    if (m_rows.empty())
        return {};
    if (m_loading)
        return u"spinner"_s;
    if (m_error)
        return u"error"_s;
    return m_done ? u"count"_s : QString();
}

QString PagedListModel::footerError() const
{
    return m_error && !m_rows.empty() ? errorText(m_error) : QString();
}

QString PagedListModel::footerText() const
{
    return u"%1 dari %2"_s.arg(m_rows.size()).arg(m_total);
}

} // namespace velto::center

#include "moc_paged_list_model.cpp"
