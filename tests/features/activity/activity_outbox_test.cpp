/*
 * Runs the upload queue for activity drafts against a scripted backend and checks what remains in
 * the queue, on disk and among the stored errors. A draft enters through send, which also tries an
 * upload, or through enqueue, which does not; flush later works through the queue in order. Queue,
 * errors and draft files are kept in device storage, so several tests build a second outbox over
 * the same storage and call ensureLoaded to stand for a new process. Others break that storage,
 * the key store or the draft files and check that queue and files still agree.
 */
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_seal.h"

#include "core/format/friendly_error.h"
#include "core/sealed_store.h"
#include "features/activity/activity_api.h"
#include "tests/core/api/api_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace velto::activity {
namespace {

ActivityDraft draftOf(const QString &id)
{
    ActivityDraft draft;
    draft.clientId = id;
    draft.sport = Sport::Run;
    draft.source = u"gps"_s;
    draft.startedAt = QDateTime(QDate(2026, 3, 2), QTime(7, 0), Qt::UTC);
    // The fraction makes rounding visible: 1234.4 m goes out as 1234, which the flush test checks
    // on the sent body. The draft has no points, so it carries its own distance.
    draft.distanceM = 1234.4;
    return draft;
}

class ActivityOutboxTest : public velto::test::ApiTest
{
protected:
    ActivityOutboxTest() { signIn(); }

    // Answers every upload with the status; 201 gives an activity named after the client id.
    void answerUploads(int status)
    {
        // A later call has to take over from an earlier one, since tests switch from a refusal to
        // 201 halfway. The 201 body wraps the record in "activity", and send hands back just the
        // inner object.
        backend.on("POST", u"/activity/activities"_s, [status](const auto &request, auto r) {
            const Json body = request.json();
            if (status == 201) {
                r.json(201, {{"activity", {{"id", "a-" + body.value("clientId", "")}}}});
            } else {
                r.json(status, {{"message", "Ditolak: " + std::to_string(status)}});
            }
        });
    }

    [[nodiscard]] int uploads() const
    {
        // Adds up over the whole test, refused requests included, so tests compare with a count
        // taken just before the step they check.
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.path == u"/activity/activities"_s ? 1 : 0;
        return n;
    }

