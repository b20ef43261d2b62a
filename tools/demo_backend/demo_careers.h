#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// Recruitment and the job board, over one set of records: postings in every status with their
// posters, applicants of the demo cast in every stage (AI scores, ratings, interviews, notes and
// a timeline), the agenda and the summary counted from them; the recruiters' actions (stage
// moves, bulk moves with one refused applicant, screening, interviews, notices, acceptance, job
// edits and status changes, AI copy) change those records; on the board the user lists the open
// postings, reads one and applies, which adds a new applicant. The user is HR; with the role
// taken away ("role": "user" in "careers.json") every admin path refuses, as the server does.
void installDemoCareers(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
