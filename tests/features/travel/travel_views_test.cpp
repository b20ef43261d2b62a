// The trip screens over the demo back-end's trips: each loads without a QML warning and shows
// what a person looks for first. Pictures land in VELTO_SCREENSHOT_DIR.
#include "tests/features/travel/travel_view_fixture.h"

#include <QQuickItem>
#include <QVariant>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

class TravelViewTest : public velto::test::TravelViewFixture
{
protected:
    void open(const QString &view, const QVariantMap &args, int height = 1300)
    {
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        options.windowSize = windowSize(height);
        options.initialProperties = {{u"route"_s, QVariantMap{{u"args"_s, args}}}};
        ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Travel/"_s + view), options));
    }
};

TEST_F(TravelViewTest, TheDetailShowsTheTripAndTheActionsItAllows)
{
    // A request of her team waiting for her as its leader: the approval buttons and the
    // leader-stage timeline.
    open(u"TripDetailScreen.qml"_s, {{u"id"_s, u"9"_s}});
    ASSERT_TRUE(shows(u"tripTimeline"_s));
    EXPECT_EQ(qml->text(u"tripHeroTitle"_s), u"Survei gambar kerja Semarang"_s);
    ASSERT_TRUE(shows(u"tripApprove"_s));
    EXPECT_EQ(qml->text(u"tripApprove"_s), u"Setujui"_s);
    EXPECT_FALSE(qml->item(u"tripSend"_s)->isVisible());
    qml->keepScreenshot(u"travel-detail-submitted"_s);
}

// Each trip card is as tall as its lines: the last one (dates, budget, code) is not cut.
TEST_F(TravelViewTest, TheListCardsHoldTheirLastLine)
{
    open(u"TravelScreen.qml"_s, {});
    ASSERT_TRUE(shows(u"tripCardBody"_s));
    QQuickItem *body = qml->item(u"tripCardBody"_s);
    QQuickItem *card = body->parentItem();
    while (card && !card->inherits("QQuickControl"))
        card = card->parentItem();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return body->height() > 0; }));
    EXPECT_GE(body->height(), body->implicitHeight());
    EXPECT_LE(body->mapToItem(card, QPointF(0, body->height())).y(), card->height());
    qml->keepScreenshot(u"travel-list"_s);
}

// A tab's list loads when the tab is first shown. Back on the list from a trip, the tab it was
// opened from starts over; back from a new request, every tab shown so far does, since the new
// trip may belong to each of them.
TEST_F(TravelViewTest, TheListsLoadWhenShownAndAgainWhenThePersonComesBack)
{
    const QString trips = u"/center/api/v1/hris/business-trips"_s;
    const auto pages = [&](const QString &scope) {
        int n = 0;
        for (const auto &request : backend.requests())
            if (request.method == "GET" && request.path == trips &&
                request.query.queryItemValue(u"scope"_s) == scope)
                ++n;
        return n;
    };
    open(u"TravelScreen.qml"_s, {});
    ASSERT_TRUE(shows(u"tripCardBody"_s));
    QQuickItem *page = qml->item(u"travelPage"_s);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(pages(u"mine"_s), 1);
    EXPECT_EQ(pages(u"approvals"_s), 0);
    EXPECT_EQ(pages(u"all"_s), 0);

    page->setProperty("current", 2);
    ASSERT_TRUE(qml->waitFor([&] { return pages(u"all"_s) == 1; }));
    page->setProperty("current", 0);
    page->setProperty("current", 2);
    EXPECT_EQ(pages(u"all"_s), 1) << "a tab shown again keeps its rows";

    page->setVisible(false);
    page->setVisible(true);
    ASSERT_TRUE(qml->waitFor([&] { return pages(u"all"_s) == 2; }));
    EXPECT_EQ(pages(u"mine"_s), 1);

    page->setProperty("requesting", true);
    page->setVisible(false);
    page->setVisible(true);
    ASSERT_TRUE(qml->waitFor([&] { return pages(u"mine"_s) == 2 && pages(u"all"_s) == 3; }));
    EXPECT_EQ(pages(u"approvals"_s), 0) << "a tab never shown is not loaded";
    EXPECT_FALSE(page->property("requesting").toBool());
}

