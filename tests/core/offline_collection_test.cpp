/*
 * Runs the offline collection against a scripted local back-end, with its storage and clock under
 * the test's control. The fixture gives each test a signed-in API client and a loaded collection.
 * A test edits the collection, syncs it directly or by moving the clock, and then compares the
 * records in memory, the JSON kept in the preferences and the requests the back-end recorded.
 * Building the collection again over the same preferences stands in for a restart. A planted
 * stored copy must therefore be written before make(), and handlers must be registered before the
 * sync that needs them.
 */
#include "core/offline_collection.h"

#include "core/api/vov_oda.h"
#include "core/prefs.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::clientId;
using velto::core::isoMs;
using velto::core::Json;
using velto::core::OfflineCollection;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

TEST(OfflineHelpers, ClientIdsAndMillisecondTimes)
{
    // The anchors make the length exact: the prefix and then 24 lower-case letters or digits,
    // nothing before or after.
    const QRegularExpression shape(u"^note_[a-z0-9]{24}$"_s);
    const QString a = clientId(u"note_"_s);
    EXPECT_TRUE(shape.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, clientId(u"note_"_s));

    // 18:25 at +07:00 is 11:25 in UTC, and the six fraction digits .123456 come out as the three
    // digits .123.
    const QDateTime micro =
        QDateTime::fromString(u"2026-12-15T18:25:00.123456+07:00"_s, Qt::ISODateWithMs);
    EXPECT_EQ(isoMs(micro), u"2026-12-15T11:25:00.123Z"_s);
    // A whole second still prints its three zeros. UTC texts of one fixed width sort in the order
    // of their times.
    EXPECT_EQ(isoMs(QDateTime(QDate(2026, 12, 15), QTime(11, 25), Qt::UTC)),
              u"2026-12-15T11:25:00.000Z"_s);
}

// The keys go in as id, title, updated_at, the order that the exact dump in the first sync test
// expects. "deleted" is left out unless it is set, so an ordinary record has just these three
// keys.
Json note(const char *id, const char *updatedAt, const char *title = "t", bool deleted = false)
{
    Json record{{"id", id}, {"title", title}, {"updated_at", updatedAt}};
    if (deleted)
        record["deleted"] = true;
    return record;
}

// The "/notes" collection of a back-end: writes are stored and returned, the list answers every
// record with "serverTime".
struct NotesServer
{
    std::vector<Json> records;
    // Raised before each list answer, so the first pull hands out "101" and the second "102".
    int serverTime = 100;

    // The handlers keep a pointer to this object, so it must stay in place while the back-end
    // answers. Tests may call this after registering handlers of their own, or register others
    // after it: the later registration for the same method and path is the one that counts.
    void serve(velto::test::FakeBackend &backend)
    {
        backend.onPrefix("PUT", u"/notes/"_s, [this](const RecordedRequest &r, Responder out) {
            Json body = r.json();
            store(body);
            out.json(200, {{"note", body}, {"conflict", false}});
        });
        backend.onPrefix("DELETE", u"/notes/"_s, [this](const RecordedRequest &r, Responder out) {
            // mid(7) cuts "/notes/" and the rest is percent-decoded, so "/notes/n%2F1" gives the
            // id "n/1".
            const std::string id = QUrl::fromPercentEncoding(r.path.mid(7).toUtf8()).toStdString();
            // Deleting an id that is not held erases nothing and is still answered with 200.
            std::erase_if(records, [&](const Json &n) { return n["id"] == id; });
            out.json(200, {{"ok", true}});
        });
        backend.on("GET", u"/notes"_s, [this](const RecordedRequest &, Responder out) {
            out.json(200, {{"notes", records}, {"serverTime", std::to_string(++serverTime)}});
        });
    }
    // Replaces a record with the same id where it stands, and appends an unknown one. The list
    // answer thus keeps the order in which ids first arrived and never holds an id twice through
    // this path.
    void store(const Json &record)
    {
        for (Json &held : records) {
            if (held["id"] == record["id"]) {
                held = record;
                return;
            }
        }
        records.push_back(record);
    }
};

