/*
 * Turns a period, project and search selection into request parameters and into the text of the
 * project button. Both methods only read the struct, so the state that owns the filters must
 * reload its list after changing a field.
 */
#include "features/absensi/manage/paged_filters.h"

#include "core/json_text.h"
#include "features/absensi/manage/manage_meta.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::absensi::manage {

QUrlQuery PagedFilters::query(const QString &searchKey) const
{
    QUrlQuery query;
    query.addQueryItem(u"from"_s, ymd(range.start));
    query.addQueryItem(u"to"_s, ymd(range.end));
    if (!projectId.isEmpty())
        query.addQueryItem(u"id_proyek"_s, projectId);
    if (const QString trimmed = search.trimmed(); !trimmed.isEmpty())
        query.addQueryItem(searchKey, trimmed);
    return query;
}

QString PagedFilters::projectName(const ManageMeta *meta) const
{
    const auto projects = meta ? meta->objects("projects") : std::vector<core::Json>();
    // The chosen projectId counts only for an admin. A null meta takes the path below with an
    // empty list and gives "Projek saya", even when a project id is set.
    if (meta && meta->isAdmin()) {
        if (projectId.isEmpty())
            return u"Semua projek"_s;
        for (const auto &project : projects) {
            if (textOf(core::memberOf(project, "id_proyek")) == projectId)
                return core::memberText(project, "nama_proyek", QString());
        }
        return u"Projek"_s;
    }
    if (projects.empty())
        return u"Projek saya"_s;
    return core::memberText(projects.front(), "nama_proyek", QString());
}

} // namespace velto::absensi::manage
