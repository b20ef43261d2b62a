/*
 * Builds the forms log category on the first call and shares it afterwards.
 */
#include "features/forms/forms_log.h"

namespace velto::forms {

const QLoggingCategory &lcForms()
{
    static const QLoggingCategory category("velto.forms");
    return category;
}

} // namespace velto::forms