class OfflineCollectionTest : public velto::test::EnvTest
{
protected:
    // The back-end must listen before its address is handed to the client, and the tokens must be
    // saved before any sync, since without a session nothing is sent.
    OfflineCollectionTest()
    {
        backend.listen();
        api = std::make_unique<velto::core::VovOda>(backend.baseUrl());
        await(api->saveTokens(u"akses-1"_s, u"segar-1"_s));
        make();
    }

    // Replaces the collection by a new one that reads whatever the preferences hold now. The load
    // itself sends no request, which the tests that count requests rely on. Records carries
    // optional hooks for reading and conflicts; the default has none.
    void make(OfflineCollection::Records records = {})
    {
        notes = std::make_unique<OfflineCollection>(
            OfflineCollection::Config{u"notes"_s, u"/notes"_s, u"notes"_s, u"note"_s},
            std::move(records));
        notes->setApi(api.get());
        await(notes->ensureLoaded(false));
    }

    // Reads the preferences, not the collection, so it shows what a restart would find. A missing
    // copy gives a null value, and text that is not JSON throws and fails the test.
    [[nodiscard]] Json stored() const
    {
        const auto text = env.prefs->text(u"cache:store:notes"_s);
        return text ? Json::parse(text->toStdString()) : Json();
    }
    // Keeps the collection's own order, so comparisons with this list check positions as well as
    // membership.
    [[nodiscard]] QStringList ids() const
    {
        QStringList out;
        for (const Json &record : notes->items())
            out.append(QString::fromStdString(record["id"].get<std::string>()));
        return out;
    }
    // The path is left as it was sent, still percent-encoded and without the query. Checks on
    // "since" or "at" go through the recorded request itself.
    [[nodiscard]] QStringList calls() const
    {
        QStringList out;
        for (const RecordedRequest &r : backend.requests())
            out.append(QString::fromLatin1(r.method) + u' ' + r.path);
        return out;
    }
    // Moves the clock by delay and waits for the sync that a timer starts then.
    void fireAndWait(std::chrono::milliseconds delay)
    {
        // The spy has to exist before the clock moves, or a signal sent during the move would be
        // missed.
        QSignalSpy finished(notes.get(), &OfflineCollection::syncFinished);
        env.clock.advance(delay);
        // The 5000 ms are real time, unlike the delay, because the answers come over a socket. A
        // failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(finished.wait(5000));
    }

    // Members are destroyed in reverse order, so the collection goes first, while the client it
    // points to and the back-end still exist.
    velto::test::FakeBackend backend;
    NotesServer server;
    std::unique_ptr<velto::core::VovOda> api;
    std::unique_ptr<OfflineCollection> notes;
};