    // Declared before the outbox, which is handed its address: members are built in this order and
    // destroyed in reverse.
    ActivityApi api{*client};
    ActivityOutbox outbox{&api};
};

// What one upload attempt does with each kind of answer.
TEST_F(ActivityOutboxTest, OneAttemptByKindOfAnswer)
{
    // uploaded means that send returned the record, stays that the draft is still queued, rejected
    // that an error text is stored for it, and passedOn that the 428 came out of send as an
    // exception.
    struct Case
    {
        int status;
        bool uploaded;
        bool stays;
        bool rejected;
        bool passedOn;
    };
    // Besides success there are three outcomes. 400, 404, 409, 413 and 422 are refusals that store
    // an error; 401, 408, 429, 500 and 503 leave the draft waiting without one; 428 leaves it
    // waiting and throws to the caller.
    const std::vector<Case> cases = {
        {201, true, false, false, false}, {422, false, true, true, false},
        {400, false, true, true, false},  {404, false, true, true, false},
        {428, false, true, false, true},  {408, false, true, false, false},
        {429, false, true, false, false}, {500, false, true, false, false},
        {503, false, true, false, false}, {409, false, true, true, false},
        {413, false, true, true, false},  {401, false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // One id per status, because drafts that were not uploaded stay in the queue for the rest
        // of the loop; a shared id would mix the results of two rows.
        const QString id = u"rec_"_s + QString::number(c.status);
        answerUploads(c.status);
        std::optional<Json> activity;
        bool passedOn = false;
        try {
            activity = await(outbox.send(draftOf(id)));
        } catch (const core::ApiException &e) {
            passedOn = e.status() == 428;
        }
        EXPECT_EQ(activity.has_value(), c.uploaded);
        if (activity) {
            // The extra parentheses keep the comma inside the braces from being read as a
            // separator of macro arguments.
            EXPECT_EQ(*activity, (Json{{"id", "a-" + id.toStdString()}}));
        }
        EXPECT_EQ(outbox.queue().contains(id), c.stays);
        // Queue entry and draft file have to appear and vanish together.
        EXPECT_EQ(QFileInfo::exists(ActivityOutbox::fileOf(id)), c.stays);
        EXPECT_EQ(outbox.errors().contains(id), c.rejected);
        if (c.rejected) {
            EXPECT_FALSE(outbox.errors().value(id).isEmpty());
        }
        EXPECT_EQ(passedOn, c.passedOn);
    }
}

TEST_F(ActivityOutboxTest, OfflineDraftWaitsThenFlushUploadsItOnce)
{
    backend.on("POST", u"/activity/activities"_s, [](const auto &, auto r) { r.drop(); });
    // The slash in the id cannot stand in a file name: the file becomes rec_1_2.json, while the
    // queue and the request keep rec_1/2.
    const ActivityDraft draft = draftOf(u"rec_1/2"_s);
    EXPECT_FALSE(await(outbox.send(draft)));
    // The same draft again (a second finish of a recovered recording): one place, one file.
    EXPECT_FALSE(await(outbox.send(draft)));
    EXPECT_EQ(outbox.queue(), QStringList{u"rec_1/2"_s});
    EXPECT_TRUE(outbox.errors().isEmpty());
    EXPECT_EQ(QFileInfo(ActivityOutbox::fileOf(u"rec_1/2"_s)).fileName(), u"rec_1_2.json"_s);
    ASSERT_TRUE(outbox.read(u"rec_1/2"_s));
    EXPECT_EQ(outbox.read(u"rec_1/2"_s)->toJson(), draft.toJson());

    // A new process reads the stored queue.
    ActivityOutbox later{&api};
    later.ensureLoaded();
    EXPECT_EQ(later.queue(), QStringList{u"rec_1/2"_s});
    answerUploads(201);
    const int before = uploads();
    // flush returns the number of drafts uploaded, here one although the draft was sent twice.
    EXPECT_EQ(await(later.flush()), 1);
    EXPECT_EQ(uploads(), before + 1);
    EXPECT_EQ(backend.requests().back().json().value("clientId", ""), "rec_1/2");
    EXPECT_EQ(backend.requests().back().json().value("distanceM", 0.0), 1234.0);
    EXPECT_TRUE(later.queue().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ActivityOutbox::fileOf(u"rec_1/2"_s)));
    EXPECT_EQ(await(later.flush()), 0);
}

// A stored error takes the draft out of the automatic retries but not out of the queue. An
// explicit send tries it again and clears the error on success.
TEST_F(ActivityOutboxTest, RejectedDraftIsSkippedUntilSentAgain)
{
    answerUploads(422);
    EXPECT_FALSE(await(outbox.send(draftOf(u"bad"_s))));
    const int before = uploads();
    EXPECT_EQ(await(outbox.flush()), 0);
    // flush would also return 0 if it had tried and been refused again, so the request count is
    // what proves the skip.
    EXPECT_EQ(uploads(), before);
    EXPECT_EQ(outbox.count(), 1);

    answerUploads(201);
    EXPECT_TRUE(await(outbox.send(draftOf(u"bad"_s))));
    EXPECT_EQ(outbox.count(), 0);
    EXPECT_TRUE(outbox.errors().isEmpty());
}

TEST_F(ActivityOutboxTest, ConsentAnswerEndsTheFlushAfterWhatWasSent)
{
    backend.on("POST", u"/activity/activities"_s, [](const auto &request, auto r) {
        const std::string id = request.json().value("clientId", "");
        if (id == "b")
            r.json(428, {{"message", "Setujui kebijakan lokasi dulu."}});
        else
            r.json(201, {{"activity", {{"id", "a-" + id}}}});
    });
    // Queued while offline, in this order.
    for (const QString &id : {u"a"_s, u"b"_s, u"c"_s})
        await(outbox.enqueue(draftOf(id)));
    // a goes up, then b gets 428 and stops the run. Unlike send, flush does not throw here but
    // returns the one upload it had made.
    EXPECT_EQ(await(outbox.flush()), 1);
    EXPECT_EQ(outbox.queue(), (QStringList{u"b"_s, u"c"_s}));
    EXPECT_EQ(uploads(), 2); // c was not tried
    // The early end must still release the flushing mark, or later flushes would return 0 at once,
    // as the overlapping one does in the last test.
    EXPECT_FALSE(outbox.isFlushing());
}

// A queued draft holds where the user has been: sealed and the user's alone, like the trip
// store; one an earlier version wrote in the clear still reads and uploads.
TEST_F(ActivityOutboxTest, DraftsAreSealedAndPrivateAndAnEarlierPlainDraftStillReads)
{
    backend.on("POST", u"/activity/activities"_s, [](const auto &, auto r) { r.drop(); });
    const ActivityDraft draft = draftOf(u"rec_7"_s);
    EXPECT_FALSE(await(outbox.send(draft)));
    const QString path = ActivityOutbox::fileOf(u"rec_7"_s);
    QFile sealed(path);
    ASSERT_TRUE(sealed.open(QIODevice::ReadOnly));
    const QByteArray bytes = sealed.readAll();
    // A sealed file starts with byte 0x01, with which no JSON text can begin, so the first byte
    // tells a sealed draft from a plain one.
    EXPECT_TRUE(bytes.startsWith('\x01'));
    EXPECT_FALSE(bytes.contains("rec_7"));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther;
    EXPECT_FALSE(QFileInfo(path).permissions() & others);
    ASSERT_TRUE(outbox.read(u"rec_7"_s));
    EXPECT_EQ(outbox.read(u"rec_7"_s)->toJson(), draft.toJson());

    const ActivityDraft earlier = draftOf(u"lama"_s);
    QFile plain(ActivityOutbox::fileOf(u"lama"_s));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // Written straight to the draft's path, past the outbox and its seal. read works from the file
    // alone, as this id was not queued.
    plain.write(QByteArray::fromStdString(earlier.toJson().dump()));
    plain.close();
    ASSERT_TRUE(outbox.read(u"lama"_s));
    EXPECT_EQ(outbox.read(u"lama"_s)->toJson(), earlier.toJson());
}

// Without a key store nothing of the track reaches the disk in the clear: the draft is refused
// and left with the caller, and is sealed once the key can be had again.
TEST_F(ActivityOutboxTest, WithoutAKeyStoreNoDraftIsWrittenInTheClear)
{
    // The key may already be held in memory. After forget, the next seal has to fetch it from the
    // secure store, where the read now fails.
    ActivitySeal::forget();
    env.secure.setFailReads(true);
    const QString path = ActivityOutbox::fileOf(u"rec_9"_s);
    EXPECT_THROW(await(outbox.enqueue(draftOf(u"rec_9"_s))), core::SealKeyUnavailable);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(outbox.queue().isEmpty());
    // An empty folder also rules out a leftover under another name, such as a half-written
    // temporary file.
    EXPECT_TRUE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).isEmpty());

    env.secure.setFailReads(false);
    await(outbox.enqueue(draftOf(u"rec_9"_s)));
    EXPECT_TRUE(ActivitySeal::isSealed(path));
    EXPECT_EQ(outbox.queue(), QStringList{u"rec_9"_s});
}

