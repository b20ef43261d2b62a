#pragma once

#include "features/meet/meet_followups.h"
#include "features/recorder/recorder_models.h"

#include <optional>
#include <vector>

namespace velto::recorder {

// A due date "yyyy-MM-dd" from a deadline as written: an ISO date, a day/month/year date, or an
// Indonesian date in words; nothing otherwise.
[[nodiscard]] std::optional<QString> dueFrom(const QString &text);
// The id of a draft from its task text (case and surrounding spaces ignored).
[[nodiscard]] QString stableHash(const QString &text);
// The recording's people who can own a task: the recorder first ("__me__"), then attendees with
// an e-mail.
[[nodiscard]] std::vector<meet::FollowupPerson> followupPeople(const Recording &recording);
// The identity of the person the written PIC names, or nothing.
[[nodiscard]] std::optional<QString> matchAttendee(const QString &pic,
                                                   const std::vector<meet::FollowupPerson> &people);
// One draft per action item of the minutes.
[[nodiscard]] std::vector<meet::FollowupDraft> followupDrafts(const Recording &recording);
// The body of POST "/recorder/followups".
[[nodiscard]] Json followupBody(const Recording &recording,
                                const std::vector<meet::FollowupDraft> &drafts);
// What the sheet shows of the reply.
[[nodiscard]] meet::FollowupOutcome followupOutcome(const Json &reply);

} // namespace velto::recorder