// Follows one edit and one deletion from memory to the stored copy, to the server and back through
// a restart.
TEST_F(OfflineCollectionTest, ChangesAreStoredAtOnceAndSynchronisedInOrder)
{
    server.serve(backend);
    server.records = {note("s1", "2026-01-01T00:00:00.000Z"),
                      note("gone", "2026-01-01T00:00:00.000Z")};
    await(notes->sync());
    EXPECT_EQ(ids(), (QStringList{u"s1"_s, u"gone"_s}));
    // Drops the request of the first pull so that the indexes below start at the second sync.
    backend.clearRequests();

    // The slash in the id shows that it is encoded in the path: it must go out as "n%2F1", not as
    // a further path segment.
    notes->put(note("n/1", "2026-03-02T08:00:00.000Z", "baru"));
    notes->remove(u"gone"_s);
    EXPECT_EQ(notes->pendingCount(), 2);
    EXPECT_TRUE(notes->isPending(u"n/1"_s));
    EXPECT_FALSE(notes->byId(u"gone"_s).has_value());
    // The whole text is compared, key order included. The deletion carries the test clock's time,
    // and "since" is the token of the first pull. "syncedAt" is copied from the stored text
    // itself, so only its presence and place are checked, not its value.
    EXPECT_EQ(stored().dump(),
              R"({"items":[{"id":"s1","title":"t","updated_at":"2026-01-01T00:00:00.000Z"},)"
              R"({"id":"n/1","title":"baru","updated_at":"2026-03-02T08:00:00.000Z"}],)"
              R"("dirty":["n/1"],"deletes":{"gone":"2026-03-02T08:00:00.000Z"},"since":"101",)"
              R"("syncedAt":")" +
                  stored()["syncedAt"].get<std::string>() + R"("})");

    await(notes->sync());
    // Deletions go out first, then writes, then the pull, so the list that comes back already
    // reflects both.
    EXPECT_EQ(calls(),
              (QStringList{u"DELETE /notes/gone"_s, u"PUT /notes/n%2F1"_s, u"GET /notes"_s}));
    // The time kept with the deletion travels with it as "at", and the pull sends the token of the
    // previous pull, 101, and then holds 102.
    EXPECT_EQ(backend.requests()[0].query.queryItemValue(u"at"_s, QUrl::FullyDecoded),
              u"2026-03-02T08:00:00.000Z"_s);
    EXPECT_EQ(backend.requests()[2].query.queryItemValue(u"since"_s), u"101"_s);
    EXPECT_EQ(notes->pendingCount(), 0);
    EXPECT_FALSE(notes->isOffline());
    EXPECT_EQ(notes->since(), u"102"_s);
    EXPECT_EQ(stored()["dirty"], Json::array());
    EXPECT_EQ(stored()["deletes"], Json::object());

    // A fresh start reads the same state back.
    make();
    EXPECT_EQ(ids(), (QStringList{u"s1"_s, u"n/1"_s}));
    EXPECT_EQ(notes->since(), u"102"_s);
    EXPECT_TRUE(notes->syncedAt().has_value());
}

TEST_F(OfflineCollectionTest, ReadsTheOlderDeletionFormAndSurvivesACorruptCopy)
{
    // "deletes" is a list of ids here instead of a map from id to time, "since" is a number
    // instead of text, and "syncedAt" is no time at all. The first two are converted, the last is
    // read as absent, and record b is dropped because it is marked deleted.
    env.prefs->setText(u"cache:store:notes"_s,
                       uR"({"items":[{"id":"a"},{"id":"b","deleted":true}],"dirty":["a"],)"
                       uR"("deletes":["x"],"since":42,"syncedAt":"rusak"})"_s);
    make();
    EXPECT_EQ(ids(), QStringList{u"a"_s});
    EXPECT_TRUE(notes->isPending(u"x"_s));
    // One pending edit, a, and one pending deletion, x.
    EXPECT_EQ(notes->pendingCount(), 2);
    EXPECT_EQ(notes->since(), u"42"_s);
    EXPECT_FALSE(notes->syncedAt().has_value());

    // An unreadable record costs only itself: the records after it and their pending edits
    // stay, and a pending mark of the unreadable one is dropped.
    env.prefs->setText(u"cache:store:notes"_s,
                       uR"({"items":[{"id":"a"},7,{"id":"c"}],"dirty":["a","c","7"]})"_s);
    make();
    EXPECT_EQ(ids(), (QStringList{u"a"_s, u"c"_s}));
    EXPECT_TRUE(notes->isLoaded());
    EXPECT_EQ(notes->pendingCount(), 2);
    EXPECT_TRUE(notes->isPending(u"c"_s));

    // Text cut off in the middle of a key cannot be parsed as a whole. The collection then starts
    // empty but still counts as loaded.
    env.prefs->setText(u"cache:store:notes"_s, u"{\"items\":[{\"id\""_s);
    make();
    EXPECT_TRUE(notes->items().empty());
    EXPECT_TRUE(notes->isLoaded());
}

