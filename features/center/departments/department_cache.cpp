#include "features/center/departments/department_cache.h"

#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center {

DepartmentCache &DepartmentCache::instance()
{
    static DepartmentCache cache;
    return cache;
}

QCoro::Task<std::vector<core::Json>> DepartmentCache::get(CenterApi &api, bool refresh)
{
    const auto session = api.session();
    const QString owner = session ? session->id() : QString();
    // Handed out as a copy: a member named in co_return is moved out of by GCC 12.
    if (!refresh && m_rows && m_owner == owner) {
        std::vector<core::Json> kept = *m_rows;
        co_return kept;
    }
    const quint64 epoch = m_epoch;
    const QString path = u"/hris/departments"_s;
    std::vector<core::Json> rows = co_await api.list(path);
    // A sign-out while the answer travelled: the list is not the next user's.
    if (epoch == m_epoch) {
        m_rows = rows;
        m_owner = owner;
    }
    co_return rows;
}

void DepartmentCache::reset()
{
    m_rows.reset();
    m_owner.clear();
    ++m_epoch;
}

} // namespace velto::center
