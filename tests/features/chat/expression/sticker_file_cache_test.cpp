/*
 * Drives StickerFileCache against a local test backend and checks the files it leaves on disk, the
 * signals it sends and the number of requests it makes. A call to fileFor gives the file's address
 * at once when a fresh copy is kept; otherwise it returns an empty string and the outcome comes as
 * ready, failed or unusable. The tests therefore ask, wait on a signal spy, and then look at the
 * folder and the backend's request count. Some checks deliberately come before any wait, to show
 * what is already settled when a call returns.
 */
#include "features/chat/expression/sticker_file_cache.h"

#include "core/clock.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/image_bytes.h"
#include "tests/support/manual_clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::StickerFileCache;
using velto::test::Responder;
using velto::test::solidImageBytes;

namespace {

class StickerFileCacheTest : public velto::test::ApiTest
{
protected:
    StickerFileCacheTest()
    {
        // The handler reads picture when it answers, not when the route is set up, so a test can
        // change the member and have the next download receive other bytes.
        backend.on("GET", u"/stiker/a.gif"_s,
                   [this](const auto &, Responder r) { r.bytes(200, picture, "image/gif"); });
    }

    [[nodiscard]] QString address(const QString &name) const
    {
        return backend.baseUrl() + u"/stiker/"_s + name;
    }

