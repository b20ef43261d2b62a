/*
 * Checks how launch arguments become an action, links and files, and how launches close together
 * are merged into batches. parseArgs() only interprets; receive() adds the timing, emitting a
 * batch once the span has passed without another launch or as soon as a different action arrives.
 * A batch goes to filesReceived when someone listens and into a bounded backlog otherwise, so
 * tests call listen() only where they want the first path. The test clock drives all timing, and
 * the crash log of DesktopFixture shows what was recorded.
 */
#include "core/desktop/desktop_intake.h"

#include "tests/core/desktop/desktop_fixture.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::DesktopFiles;
using velto::core::DesktopIntake;

namespace {

class DesktopIntakeTest : public velto::test::DesktopFixture
{
protected:
    // Collects the batches of filesReceived.
    void listen()
    {
        QObject::connect(&intake, &DesktopIntake::filesReceived,
                         [this](const DesktopFiles &batch) { batches.push_back(batch); });
    }

    // Each test has its own intake instead of the shared instance, so no pending batch or backlog
    // carries over.
    DesktopIntake intake;
    std::vector<DesktopFiles> batches;
};

TEST_F(DesktopIntakeTest, ReadsActionsLinksAndFiles)
{
    const QString a = makeFile(u"a.pdf"_s);
    const QString b = makeFile(u"b c.png"_s);
    // The colon makes this name parse as a link with the scheme "memo", so only a look at the disk
    // can tell that it is a file.
    const QString memo = makeFile(u"memo:1.txt"_s);
    const QString dir = files.path();
    struct Case
    {
        QStringList args;
        QString action;
        QStringList links;
        QStringList paths;
    };
    // Actions ignore case, the last known one wins and an unknown one changes nothing: "chat"
    // followed by "nope" stays "chat". With no known action the result is "share". Unknown
    // switches and arguments that are neither file nor link vanish without an error.
    const std::vector<Case> cases = {
        {{u"--action=PDF"_s, a}, u"pdf"_s, {}, {a}},
        {{u"--action=print"_s, a}, u"share"_s, {}, {a}},
        {{u"--action=chat"_s, u"--action=drive"_s, a}, u"drive"_s, {}, {a}},
        {{u"--action=chat"_s, u"--action=nope"_s}, u"chat"_s, {}, {}},
        // Relative names are looked up in the launch's folder; a file named twice counts once.
        {{u"a.pdf"_s, u"  b c.png "_s, a, u""_s}, u"share"_s, {}, {dir + u"/a.pdf"_s, b}},
        {{u"--tray"_s, u"--background"_s, u"--unknown=1"_s}, u"share"_s, {}, {}},
        {{u"veltoone://auth?code=1"_s, u"https://x.test/p"_s, u"a:b"_s, u"http://[bad"_s},
         u"share"_s,
         {u"veltoone://auth?code=1"_s, u"https://x.test/p"_s},
         {}},
        // A file that exists is a file, even when its name reads like a link.
        {{u"memo:1.txt"_s, memo}, u"share"_s, {}, {dir + u"/memo:1.txt"_s}},
        {{u"memo:2.txt"_s}, u"share"_s, {u"memo:2.txt"_s}, {}},
        // A drive-rooted path is no link, and names nothing on this system.
        {{u"C:\\Users\\x.pdf"_s, u"C:/x.pdf"_s}, u"share"_s, {}, {}},
        {{u"missing.pdf"_s, dir, u"/nowhere/x.pdf"_s}, u"share"_s, {}, {}},
        // "Open with" gives file addresses: this machine's are files, others nothing.
        {{u"--action=open"_s, QUrl::fromLocalFile(b).toString(QUrl::FullyEncoded),
          u"file://server/share/a.pdf"_s, u"file:///nowhere/x.pdf"_s,
          u"FILE://"_s + QUrl::fromLocalFile(dir + u"/../files/a.pdf"_s).path()},
         u"open"_s,
         {},
         {b}},
    };
    for (const Case &c : cases) {
        // dir plays the folder the launch was made from; relative names are resolved against it.
        const auto parsed = DesktopIntake::parseArgs(c.args, dir);
        EXPECT_EQ(parsed.action, c.action) << c.args.join(u'|').toStdString();
        QStringList links;
        for (const QUrl &link : parsed.links)
            links.append(link.toString());
        EXPECT_EQ(links, c.links) << c.args.join(u'|').toStdString();
        EXPECT_EQ(parsed.paths, c.paths) << c.args.join(u'|').toStdString();
    }
}

TEST_F(DesktopIntakeTest, HostilePathsNeverReachTheFileSystem)
{
    // This file really exists, so entries such as "sub/../real.txt" are turned down for their form
    // and not because nothing is there.
    const QString real = makeFile(u"real.txt"_s);
    makeFile(u"sub/inner.txt"_s);
    const QString dir = files.path();
    // The links have harmless names inside an allowed folder; only their targets give them away,
    // so checking the text of the path is not enough.
    QFile::link(u"/proc/self/environ"_s, files.filePath(u"env-link"_s));
    QFile::link(u"/dev/zero"_s, files.filePath(u"zero-link"_s));
    // The groups are parent steps, Windows device names in either case and with an extension, Unix
    // system folders, links into those, a name of 300 characters, a path of more than 5000,
    // control characters, broken UTF-8 and a plain folder.
    const QStringList hostile = {
        u"sub/../real.txt"_s,
        dir + u"/sub/../real.txt"_s,
        u"..\\files\\real.txt"_s,
        u"CON"_s,
        u"con.txt"_s,
        u"sub/LPT1.log"_s,
        uR"(\\.\PhysicalDrive0)"_s,
        uR"(\\?\C:\x)"_s,
        u"/dev/null"_s,
        u"/dev/../etc/hostname"_s,
        u"/proc/self/environ"_s,
        u"/sys/kernel/mm"_s,
        u"env-link"_s,
        u"zero-link"_s,
        QString(300, u'a'),
        dir + (u"/"_s + QString(200, u'b')).repeated(25),
        u"real\u0000.txt"_s,
        u"real.txt\nx"_s,
        QString::fromUtf8("r\xff\xfe.txt"),
        u"sub"_s,
    };
    // Each argument is parsed alone, so one refusal cannot hide behind another and a failure names
    // its entry.
    for (const QString &arg : hostile) {
        EXPECT_TRUE(DesktopIntake::parseArgs({arg}, dir).paths.isEmpty()) << arg.toStdString();
    }
    // The same folder with sound names still works.
    EXPECT_EQ(DesktopIntake::parseArgs({u"real.txt"_s}, dir).paths, QStringList{real});
    // A relative name without a known folder is not looked up against the process's own.
    EXPECT_TRUE(DesktopIntake::parseArgs({u"real.txt"_s}, std::nullopt).paths.isEmpty());
}

TEST_F(DesktopIntakeTest, LaunchesWithinTheSpanFormOneBatch)
{
    listen();
    const QString a = makeFile(u"a.pdf"_s);
    const QString b = makeFile(u"b.pdf"_s);
    intake.receive({u"--action=pdf"_s, a}, files.path(), true);
    env.clock.advance(500ms);
    // The second launch restarts the span: the batch is due 900 ms after this call, 1400 ms after
    // the first, and not at 900 ms in total. Its repeated file a is not added again.
    intake.receive({u"--action=pdf"_s, b, a}, files.path(), true);
    env.clock.advance(899ms);
    EXPECT_TRUE(batches.empty());
    env.clock.advance(1ms);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (DesktopFiles{u"pdf"_s, {a, b}}));
    EXPECT_EQ(batches[0].toString(), u"DesktopFiles(pdf, [%1, %2])"_s.arg(a, b));
    // A batch that has been emitted must not come a second time.
    env.clock.advance(5s);
    EXPECT_EQ(batches.size(), 1u);
}

