/*
 * Checks how chat attachments are labelled, fetched, cached and shown, first through plain helper
 * functions, then through VideoViewerState alone, and last through the real conversation page in a
 * QML engine. All network traffic ends at a fake back-end, whose handler for the video reads flags
 * the test sets and counts the requests it gets. The tests share state that outlives one of them:
 * the attachment cache on disk, the client and services set on classes, and the ChatShell and
 * AppSettings singletons. Fixtures and tests therefore put back what they change. Results arrive
 * through the event loop, so most checks follow a bounded wait.
 */
#include "core/api/auth_image_provider.h"
#include "core/settings/app_settings.h"
#include "features/chat/chat_outbox.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_screen_state.h"
#include "features/chat/viewers/media_files.h"
#include "features/chat/viewers/video_viewer_state.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMediaPlayer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::attachmentCachePath;
using velto::chat::ChatOutbox;
using velto::chat::ChatRealtime;
using velto::chat::ChatShell;
using velto::chat::ConversationScreenState;
using velto::chat::VideoViewerState;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

// One text for a refused download, a copy the player cannot take and a viewer with nothing to
// play. The back-end's own error text is not what the user sees.
const QString kUnplayable =
    u"Video tidak bisa diputar di sini. Coba unduh dan buka dengan aplikasi lain."_s;

