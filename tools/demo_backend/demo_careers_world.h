#pragma once

// The records the recruitment and job-board areas of the demo share.
#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace velto::test {
class FakeBackend;
class Responder;
struct RecordedRequest;
using Handler = std::function<void(const RecordedRequest &, Responder)>;
} // namespace velto::test

namespace velto::demo {

// The recruitment world: every answer is computed from these records.
struct CareersWorld
{
    std::string role;
    // The signed-in user: who acts on the applicants and jobs, and who applies herself.
    std::string meName, meEmail;
    core::Json jobs = core::Json::array();
    core::Json applicants = core::Json::array();
    core::Json applications = core::Json::array(); // the user's own
    core::Json savedCv = core::Json::object();
    QByteArray defaultPoster;
    std::map<std::string, QByteArray> posters;
    int nextApplicant = 101;
    int nextInterview = 501;
    int nextJob = 31;
    int nextCode = 6001;
};

// A moment `days` from now at hh:mm local time, as the server writes it ("yyyy-MM-dd hh:mm:ss",
// UTC).
[[nodiscard]] std::string careersAt(int days, int hour, int minute = 0);
// A member's text ("" for absent or null; numbers in JSON form).
[[nodiscard]] std::string careersText(const core::Json &map, const char *key);
[[nodiscard]] core::Json *careersJob(CareersWorld &world, const std::string &idOrSlug);
[[nodiscard]] core::Json *careersApplicant(CareersWorld &world, const std::string &id);
// Adds an event of a type to an applicant's timeline (newest first).
void careersLog(const CareersWorld &world, core::Json &applicant, const std::string &type,
                const std::string &text);
[[nodiscard]] core::Json careersJobView(const CareersWorld &world, const core::Json &job);
[[nodiscard]] core::Json careersApplicantRow(const core::Json &applicant);
// The part of a path after prefix, decoded.
[[nodiscard]] std::string careersRest(const test::RecordedRequest &request, const QString &prefix);
using CareersHandler =
    std::function<void(CareersWorld &, const test::RecordedRequest &, test::Responder)>;
// Every admin path asks the role first, as the server does.
[[nodiscard]] test::Handler careersGuarded(const std::shared_ptr<CareersWorld> &world,
                                           CareersHandler handler);
// The recruiters' job postings under "/careers/admin/jobs" and the writing assistant.
void careersInstallJobs(test::FakeBackend &backend, const std::shared_ptr<CareersWorld> &world);
// The recruiters' paths under "/careers".
void careersInstallAdmin(test::FakeBackend &backend, const std::shared_ptr<CareersWorld> &world);

} // namespace velto::demo