TEST_F(DesktopIntakeTest, AnotherActionEmitsTheEarlierBatchAtOnce)
{
    listen();
    const QString a = makeFile(u"a.pdf"_s);
    const QString b = makeFile(u"b.png"_s);
    intake.receive({a}, files.path());
    env.clock.advance(100ms);
    intake.receive({u"--action=photo"_s, b}, files.path());
    // The clock has not moved since the second launch, so the "share" batch came out during
    // receive() itself. The "photo" batch then waits its own 900 ms.
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (DesktopFiles{u"share"_s, {a}}));
    env.clock.advance(900ms);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1], (DesktopFiles{u"photo"_s, {b}}));
}

TEST_F(DesktopIntakeTest, BatchesWithoutListenerWaitInTheBacklogOnce)
{
    const QString a = makeFile(u"a.pdf"_s);
    const QString b = makeFile(u"b.pdf"_s);
    intake.receive({u"--action=open"_s, a}, files.path());
    // The change of action pushes the "open" batch into the backlog at once; "drive" follows when
    // its span ends.
    intake.receive({u"--action=drive"_s, b}, files.path());
    env.clock.advance(1s);
    const auto backlog = intake.takeBacklog();
    ASSERT_EQ(backlog.size(), 2u);
    EXPECT_EQ(backlog[0], (DesktopFiles{u"open"_s, {a}}));
    EXPECT_EQ(backlog[1], (DesktopFiles{u"drive"_s, {b}}));
    // Taking the backlog empties it, so no batch is handed out twice.
    EXPECT_TRUE(intake.takeBacklog().empty());

    listen();
    intake.receive({a}, files.path());
    env.clock.advance(1s);
    EXPECT_EQ(batches.size(), 1u);
    EXPECT_TRUE(intake.takeBacklog().empty());
    // receive() logs under the same tag, so the filter leaves only the lines written when a batch
    // goes out.
    EXPECT_EQ(logLines(u"intake"_s).filter(u"\"emit\""_s),
              (QStringList{uR"({"emit":"open","files":1,"listener":false})"_s,
                           uR"({"emit":"drive","files":1,"listener":false})"_s,
                           uR"({"emit":"share","files":1,"listener":true})"_s}));
}

