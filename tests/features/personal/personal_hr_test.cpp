/*
 * Covers the HR side: the row maps built from replies, the console with its tabs, the review page
 * and the payroll export. The state objects take no client and reach the fake back-end through the
 * facade instance that the fixture installs, so the tests that send requests need the fixture.
 * Routes are registered before a state is created or told to act, because the console starts
 * loading on construction. Results arrive through the event loop, so the tests wait for flags,
 * signals or request counts before they check anything.
 */
#include "tests/features/personal/personal_fixture.h"

#include "features/personal/personal_data_state.h"
#include "features/personal/personal_files.h"
#include "features/personal/personal_hr_state.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::personal::test {
namespace {

using PersonalHrTest = PersonalTest;

TEST(PersonalHrRows, QueuePeopleAndAuditRows)
{
    // The request has no person, so the title falls back to the placeholder name. The item labels
    // are joined with commas in the subtitle, followed by the source label.
    const QVariantMap queue = PersonalHrState::queueRow(
        ChangeRequest::fromJson({{"id", "r1"},
                                 {"source", "import"},
                                 {"sourceLabel", "Impor arsip"},
                                 {"status", "pending"},
                                 {"items", {{{"label", "NIK"}}, {{"label", "Alamat"}}}}}));
    EXPECT_EQ(queue.value(u"title"_s), u"Tanpa nama"_s);
    EXPECT_EQ(queue.value(u"icon"_s), u"inventory_2"_s);
    EXPECT_EQ(queue.value(u"iconTone"_s), u"warn"_s);
    // Only the start is compared, because the text after the last separator is not fixed by this
    // input.
    EXPECT_TRUE(
        queue.value(u"subtitle"_s).toString().startsWith(u"NIK, Alamat · Impor arsip · "_s));

    // A person as the back-end sends it, with the texts expected in three cells of its row.
    struct PersonCase
    {
        Json person;
        QString line;
        QString bar;
        QString pill;
    };
    // The first person sits at the upper edge: 100 is "ok", while 99 is still "kraft". The second
    // shows that the string "true" does not make someone internal, that missing consent adds its
    // own remark to the line, and that the pill is filled when changes are pending.
    const std::vector<PersonCase> people = {
        {{{"name", "Ayu Lestari Putri"},
          {"internal", true},
          {"consent", true},
          {"completeness", 100},
          {"code", "VD-1"}},
         u"VD-1 · Internal"_s,
         u"ok"_s,
         u""_s},
        {{{"name", "Bima"}, {"internal", "true"}, {"completeness", 99}, {"pending", 2}},
         u"Tenaga projek · belum membuka menu"_s,
         u"kraft"_s,
         u"2 menunggu"_s},
    };
    for (const PersonCase &c : people) {
        const QVariantMap row = PersonalHrState::personRow(c.person);
        EXPECT_EQ(row.value(u"line"_s), c.line);
        EXPECT_EQ(row.value(u"barTone"_s), c.bar);
        EXPECT_EQ(row.value(u"pendingPill"_s), c.pill);
    }
    // Three words in the name still give two initials, taken from the first two.
    EXPECT_EQ(PersonalHrState::personRow(people[0].person).value(u"initials"_s), u"AL"_s);

    const QVariantMap reveal = PersonalHrState::auditRow({{"action", "reveal"},
                                                          {"actor_name", "Dewi"},
                                                          {"field", "NIK"},
                                                          {"actor_role", "HR"},
                                                          {"detail", {{"reason", "cek KTP"}}}});
    EXPECT_EQ(reveal.value(u"title"_s), u"Dewi · Membuka nilai lengkap (NIK)"_s);
    EXPECT_TRUE(reveal.value(u"subtitle"_s).toString().endsWith(u" · HR · cek KTP"_s));
    EXPECT_EQ(reveal.value(u"icon"_s), u"visibility"_s);
    // An unknown action is shown as it came, a missing actor leaves nothing before the separator,
    // and a "detail" that is a string instead of an object is tolerated.
    const QVariantMap odd = PersonalHrState::auditRow({{"action", "lain"}, {"detail", "x"}});
    EXPECT_EQ(odd.value(u"title"_s), u" · lain"_s);
    EXPECT_EQ(PersonalHrState::auditRow({{"action", "export"}}).value(u"iconTone"_s), u"bad"_s);

    // No sync status and "ok" both give an empty label, so only something worth noticing is shown.
    // A status without a translation passes through unchanged.
    EXPECT_EQ(PersonalReviewState::syncLabelOf(std::nullopt), u""_s);
    EXPECT_EQ(PersonalReviewState::syncLabelOf(u"ok"_s), u""_s);
    EXPECT_EQ(PersonalReviewState::syncLabelOf(u"partial"_s), u"sebagian berhasil"_s);
    EXPECT_EQ(PersonalReviewState::syncLabelOf(u"aneh"_s), u"aneh"_s);
    // The match is case-sensitive: "Pending" is not the known status, so it is displayed as
    // received.
    EXPECT_EQ(PersonalLook::requestChip(u"Pending"_s).value(u"text"_s), u"Pending"_s);
    EXPECT_EQ(PersonalLook::docIcon(u""_s), u"insert_drive_file"_s);
    // 60 is the first percentage to leave the "bad" tone, and a value above 100 still gets a tone.
    EXPECT_EQ(PersonalLook::ringTone(59), u"bad"_s);
    EXPECT_EQ(PersonalLook::ringTone(60), u"kraft"_s);
    EXPECT_EQ(PersonalLook::ringTone(120), u"ok"_s);
    EXPECT_EQ(PersonalLook::historyTone(u"applied"_s), u"info"_s);
}

// The console loads its tabs once each; a chip reloads; the summary names the queue's tab.
TEST_F(PersonalHrTest, ConsoleLoadsEachTabAndRefusalsShowAsTheTabsError)
{
    // The summary leaves out the total and the pending count. These decode as 0, which gives "3/0"
    // on the tile and "Antrean (0)" on the tab further down.
    backend.onJson("GET", u"/personal/hr/summary"_s, 200,
                   {{"complete", 3}, {"security", {{"productionKeys", false}}}});
    backend.onJson(
        "GET", u"/personal/hr/queue"_s, 200,
        {{"requests", {{{"id", "r1"}, {"status", "pending"}, {"person", {{"name", "Ayu"}}}}}}});
    backend.onJson("GET", u"/personal/hr/people"_s, 403, {{"error", "Hanya HR"}});
    backend.onJson("GET", u"/personal/hr/audit"_s, 200, {{"entries", Json::array()}});
    PersonalHrState hr;
    // Before the summary has arrived the label carries no number at all, which sets "not known
    // yet" apart from a count of zero.
    EXPECT_EQ(hr.queueTabLabel(), u"Antrean"_s);
    // The queue loads with the console; the other tabs when first shown, and only then.
    hr.show(1);
    hr.show(2);
    // Tab 1 is asked for again before its first answer can have been handled. This must not send a
    // second request, which the total of four below confirms: summary, queue, people and audit.
    hr.show(1);
    ASSERT_TRUE(waitFor([&] {
        return hr.hasSummary() && !hr.queueLoading() && !hr.peopleLoading() && !hr.auditLoading();
    }));
    EXPECT_EQ(hr.queueTabLabel(), u"Antrean (0)"_s);
    EXPECT_EQ(hr.tiles().value(u"complete"_s), u"3/0"_s);
    EXPECT_TRUE(hr.tiles().value(u"keysMissing"_s).toBool());
    ASSERT_EQ(hr.queue().size(), 1);
    // The refusal is kept with the people tab, while the queue and the summary still load
    // normally.
    EXPECT_EQ(hr.peopleFailure().value(u"status"_s), 403);
    EXPECT_EQ(backend.requests().size(), 4);

    const qsizetype before = backend.requests().size();
    hr.setStatus(u"pending"_s);
    ASSERT_TRUE(waitForRequests(before + 1));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"status"_s), u"pending"_s);
    // The search text is trimmed before it is sent as "q".
    hr.search(u"  ayu  "_s);
    ASSERT_TRUE(waitForRequests(before + 2));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"q"_s), u"ayu"_s);
}

