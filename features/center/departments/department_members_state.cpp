/*
 * Pages through the employees of one department and turns each row into a card. The list's loader
 * reads m_name when a page is asked for, so setName stores the name before it refreshes; setting
 * the same name again loads nothing.
 */
#include "features/center/departments/department_members_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {

DepartmentMembersState::DepartmentMembersState(QObject *parent)
    : DepartmentMembersState(CenterApi::instance(), parent)
{}

DepartmentMembersState::DepartmentMembersState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    QPointer<CenterApi> client(&m_api);
    m_list = new PagedListModel(
        [this, client](int page) -> QCoro::Task<CenterPage> {
            // Uses the shared CenterApi when the one this object was built with has been
            // destroyed.
            CenterApi &center = client ? *client : CenterApi::instance();
            const CenterQuery query{{u"department"_s, Json(m_name.toStdString())},
                                    {u"page"_s, Json(page)},
                                    {u"per_page"_s, Json(50)}};
            const QString path = u"/hris/employees"_s;
            CenterPage answer = co_await center.page(path, query);
            co_return answer;
        },
        this);
}

void DepartmentMembersState::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
    core::detach(m_list->refresh(), lcCenter(), "department members");
}

// An index outside the loaded rows gives an empty map: with 50 rows loaded, 49 is the last card
// and 50 gives none. The whole record travels along under "row", and the initials are taken from
// the same full name as the title.
QVariantMap DepartmentMembersState::card(int index) const
{
    const auto &rows = m_list->rows();
    if (index < 0 || index >= int(rows.size()))
        return {};
    const Json &row = rows[std::size_t(index)];
    const QString name = fmt::s(core::memberOf(row, "full_name"));
    return {{u"id"_s, fmt::s(core::memberOf(row, "id"))},
            {u"row"_s, core::toVariant(row)},
            {u"title"_s, name},
            {u"subtitle"_s, fmt::s(core::memberOf(row, "position"))},
            {u"avatar"_s, fmt::s(core::memberOf(row, "avatar_url")).trimmed()},
            {u"initials"_s, fmt::initialsOf(name)}};
}

} // namespace velto::center

#include "moc_department_members_state.cpp"
