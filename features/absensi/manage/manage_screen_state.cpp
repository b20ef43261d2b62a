/*
 * Loads the access meta for the management screen and then the number of pending exceptions.
 * loadMeta clears the last error and starts fetchMeta, which on success swaps in a new ManageMeta
 * and starts fetchPending. A failed meta request sets the error text and leaves an earlier meta in
 * place.
 */
#include "features/absensi/manage/manage_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_log.h"
#include "features/absensi/manage/manage_meta.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi::manage {

ManageScreenState::ManageScreenState(QObject *parent) : QObject(parent)
{
    loadMeta();
}

ManageScreenState::~ManageScreenState() = default;

QString ManageScreenState::subtitle() const
{
    if (!m_meta)
        return {};
    return (m_meta->isAdmin() ? u"Admin Diradiv · "_s : u"Projek Leader · "_s) +
           m_meta->actorName();
}

int ManageScreenState::tabIndexFor(const QString &tab)
{
    static const QStringList labels = {u"hari ini"_s, u"tinjauan"_s, u"pegawai"_s,
                                       u"diradiv"_s,  u"laporan"_s,  u"master"_s};
    const QString wanted = tab.toLower();
    // The records tab also answers to the plain word its links use.
    if (wanted == u"absensi"_s)
        return 3;
    // The list order is the tab order: "Pegawai" gives 2, and an empty or unknown text gives 0.
    const auto index = labels.indexOf(wanted);
    return index < 0 ? 0 : static_cast<int>(index);
}

void ManageScreenState::loadMeta()
{
    if (!m_error.isEmpty()) {
        m_error.clear();
        Q_EMIT errorChanged();
    }
    core::detach(fetchMeta(), lcAbsensi(), "Manage.meta");
}

QCoro::Task<> ManageScreenState::fetchMeta()
{
    // The screen can be destroyed while the request is under way, so this guard is tested before a
    // member is touched again.
    QPointer<ManageScreenState> self(this);
    std::optional<Json> answer;
    QString failure;
    try {
        answer = co_await absensiApi().get(u"/absensi/manage/meta"_s);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    if (!self)
        co_return;
    if (!answer) {
        m_error = failure;
        Q_EMIT errorChanged();
        co_return;
    }
    // metaChanged goes out while the old meta still exists, and deleteLater leaves it alive until
    // the event loop runs again, so bindings can move to the new object first.
    ManageMeta *old = m_meta;
    m_meta = new ManageMeta(std::move(*answer), this);
    Q_EMIT metaChanged();
    if (old)
        old->deleteLater();
    core::detach(fetchPending(), lcAbsensi(), "Manage.pending");
}

QCoro::Task<> ManageScreenState::fetchPending()
{
    QPointer<ManageScreenState> self(this);
    QUrlQuery query;
    query.addQueryItem(u"status"_s, u"pending"_s);
    // Only the counts of the answer are read, so one row per page is enough.
    query.addQueryItem(u"per_page"_s, u"1"_s);
    std::optional<Json> answer;
    try {
        answer = co_await absensiApi().get(u"/absensi/manage/exceptions"_s, query);
    } catch (const std::exception &) {
        // The counter keeps its value.
    }
    if (!self || !answer)
        co_return;
    // An answer without a numeric count sets 0, whereas a failed request has already returned and
    // left the number as it was.
    const Json &pending = core::memberOf(core::memberOf(*answer, "counts"), "pending");
    setPendingCount(pending.is_number() ? static_cast<int>(std::trunc(pending.get<double>())) : 0);
}

void ManageScreenState::setPendingCount(int count)
{
    if (count == m_pending)
        return;
    m_pending = count;
    Q_EMIT pendingCountChanged();
}

} // namespace velto::absensi::manage
