/*
 * Suggests the next kind of interview and builds the JSON bodies for planning a session and
 * recording its result. scheduleBody() checks the sheet first and returns either the body or a
 * message for the user, so a caller has to test which of the two it got.
 */
#include "features/careers/interview_rules.h"

#include "core/json_text.h"
#include "features/careers/careers_vocabulary.h"

#include <QDateTime>
#include <QTimeZone>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

QString suggestedKind(const core::Json &applicant)
{
    QStringList kinds;
    for (const core::Json &interview : asMaps(core::memberOf(applicant, "interviews")))
        kinds << textAt(interview, "kind");
    // In screening without an earlier "psikotes" that comes first. Otherwise the sequence is "hr",
    // then "user", then "teknis": earlier kinds {"hr"} give "user", {"hr", "user"} give "teknis".
    if (!kinds.contains(u"psikotes"_s) && textAt(applicant, "stage") == u"screening"_s)
        return u"psikotes"_s;
    if (kinds.contains(u"hr"_s))
        return kinds.contains(u"user"_s) ? u"teknis"_s : u"user"_s;
    return u"hr"_s;
}

std::variant<core::Json, QString> scheduleBody(const InterviewPlan &plan)
{
    const bool offline = plan.mode == u"offline"_s;
    // A room is created only when it is both wanted and possible. createMeet defaults to true, so
    // without a connected account the user must still supply a link.
    const bool autoRoom = !offline && plan.createMeet && plan.meetConnected;
    const QString location = plan.location.trimmed();
    const QString link = plan.joinUrl.trimmed();
    if (offline && location.isEmpty())
        return u"Isi lokasi sesi tatap muka"_s;
    if (!offline && !autoRoom && link.isEmpty())
        return u"Isi tautan meeting"_s;
    const QDateTime start(plan.date, plan.time, Qt::LocalTime);
    core::Json body = core::Json::object();
    body["kind"] = core::utf8(plan.kind);
    // The chosen date and time are the device's local time and are sent in UTC: 09:00 at UTC+7
    // goes out as 02:00:00.000Z.
    body["scheduled_at"] = core::utf8(start.toUTC().toString(Qt::ISODateWithMs));
    body["duration_min"] = plan.durationMin;
    body["mode"] = offline ? "offline" : "online";
    // The field that the mode does not use is sent empty, so a place or link typed before
    // switching modes is not passed on.
    body["location"] = offline ? core::utf8(location) : std::string();
    body["join_url"] = offline || autoRoom ? std::string() : core::utf8(link);
    body["create_meet"] = autoRoom;
    body["interviewer"] = core::utf8(plan.interviewer.trimmed());
    body["notes"] = core::utf8(plan.notes.trimmed());
    body["notify"] = plan.notify;
    return body;
}

QString timeLabel(const QTime &time, int durationMin)
{
    // The time is the device's own; its zone is named as the device names it, not assumed.
    const QString zone = QDateTime::currentDateTime().timeZoneAbbreviation();
    return time.toString(u"HH.mm"_s) + u' ' + zone + u" · "_s + QString::number(durationMin) +
           u" menit"_s;
}

core::Json resultBody(const QString &status, std::optional<int> score,
                      const QString &recommendation, const QString &notes)
{
    core::Json body = core::Json::object();
    body["status"] = core::utf8(status);
    // Without a score the member is present as null; a score of 0 remains a real score.
    body["score"] = score ? core::Json(*score) : core::Json();
    body["recommendation"] = core::utf8(recommendation);
    body["notes"] = core::utf8(notes.trimmed());
    return body;
}

} // namespace velto::careers
