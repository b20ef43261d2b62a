/*
 * Runs PdfToolScreenState without any QML, against a scripted backend, from the choice of files to
 * the finished results. open() hands over a tool and its files and waits until the server's
 * capabilities are known; a test may then set options or register password answers, and runToEnd()
 * starts the run and waits until it is no longer busy. Signals are gathered along the way in
 * toasts, statuses and prompts, while results and errors are read from outputList(). Requests that
 * reached the backend are looked up afterwards with lastRequest().
 */
#include "features/pdf_tools/pdf_tool_screen_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/manual_clock.h"

#include "core/platform/file_picker.h"
#include "core/platform/launcher.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::Responder;
using namespace velto::pdf_tools;
using velto::editor::EditorSource;

namespace {

class PdfToolScreenTest : public velto::test::ApiTest
{
protected:
    PdfToolScreenTest()
    {
        velto::core::Clock::setInstance(&clock);
        signIn();
        api = std::make_unique<PdfToolsApi>(*client);
        PdfToolsApi::setInstance(api.get());
        QObject::connect(&state, &PdfToolScreenState::toast,
                         [this](const QString &text, bool) { toasts << text; });
        QObject::connect(&state, &PdfToolScreenState::stateChanged, [this] {
            // stateChanged also fires when the status is the same, so only a new text that is not
            // empty is kept; statuses then reads as the sequence the user saw.
            if (!state.status().isEmpty() &&
                (statuses.isEmpty() || statuses.back() != state.status()))
                statuses << state.status();
        });
        // Only the operations listed here are reported as available; a test for another server
        // tool has to add its own.
        backend.on("GET", u"/pdf/capabilities"_s, [](const auto &, Responder r) {
            r.json(200, {{"ops",
                          {{"merge", true},
                           {"compress", true},
                           {"protect", true},
                           {"to_docx", true},
                           {"docx_jobs", true}}}});
        });
        // Every download gives the same ten bytes, matching the size of 10 in resultFor().
        backend.onPrefix("GET", u"/pdf/results/"_s, [](const auto &, Responder r) {
            r.bytes(200, "%PDF-hasil", "application/pdf");
        });
    }
    ~PdfToolScreenTest() override
    {
        // Cleared here because api and clock are destroyed only after this body has run.
        PdfToolsApi::setInstance(nullptr);
        velto::core::Clock::setInstance(nullptr);
    }

    EditorSource file(const QString &name)
    {
        const QString path = velto::editor::editorTempPath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        // The name is part of the content, so files with different names differ in their bytes.
        // The file is closed on return, before the caller can read it.
        out.write("%PDF-" + name.toUtf8());
        return {path, name, std::nullopt};
    }
    void open(const char *tool, std::vector<EditorSource> files)
    {
        // The tool must be an exact catalogue id, since the result of the lookup is dereferenced
        // at once.
        const PdfTool &chosen = *pdfToolById(QString::fromLatin1(tool));
        // The spy is in place before startWith(), and the count is checked before waiting, because
        // wait() only sees signals that come after it is called.
        QSignalSpy caps(&state, &PdfToolScreenState::capsChanged);
        state.startWith(chosen, std::move(files));
        // Tools that run on the device have no operation, so nothing is awaited from the server
        // for them.
        if (!chosen.op.isEmpty()) {
            ASSERT_TRUE(caps.count() > 0 || caps.wait(5000));
        }
        // Lets late start-up signals arrive before the statuses are cleared, so that the first
        // entry a test sees belongs to its own run. Toasts and prompts are not cleared here.
        QTest::qWait(20);
        statuses.clear();
    }
    void runToEnd()
    {
        state.run();
        // Relies on run() being busy by the time it returns; a run that is refused or ends at once
        // passes straight away.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.busy(); }, 15000));
    }
    void answerPasswords(QStringList answers)
    {
        // The lambda owns its copy of the answers and uses them up one by one. A second call adds
        // a second handler beside the first, so tests disconnect the signal before registering new
        // answers.
        QObject::connect(&state, &PdfToolScreenState::passwordRequested,
                         [this, answers](const QString &name, bool retry) mutable {
                             prompts << name + (retry ? u" (lagi)"_s : QString());
                             // Once the answers run out, further prompts get an empty one, which
                             // means cancel.
                             const QString answer =
                                 answers.isEmpty() ? QString() : answers.takeFirst();
                             // The answer is queued, so it arrives from the event loop after the
                             // code that emitted the signal has returned.
                             QMetaObject::invokeMethod(
                                 &state,
                                 [this, answer] {
                                     if (answer.isEmpty())
                                         state.cancelPassword();
                                     else
                                         state.answerPassword(answer);
                                 },
                                 Qt::QueuedConnection);
                         });
    }
    velto::test::RecordedRequest lastRequest(const QByteArray &method, const QString &path) const
    {
        // Searched from the newest request back, so a test with several runs gets the last one.
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it) {
            if (it->method == method && it->path == path)
                return *it;
        }
        // ADD_FAILURE records the failure without returning, which a function with a return value
        // needs; an ASSERT works only in void functions.
        ADD_FAILURE() << "no " << path.toStdString();
        return {};
    }
    static Json resultFor(const QString &name)
    {
        return {{"id", "r1"}, {"name", name.toStdString()}, {"size", 10}, {"inputSize", 20}};
    }

