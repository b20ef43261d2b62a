// The user's reminders and notes as the demo keeps them: the program syncs each as a collection
// (the whole list, or what changed since its last sync; a record saved or deleted by its id), so
// that what the user writes stays through the next sync instead of vanishing with it.
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

struct DemoCollection
{
    std::string listKey; // "reminders"
    std::string itemKey; // "reminder"
    Json records = Json::array();
};

Json *collectionRecordOf(DemoCollection &c, const std::string &id)
{
    for (Json &record : c.records)
        if (record.value("id", "") == id)
            return &record;
    return nullptr;
}

// The id of "/reminders/<id>", decoded.
std::string collectionIdOf(const QString &path)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.size() == 2 ? QUrl::fromPercentEncoding(parts[1].toUtf8()).toStdString()
                             : std::string();
}

void installCollection(test::FakeBackend &backend, const QString &path,
                       const std::shared_ptr<DemoCollection> &c)
{
    backend.on("GET", path, [c](const test::RecordedRequest &request, test::Responder r) {
        const std::string since =
            request.query.queryItemValue(u"since"_s, QUrl::FullyDecoded).toStdString();
        Json list = Json::array();
        for (const Json &record : c->records) {
            // A full list holds what is there; a list since a time (the moment itself included,
            // as a change in the same millisecond is not older) also what was deleted.
            const bool keep = since.empty() ? !record.value("deleted", false)
                                            : record.value("updated_at", "") >= since;
            if (keep)
                list.push_back(record);
        }
        r.json(200, {{c->listKey, list}, {"serverTime", demoNow()}});
    });
    backend.onPrefix("PUT", path + u'/',
                     [c](const test::RecordedRequest &request, test::Responder r) {
                         const std::string id = collectionIdOf(request.path);
                         Json body;
                         try {
                             body = request.json();
                         } catch (const std::exception &) {
                         }
                         if (id.empty() || !body.is_object())
                             return r.json(400, {{"message", "Data tidak valid"}});
                         body["id"] = id;
                         if (!body.contains("updated_at") || !body["updated_at"].is_string())
                             body["updated_at"] = demoNow();
                         if (Json *held = collectionRecordOf(*c, id))
                             *held = body;
                         else
                             c->records.push_back(body);
                         r.json(200, {{c->itemKey, body}});
                     });
    backend.onPrefix(
        "DELETE", path + u'/', [c](const test::RecordedRequest &request, test::Responder r) {
            Json *held = collectionRecordOf(*c, collectionIdOf(request.path));
            if (!held)
                return r.json(404, {{"message", "Tidak ditemukan"}});
            const std::string at =
                request.query.queryItemValue(u"at"_s, QUrl::FullyDecoded).toStdString();
            (*held)["deleted"] = true;
            (*held)["updated_at"] = at.empty() ? demoNow() : at;
            r.json(200, {{"ok", true}});
        });
}

} // namespace

void installDemoCollections(test::FakeBackend &backend, const QString &dataDir,
                            const std::shared_ptr<DemoWorld> &shared)
{
    const QDir dir(dataDir);
    for (const auto &[path, list, item, file] :
         {std::tuple{u"/reminders"_s, "reminders", "reminder", u"reminders.json"_s},
          std::tuple{u"/notes"_s, "notes", "note", u"notes.json"_s}}) {
        auto c = std::make_shared<DemoCollection>();
        c->listKey = list;
        c->itemKey = item;
        c->records = readJsonFile(dir.filePath(file)).value(list, Json::array());
        installCollection(backend, path, c);
        if (shared && path == u"/reminders"_s)
            shared->reminders = [c] {
                Json open = Json::array();
                for (const Json &record : c->records)
                    if (!record.value("deleted", false))
                        open.push_back(record);
                return open;
            };
    }
}

} // namespace velto::demo
