/*
 * Runs an update job against a local fake back-end, from enqueue through download and check to the
 * start of the installer. The fixture serves one generated body with Range support, and enqueue
 * fetches it into a part file, which verify hashes and turns into the installer file that install
 * may launch. Tests set up an earlier run's leftovers by writing the part file or state.json
 * directly, then compare the updater's state, the files in its folder and the requests the
 * back-end recorded. Retry timing follows the fixture's clock, while transfers need the event
 * loop, so their results are awaited.
 */
#include "core/update/windows_updater.h"

#include "core/platform/launcher.h"
#include "tests/support/fake_backend.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::core::WindowsUpdater;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

const QString kInstaller = u"/files/VeltoOne-Setup-121.exe"_s;

class WindowsUpdaterTest : public velto::test::EnvTest
{
protected:
    WindowsUpdaterTest()
    {
        // The 300,000 bytes repeat only every 251 positions, because 7 and 251 share no factor. A
        // tail joined at the wrong offset therefore nearly always changes the hash, which a
        // constant filler would hide.
        for (int i = 0; i < 300'000; ++i)
            body.append(static_cast<char>(i * 7 % 251));
        sha =
            QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        backend.listen();
        // The installer with Range support: the tail from the asked offset while the entity tag
        // still names this file, else the whole file.
        backend.on("GET", kInstaller, [this](const RecordedRequest &request, Responder r) {
            // The handler reads body and sha as they stand when a request arrives, not as they
            // were at construction.
            const QByteArray range = request.header("range");
            const QByteArray tag = request.header("if-range");
            if (range.startsWith("bytes=") &&
                (tag.isEmpty() || tag == '"' + sha.toLatin1() + '"')) {
                // For "bytes=41000-" the dash is at index 11, so mid(6, 5) yields 41000. An offset
                // equal to the body's size already has nothing left to send and gets 416.
                const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
                if (from >= body.size())
                    return r.bytes(416, {});
                r.addHeader("content-range", "bytes " + QByteArray::number(from) + "-" +
                                                 QByteArray::number(body.size() - 1) + "/" +
                                                 QByteArray::number(body.size()));
                return r.bytes(206, body.mid(from));
            }
            r.bytes(200, body);
        });
    }

    [[nodiscard]] QString address() const { return backend.baseUrl() + kInstaller; }
    [[nodiscard]] Json stored() const
    {
        QFile file(updater.folder() + u"/state.json"_s);
        // A file that cannot be opened gives a null value, so a test's comparison with an expected
        // field fails instead of reading stale data.
        return file.open(QIODevice::ReadOnly) ? Json::parse(file.readAll().toStdString()) : Json();
    }
    // Leaves a true prefix of the body, as an interrupted download would. The file is closed when
    // the helper returns, so its bytes are on disk before the updater measures it.
    void writePart(qint64 bytes)
    {
        QDir().mkpath(updater.folder());
        QFile part(updater.partPath(121));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write(body.left(bytes));
    }
    // Waits only until nothing is being transferred. That also holds for a paused or failed job,
    // so callers check the status afterwards.
    void waitForEnd() { ASSERT_EVENTUALLY_TRUE(!updater.isDownloading()); }

    velto::test::FakeBackend backend;
    QByteArray body;
    QString sha;
    // Declared last, so it is destroyed first, while the back-end it downloads from still exists.
    WindowsUpdater updater{env.path(u"updates"_s)};
};

TEST_F(WindowsUpdaterTest, ADownloadIsVerifiedRenamedAndStartedWithTheSilentSwitches)
{
    // The upper-case hash shows that the caller's letter case affects neither the stored value nor
    // the check.
    const Json enqueued = updater.enqueue(121, sha.toUpper(), body.size(), address(), u"2.3.0"_s);
    EXPECT_EQ(enqueued["status"], "running");
    waitForEnd();
    EXPECT_EQ(updater.state()["status"], "successful");
    EXPECT_EQ(updater.state()["bytes"], body.size());
    EXPECT_EQ(stored()["sha256"], sha.toStdString()); // lower case on disk
    // Has to be looked at before verify, which moves the part file away.
    EXPECT_EQ(QFile(updater.partPath(121)).permissions() & QFileDevice::ReadOther,
              QFileDevice::Permissions{});

    EXPECT_EQ(await(updater.verify()), u"ok"_s);
    EXPECT_TRUE(QFile::exists(updater.installerPath(121)));
    EXPECT_FALSE(QFile::exists(updater.partPath(121)));
    EXPECT_EQ(stored()["verified"], true);

    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    bool quit = false;
    updater.onQuit = [&quit] { quit = true; };
    EXPECT_EQ(await(updater.install()), u"started"_s);
    // The launcher is a local object, so it is unregistered before the ASSERT below, which could
    // leave the test early.
    velto::core::Launcher::setInstance(nullptr);
    ASSERT_EQ(launcher.installers.size(), 1u);
    EXPECT_EQ(launcher.installers[0].first, updater.installerPath(121));
    EXPECT_EQ(launcher.installers[0].second, WindowsUpdater::installerArguments());
    EXPECT_EVENTUALLY_TRUE(quit);
}

TEST_F(WindowsUpdaterTest, APartFileIsContinuedWithARangeAndAWholeAnswerRewritesIt)
{
    writePart(41'000);
    updater.enqueue(121, sha, body.size(), address(), u"2.3.0"_s);
    waitForEnd();
    const RecordedRequest &asked = backend.requests().constLast();
    EXPECT_EQ(asked.header("range"), "bytes=41000-");
    EXPECT_EQ(asked.header("if-range"), '"' + sha.toLatin1() + '"');
    EXPECT_EQ(await(updater.verify()), u"ok"_s);

    // The server's file changed: its whole answer replaces what was there.
    updater.discard();
    writePart(41'000);
    // Sixty-four zeros are a well-formed hash that this body does not have. The download still
    // reaches its full size, and only verify finds the difference.
    sha = u"0"_s.repeated(64);
    updater.enqueue(121, sha, body.size(), address(), u"2.3.0"_s);
    waitForEnd();
    EXPECT_EQ(QFileInfo(updater.partPath(121)).size(), body.size());
    EXPECT_EQ(await(updater.verify()), u"mismatch"_s);
    EXPECT_FALSE(QFile::exists(updater.partPath(121)));
    EXPECT_EQ(updater.state()["status"], "failed");
    // A failed check gives reason 0, whereas a refused request gives its HTTP status, such as 416.
    EXPECT_EQ(updater.state()["reason"], 0);
}

TEST_F(WindowsUpdaterTest, PartFilesOfTheWholeSizeOrLongerAndARefusedRange)
{
    // With a known size, a part file of exactly that length completes the job inside enqueue
    // itself. Its content is not vouched for yet; that remains verify's task.
    writePart(body.size());
    updater.enqueue(121, sha, body.size(), address(), u"2.3.0"_s);
    EXPECT_EQ(updater.state()["status"], "successful"); // nothing to fetch
    EXPECT_EQ(backend.count("GET", kInstaller), 0);

    updater.discard();
    writePart(body.size());
    QFile part(updater.partPath(121));
    ASSERT_TRUE(part.open(QIODevice::Append));
    // Five extra bytes make the part 300,005 long, more than the installer can be, so it is no
    // usable prefix and the request starts from zero without a Range.
    part.write("lebih");
    part.close();
    updater.enqueue(121, sha, body.size(), address(), u"2.3.0"_s);
    waitForEnd();
    EXPECT_TRUE(backend.requests().constLast().header("range").isEmpty());
    EXPECT_EQ(await(updater.verify()), u"ok"_s);

    // An unknown size asks from the part file's end; the server has nothing beyond it.
    updater.discard();
    writePart(body.size());
    // Size 0 stands for unknown, so the complete part cannot be recognised as such. The request is
    // "bytes=300000-", and after the 416 the part is removed.
    updater.enqueue(121, sha, 0, address(), u"2.3.0"_s);
    waitForEnd();
    EXPECT_EQ(updater.state()["status"], "failed");
    EXPECT_EQ(updater.state()["reason"], 416);
    EXPECT_FALSE(QFile::exists(updater.partPath(121)));
}

TEST_F(WindowsUpdaterTest, ACutConnectionPausesRetriesOnTheLadderAndResumesWhereItStopped)
{
    bool cut = false;
    backend.on("GET", kInstaller, [&](const RecordedRequest &request, Responder r) {
        if (!cut) {
            cut = true;
            // Announces the full length but sends 100,000 bytes, so the client can tell that the
            // answer is incomplete.
            return r.cutShort(200, body.left(100'000), body.size());
        }
        // From "bytes=100000-", mid(6) leaves "100000-" and chopped(1) drops the dash.
        const qint64 from = request.header("range").mid(6).chopped(1).toLongLong();
        r.addHeader("content-range", "bytes " + QByteArray::number(from) + "-" +
                                         QByteArray::number(body.size() - 1) + "/" +
                                         QByteArray::number(body.size()));
        r.bytes(206, body.mid(from));
    });
    updater.enqueue(121, sha, body.size(), address(), u"2.3.0"_s);
    waitForEnd();
    EXPECT_EQ(updater.state()["status"], "paused");
    EXPECT_EQ(updater.state()["reason"], 2);
    EXPECT_EQ(updater.state()["bytes"], 100'000);

    // The first retry waits 5 s, then goes on from the part file.
    env.clock.advance(4s);
    EXPECT_FALSE(updater.isDownloading());
    EXPECT_EQ(updater.state()["status"], "paused");
    env.clock.advance(1s);
    // Polls the status itself, because waitForEnd would return at once if the retry had not begun
    // yet.
    ASSERT_EVENTUALLY_EQ(updater.state()["status"], Json("successful"));
    EXPECT_EQ(backend.requests().constLast().header("range"), "bytes=100000-");
    EXPECT_EQ(await(updater.verify()), u"ok"_s);

    // The sixth entry repeats 120 s to show that the delay stops growing there.
    const std::vector<std::chrono::seconds> ladder{5s, 15s, 30s, 60s, 120s, 120s};
    for (size_t i = 0; i < ladder.size(); ++i)
        EXPECT_EQ(WindowsUpdater::retryDelay(static_cast<int>(i)), ladder[i]);
}

TEST_F(WindowsUpdaterTest, AfterARestartARunningJobReadsAsPausedAndResumes)
{
    writePart(50'000);
    QDir().mkpath(updater.folder());
    QFile state(updater.folder() + u"/state.json"_s);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    // A job stored as running with no transfer behind it is what a killed process leaves. Its
    // 40,000 bytes deliberately disagree with the 50,000 in the part file, to show which of the
    // two counts.
    state.write(QByteArray::fromStdString(Json({{"build", 121},
                                                {"version", "2.3.0"},
                                                {"sha256", sha.toStdString()},
                                                {"size", body.size()},
                                                {"total", body.size()},
                                                {"url", address().toStdString()},
                                                {"status", "running"},
                                                {"bytes", 40'000},
                                                {"verified", false}})
                                              .dump()));
    state.close();
    const Json seen = updater.state();
    EXPECT_EQ(seen["status"], "paused");
    EXPECT_EQ(seen["reason"], 1);
    EXPECT_EQ(seen["bytes"], 50'000); // the part file's own length
    EXPECT_EQ(seen["canInstall"], true);
    updater.resume();
    waitForEnd();
    EXPECT_EQ(backend.requests().constLast().header("range"), "bytes=50000-");
    EXPECT_EQ(await(updater.verify()), u"ok"_s);
}

TEST_F(WindowsUpdaterTest,
       CleanupRemovesInstalledAndOlderInstallersAndAnUnverifiedFileIsNeverStarted)
{
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    updater.enqueue(121, sha, body.size(), address(), u"2.3.0"_s);
    waitForEnd();
    EXPECT_EQ(await(updater.install()), u"missing"_s); // not verified yet
    EXPECT_TRUE(launcher.installers.empty());

    // A file changed after its check is not started either.
    EXPECT_EQ(await(updater.verify()), u"ok"_s);
    QFile installer(updater.installerPath(121));
    // ReadWrite does not truncate, so only the first two bytes change and the length stays the
    // same. Comparing sizes would not notice it.
    ASSERT_TRUE(installer.open(QIODevice::ReadWrite));
    installer.write("MZ");
    installer.close();
    EXPECT_EQ(await(updater.install()), u"missing"_s);
    EXPECT_TRUE(launcher.installers.empty());
    velto::core::Launcher::setInstance(nullptr);

    // One older installer, one older part file, one newer installer and one unrelated file.
    // Together with the 121 installer already there, they show that cleanup removes builds up to
    // 121 and leaves the rest.
    for (const QString &name : {u"VeltoOne-Setup-119.exe"_s, u"VeltoOne-Setup-120.exe.part"_s,
                                u"VeltoOne-Setup-122.exe"_s, u"catatan.txt"_s}) {
        QFile file(updater.folder() + u"/"_s + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    updater.cleanup(121);
    EXPECT_EQ(updater.state()["status"], "none");
    const QStringList left = QDir(updater.folder()).entryList(QDir::Files, QDir::Name);
    // Sorting by name is case-sensitive, so the capital V comes before the lower-case names.
    EXPECT_EQ(left, (QStringList{u"VeltoOne-Setup-122.exe"_s, u"catatan.txt"_s, u"state.json"_s}));
}

} // namespace