// A stored record already in the read form is kept as read; any other goes through fromJson, and
// one that the check refuses by throwing is as unreadable as one fromJson refuses.
TEST_F(OfflineCollectionTest, StoredRecordsInTheReadFormAreKeptAsRead)
{
    // Counts the calls of fromJson, to tell records that were kept as read from those that were
    // converted.
    int read = 0;
    OfflineCollection::Records records;
    records.fromJson = [&read](const Json &json) {
        ++read;
        if (json.contains("bad"))
            throw std::runtime_error("bad");
        Json out = json;
        out["title"] = "dibaca";
        return out;
    };
    // Throwing here must not stop the load, nor lead to a call of fromJson for that record.
    records.isReadForm = [](const Json &json) {
        if (json.contains("refused"))
            throw std::runtime_error("refused");
        return json.contains("title");
    };
    env.prefs->setText(
        u"cache:store:notes"_s,
        uR"({"items":[{"id":"a","title":"asli"},{"id":"b"},{"id":"c","bad":1},)"
        uR"({"id":"d","refused":1},{"id":"a","title":"lagi"}],"dirty":["b","d"]})"_s);
    make(records);
    EXPECT_EQ(ids(), (QStringList{u"a"_s, u"b"_s}));
    // Both a records have a title and skip fromJson, b and c go through it, and d is refused by
    // the check before it: two calls. Of the pending marks only b's is left, since d was not kept.
    EXPECT_EQ(read, 2);
    // The later copy of a record takes the place of the first.
    EXPECT_EQ(notes->byId(u"a"_s).value()["title"], "lagi");
    EXPECT_EQ(notes->byId(u"b"_s).value()["title"], "dibaca");
    EXPECT_EQ(notes->pendingCount(), 1);
}

// Each id stands for one case of the merge. Only records with a pending edit are compared by time:
// "newer" (10:00 against 09:00) keeps the local edit, "older" (08:00 against 09:00) takes the
// server's copy and loses its pending mark.
TEST_F(OfflineCollectionTest, PullMergesByModificationTime)
{
    notes->put(note("newer", "2026-03-02T10:00:00.000Z", "lokal"));
    notes->put(note("older", "2026-03-02T08:00:00.000Z", "lokal"));
    notes->put(note("localonly", "2026-03-02T08:00:00.000Z", "lokal"));
    // acceptServer adds a record without a pending mark. This one is later than the server's copy,
    // 08:00 against 07:00, and is replaced all the same, because there is no local edit to
    // protect.
    notes->acceptServer(note("clean", "2026-03-02T08:00:00.000Z", "lokal"));
    notes->acceptServer(note("vanished", "2026-03-02T08:00:00.000Z"));
    // The writes are taken without a stored record, so the edits stay pending for the pull.
    backend.onPrefix("PUT", u"/notes/"_s, [](const RecordedRequest &, Responder r) {
        r.json(200, {{"ok", true}});
    });
    backend.onJson("GET", u"/notes"_s, 200,
                   {{"notes",
                     {note("newer", "2026-03-02T09:00:00.000Z", "server"),
                      note("older", "2026-03-02T09:00:00.000Z", "server"),
                      note("clean", "2026-03-02T07:00:00.000Z", "server"),
                      note("fresh", "2026-03-02T09:00:00.000Z", "server")}},
                    {"serverTime", 7}});
    await(notes->sync());
    EXPECT_EQ(notes->byId(u"newer"_s).value()["title"], "lokal");
    EXPECT_TRUE(notes->isPending(u"newer"_s));
    EXPECT_EQ(notes->byId(u"older"_s).value()["title"], "server");
    EXPECT_FALSE(notes->isPending(u"older"_s));
    EXPECT_EQ(notes->byId(u"clean"_s).value()["title"], "server");
    // The full pull drops what the server no longer has, unless it is a local edit.
    EXPECT_FALSE(notes->byId(u"vanished"_s).has_value());
    EXPECT_TRUE(notes->isPending(u"localonly"_s));
    // Records keep their places when the pull replaces them, and an id new to the device is
    // appended.
    EXPECT_EQ(ids(), (QStringList{u"newer"_s, u"older"_s, u"localonly"_s, u"clean"_s, u"fresh"_s}));
    // The server sent the number 7; the token is held as text.
    EXPECT_EQ(notes->since(), u"7"_s);
    // Dirty records remain after a successful pass: a follow-up sync comes 1 s later.
    EXPECT_EQ(env.clock.pendingTimers().back(), 1000);
}

