/*
 * Drives the list and apply-sheet states against the fixture's backend, checking what the user
 * would see and what is really sent. The states reach the network through the shared JobsApi
 * instance and report through the toast hook of CareersShell, so the fixture installs both and
 * collects the toasts. Requests finish asynchronously: a test starts an action, lets the event
 * loop run until a flag or the done signal changes, and then checks the state and the recorded
 * requests.
 */
#include "features/careers/careers_shell.h"
#include "features/jobs/job_apply_sheet_state.h"
#include "features/jobs/jobs_api.h"
#include "features/jobs/jobs_screen_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::jobs {
namespace {

// Points two process-wide objects at members of this fixture, and must undo both in its
// destructor. The destructor body runs before api and toasts are destroyed, so neither global is
// left referring to a dead object or to the captured this.
class JobsScreensTest : public velto::test::ApiTest
{
protected:
    JobsScreensTest()
    {
        signIn();
        JobsApi::setInstance(&api);
        careers::CareersShell::instance().toast = [this](const QString &text, bool bad) {
            toasts.emplace_back(text, bad);
        };
    }
    ~JobsScreensTest() override
    {
        JobsApi::setInstance(nullptr);
        careers::CareersShell::instance() = {};
    }

    JobsApi api{*client};
    std::vector<std::pair<QString, bool>> toasts;
};

TEST_F(JobsScreensTest, ListFiltersAndCountsAndKeepsContentOnAFailedReload)
{
    // Posting 1 is closed by its numeric 0. Posting 2 is open, but the user's rejected
    // application, matched by id, decides its badge. The header counts both, closed one included.
    backend.onJson("GET", u"/jobs"_s, 200,
                   {{"jobs",
                     {{{"id", 1}, {"slug", "a"}, {"title", "Staf Arsip"}, {"is_open", 0}},
                      {{"id", 2}, {"slug", "b"}, {"title", "Teknisi"}}}},
                    {"applications", {{{"job_id", "2"}, {"stage", "ditolak"}}}}});
    JobsScreenState state;
    state.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.isLoaded(); }, 5000));
    EXPECT_EQ(state.postingsHeader(), u"Lowongan dibuka · 2"_s);
    const QVariantList rows = state.postings();
    EXPECT_EQ(rows[0].toMap()[u"badge"_s], u"Ditutup"_s);
    EXPECT_EQ(rows[1].toMap()[u"badge"_s], u"Tidak dilanjutkan"_s);
    // The application is not tappable without the posting's slug.
    EXPECT_EQ(state.applications()[0].toMap()[u"slug"_s], QString());
    // The count follows the filter, so a query without hits gives 0 although two postings remain
    // loaded.
    state.setQuery(u"zzz"_s);
    EXPECT_EQ(state.postingsHeader(), u"Lowongan dibuka · 0"_s);

    backend.onJson("GET", u"/jobs"_s, 500, {{"error", "rusak"}});
    state.load();
    // isLoaded is already true from the first load and cannot signal the end of the second, so the
    // wait uses isLoading. This relies on load() raising that flag before it returns; otherwise
    // error() would be checked too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isLoading(); }, 5000));
    EXPECT_TRUE(state.isLoaded());
    EXPECT_EQ(state.error(), u"rusak"_s);

    // The slug is percent-decoded from the route, and a route without one gives an empty string.
    EXPECT_EQ(JobsScreenState::slugOf(u"/jobs/staf%20arsip"_s), u"staf arsip"_s);
    EXPECT_EQ(JobsScreenState::slugOf(u"/jobs"_s), QString());
}

TEST_F(JobsScreensTest, ApplySheetChecksInOrderAndLimitsTheCv)
{
    // Number, CV and consent are all missing or invalid at first. The test repairs them one at a
    // time, so each toast shows which check comes next.
    JobApplySheetState sheet;
    sheet.setSlug(u"a"_s);
    sheet.setSavedCv(false, QString());
    // A bad number wins over the missing consent, and stays under the field until valid.
    sheet.submit(u"0812"_s, {}, {}, {});
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.back().first, u"Nomor WhatsApp minimal 9 digit"_s);
    EXPECT_EQ(sheet.waErrorText(), u"Nomor WhatsApp minimal 9 digit"_s);
    sheet.numberEdited(u"081234567890"_s);
    EXPECT_TRUE(sheet.waErrorText().isEmpty());
    sheet.submit(u"081234567890"_s, {}, {}, {});
    EXPECT_EQ(toasts.back().first, u"Pilih CV: pakai yang tersimpan atau unggah PDF"_s);

    // The limit is inclusive: one byte over is refused and leaves nothing picked, while exactly
    // kMaxCvBytes is accepted. The size is passed in, so no file is created at these paths.
    sheet.takePicked(u"/tmp/besar.pdf"_s, kMaxCvBytes + 1);
    EXPECT_EQ(toasts.back().first, u"CV maksimal 10 MB"_s);
    EXPECT_FALSE(sheet.hasPicked());
    sheet.takePicked(u"/tmp/pas.pdf"_s, kMaxCvBytes);
    EXPECT_EQ(sheet.uploadTitle(), u"PDF dipilih"_s);
    EXPECT_EQ(sheet.uploadSubtitle(), u"pas.pdf"_s);

    sheet.submit(u"081234567890"_s, {}, {}, {});
    EXPECT_EQ(toasts.back().first, u"Centang persetujuan pengiriman data"_s);
    // All three submits were refused locally, before any request was made.
    EXPECT_EQ(backend.requests().size(), 0);
}

