/*
 * Checks the paged list model and the notifications state, both without QML. The list tests hold
 * every fetch open and answer it by hand, so they can look at the model between request and answer
 * and let answers arrive late. The notification tests go through the API client to a scripted
 * back-end, and a recording navigator keeps the locations that were opened. Both kinds run the
 * event loop while they wait, as the coroutines resume there.
 */
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/notifications/center_notifications_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::CenterNotificationsState;
using velto::center::CenterPage;
using velto::center::PagedListModel;
using velto::core::Json;
using velto::test::Responder;

namespace {

// A page of n rows numbered from first.
CenterPage pageOf(int first, int n, qint64 total)
{
    CenterPage page;
    for (int i = 0; i < n; ++i)
        page.rows.push_back({{"id", first + i}});
    // The total is independent of n, so a test can serve a page that disagrees with it, such as no
    // rows out of 50.
    page.total = total;
    return page;
}

// A fetch the test answers by hand: each call waits until the test resolves it.
struct ManualFetch
{
    struct Call
    {
        int page;
        // Shared between the test and the waiting coroutine. The coroutine keeps its own pointer,
        // so growth of the calls vector does not disturb it.
        std::shared_ptr<std::optional<CenterPage>> answer;
        std::shared_ptr<bool> fail;
    };
    // Answered calls stay in the list, so its size is the number of fetches started so far.
    std::vector<Call> calls;

    // The returned function points at this object, which must therefore stay in place and outlive
    // the model using it.
    PagedListModel::Fetch fetch()
    {
        return [this](int page) -> QCoro::Task<CenterPage> {
            auto answer = std::make_shared<std::optional<CenterPage>>();
            auto fail = std::make_shared<bool>(false);
            // Recorded before the first suspension, so a test can reach the call as soon as
            // refresh() returns. It is also the last use of the captured this; after a suspension
            // only locals are read.
            calls.push_back({page, answer, fail});
            while (!*answer && !*fail)
                co_await velto::core::Clock::instance().sleep(std::chrono::milliseconds(1));
            // Failure is tested first, so it wins if both an answer and a failure were set.
            if (*fail)
                throw velto::center::CenterError(500, u"x"_s);
            co_return **answer;
        };
    }
};

class PagedListTest : public velto::test::EnvTest
{
protected:
    // Runs the event loop for 20 ms, time for the 1 ms polling to notice an answer and for the
    // model to take it in.
    void settle() { QTest::qWait(20); }
    // Must stay above list, whose initialiser calls it.
    ManualFetch fetch;
    PagedListModel list{fetch.fetch()};
};

TEST_F(PagedListTest, PagesUntilTheTotalThenShowsTheCount)
{
    // The task is kept and not awaited: it cannot finish until the test supplies the answer below.
    auto refreshing = list.refresh();
    EXPECT_EQ(list.placeholder(), u"skeleton"_s);
    fetch.calls.back().answer->emplace(pageOf(0, 20, 30));
    settle();
    EXPECT_EQ(list.rowCount(), 20);
    EXPECT_EQ(list.footer(), QString());
    list.scrolled(100, 1000); // far from the end: nothing
    EXPECT_EQ(fetch.calls.size(), 1U);
    // 399 of 1000 are left here and page 2 is fetched; with 900 left, above, nothing was.
    list.scrolled(601, 1000);
    ASSERT_EQ(fetch.calls.size(), 2U);
    EXPECT_EQ(fetch.calls.back().page, 2);
    EXPECT_EQ(list.footer(), u"spinner"_s);
    list.scrolled(990, 1000); // a fetch is on its way: no second one
    EXPECT_EQ(fetch.calls.size(), 2U);
    // 20 + 10 rows reach the total of 30, so the list is done and further scrolling fetches
    // nothing.
    fetch.calls.back().answer->emplace(pageOf(20, 10, 30));
    settle();
    EXPECT_TRUE(list.isDone());
    EXPECT_EQ(list.footer(), u"count"_s);
    EXPECT_EQ(list.footerText(), u"30 dari 30"_s);
    list.scrolled(990, 1000);
    EXPECT_EQ(fetch.calls.size(), 2U);
}

TEST_F(PagedListTest, ARefreshDropsTheOlderGenerationsPage)
{
    auto first = list.refresh();
    fetch.calls.back().answer->emplace(pageOf(0, 20, 100));
    settle();
    list.scrolled(999, 1000); // page 2 on its way
    auto second = list.refresh();
    ASSERT_EQ(fetch.calls.size(), 3U);
    // Its ids start at 1000, so stale rows could not pass for fresh ones.
    fetch.calls[1].answer->emplace(pageOf(1000, 20, 100)); // the stale page 2 arrives
    settle();
    // The refresh emptied the list at once, and the late page added nothing.
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.placeholder(), u"skeleton"_s);
    fetch.calls[2].answer->emplace(pageOf(0, 5, 5));
    settle();
    EXPECT_EQ(list.rowCount(), 5);
    EXPECT_EQ(list.rows().front()["id"], 0);
}

