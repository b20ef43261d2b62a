/*
 * Drives the trip detail screen's state against a fake back-end holding trip 7. Setting the trip
 * id starts the load, and the answer's bundle of trip, participants and capabilities feeds the
 * hero, menu, people and approval sheet. Actions such as approve, cancel, reject and remove then
 * send a request and report back through toasts, a close signal or a replaced bundle. Because
 * replies arrive later, the tests wait on a state or signal before they look at what was sent. The
 * last two tests need no back-end and check how given JSON is turned into notes and timeline
 * steps.
 */
#include "features/center/core/center_api.h"
#include "features/travel/travel_api.h"
#include "features/travel/trip_detail_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
namespace travel = velto::travel;

namespace {

const QString kTrip = u"/center/api/v1/hris/business-trips/7"_s;

// Builds the trip detail in the shape the state takes, either as a reply's data or straight
// through setDetail. The one participant is fixed, so tests about people rely on Rudi Hartono
// being there.
Json bundle(Json trip, Json caps)
{
    return {{"trip", std::move(trip)},
            {"participants", Json::array({{{"full_name", "Rudi Hartono"}, {"email", "r@x.id"}}})},
            {"capabilities", std::move(caps)}};
}

// Members are built in the order they are declared: the API needs the center client and the state
// needs the API, so that order has to stay.
class TripDetailTest : public velto::test::ApiTest
{
protected:
    TripDetailTest() : center(*client), api(center), state(api)
    {
        signIn();
        // The default answer is registered but not fetched yet, so a test can still replace it
        // before it sets the trip id. Its values are chosen as edge cases: a budget with a
        // fraction, and an edit right given as a string.
        backend.onJson("GET", kTrip, 200,
                       {{"success", true},
                        {"data", bundle({{"id", 7},
                                         {"code", "SPD-7"},
                                         {"status", "manager_approved"},
                                         {"estimated_budget", 4250000.75}},
                                        {{"can_finance_approve", true}, {"can_edit", "yes"}})}});
    }

    // Loads trip 7 and returns once its bundle is in the state; actions tested afterwards have a
    // trip to work on.
    void open()
    {
        state.setTripId(u"7"_s);
        ASSERT_EVENTUALLY_TRUE(state.loaded());
    }

    // The newest request of any kind. Wait for the request in question first, since this reads the
    // back of the list, which must not be empty.
    [[nodiscard]] const velto::test::RecordedRequest &last() const
    {
        return backend.requests().back();
    }

