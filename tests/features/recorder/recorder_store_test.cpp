/*
 * Checks the recordings store on real files: what it lists and loads, which ids it accepts, how it
 * saves and deletes, and which folder it uses for which account. The store is a single instance
 * with a cache, so tests place files behind its back to tell cached answers from fresh reads. The
 * first tests work under the fixture's root. The account tests clear that root, point HOME into
 * the test's own folder and switch the account through the currentUser hook.
 */
#include "features/recorder/recorder_store.h"

#include "tests/features/recorder/recorder_fixture.h"

#include <QCryptographicHash>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder::test {
namespace {

RecordingPtr makeRecording(const QString &id, const QDateTime &start)
{
    return std::make_shared<Recording>(id, u"Rapat"_s, start, u"audio.m4a"_s, u"audio/mp4"_s);
}

using RecorderStoreTest = StoreTest;

// The folder of account under the shared folder, as the store names it.
QString accountFolder(const QString &shared, const QByteArray &account)
{
    // The first 16 hex digits of the SHA-256, that is 8 bytes of the hash. This repeats the
    // store's own naming, so a change there has to be made here as well.
    return shared + u"/u_"_s +
           QString::fromLatin1(
               QCryptographicHash::hash(account, QCryptographicHash::Sha256).toHex().left(16));
}

// Writes the file directly instead of through save(), so the store has no object for it until it
// reads the folder.
void writeMeta(const QString &folder, const char *id, const char *startedAt)
{
    const QString dir = folder + u'/' + QString::fromLatin1(id);
    QDir().mkpath(dir);
    QFile meta(dir + u"/meta.json"_s);
    ASSERT_TRUE(meta.open(QIODevice::WriteOnly));
    meta.write(QByteArray(R"({"id":")") + id +
               R"(","title":"Rapat","audioFile":"audio.m4a","startedAt":")" + startedAt + R"("})");
}

TEST_F(RecorderStoreTest, ListsReadableRecordingsNewestFirstAndSkipsTheRest)
{
    RecorderStore &store = RecorderStore::instance();
    store.save(makeRecording(u"rec_1"_s, QDateTime(QDate(2025, 1, 1), QTime(9, 0))));
    store.save(makeRecording(u"rec_2"_s, QDateTime(QDate(2025, 1, 2), QTime(9, 0))));
    writeFile(u"rec_3/notes.txt"_s, "no meta here");
    // A duration with a fraction makes the whole recording unreadable; it is not rounded. The next
    // one is valid JSON, but an array and not an object.
    writeFile(u"rec_4/meta.json"_s, R"({"id":"rec_4","durationMs":1.5})");
    writeFile(u"rec_5/meta.json"_s, "[1, 2]");
    writeFile(u"stray.json"_s, "{}");
    writeFile(u"../outside/meta.json"_s, R"({"id":"x"})");

    const auto list = store.list();
    // Only the two saved recordings remain. The folder without meta, the two bad metas, the loose
    // file and the folder beside the root are passed over without an error.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, u"rec_2"_s);
    EXPECT_EQ(list[1]->id, u"rec_1"_s);
    EXPECT_EQ(store.load(u"rec_3"_s), nullptr);
    EXPECT_TRUE(QFileInfo::exists(root + u"/rec_4/meta.json"_s)) << "unreadable files stay";

    // Corrected on disk, the recording is read on the next load.
    writeFile(u"rec_4/meta.json"_s, R"({"id":"rec_4","durationMs":15})");
    ASSERT_NE(store.load(u"rec_4"_s), nullptr);
    EXPECT_EQ(store.load(u"rec_4"_s)->durationMs, 15);
}

TEST_F(RecorderStoreTest, HandsOutOneSharedObjectPerId)
{
    RecorderStore &store = RecorderStore::instance();
    writeFile(u"rec_9/meta.json"_s, R"({"id":"rec_9","title":"A"})");
    const RecordingPtr first = store.load(u"rec_9"_s);
    const RecordingPtr second = store.load(u"rec_9"_s);
    ASSERT_NE(first, nullptr);
    // The same object, not an equal copy, so what one holder changes is seen by the others.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(store.list().front().get(), first.get());
}

