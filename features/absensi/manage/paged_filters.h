#pragma once

#include "features/absensi/absensi_common.h"

#include <QPointer>
#include <QString>
#include <QUrlQuery>

namespace velto::absensi::manage {

class ManageMeta;

// The selection shared by the paged administration lists: a period, a project ("" for all) and
// a search text, with the rule for the project button's name.
struct PagedFilters
{
    DateRange range;
    QString projectId;
    QString search;

    // from and to, id_proyek when a project is chosen, and the trimmed search under searchKey
    // when it is not empty.
    [[nodiscard]] QUrlQuery query(const QString &searchKey = QStringLiteral("q")) const;
    // The project button: for an admin the chosen project's name ("Semua projek" for none,
    // "Projek" for an id the meta does not know); for a project leader the first project's name
    // ("Projek saya" without any).
    [[nodiscard]] QString projectName(const ManageMeta *meta) const;
};

} // namespace velto::absensi::manage