// Checks two separate guards: a failed deletion ends the pass before the pull, and a pull that
// does run leaves out ids awaiting deletion.
TEST_F(OfflineCollectionTest, APendingDeletionHidesTheServersCopy)
{
    notes->acceptServer(note("h", "2026-03-02T08:00:00.000Z"));
    notes->remove(u"h"_s);
    backend.onPrefix("DELETE", u"/notes/"_s, [](const RecordedRequest &, Responder r) {
        r.json(503, {{"error", "x"}});
    });
    backend.onJson("GET", u"/notes"_s, 200,
                   {{"notes", {note("h", "2026-03-02T09:00:00.000Z")}}, {"serverTime", "1"}});
    await(notes->sync());
    EXPECT_FALSE(notes->byId(u"h"_s).has_value());
    EXPECT_EQ(backend.count("GET", u"/notes"_s), 0);

    // The pull itself skips an id whose deletion is still pending.
    backend.onPrefix("DELETE", u"/notes/"_s, [](const RecordedRequest &, Responder r) {
        r.json(200, {{"ok", true}});
    });
    backend.on("GET", u"/notes"_s, [this](const RecordedRequest &, Responder r) {
        // Brings the record back and deletes it again while the pull is under way. The deletions
        // of this pass have already gone out, so this one is still pending when the list with the
        // 09:00 copy is read.
        notes->acceptServer(note("h", "2026-03-02T08:00:00.000Z"));
        notes->remove(u"h"_s);
        r.json(200, {{"notes", {note("h", "2026-03-02T09:00:00.000Z")}}, {"serverTime", "2"}});
    });
    await(notes->sync());
    EXPECT_FALSE(notes->byId(u"h"_s).has_value());
    EXPECT_TRUE(notes->isPending(u"h"_s));
}

// Four answers and their results: a 422 ends the pending state but keeps the local record, a 404
// removes the record, a refused deletion brings back the server's newer copy, and a refused
// deletion whose copy is itself marked deleted leaves nothing.
TEST_F(OfflineCollectionTest, RefusalsAndConflictsStepByStep)
{
    // Without the pull's full sweep: a sync token is held.
    env.prefs->setText(u"cache:store:notes"_s, uR"({"items":[],"since":"5"})"_s);
    make();
    notes->put(note("bad", "2026-03-02T08:00:00.000Z"));
    notes->put(note("lost", "2026-03-02T08:00:00.000Z"));
    notes->acceptServer(note("kept", "2026-03-02T08:00:00.000Z", "lama"));
    notes->remove(u"kept"_s);
    notes->acceptServer(note("dead", "2026-03-02T08:00:00.000Z"));
    notes->remove(u"dead"_s);
    backend.on("PUT", u"/notes/bad"_s, [](const RecordedRequest &, Responder r) {
        r.json(422, {{"error", "invalid"}});
    });
    backend.on("PUT", u"/notes/lost"_s, [](const RecordedRequest &, Responder r) {
        r.json(404, {{"error", "not found"}});
    });
    backend.on("DELETE", u"/notes/kept"_s, [](const RecordedRequest &, Responder r) {
        r.json(200,
               {{"conflict", true}, {"note", note("kept", "2026-03-02T09:00:00.000Z", "baru")}});
    });
    backend.on("DELETE", u"/notes/dead"_s, [](const RecordedRequest &, Responder r) {
        r.json(200,
               {{"conflict", true}, {"note", note("dead", "2026-03-02T09:00:00.000Z", "x", true)}});
    });
    backend.onJson("GET", u"/notes"_s, 200, {{"notes", Json::array()}});
    await(notes->sync());
    EXPECT_EQ(notes->pendingCount(), 0);
    EXPECT_EQ(notes->byId(u"bad"_s).value()["updated_at"], "2026-03-02T08:00:00.000Z");
    EXPECT_FALSE(notes->byId(u"lost"_s).has_value());
    EXPECT_EQ(notes->byId(u"kept"_s).value()["title"], "baru");
    EXPECT_FALSE(notes->byId(u"dead"_s).has_value());
    EXPECT_EQ(notes->since(), u"5"_s); // no "serverTime": the token stays
}

