/*
 * Exercises ExportFlow from start to finish against a fake backend and a fake launcher. start
 * leads to the Choosing phase, choose begins the download into a private folder, and from Ready
 * either open or share takes the flow back to Idle. Other tests cover the static helpers that
 * clean file names and create the target folder, the removal of exports when the session ends, and
 * flows that fail, are dismissed or are destroyed while downloading. Launcher, random source and
 * share handler are global, so the fixture's destructor clears them.
 */
#include "widgets/export_flow.h"

#include "core/app_paths.h"
#include "core/platform/launcher.h"
#include "core/random.h"
#include "core/session_scope.h"

#include "tests/core/api/api_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::ExportFlow;
using velto::test::Responder;

namespace {

TEST(ExportFileName, CleanNames)
{
    const QString seventy = QString(70, u'L');
    // A run of forbidden characters becomes one blank, but a blank already in the name is kept, so
    // "a: b" ends up with two. Trimming comes before the cut to 60 characters: in the last case
    // the 59 letters and the blank fill the limit, and the y and z are lost. A name with nothing
    // left becomes Ekspor.
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {u"Laporan/Q1:2026"_s, u"xlsx"_s, u"Laporan Q1 2026.xlsx"_s},
        {u"a//b"_s, u"csv"_s, u"a b.csv"_s},
        {u"a: b"_s, u"csv"_s, u"a  b.csv"_s},
        {u"Baris\r\nbaru\tdan\\tab"_s, u"csv"_s, u"Baris baru dan tab.csv"_s},
        {u"   "_s, u"xlsx"_s, u"Ekspor.xlsx"_s},
        {u"/:*?\"<>|"_s, u"csv"_s, u"Ekspor.csv"_s},
        {u"  ../../etc/passwd  "_s, u"csv"_s, u".. .. etc passwd.csv"_s},
        {seventy, u"csv"_s, QString(60, u'L') + u".csv"_s},
        // A blank the cut leaves at the end stays.
        {QString(59, u'x') + u" yz"_s, u"csv"_s, QString(59, u'x') + u" .csv"_s},
    };
    for (const auto &[base, key, expected] : cases)
        EXPECT_EQ(ExportFlow::exportFileName(base, key), expected) << base.toStdString();
    EXPECT_EQ(ExportFlow::exportMimeType(u"csv"_s), u"text/csv"_s);
    EXPECT_EQ(ExportFlow::exportMimeType(u"xlsx"_s),
              u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s);
}

// A random source whose secure bytes the test fixes.
class FixedRandom final : public velto::core::Random
{
public:
    double uniform() override { return 0.5; }
    // All bytes are the same, so a test can work out in advance the folder name that
    // exportTargetPath will draw.
    QByteArray secureBytes(int count) override { return QByteArray(count, fill); }
    char fill = '\x01';
};

class ExportFlowTest : public velto::test::ApiTest
{
protected:
    ExportFlowTest() : m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", env.path(u"run"_s).toLocal8Bit());
        QDir().mkpath(env.path(u"run"_s));
        velto::core::Launcher::setInstance(&launcher);
        ExportFlow::setShareHandler(
            [this](const QString &path, const QString &mime, const QString &subject) {
                shared = {path, mime, subject};
            });
        signIn();
    }
    // The launcher and the this captured by the share handler belong to the fixture, so the
    // globals are cleared before the members go. The random source is reset here too, as one test
    // installs a local one.
    ~ExportFlowTest() override
    {
        qputenv("XDG_RUNTIME_DIR", m_runtime);
        velto::core::Launcher::setInstance(nullptr);
        velto::core::Random::setInstance(nullptr);
        ExportFlow::setShareHandler({});
    }

    // Starts an export of the form responses and picks key.
    void exportAs(ExportFlow &flow, const QString &key)
    {
        flow.start(
            u"Respons - Survei: Kantin"_s,
            [](const QString &format) { return u"/forms/f%201/export?format="_s + format; },
            u"Ekspor respons"_s);
        EXPECT_EQ(flow.phase(), ExportFlow::Phase::Choosing);
        flow.choose(key);
    }

    velto::core::FakeLauncher launcher;
    QStringList shared;
    QList<std::pair<QString, bool>> toasts;

private:
    QByteArray m_runtime;
};

