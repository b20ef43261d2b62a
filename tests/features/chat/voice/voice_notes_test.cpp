/*
 * Tests voice notes from the microphone to the bubble: recording, upload, the on-disk cache, and
 * playback. Everything runs against fake recorders, fake players and a fake back-end, with the
 * private folder moved into the test's own directory. The base fixture covers cache and playback;
 * the derived one adds a live conversation screen, so that stopping a recording really uploads it
 * and posts a message. Time in recording tests comes from a clock the test advances by hand, while
 * network replies still need the event loop to run. The fixtures install process-wide factories
 * and handlers that capture the fixture, so their destructors have to clear them.
 */
#include "core/app_paths.h"
#include "core/platform/audio_player.h"
#include "core/platform/recorder.h"
#include "features/chat/chat_outbox.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_message_model.h"
#include "features/chat/conversation_screen_state.h"
#include "features/chat/voice/voice_cache.h"
#include "features/chat/voice/voice_note_player.h"
#include "features/chat/voice/voice_recording.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::VoiceCache;
using velto::chat::VoiceNotePlayer;
using velto::chat::VoiceRecording;
using velto::core::FakeAudioPlayer;
using velto::core::FakeRecorder;
using velto::test::await;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The voice folder may not exist yet in a fresh private directory, and opening a file for
    // writing does not create its folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves this helper but not the calling test, which carries on without the
    // file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one both read as empty bytes, so tests that must tell them apart
    // also check that the file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A private folder of this test's own (the real one is shared by every run of the user), fake
// players and recorders, and a back-end that serves voice attachments and counts them.
class VoiceTest : public velto::chat::test::ChatFixture
{
protected:
    VoiceTest()
    {
        // Saved before it is overwritten, so that the destructor can hand the old value back to
        // the tests that follow in the same process.
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", env.dir.path().toUtf8());
        // The caller owns the player; the fixture keeps a bare pointer to steer it, which is valid
        // while the owning bubble lives.
        velto::core::AudioPlayer::setFactory([this] {
            auto player = std::make_unique<FakeAudioPlayer>();
            players.push_back(player.get());
            return player;
        });
        backend.onPrefix("GET", u"/chat/api/attachments/"_s, [this](const auto &request, auto r) {
            // Noted before the lookup, so a request answered with 404 leaves its header here too.
            auths << request.header("authorization");
            // The prefix "/chat/api/attachments/" is 22 characters long, so
            // "/chat/api/attachments/att_v1" leaves "att_v1".
            const QString id = request.path.mid(22);
            if (!served.contains(id))
                return r.json(404, {{"error", "Lampiran tidak ditemukan"}});
            r.bytes(200, served.value(id), "audio/mp4");
        });
        velto::chat::ChatShell::instance().errorToast = [this](const QString &text) {
            errors << text;
        };
    }

    ~VoiceTest() override
    {
        velto::core::AudioPlayer::setFactory({});
        // The derived fixture sets this factory and relies on this line to remove it.
        velto::core::Recorder::setFactory({});
        // Resets the shared shell to its defaults and so drops the toast handler, which would
        // otherwise call into a destroyed fixture.
        velto::chat::ChatShell::instance() = {};
        qputenv("XDG_RUNTIME_DIR", m_runtime);
    }

    [[nodiscard]] int downloads(const QString &id) const
    {
        return backend.count("GET", u"/chat/api/attachments/"_s + id);
    }

    [[nodiscard]] static QString temp() { return velto::core::AppPaths::privateTempDir(); }

    // Runs a bubble's press to its end.
    static void press(VoiceNotePlayer &bubble) { await(bubble.toggleTask()); }

    // Attachment bytes by id. An id not in here is answered with 404, while an id with empty bytes
    // is answered with 200 and an empty body; the cache tests use both.
    QHash<QString, QByteArray> served;
    QList<QByteArray> auths;
    QStringList errors;
    // In order of creation, so back() is the player of the bubble pressed for the first time most
    // recently. Not owned.
    std::vector<FakeAudioPlayer *> players;

private:
    QByteArray m_runtime;
};

