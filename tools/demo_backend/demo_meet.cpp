#include "tools/demo_backend/demo_meet.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDir>

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

void installDemoMeetings(test::FakeBackend &backend, const QString &dataDir)
{
    const QDir data(dataDir);
    auto list = std::make_shared<Json>(readJsonFile(data.filePath(u"meet_meetings.json"_s)));
    // The answer's own example fills what the request leaves out.
    const Json example =
        readJsonFile(data.filePath(u"meet_created.json"_s)).value("meeting", Json());

    backend.on("GET", u"/meet/meetings"_s,
               [list](const test::RecordedRequest &, test::Responder r) { r.json(200, *list); });
    backend.on("POST", u"/meet/api/meetings"_s,
               [list, example](const test::RecordedRequest &request, test::Responder r) {
                   Json meeting = example;
                   try {
                       const Json body = request.json();
                       // value() throws on a body that is not an object or a field of
                       // another kind: that is the request's fault, answered as such.
                       const std::string slug = body.value("slug", example.value("slug", ""));
                       meeting["slug"] = slug;
                       meeting["url"] = "https://meet.veltoduz.internal/" + slug;
                       meeting["title"] = body.value("title", example.value("title", ""));
                       meeting["startsAt"] = body.value("startsAt", example.value("startsAt", ""));
                       meeting["hasPin"] = body.contains("pin");
                   } catch (const std::exception &) {
                       r.json(400, {{"error", "invalid body"}});
                       return;
                   }
                   meeting["status"] = "scheduled";
                   meeting["isHost"] = true;
                   meeting["source"] = "meet";
                   (*list)["upcoming"].push_back(meeting);
                   r.json(200, {{"meeting", meeting}});
               });
}

} // namespace velto::demo
