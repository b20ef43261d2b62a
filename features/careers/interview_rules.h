#pragma once

#include "core/json.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <variant>

// The rules of the interview sheets: which kind of session comes next, the body of a planned
// session and of its result.
namespace velto::careers {

// What the schedule sheet collects.
struct InterviewPlan
{
    QString kind;
    QDate date;
    QTime time;
    int durationMin = 60;
    QString mode = QStringLiteral("online");
    QString location;
    QString joinUrl;
    bool createMeet = true;
    bool meetConnected = false;
    QString interviewer;
    QString notes;
    bool notify = true;
};

// The kind a new session starts with, from the applicant's stage and earlier sessions.
[[nodiscard]] QString suggestedKind(const core::Json &applicant);
// The schedule body, or the text of what is missing.
[[nodiscard]] std::variant<core::Json, QString> scheduleBody(const InterviewPlan &plan);
// "09.00 <zone> · 45 menit", the zone being the device's own abbreviation.
[[nodiscard]] QString timeLabel(const QTime &time, int durationMin);
// The result body: status, score (null without one), recommendation, notes.
[[nodiscard]] core::Json resultBody(const QString &status, std::optional<int> score,
                                    const QString &recommendation, const QString &notes);

} // namespace velto::careers
