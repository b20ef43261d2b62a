#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::superadmin {

// The console's calls for feature flags on the main API: the flag list, the editor's options,
// saving one flag, the user search, the audit trail and one user's preview. It keeps nothing
// between calls; every failure reaches the caller as the client's ApiException, and a list that
// is neither a list of objects nor missing fails the call too.
class SuperadminApi final
{
public:
    // A facade over api (null: the process client).
    explicit SuperadminApi(core::VovOda *api = nullptr) : m_api(api) {}

    static SuperadminApi &instance();

    QCoro::Task<std::vector<core::Json>> features();
    QCoro::Task<core::Json> options();
    // The flag key goes into the path as one encoded segment, so a key can never reach another
    // resource.
    QCoro::Task<core::Json> save(QString key, core::Json body);
    QCoro::Task<std::vector<core::Json>> users(QString q);
    QCoro::Task<std::vector<core::Json>> audit();
    QCoro::Task<core::Json> preview(QString sub);

    // The list under member of answer: empty when missing or null; throws ApiException (status 0)
    // when it is another value or holds an element that is not an object.
    [[nodiscard]] static std::vector<core::Json> listOf(const core::Json &answer,
                                                        const char *member);

private:
    [[nodiscard]] core::VovOda &api() const;

    core::VovOda *m_api;
};

} // namespace velto::superadmin
