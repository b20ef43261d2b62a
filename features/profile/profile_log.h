/*
 * Declares the lcProfile accessor so several sources share one logging category.
 */
#pragma once

#include <QLoggingCategory>

namespace velto::profile {

Q_DECLARE_LOGGING_CATEGORY(lcProfile)

} // namespace velto::profile