TEST_F(VoiceTest, CacheNamesKeepOnlySafeCharactersInsideTheVoiceFolder)
{
    // Each character outside the allowed set becomes one underscore. In "../../etc/passwd" the
    // first six characters are dots and slashes, which gives six underscores before "etc", and no
    // separator is left that could climb out of the folder.
    const struct
    {
        QString id;
        QString file;
    } cases[] = {
        {u"att_1-a"_s, u"att_1-a.m4a"_s},
        {u"a/b c"_s, u"a_b_c.m4a"_s},
        {u"../../etc/passwd"_s, u"______etc_passwd.m4a"_s},
    };
    for (const auto &c : cases) {
        const QFileInfo path(VoiceCache::pathFor(c.id));
        EXPECT_EQ(path.fileName(), c.file) << c.id.toStdString();
        EXPECT_EQ(path.absolutePath(), temp() + u"/voice"_s) << c.id.toStdString();
    }
}

TEST_F(VoiceTest, OverlappingRequestsShareOneDownloadAndLaterOnesUseTheFile)
{
    served.insert(u"att_v1"_s, QByteArrayLiteral("voice-bytes"));
    // Two bubbles of the same note pressed at once.
    VoiceNotePlayer first;
    VoiceNotePlayer second;
    for (VoiceNotePlayer *bubble : {&first, &second}) {
        bubble->setClient(client.get());
        bubble->setInputs(nullptr, u"att_v1"_s, {}, false);
        // Started without awaiting, so the second request begins while the first is still under
        // way. Awaiting each press would test the cached file instead of the shared download.
        bubble->toggle();
    }
    // Polls for at least a second at most, 200 rounds of 5 ms, and stops early once both are
    // ready.
    for (int i = 0; i < 200 && !(first.isReady() && second.isReady()); ++i)
        QTest::qWait(5);
    ASSERT_TRUE(first.isReady() && second.isReady())
        << first.isReady() << second.isReady() << first.error().toStdString() << "|"
        << second.error().toStdString() << downloads(u"att_v1"_s);
    const QString path = VoiceCache::pathFor(u"att_v1"_s);
    ASSERT_EQ(players.size(), 2U);
    EXPECT_EQ(players[0]->loaded(), path);
    EXPECT_EQ(players[1]->loaded(), path);
    EXPECT_EQ(readAll(path), "voice-bytes");
    // No partial copy may stay behind beside the finished file.
    EXPECT_FALSE(QFileInfo::exists(path + u".part"_s));
    EXPECT_EQ(downloads(u"att_v1"_s), 1);
    // The bearer goes in the header to our own host, never into the address.
    ASSERT_EQ(auths.size(), 1);
    EXPECT_EQ(auths.front(), "Bearer akses-1");
    EXPECT_TRUE(backend.requests().back().query.isEmpty());

    // With the file now on disk, asking again must return the same path and leave the download
    // count at one.
    EXPECT_EQ(await(VoiceCache::fileFor(*client, u"att_v1"_s)), path);
    EXPECT_EQ(downloads(u"att_v1"_s), 1);
}

TEST_F(VoiceTest, EmptyCacheFilesAreFetchedAgainAndEmptyOrFailedDownloadsFail)
{
    served.insert(u"att_v2"_s, QByteArrayLiteral("second"));
    // A file of zero bytes must count as missing, or a broken write would block the note for good.
    writeFile(VoiceCache::pathFor(u"att_v2"_s), {});
    EXPECT_EQ(readAll(await(VoiceCache::fileFor(*client, u"att_v2"_s))), "second");

    served.insert(u"att_empty"_s, QByteArray());
    try {
        await(VoiceCache::fileFor(*client, u"att_empty"_s));
        FAIL() << "an empty download must fail";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Berkas suara kosong.");
    }
    // The failed download must not leave an empty file under the final name.
    EXPECT_FALSE(QFileInfo::exists(VoiceCache::pathFor(u"att_empty"_s)));

    EXPECT_THROW(await(VoiceCache::fileFor(*client, u"att_gone"_s)), std::exception);
    // The same id succeeds once the server has it, so a failure is not remembered.
    served.insert(u"att_gone"_s, QByteArrayLiteral("now"));
    EXPECT_EQ(readAll(await(VoiceCache::fileFor(*client, u"att_gone"_s))), "now");
}

