#include "features/center/hris/my_employee.h"

#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::hris {

namespace {

QString ownerOf(const CenterApi &api)
{
    const auto session = api.session();
    return session ? session->id() : QString();
}

} // namespace

MyEmployee &MyEmployee::instance()
{
    static MyEmployee cache;
    return cache;
}

QCoro::Task<std::optional<core::Json>> MyEmployee::get(CenterApi &api)
{
    const QString owner = ownerOf(api);
    // Handed out as a copy: a member named in co_return is moved out of by GCC 12.
    if (m_row && m_owner == owner) {
        std::optional<core::Json> kept = m_row;
        co_return kept;
    }
    const quint64 epoch = m_epoch;
    try {
        core::Json row = co_await api.obj(u"/hris/employees/me"_s);
        // A sign-out while the answer travelled: it is not the next user's row.
        if (epoch != m_epoch)
            co_return std::nullopt;
        m_row = row;
        m_owner = owner;
        co_return row;
    } catch (...) {
        co_return std::nullopt;
    }
}

void MyEmployee::reset()
{
    m_row.reset();
    m_owner.clear();
    ++m_epoch;
}

} // namespace velto::center::hris