// An id is either a pending edit or a pending deletion, not both, so the count stays 1 as it moves
// from one to the other and back.
TEST_F(OfflineCollectionTest, RemovingADirtyRecordCountsItOnce)
{
    notes->put(note("a", "2026-03-02T08:00:00.000Z"));
    notes->remove(u"a"_s);
    EXPECT_EQ(notes->pendingCount(), 1);
    EXPECT_TRUE(notes->isPending(u"a"_s));
    // Putting it again takes the deletion back.
    notes->put(note("a", "2026-03-02T08:01:00.000Z"));
    EXPECT_EQ(notes->pendingCount(), 1);
    EXPECT_EQ(stored()["deletes"], Json::object());
}

// A change the device refuses to store is not made at all: the records, their order, what is
// pending and the stored copy stay as they were, nobody is told of a change, and the same change
// made once the device takes it again is made once.
TEST_F(OfflineCollectionTest, AChangeTheDeviceRefusesIsNotMade)
{
    // Sets up a record in each state the cases start from: s1 is unedited, a and c are pending
    // edits, and gone is a pending deletion.
    notes->acceptServer(note("s1", "2026-01-01T00:00:00.000Z", "server"));
    notes->put(note("a", "2026-03-02T08:00:00.000Z", "lokal"));
    notes->put(note("gone", "2026-03-02T08:00:00.000Z"));
    notes->remove(u"gone"_s);
    notes->put(note("c", "2026-03-02T08:00:00.000Z", "akhir"));
    // One text of all that can be seen from outside: the records in order and the pending state of
    // each id. "new" is included though it does not exist yet, so that a mark left by its refused
    // creation would show.
    const auto shape = [&] {
        Json pending = Json::array();
        for (const char *id : {"s1", "a", "gone", "c", "new"})
            pending.push_back(notes->isPending(QString::fromLatin1(id)));
        Json items = Json::array();
        for (const Json &record : notes->items())
            items.push_back(record);
        return Json{{"items", items}, {"pending", pending}}.dump();
    };
    const std::string before = shape();
    const Json storedBefore = stored();

    // The cases run one after another without a reset, since each must leave the state untouched.
    // The name is printed when a check fails.
    const struct
    {
        const char *what;
        std::function<void()> change;
    } cases[] = {
        {"an edit", [&] { notes->put(note("a", "2026-03-02T09:00:00.000Z", "lain")); }},
        {"a new record", [&] { notes->put(note("new", "2026-03-02T09:00:00.000Z")); }},
        {"a deleted one again", [&] { notes->put(note("gone", "2026-03-02T09:00:00.000Z")); }},
        {"a deletion", [&] { notes->remove(u"s1"_s); }},
        {"a pending record's deletion", [&] { notes->remove(u"a"_s); }},
        {"the server's copy", [&] { notes->acceptServer(note("a", "2026-03-02T09:00:00.000Z")); }},
    };
    // Created after the setup, so that only signals from the refused changes are counted.
    QSignalSpy changed(notes.get(), &OfflineCollection::changed);
    env.refuseWrites();
    for (const auto &c : cases) {
        EXPECT_THROW(c.change(), velto::core::PrefsError) << c.what;
        EXPECT_EQ(shape(), before) << c.what;
        EXPECT_EQ(ids(), (QStringList{u"s1"_s, u"a"_s, u"c"_s})) << c.what;
    }
    EXPECT_EQ(changed.size(), 0) << "nothing changed, so nothing is told";
    env.acceptWrites();

    // The stored copy now holds only what is shown, and a fresh start reads it back in order.
    notes->put(note("new", "2026-03-02T10:00:00.000Z"));
    // The accepted change wrote the collection's state anew, so anything a refused change had left
    // behind in memory would now be in the stored copy and come back with this load.
    make();
    EXPECT_EQ(ids(), (QStringList{u"s1"_s, u"a"_s, u"c"_s, u"new"_s}));
    EXPECT_EQ(stored()["dirty"], (Json{"a", "c", "new"}));
    EXPECT_EQ(stored()["deletes"], storedBefore["deletes"]);
    EXPECT_EQ(notes->byId(u"a"_s).value()["title"], "lokal");
}