TEST_F(VoiceTest, OnlyTheUsersOwnRecordingsAndCacheFilesAreTrusted)
{
    const QString recording = temp() + u"/rec_1_abc.m4a"_s;
    const QString cached = VoiceCache::pathFor(u"att_c"_s);
    const QString outside = env.path(u"secret.m4a"_s);
    const QString otherInTemp = temp() + u"/lampiran_x.m4a"_s;
    const QString linkInTemp = temp() + u"/rec_link.m4a"_s;
    writeFile(recording, "r");
    // Besides the file itself, this creates the voice folder that the two rows with ".." pass
    // through.
    writeFile(cached, "c");
    writeFile(outside, "s");
    writeFile(otherInTemp, "o");
    // The link has an accepted name in an accepted folder, so it can be refused only by looking at
    // where it leads.
    ASSERT_TRUE(QFile::link(outside, linkInTemp));
    // A path is accepted when the message is the user's own, the file exists, and its real
    // location is either the voice folder or a rec_ file directly in the private folder.
    // "voice/../rec_1_abc.m4a" comes back to the recording and passes, while
    // "voice/../../secret.m4a" climbs out and does not.
    const struct
    {
        QString path;
        bool mine;
        bool trusted;
    } cases[] = {
        {recording, true, true},
        {recording, false, false}, // another sender naming a file of this machine
        {cached, true, true},
        {outside, true, false},
        {otherInTemp, true, false},
        {linkInTemp, true, false},
        {temp() + u"/voice/../rec_1_abc.m4a"_s, true, true},
        {temp() + u"/voice/../../secret.m4a"_s, true, false},
        {temp() + u"/rec_missing.m4a"_s, true, false},
        {u"blob:abc"_s, true, false},
        {QString(), true, false},
    };
    // An empty result from trustedLocalPath means the path was refused.
    for (const auto &c : cases)
        EXPECT_EQ(!VoiceCache::trustedLocalPath(c.path, c.mine).isEmpty(), c.trusted)
            << c.path.toStdString() << " mine=" << c.mine;
}

TEST_F(VoiceTest, ASentRecordingBecomesTheCachedCopyAndOtherFilesAreLeftAlone)
{
    const QString recording = temp() + u"/rec_5_xyz.m4a"_s;
    writeFile(recording, "mine");
    // The recording is moved, not copied: its old path is gone and the bytes sit under the
    // attachment's id, so playing the sent note needs no download.
    VoiceCache::adoptRecording(recording, u"att_sent"_s);
    EXPECT_FALSE(QFileInfo::exists(recording));
    EXPECT_EQ(readAll(VoiceCache::pathFor(u"att_sent"_s)), "mine");

    // Named like a recording but kept outside the private folder, so the name alone must not be
    // enough to have a user's file moved away.
    const QString picked = env.path(u"rec_picked.m4a"_s);
    writeFile(picked, "p");
    VoiceCache::adoptRecording(picked, u"att_picked"_s);
    EXPECT_TRUE(QFileInfo::exists(picked));
    EXPECT_FALSE(QFileInfo::exists(VoiceCache::pathFor(u"att_picked"_s)));
}

