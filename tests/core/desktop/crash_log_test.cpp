/*
 * Runs a real CrashLog against the test's temporary folder and judges it by the files it leaves:
 * line format, rotation, permissions and choice of folder. The fixture sets LOCALAPPDATA first,
 * then each test installs its own log, writes to it and reads the result back from disk. Rotation
 * finishes on the event loop, so tests that trigger it while running must wait for isOpen() before
 * they look at the files.
 */
#include "core/desktop/crash_log.h"

#include "core/errors/error_reporter.h"
#include "tests/support/test_env.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;
using velto::core::CrashLog;
using velto::core::Json;

namespace {

class CrashLogTest : public velto::test::EnvTest
{
protected:
    CrashLogTest()
    {
        // The variable belongs to the whole process, so it must be set before install() and
        // removed again by the destructor, or later tests would inherit a folder that is gone.
        qputenv("LOCALAPPDATA", env.dir.path().toUtf8());
        logs = QDir(env.path(u"Velto Duz/logs"_s));
    }
    ~CrashLogTest() override { qunsetenv("LOCALAPPDATA"); }

    [[nodiscard]] QString file(const QString &name = u"app.log"_s) const
    {
        return logs.filePath(name);
    }
    [[nodiscard]] QStringList lines(const QString &name = u"app.log"_s) const
    {
        // A file that cannot be opened reads as an empty list, so callers check the size before
        // they index.
        QFile f(file(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    void fill(const QString &name, qint64 bytes, char marker)
    {
        // The log folder does not exist until install() has run, so a test that plants an old file
        // first needs it made here.
        QDir().mkpath(logs.path());
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, marker));
    }

    QDir logs;
    velto::core::ErrorReporter reporter{u"http://127.0.0.1:9/v1"_s};
};

TEST_F(CrashLogTest, StartLineThenTaggedJsonLinesAndEveryReportEntry)
{
    CrashLog log;
    log.install(&reporter);
    ASSERT_TRUE(log.isOpen());
    const QDateTime when(QDate(2026, 3, 2), QTime(15, 4, 5, 123), Qt::UTC);
    // A date-time and a NaN have no JSON form: they are written as their text.
    log.write(u"live"_s, {{u"error"_s, u"refused"_s},
                          {u"status"_s, 503},
                          {u"at"_s, when},
                          {u"ratio"_s, std::numeric_limits<double>::quiet_NaN()}});
    reporter.report({u"StateError"_s, u"boom"_s}, QString(), u"zone"_s);
    log.flush();

    const QStringList written = lines();
    ASSERT_EQ(written.size(), 3);
    // The stamp is local time without an offset. One value serves all three lines because the test
    // does not advance env.clock.
    const QString expectedTime =
        env.clock.now().toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
    EXPECT_TRUE(written[0].startsWith(expectedTime + u" [start] {\"pid\":"_s))
        << written[0].toStdString();
    EXPECT_TRUE(written[0].contains(u"\"exe\":"_s));
    EXPECT_TRUE(written[0].contains(u"\"os\":"_s));
    // The fields must come out in the order they were given, not sorted by key; sorting would put
    // "at" first.
    EXPECT_EQ(written[1], expectedTime +
                              u" [live] {\"error\":\"refused\",\"status\":503,\"at\":\""_s +
                              when.toString(Qt::ISODateWithMs) + u"\",\"ratio\":\"nan\"}"_s);
    EXPECT_TRUE(
        written[2].startsWith(expectedTime + u" [error] {\"kind\":\"zone\",\"fatal\":false,"_s))
        << written[2].toStdString();

    // A second install while open changes nothing.
    log.install(&reporter);
    EXPECT_EQ(lines().size(), 3);
}

TEST_F(CrashLogTest, InstallRotatesOnlyAFileOverOneMebibyte)
{
    // Exactly kMaxBytes is still allowed. The start line is appended to the old content, and
    // runningSize() counts both, so it ends above the limit.
    fill(u"app.log"_s, CrashLog::kMaxBytes, 'a');
    {
        CrashLog log;
        log.install(&reporter);
        EXPECT_FALSE(QFile::exists(file(u"app.log.1"_s)));
        EXPECT_GT(log.runningSize(), CrashLog::kMaxBytes);
    }
    QFile::remove(file());
    fill(u"app.log"_s, CrashLog::kMaxBytes + 1, 'b');
    CrashLog log;
    log.install(&reporter);
    // The filler has no line break, so an unrotated file would also read as one line containing
    // [start]. The size of app.log.1 is what proves the move.
    EXPECT_EQ(QFileInfo(file(u"app.log.1"_s)).size(), CrashLog::kMaxBytes + 1);
    ASSERT_EQ(lines().size(), 1);
    EXPECT_TRUE(lines()[0].contains(u"[start]"_s));
}

TEST_F(CrashLogTest, RotationKeepsThreeGenerationsAndDropsLinesWrittenMeanwhile)
{
    CrashLog log;
    log.install(&reporter);
    const QString big(600 * 1024, u'x');
    for (int generation = 1; generation <= 4; ++generation) {
        // Two lines of 600 KiB pass the limit; the rotation runs on the next turn of the loop.
        log.write(u"fill"_s, Json{{"n", generation}, {"pad", big.toStdString()}});
        log.write(u"fill"_s, Json{{"n", generation}, {"pad", big.toStdString()}});
        // Passing the limit closes the log at once and it reopens later, so the "lost" line
        // written in between is dropped, not queued.
        EXPECT_FALSE(log.isOpen());
        log.write(u"lost"_s, Json{{"n", generation}});
        // qWaitFor runs the event loop; without it the rotation would not get its turn.
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.isOpen(); }));
        EXPECT_EQ(log.runningSize(), 0);
    }
    log.flush();
    EXPECT_EQ(QFileInfo(file()).size(), 0);
    // ".1" is the newest old generation; the first one (with the start line) was dropped.
    for (int n = 1; n <= 3; ++n) {
        // After four rotations ".1" holds n = 4, ".2" holds 3 and ".3" holds 2, hence 5 - n.
        const QStringList old = lines(u"app.log."_s + QString::number(n));
        ASSERT_FALSE(old.isEmpty()) << n;
        EXPECT_TRUE(old.last().contains(u"\"n\":"_s + QString::number(5 - n)));
        EXPECT_FALSE(old.join(u'\n').contains(u"[lost]"_s));
        EXPECT_FALSE(old.join(u'\n').contains(u"[start]"_s));
    }
    EXPECT_FALSE(QFile::exists(file(u"app.log.4"_s)));
}

