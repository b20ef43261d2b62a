#pragma once

#include "features/assessment/asm_models.h"

#include <QString>

#include <optional>

namespace velto::assessment {

// The record one assessment screen hands to the next with its navigation (the intro's fresh
// attempt to the runner, the runner's result to the result screen), kept on the C++ side so
// that it never passes through QML. One of each kind waits at a time; taking it for another id
// finds nothing, and the screen then fetches its record itself.
void handAttempt(AttemptView view);
[[nodiscard]] std::optional<AttemptView> takeAttempt(const QString &attemptId);
void handResult(const QString &attemptId, ResultView view);
[[nodiscard]] std::optional<ResultView> takeResult(const QString &attemptId);
// A certificate handed to its screen by the hub, the result or the badge screens.
void handCertificate(CertSummary certificate);
[[nodiscard]] std::optional<CertSummary> takeCertificate(const QString &code);

} // namespace velto::assessment