TEST_F(ExportFlowTest, DownloadsTheChosenFormatAndOpensIt)
{
    backend.onPrefix("GET", u"/forms/"_s, [](const auto &request, Responder r) {
        // The reply repeats the requested format, so the file content later proves which format
        // went into the query.
        r.bytes(200, "nama,nilai\n" + request.query.queryItemValue(u"format"_s).toUtf8());
    });
    ExportFlow flow(*client);
    QObject::connect(&flow, &ExportFlow::toast, [&](const QString &text, bool bad) {
        toasts.append({text, bad});
    });
    exportAs(flow, u"csv"_s);
    // Waiting for the end of Downloading rather than for Ready lets a failed download stop here at
    // once instead of running into the timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow.phase() != ExportFlow::Phase::Downloading; }));

    ASSERT_EQ(flow.phase(), ExportFlow::Phase::Ready);
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests().front().path, u"/forms/f%201/export"_s);
    EXPECT_EQ(backend.requests().front().header("authorization"), "Bearer akses-1");
    EXPECT_EQ(flow.fileName(), u"Respons - Survei  Kantin.csv"_s);
    EXPECT_EQ(flow.mimeType(), u"text/csv"_s);
    EXPECT_EQ(toasts, (QList<std::pair<QString, bool>>{{u"Menyiapkan file…"_s, false}}));

    // The file sits under its clean name in a private folder of its own.
    const QFileInfo file(flow.filePath());
    EXPECT_EQ(file.fileName(), flow.fileName());
    EXPECT_EQ(file.absoluteDir().absolutePath(),
              QDir(velto::core::AppPaths::privateTempDir()).filePath(file.absoluteDir().dirName()));
    EXPECT_TRUE(file.absolutePath().startsWith(velto::core::AppPaths::privateTempDir() + u'/'));
    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(file.absolutePath()).constData(), &st), 0);
    // The mask leaves the permission bits, and 0700 gives them to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    QFile content(flow.filePath());
    ASSERT_TRUE(content.open(QIODevice::ReadOnly));
    EXPECT_EQ(content.readAll(), "nama,nilai\ncsv");

    QSignalSpy finished(&flow, &ExportFlow::finished);
    // open ends the flow, yet filePath still answers afterwards, which the comparison with the
    // launcher's address needs.
    flow.open();
    EXPECT_EQ(flow.phase(), ExportFlow::Phase::Idle);
    EXPECT_EQ(finished.size(), 1);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened.front(), QUrl::fromLocalFile(flow.filePath()));
}

TEST_F(ExportFlowTest, ShareHandsOverPathTypeAndSubject)
{
    backend.onPrefix("GET", u"/forms/"_s, [](const auto &, Responder r) { r.bytes(200, "PK"); });
    ExportFlow flow(*client);
    exportAs(flow, u"xlsx"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return flow.phase() == ExportFlow::Phase::Ready; }));
    flow.share();
    EXPECT_EQ(shared,
              (QStringList{flow.filePath(),
                           u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s,
                           u"Respons - Survei  Kantin.xlsx"_s}));
    EXPECT_EQ(flow.phase(), ExportFlow::Phase::Idle);
}

TEST_F(ExportFlowTest, NamesCannotCollideOrBeGuessed)
{
    // Two exports of the same report land in two different folders.
    const QString first = ExportFlow::exportTargetPath(u"Laporan.csv"_s);
    const QString second = ExportFlow::exportTargetPath(u"Laporan.csv"_s);
    EXPECT_NE(QFileInfo(first).absolutePath(), QFileInfo(second).absolutePath());
    // 16 random bytes written as hex give 32 characters, so a shorter folder name would mean less
    // randomness.
    EXPECT_GE(QFileInfo(first).absoluteDir().dirName().size(), 32);

    // With the random part fixed, a folder someone planted at that name (here a link to a folder
    // of theirs) is refused, never written into.
    FixedRandom fixed;
    velto::core::Random::setInstance(&fixed);
    fixed.fill = '\x07';
    // 16 bytes of 0x07 give the hex 0707…07, so this is the path the next exportTargetPath call
    // will try.
    const QString planted = velto::core::AppPaths::privateTempFile(
        u"export"_s, QString::fromLatin1(QByteArray(16, '\x07').toHex()), {});
    QDir().mkpath(env.path(u"elsewhere"_s));
    ASSERT_TRUE(QFile::link(env.path(u"elsewhere"_s), planted));
    EXPECT_THROW(static_cast<void>(ExportFlow::exportTargetPath(u"Laporan.csv"_s)),
                 std::runtime_error);
    EXPECT_TRUE(QDir(env.path(u"elsewhere"_s)).isEmpty());
}

