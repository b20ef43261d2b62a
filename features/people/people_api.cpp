/*
 * Sends the people requests and holds the one directory value that the screens share. The value's
 * loader asks PeopleApi for the directory and consumes the fresh flag as it starts, so
 * refreshPeople() has to set that flag before it triggers the reload. The session scope is given a
 * callback that resets the value.
 */
#include "features/people/people_api.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/session_scope.h"

#include <nlohmann/json.hpp>

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

namespace {
PeopleApi *g_instance = nullptr;

// Built outside the coroutine: a braced list in one trips GCC 12.
QString employmentPath(const QString &id)
{
    return core::apiPath({u"people"_s, id, u"employment"_s});
}
} // namespace

PeopleApi &PeopleApi::instance()
{
    // With a replacement installed, the process facade is not built by this call.
    if (g_instance)
        return *g_instance;
    static PeopleApi api(core::VovOda::instance());
    return api;
}

void PeopleApi::setInstance(PeopleApi *api)
{
    g_instance = api;
}

QCoro::Task<PeopleDirectory> PeopleApi::load(bool fresh)
{
    QUrlQuery query;
    if (fresh)
        query.addQueryItem(u"fresh"_s, u"1"_s);
    core::Json answer = co_await m_api.get(u"/people"_s, query);
    co_return PeopleDirectory::fromJson(std::move(answer));
}

bool PeopleApi::takeFresh()
{
    // Reading and clearing in one step lets one request for fresh data serve a single load.
    return std::exchange(m_freshNext, false);
}

QCoro::Task<core::Json> PeopleApi::updateEmployment(QString id, core::Json fields,
                                                    std::optional<qint64> baseVersion)
{
    core::Json body = core::Json::object();
    body["fields"] = std::move(fields);
    // The version is left out of the body entirely when the caller has none, not sent as null.
    if (baseVersion)
        body["baseVersion"] = *baseVersion;
    co_return co_await m_api.patch(employmentPath(id), std::move(body));
}

PeopleDirectoryValue &peopleDirectory()
{
    static PeopleDirectoryValue *value = [] {
        auto *created = new PeopleDirectoryValue([]() -> QCoro::Task<PeopleDirectory> {
            // Looked up on each load, so a facade installed later is used from the next load on.
            PeopleApi &api = PeopleApi::instance();
            // The flag is taken as the load starts, so each refresh's load asks for fresh data.
            co_return co_await api.load(api.takeFresh());
        });
        core::SessionScope::instance().add(u"people directory"_s, [created] { created->reset(); });
        return created;
    }();
    return *value;
}

QCoro::Task<> refreshPeople()
{
    PeopleApi::instance().setFreshNext();
    co_await peopleDirectory().refresh();
}

} // namespace velto::people
