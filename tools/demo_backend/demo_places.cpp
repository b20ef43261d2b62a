/*
 * Serves the demo chat's place look-up, map tiles, mention search and one poll from data in the
 * demo directory. The files are read once during installation, and the handlers then answer from
 * memory. The place, tile and mention handlers hold their own copies, which no request alters. The
 * poll is shared by its read and vote handlers, so a vote shows up in the next read.
 */
#include "tools/demo_backend/demo_places.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {

void installDemoPlaces(test::FakeBackend &backend, const QString &dataDir)
{
    const QDir dir(dataDir);
    const Json place = readJsonFile(dir.filePath(u"places_reverse.json"_s));
    backend.on("GET", u"/recorder/places/reverse"_s,
               [place](const test::RecordedRequest &, test::Responder r) { r.json(200, place); });

    // If the picture can't be opened, the tile routes still exist and answer 200 with an empty
    // body.
    QFile tileFile(dir.filePath(u"map_tile.png"_s));
    const QByteArray tile = tileFile.open(QIODevice::ReadOnly) ? tileFile.readAll() : QByteArray();
    backend.onPrefix("GET", u"/tiles/"_s, [tile](const test::RecordedRequest &, test::Responder r) {
        r.bytes(200, tile, "image/png");
    });

    const Json mentions = readJsonFile(dir.filePath(u"chat_mentions.json"_s));
    backend.on("GET", u"/chat/api/mentions"_s,
               [mentions](const test::RecordedRequest &request, test::Responder r) {
                   // As the service answers: entries whose name or handle holds the typed text; a
                   // members' question only people, an employee question only people too.
                   const QString q = request.query.queryItemValue(u"q"_s).trimmed().toLower();
                   // Either parameter alone is enough: scope "members" or kind "employee"
                   // restricts the results to entries of kind "user".
                   const bool peopleOnly =
                       request.query.queryItemValue(u"scope"_s) == u"members"_s ||
                       request.query.queryItemValue(u"kind"_s) == u"employee"_s;
                   Json results = Json::array();
                   for (const Json &entry : mentions.value("results", Json::array())) {
                       if (peopleOnly && entry.value("kind", std::string()) != "user")
                           continue;
                       const QString name =
                           QString::fromStdString(entry.value("name", std::string())).toLower();
                       const QString handle =
                           QString::fromStdString(entry.value("username", std::string())).toLower();
                       // An empty search keeps every entry that passed the kind check. Both sides
                       // are lower-cased, so " Bud " becomes "bud" and matches "Budi" anywhere in
                       // the name or handle.
                       if (q.isEmpty() || name.contains(q) || handle.contains(q))
                           results.push_back(entry);
                   }
                   r.json(200, {{"results", results}});
               });

    // Held by pointer because both poll handlers must work on the same object; a copy in each
    // would hide the votes from the read.
    auto poll = std::make_shared<Json>(readJsonFile(dir.filePath(u"engage_poll.json"_s)));
    backend.on("GET", u"/engage/polls/poll_demo"_s,
               [poll](const test::RecordedRequest &, test::Responder r) {
                   r.json(200, {{"poll", *poll}});
               });
    backend.on("POST", u"/engage/polls/poll_demo/vote"_s,
               [poll](const test::RecordedRequest &request, test::Responder r) {
                   const Json chosen = request.json().value("options", Json::array());
                   Json &p = *poll;
                   // Has to be read before myVotes is replaced below. It limits voterCount to a
                   // first choice, so moving a vote from one option to another leaves the number
                   // of voters unchanged.
                   const bool first = p.value("myVotes", Json::array()).empty();
                   // The previous choice is taken back before the new one is counted. With votes 5
                   // and 2, myVotes [0] and a new choice [1], the counts become 4 and 3.
                   for (const Json &old : p["myVotes"])
                       p["options"][old.get<int>()]["votes"] =
                           p["options"][old.get<int>()].value("votes", 1) - 1;
                   for (const Json &index : chosen)
                       if (index.is_number_integer() && index.get<int>() >= 0 &&
                           index.get<int>() < int(p["options"].size()))
                           p["options"][index.get<int>()]["votes"] =
                               p["options"][index.get<int>()].value("votes", 0) + 1;
                   p["myVotes"] = chosen;
                   if (first)
                       p["voterCount"] = p.value("voterCount", 0) + 1;
                   r.json(200, {{"poll", p}});
               });
}

} // namespace velto::demo
