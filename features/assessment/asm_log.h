#pragma once

#include <QLoggingCategory>

namespace velto::assessment {

// The assessment feature's log category, "velto.assessment".
const QLoggingCategory &lcAssessment();

} // namespace velto::assessment
