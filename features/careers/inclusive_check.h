#pragma once

#include <QStringList>

namespace velto::careers {

// The messages of the inclusive-language rules (age limit, sex, appearance, marital status,
// body measurements, religion/ethnicity/race) that match anywhere in the texts, joined with line
// breaks; each message once, in rule order.
[[nodiscard]] QStringList inclusivityIssues(const QStringList &texts);

} // namespace velto::careers
