/*
 * Checks the travel feature from the wire up to the texts on screen. TravelApi calls run against a
 * scripted backend, and the recorded requests show the exact paths, queries and bodies, while
 * failures are followed to the exception and message the caller gets. Plain tests then pin labels,
 * icons, colours and trip card texts for odd or absent values. The last tests build the screen and
 * list states on a session whose permissions were loaded beforehand, since tabs and the request
 * button depend on them.
 */
#include "core/api/api_exception.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/travel/travel_api.h"
#include "features/travel/travel_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
namespace travel = velto::travel;

namespace {

class TravelTest : public velto::test::ApiTest
{
protected:
    TravelTest() : center(*client), api(center) { signIn(); }

    // Replaces the scripted profile and loads the session again, so that `center` holds exactly
    // these permissions. Call it before building a state that depends on them.
    void grant(const Json &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }

    // Needs at least one recorded request, since back() on an empty list is undefined. Read it
    // right after the call under test, before another request takes its place.
    [[nodiscard]] const velto::test::RecordedRequest &last() const
    {
        return backend.requests().back();
    }

    CenterApi center;
    travel::TravelApi api;
};

TEST_F(TravelTest, QueriesAndBodiesKeepOnlyWhatIsGiven)
{
    backend.onJson("GET", u"/center/api/v1/hris/business-trips"_s, 200,
                   {{"success", true}, {"data", {{{"id", 1}}}}, {"meta", {{"total", 7}}}});
    // The two blank filters, one of spaces and one empty, leave no trace in the query, while page
    // size 20 is added by the API itself. The total of 7 comes from meta, not from the single row
    // returned.
    const auto page = velto::test::await(api.list(2, u"mine"_s, u"  "_s, u""_s));
    EXPECT_EQ(page.total, 7);
    EXPECT_EQ(last().query.toString(), u"scope=mine&page=2&per_page=20"_s);

    // One handler answers every trip action alike, so the reply proves nothing about the route;
    // the loop compares the recorded path for that.
    backend.onPrefix("POST", u"/center/api/v1/hris/business-trips/"_s,
                     [](const auto &, velto::test::Responder r) {
                         r.json(200, {{"success", true}, {"data", {{"trip", {{"id", 5}}}}}});
                     });
    const struct
    {
        // Wrapped in a function so that the request is sent inside the loop, directly before
        // last() is read, and not while the table is being built.
        std::function<QCoro::Task<Json>()> call;
        const char *path;
        Json body;
    } cases[] = {
        {[&] { return api.approve(u"5"_s, std::nullopt, std::nullopt); }, "/5/approve",
         Json::object()},
        {[&] { return api.approve(u"5"_s, 0, std::nullopt); },
         "/5/approve",
         {{"approved_budget", 0}}},
        {[&] { return api.cancel(u"5"_s, std::nullopt); }, "/5/cancel", Json::object()},
        {[&] { return api.submit(u"5"_s); }, "/5/submit", Json::object()},
        {[&] {
             return api.addExpense(u"5"_s, 850000, u"akomodasi"_s, u"2026-03-03"_s, std::nullopt,
                                   true);
         },
         "/5/expenses",
         {{"category", "akomodasi"},
          {"amount", 850000},
          {"expense_date", "2026-03-03"},
          {"submit_reimbursement", true}}},
        // An id from data stays one segment of the path.
        {[&] { return api.reimburse(u"5"_s, u"ex/../1"_s); }, "/5/expenses/ex%2F..%2F1/reimburse",
         Json::object()},
    };
    for (const auto &c : cases) {
        const Json reply = velto::test::await(c.call());
        EXPECT_EQ(reply["trip"]["id"], 5) << c.path;
        EXPECT_EQ(last().path, u"/center/api/v1/hris/business-trips"_s + QString::fromUtf8(c.path));
        EXPECT_EQ(last().json(), c.body) << c.path;
    }
    // The comma operator finishes the call first and then yields the recorded body, which is read
    // for its types.
    const Json checkin =
        (velto::test::await(api.checkin(u"5"_s, false, 12, -6.2, 106.8)), last().json());
    // The whole number 12 must still go out as a floating-point value.
    EXPECT_TRUE(checkin["accuracy"].is_number_float());
    // False is sent explicitly rather than left out; get<bool>() would throw on an absent key.
    EXPECT_FALSE(checkin["mocked"].get<bool>());
}

TEST_F(TravelTest, ReceiptsGoInOneRequestAndNoneWithoutFiles)
{
    int uploads = 0;
    std::size_t parts = 0;
    // The id "rb 1" must arrive percent-encoded as one path segment, otherwise this route does not
    // match and the counters stay 0.
    backend.on("POST", u"/center/api/v1/hris/reimbursements/rb%201/attachments"_s,
               [&](const auto &request, velto::test::Responder r) {
                   ++uploads;
                   parts = request.multipart().size();
                   for (const auto &part : request.multipart())
                       EXPECT_EQ(part.name, "files");
                   r.json(200, {{"success", true}});
               });
    // An empty list completes without a request, so callers need not check for files first.
    velto::test::await(api.uploadReceipts(u"rb 1"_s, {}));
    EXPECT_EQ(uploads, 0);
    QTemporaryDir dir;
    QStringList paths;
    // Each file is closed at the end of its turn, so its content is written out before the upload
    // reads it.
    for (const QString &name : {u"a.jpg"_s, u"b.jpg"_s, u"c.pdf"_s}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        paths.append(file.fileName());
    }
    velto::test::await(api.uploadReceipts(u"rb 1"_s, paths));
    EXPECT_EQ(uploads, 1);
    EXPECT_EQ(parts, 3U);
}

// What a failed call brings its caller: the server's words and code, status 0 offline, and a
// receipt list that cannot be read sends nothing.
TEST_F(TravelTest, FailuresKeepTheServersWordsAndCodes)
{
    // Awaits any kind of task and returns its exception, or null when it succeeded. This lets one
    // failure be checked twice: rethrown for its fields, and handed to errorText() for the words a
    // user sees.
    const auto failure = [](auto task) -> std::exception_ptr {
        try {
            velto::test::await(std::move(task));
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    };
    backend.onJson(
        "POST", u"/center/api/v1/hris/business-trips/5/pings"_s, 409,
        {{"success", false},
         {"error",
          {{"code", "LIVE_SHARING_OFF"}, {"message", "Berbagi lokasi sudah dimatikan."}}}});
    const std::exception_ptr off = failure(api.ping(u"5"_s, 8, -6.2, 106.8));
    ASSERT_TRUE(off);
    // Only CenterError is caught; an exception of another type would leave the test body and fail
    // the test.
    try {
        std::rethrow_exception(off);
    } catch (const velto::center::CenterError &e) {
        EXPECT_EQ(e.status(), 409);
        EXPECT_EQ(e.code(), u"LIVE_SHARING_OFF"_s);
        EXPECT_EQ(e.message().toStdString(), "Berbagi lokasi sudah dimatikan.");
    }
    EXPECT_EQ(velto::center::errorText(off).toStdString(), "Berbagi lokasi sudah dimatikan.");

    backend.on("GET", u"/center/api/v1/hris/business-trips/5"_s,
               [](const auto &, velto::test::Responder r) { r.drop(); });
    const std::exception_ptr offline = failure(api.get(u"5"_s));
    ASSERT_TRUE(offline);
    try {
        std::rethrow_exception(offline);
    } catch (const velto::center::CenterError &e) {
        // No HTTP answer ever came, so 0 stands in for the status and tells a lost connection from
        // a refusal by the server.
        EXPECT_EQ(e.status(), 0);
    }
    EXPECT_EQ(velto::center::errorText(offline).toStdString(),
              "Tidak dapat terhubung ke server. Periksa koneksi Anda.");

    // Compared with the count before the call, because the earlier calls in this test have already
    // been recorded.
    const auto before = backend.requests().size();
    EXPECT_TRUE(failure(api.uploadReceipts(u"rb1"_s, {env.path(u"tidak-ada.jpg"_s)})));
    EXPECT_EQ(backend.requests().size(), before);
}

TEST_F(TravelTest, TheAiDraftIsTheTrimmedAnswerOrNothing)
{
    // The answer loses its outer blanks and line break. A null answer and a missing key both end
    // as an empty draft, not as an error.
    const struct
    {
        Json reply;
        QString draft;
    } cases[] = {
        {{{"answer", "  Laporan singkat.\n"}}, u"Laporan singkat."_s},
        {{{"answer", nullptr}}, QString()},
        {Json::object(), QString()},
    };
    for (const auto &c : cases) {
        backend.onJson("POST", u"/ai/chat"_s, 200, c.reply);
        EXPECT_EQ(velto::test::await(api.aiDraft(u"Buat laporan"_s)), c.draft) << c.reply.dump();
        // Besides the prompt, each request names "app" as its source.
        EXPECT_EQ(last().json(), (Json{{"message", "Buat laporan"}, {"source", "app"}}));
    }
    // Here the error is a bare string, not an object with a message as in the trip replies, and it
    // surfaces as ApiException rather than CenterError.
    backend.onJson("POST", u"/ai/chat"_s, 503, {{"error", "AI sedang sibuk"}});
    try {
        velto::test::await(api.aiDraft(u"x"_s));
        // Without this line a call that returned normally would skip the catch block and the test
        // would pass.
        ADD_FAILURE() << "a refused draft must fail";
    } catch (const velto::core::ApiException &e) {
        EXPECT_EQ(e.message(), u"AI sedang sibuk"_s);
    }
}

TEST(TravelVocabulary, UnknownValuesShowThemselves)
{
    // An empty transport has an empty label but still gets the general icon, so the two functions
    // do not fall back alike.
    EXPECT_EQ(travel::transportLabel(u""_s), u""_s);
    EXPECT_EQ(travel::transportIcon(u""_s), u"commute"_s);
    EXPECT_EQ(travel::transportLabel(u"kapal"_s), u"Kapal"_s);
    // An unknown category is shown as it came, with a general receipt icon.
    EXPECT_EQ(travel::categoryLabel(u"parkir"_s), u"parkir"_s);
    EXPECT_EQ(travel::categoryIcon(u"parkir"_s), u"receipt_long"_s);
    EXPECT_EQ(travel::tripStatusLabel(u"ditunda"_s), u"ditunda"_s);
    // Cancelled trips share the muted colour with unknown states, so the colour alone cannot tell
    // them apart.
    EXPECT_EQ(travel::tripStatusColor(u"cancelled"_s), velto::core::VeltoColors::muted());
    EXPECT_EQ(travel::tripStatusColor(u"ditunda"_s), velto::core::VeltoColors::muted());
    // fromRgba() reads the value as alpha, red, green, blue; the leading FF makes the colour
    // opaque.
    EXPECT_EQ(travel::tripStatusColor(u"ongoing"_s), QColor::fromRgba(0xFFFF451A));
}

// Both end days count: 28 December to 2 January is four days plus two, so 6. The start shows its
// year only when it differs from the end's, and a single day gets its weekday instead of a range.
// Reversed dates are not corrected: 3 - 5 + 1 gives -1. If either date is missing or unreadable,
// the whole text is a dash.
TEST(TripRecord, DatesAndBudgetOfTheCard)
{
    const struct
    {
        const char *start;
        const char *end;
        const char *text;
    } cases[] = {
        {"2025-12-28", "2026-01-02", "28 Des 2025 – 2 Jan 2026 · 6 hari"},
        {"2026-03-03", "2026-03-05T00:00:00Z", "3 Mar – 5 Mar 2026 · 3 hari"},
        {"2026-03-03", "2026-03-03", "Sel, 3 Mar 2026 · 1 hari"},
        {"2026-03-05", "2026-03-03", "5 Mar – 3 Mar 2026 · -1 hari"},
        {"2026-03-05", "", "—"},
        {"besok", "2026-03-03", "—"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(travel::tripDates({{"start_date", c.start}, {"end_date", c.end}}),
                  QString::fromUtf8(c.text))
            << c.start;
    // A budget that finance approved wins, also when it is 0.
    EXPECT_EQ(travel::tripCard({{"approved_budget", 0}, {"estimated_budget", 5000000}})
                  .value(u"budget"_s)
                  .toString(),
              u"Rp0"_s);
    // A nearly empty record still makes a card: the title becomes a dash, the icon the general
    // one, and a participant count of 0 gives no text instead of a zero.
    const QVariantMap bare = travel::tripCard({{"participant_count", 0}});
    EXPECT_EQ(bare.value(u"title"_s).toString(), u"—"_s);
    EXPECT_EQ(bare.value(u"participants"_s).toString(), u""_s);
    EXPECT_EQ(bare.value(u"icon"_s).toString(), u"commute"_s);
    EXPECT_EQ(travel::tripStatusLabel(u"manager_approved"_s), u"Menunggu finance"_s);
    EXPECT_EQ(travel::tripStatusLabel(u"odd_state"_s), u"odd_state"_s);
}

// Own trips come first for everybody, then approvals, then all. Either approval right opens the
// approvals tab, which moves "all" from index 1 to 2. A requested tab that the user lacks or that
// does not exist falls back to index 0.
TEST_F(TravelTest, TabsFollowTheRightsAndTheAskedTab)
{
    const struct
    {
        Json permissions;
        QStringList tabs;
        const char *asked;
        int first;
    } cases[] = {
        {Json::array(), {u"mine"_s}, "approvals", 0},
        {{"hris:trip:view_all"}, {u"mine"_s, u"all"_s}, "all", 1},
        {{"hris:trip:approve_finance", "hris:trip:view_all"},
         {u"mine"_s, u"approvals"_s, u"all"_s},
         "all",
         2},
        {{"hris:trip:approve"}, {u"mine"_s, u"approvals"_s}, "nope", 0},
    };
    for (const auto &c : cases) {
        grant(c.permissions);
        // Built anew in each round, after grant(), so that it sees the permissions of this case.
        travel::TravelScreenState screen(center);
        screen.setRequestedTab(QString::fromUtf8(c.asked));
        EXPECT_EQ(velto::test::memberTexts(screen.tabs(), u"key"_s), c.tabs) << c.permissions;
        EXPECT_EQ(screen.firstTab(), c.first) << c.permissions;
    }
    // The approvals tab has no status filter to choose from.
    EXPECT_TRUE(travel::TravelScreenState::statusOptions(u"approvals"_s).isEmpty());
}

TEST_F(TravelTest, TheEmptyNoteOffersARequestOnlyOnAPlainOwnList)
{
    // The create right is what makes the button possible at all; the checks below then vary only
    // the search and the scope.
    grant({"hris:trip:create"});
    backend.onJson("GET", u"/center/api/v1/hris/business-trips"_s, 200,
                   {{"success", true}, {"data", Json::array()}});
    travel::TripListState mine(center, api);
    mine.setScope(u"mine"_s);
    EXPECT_TRUE(mine.emptyNote().value(u"button"_s).toBool());
    // The search is trimmed when set. Once one is active, an empty list means that nothing
    // matched, so both the title and the button change.
    mine.setSearch(u" zzz "_s);
    EXPECT_EQ(mine.search(), u"zzz"_s);
    EXPECT_EQ(mine.emptyNote().value(u"title"_s).toString(), u"Tidak ada yang cocok"_s);
    EXPECT_FALSE(mine.emptyNote().value(u"button"_s).toBool());
    // A second list keeps the search set above from influencing the note for an empty inbox.
    travel::TripListState inbox(center, api);
    inbox.setScope(u"approvals"_s);
    EXPECT_EQ(inbox.emptyNote().value(u"title"_s).toString(), u"Tidak ada yang menunggu"_s);
}

} // namespace
