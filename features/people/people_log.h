/*
 * Declares the logging category that the people sources share.
 */
#pragma once

#include <QLoggingCategory>

namespace velto::people {

Q_DECLARE_LOGGING_CATEGORY(lcPeople)

} // namespace velto::people