TEST_F(PagedListTest, FailuresShowAsPanelOrFooterAndEmptyPagesEndTheList)
{
    auto refreshing = list.refresh();
    *fetch.calls.back().fail = true;
    settle();
    EXPECT_EQ(list.placeholder(), u"error"_s);
    EXPECT_EQ(list.failure().value(u"message"_s).toString(),
              u"Terjadi kesalahan saat memuat data. Coba lagi."_s);
    list.retry();
    fetch.calls.back().answer->emplace(pageOf(0, 20, 50));
    settle();
    list.scrolled(999, 1000);
    *fetch.calls.back().fail = true;
    settle();
    EXPECT_EQ(list.rowCount(), 20);
    EXPECT_EQ(list.footer(), u"error"_s);
    EXPECT_EQ(list.footerError(), u"Terjadi kesalahan saat memuat data. Coba lagi."_s);
    // Asks for the page that failed, page 2, and keeps the 20 rows already shown.
    list.retryMore();
    EXPECT_EQ(fetch.calls.back().page, 2);
    fetch.calls.back().answer->emplace(pageOf(20, 0, 50)); // no rows: the end, whatever the total
    settle();
    EXPECT_TRUE(list.isDone());
    EXPECT_EQ(list.footerText(), u"20 dari 50"_s);

    // This fetch never suspends, so the refresh can simply be awaited.
    PagedListModel empty([](int) -> QCoro::Task<CenterPage> { co_return CenterPage{}; });
    velto::test::await(empty.refresh());
    EXPECT_EQ(empty.placeholder(), u"empty"_s);
    EXPECT_EQ(empty.footer(), QString());
}

class NotificationsTest : public velto::test::ApiTest
{
protected:
    NotificationsTest() : center(*client)
    {
        signIn();
        velto::center::setNavigator([this](const QString &location) {
            opened.append(location);
            return true;
        });
    }
    // The navigator captures this fixture, so it is removed before the fixture is gone.
    ~NotificationsTest() override { velto::center::setNavigator({}); }

    void serveRows(const Json &rows)
    {
        // The total equals the number of rows, so one page holds them all.
        backend.onJson("GET", u"/center/api/v1/notifications"_s, 200,
                       {{"data", rows}, {"meta", {{"total", rows.size()}}}});
    }
    // Can follow the constructor directly, since the state starts its first load by itself. A
    // timeout is recorded as a failure, but the test goes on.
    void waitLoaded(CenterNotificationsState &state)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.list()->isLoading(); }, 3000));
    }

    CenterApi center;
    QStringList opened;
};