    // The clock and the API are declared before state and so outlive it.
    velto::test::ManualClock clock;
    std::unique_ptr<PdfToolsApi> api;
    PdfToolScreenState state;
    QStringList toasts;
    QStringList statuses;
    QStringList prompts;
};

TEST_F(PdfToolScreenTest, MergeNeedsTwoFilesAndSendsThemInTheListedOrder)
{
    open("merge", {file(u"a.pdf"_s)});
    // A single file is refused with a toast inside run() itself, which is why nothing is awaited.
    state.run();
    EXPECT_EQ(toasts, QStringList{u"Pilih minimal 2 berkas."_s});
    EXPECT_FALSE(state.busy());

    backend.on("POST", u"/pdf/run/merge"_s,
               [](const auto &, Responder r) { r.json(200, resultFor(u"Gabungan.pdf"_s)); });
    open("merge", {file(u"a.pdf"_s), file(u"b.pdf"_s), file(u"c.pdf"_s)});
    // The target 3 equals the size of the list and is accepted as the place after the last file.
    state.moveFile(0, 3); // a to the end: b, c, a
    EXPECT_EQ(state.runLabel(), u"Gabung PDF"_s);
    runToEnd();
    QStringList sent;
    for (const auto &part : lastRequest("POST", u"/pdf/run/merge"_s).multipart()) {
        // The form also carries a part with the options, so only the parts named file tell the
        // order.
        if (part.name == "file")
            sent << QString::fromUtf8(part.filename);
    }
    EXPECT_EQ(sent, (QStringList{u"b.pdf"_s, u"c.pdf"_s, u"a.pdf"_s}));
    ASSERT_EQ(state.outputList().size(), 1u);
    EXPECT_EQ(state.outputList()[0].label, u"3 berkas"_s);
    EXPECT_FALSE(state.outputList()[0].error);
}