TEST_F(CrashLogTest, TheLogIsReadableByItsOwnerOnly)
{
    constexpr auto kFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr auto kFolder = kFile | QFileDevice::ExeOwner;
    const auto mode = [](const QString &path) {
        // Only the bits Unix has: owner, group, others.
        return QFileInfo(path).permissions() &
               (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    };
    // Left by an earlier version: an open folder and a file that others may read.
    fill(u"app.log"_s, 10, 'a');
    QFile::setPermissions(logs.path(), kFolder | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(file(), kFile | QFileDevice::ReadGroup | QFileDevice::ReadOther);

    CrashLog log;
    log.install(&reporter);
    ASSERT_TRUE(log.isOpen());
    // Installing tightens what already exists: the folder goes from 0755 to 0700 and the file from
    // 0644 to 0600.
    EXPECT_EQ(mode(logs.path()), kFolder);
    EXPECT_EQ(mode(file()), kFile);

    const std::string big(600 * 1024, 'x');
    // Two lines of 600 KiB force a rotation, so the fresh file and the renamed one are both
    // checked.
    log.write(u"fill"_s, Json{{"pad", big}});
    log.write(u"fill"_s, Json{{"pad", big}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.isOpen(); }));
    EXPECT_EQ(mode(file()), kFile);
    EXPECT_EQ(mode(file(u"app.log.1"_s)), kFile);
}

TEST_F(CrashLogTest, WithoutLocalAppDataTheDataFolderHoldsTheLog)
{
    qunsetenv("LOCALAPPDATA");
    CrashLog log;
    log.install(&reporter);
    log.write(u"power"_s, {{u"event"_s, u"resume"_s}});
    log.flush();
    EXPECT_TRUE(log.isOpen());
    EXPECT_TRUE(QFile::exists(env.path(u"logs/app.log"_s)));
    // The fallback must not create the usual folder as well.
    EXPECT_FALSE(logs.exists());
}

} // namespace