TEST_F(RecorderStoreTest, IdsThatAreNotRecordingIdsNeverBecomePaths)
{
    RecorderStore &store = RecorderStore::instance();
    writeFile(u"../victim/meta.json"_s, R"({"id":"x"})");
    // Two ids climb out of the root, and the rest break the form of rec_ followed by digits: no
    // prefix, nothing at all, no digits, a letter after the digits.
    for (const QString &id :
         {u"../victim"_s, u"rec_1/../../victim"_s, u"live"_s, u""_s, u"rec_"_s, u"rec_12a"_s}) {
        EXPECT_FALSE(RecorderStore::isValidId(id)) << id.toStdString();
        EXPECT_EQ(store.load(id), nullptr);
        EXPECT_THROW((void)store.dirFor(id), std::invalid_argument);
        // Must neither throw nor delete. The check after the loop shows that the folder both
        // climbing ids point to is still there.
        store.remove(id);
    }
    EXPECT_TRUE(QFileInfo::exists(QDir::cleanPath(root + u"/../victim/meta.json"_s)));
    EXPECT_TRUE(RecorderStore::isValidId(u"rec_1739000000000"_s));
}

TEST_F(RecorderStoreTest, SaveWritesThroughATemporaryFileAndNotifiesOnlyWhenAsked)
{
    RecorderStore &store = RecorderStore::instance();
    QSignalSpy changes(&store, &RecorderStore::changesChanged);
    const RecordingPtr r = makeRecording(u"rec_7"_s, QDateTime::currentDateTime());
    // Moves the clock after the recording was made, so a time taken at construction would not pass
    // for the one save() has to set.
    env.clock.advance(std::chrono::minutes(3));
    store.save(r, false);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(r->updatedAt, env.clock.now());
    // The temporary file is gone once save() returns, so only the finished meta.json is left in
    // the folder.
    EXPECT_FALSE(QFileInfo::exists(root + u"/rec_7/meta.json.tmp"_s));
    QFile meta(root + u"/rec_7/meta.json"_s);
    ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
    EXPECT_TRUE(meta.readAll().startsWith(R"({"id":"rec_7","title":"Rapat",)"));

    // A folder removed behind the store's back comes back with the next save.
    QDir(root + u"/rec_7"_s).removeRecursively();
    store.save(r);
    // The first signal of the test: the silent save sent none, and this one notifies by default.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(root + u"/rec_7/meta.json"_s));

    // No audio was ever written, and that counts as size 0, not as an error.
    EXPECT_EQ(store.audioSize(*r), 0);
    store.remove(u"rec_7"_s);
    // remove() notifies as well, which makes two signals with the save before it.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(store.load(u"rec_7"_s), nullptr);
    EXPECT_TRUE(store.list().empty());
}

TEST_F(RecorderStoreTest, DeletesSegmentFilesButNeverTheAudioOrAnythingOutside)
{
    RecorderStore &store = RecorderStore::instance();
    const RecordingPtr r = makeRecording(u"rec_8"_s, QDateTime::currentDateTime());
    writeFile(u"rec_8/audio.m4a"_s, "audio");
    writeFile(u"rec_8/seg_00000.aac"_s, "x");
    writeFile(u"keep.aac"_s, "x");
    // One real segment file, one entry that names the recording's main audio, and one that leads
    // out of the folder to keep.aac in the root. Only the first may be deleted.
    r->audioSegments = {seg(0, u"seg_00000.aac"_s), seg(1, u"audio.m4a"_s),
                        seg(2, u"../keep.aac"_s)};
    store.deleteSegmentFiles(*r);
    EXPECT_FALSE(QFileInfo::exists(root + u"/rec_8/seg_00000.aac"_s));
    EXPECT_TRUE(QFileInfo::exists(root + u"/rec_8/audio.m4a"_s));
    EXPECT_TRUE(QFileInfo::exists(root + u"/keep.aac"_s));
    // Only files are deleted. The list on the recording keeps its entries, so clearing it is up to
    // the caller.
    EXPECT_EQ(r->audioSegments.size(), 3u);
}

TEST_F(RecorderStoreTest, EachUserHasAFolderAndSignOutForgetsTheCache)
{
    RecorderStore &store = RecorderStore::instance();
    // Without a test root the store works its folder out from HOME and the account, and HOME is
    // set next so that the real home folder is not touched.
    store.setRootForTests({});
    qputenv("HOME", env.path(u"home"_s).toUtf8());
    QString user = u"user-a"_s;
    store.currentUser = [&user] { return user; };
    const QString rootA = store.root();
    store.save(makeRecording(u"rec_1"_s, QDateTime::currentDateTime()));
    user = u"user-b"_s;
    // What a sign-out does to the store. After it rec_1 must not come back from the cache for the
    // new account.
    store.reset();
    EXPECT_NE(store.root(), rootA);
    EXPECT_TRUE(store.list().empty());
    EXPECT_EQ(store.load(u"rec_1"_s), nullptr);
    // The hook refers to a local variable and the store outlives the test, so it is taken out
    // before the variable goes.
    store.currentUser = nullptr;
}