// The name decides first: backup.tar.gz gives GZ from its last part, whatever the MIME type says.
// Without a usable extension the subtype is taken up to the semicolon, so "image/jpeg; q=1" gives
// JPEG. Subtypes such as x-sql, vnd.ms-excel and octet-stream give an empty label.
TEST(FileTypeLabel, ExtensionFirstThenAPlainMimeSubtype)
{
    const struct
    {
        QString name;
        QString mime;
        QString label;
    } cases[] = {
        {u"report.final.PDF"_s, u""_s, u"PDF"_s},
        {u"photo.jpeg"_s, u""_s, u"JPEG"_s},
        {u"scan.tiff"_s, u""_s, u"TIFF"_s},
        {u"backup.tar.gz"_s, u"application/gzip"_s, u"GZ"_s},
        {u"README"_s, u"text/plain"_s, u"PLAIN"_s},
        {u"photo"_s, u"image/jpeg; q=1"_s, u"JPEG"_s},
        {u"laporan"_s, u"application/pdf"_s, u"PDF"_s},
        // A leading dot is no extension, and an extension of six is too long for one.
        {u".env"_s, u""_s, u""_s},
        {u"data.backup"_s, u"application/x-sql"_s, u""_s},
        {u"tabel"_s, u"application/vnd.ms-excel"_s, u""_s},
        {u"blob"_s, u"application/octet-stream"_s, u""_s},
        {u"akhir."_s, u""_s, u""_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(velto::chat::fileTypeLabel(c.name, c.mime), c.label) << c.name.toStdString();
}

// Sizes step by 1024: 12'288 / 1024 is "12 KB", 1'572'864 / 1'048'576 is "1.5 MB", and 900 stays
// in bytes. A size of 0 is left out together with its separator, so klip.mov reads just "MOV". The
// icon can come from the MIME type when the name has no extension, as for "surat", even where that
// type yields no label.
TEST(FileCard, IconAndDetailLine)
{
    const struct
    {
        QString name;
        QString mime;
        qint64 size;
        QString icon;
        QString detail;
    } cases[] = {
        {u"Budget.XLSX"_s, u""_s, 12'288, u"table_chart"_s, u"12 KB · XLSX"_s},
        {u"notulen.pdf"_s, u"application/pdf"_s, 1'572'864, u"picture_as_pdf"_s, u"1.5 MB · PDF"_s},
        {u"surat"_s, u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s,
         0, u"description"_s, u""_s},
        {u"paparan.pptx"_s, u""_s, 900, u"slideshow"_s, u"900 B · PPTX"_s},
        {u"klip.mov"_s, u"video/quicktime"_s, 0, u"videocam"_s, u"MOV"_s},
        {u"arsip.rar"_s, u"application/x-rar-compressed"_s, 0, u"folder_zip"_s, u"RAR"_s},
        {u"catatan"_s, u"application/octet-stream"_s, 0, u"insert_drive_file"_s, u""_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(velto::chat::fileCardIcon(c.name, c.mime), c.icon) << c.name.toStdString();
        EXPECT_EQ(velto::chat::fileCardDetail(c.name, c.mime, c.size), c.detail)
            << c.name.toStdString();
    }
}

// The argument is in milliseconds and the fraction of a second is dropped: 65'400 is 65 s, so
// 1:05. Minutes do not roll over into hours: 3'725'000 is 62 * 60 + 5 seconds, so 62:05.
TEST(VideoViewer, TimeIsMinutesAndTwoDigitSeconds)
{
    EXPECT_EQ(VideoViewerState::formatTime(0), u"0:00"_s);
    EXPECT_EQ(VideoViewerState::formatTime(65'400), u"1:05"_s);
    EXPECT_EQ(VideoViewerState::formatTime(3'725'000), u"62:05"_s);
}

// Gives each test one attachment address whose answer it can steer between requests, and starts
// and ends with no cached copy of it.
class VideoViewerTest : public velto::chat::test::ChatFixture
{
protected:
    VideoViewerTest()
    {
        // The attachment cache is keyed by address, and the fake back-end's port can come round
        // again in another test process: a copy left by an earlier test would be played instead
        // of fetched.
        QFile::remove(attachmentCachePath(url, u"klip.webm"_s));
        // The client is set on the class, so the viewers of a test share it. The destructor sets
        // it back to null before the base fixture is torn down.
        VideoViewerState::setClient(client.get());
        // The count goes up before the refusal is decided, so a 404 counts as a request too; the
        // totals in the tests rely on that. The flags are read when a request comes in, so a test
        // may change them after a load and before a retry.
        backend.on("GET", u"/chat/api/attachments/v1"_s, [this](const auto &, auto r) {
            ++downloads;
            if (fail)
                return r.json(404, {{"error", "Lampiran tidak ditemukan"}});
            r.bytes(200, clip.isEmpty() ? QByteArray(64 * 1024, 'v') : clip, "video/webm");
        });
    }
    ~VideoViewerTest() override
    {
        VideoViewerState::setClient(nullptr);
        QFile::remove(attachmentCachePath(url, u"klip.webm"_s));
    }

    // Turns the event loop while waiting, which lets replies and signals arrive, and returns false
    // after 10 seconds. Callers have to check the result.
    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 10000);
    }
    // A load ends with either a source or an error. This suits viewers without a player: with one
    // attached the source is set as soon as loading starts, so the condition would hold too early.
    [[nodiscard]] static bool settled(const VideoViewerState &s)
    {
        return !s.source().isEmpty() || !s.error().isEmpty();
    }

    // Initialised from the base fixture's api before the constructor body runs, because the body
    // already needs it to find a stale copy.
    const QString url = api->attachmentUrl(u"v1"_s);
    int downloads = 0;
    bool fail = false;
    // What the attachment's address serves: a playable clip, or by default bytes no player takes.
    QByteArray clip;
};

// No player is attached, so the viewer fetches the whole file before it offers a source.
TEST_F(VideoViewerTest, FetchesIntoTheCacheOnceWithProgress)
{
    VideoViewerState first;
    QList<double> seen;
    // Takes a sample at each change. The sorted check further down accepts equal neighbours, so a
    // change that leaves the progress alone is fine, but a step back fails.
    QObject::connect(&first, &VideoViewerState::changed, [&] { seen << first.progress(); });
    first.load(url, u"klip.webm"_s, {});
    ASSERT_TRUE(waitFor([&] { return settled(first); }));
    const QString cached = attachmentCachePath(url, u"klip.webm"_s);
    EXPECT_EQ(first.source(), QUrl::fromLocalFile(cached));
    EXPECT_EQ(QFileInfo(cached).size(), 64 * 1024);
    EXPECT_TRUE(first.error().isEmpty());
    EXPECT_DOUBLE_EQ(first.progress(), 1.0);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // A second viewer of the same address plays the cached copy at once.
    VideoViewerState second;
    second.load(url, u"klip.webm"_s, {});
    // The event loop has not turned since load(), so a cached copy has to become the source within
    // that call.
    EXPECT_EQ(second.source(), QUrl::fromLocalFile(cached));
    EXPECT_EQ(downloads, 1);

    // A copy the player refuses is dropped, so that another try fetches it anew.
    second.playerFailed();
    // The test reports the failure itself, as there is no player to do it. Source and file must go
    // together: if the file stayed, retry() would find the same bad copy again.
    EXPECT_EQ(second.error(), kUnplayable);
    EXPECT_TRUE(second.source().isEmpty());
    EXPECT_FALSE(QFile::exists(cached));
    second.retry();
    ASSERT_TRUE(waitFor([&] { return settled(second); }));
    EXPECT_EQ(downloads, 2);
    EXPECT_TRUE(second.error().isEmpty());
}

TEST_F(VideoViewerTest, AFailedDownloadShowsTheMessageAndLeavesNoFile)
{
    fail = true;
    VideoViewerState state;
    state.load(url, u"klip.webm"_s, {});
    ASSERT_TRUE(waitFor([&] { return settled(state); }));
    EXPECT_EQ(state.error(), kUnplayable);
    EXPECT_TRUE(state.source().isEmpty());
    // An error answer saved under this path would pass for a cached video at the next load.
    EXPECT_FALSE(QFile::exists(attachmentCachePath(url, u"klip.webm"_s)));

    fail = false;
    state.retry();
    EXPECT_TRUE(state.error().isEmpty()); // loading again
    // A leftover error would satisfy settled() at once. The wait is meaningful because retry() has
    // just cleared the message.
    ASSERT_TRUE(waitFor([&] { return settled(state); }));
    EXPECT_FALSE(state.source().isEmpty());
}

// A local path wins over the server if the file is there. The check on the first load comes
// without a wait, so that choice is made inside load().
TEST_F(VideoViewerTest, ALocalCopyIsPreferredWhileItExists)
{
    QTemporaryDir dir;
    const QString own = dir.filePath(u"milik-saya.webm"_s);
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("video");
    file.close();

    VideoViewerState state;
    state.load(url, u"klip.webm"_s, own);
    EXPECT_EQ(state.source(), QUrl::fromLocalFile(own));

    // Gone, or a browser blob address: the server's copy.
    for (const QString &local : {dir.filePath(u"hilang.webm"_s), u"blob:http://x/1"_s}) {
        // The first round leaves a copy in the cache. Without this removal the second round would
        // be served from disk and the count below would stop at 1 instead of 2.
        QFile::remove(attachmentCachePath(url, u"klip.webm"_s));
        state.load(url, u"klip.webm"_s, local);
        ASSERT_TRUE(waitFor([&] { return settled(state); })) << local.toStdString();
        EXPECT_EQ(state.source(), QUrl::fromLocalFile(attachmentCachePath(url, u"klip.webm"_s)));
    }
    EXPECT_EQ(downloads, 2);

    // Neither an address nor a copy: nothing to play.
    state.load({}, u"klip.webm"_s, dir.filePath(u"hilang.webm"_s));
    EXPECT_EQ(state.error(), kUnplayable);
}

TEST_F(VideoViewerTest, ClosingWhileFetchingShowsNothing)
{
    VideoViewerState state;
    state.load(url, u"klip.webm"_s, {});
    // Released before the event loop has turned, so the answer is still to come when the viewer
    // closes.
    state.release();
    ASSERT_TRUE(waitFor([&] { return downloads == 1; }));
    // The count rises when the back-end gets the request, which is before the client has the
    // answer. The pause gives the late answer time to reach the released viewer, where it must
    // change nothing.
    QTest::qWait(50);
    EXPECT_TRUE(state.source().isEmpty());
    EXPECT_TRUE(state.error().isEmpty());
}

// With the page's player, the video plays while it arrives; the sign-in header goes only to our
// own server; a refused stream falls back to fetching the whole file.
TEST_F(VideoViewerTest, StreamsToThePlayerWithTheHeaderOnlyForOurServer)
{
    QMediaPlayer player;
    VideoViewerState state;
    // Attaching before load() selects streaming: the source is then the server's address instead
    // of a cached file.
    state.attach(&player);
    state.load(url, u"klip.webm"_s, {});
    EXPECT_EQ(state.source(), QUrl(url));
    // The player reads from a device handed to it instead of opening the address by itself;
    // sourceDevice() is null when just a URL was set.
    EXPECT_NE(player.sourceDevice(), nullptr);
    ASSERT_TRUE(waitFor([&] { return downloads == 1; }));
    EXPECT_EQ(backend.requests().back().header("authorization"), QByteArray("Bearer akses-1"));

    velto::test::FakeBackend elsewhere;
    elsewhere.listen();
    bool asked = false;
    // Starts non-empty, so the check for an empty header can pass only after the handler has run
    // and found none.
    QByteArray header = "unset";
    elsewhere.onRaw("GET", u"/klip.webm"_s,
                    [&](const velto::test::RecordedRequest &request, auto r) {
                        asked = true;
                        header = request.header("authorization");
                        r.bytes(200, QByteArray(1024, 'v'), "video/webm");
                    });
    VideoViewerState foreign;
    foreign.attach(&player);
    foreign.load(elsewhere.address(u"/klip.webm"_s), u"lain.webm"_s, {});
    ASSERT_TRUE(waitFor([&] { return asked; }));
    EXPECT_TRUE(header.isEmpty());
    foreign.release();
    // The fixture's destructor removes the copy for its own url, not one kept for this other
    // address.
    QFile::remove(attachmentCachePath(elsewhere.address(u"/klip.webm"_s), u"lain.webm"_s));

    fail = true;
    // The first stream may have left a whole copy, and a retry served from it would never meet the
    // refusal.
    QFile::remove(attachmentCachePath(url, u"klip.webm"_s));
    state.retry();
    ASSERT_TRUE(waitFor([&] { return !state.error().isEmpty(); }));
    EXPECT_EQ(state.error(), kUnplayable);
    // One request from the first stream, then two from the retry, both answered with 404.
    EXPECT_EQ(downloads, 3) << "the refused stream, then the whole file";
}

// The conversation's video card opens the video page, and a file message draws its card.
class MediaViewTest : public VideoViewerTest
{
protected:
    // Routes, services and the image provider are all in place before a test loads the page.
    MediaViewTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}, {"name", "Dewi"}}}});
        backend.onJson("POST", u"/chat/ws-ticket"_s, 200, {{"enabled", false}});
        backend.onJson("POST", u"/chat/api/conversations/k1/read"_s, 200, {{"ok", true}});
        backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                       {{"conversations", Json::array()}});
        backend.onJson("GET", u"/chat/api/conversations/k1/profile"_s, 200,
                       {{"conversation", {{"id", "k1"}, {"type", "direct"}}},
                        {"user", {{"id", "u2"}, {"name", "Ayu Lestari"}}}});
        // The three messages cover the three kinds of card. m1 points at v1, the address whose
        // requests the base fixture counts; m2 has an empty MIME type, so its icon and label must
        // come from the extension; m3 is a photo with its own attachment route.
        backend.onJson("GET", u"/chat/api/conversations/k1/messages"_s, 200,
                       {{"hasMore", false},
                        {"messages",
                         {{{"id", "m1"},
                           {"senderId", "u2"},
                           {"senderName", "Ayu"},
                           {"type", "video"},
                           {"body", ""},
                           {"attachmentId", "v1"},
                           {"attachmentName", "klip.webm"},
                           {"attachmentMime", "video/webm"},
                           {"attachmentSize", 65536},
                           // Written by the sender: never a path on this machine to play.
                           {"metadata", {{"localPath", "/etc/hostname"}}},
                           {"createdAt", "2026-03-02T07:00:00Z"}},
                          {{"id", "m2"},
                           {"senderId", "u2"},
                           {"senderName", "Ayu"},
                           {"type", "file"},
                           {"body", ""},
                           {"attachmentId", "f1"},
                           {"attachmentName", "Budget.XLSX"},
                           {"attachmentMime", ""},
                           {"attachmentSize", 12288},
                           {"createdAt", "2026-03-02T07:01:00Z"}},
                          {{"id", "m3"},
                           {"senderId", "u2"},
                           {"senderName", "Ayu"},
                           {"type", "image"},
                           {"body", ""},
                           {"attachmentId", "p1"},
                           {"attachmentName", "foto.png"},
                           {"createdAt", "2026-03-02T07:02:00Z"}}}}});
        realtime = std::make_unique<ChatRealtime>(*api);
        outbox = std::make_unique<ChatOutbox>(*api, [] { return std::optional<QString>(u"a"_s); });
        // These are raw pointers held on the class, while the fixture owns the objects. They have
        // to be cleared before the members are destroyed.
        ConversationScreenState::setServices(api.get(), realtime.get(), outbox.get());
        // Error toasts go nowhere in these tests. The destructor assigns a fresh value to the
        // singleton, which removes this handler again.
        ChatShell::instance().errorToast = [](const QString &) {};
        // The photo of m3, twice as wide as it is high.
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        backend.on("GET", u"/chat/api/attachments/p1"_s,
                   [this](const auto &, auto r) { r.bytes(200, png, "image/png"); });
        // The engine takes ownership of the provider, hence the bare new. The provider is given a
        // reference to the client, so the engine must be gone before the client is.
        qml->engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    }
    // The order matters. Warnings are read while the engine still exists, then the page goes
    // before the services it uses, then the live connection is stopped while its api is alive, and
    // last the shared pointers are cleared. The base destructor takes the viewer's client away
    // after all this.
    ~MediaViewTest() override
    {
        EXPECT_TRUE(qml->noWarnings());
        qml.reset();
        velto::test::await(realtime->stop());
        ConversationScreenState::setServices(nullptr, nullptr, nullptr);
        ChatShell::instance() = {};
    }

    // Clicks the item's centre in window coordinates. The assertion returns from this helper
    // alone, so after a missing item the test itself goes on with a recorded failure.
    void click(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(qml->window(), Qt::LeftButton, {}, centre.toPoint());
    }

    std::unique_ptr<ChatRealtime> realtime;
    std::unique_ptr<ChatOutbox> outbox;
    // Created with the members, so the engine is there when the constructor body adds the image
    // provider.
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
    QByteArray png;
};

