// The stamp library and one stamp: what a holder and a manager see, the trail's labels and
// length, and archiving only with a reason.
#include "features/center/core/center_api.h"
#include "features/center/letters/stamp_library_state.h"
#include "tests/core/api/api_fixture.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// Fixture for the stamp states. A test calls session() first, because the permissions loaded into
// center decide what the states ask for and allow, and then serveStamp() before it loads a detail.
class Stamps : public velto::test::ApiTest
{
protected:
    Stamps() : center(*client) { signIn(); }
    // Answers the session request with these permissions and loads it into center, so each test
    // picks its role by the one permission it passes.
    void session(Json permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        (void)await(center.loadSession());
    }
    // Serves stamp st-1 with a trail of the given length and records the bodies of status changes.
    void serveStamp(Json stamp, int events)
    {
        backend.onJson("GET", u"/center/api/v1/letters/stamps/st-1"_s, 200,
                       {{"success", true}, {"data", stamp}});
        Json rows = Json::array();
        // Row 0 is a denied use, row 1 has an action without a label of its own, and the rest are
        // applied. Only row 2 has a letter number; the others have just the document reference.
        for (int i = 0; i < events; ++i)
            rows.push_back({{"action", i == 0   ? "denied"
                                       : i == 1 ? "menguji"
                                                : "applied"},
                            {"actor_name", "Rina"},
                            {"letter_number", i == 2 ? "001/SJ" : ""},
                            {"document_ref", "DOK-9"}});
        backend.onJson("GET", u"/center/api/v1/letters/stamps/st-1/events"_s, 200,
                       {{"success", true}, {"data", rows}});
        backend.on("POST", u"/center/api/v1/letters/stamps/st-1/status"_s,
                   [this](const RecordedRequest &req, Responder r) {
                       statusBodies.push_back(req.json());
                       r.json(200, {{"success", true}});
                   });
    }

    CenterApi center;
    std::vector<Json> statusBodies;
};

TEST_F(Stamps, AHolderSeesNoTrailAndCannotArchive)
{
    session(Json::array({"operational:letter:stamp_use"}));
    serveStamp({{"id", "st-1"}, {"name", "Cap"}, {"status", "active"}, {"shape", "heksagon"}}, 3);
    letters::StampDetailState detail(center);
    detail.setStampId(u"st-1"_s);
    await(detail.load());
    EXPECT_FALSE(detail.isManager());
    // A holder's trail is never asked for, rather than fetched and then hidden.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/letters/stamps/st-1/events"_s), 0);
    const QVariantMap view = detail.view();
    EXPECT_TRUE(view[u"trail"_s].toList().isEmpty());
    EXPECT_EQ(view[u"info"_s].toList()[0].toMap()[u"value"_s], u"heksagon"_s); // raw shape
    // The reason is long enough to pass, so only the missing right can be what stops the request.
    await(detail.runStatus(u"alasan"_s));
    EXPECT_TRUE(statusBodies.empty());

    letters::StampLibraryState library(center);
    EXPECT_EQ(library.emptyMessage(), u"Anda belum menjadi pemegang cap mana pun."_s);
}

TEST_F(Stamps, AManagerSeesTheTrailAndArchivesWithAReason)
{
    session(Json::array({"operational:letter:stamp_manage"}));
    // 75 events are served, more than the 60 rows the view keeps.
    serveStamp({{"id", "st-1"}, {"name", "Cap"}, {"status", "active"}, {"current_version", 2}}, 75);
    letters::StampDetailState detail(center);
    detail.setStampId(u"st-1"_s);
    await(detail.load());
    const QVariantList trail = detail.view()[u"trail"_s].toList();
    ASSERT_EQ(trail.size(), 60);
    EXPECT_EQ(trail[0].toMap()[u"title"_s], u"Ditolak (tanpa izin) · Rina"_s);
    EXPECT_TRUE(trail[0].toMap()[u"bad"_s].toBool());
    // An unknown action shows its raw name and a general icon instead of dropping the row.
    EXPECT_EQ(trail[1].toMap()[u"title"_s], u"menguji · Rina"_s);
    EXPECT_EQ(trail[1].toMap()[u"icon"_s], u"edit_note"_s);
    // Row 2 has both a letter number and a document reference, and the letter number wins. Row 3
    // has an empty number and falls back to the reference.
    EXPECT_TRUE(trail[2].toMap()[u"meta"_s].toString().endsWith(u" · 001/SJ"_s));
    EXPECT_TRUE(trail[3].toMap()[u"meta"_s].toString().endsWith(u" · DOK-9"_s));

    await(detail.runStatus(u"  ab "_s)); // two characters: nothing sent
    EXPECT_TRUE(statusBodies.empty());
    // Nothing was sent, so the flag that tells of a changed stamp stays down. It goes up only
    // after the accepted change below.
    EXPECT_FALSE(detail.stampChanged());
    await(detail.runStatus(u" sudah diganti "_s));
    ASSERT_EQ(statusBodies.size(), 1u);
    // The reason is trimmed before it is sent, so its length is judged without the outer blanks
    // too: "  ab " counts as two.
    EXPECT_EQ(statusBodies[0], Json({{"status", "archived"}, {"reason", "sudah diganti"}}));
    EXPECT_TRUE(detail.stampChanged());
}

TEST_F(Stamps, AListAnsweredAfterTheArchiveWasShownIsDropped)
{
    session(Json::array({"operational:letter:stamp_manage"}));
    // Keeps the first list request open until the test answers it.
    std::vector<Responder> held;
    backend.on("GET", u"/center/api/v1/letters/stamps"_s,
               [&](const RecordedRequest &req, Responder r) {
                   if (!req.query.hasQueryItem(u"include_archived"_s))
                       return held.push_back(std::move(r)); // the first list comes late
                   r.json(200, {{"success", true},
                                {"data", Json::array({{{"id", "st-9"}, {"status", "archived"}}})}});
               });
    letters::StampLibraryState library(center);
    library.reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() == 1; }, 3000));
    // Starts a second list with include_archived while the first is still unanswered.
    library.setShowArchived(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return library.isLoaded(); }, 3000));
    // The outdated answer carries a different stamp, st-1, so taking it by mistake would show in
    // the cards.
    held[0].json(200, {{"success", true}, {"data", Json::array({{{"id", "st-1"}}})}});
    QTest::qWait(50);
    ASSERT_EQ(library.cards().size(), 1);
    EXPECT_EQ(library.cards()[0].toMap()[u"id"_s], u"st-9"_s);
    // The dropped answer must not leave the library looking busy.
    EXPECT_FALSE(library.isLoading());
}

} // namespace