// A decision loads the queue and the summary again, and the people list and the audit trail
// once they have been shown: the person's pending count and the decision's trace are new.
TEST_F(PersonalHrTest, ADecisionReloadsTheListsAlreadyShown)
{
    backend.onJson("GET", u"/personal/hr/summary"_s, 200, {{"pending", 1}});
    backend.onJson("GET", u"/personal/hr/queue"_s, 200, {{"requests", Json::array()}});
    backend.onJson("GET", u"/personal/hr/people"_s, 200, {{"people", Json::array()}});
    backend.onJson("GET", u"/personal/hr/audit"_s, 200, {{"entries", Json::array()}});
    // Counts by path alone, so loads that differ only in their query are added together.
    const auto loads = [&](const QString &path) {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [&](const auto &r) { return r.path == path; });
    };
    PersonalHrState hr;
    ASSERT_TRUE(waitFor([&] { return hr.hasSummary() && !hr.queueLoading(); }));
    hr.decided();
    ASSERT_TRUE(waitFor([&] { return loads(u"/personal/hr/summary"_s) == 2; }));
    EXPECT_EQ(loads(u"/personal/hr/queue"_s), 2);
    // Neither tab has been shown yet, so there is no list to refresh and no request is spent on
    // one.
    EXPECT_EQ(loads(u"/personal/hr/people"_s), 0);
    EXPECT_EQ(loads(u"/personal/hr/audit"_s), 0);

    hr.show(1);
    hr.show(2);
    ASSERT_TRUE(waitFor([&] { return !hr.peopleLoading() && !hr.auditLoading(); }));
    // Showing the tabs loaded each list once, so this decision brings them to two. The queue and
    // the summary go to three: one load at construction and one for each decision.
    hr.decided();
    ASSERT_TRUE(waitFor([&] {
        return loads(u"/personal/hr/people"_s) == 2 && loads(u"/personal/hr/audit"_s) == 2 &&
               loads(u"/personal/hr/queue"_s) == 3 && loads(u"/personal/hr/summary"_s) == 3;
    }));
}