TEST_F(VoiceTest, OwnRecordingPlaysWithoutDownloadAndAFreshBubbleDownloadsOnceItIsGone)
{
    const QString recording = temp() + u"/rec_9_own.m4a"_s;
    writeFile(recording, "own");
    served.insert(u"att_own"_s, QByteArrayLiteral("server"));
    {
        VoiceNotePlayer bubble;
        bubble.setClient(client.get());
        bubble.setInputs(nullptr, u"att_own"_s, recording, true);
        // Setting the inputs loads nothing; the work waits for the first press.
        EXPECT_FALSE(bubble.isReady());
        EXPECT_TRUE(players.empty()); // nothing made before the first press
        press(bubble);
        ASSERT_EQ(players.size(), 1U);
        EXPECT_EQ(QFileInfo(players[0]->loaded()).fileName(), u"rec_9_own.m4a"_s);
        EXPECT_TRUE(bubble.isPlaying());
        EXPECT_EQ(downloads(u"att_own"_s), 0);
    }
    // The message still names the file, so the new bubble has to notice that it is gone and fall
    // back to the attachment.
    QFile::remove(recording);
    VoiceNotePlayer fresh;
    fresh.setClient(client.get());
    fresh.setInputs(nullptr, u"att_own"_s, recording, true);
    press(fresh);
    EXPECT_EQ(downloads(u"att_own"_s), 1);
    EXPECT_EQ(players.back()->loaded(), VoiceCache::pathFor(u"att_own"_s));

    // Someone else's message naming that very file plays the attachment, not the file.
    writeFile(recording, "own");
    // The recording exists again and the inputs differ only in the last argument, so that flag
    // alone decides between the local file and the cached attachment.
    VoiceNotePlayer theirs;
    theirs.setClient(client.get());
    theirs.setInputs(nullptr, u"att_own"_s, recording, false);
    press(theirs);
    EXPECT_EQ(players.back()->loaded(), VoiceCache::pathFor(u"att_own"_s));
}

TEST_F(VoiceTest, StartingOneVoiceNotePausesTheOtherAndTheEndReturnsToTheStart)
{
    served.insert(u"att_a"_s, QByteArrayLiteral("a"));
    served.insert(u"att_b"_s, QByteArrayLiteral("b"));
    VoiceNotePlayer a;
    VoiceNotePlayer b;
    a.setClient(client.get());
    b.setClient(client.get());
    a.setInputs(nullptr, u"att_a"_s, {}, false);
    b.setInputs(nullptr, u"att_b"_s, {}, false);
    press(a);
    // Taken before the other bubble is pressed, because that press adds its own player at the
    // back.
    FakeAudioPlayer *pa = players.back();
    pa->seek(1500);
    press(b);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
    press(a);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_EQ(pa->positionMs(), 1500); // resumed where it stopped
    // Times are cut to whole seconds: 1500 ms reads 0:01, and the fake player's 5000 ms reads
    // 0:05.
    EXPECT_EQ(a.timeText(), u"0:01 / 0:05"_s);

    // The bubble seeks by fraction of the length, so 0.5 of 5000 ms is 2500, while the player
    // below it seeks in milliseconds.
    a.seek(0.5);
    EXPECT_EQ(pa->positionMs(), 2500);
    pa->finish();
    EXPECT_FALSE(a.isPlaying());
    // The end of the note puts the bubble back at the start, so the next press plays it from the
    // beginning.
    EXPECT_EQ(a.fraction(), 0.0);
    EXPECT_EQ(a.positionText(), u"0:00"_s);
}

TEST_F(VoiceTest, AFailedLoadShowsTheRetryLabelAndTheNextPressStartsAgain)
{
    VoiceNotePlayer bubble;
    bubble.setClient(client.get());
    bubble.setInputs(nullptr, u"att_later"_s, {}, false);
    // Nothing is served yet, so the download gets a 404. The awaited press still returns normally,
    // since the failure is reported through error() and not thrown.
    press(bubble);
    EXPECT_FALSE(bubble.isReady());
    EXPECT_FALSE(bubble.isLoading());
    EXPECT_EQ(bubble.error(), u"Gagal memuat · ketuk untuk coba lagi"_s);

    served.insert(u"att_later"_s, QByteArrayLiteral("x"));
    // The second press has to clear the label, download again and play, all in one go.
    press(bubble);
    EXPECT_TRUE(bubble.error().isEmpty());
    EXPECT_TRUE(bubble.isPlaying());
}