    // Runs the event loop until the condition holds and gives false after 15 seconds. Callers wrap
    // it in ASSERT_TRUE so that a timeout ends the test before it indexes into an empty spy.
    static bool until(const std::function<bool()> &done) { return QTest::qWaitFor(done, 15'000); }

    QByteArray picture = solidImageBytes(4, 4, Qt::red);
    // Declared before the two spies, which connect to it as they are constructed.
    StickerFileCache cache{*client, env.path(u"veltoStickers"_s)};
    QSignalSpy ready{&cache, &StickerFileCache::ready};
    QSignalSpy failed{&cache, &StickerFileCache::failed};
};

TEST_F(StickerFileCacheTest, APictureIsDownloadedOnceAndAgainOnlyOnceStale)
{
    // Set up before the first fileFor, so the download and the later shifts are measured on one
    // clock.
    velto::test::ScopedManualClock time;
    const QString a = address(u"a.gif"_s);
    // Asked twice while it downloads, it is fetched once.
    EXPECT_TRUE(cache.fileFor(a).isEmpty());
    EXPECT_TRUE(cache.fileFor(a).isEmpty());
    ASSERT_TRUE(until([&] { return ready.size() == 1; }));
    const QUrl file = ready[0][1].toUrl();
    EXPECT_EQ(ready[0][0].toString(), a);
    EXPECT_TRUE(file.toLocalFile().endsWith(u".gif"_s)); // animated pictures keep their type
    QFile kept(file.toLocalFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), picture);
    EXPECT_EQ(backend.count("GET", u"/stiker/a.gif"_s), 1);

    // Fresh until 60 days after its download, then fetched again.
    struct Step
    {
        const char *name;
        std::chrono::milliseconds later;
        bool fresh;
    };
    // The shifts add up: 1 h, then 59 days 23 h 59 min, then exactly 60 days. The last step shows
    // that the limit itself already counts as stale.
    for (const Step &s : {Step{"the same day", 1h, true},
                          Step{"a minute before 60 days", 60 * 24h - 1h - 1min, true},
                          Step{"60 days", 1min, false}}) {
        SCOPED_TRACE(s.name);
        time.clock.shiftWallClock(s.later);
        // The stale call returns an empty string and itself starts the second download, so no
        // further call is needed before the wait below.
        EXPECT_EQ(cache.fileFor(a), s.fresh ? file.toString() : QString());
    }
    picture = solidImageBytes(4, 4, Qt::blue);
    ASSERT_TRUE(until([&] { return ready.size() == 2; }));
    EXPECT_EQ(backend.count("GET", u"/stiker/a.gif"_s), 2);
    // The file's address depends on the picture's address, not on its content: the renewed picture
    // replaces the old one under the same name.
    EXPECT_EQ(cache.fileFor(a), file.toString());
    QFile renewed(file.toLocalFile());
    ASSERT_TRUE(renewed.open(QIODevice::ReadOnly));
    EXPECT_EQ(renewed.readAll(), picture);
}

TEST_F(StickerFileCacheTest, WhatCannotBeCachedFailsAndIsTriedAgainNextTime)
{
    // Only web addresses are fetched: a local path or a bare name fails at once.
    for (const QString &other : {u"file:///etc/passwd"_s, u"stiker.png"_s, QString()}) {
        // No wait follows, so the failure has to be signalled before fileFor returns. takeFirst
        // then empties the spy, which lets the next round expect a size of 1 again.
        EXPECT_TRUE(cache.fileFor(other).isEmpty());
        EXPECT_EQ(failed.size(), 1) << other.toStdString();
        EXPECT_EQ(failed.takeFirst()[0].toString(), other);
    }
    const QString missing = address(u"hilang.webp"_s);
    EXPECT_TRUE(cache.fileFor(missing).isEmpty());
    ASSERT_TRUE(until([&] { return failed.size() == 1; }));
    EXPECT_FALSE(QFileInfo::exists(cache.pathOf(missing)));
    // A failure is not remembered: the second call sends a second request, which makes the count
    // of 2 below.
    EXPECT_TRUE(cache.fileFor(missing).isEmpty());
    ASSERT_TRUE(until([&] { return failed.size() == 2; }));
    EXPECT_EQ(backend.count("GET", u"/stiker/hilang.webp"_s), 2);
    EXPECT_TRUE(ready.isEmpty());
}

TEST_F(StickerFileCacheTest, AtMostTenDownloadsRunAtOnce)
{
    allowSlowAnswers();
    // A request stays open for as long as its responder sits here unanswered, which keeps its
    // download slot taken.
    std::vector<Responder> held;
    backend.onPrefix("GET", u"/stiker/antre-"_s,
                     [&](const auto &, Responder r) { held.push_back(std::move(r)); });
    for (int i = 0; i < 12; ++i)
        cache.fileFor(address(u"antre-%1.png"_s.arg(i)));
    // Read before the event loop runs again: the calls themselves take the slots, 10 of the 12,
    // and leave 2 waiting.
    EXPECT_EQ(cache.downloading(), 10);
    EXPECT_EQ(cache.queued(), 2);
    // The next starts when one ends, and only then.
    ASSERT_TRUE(until([&] { return !held.empty(); }));
    const QByteArray png = solidImageBytes(2, 2, Qt::green);
    held[0].bytes(200, png, "image/png");
    ASSERT_TRUE(until([&] { return ready.size() == 1; }));
    // One finished download frees one slot and the queue fills it, so 10 still run and 2 - 1 = 1
    // waits.
    EXPECT_EQ(cache.downloading(), 10);
    EXPECT_EQ(cache.queued(), 1);
    // Every picture is fetched, once.
    std::size_t answered = 1;
    ASSERT_TRUE(until([&] {
        // The list grows while waiting, as queued downloads start and reach the backend, so its
        // size is read anew on each pass. Counting starts at 1 because held[0] has been answered
        // already.
        while (answered < held.size())
            held[answered++].bytes(200, png, "image/png");
        return ready.size() == 12;
    }));
    EXPECT_EQ(cache.downloading(), 0);
    EXPECT_EQ(cache.queued(), 0);
    EXPECT_EQ(backend.requests().size(), 12);
}

TEST_F(StickerFileCacheTest, TheOldestFilesGoBeyondTheLimit)
{
    const QDir folder(cache.folder());
    ASSERT_TRUE(folder.mkpath(u"."_s));
    // Ten days is well within the 60 days of freshness, so the files' age does not explain a
    // removal. One second between files gives a definite order, with lama-0 the oldest.
    const QDateTime start = velto::core::Clock::instance().now().addDays(-10);
    for (int i = 0; i < StickerFileCache::kMaxFiles; ++i) {
        QFile f(folder.filePath(u"lama-%1.png"_s.arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.flush(); // else closing the file stamps it with the current time
        f.setFileTime(start.addSecs(i), QFileDevice::FileModificationTime);
    }
    cache.fileFor(address(u"a.gif"_s));
    ASSERT_TRUE(until([&] { return ready.size() == 1; }));
    // The new download makes kMaxFiles + 1 files, so exactly one has to go. Nothing is waited for
    // after ready, so the trimming must be over by the time that signal is seen.
    EXPECT_EQ(folder.entryList(QDir::Files).size(), StickerFileCache::kMaxFiles);
    EXPECT_FALSE(folder.exists(u"lama-0.png"_s));
    EXPECT_TRUE(folder.exists(u"lama-1.png"_s));
    EXPECT_TRUE(QFileInfo::exists(ready[0][1].toUrl().toLocalFile()));
}

TEST_F(StickerFileCacheTest, SignOutLeavesNoPictureOfTheLastUser)
{
    const QString a = address(u"a.gif"_s);
    cache.fileFor(a);
    ASSERT_TRUE(until([&] { return ready.size() == 1; }));
    const QString kept = ready[0][1].toUrl().toLocalFile();
    // A download under way while the session ends keeps nothing either.
    std::vector<Responder> held;
    backend.on("GET", u"/stiker/b.gif"_s, [&](const auto &, Responder r) { held.push_back(r); });
    const QString b = address(u"b.gif"_s);
    cache.fileFor(b);
    ASSERT_TRUE(until([&] { return held.size() == 1; }));
    cache.forget();
    // Checked straight after forget, without an event loop pass: the files are gone when the call
    // returns.
    EXPECT_FALSE(QFileInfo::exists(kept));
    held[0].bytes(200, solidImageBytes(4, 4, Qt::blue), "image/gif");
    // The answer is complete and valid, yet it came after forget, so the download ends in failed
    // and whoever waits for the address still hears of its end.
    ASSERT_TRUE(until([&] { return failed.size() == 1; }));
    EXPECT_EQ(failed[0][0].toString(), b);
    EXPECT_FALSE(QFileInfo::exists(cache.pathOf(b)));
    EXPECT_TRUE(cache.fileFor(a).isEmpty()) << "asked again, it is downloaded again";
}

// What a server sends for a picture is read no further than the limit, and only a picture is
// kept: a huge, an endless or a garbage answer is unusable, which a view shows broken at once
// instead of asking the address again.
TEST_F(StickerFileCacheTest, AnAnswerTooLargeOrNoPictureIsUnusableAndNotKept)
{
    constexpr qint64 limit = 64 * 1024;
    StickerFileCache small{*client, env.path(u"kecil"_s), nullptr, limit};
    QSignalSpy smallReady{&small, &StickerFileCache::ready};
    QSignalSpy smallFailed{&small, &StickerFileCache::failed};
    QSignalSpy unusable{&small, &StickerFileCache::unusable};
    allowSlowAnswers();
    backend.on("GET", u"/stiker/besar.png"_s, [&](const auto &, Responder r) {
        // One byte over the limit, 65,537 in all, to test the boundary itself.
        r.bytes(200, QByteArray(limit + 1, 'x'), "image/png");
    });
    // Never ends: chunks without a length keep coming until the client stops reading.
    backend.on("GET", u"/stiker/tanpa-akhir.webp"_s, [](const auto &, Responder r) {
        r.startStream(200, "image/webp");
        // Eight chunks of 16 KiB make 128 KiB, twice the limit, and the end of the stream is not
        // sent. Waiting for the answer to finish would therefore run into the timeout.
        for (int i = 0; i < 8; ++i)
            r.write(QByteArray(16 * 1024, 'y'));
    });
    backend.on("GET", u"/stiker/rusak.png"_s, [](const auto &, Responder r) {
        // Status and content type both claim a picture, so the refusal has to come from the bytes.
        r.bytes(200, "<html>bukan gambar</html>", "image/png");
    });
    backend.on("GET", u"/stiker/pas.png"_s,
               [&](const auto &, Responder r) { r.bytes(200, picture, "image/png"); });
    for (const char *name : {"besar.png", "tanpa-akhir.webp", "rusak.png"}) {
        SCOPED_TRACE(name);
        const QString a = address(QString::fromLatin1(name));
        unusable.clear();
        EXPECT_TRUE(small.fileFor(a).isEmpty());
        ASSERT_TRUE(until([&] { return unusable.size() == 1; }));
        EXPECT_EQ(unusable[0][0].toString(), a);
        EXPECT_FALSE(QFileInfo::exists(small.pathOf(a)));
        EXPECT_TRUE(small.fileFor(a).isEmpty()) << "nothing was kept";
        // The second download is waited for as well; otherwise it could still run when the next
        // name is tried and add its signal to that round's count.
        ASSERT_TRUE(until([&] { return unusable.size() == 2; }));
    }
    EXPECT_TRUE(smallReady.isEmpty());
    EXPECT_TRUE(smallFailed.isEmpty());
    EXPECT_EQ(small.downloading(), 0);
    // A picture under the limit is kept as before.
    small.fileFor(address(u"pas.png"_s));
    ASSERT_TRUE(until([&] { return smallReady.size() == 1; }));
}

} // namespace