// A 503 is an answer, so it counts as a failed attempt without marking the collection offline;
// only a dropped connection does that.
TEST_F(OfflineCollectionTest, FailuresBackOffFromFifteenSecondsToFiveMinutes)
{
    backend.onPrefix("PUT", u"/notes/"_s, [](const RecordedRequest &, Responder r) {
        r.json(503, {{"error", "sibuk"}});
    });
    notes->put(note("a", "2026-03-02T08:00:00.000Z"));
    notes->put(note("b", "2026-03-02T08:00:00.000Z"));
    // Both edits go out in the one pass that starts after this delay.
    fireAndWait(OfflineCollection::kPutDelay);
    EXPECT_EQ(notes->retryAttempt(), 1);
    EXPECT_FALSE(notes->isOffline());
    EXPECT_EQ(notes->pendingCount(), 2);
    EXPECT_EQ(backend.count("PUT", u"/notes/a"_s), 1);
    EXPECT_EQ(backend.count("PUT", u"/notes/b"_s), 0); // the pass stopped at the first failure
    // The wait doubles from 15 s to 240 s, and the next step, 480 s, is held at 300 s. With the
    // first failure before the loop and seven inside it, the count reaches 8.
    for (const qint64 seconds : {15, 30, 60, 120, 240, 300, 300}) {
        // Comparing the whole list also shows that just one timer is waiting, so retries do not
        // pile up.
        EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{seconds * 1000});
        fireAndWait(std::chrono::seconds(seconds));
    }
    EXPECT_EQ(notes->retryAttempt(), 8);

    // No answer at all: offline; then the server is back and everything goes out.
    backend.onPrefix("PUT", u"/notes/"_s, [](const RecordedRequest &, Responder r) { r.drop(); });
    fireAndWait(300s);
    EXPECT_TRUE(notes->isOffline());
    server.serve(backend);
    fireAndWait(300s);
    EXPECT_FALSE(notes->isOffline());
    EXPECT_EQ(notes->retryAttempt(), 0);
    EXPECT_EQ(notes->pendingCount(), 0);
    // Nothing is pending after the success, so neither a retry nor a follow-up is planned.
    EXPECT_TRUE(env.clock.pendingTimers().empty());
}

TEST_F(OfflineCollectionTest, AnEditDuringItsPushStaysPendingAndFollowsOneSecondLater)
{
    server.serve(backend);
    backend.onPrefix("PUT", u"/notes/"_s, [this](const RecordedRequest &r, Responder out) {
        Json body = r.json();
        // Edits the record while its own write is being answered. The check for "v1" keeps the
        // second write from causing a further edit.
        if (body["title"] == "v1")
            notes->put(note("a", "2026-03-02T08:00:01.000Z", "v2"));
        server.store(body);
        out.json(200, {{"note", body}});
    });
    // With true the sync is due at once, so moving the clock by 0 ms is enough to start it.
    notes->put(note("a", "2026-03-02T08:00:00.000Z", "v1"), true);
    fireAndWait(0ms);
    EXPECT_EQ(notes->byId(u"a"_s).value()["title"], "v2");
    // The answer confirms v1, but the record is v2 by now, so its pending mark must not be
    // cleared; otherwise v2 would never be sent.
    EXPECT_TRUE(notes->isPending(u"a"_s));
    // The pull does not bring back the server's older v1.
    EXPECT_EQ(server.records.size(), 1U);
    EXPECT_EQ(env.clock.pendingTimers().front(), 1000);
    fireAndWait(1000ms);
    EXPECT_EQ(server.records[0]["title"], "v2");
    EXPECT_FALSE(notes->isPending(u"a"_s));
}