// Approval names every failed target in one bad toast and still closes; no sync list is a
// plain success; a refusal stays on the page as a toast.
TEST_F(PersonalHrTest, ReviewDecisionsAndFailedSyncTargets)
{
    backend.onJson("GET", u"/personal/hr/requests/r1"_s, 200,
                   {{"request", {{"id", "r1"}, {"status", "pending"}, {"syncStatus", "ok"}}}});
    // The first approval sees 0 and is refused, leaving 1. The second fails the first test but
    // raises the counter to 2, so the next branch sends the sync list. The third raises it to 3
    // and gets the plain success.
    int answer = 0;
    backend.on("POST", u"/personal/hr/requests/r1/approve"_s,
               [&answer](const auto &, velto::test::Responder r) {
                   if (answer++ == 0)
                       r.json(403, {{"error", "Bukan HR"}});
                   else if (answer == 2)
                       r.json(200, {{"sync",
                                     {{{"target", "Hadiro"}, {"status", "failed"}},
                                      {{"target", "VELTO ID"}, {"status", "ok"}},
                                      {{"target", "Center"}, {"status", "failed"}}}}});
                   else
                       r.json(200, {{"ok", true}});
               });
    PersonalReviewState review;
    review.setRequestId(u"r1"_s);
    ASSERT_TRUE(waitFor([&] { return review.isLoaded(); }));
    EXPECT_TRUE(review.isPending());
    EXPECT_EQ(review.syncLabel(), u""_s);
    QSignalSpy decided(&review, &PersonalReviewState::decided);

    review.approve();
    // Waits for the page to be idle as well as for the toast, so that the next approval does not
    // overlap this one.
    ASSERT_TRUE(waitFor([&] { return toasts.size() == 1 && !review.isBusy(); }));
    EXPECT_TRUE(toasts[0].second);
    EXPECT_EQ(decided.count(), 0);

    review.approve();
    ASSERT_TRUE(decided.wait(5000));
    // The failed targets appear in reply order and the one with status "ok" is left out. The
    // `true` marks the toast as bad even though the approval itself went through.
    EXPECT_EQ(toasts.back(),
              std::make_pair(
                  u"Disetujui. Sinkron gagal ke: Hadiro, Center — coba lagi dari detail."_s, true));
    review.approve();
    ASSERT_TRUE(waitFor([&] { return decided.count() == 2; }));
    EXPECT_EQ(toasts.back(), std::make_pair(u"Disetujui & disinkronkan."_s, false));
}

// Two exports at once would fight over one offer: the second waits for the first.
TEST_F(PersonalHrTest, OneExportAtATime)
{
    backend.on("GET", u"/personal/hr/export.csv"_s,
               [](const auto &, velto::test::Responder r) { r.text(200, "a,b\n", "text/csv"); });
    PersonalFiles files;
    QSignalSpy offered(&files, &PersonalFiles::offerReady);
    files.exportPayroll(u"payroll Oktober"_s);
    // No event loop runs between the two calls, so the first export is still in flight here and
    // this call sends no request of its own.
    files.exportPayroll(u"payroll Oktober"_s);
    ASSERT_TRUE(waitFor([&] { return offered.count() == 1; }));
    EXPECT_FALSE(files.isExporting());
    EXPECT_EQ(backend.requests().size(), 1);
    // The path is kept in a local so that the file can still be looked up after `dismiss()`, which
    // deletes it along with the offer.
    const QString path = files.offeredPath();
    EXPECT_TRUE(QFile::exists(path));
    files.dismiss();
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace velto::personal::test
