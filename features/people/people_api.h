#pragma once

#include "core/async_value.h"
#include "core/json.h"
#include "features/people/people_models.h"

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <exception>

#include <optional>

namespace velto::core {
class VovOda;
}

namespace velto::people {

// The directory's requests: the whole directory in one answer, and the change of one person's
// employment data. Failures reach the caller as the API client raises them.
class PeopleApi final
{
public:
    explicit PeopleApi(core::VovOda &api) : m_api(api) {}

    // The process facade (or the one setInstance() installed).
    static PeopleApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(PeopleApi *api);

    // GET "/people", with {"fresh": "1"} when fresh; throws PeopleTypeError on a wrong shape.
    QCoro::Task<PeopleDirectory> load(bool fresh);
    // Whether the next load asks for fresh data; clears the flag.
    [[nodiscard]] bool takeFresh();
    void setFreshNext() { m_freshNext = true; }
    // PATCH "/people/<id>/employment" with {"fields", "baseVersion"?}; the reply unchanged.
    QCoro::Task<core::Json> updateEmployment(QString id, core::Json fields,
                                             std::optional<qint64> baseVersion);

private:
    core::VovOda &m_api;
    bool m_freshNext = false;
};

using PeopleDirectoryValue = core::AsyncValue<PeopleDirectory>;

// The application-wide directory, held from the first screen that needs it until the user signs
// out; owned by the session scope.
[[nodiscard]] PeopleDirectoryValue &peopleDirectory();

// Reloads the directory asking the server for fresh data and waits for the reload; never fails
// (the watching screens show an error).
QCoro::Task<> refreshPeople();

// A load's failure as the error panels read it: {message, code, status}.
[[nodiscard]] QVariantMap failureMap(std::exception_ptr error);

} // namespace velto::people