TEST_F(OfflineCollectionTest, AConflictCopyIsKeptAndPushedAsANewRecord)
{
    OfflineCollection::Records records;
    // Returns a copy of the losing local edit under an id of its own, so that it can stand beside
    // the server's record instead of replacing it.
    records.onConflict = [](const Json &local, const Json &) -> std::optional<Json> {
        Json copy = local;
        copy["id"] = "salinan";
        copy["title"] = local["title"].get<std::string>() + " (salinan konflik)";
        return copy;
    };
    make(std::move(records));
    server.serve(backend);
    server.records = {note("a", "2026-03-02T09:00:00.000Z", "server")};
    // The exact path wins over the prefix handler, so only "a" meets the conflict; the write of
    // the copy reaches the ordinary handler.
    backend.on("PUT", u"/notes/a"_s, [](const RecordedRequest &, Responder r) {
        r.json(200,
               {{"note", note("a", "2026-03-02T09:00:00.000Z", "server")}, {"conflict", true}});
    });
    notes->put(note("a", "2026-03-02T08:00:00.000Z", "lokal"));
    fireAndWait(OfflineCollection::kPutDelay);
    EXPECT_EQ(notes->byId(u"a"_s).value()["title"], "server");
    EXPECT_FALSE(notes->isPending(u"a"_s));
    EXPECT_EQ(notes->byId(u"salinan"_s).value()["title"], "lokal (salinan konflik)");
    // The copy goes out with the follow-up of the pass that left it pending.
    EXPECT_EQ(env.clock.pendingTimers(), std::vector<qint64>{1000});
    fireAndWait(1000ms);
    EXPECT_EQ(notes->pendingCount(), 0);
    EXPECT_EQ(backend.count("PUT", u"/notes/salinan"_s), 1);
}

TEST_F(OfflineCollectionTest, WithoutASessionNothingIsSent)
{
    // Removes the tokens. Neither the urgent edit nor the direct sync may then send a request, and
    // the edit has to stay pending for a later session.
    await(api->clear());
    notes->put(note("a", "2026-03-02T08:00:00.000Z"), true);
    await(notes->sync());
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(notes->pendingCount(), 1);
    EXPECT_FALSE(notes->isSyncing());
}

TEST_F(OfflineCollectionTest, TheSyncTokenTravelsEncoded)
{
    backend.onJson("GET", u"/notes"_s, 200,
                   {{"notes", Json::array()}, {"serverTime", "2026-12-15T18:25:00.000+07:00"}});
    // The first sync receives the token and the second sends it, so the second request is the one
    // to look at.
    await(notes->sync());
    await(notes->sync());
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[1].query.queryItemValue(u"since"_s, QUrl::FullyDecoded),
              u"2026-12-15T18:25:00.000+07:00"_s);
    // A "+" sent as it is would reach the server as a blank.
    EXPECT_TRUE(backend.requests()[1].query.query(QUrl::FullyEncoded).contains(u"%2B"_s));
}

TEST_F(OfflineCollectionTest, AResetDuringASyncKeepsNothingOfThePreviousUser)
{
    notes->put(note("rahasia", "2026-03-02T08:00:00.000Z"));
    std::optional<Responder> held;
    // Keeps the responder instead of answering, so the write stays open until the test has reset
    // the collection.
    backend.onPrefix("PUT", u"/notes/"_s, [&](const RecordedRequest &, Responder r) { held = r; });
    QSignalSpy requested(&backend, &velto::test::FakeBackend::requestReceived);
    auto running = notes->sync();
    ASSERT_TRUE(requested.wait(5000));
    notes->reset();
    env.prefs->remove(u"cache:store:notes"_s); // as the end of a session does
    EXPECT_FALSE(notes->isSyncing());
    // The late answer belongs to the sync that the reset ended. Were it still handled, the record
    // would be stored again under the key just removed, and a pull would follow.
    held->json(200, {{"note", note("rahasia", "2026-03-02T08:00:00.000Z")}});
    await(std::move(running));
    EXPECT_FALSE(env.prefs->contains(u"cache:store:notes"_s));
    EXPECT_TRUE(notes->items().empty());
    EXPECT_EQ(backend.count("GET", u"/notes"_s), 0);
}

} // namespace