// A copy the user downloaded or exported does not outlive the session.
TEST_F(ExportFlowTest, ExportsAreRemovedWhenTheSessionEnds)
{
    const QString path = ExportFlow::exportTargetPath(u"Surat.pdf"_s);
    QFile file(path);
    // QFile does not create folders, so this opens only because exportTargetPath has already made
    // the export's folder.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    file.close();
    // Sits in the same private directory but outside an export folder, so the cleanup has to leave
    // it and the test removes it itself.
    const QString unrelated = velto::core::AppPaths::privateTempDir() + u"/lain.txt"_s;
    QFile other(unrelated);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    velto::core::SessionScope::instance().reset();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(QFileInfo::exists(unrelated));
    QFile::remove(unrelated);
}

// A copy left by an earlier run that was killed goes at this session's end too, although this run
// exported nothing.
TEST_F(ExportFlowTest, ExportsOfAKilledRunAreRemovedWhenTheSessionEnds)
{
    const QString left = velto::core::AppPaths::privateTempDir() + u"/export-0f1e2d3c"_s;
    ASSERT_TRUE(QDir().mkpath(left));
    QFile file(left + u"/Slip gaji.pdf"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // exportTargetPath is not called in this test, so the cleanup is asked for directly. It cannot
    // know this folder from memory and has to find it on disk.
    ExportFlow::removeExportsWithTheSession();
    velto::core::SessionScope::instance().reset();
    EXPECT_FALSE(QFileInfo::exists(left));
}

TEST_F(ExportFlowTest, FailuresEndWithAnErrorToast)
{
    backend.onPrefix("GET", u"/forms/"_s, [](const auto &, Responder r) {
        r.json(500, {{"error", "boom"}});
    });
    ExportFlow flow(*client);
    QObject::connect(&flow, &ExportFlow::toast, [&](const QString &text, bool bad) {
        toasts.append({text, bad});
    });
    QSignalSpy finished(&flow, &ExportFlow::finished);
    exportAs(flow, u"xlsx"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }));
    ASSERT_EQ(toasts.size(), 2);
    // Index 0 is the toast about preparing the file, so the error is the second.
    EXPECT_EQ(toasts.at(1), std::make_pair(u"Unduhan gagal (500)"_s, true));
    EXPECT_EQ(flow.phase(), ExportFlow::Phase::Idle);
    EXPECT_FALSE(QFile::exists(flow.filePath()));

    // A failure that is not the API's reads as the generic export failure.
    toasts.clear();
    // The same flow starts again after a failure. The address builder throws once it is called
    // with a format, and the flow must turn that into a toast instead of letting it escape.
    flow.start(
        u"x"_s, [](const QString &) -> QString { throw std::logic_error("no address"); },
        u"Ekspor"_s);
    flow.choose(u"csv"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2; }));
    EXPECT_EQ(toasts.at(1), std::make_pair(u"Ekspor gagal. Coba lagi."_s, true));
}

TEST_F(ExportFlowTest, DismissingOrClosingTheScreenEndsSilently)
{
    int answered = 0;
    backend.onPrefix("GET", u"/forms/"_s, [&](const auto &, Responder r) {
        // The delay keeps the request under way long enough for the flow to be destroyed before
        // the answer.
        r.after(std::chrono::milliseconds(100), [&](Responder later) {
            ++answered;
            later.bytes(200, "data");
        });
    });
    {
        ExportFlow flow(*client);
        flow.start(
            u"x"_s, [](const QString &k) { return u"/forms/1/export?format="_s + k; }, u"Ekspor"_s);
        flow.dismiss();
        // After dismiss the flow is no longer in Choosing, so choosing has no effect.
        flow.choose(u"csv"_s);
        EXPECT_EQ(flow.phase(), ExportFlow::Phase::Idle);
    }
    auto flow = std::make_unique<ExportFlow>(*client);
    int toastCount = 0;
    QObject::connect(flow.get(), &ExportFlow::toast, [&] { ++toastCount; });
    exportAs(*flow, u"csv"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requests().size() == 1; }));
    // Read while the flow still exists; the path is already fixed before the answer arrives.
    const QString target = flow->filePath();
    flow.reset();
    // The download still completes into the private folder; nobody is told.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 1 && QFile::exists(target); }));
    // Gives a queued signal the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    // The one toast is the notice from the start, sent before the flow was destroyed.
    EXPECT_EQ(toastCount, 1);
    EXPECT_TRUE(launcher.opened.empty());
}

} // namespace
