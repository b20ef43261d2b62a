/*
 * Checks how action items from a meeting's minutes become drafts, how those are sent as tasks, and
 * what the person is told afterwards. The first tests call the conversion and wording functions
 * directly with small JSON values. The others open a FollowupsSheetState on meeting "r1", wait
 * until its phase is "sheet", and then edit or submit. A test registers its replies before the
 * step that asks for them, and waits with settle because the sheet works asynchronously. What a
 * submit leaves behind, such as ticks and statuses, is the starting point for the next one.
 */
#include "features/center/core/center_api.h"
#include "features/meet/meet_followups.h"
#include "tests/features/meet/meet_fixture.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet::test {
namespace {

// Adds the center API to the meeting fixture, since opening the sheet also involves an address of
// that service.
class MeetFollowupsTest : public MeetTest
{
protected:
    MeetFollowupsTest() : center(*client) { center::CenterApi::setInstance(&center); }
    ~MeetFollowupsTest() override { center::CenterApi::setInstance(nullptr); }

    // The follow-ups of meeting "r1" as the server holds them.
    void serve(Json minutes, Json meeting = {{"title", "Rapat Q1"}, {"hostId", "u-host"}})
    {
        // The three participants differ on purpose: one without an e-mail, one complete and one
        // without an identity, who cannot own a task and is left out of the sheet's people.
        backend.onJson("GET", u"/meet/api/meetings/r1/followups"_s, 200,
                       {{"meeting", std::move(meeting)},
                        {"minutes", std::move(minutes)},
                        {"participants",
                         {{{"identity", "u-host"}, {"name", "Dewi Contoh"}},
                          {{"identity", "u-2"}, {"name", "Budi"}, {"email", "budi@x.id"}},
                          {{"name", "Tanpa identitas"}}}}});
    }