TEST_F(MediaViewTest, VideoCardOpensTheViewerWhichRecoversFromAFailedFetch)
{
    fail = true;
    const QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"k1"_s}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Chat/ConversationScreen.qml"_s),
                          {QSize(720, 900), {{u"route"_s, route}}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m2"_s) != nullptr; }));

    QQuickItem *file = QmlSmoke::findItem(qml->item(u"message-m2"_s), u"fileCard"_s);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(QmlSmoke::findItem(file, u"fileCardDetail"_s)->property("text").toString(),
              u"12 KB · XLSX"_s);
    EXPECT_EQ(QmlSmoke::findItem(file, u"fileCardIcon"_s)->property("glyph").toString(),
              u"table_chart"_s);

    // The menu's "open" plays a video in the page too; other files go to their program.
    auto *state = qobject_cast<ConversationScreenState *>(qml->find(u"conversationState"_s));
    ASSERT_NE(state, nullptr);
    QSignalSpy videos(state, &ConversationScreenState::videoViewRequested);
    state->menuAction(u"m2"_s, u"open"_s);
    EXPECT_EQ(videos.count(), 0);

    click(QmlSmoke::findItem(qml->item(u"message-m1"_s), u"videoCard"_s));
    // The count was still 0 after the file's menu action, so this one signal comes from the click
    // on the card.
    ASSERT_EQ(videos.count(), 1);
    EXPECT_EQ(videos[0][0].toString(), url);
    EXPECT_EQ(videos[0][2].toString(), u"klip.webm"_s);
    // This argument is the local copy to play. The localPath in m1's metadata came with the
    // message, so it must not turn up here.
    EXPECT_TRUE(videos[0][3].toString().isEmpty());
    ASSERT_TRUE(qml->waitFor([&] {
        return qml->item(u"videoViewerErrorText"_s) != nullptr &&
               qml->item(u"videoViewerErrorText"_s)->isVisible();
    }));
    EXPECT_EQ(qml->text(u"videoViewerErrorText"_s), kUnplayable);
    EXPECT_EQ(qml->text(u"videoViewerTitle"_s), u"Ayu"_s);
    EXPECT_TRUE(qml->item(u"videoViewerShare"_s)->isVisible());
    qml->keepScreenshot(u"video-viewer-error"_s);

    // The refused stream and the whole file were asked for; trying again asks once more.
    EXPECT_EQ(downloads, 2);
    fail = false;
    click(qml->item(u"videoViewerRetry"_s));
    // At least 3, not exactly: the default bytes cannot be played, so a further fetch of the whole
    // file may be counted before the condition is looked at.
    EXPECT_TRUE(qml->waitFor([&] { return downloads >= 3; }));
}