TEST_F(DesktopIntakeTest, TheBacklogKeepsTheNewestBatchesOnly)
{
    const QString a = makeFile(u"a.pdf"_s);
    const std::size_t launches = DesktopIntake::kMaxBacklog + 3;
    // Each launch with another action hands the earlier batch on; nobody listens.
    for (std::size_t i = 0; i < launches; ++i)
        intake.receive({i % 2 == 0 ? u"--action=open"_s : u"--action=drive"_s, a}, files.path());
    // Every launch but the last was already pushed out by its successor; the last needs the clock.
    // That makes kMaxBacklog + 3 batches, three too many.
    env.clock.advance(1s);
    const auto backlog = intake.takeBacklog();
    ASSERT_EQ(backlog.size(), DesktopIntake::kMaxBacklog);
    // The three oldest (open, drive, open) were dropped.
    EXPECT_EQ(backlog.front().action, u"drive"_s);
    // The last index is launches - 1, which is even when launches is odd, and even indexes were
    // "open".
    EXPECT_EQ(backlog.back().action, launches % 2 == 1 ? u"open"_s : u"drive"_s);
}

TEST_F(DesktopIntakeTest, OnlyForwardedLaunchesHandOnTheirLinks)
{
    QSignalSpy links(&intake, &DesktopIntake::linkReceived);
    intake.receive({u"veltoone://auth?code=1"_s}, files.path(), false);
    EXPECT_EQ(links.count(), 0);
    // The process's own first launch keeps its links to itself too; linkReceived is only for
    // launches forwarded from another process.
    intake.start({u"veltoone://auth?code=2"_s});
    EXPECT_EQ(links.count(), 0);
    intake.receive({u"veltoone://auth?code=3"_s}, files.path(), true);
    // A link is passed on during the call, without waiting for the span.
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links[0][0].toUrl(), QUrl(u"veltoone://auth?code=3"_s));
    env.clock.advance(1s);
    // Launches that carry only links make no batch, not even an empty one.
    EXPECT_TRUE(intake.takeBacklog().empty());
}

TEST_F(DesktopIntakeTest, LogsEveryNonEmptyLaunchWithCountsOnly)
{
    // A launch without arguments writes no line. If it did, the two expected lines below would
    // shift and the comparison would fail.
    intake.receive({}, files.path(), true);
    intake.receive({u"--tray"_s}, files.path(), false);
    intake.receive({u"--action=ai"_s, makeFile(u"secret name.pdf"_s), u"https://x.test"_s},
                   files.path(), true);
    // The full lines are compared, so a file name or link address appearing in the log would be
    // noticed.
    EXPECT_EQ(logLines(u"intake"_s).mid(0, 2),
              (QStringList{uR"({"action":"share","files":0,"links":0,"forwarded":false})"_s,
                           uR"({"action":"ai","files":1,"links":1,"forwarded":true})"_s}));
}

} // namespace