    center::CenterApi center;
};

TEST_F(MeetFollowupsTest, DraftsFromActionItems)
{
    // Shows the defaults of an item with only an id and a task. The numeric id 7 becomes the text
    // "7", so later lookups by id compare text with text.
    const FollowupDraft plain = FollowupDraft::fromMeet({{"id", 7}, {"task", "Kirim laporan"}});
    EXPECT_EQ(plain.id, u"7"_s);
    EXPECT_EQ(plain.status, u"pending"_s);
    EXPECT_TRUE(plain.selected);
    EXPECT_TRUE(plain.matched);
    EXPECT_FALSE(plain.due);
    // A skipped item is kept as a draft but starts without its tick.
    EXPECT_FALSE(FollowupDraft::fromMeet({{"status", "skipped"}}).selected);
    EXPECT_TRUE(FollowupDraft::fromMeet({{"status", "created"}}).done());
    EXPECT_FALSE(FollowupDraft::fromMeet({{"matched", false}}).matched);
    EXPECT_EQ(FollowupDraft::fromMeet({{"due", "2026-03-09"}}).due, u"2026-03-09"_s);
}

TEST_F(MeetFollowupsTest, OutcomeAndSummaryMessages)
{
    // One task succeeds and one fails. The message takes its numbers from "created" and "failed",
    // while the error text of a task is looked up by its id in the results.
    FollowupOutcome outcome =
        meetFollowupOutcome({{"results",
                              {{{"id", "a1"}, {"ok", true}},
                               {{"id", "a2"}, {"ok", false}, {"error", "PIC tidak aktif"}}}},
                             {"created", 1},
                             {"failed", 1},
                             {"summary", {{"sent", 3}}}});
    EXPECT_EQ(outcome.message, u"1 tugas dibuat, 1 gagal. Ringkasan terkirim ke 3 percakapan."_s);
    EXPECT_TRUE(outcome.anyFailed);
    EXPECT_EQ(outcome.results.value(u"a2"_s).error, u"PIC tidak aktif"_s);
    // A missing "created" reads as 0 and a "failed" of 0 adds no words. A summary sent to nobody
    // is worded as not sent.
    outcome = meetFollowupOutcome({{"failed", 0}, {"summary", {{"sent", 0}}}});
    EXPECT_EQ(outcome.message, u"0 tugas dibuat. Ringkasan belum terkirim."_s);
    EXPECT_FALSE(outcome.anyFailed);
    EXPECT_EQ(
        meetFollowupOutcome({{"created", 2}, {"summary", {{"error", "VeChat mati"}}}}).message,
        u"2 tugas dibuat. Ringkasan belum terkirim: VeChat mati"_s);
    // The skipped people are only counted: the two entries "a" and "b" become "2 peserta".
    EXPECT_EQ(meetSummaryMessage({{"sent", 2}, {"skipped", {"a", "b"}}}),
              u"Ringkasan terkirim ke 2 percakapan, 2 peserta tidak ditemukan di VeChat."_s);
    EXPECT_EQ(meetSummaryMessage(Json::object()), u"Ringkasan terkirim ke 0 percakapan."_s);
}

TEST_F(MeetFollowupsTest, OwnersDefaultToTheHostAndPartialFailuresStayTicked)
{
    // Four items for four paths: an owner with an identity, an owner known only by name, a task
    // already created and one skipped earlier.
    serve({{"actionItems",
            {{{"id", "a1"}, {"task", "Laporan"}, {"owner", {{"identity", "u-2"}}}},
             {{"id", "a2"}, {"task", "Anggaran"}, {"ownerText", "Pak Joko"}},
             {{"id", "a3"}, {"task", "Lama"}, {"status", "created"}},
             {{"id", "a4"}, {"task", "Lewati"}, {"status", "skipped"}}}}},
          {{"title", "Rapat Q1"},
           {"hostId", "u-host"},
           {"projectId", ""},
           {"projectName", "Gedung"}});
    // The center request fails here, and the sheet has to open all the same.
    backend.onJson("GET", u"/center/api/v1/office/timesheet/options"_s, 500, {{"error", "x"}});
    FollowupsSheetState sheet;
    sheet.openMeeting(u"r1"_s, {});
    ASSERT_TRUE(settle([&] { return sheet.phase() == u"sheet"_s; }));
    // No title was passed to openMeeting, so the one in the reply is shown.
    EXPECT_EQ(sheet.subtitle(), u"Rapat Q1"_s);
    EXPECT_TRUE(sheet.sendSummary());
    EXPECT_EQ(sheet.projectId(), QString());
    EXPECT_EQ(sheet.projectName(), u"Gedung"_s);
    EXPECT_EQ(sheet.people().size(), 2);
    // The reference is read again after the submit, so it has to be the sheet's own list; a copy
    // would still show the old statuses.
    const auto &drafts = sheet.drafts();
    EXPECT_EQ(drafts[0].ownerIdentity, u"u-2"_s);
    EXPECT_TRUE(drafts[0].matched);
    // "Pak Joko" has no identity to assign to, so the host becomes the owner. The cleared matched
    // flag records that this was a fallback.
    EXPECT_EQ(drafts[1].ownerIdentity, u"u-host"_s);
    EXPECT_FALSE(drafts[1].matched);
    // a1 and a2 count. The created and the skipped item are not ticked.
    EXPECT_EQ(sheet.selectedCount(), 2);

    backend.onJson(
        "POST", u"/meet/followups/r1/tasks"_s, 200,
        {{"results",
          {{{"id", "a1"}, {"ok", true}}, {{"id", "a2"}, {"ok", false}, {"error", "Gagal"}}}},
         {"created", 1},
         {"failed", 1}});
    QSignalSpy closed(&sheet, &FollowupsSheetState::closeWith);
    sheet.submit();
    // Waits for the message as well, because the sheet may not be busy yet in the first round.
    ASSERT_TRUE(settle([&] { return !sheet.busy() && !sheet.message().isEmpty(); }));
    // Only the two ticked items are sent. The empty project id goes out as null with the name
    // kept, and an item without a date has "due" as null.
    EXPECT_EQ(
        bodyOf("POST", u"/meet/followups/r1/tasks"_s).dump(),
        R"({"items":[{"id":"a1","task":"Laporan","ownerIdentity":"u-2","due":null,"notes":""},)"
        R"({"id":"a2","task":"Anggaran","ownerIdentity":"u-host","due":null,"notes":""}],)"
        R"("projectId":null,"projectName":"Gedung","sendSummary":true})");
    // The reply has no "summary", so the message says nothing about one even though it was asked
    // for.
    EXPECT_EQ(sheet.message(), u"1 tugas dibuat, 1 gagal."_s);
    EXPECT_TRUE(sheet.messageBad());
    EXPECT_TRUE(drafts[0].done());
    EXPECT_EQ(drafts[1].status, u"failed"_s);
    // The failed task keeps its tick and the sheet stays open, so a second submit can retry it
    // without any editing.
    EXPECT_TRUE(drafts[1].selected);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(sheet.sendSummary());

    // The retry succeeds: the sheet closes with true and toasts the message.
    backend.onJson("POST", u"/meet/followups/r1/tasks"_s, 200,
                   {{"results", {{{"id", "a2"}, {"ok", true}}}}, {"created", 1}});
    QSignalSpy toasts(&sheet, &FollowupsSheetState::toast);
    sheet.submit();
    ASSERT_TRUE(settle([&] { return closed.count() == 1; }));
    EXPECT_TRUE(closed.front().at(0).toBool());
    // The sheet is closing, so the message goes out as a toast. The reply has no "failed", and the
    // text leaves that part away.
    EXPECT_EQ(toasts.front().at(0).toString(), u"1 tugas dibuat."_s);
}

TEST_F(MeetFollowupsTest, NothingTickedAndSummaryOnly)
{
    serve({{"actionItems", Json::array()}, {"summarySentAt", "2026-03-01T08:00:00Z"}});
    FollowupsSheetState sheet;
    sheet.openMeeting(u"r1"_s, u"Judul saya"_s);
    ASSERT_TRUE(settle([&] { return sheet.phase() == u"sheet"_s; }));
    // The minutes say a summary was sent before, so the switch starts off; without that time it
    // starts on, as in the test above.
    EXPECT_FALSE(sheet.sendSummary());
    EXPECT_TRUE(sheet.canSummaryOnly());
    sheet.submit();
    // An empty selection is answered with a message, and the switch for the summary does not stand
    // in for a ticked item.
    EXPECT_EQ(sheet.message(), u"Pilih minimal satu tindak lanjut."_s);

    backend.onJson("POST", u"/meet/followups/r1/summary"_s, 200, {{"sent", 4}});
    sheet.setSendSummary(true);
    sheet.summaryOnly();
    ASSERT_TRUE(settle([&] { return !sheet.busy() && !sheet.messageBad(); }));
    EXPECT_EQ(sheet.message(), u"Ringkasan terkirim ke 4 percakapan."_s);
    // The switch was turned on just before and goes off once the summary is sent, so a later
    // submit does not send it twice. The sheet stays open.
    EXPECT_FALSE(sheet.sendSummary());
    EXPECT_EQ(sheet.phase(), u"sheet"_s);
}

TEST_F(MeetFollowupsTest, NoMinutesYetOpensNothing)
{
    // Without minutes there is nothing to follow up. The toast is the only sign, and the phase
    // never gets to "sheet".
    backend.onJson("GET", u"/meet/api/meetings/r1/followups"_s, 200, {{"minutes", nullptr}});
    FollowupsSheetState sheet;
    QSignalSpy toasts(&sheet, &FollowupsSheetState::toast);
    sheet.openMeeting(u"r1"_s, {});
    ASSERT_TRUE(settle([&] { return toasts.count() == 1; }));
    EXPECT_EQ(toasts.front().at(0).toString(), u"Buat notulensi terlebih dahulu."_s);
    EXPECT_EQ(sheet.phase(), u"closed"_s);
}

TEST_F(MeetFollowupsTest, EditorsChangeOnlyWhatTheyMay)
{
    serve({{"actionItems", {{{"id", "a1"}, {"task", "Laporan"}, {"due", "tanggal"}}}}});
    FollowupsSheetState sheet;
    sheet.openMeeting(u"r1"_s, {});
    ASSERT_TRUE(settle([&] { return sheet.phase() == u"sheet"_s; }));
    // "tanggal" is not a date, so the item is shown as having no deadline.
    EXPECT_EQ(sheet.items().front().toMap().value(u"due"_s), u"Tanpa tenggat"_s);
    const QDate today = env.clock.now().toLocalTime().date();
    // Without a usable date the picker opens three days from today, by the test clock.
    EXPECT_EQ(sheet.dueInitial(0), today.addDays(3));
    sheet.setDue(0, today.addDays(-400));
    // A date 400 days back is moved up to today for the picker, so it never opens in the past.
    EXPECT_EQ(sheet.dueInitial(0), today);
    // An invalid date is the way to clear the deadline.
    sheet.setDue(0, QDate());
    EXPECT_FALSE(sheet.drafts()[0].due);
    // A blank task would leave an item without a title, so the old text is kept.
    sheet.editTask(0, u"   "_s, u"catatan"_s);
    EXPECT_EQ(sheet.drafts()[0].task, u"Laporan"_s);
    sheet.editTask(0, u" Laporan akhir "_s, u" cek angka "_s);
    // Notes are stored trimmed, without the spaces typed around them.
    EXPECT_EQ(sheet.drafts()[0].notes, u"cek angka"_s);
}

} // namespace
} // namespace velto::meet::test