TEST_F(VoiceTest, ABubbleWithNeitherRecordingNorAttachmentShowsTheRetryLabel)
{
    VoiceNotePlayer bubble;
    bubble.setClient(client.get());
    bubble.setInputs(nullptr, {}, {}, false);
    press(bubble);
    EXPECT_FALSE(bubble.isLoading());
    EXPECT_EQ(bubble.error(), u"Gagal memuat · ketuk untuk coba lagi"_s);
    // An empty id must be caught before any request goes out.
    EXPECT_EQ(downloads({}), 0);
}

TEST(VoiceClock, MinutesAreNotWrapped)
{
    // Milliseconds are dropped and minutes run past 59: 225,400 ms is 225 s, or 3:45, and
    // 4,500,000 ms is 4500 s, shown as 75:00 and not 1:15:00.
    EXPECT_EQ(VoiceNotePlayer::clock(7'000), u"0:07"_s);
    EXPECT_EQ(VoiceNotePlayer::clock(225'400), u"3:45"_s);
    EXPECT_EQ(VoiceNotePlayer::clock(4'500'000), u"75:00"_s);
}

// The composer's recording, sending through a conversation screen on the fake back-end.
class VoiceRecordingTest : public VoiceTest
{
protected:
    VoiceRecordingTest()
    {
        velto::core::Recorder::setFactory([this] {
            auto recorder = std::make_unique<FakeRecorder>();
            // The flags are copied when a recorder is made, so changing them later affects new
            // recorders and not those already handed out.
            recorder->allow = allow;
            recorder->failStart = failStart;
            recorders.push_back(recorder.get());
            return recorder;
        });
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}, {"name", "Dewi"}}}});
        backend.onJson("POST", u"/chat/ws-ticket"_s, 200, {{"enabled", false}});
        backend.onJson("POST", u"/chat/api/conversations/k1/read"_s, 200, {{"ok", true}});
        backend.onJson("GET", u"/chat/api/conversations/k1/profile"_s, 200,
                       {{"conversation", {{"id", "k1"}, {"type", "direct"}}}});
        backend.onJson("GET", u"/chat/api/conversations/k1/messages"_s, 200,
                       {{"messages", velto::core::Json::array()}, {"hasMore", false}});
        backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "att_up"}}}});
        // Sends the posted message back with the fields a server would add, so that the screen can
        // take it as the confirmed copy.
        backend.on("POST", u"/chat/api/conversations/k1/messages"_s,
                   [](const auto &request, auto r) {
                       velto::core::Json message = request.json();
                       message["id"] = "m_sent";
                       message["conversationId"] = "k1";
                       message["senderId"] = "me";
                       message["createdAt"] = "2026-03-02T08:01:05Z";
                       r.json(200, {{"message", message}});
                   });
        realtime = std::make_unique<velto::chat::ChatRealtime>(*api);
        // The screen state is built on references to the realtime and outbox objects, so both must
        // exist before it.
        outbox = std::make_unique<velto::chat::ChatOutbox>(
            *api, [] { return std::optional<QString>(u"acc"_s); });
        state = std::make_unique<velto::chat::ConversationScreenState>(*api, *realtime, *outbox);
        state->setConversationId(u"k1"_s);
        // The screen has finished its first loading before a test begins, so the requests that
        // follow come from the test's own steps.
        await(state->init());
        voice.setConv(state.get());
    }

    ~VoiceRecordingTest() override
    {
        // The state goes first because it refers to the realtime object, which is stopped next
        // while the event loop can still run.
        state.reset();
        await(realtime->stop());
    }

    // Lets the detached send run to the server and back.
    void settle()
    {
        for (int i = 0;
             i < 50 && backend.count("POST", u"/chat/api/conversations/k1/messages"_s) == 0; ++i)
            QTest::qWait(10);
        // The count rises when the request arrives; this extra wait lets the reply travel back and
        // be handled.
        QTest::qWait(20);
    }

    bool allow = true;
    bool failStart = false;
    // Owned by the recordings that asked for them. A VoiceRecording keeps its recorder from one
    // note to the next, so front() stays the one belonging to voice.
    std::vector<FakeRecorder *> recorders;
    std::unique_ptr<velto::chat::ChatRealtime> realtime;
    std::unique_ptr<velto::chat::ChatOutbox> outbox;
    std::unique_ptr<velto::chat::ConversationScreenState> state;
    VoiceRecording voice;
};