TEST_F(RecorderStoreTest, TheFolderFollowsTheAccountKnownAfterFirstUse)
{
    RecorderStore &store = RecorderStore::instance();
    store.setRootForTests({});
    qputenv("HOME", env.path(u"home"_s).toUtf8());
    QString user;
    store.currentUser = [&user] { return user; };

    // Used before sign-in has finished: the shared folder.
    const QString shared = store.root();
    EXPECT_TRUE(shared.endsWith(u"/recordings"_s)) << shared.toStdString();

    // The account's own recordings, seeded before the program ran.
    user = u"user-a"_s;
    // The folder is filled before the store is asked about user-a for the first time, so the
    // recording can only be found by reading the disk.
    const QString own = accountFolder(shared, "user-a");
    writeMeta(own, "rec_20", "2025-01-02T09:00:00.000");
    // No reset() in between: the folder is worked out again as soon as the hook gives another
    // account.
    EXPECT_EQ(store.root(), own);
    ASSERT_EQ(store.list().size(), 1u);

    // A new recording goes to the account's folder.
    store.save(makeRecording(u"rec_30"_s, QDateTime::currentDateTime()));
    EXPECT_TRUE(QFileInfo::exists(own + u"/rec_30/meta.json"_s));

    // Another account never sees the first account's folder, cached or not.
    user = u"user-b"_s;
    // rec_20 was listed for user-a and may still be cached, so the change of account alone has to
    // keep it from user-b.
    EXPECT_EQ(store.load(u"rec_20"_s), nullptr);
    EXPECT_TRUE(store.list().empty());
    store.currentUser = nullptr;
}

// Recordings an earlier build kept in the shared folder go, once, to the first account that signs
// in after the update, audio and all; no other account lists them, then or later.
TEST_F(RecorderStoreTest, TheFirstAccountAfterTheUpdateAdoptsTheSharedRecordings)
{
    RecorderStore &store = RecorderStore::instance();
    store.setRootForTests({});
    qputenv("HOME", env.path(u"home"_s).toUtf8());
    QString user;
    store.currentUser = [&user] { return user; };
    // Asked for while no account is known, which is the only time root() gives the shared folder.
    const QString shared = store.root();
    writeMeta(shared, "rec_10", "2025-01-01T09:00:00.000");
    QFile audio(shared + u"/rec_10/audio.m4a"_s);
    ASSERT_TRUE(audio.open(QIODevice::WriteOnly));
    audio.write("audio");
    // Closed so that the five bytes are on disk before the recording is moved and measured.
    audio.close();
    // One of the same id as the account's own: the account's stays, the shared one is left.
    writeMeta(shared, "rec_20", "2025-01-05T09:00:00.000");
    const QString ownA = accountFolder(shared, "user-a");
    writeMeta(ownA, "rec_20", "2025-01-02T09:00:00.000");

    user = u"user-a"_s;
    // The first call made with user-a signed in, and so the one that brings rec_10 over from the
    // shared folder.
    const auto list = store.list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, u"rec_20"_s);
    // rec_20 would come first with either date, so only the date tells the copies apart: 2 January
    // is the account's own, 5 January the shared one.
    EXPECT_EQ(list[0]->startedAt.date(), QDate(2025, 1, 2)) << "the account's own copy";
    EXPECT_EQ(list[1]->id, u"rec_10"_s);
    EXPECT_EQ(store.audioPath(*list[1]), ownA + u"/rec_10/audio.m4a"_s);
    EXPECT_EQ(store.audioSize(*list[1]), 5);
    // Moved, not copied: nothing of rec_10 stays behind for another account to find.
    EXPECT_FALSE(QFileInfo::exists(shared + u"/rec_10"_s));

    // The next account finds nothing of it, nor of what is left in the shared folder.
    user = u"user-b"_s;
    store.reset();
    // Put into the shared folder after user-a's pass, so it is still there, unclaimed, when user-b
    // lists.
    writeMeta(shared, "rec_40", "2025-01-06T09:00:00.000");
    EXPECT_TRUE(store.list().empty());
    EXPECT_EQ(store.load(u"rec_10"_s), nullptr);
    EXPECT_EQ(store.load(u"rec_40"_s), nullptr);
    EXPECT_TRUE(QFileInfo::exists(shared + u"/rec_40/meta.json"_s)) << "never taken by another";

    // The adopting account takes up what its pass left (a folder that had not moved yet).
    user = u"user-a"_s;
    store.reset();
    // rec_10 and rec_20 from before, and rec_40, which user-b could not see. The shared rec_20
    // adds no fourth entry, since the account has that id already.
    EXPECT_EQ(store.list().size(), 3u);
    EXPECT_TRUE(QFileInfo::exists(ownA + u"/rec_40/meta.json"_s));
    store.currentUser = nullptr;
}

} // namespace
} // namespace velto::recorder::test
