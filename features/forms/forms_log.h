#pragma once

#include <QLoggingCategory>

namespace velto::forms {

// The forms feature's log category, "velto.forms".
const QLoggingCategory &lcForms();

} // namespace velto::forms