TEST_F(VoiceRecordingTest, ANoteOf65SecondsIsCountedSentAsAudioAndKeptOnlyAsTheCachedCopy)
{
    voice.toggle();
    ASSERT_TRUE(voice.isRecording());
    FakeRecorder &recorder = *recorders.front();
    const QFileInfo file(recorder.lastPath);
    EXPECT_EQ(file.absolutePath(), QFileInfo(temp()).absoluteFilePath());
    EXPECT_TRUE(file.fileName().startsWith(u"rec_"_s));
    EXPECT_GE(file.fileName().size(), 40); // time and a part nobody can guess
    EXPECT_EQ(recorder.lastSettings.bitRate, 64000);
    EXPECT_EQ(recorder.lastSettings.sampleRate, 44100);
    EXPECT_EQ(recorder.lastSettings.channels, 2);

    // Moves the test's clock without waiting: 65 s reads as 01:05.
    env.clock.advance(65s);
    EXPECT_EQ(voice.elapsed(), u"01:05"_s);
    // Read before stopping. The clock moves only when advanced, so the file name must carry
    // exactly this number.
    const qint64 stoppedAt = env.clock.now().toMSecsSinceEpoch();
    voice.toggle();
    EXPECT_FALSE(voice.isRecording());
    settle();

    // Copied into a local so that both iterators come from the same list and stay valid.
    const auto uploads = backend.requests();
    const auto upload = std::find_if(uploads.begin(), uploads.end(), [](const auto &r) {
        return r.path == u"/chat/api/uploads"_s;
    });
    ASSERT_NE(upload, uploads.end());
    ASSERT_FALSE(upload->multipart().empty());
    bool named = false;
    for (const auto &part : upload->multipart())
        named |= part.filename == "suara_" + QByteArray::number(stoppedAt) + ".m4a";
    EXPECT_TRUE(named);
    // The message is posted after the upload, since it has to carry the attachment id the upload
    // returned; that makes it the latest request.
    const auto sent = backend.requests().back().json();
    EXPECT_EQ(sent.value("type", ""), "audio");
    EXPECT_EQ(sent.value("attachmentId", ""), "att_up");
    EXPECT_FALSE(QFileInfo::exists(recorder.lastPath));
    // The bytes the fake recorder wrote, now stored under the id from the upload.
    EXPECT_EQ(readAll(VoiceCache::pathFor(u"att_up"_s)), "m4a");
}