// At a desk the picture plays and pauses by the mouse and by the keyboard, which it has from the
// moment the page opens.
TEST_F(MediaViewTest, TheVideoShowsWhileItStreamsAndPlaysAndPausesByTheKeysAndTheMouse)
{
    // Playing and pausing need a clip the player can decode, so the default filler bytes will not
    // do here.
    QFile file(velto::test::demoDataDir() + u"/chat_video.webm"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    clip = file.readAll();
    const QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"k1"_s}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Chat/ConversationScreen.qml"_s),
                          {QSize(720, 900), {{u"route"_s, route}}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m1"_s) != nullptr; }));
    QQuickItem *card = QmlSmoke::findItem(qml->item(u"message-m1"_s), u"videoCard"_s);
    // Looks the page up on each call, because closing the viewer destroys it and a kept pointer
    // would dangle.
    auto playing = [&] {
        QQuickItem *page = qml->item(u"videoViewerPage"_s);
        return page && page->property("playing").toBool();
    };
    auto pictureShown = [&] {
        QQuickItem *toggle = qml->item(u"videoViewerToggle"_s);
        return toggle && toggle->isVisible();
    };

    // The first time the video plays as it arrives, and its picture shows meanwhile.
    click(card);
    ASSERT_TRUE(qml->waitFor(pictureShown)) << "the streamed video's picture shows";
    const QString cached = attachmentCachePath(url, u"klip.webm"_s);
    // Waits for the complete copy before closing. Leaving sooner could make the second opening
    // stream again instead of playing from disk.
    ASSERT_TRUE(qml->waitFor([&] { return QFileInfo(cached).size() == clip.size(); }));
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"videoViewerPage"_s) == nullptr; }));

    // Again, from the copy it left: the picture has the keyboard as the page opens.
    click(card);
    ASSERT_TRUE(qml->waitFor([&] { return pictureShown() && playing(); }));
    QQuickItem *toggle = qml->item(u"videoViewerToggle"_s);
    // Nothing inside the page has been clicked yet, so the focus must come from the opening
    // itself.
    EXPECT_TRUE(toggle->hasActiveFocus());
    // The video is playing when the first key is sent, and the expected states alternate, so a key
    // that does nothing fails its row. The last row leaves it paused, which is why the first click
    // below has to play.
    const struct
    {
        Qt::Key key;
        bool playing;
    } presses[] = {{Qt::Key_Space, false}, {Qt::Key_Return, true}, {Qt::Key_Enter, false}};
    for (const auto &press : presses) {
        QTest::keyClick(qml->window(), press.key);
        EXPECT_TRUE(qml->waitFor([&] { return playing() == press.playing; })) << press.key;
    }
    click(toggle);
    EXPECT_TRUE(qml->waitFor(playing)) << "a click plays";
    click(toggle);
    EXPECT_TRUE(qml->waitFor([&] { return !playing(); })) << "a click pauses";
}