// A store that refuses the queue: a draft it cannot hold is handed back to the caller, not
// reported as waiting and then missing from the next run.
TEST_F(ActivityOutboxTest, DraftTheQueueCannotHoldIsRefusedToTheCaller)
{
    await(outbox.enqueue(draftOf(u"lama"_s)));
    env.refuseWrites();
    try {
        await(outbox.enqueue(draftOf(u"baru"_s)));
        // Reached only if no exception came; without it a silent success would pass the test.
        ADD_FAILURE() << "enqueue succeeded without a stored queue";
    } catch (const std::exception &e) {
        EXPECT_EQ(core::friendlyError(e), u"antrean unggah tidak dapat disimpan di perangkat"_s);
    }
    // The refused draft is undone on both sides, leaving neither an entry in memory nor a file.
    EXPECT_EQ(outbox.queue(), QStringList{u"lama"_s});
    EXPECT_FALSE(QFileInfo::exists(ActivityOutbox::fileOf(u"baru"_s)));
    // A draft the stored queue already holds is only rewritten.
    EXPECT_NO_THROW(await(outbox.enqueue(draftOf(u"lama"_s))));
    EXPECT_TRUE(QFileInfo::exists(ActivityOutbox::fileOf(u"lama"_s)));

    env.acceptWrites();
    await(outbox.enqueue(draftOf(u"baru"_s)));
    ActivityOutbox later{&api};
    later.ensureLoaded();
    // Read back by a second outbox, so the order lama, baru comes from the stored queue and not
    // from memory.
    EXPECT_EQ(later.queue(), (QStringList{u"lama"_s, u"baru"_s}));
}

TEST_F(ActivityOutboxTest, MissingOrUnreadableFileLeavesTheQueueWithoutARequest)
{
    await(outbox.enqueue(draftOf(u"gone"_s)));
    await(outbox.enqueue(draftOf(u"torn"_s)));
    QFile::remove(ActivityOutbox::fileOf(u"gone"_s));
    QFile torn(ActivityOutbox::fileOf(u"torn"_s));
    ASSERT_TRUE(torn.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Cut off inside a key, as by an interrupted write: the text is not valid JSON, so read gives
    // nothing.
    torn.write(R"({"clientId": "torn", "sport": "run", "star)");
    torn.close();
    EXPECT_FALSE(outbox.read(u"torn"_s));
    answerUploads(201);
    // Both entries are dropped, the one whose file is gone and the one that cannot be read, and
    // neither counts as an upload.
    EXPECT_EQ(await(outbox.flush()), 0);
    EXPECT_TRUE(outbox.queue().isEmpty());
    EXPECT_EQ(uploads(), 0);
}

TEST_F(ActivityOutboxTest, SecondFlushDuringOneGivesZeroAndStoredStateSurvivesGarbage)
{
    await(outbox.enqueue(draftOf(u"one"_s)));
    answerUploads(201);
    // flush starts its work on the call itself, so the flushing mark is set although nothing was
    // awaited yet.
    auto first = outbox.flush();
    EXPECT_TRUE(outbox.isFlushing());
    // The overlapping call neither waits for the running flush nor joins it; a second pass could
    // upload the same draft twice.
    EXPECT_EQ(await(outbox.flush()), 0);
    EXPECT_EQ(await(std::move(first)), 1);

    // Unreadable stored errors read as none; the queue still loads.
    await(outbox.enqueue(draftOf(u"two"_s)));
    env.prefs->setText(u"activity.outbox.errors.v1:anon"_s, u"{rusak"_s);
    ActivityOutbox later{&api};
    later.ensureLoaded();
    EXPECT_EQ(later.queue(), QStringList{u"two"_s});
    EXPECT_TRUE(later.errors().isEmpty());
}

} // namespace
} // namespace velto::activity