    CenterApi center;
    travel::TravelApi api;
    travel::TripDetailScreenState state;
};

TEST_F(TripDetailTest, CapabilitiesCountOnlyWhenTrue)
{
    open();
    EXPECT_TRUE(state.can(u"can_finance_approve"_s));
    // A truthy value that is not the boolean true grants nothing.
    EXPECT_FALSE(state.can(u"can_edit"_s));
    // A right the reply does not mention at all counts as refused too.
    EXPECT_FALSE(state.can(u"can_delete"_s));
    // The map itself is filtered: the "yes" of can_edit is dropped, not kept as false.
    EXPECT_EQ(state.caps().keys(), QStringList{u"can_finance_approve"_s});
    // Finance approval alone adds no menu entry.
    EXPECT_TRUE(state.menu().isEmpty());
    EXPECT_EQ(state.hero().value(u"heading"_s).toString(), u"SPD-7"_s);
    const QVariantList people = state.people();
    // The bundle names one participant, yet two people are listed: another entry comes first and
    // Rudi follows at index 1, with his email as subtitle.
    ASSERT_EQ(people.size(), 2);
    EXPECT_EQ(people.at(1).toMap().value(u"subtitle"_s).toString(), u"r@x.id"_s);
}

TEST_F(TripDetailTest, ApprovalBodiesFollowTheStage)
{
    open();
    // The fraction is cut, not rounded: 4250000.75 becomes 4250000, where rounding would give
    // 4250001.
    EXPECT_EQ(state.approvalSheet().value(u"budget"_s).toString(), u"4250000"_s);
    backend.onJson("POST", kTrip + u"/approve"_s, 200, {{"success", true}, {"data", {{"ok", 1}}}});
    const struct
    {
        // What the approver typed in the two fields, and the exact JSON that must go out for it.
        const char *budget;
        const char *notes;
        Json body;
    } cases[] = {
        {"4000000", " Oke ", {{"notes", "Oke"}, {"approved_budget", 4000000}}},
        // An emptied budget field sends no budget at all.
        {"", "", Json::object()},
        {"0", "", {{"approved_budget", 0}}},
    };
    // Covers the finance stage. Notes are trimmed and left out when empty, while a typed 0 is a
    // real budget and is sent as 0. Waiting for busy to clear lets one approval's reply land
    // before the next begins.
    for (const auto &c : cases) {
        const auto before = backend.requests().size();
        state.approve(QString::fromUtf8(c.budget), QString::fromUtf8(c.notes));
        ASSERT_EVENTUALLY_EQ(backend.requests().size(), before + 1);
        EXPECT_EQ(last().json(), c.body) << c.budget;
        ASSERT_EVENTUALLY_TRUE(!state.busy());
    }
    // A reply without a bundle keeps the shown trip.
    EXPECT_EQ(state.hero().value(u"heading"_s).toString(), u"SPD-7"_s);

    // The leader's stage never sends a budget, whatever the field holds.
    state.setDetail(bundle({{"id", 7}}, {{"can_approve", true}}));
    // The loop's last request carried approved_budget 0, so the empty body checked below can only
    // come from this approval.
    state.approve(u"900"_s, u""_s);
    ASSERT_EVENTUALLY_TRUE(!state.busy());
    EXPECT_EQ(last().json(), Json::object());
}

TEST_F(TripDetailTest, ActionRepliesReplaceTheBundleAndFailuresToastOnly)
{
    open();
    QSignalSpy toasts(&state, &travel::TripDetailScreenState::toast);
    // An action's reply nests the bundle under "detail", whereas the GET has it directly in
    // "data". The empty code and new status make the replacement visible.
    backend.onJson("POST", kTrip + u"/cancel"_s, 200,
                   {{"success", true},
                    {"data", {{"detail", bundle({{"code", ""}, {"status", "cancelled"}}, {})}}}});
    // A reason of blanks is treated as none, so the body stays an empty object.
    state.cancel(u"  "_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(last().json(), Json::object());
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Perjalanan dibatalkan"_s);
    // With an empty code the heading falls back to the general words for a business trip.
    EXPECT_EQ(state.hero().value(u"heading"_s).toString(), u"Perjalanan dinas"_s);
    EXPECT_EQ(state.trip()["status"], "cancelled");

    backend.onJson("POST", kTrip + u"/reject"_s, 500, {{"success", false}, {"message", "Gagal"}});
    // Counted before both rejections, so that the total of one new request shows the short reason
    // never left the state.
    const auto before = backend.requests().size();
    state.reject(u"no"_s); // too short: nothing sent
    state.reject(u"Anggaran habis"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(backend.requests().size(), before + 1);
    // The toast's second argument marks it as an error.
    EXPECT_TRUE(toasts.at(1).at(1).toBool());
    EXPECT_FALSE(state.busy());
    // The failed rejection leaves the bundle from the earlier cancellation in place.
    EXPECT_EQ(state.trip()["status"], "cancelled");
}

TEST_F(TripDetailTest, AFailedReloadKeepsThePageAndADeleteClosesIt)
{
    open();
    backend.onJson("GET", kTrip, 503, {{"success", false}});
    const auto before = backend.requests().size();
    // A failed reload changes nothing that could be waited for. The test therefore waits for the
    // request and then lets 100 ms pass, so the 503 can arrive before the state is checked.
    state.load();
    ASSERT_EVENTUALLY_EQ(backend.requests().size(), before + 1);
    (void)velto::test::pollUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(state.loaded());
    EXPECT_TRUE(state.failure().isEmpty());

    QSignalSpy closed(&state, &travel::TripDetailScreenState::closeRequested);
    QSignalSpy toasts(&state, &travel::TripDetailScreenState::toast);
    backend.onJson("DELETE", kTrip, 409, {{"success", false}, {"message", "Sudah diajukan"}});
    state.remove();
    // The toast shows that the refusal has been handled; checking the close signal before it would
    // prove nothing.
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(closed.size(), 0);
    // Registering the same method and path again replaces the 409, so the second attempt succeeds
    // and closes the page.
    backend.onJson("DELETE", kTrip, 200, {{"success", true}});
    state.remove();
    ASSERT_EVENTUALLY_EQ(closed.size(), 1);
}

TEST_F(TripDetailTest, AFirstLoadFailureIsShown)
{
    // This has to come before the id is set, because setting it starts the load that should fail.
    backend.onJson("GET", kTrip, 403, {{"success", false}, {"code", "FORBIDDEN"}});
    state.setTripId(u"7"_s);
    ASSERT_EVENTUALLY_TRUE(!state.failure().isEmpty());
    EXPECT_FALSE(state.loaded());
}

TEST(TripDetailView, NotesHideOnARejectedTrip)
{
    // No API is passed: setDetail and the getters work on the given JSON alone.
    travel::TripDetailScreenState state;
    const Json notes = {{"manager_name", "Budi"},
                        {"manager_notes", "Hemat"},
                        {"finance_name", "Sari"},
                        {"finance_notes", "Ok"}};
    Json trip = notes;
    trip["status"] = "approved";
    // The empty braces make a null JSON value, not an empty object, so this also covers
    // capabilities that are null.
    state.setDetail(bundle(trip, {}));
    ASSERT_EQ(state.notes().size(), 2);
    EXPECT_EQ(state.notes().at(0).toMap().value(u"title"_s).toString(), u"Catatan atasan (Budi)"_s);
    trip["status"] = "rejected";
    state.setDetail(bundle(trip, {}));
    EXPECT_TRUE(state.notes().isEmpty());
    // A bundle without capabilities is read-only.
    EXPECT_TRUE(state.caps().isEmpty());
    // Without rights the report section offers no button, just the line saying there is no report
    // yet.
    EXPECT_EQ(state.report().value(u"button"_s).toString(), QString());
    EXPECT_EQ(state.report().value(u"line"_s).toString(), u"Belum ada laporan."_s);
}

TEST(TripTimeline, StepsFollowTheStatusRank)
{
    const struct
    {
        // The label spells out all five steps in one string, so a single comparison covers the
        // whole timeline; box is the text of the closing note, empty when there is none.
        Json trip;
        const char *label;
        const char *box;
    } cases[] = {
        {{{"status", "submitted"}},
         "Alur: Diajukan selesai, Atasan belum, Finance belum, Berangkat belum, Laporan belum",
         ""},
        {{{"status", "completed"}},
         "Alur: Diajukan selesai, Atasan selesai, Finance selesai, Berangkat selesai, Laporan "
         "selesai",
         ""},
        {{{"status", "paid"}},
         "Alur: Diajukan belum, Atasan belum, Finance belum, Berangkat belum, Laporan belum",
         ""},
        // Rejected by finance: the leader's step stands.
        {{{"status", "rejected"}, {"finance_action_at", "2026-03-01T10:00:00Z"}},
         "Alur: Diajukan selesai, Atasan selesai, Finance belum, Berangkat belum, Laporan belum",
         "Ditolak"},
        {{{"status", "cancelled"}, {"rejection_reason", "Batal"}},
         "Alur: Diajukan belum, Atasan belum, Finance belum, Berangkat belum, Laporan belum",
         "Dibatalkan: Batal"},
    };
    // "paid" yields five open steps and no box. A reason is appended after a colon, as in
    // "Dibatalkan: Batal", and without one the word stands alone.
    for (const auto &c : cases) {
        const QVariantMap look = travel::TripDetailScreenState::timeline(c.trip);
        EXPECT_EQ(look.value(u"label"_s).toString(), QString::fromUtf8(c.label)) << c.trip;
        EXPECT_EQ(look.value(u"box"_s).toMap().value(u"text"_s).toString(),
                  QString::fromUtf8(c.box));
    }
    // Picks one step of the timeline: index 0 is the submission, 1 the leader. The index must
    // exist in the list.
    const auto step = [](const Json &trip, int index) {
        return travel::TripDetailScreenState::timeline(trip)
            .value(u"steps"_s)
            .toList()
            .at(index)
            .toMap();
    };
    // An empty leader name is still the leader's line; the approver is not used.
    const QVariantMap leader = step({{"manager_name", ""}, {"approver_name", "Budi"}}, 1);
    // Having the manager_name key is what counts, not whether it holds text.
    EXPECT_TRUE(leader.value(u"hasSubtitle"_s).toBool());
    EXPECT_EQ(leader.value(u"subtitle"_s).toString(), QString());
    // Without that key the approver's name is used, with "oleh" before it.
    EXPECT_EQ(step({{"approver_name", "Budi"}}, 1).value(u"subtitle"_s).toString(), u"oleh Budi"_s);
    // A date that cannot be parsed gives no subtitle instead of showing the raw text.
    EXPECT_FALSE(step({{"submitted_at", "kemarin"}}, 0).value(u"hasSubtitle"_s).toBool());
    // The expected day is converted to local time as well, so the test holds in any time zone:
    // 01:00 UTC on 4 March is still 3 March in New York.
    EXPECT_EQ(
        step({{"submitted_at", "2026-03-04T01:00:00Z"}}, 0).value(u"subtitle"_s).toString(),
        QLocale(u"id_ID"_s)
            .toString(QDateTime::fromString(u"2026-03-04T01:00:00Z"_s, Qt::ISODate).toLocalTime(),
                      u"d MMM"_s));
}

} // namespace