// A colleague suggestion ends with the card pill, a document with the plus.
TEST_F(MediaViewTest, SuggestionRowsSayWhatChoosingThemSends)
{
    // A fixed answer whatever is typed, so "#sop" brings up both kinds although it does not match
    // Budi.
    backend.onJson("GET", u"/chat/api/mentions"_s, 200,
                   {{"results",
                     {{{"kind", "employee"}, {"id", "e1"}, {"name", "Budi"}, {"position", "Staf"}},
                      {{"kind", "document"}, {"id", "d1"}, {"title", "SOP Cuti"}}}}});
    const QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"k1"_s}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Chat/ConversationScreen.qml"_s),
                          {QSize(720, 900), {{u"route"_s, route}}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m2"_s) != nullptr; }));
    qml->item(u"composerInput"_s)->setProperty("text", u"#sop"_s);
    // The test moves this clock by hand, so the second costs no real time.
    env.clock.advance(std::chrono::seconds(1)); // past the typing pause
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"mention-document"_s) != nullptr; }));

    QQuickItem *employee = qml->item(u"mention-employee"_s);
    ASSERT_NE(employee, nullptr);
    EXPECT_EQ(QmlSmoke::findItem(employee, u"mentionLine"_s)->property("text").toString(),
              u"Staf"_s);
    QQuickItem *pill = QmlSmoke::findItem(employee, u"mentionCardPill"_s);
    ASSERT_NE(pill, nullptr);
    EXPECT_TRUE(pill->isVisible());
    EXPECT_EQ(pill->property("text").toString(), u"Kartu"_s);
    // The document's row holds a pill item too, but a hidden one, so the check is on visibility
    // and not on absence.
    EXPECT_FALSE(
        QmlSmoke::findItem(qml->item(u"mention-document"_s), u"mentionCardPill"_s)->isVisible());
    qml->keepScreenshot(u"mention-suggestions"_s);
}

