/*
 * Declares lcOrg so that several sources can share one category.
 */
#pragma once

#include <QLoggingCategory>

namespace velto::org {

Q_DECLARE_LOGGING_CATEGORY(lcOrg)

} // namespace velto::org
