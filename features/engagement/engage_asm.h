#pragma once

#include "features/assessment/assessment_api.h"

#include <QSet>
#include <QVariantMap>

#include <optional>

namespace velto::engage {

// The certificate that belongs to a competency badge: of the unrevoked certificates of its track
// and level, the valid ones first, then the newest issued; none when there is none.
[[nodiscard]] std::optional<assessment::CertSummary>
certFor(const assessment::AsmBadge &badge, const QList<assessment::CertSummary> &certificates);

// One competency badge row of the badges screen: the badge's fields with isNew, details ("Diraih
// <day> · skor <n>"), the accessible label, the certificate flag and where a tap goes.
[[nodiscard]] QVariantMap asmBadgeRow(const assessment::AsmBadge &badge, bool isNew,
                                      const QList<assessment::CertSummary> &certificates);

// The assessment feature is switched on for the signed-in user.
[[nodiscard]] bool assessmentEnabled();
// Tests fix the answer of assessmentEnabled; none reads the feature set again.
void setAssessmentEnabledOverride(std::optional<bool> enabled);

} // namespace velto::engage