TEST_F(VoiceRecordingTest, ShortCancelledRefusedAndFailedRecordingsSendNothingAndLeaveNoFile)
{
    // Stopped before the first second.
    voice.toggle();
    const QString shortPath = recorders.front()->lastPath;
    // Under one second, so the stop throws the note away instead of sending it.
    env.clock.advance(800ms);
    voice.toggle();
    EXPECT_FALSE(voice.isRecording());
    EXPECT_FALSE(QFileInfo::exists(shortPath));

    // Thrown away with the bin.
    voice.toggle();
    env.clock.advance(3s);
    voice.cancel();
    EXPECT_FALSE(voice.isRecording());
    // The count of one comes from this cancel alone: the short note before it used the same
    // recorder but ended by a stop.
    EXPECT_EQ(recorders.front()->cancels, 1);
    EXPECT_FALSE(QFileInfo::exists(recorders.front()->lastPath));
    // The counter keeps its last value after a cancel.
    EXPECT_EQ(voice.seconds(), 3);
    EXPECT_TRUE(errors.isEmpty());

    // Sending is detached, so a wrongly started upload needs a moment to reach the server before
    // its absence means anything.
    QTest::qWait(20);
    EXPECT_EQ(backend.count("POST", u"/chat/api/uploads"_s), 0);

    // No microphone, then one that cannot start.
    allow = false;
    // A new object is needed because voice already holds a recorder made while the microphone was
    // allowed.
    VoiceRecording refused;
    refused.setConv(state.get());
    refused.toggle();
    EXPECT_FALSE(refused.isRecording());
    EXPECT_EQ(errors, QStringList{u"Izin mikrofon diperlukan."_s});
    // Allowed again, so that the second message can come only from the failing start and not from
    // the permission check.
    allow = true;
    failStart = true;
    VoiceRecording broken;
    broken.toggle();
    EXPECT_FALSE(broken.isRecording());
    EXPECT_EQ(errors.size(), 2);
}

TEST_F(VoiceRecordingTest, AScreenClosedWhileRecordingSendsNothing)
{
    QString path;
    {
        VoiceRecording recording;
        recording.setConv(state.get());
        recording.toggle();
        // Copied out while the recorder lives, since the pointer may not be used once the
        // recording leaves this scope.
        path = recorders.back()->lastPath;
        env.clock.advance(4s);
    }
    // Destroying the recording midway counts as throwing it away: the file goes, and the four
    // seconds already recorded are not sent.
    EXPECT_FALSE(QFileInfo::exists(path));
    QTest::qWait(20);
    EXPECT_EQ(backend.count("POST", u"/chat/api/uploads"_s), 0);
}

TEST_F(VoiceRecordingTest, ARefusedNoteKeepsItsRecordingForARetryUntilItIsDiscarded)
{
    // Takes the place of the accepting answer set up by the fixture. The upload still succeeds, so
    // the failure comes at the last step, after the recording has already been uploaded.
    backend.onJson("POST", u"/chat/api/conversations/k1/messages"_s, 400, {{"error", "Ditolak"}});
    voice.toggle();
    const QString path = recorders.front()->lastPath;
    env.clock.advance(2s);
    voice.toggle();
    settle();
    // Kept on disk because a retry may still need it; it must not be adopted into the cache before
    // the server accepts the message.
    EXPECT_TRUE(QFileInfo::exists(path));
    QString failed;
    // The failed message has an id made on this device, so it is found by its state.
    for (int i = 0; i < state->messages()->size(); ++i) {
        const auto &m = state->messages()->at(i);
        if (m.localState == u"failed"_s)
            failed = m.id();
    }
    ASSERT_FALSE(failed.isEmpty());
    // Discarding ends the chance of a retry, so the recording must go with the message.
    state->discard(failed);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(VoiceRecordingTest, ANoteQueuedOfflineBecomesTheCachedCopyOnceTheQueueSendsIt)
{
    // Lies in the private folder with a rec_ name, as a real recording does, because other files
    // would not be moved into the cache.
    const QString recording = temp() + u"/rec_7_queued.m4a"_s;
    writeFile(recording, "queued");
    velto::core::Json item = {{"conversationId", "k1"},
                              {"clientId", "one_1_1"},
                              {"body", ""},
                              {"type", "audio"},
                              {"localPath", recording.toStdString()},
                              {"name", "suara_1.m4a"},
                              {"mime", "audio/mp4"}};
    // Queued first and sent by a separate flush, so the move into the cache is done by the outbox
    // without a recording object taking part.
    await(outbox->add(std::move(item)));
    await(outbox->flush());
    EXPECT_FALSE(QFileInfo::exists(recording));
    EXPECT_EQ(readAll(VoiceCache::pathFor(u"att_up"_s)), "queued");
}

} // namespace