// The photo flies in from its thumbnail; with motion reduced it is simply there.
TEST_F(MediaViewTest, PhotoFliesInFromItsThumbnailUnlessMotionIsReduced)
{
    const QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"k1"_s}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Chat/ConversationScreen.qml"_s),
                          {QSize(720, 900), {{u"route"_s, route}}}));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"message-m3"_s) != nullptr; }));
    // The viewer is built the first time a photo asks for it, then kept.
    EXPECT_EQ(qml->find(u"imageViewer"_s), nullptr);
    QObject *viewer = nullptr;
    // Opens the photo and waits until the image has loaded (status 1 is Image.Ready) and the
    // viewer reports itself open. The viewer is looked up inside the wait because it does not
    // exist before the first click.
    const auto openPhoto = [&] {
        click(QmlSmoke::findItem(qml->item(u"message-m3"_s), u"bubble"_s));
        return qml->waitFor([&] {
            QQuickItem *photo = qml->item(u"imageViewerPhoto"_s);
            viewer = qml->find(u"imageViewer"_s);
            return photo && photo->property("status").toInt() == 1 && viewer &&
                   viewer->property("opened").toBool();
        });
    };

    ASSERT_TRUE(openPhoto());
    // Read straight after opening, while the flight is still under way; fly reaches 1 when the
    // photo is in place.
    EXPECT_LT(viewer->property("fly").toDouble(), 1);
    EXPECT_TRUE(qml->waitFor([&] { return viewer->property("fly").toDouble() == 1; }));
    QMetaObject::invokeMethod(viewer, "close");
    // Waits until the viewer is really hidden, so that the next click lands on the message and not
    // on a viewer that is still closing.
    ASSERT_TRUE(qml->waitFor([&] { return !viewer->property("visible").toBool(); }));

    auto &settings = velto::core::AppSettings::instance();
    settings.setReduceMotion(true);
    // Results are stored and the setting is put back before anything is asserted. A failed
    // assertion returns at once and would otherwise leave motion reduced for later tests in the
    // process.
    const bool opened = openPhoto();
    const double fly = viewer->property("fly").toDouble();
    settings.setReduceMotion(false);
    ASSERT_TRUE(opened);
    // No wait for fly here, unlike the first opening: with motion reduced it must be at 1 as soon
    // as the viewer is open.
    EXPECT_EQ(fly, 1);
}

} // namespace
