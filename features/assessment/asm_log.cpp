/*
 * Provides one logging category, built on the first call and then shared.
 */
#include "features/assessment/asm_log.h"

namespace velto::assessment {

const QLoggingCategory &lcAssessment()
{
    static const QLoggingCategory category("velto.assessment");
    return category;
}

} // namespace velto::assessment