// Nothing requested yet: the own tab's note offers the request; a search that finds nothing
// does not.
TEST_F(TravelViewTest, AnEmptyOwnListOffersARequestButASearchDoesNot)
{
    backend.onJson(
        "GET", u"/center/api/v1/hris/business-trips"_s, 200,
        {{"success", true}, {"data", nlohmann::json::array()}, {"meta", {{"total", 0}}}});
    open(u"TravelScreen.qml"_s, {});
    ASSERT_TRUE(shows(u"tripListRequest"_s));
    QQuickItem *request = qml->item(u"tripListRequest"_s);
    EXPECT_EQ(request->property("text").toString(), u"Ajukan perjalanan"_s);
    qml->keepScreenshot(u"travel-list-empty"_s);
    // The tab's list state sits beside its view, under the tab's page.
    QObject *list = nullptr;
    for (QQuickItem *up = request; up && !list; up = up->parentItem())
        list = up->findChild<QObject *>(u"tripList_mine"_s);
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "setSearch", Q_ARG(QString, u"Bali"_s));
    ASSERT_TRUE(qml->waitFor([&] {
        return !qml->item(u"tripListRequest"_s) || !qml->item(u"tripListRequest"_s)->isVisible();
    }));
    EXPECT_EQ(list->property("emptyNote").toMap().value(u"title"_s).toString(),
              u"Tidak ada yang cocok"_s);
}

TEST_F(TravelViewTest, ARejectedTripShowsItsReasonBox)
{
    open(u"TripDetailScreen.qml"_s, {{u"id"_s, u"5"_s}});
    ASSERT_TRUE(shows(u"tripTimelineBox"_s));
    EXPECT_FALSE(qml->item(u"tripMenu"_s)->isVisible());
    qml->keepScreenshot(u"travel-detail-rejected"_s);
}

TEST_F(TravelViewTest, TheReportOpensFromARunningTrip)
{
    // A window short enough that the report's last row lies below what shows.
    open(u"TripDetailScreen.qml"_s, {{u"id"_s, u"7"_s}}, 700);
    ASSERT_TRUE(shows(u"tripReportButton"_s));
    EXPECT_EQ(qml->text(u"tripReportButton"_s), u"Tulis laporan perjalanan"_s);
    QMetaObject::invokeMethod(qml->item(u"tripReportButton"_s), "clicked");
    ASSERT_TRUE(shows(u"reportSubmit"_s));
    EXPECT_EQ(qml->text(u"reportSubmit"_s), u"Serahkan laporan & selesaikan"_s);
    QMetaObject::invokeMethod(qml->item(u"reportSubmit"_s), "clicked");
    ASSERT_TRUE(shows(u"reportError"_s));
    // The note is the report's last row: the page turns to it, whole above the submit bar.
    QQuickItem *note = qml->item(u"reportError"_s);
    QQuickItem *submit = qml->item(u"reportSubmit"_s);
    EXPECT_TRUE(qml->waitFor([&] {
        return note->y() > 500 && note->mapToItem(submit, QPointF(0, note->height())).y() <= 0 &&
               note->mapToScene(QPointF(0, 0)).y() > 0;
    })) << note->mapToScene(QPointF(0, 0)).y();
    // The page slides in; the picture shows it standing.
    qml->waitFor([] { return false; }, std::chrono::milliseconds(400));
    qml->keepScreenshot(u"travel-report"_s);
}

TEST_F(TravelViewTest, EditingADraftOpensTheFormOverItsPage)
{
    open(u"TripDetailScreen.qml"_s, {{u"id"_s, u"1"_s}});
    ASSERT_TRUE(shows(u"tripMenu"_s));
    QObject *menu = qml->find(u"tripOverflowMenu"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->property("entries").toList().size(), 3);
    QMetaObject::invokeMethod(menu, "finished", Q_ARG(QVariant, QVariant(u"edit"_s)));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *title = qml->item(u"tripTitle"_s);
        return title && title->property("text").toString() == u"Kick-off SIMPEG Kementerian"_s &&
               title->inherits("QQuickTextField");
    }));
}

TEST_F(TravelViewTest, ANewRequestOffersAProjectAndStartsWithThreeEmptyCosts)
{
    open(u"TripFormScreen.qml"_s, {});
    ASSERT_TRUE(shows(u"tripProject"_s));
    EXPECT_EQ(qml->text(u"tripBudgetTotal"_s), u"Rp0"_s);
    EXPECT_TRUE(qml->item(u"budgetAmount_2"_s) != nullptr);
    EXPECT_FALSE(qml->item(u"tripPlaceSearch"_s)->isVisible());
    // The hints read as sentences.
    const std::pair<QString, QString> hints[] = {
        {u"tripPurpose"_s, u"Agenda, output yang diharapkan, pihak yang ditemui"_s},
        {u"tripTransportDetail"_s, u"Maskapai/kereta, jam, kode booking"_s},
        {u"tripHotel"_s, u"Nama hotel atau \"tidak menginap\""_s}};
    for (const auto &[field, hint] : hints) {
        ASSERT_TRUE(qml->item(field)) << field.toStdString();
        EXPECT_EQ(qml->item(field)->property("hint").toString(), hint);
    }
    qml->keepScreenshot(u"travel-form"_s);
}

} // namespace
