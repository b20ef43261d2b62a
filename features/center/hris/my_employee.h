#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace velto::center {
class CenterApi;
}

namespace velto::center::hris {

// The signed-in user's HR employee row ("/hris/employees/me"), fetched once per user: the answer
// (an empty map too) is kept; a failure is not kept and gives nothing. The row belongs to the
// user who was signed in when it was fetched and is dropped with that user's session.
class MyEmployee final
{
public:
    static MyEmployee &instance();

    QCoro::Task<std::optional<core::Json>> get(CenterApi &api);
    void reset();

private:
    MyEmployee() = default;

    std::optional<core::Json> m_row;
    QString m_owner; // the Center user the row was fetched for
    quint64 m_epoch = 0;
};

} // namespace velto::center::hris
