// The user's reminders and notes as the demo keeps them: the program syncs each as a collection
// (the whole list, or what changed since its last sync; a record saved or deleted by its id), so
// that what the user writes stays through the next sync instead of vanishing with it.
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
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
    // Records whose next change from the program meets another version kept on the server (a
    // change made on another device), so that the program's conflict rule shows.
    std::set<std::string> conflictOnNextPut;
    QByteArray imageBytes; // what the demo's own note pictures show
    // The pictures the user attached, by name, with their type: each comes back as sent.
    std::map<std::string, std::pair<QByteArray, QByteArray>> uploaded;
    int imageCounter = 0;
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
                         if (c->conflictOnNextPut.erase(id) > 0) {
                             if (Json *held = collectionRecordOf(*c, id)) {
                                 (*held)["body"] = held->value("body", "") +
                                                   "\n- [ ] Filosofi Teras (ditambah di HP)";
                                 (*held)["updated_at"] = demoNow();
                                 return r.json(200, {{c->itemKey, *held}, {"conflict", true}});
                             }
                         }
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
            const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
            if (parts.size() == 4 && parts[2] == u"images"_s) {
                Json *note = collectionRecordOf(
                    *c, QUrl::fromPercentEncoding(parts[1].toUtf8()).toStdString());
                if (!note)
                    return r.json(404, {{"error", "Catatan tidak ditemukan"}});
                const std::string image =
                    QUrl::fromPercentEncoding(parts[3].toUtf8()).toStdString();
                Json kept = Json::array();
                for (const Json &entry : note->value("images", Json::array()))
                    if (entry != image)
                        kept.push_back(entry);
                (*note)["images"] = kept;
                (*note)["updated_at"] = demoNow();
                return r.json(200, {{c->itemKey, *note}});
            }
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

// The pictures of notes: posted as a file, read back with the bearer.
void installNoteImages(test::FakeBackend &backend, const std::shared_ptr<DemoCollection> &c)
{
    backend.onPrefix(
        "POST", u"/notes/"_s, [c](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
            Json *note = parts.size() == 3 && parts[2] == u"images"_s
                             ? collectionRecordOf(
                                   *c, QUrl::fromPercentEncoding(parts[1].toUtf8()).toStdString())
                             : nullptr;
            if (!note)
                return r.json(404, {{"error", "Catatan tidak ditemukan"}});
            const auto sentParts = request.multipart();
            const auto file =
                std::find_if(sentParts.begin(), sentParts.end(),
                             [](const auto &part) { return !part.filename.isEmpty(); });
            if (file == sentParts.end() || file->data.isEmpty())
                return r.json(422, {{"error", "Berkas gambar tidak ada"}});
            const std::string name = "img_up_" + std::to_string(++c->imageCounter);
            c->uploaded[name] = {file->data, file->contentType.isEmpty() ? QByteArray("image/jpeg")
                                                                         : file->contentType};
            Json images = note->value("images", Json::array());
            images.push_back(name);
            (*note)["images"] = images;
            (*note)["updated_at"] = demoNow();
            r.json(200, {{"note", *note}});
        });
    backend.onPrefix(
        "GET", u"/notes/"_s, [c](const test::RecordedRequest &request, test::Responder r) {
            const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
            if (parts.size() != 4 || parts[2] != u"images"_s)
                return r.json(404, {{"error", "Gambar tidak ditemukan"}});
            const std::string name = QUrl::fromPercentEncoding(parts[3].toUtf8()).toStdString();
            if (const auto sent = c->uploaded.find(name); sent != c->uploaded.end())
                return r.bytes(200, sent->second.first, sent->second.second);
            if (c->imageBytes.isEmpty())
                return r.json(404, {{"error", "Gambar tidak ditemukan"}});
            r.bytes(200, c->imageBytes, "image/jpeg");
        });
}

// The day of a bill due on the 31st: the next 31st at or after today.
QString nextThirtyFirst()
{
    QDate day = demoToday();
    for (int i = 0; i < 3; ++i, day = day.addMonths(1)) {
        const QDate candidate(day.year(), day.month(), 31);
        if (candidate.isValid() && candidate >= demoToday())
            return candidate.toString(Qt::ISODate);
    }
    return demoToday().toString(Qt::ISODate);
}

// Puts in what a data file cannot write as a date: a reminder due seconds from now
// ("due_in_seconds"), and the next 31st ("$LAST31").
void resolveReminderTimes(Json &records)
{
    for (Json &record : records) {
        if (record.contains("due_in_seconds")) {
            const QDateTime due =
                core::Clock::instance().now().addSecs(record.value("due_in_seconds", 60));
            record["due_at"] = due.toUTC().toString(Qt::ISODateWithMs).toStdString();
            record.erase("due_in_seconds");
        }
        const QString dueAt = QString::fromStdString(record.value("due_at", ""));
        if (dueAt.startsWith(u"$LAST31"_s))
            record["due_at"] = (nextThirtyFirst() + dueAt.mid(7)).toStdString();
    }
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
        // The change from another device waits for a walk that asks for it: a person trying the
        // demo who ticks a book off her reading list meets no copy of the note she never made.
        const bool conflicts = qEnvironmentVariableIsSet("VELTO_DEMO_NOTE_CONFLICT");
        for (Json &record : c->records) {
            if (conflicts && record.value("conflict_on_next_put", false))
                c->conflictOnNextPut.insert(record.value("id", ""));
            record.erase("conflict_on_next_put");
        }
        if (path == u"/reminders"_s)
            resolveReminderTimes(c->records);
        installCollection(backend, path, c);
        if (path == u"/notes"_s) {
            QFile picture(dir.filePath(u"chat_denah.jpg"_s));
            if (picture.open(QIODevice::ReadOnly))
                c->imageBytes = picture.readAll();
            installNoteImages(backend, c);
        }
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
