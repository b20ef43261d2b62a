#pragma once

#include "core/json.h"

#include <QString>

#include <array>
#include <optional>

namespace velto::core {
class ApiException;
}

namespace velto::ai {

struct AiJob;

// Today's credits from the AI usage map.
struct UsageToday
{
    double used = 0;
    std::optional<double> limit;
    std::optional<double> remaining;

    [[nodiscard]] static UsageToday parse(const core::Json &usage);
    // The share of the limit spent, 0..1; 0 without a limit.
    [[nodiscard]] double share() const;
    // "Sisa 38 dari 50 kredit hari ini", or "12 kredit hari ini" without a limit.
    [[nodiscard]] QString text() const;
};

// How full the meter is, for its colour.
enum class UsageLevel {
    Normal,
    Warning,
    Exhausted,
};
[[nodiscard]] UsageLevel usageLevel(double share);

// A number as the limit texts write it: "12", "2.5".
[[nodiscard]] QString numberText(double value);

// The user's text for an AI limit refusal ("quota_exceeded", "rate_limited", "ai_blocked");
// nothing for any other code.
[[nodiscard]] std::optional<QString> aiLimitMessage(const std::optional<QString> &code,
                                                    const core::Json *body, const QString &message);
// The text of a failed AI request: the limit text, else the failure's own message.
[[nodiscard]] QString aiErrorMessage(const core::ApiException &error);

// One answer depth.
struct AiDepth
{
    const char16_t *id;
    const char16_t *label;
    const char16_t *description;
};
extern const std::array<AiDepth, 4> aiDepths;

[[nodiscard]] QString depthLabel(const QString &id);
// Whether depth may be used under the user's maximum (none: no maximum).
[[nodiscard]] bool depthAllowed(const QString &depth, const std::optional<QString> &maxDepth);

// The tone of a job's status pill.
enum class JobTone {
    Ok,
    Bad,
    Info,
    Neutral,
};
[[nodiscard]] JobTone jobTone(const AiJob &job);

} // namespace velto::ai
