#pragma once

#include <QLoggingCategory>

namespace velto::careers {

// Paths and counts only: never an applicant's data, a CV or a password handed out.
Q_DECLARE_LOGGING_CATEGORY(lcCareers)

} // namespace velto::careers
