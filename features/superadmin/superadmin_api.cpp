/*
 * Wraps the feature flag endpoints of the main API in coroutines, one request per call. Calls that
 * return a list pass the answer through listOf(), which checks its shape, while the others hand
 * back the raw JSON for the caller to interpret. Errors are not caught here, so they surface where
 * the task is awaited.
 */
#include "features/superadmin/superadmin_api.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::superadmin {

namespace {

constexpr auto kMalformed = u"Respons server tidak valid. Periksa koneksi Anda.";

} // namespace

SuperadminApi &SuperadminApi::instance()
{
    static SuperadminApi api;
    return api;
}

core::VovOda &SuperadminApi::api() const
{
    // Looked up on each call, so a facade built without a client does not touch the process client
    // until its first request.
    return m_api ? *m_api : core::VovOda::instance();
}

std::vector<core::Json> SuperadminApi::listOf(const core::Json &answer, const char *member)
{
    std::vector<core::Json> rows;
    if (!answer.is_object())
        return rows;
    const auto found = answer.find(member);
    if (found == answer.end() || found->is_null())
        return rows;
    // {"users": null} gives an empty list, but {"users": {}} throws, and so does one stray number
    // among the objects: callers get a whole list of objects or a failure, never a part.
    if (!found->is_array())
        throw core::ApiException(0, QString::fromUtf16(kMalformed));
    rows.reserve(found->size());
    for (const auto &row : *found) {
        if (!row.is_object())
            throw core::ApiException(0, QString::fromUtf16(kMalformed));
        rows.push_back(row);
    }
    return rows;
}

QCoro::Task<std::vector<core::Json>> SuperadminApi::features()
{
    const QString path = u"/superadmin/features"_s;
    const core::Json answer = co_await api().get(path);
    co_return listOf(answer, "features");
}

QCoro::Task<core::Json> SuperadminApi::options()
{
    const QString path = u"/superadmin/features/options"_s;
    co_return co_await api().get(path);
}

QCoro::Task<core::Json> SuperadminApi::save(QString key, core::Json body)
{
    const QString path = u"/superadmin/features/"_s + core::pathSegment(key);
    co_return co_await api().put(path, std::move(body));
}

QCoro::Task<std::vector<core::Json>> SuperadminApi::users(QString q)
{
    QUrlQuery query;
    query.addQueryItem(u"q"_s, q);
    // At most 15 matches are requested, and there is no paging.
    query.addQueryItem(u"limit"_s, u"15"_s);
    const QString path = u"/superadmin/features/users"_s;
    const core::Json answer = co_await api().get(path, query);
    co_return listOf(answer, "users");
}

QCoro::Task<std::vector<core::Json>> SuperadminApi::audit()
{
    QUrlQuery query;
    query.addQueryItem(u"limit"_s, u"100"_s);
    const QString path = u"/superadmin/features/audit"_s;
    const core::Json answer = co_await api().get(path, query);
    co_return listOf(answer, "entries");
}

QCoro::Task<core::Json> SuperadminApi::preview(QString sub)
{
    const QString path = u"/superadmin/features/preview/"_s + core::pathSegment(sub);
    co_return co_await api().get(path);
}

} // namespace velto::superadmin