TEST_F(PdfToolScreenTest, EachFileRunsOnItsOwnAndAFailureDoesNotStopTheNext)
{
    int calls = 0;
    backend.on("POST", u"/pdf/run/compress"_s, [&calls](const auto &, Responder r) {
        // Counting the calls picks the second file because the files are sent one after another in
        // list order.
        if (++calls == 2)
            r.json(500, {{"error", "Server sibuk."}});
        else
            r.json(200, resultFor(u"hasil.pdf"_s));
    });
    open("compress", {file(u"laporan.pdf"_s), file(u"surat.pdf"_s), file(u"memo.pdf"_s)});
    EXPECT_EQ(state.runLabel(), u"Kompres PDF (3 berkas)"_s);
    runToEnd();
    EXPECT_TRUE(statuses.contains(u"Berkas 1/3: laporan.pdf"_s));
    EXPECT_TRUE(statuses.contains(u"Berkas 3/3: memo.pdf"_s));
    EXPECT_TRUE(statuses.contains(u"Mengunduh hasil…"_s));
    ASSERT_EQ(state.outputList().size(), 3u);
    EXPECT_FALSE(state.outputList()[0].error);
    EXPECT_EQ(state.outputList()[1].error.value_or(QString()), u"Server sibuk."_s);
    EXPECT_EQ(state.outputList()[1].label, u"surat.pdf"_s);
    EXPECT_FALSE(state.outputList()[2].error);
    // The card keeps the input it came from, whatever the list holds later.
    EXPECT_EQ(state.outputList()[2].source->name, u"memo.pdf"_s);

    open("compress", {file(u"laporan.pdf"_s)});
    runToEnd();
    // With one file the status names it without a count. Index 0 is this run's first status
    // because open() cleared the list.
    EXPECT_EQ(statuses.value(0), u"Memproses laporan.pdf…"_s);
    EXPECT_EQ(statuses.value(1), u"Mengunggah laporan.pdf…"_s);
}

