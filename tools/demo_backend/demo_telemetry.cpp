/*
 * Takes in error reports over POST "/telemetry/errors", prints them to stderr one line each and
 * keeps the newest in memory for GET on the same path. Both handlers share one deque through a
 * shared_ptr, which lives as long as they do. Text from a report passes through telemetryLine()
 * before it is printed, so that one report stays one line.
 */
#include "tools/demo_backend/demo_telemetry.h"

#include "tests/support/fake_backend.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

using core::Json;

// The program sends at most 60 reports a run; a long session with restarts keeps the newest.
constexpr std::size_t kTelemetryKept = 500;

// Gives an empty string for a missing member or one that is not a string, so an oddly shaped
// report can still be logged.
std::string telemetryField(const Json &entry, const char *name)
{
    const auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One line of the log: line breaks of a message or stack would start lines the walks read as
// requests.
std::string telemetryLine(std::string text)
{
    for (char &c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// Names the place of the error by the context's "during", or else by the first 200 bytes of the
// stack. An empty route prints as "-", which keeps the line's fields in their positions.
void logTelemetryEntry(const Json &entry)
{
    std::string where;
    if (const auto context = entry.find("context"); context != entry.end() && context->is_object())
        where = telemetryField(*context, "during");
    if (where.empty())
        where = telemetryField(entry, "stack").substr(0, 200);
    const std::string route = telemetryField(entry, "route");
    std::fprintf(
        stderr, "telemetry %s %s: %s (%s)\n", telemetryLine(telemetryField(entry, "kind")).c_str(),
        route.empty() ? "-" : telemetryLine(route).c_str(),
        telemetryLine(telemetryField(entry, "message")).c_str(), telemetryLine(where).c_str());
}

} // namespace

void installDemoTelemetry(test::FakeBackend &backend)
{
    auto kept = std::make_shared<std::deque<Json>>();
    backend.on("POST", u"/telemetry/errors"_s,
               [kept](const test::RecordedRequest &request, test::Responder r) {
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                   }
                   // find() is called just for an object; a body that failed to parse is still
                   // null and ends in the 400 below.
                   const auto errors = body.is_object() ? body.find("errors") : body.end();
                   if (!body.is_object() || errors == body.end() || !errors->is_array()) {
                       r.json(400, {{"error", "Isi laporan tidak valid."}});
                       return;
                   }
                   int received = 0;
                   for (const Json &entry : *errors) {
                       // Entries that are not objects are skipped and left out of the count: three
                       // entries with a bare number among them answer "received": 2.
                       if (!entry.is_object())
                           continue;
                       logTelemetryEntry(entry);
                       kept->push_back(entry);
                       // Trimmed after each insertion, so the 501st report pushes out the oldest
                       // even in the middle of a batch.
                       if (kept->size() > kTelemetryKept)
                           kept->pop_front();
                       ++received;
                   }
                   // Flushed before the reply, so the lines have left the program's buffer when
                   // the client gets its 200.
                   std::fflush(stderr);
                   r.json(200, {{"received", received}});
               });
    backend.on("GET", u"/telemetry/errors"_s,
               [kept](const test::RecordedRequest &, test::Responder r) {
                   // Copies the reports oldest first; reading does not empty the store.
                   Json errors = Json::array();
                   for (const Json &entry : *kept)
                       errors.push_back(entry);
                   r.json(200, {{"errors", std::move(errors)}});
               });
}

} // namespace velto::demo