TEST_F(JobsScreensTest, ApplyWithTheSavedCvAndKeepTheFileWhenSwitching)
{
    backend.onJson("POST", u"/jobs/a/apply"_s, 200, {{"kode", "LMR-9"}});
    JobApplySheetState sheet;
    sheet.setSlug(u"a"_s);
    // Having a saved CV preselects it, and its name appears in the option's title.
    sheet.setSavedCv(true, u"CV-Budi.pdf"_s);
    EXPECT_TRUE(sheet.useSaved());
    EXPECT_EQ(sheet.savedTitle(), u"Pakai CV di Data Pribadi (CV-Budi.pdf)"_s);
    sheet.takePicked(u"/tmp/x.pdf"_s, 10);
    sheet.chooseSaved();
    // Choosing the saved CV changes the selection but keeps the picked file, so switching back to
    // upload does not require picking it again.
    EXPECT_TRUE(sheet.hasPicked());
    sheet.chooseUpload();
    EXPECT_FALSE(sheet.useSaved());
    sheet.chooseSaved();

    // The spy must be connected before submit, so that it cannot miss the signal.
    QSignalSpy done(&sheet, &JobApplySheetState::done);
    sheet.setConsent(true);
    sheet.submit(u"0812 3456 7890"_s, u"Bandung"_s, {}, {});
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(done.at(0).at(1).toString(), u"LMR-9"_s);
    const auto parts = backend.requests().last().multipart();
    // The parts are the number, domisili and the saved-CV flag. The empty fields are left out, and
    // so is the picked file, because the saved CV is selected.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2].name, "use_saved_cv");
}

TEST_F(JobsScreensTest, AnApplicationGoesOutOnceWhateverIsPressedOrLost)
{
    // The first answer never comes: the connection closes without a byte of it.
    backend.on(
        "POST", u"/jobs/a/apply"_s,
        [](const velto::test::RecordedRequest &, velto::test::Responder reply) { reply.drop(); });
    JobApplySheetState sheet;
    sheet.setSlug(u"a"_s);
    sheet.setSavedCv(true, u"CV-Budi.pdf"_s);
    sheet.setConsent(true);
    QSignalSpy done(&sheet, &JobApplySheetState::done);
    sheet.submit(u"0812 3456 7890"_s, u"Bandung"_s, {}, {});
    // Busy is set before submit returns, and this is what makes the second press below do nothing.
    EXPECT_TRUE(sheet.isBusy());
    // Pressed again while it is being sent: nothing more goes out.
    sheet.submit(u"0812 3456 7890"_s, u"Bandung"_s, {}, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isBusy(); }, 5000));
    // One request shows that neither the second press nor an automatic retry resent the
    // application. A retry could register it twice, since a lost answer does not tell whether the
    // server stored it.
    EXPECT_EQ(backend.count("POST", u"/jobs/a/apply"_s), 1);
    EXPECT_EQ(done.count(), 0);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(toasts.back().second);
    // The failure leaves the form as it was, consent included, so the next submit works without
    // filling anything in again.
    EXPECT_TRUE(sheet.useSaved());

    // Sent again by the user, the server answers the earlier application.
    backend.onJson("POST", u"/jobs/a/apply"_s, 200, {{"duplicate", true}, {"kode", "LMR-9"}});
    sheet.submit(u"0812 3456 7890"_s, u"Bandung"_s, {}, {});
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(backend.count("POST", u"/jobs/a/apply"_s), 2);
    // A duplicate still ends in done, with the flag as first argument and the earlier code as
    // second, so it is handled as a success.
    EXPECT_TRUE(done.at(0).at(0).toBool());
    EXPECT_EQ(done.at(0).at(1).toString(), u"LMR-9"_s);

    // Opened again, the form asks for the consent anew and forgets the file picked.
    sheet.takePicked(u"/tmp/cv.pdf"_s, 10);
    EXPECT_TRUE(sheet.reset());
    EXPECT_FALSE(sheet.consent());
    EXPECT_FALSE(sheet.hasPicked());
    EXPECT_TRUE(sheet.useSaved());
    // Not while an application is on its way.
    sheet.setConsent(true);
    sheet.submit(u"0812 3456 7890"_s, u"Bandung"_s, {}, {});
    ASSERT_TRUE(sheet.isBusy());
    // A refused reset returns false and changes nothing, so the consent given above is still set.
    EXPECT_FALSE(sheet.reset());
    EXPECT_TRUE(sheet.consent());
    // wait() needs a new signal, so the earlier done does not satisfy it. It lets the last request
    // finish before the local sheet is destroyed.
    ASSERT_TRUE(done.wait(5000));
}

} // namespace
} // namespace velto::jobs