TEST_F(NotificationsTest, OpeningMarksReadAndRoutesByReference)
{
    // One case per row: an id with a slash, a row already read, a task, a read flag given as text,
    // and a lead.
    serveRows(
        {{{"id", 1}, {"reference_type", "project"}, {"reference_id", "p/1"}},
         {{"id", 2}, {"is_read", true}, {"reference_type", "subscription"}, {"reference_id", 9}},
         {{"id", 3}, {"reference_type", "task"}, {"reference_id", 5}},
         {{"id", 4}, {"is_read", "true"}},
         {{"id", 5}, {"reference_type", "lead"}, {"reference_id", 8}}});
    backend.onPrefix("PATCH", u"/center/api/v1/notifications/"_s, [](const auto &, Responder r) {
        r.json(200, {{"success", true}});
    });
    CenterNotificationsState state(center);
    waitLoaded(state);
    ASSERT_EQ(state.list()->rowCount(), 5);
    EXPECT_EQ(backend.requests().front().query.queryItemValue(u"per_page"_s), u"20"_s);
    EXPECT_FALSE(backend.requests().front().query.hasQueryItem(u"read"_s));

    velto::test::await(state.openAt(0));
    EXPECT_EQ(backend.requests().back().method, "PATCH");
    EXPECT_EQ(backend.requests().back().path, u"/center/api/v1/notifications/1/read"_s);
    EXPECT_EQ(state.list()->rows()[0]["is_read"], true);
    // The slash in "p/1" is escaped as %2F, so the id stays one path segment.
    EXPECT_EQ(opened.last(), u"/center/projects/p%2F1?tab=0"_s);

    const int requests = static_cast<int>(backend.requests().size());
    velto::test::await(state.openAt(1)); // read already: no request
    EXPECT_EQ(static_cast<int>(backend.requests().size()), requests);
    EXPECT_EQ(opened.last(), u"/center/subscriptions"_s);

    // Cleared so that an earlier location cannot be taken for this one.
    opened.clear();
    velto::test::await(state.openAt(2)); // a task opens nothing
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(CenterNotificationsState::card({{u"reference_type"_s, u"task"_s}})
                  .value(u"icon"_s)
                  .toString(),
              u"view_kanban"_s);
    // Only the text "true" is given, and the card still counts as unread.
    EXPECT_TRUE(
        CenterNotificationsState::card({{u"is_read"_s, u"true"_s}}).value(u"unread"_s).toBool());

    // A lead is announced by a signal with a screen name and an id.
    QSignalSpy pages(&state, &CenterNotificationsState::pageRequested);
    velto::test::await(state.openAt(4));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0][0].toString(), u"LeadDetailScreen"_s);
    EXPECT_EQ(pages[0][1].toString(), u"8"_s);
}

TEST_F(NotificationsTest, AFailedMarkIsSilentAndTheFilterRefreshes)
{
    serveRows({{{"id", 1}, {"reference_type", "asset"}, {"reference_id", 3}}});
    // The prefix also covers read-all, so the same refusal serves markAllRead further down.
    backend.onPrefix("PATCH", u"/center/api/v1/notifications/"_s,
                     [](const auto &, Responder r) { r.json(500, Json::object()); });
    CenterNotificationsState state(center);
    waitLoaded(state);
    QSignalSpy toasts(&state, &CenterNotificationsState::toast);
    velto::test::await(state.openAt(0));
    // The refused mark leaves the row as served, yet the asset is still opened.
    EXPECT_EQ(state.list()->rows()[0].contains("is_read"), false);
    EXPECT_EQ(opened.last(), u"/center/assets/3"_s);
    EXPECT_EQ(toasts.size(), 0);

    state.setFilter(u"false"_s);
    waitLoaded(state);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"read"_s), u"false"_s);

    // Unlike a single mark, this failure is returned and shown as a toast.
    EXPECT_FALSE(velto::test::await(state.markAllRead()));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Terjadi kesalahan saat memuat data. Coba lagi."_s);
    EXPECT_TRUE(toasts[0][1].toBool());
}

TEST_F(NotificationsTest, ReadAllToastsAndRefreshes)
{
    serveRows(Json::array());
    backend.onJson("PATCH", u"/center/api/v1/notifications/read-all"_s, 200, {{"success", true}});
    CenterNotificationsState state(center);
    waitLoaded(state);
    const int fetches = backend.count("GET", u"/center/api/v1/notifications"_s);
    QSignalSpy toasts(&state, &CenterNotificationsState::toast);
    EXPECT_TRUE(velto::test::await(state.markAllRead()));
    // With only list fetches made so far, their count is the index of the next request: after one
    // fetch, requests()[1] is the PATCH.
    EXPECT_EQ(backend.requests()[static_cast<qsizetype>(fetches)].json(), Json::object());
    EXPECT_EQ(toasts[0][0].toString(), u"Semua ditandai dibaca"_s);
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/notifications"_s), fetches + 1);
}

} // namespace