TEST_F(PdfToolScreenTest, LockedInputAsksAtMostFourTimesAndRemembersTheAnswer)
{
    backend.on("POST", u"/pdf/run/compress"_s, [](const auto &req, Responder r) {
        const Json options = Json::parse(req.multipart().front().data.toStdString());
        // A missing password and an empty one are treated alike: both mean that none was sent.
        const std::string password = options.value("password", std::string());
        if (password.empty())
            r.json(422, {{"error", "terkunci"}, {"code", "password_required"}});
        else if (password != "rahasia")
            r.json(422, {{"error", "salah"}, {"code", "password_wrong"}});
        else
            r.json(200, resultFor(u"hasil.pdf"_s));
    });
    open("compress", {file(u"kunci.pdf"_s)});
    // Four wrong answers: the first prompt is plain, the next three are marked as retries, and
    // after the fourth refusal the file ends with an error instead of a fifth prompt.
    answerPasswords({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
    runToEnd();
    EXPECT_EQ(prompts, (QStringList{u"kunci.pdf"_s, u"kunci.pdf (lagi)"_s, u"kunci.pdf (lagi)"_s,
                                    u"kunci.pdf (lagi)"_s}));
    ASSERT_EQ(state.outputList().size(), 1u);
    EXPECT_EQ(state.outputList()[0].error.value_or(QString()), u"Kata sandi salah."_s);

    prompts.clear();
    QObject::disconnect(&state, &PdfToolScreenState::passwordRequested, nullptr, nullptr);
    // An empty answer cancels.
    answerPasswords({QString()});
    runToEnd();
    // The only prompt is already a retry, because the wrong password from the run before was sent
    // first and refused.
    EXPECT_EQ(prompts, QStringList{u"kunci.pdf (lagi)"_s});
    EXPECT_EQ(state.outputList()[0].error.value_or(QString()),
              u"PDF terkunci — kata sandi tidak dimasukkan."_s);

    prompts.clear();
    QObject::disconnect(&state, &PdfToolScreenState::passwordRequested, nullptr, nullptr);
    answerPasswords({u"rahasia"_s});
    runToEnd();
    EXPECT_FALSE(state.outputList()[0].error);
    prompts.clear();
    runToEnd();
    EXPECT_TRUE(prompts.isEmpty()); // the remembered password is sent without asking
    EXPECT_FALSE(state.outputList()[0].error);
}

TEST_F(PdfToolScreenTest, ServerOptionsDropClientKeysAndCarryTheOpenPassword)
{
    backend.on("POST", u"/pdf/run/protect"_s, [](const auto &req, Responder r) {
        const Json options = Json::parse(req.multipart().front().data.toStdString());
        // The password that opens the file travels as currentPassword, apart from password, which
        // here is the new one to set.
        if (!options.contains("currentPassword"))
            r.json(422, {{"error", "terkunci"}, {"code", "password_required"}});
        else
            r.json(200, resultFor(u"kunci.pdf"_s));
    });
    open("protect", {file(u"Surat Tugas.pdf"_s)});
    state.setTextOption(u"password"_s, u"baru123"_s, false);
    state.setTextOption(u"confirm"_s, u"baru123"_s, false);
    answerPasswords({u"lama"_s});
    runToEnd();
    const Json sent = Json::parse(
        lastRequest("POST", u"/pdf/run/protect"_s).multipart().front().data.toStdString());
    EXPECT_FALSE(sent.contains("confirm"));
    EXPECT_EQ(sent["password"], "baru123");
    EXPECT_EQ(sent["currentPassword"], "lama");
    // The name is sent without its .pdf ending.
    EXPECT_EQ(sent["name"], "Surat Tugas");
}

TEST_F(PdfToolScreenTest, DocxJobIsPolledAndCancelled)
{
    // The slash in the id shows whether it is escaped: in the path it has to become j%2F1, or it
    // would read as another path segment.
    backend.onJson("POST", u"/pdf/docx/jobs"_s, 200, {{"id", "j/1"}});
    int polls = 0;
    backend.onPrefix("GET", u"/pdf/docx/jobs/"_s, [&polls](const auto &, Responder r) {
        ++polls;
        // Two busy answers in a row must not end the job; the third poll reports 0.4, shown as
        // 40%.
        if (polls <= 2)
            r.json(503, {{"error", "sibuk"}});
        else
            r.json(200, {{"status", "running"}, {"progress", 0.4}});
    });
    bool deleted = false;
    backend.onPrefix("DELETE", u"/pdf/docx/jobs/"_s, [&deleted](const auto &req, Responder r) {
        deleted = req.path == u"/pdf/docx/jobs/j%2F1"_s;
        r.json(200, Json::object());
    });
    open("to_docx", {file(u"laporan.pdf"_s)});
    QObject::connect(&state, &PdfToolScreenState::stateChanged, [&] {
        // The job never finishes by itself, so cancelling is what ends this run. Waiting for the
        // fourth poll makes sure the progress has been reported, and jobRunning() keeps a later
        // signal from cancelling again.
        if (polls >= 4 && state.jobRunning())
            state.cancelJob();
    });
    runToEnd();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(statuses.contains(u"Mengonversi… 40%"_s));
    ASSERT_EQ(state.outputList().size(), 1u);
    EXPECT_EQ(state.outputList()[0].error.value_or(QString()), u"Dibatalkan."_s);
    EXPECT_FALSE(state.jobRunning());
}

TEST_F(PdfToolScreenTest, DeviceToolsRunWithoutTheServerAndShowPageListErrorsVerbatim)
{
    const QString locked = velto::test::demoDataDir() + u"/pdf/terkunci.pdf"_s;
    open("to_jpg", {{locked, u"terkunci.pdf"_s, std::nullopt}});
    // Given as an integer, yet the check on optionsJson() below expects a float.
    state.setOption(u"dpi"_s, 72);
    state.setTextOption(u"pages"_s, u"2"_s, false);
    answerPasswords({u"salah"_s, u"rahasia"_s});
    runToEnd();
    EXPECT_EQ(prompts, (QStringList{u"terkunci.pdf"_s, u"terkunci.pdf (lagi)"_s}));
    ASSERT_EQ(state.outputList().size(), 1u);
    // The result is named after the input, the page number and the picture type; the page list
    // holds only page 2, so there is one result.
    EXPECT_EQ(state.outputList()[0].name, u"terkunci hal 2.jpg"_s);
    EXPECT_GT(state.outputList()[0].size, 0);
    EXPECT_TRUE(state.optionsJson()["dpi"].is_number_float());

    state.setTextOption(u"pages"_s, u"1..2"_s, false);
    runToEnd();
    EXPECT_EQ(state.outputList()[0].error.value_or(QString()),
              u"Rentang halaman tidak dikenali: \"1..2\""_s);
}

// A desktop with no program for PDFs and no way to show a folder: each road says what failed and
// lets the person keep copies in a folder of their choosing, never over a file already there.
TEST_F(PdfToolScreenTest, AResultTheDesktopCannotOpenOrShowIsKeptInAChosenFolder)
{
    velto::core::FakeLauncher launcher;
    launcher.result = false;
    velto::core::Launcher::setInstance(&launcher);
    velto::core::FakeFilePicker picker;
    velto::core::FilePicker::setInstance(&picker);
    const QString folder = env.path(u"simpan"_s);
    QDir().mkpath(folder);
    {
        // The block closes the file, so its content is on disk before any copy is made; it is read
        // again later to show that it was not overwritten.
        QFile taken(folder + u"/hasil.pdf"_s);
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("milik orang");
    }
    backend.on("POST", u"/pdf/run/compress"_s,
               [](const auto &, Responder r) { r.json(200, resultFor(u"hasil.pdf"_s)); });
    // Both inputs give a result called hasil.pdf, so copies collide with each other as well as
    // with the file already there.
    open("compress", {file(u"laporan.pdf"_s), file(u"surat.pdf"_s)});
    runToEnd();
    ASSERT_EQ(state.outputList().size(), 2u);
    // The ASSERT returns from this lambda only, not from the test.
    const auto settle = [&](qsizetype count) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() >= count; }, 5000)) << count;
    };

    picker.folderAnswers = {folder};
    state.openOutput(0);
    settle(2);
    EXPECT_EQ(toasts[0], u"Desktop ini tidak punya program untuk membuka hasil.pdf. Pilih folder "
                         u"untuk menyimpan salinannya."_s);
    EXPECT_EQ(picker.folderRequests, std::vector<QString>{u"Simpan salinan ke folder"_s});
    EXPECT_EQ(toasts[1], u"Salinan disimpan di "_s + folder);
    // hasil.pdf is taken, so the copy gets the next free number, 2; sharing both results later
    // gives 3 and 4.
    QFile kept(folder + u"/hasil (2).pdf"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "%PDF-hasil");
    QFile mine(folder + u"/hasil.pdf"_s);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "milik orang");

    toasts.clear();
    picker.folderAnswers = {folder};
    state.shareAll();
    settle(2);
    EXPECT_EQ(toasts[0], u"Folder hasil tidak bisa ditampilkan di desktop ini. Pilih folder untuk "
                         u"menyimpan salinannya."_s);
    EXPECT_TRUE(QFileInfo::exists(folder + u"/hasil (3).pdf"_s));
    EXPECT_TRUE(QFileInfo::exists(folder + u"/hasil (4).pdf"_s));

    // Cancelled: nothing more is said or written; a folder that cannot take the copy says so.
    toasts.clear();
    // The folder answers are used up, which the picker reports as a cancelled choice.
    state.shareOutput(1);
    settle(1);
    // Leaves time for a second toast that should not come.
    QTest::qWait(20);
    EXPECT_EQ(toasts.size(), 1);
    picker.folderAnswers = {env.path(u"tidak-ada"_s)};
    state.shareOutput(1);
    // The toast of the cancelled try is still in the list, so this one's two messages bring the
    // count to 3 and the failed copy is at index 2.
    settle(3);
    EXPECT_EQ(toasts[2], u"Salinan tidak bisa disimpan di "_s + env.path(u"tidak-ada"_s) +
                             u". Pilih folder lain."_s);

    // Both fakes are locals of this test, so the instances are cleared before they go out of
    // scope.
    velto::core::FilePicker::setInstance(nullptr);
    velto::core::Launcher::setInstance(nullptr);
}

} // namespace
