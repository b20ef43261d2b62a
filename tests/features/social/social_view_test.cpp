#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/theme/fonts.h"
#include "features/chat/avatar_viewer_state.h"
#include "features/chat/chat_api.h"
#include "features/chat/status_strip_state.h"
#include "features/social/post_list_state.h"
#include "features/social/social_api.h"
#include "features/social/social_post.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMetaMethod>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::social {
namespace {

using core::Json;

// The community's views over a fake back-end, with the community's client as the process one.
class SocialViewTest : public test::EnvTest
{
protected:
    SocialViewTest()
    {
        backend.listen();
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        client = std::make_unique<core::VovOda>(backend.baseUrl());
        test::await(client->saveTokens(u"akses-1"_s, u"segar-1"_s));
        chat = std::make_unique<chat::ChatApi>(*client);
        api = std::make_unique<SocialApi>(*client, *chat);
        SocialApi::setInstance(api.get());
    }
    ~SocialViewTest() override
    {
        EXPECT_TRUE(qml->noWarnings());
        qml.reset();
        SocialApi::setInstance(nullptr);
    }

    // Every item of the window named objectName, in the order of the visual tree.
    std::vector<QQuickItem *> items(const QString &objectName) const
    {
        std::vector<QQuickItem *> found;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == objectName)
                found.push_back(item);
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(qml->window()->contentItem());
        return found;
    }

    test::FakeBackend backend;
    std::unique_ptr<core::VovOda> client;
    std::unique_ptr<chat::ChatApi> chat;
    std::unique_ptr<SocialApi> api;
    std::unique_ptr<test::QmlSmoke> qml = std::make_unique<test::QmlSmoke>();
};

TEST_F(SocialViewTest, TheFirstReelIsTheActivePageOnceTheReelsArrive)
{
    backend.onJson("GET", u"/chat/api/feed"_s, 200, Json::parse(R"({"posts": [
                       {"id": "r1", "kind": "reel", "caption": "Satu", "media": []},
                       {"id": "r2", "kind": "reel", "caption": "Dua", "media": []}]})"));
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/ReelsView.qml"_s),
                          {QSize(420, 760), {{u"sheets"_s, QVariant()}}}));
    // Which page is active, by its reel's id: exactly one, the first.
    const auto activeIds = [&] {
        QStringList ids;
        for (QQuickItem *page : items(u"reelPage"_s)) {
            if (page->property("active").toBool())
                ids << page->property("post").value<QObject *>()->property("id").toString();
        }
        return ids;
    };
    ASSERT_TRUE(qml->waitFor([&] { return activeIds() == QStringList{u"r1"_s}; }))
        << activeIds().join(u',').toStdString();
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"kind"_s), u"reel"_s);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"limit"_s), u"8"_s);
    // The tab is left: no page plays.
    qml->root()->setProperty("active", false);
    EXPECT_TRUE(activeIds().isEmpty());
}

TEST_F(SocialViewTest, TheProfileHeaderScrollsAwayAndTheTabBarStaysAboveTheGrid)
{
    backend.onJson("GET", u"/chat/api/social/profile/me"_s, 200, Json::parse(R"({
                       "user": {"id": "me", "name": "Dewi Contoh", "username": "dewi",
                                "position": "Analis", "bio": "Suka foto gudang."},
                       "counts": {"posts": 60, "reels": 0, "likes": 1500}})"));
    Json posts = Json::array();
    for (int i = 0; i < 60; ++i)
        posts.push_back({{"id", "p" + std::to_string(i)}, {"kind", "post"}, {"caption", "Foto"}});
    backend.onJson("GET", u"/chat/api/feed"_s, 200, {{"posts", posts}});
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/ProfileScreen.qml"_s),
                          {QSize(420, 760), {{u"sheets"_s, QVariant()}, {u"userId"_s, u"me"_s}}}));
    QQuickItem *grid = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        grid = qml->item(u"postGrid"_s);
        return grid && grid->property("count").toInt() == 60;
    }));
    QQuickItem *body = qml->item(u"profileBody"_s);
    QQuickItem *tabs = qml->item(u"profileTabs"_s);
    ASSERT_TRUE(body && tabs);
    EXPECT_FALSE(grid->property("interactive").toBool()) << "the body scrolls, not the grid";
    const double headerHeight = tabs->y();
    ASSERT_GT(headerHeight, 100);
    qml->keepScreenshot(u"social-profile-top"_s);
    // Scrolled part of the way into the header, all past it, and deep into the grid: the tab
    // bar lies under the header until it reaches the top, then stays there; the grid begins
    // below the bar and its rows move on by what the body scrolled beyond the header.
    for (const double by : {headerHeight / 2, headerHeight, headerHeight + 900}) {
        body->setProperty("contentY", by);
        EXPECT_DOUBLE_EQ(tabs->y(), std::max(headerHeight, by)) << by;
        const double gridTop =
            grid->mapToItem(body, QPointF(0, 0)).y() + body->property("contentY").toDouble();
        EXPECT_DOUBLE_EQ(gridTop, std::max(headerHeight, by) + tabs->height()) << by;
        EXPECT_DOUBLE_EQ(grid->property("contentY").toDouble() -
                             grid->property("originY").toDouble(),
                         std::max(0.0, by - headerHeight))
            << by;
    }
    qml->keepScreenshot(u"social-profile-scrolled"_s);
    // The wheel over the grid scrolls the body: the grid does not keep it for itself.
    const double scrolled = body->property("contentY").toDouble();
    const QPointF overGrid = grid->mapToScene(QPointF(grid->width() / 2, grid->height() / 2));
    QWheelEvent wheel(overGrid, overGrid, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(qml->window(), &wheel);
    EXPECT_TRUE(qml->waitFor([&] { return body->property("contentY").toDouble() < scrolled; }));
    // The body reaches as far as the grid's last row.
    EXPECT_DOUBLE_EQ(body->property("contentHeight").toDouble(),
                     headerHeight + tabs->height() + grid->property("contentHeight").toDouble());
}

TEST_F(SocialViewTest, AColleaguesProfilePhotoOpensTheViewerWithTheChatActionsOnly)
{
    chat::ChatUserActions::setApi(chat.get());
    const auto restore = qScopeGuard([] { chat::ChatUserActions::setApi(nullptr); });
    backend.onJson("GET", u"/chat/api/social/profile/u2"_s, 200, Json::parse(R"({
                       "user": {"id": "u2", "name": "Ayu Lestari", "avatarUrl": "/a/u2.png"},
                       "counts": {"posts": 0, "reels": 0, "likes": 0}})"));
    backend.onJson("GET", u"/chat/api/feed"_s, 200, {{"posts", Json::array()}});
    QImage picture(120, 120, QImage::Format_RGB32);
    picture.fill(QColor(0x3a7bd5));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    backend.on("GET", u"/chat/api/avatars/u2"_s,
               [bytes = png.data()](const test::RecordedRequest &, test::Responder r) {
                   r.bytes(200, bytes, "image/png");
               });
    qml->engine().addImageProvider(u"auth"_s, new core::AuthImageProvider(*client));
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/ProfileScreen.qml"_s),
                          {QSize(420, 760), {{u"sheets"_s, QVariant()}, {u"userId"_s, u"u2"_s}}}));
    QQuickItem *avatar = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        avatar = qml->item(u"profileAvatar"_s);
        return avatar && avatar->property("opensViewer").toBool();
    }));
    // The profile is already open: the viewer offers a message and a call, not the profile.
    QStringList labels;
    for (const QVariant &action : avatar->property("viewerActions").toList())
        labels.append(action.toMap().value(u"label"_s).toString());
    EXPECT_EQ(labels, (QStringList{u"Kirim pesan"_s, u"Panggil"_s}));
    const QPointF centre = avatar->mapToScene(QPointF(avatar->width() / 2, avatar->height() / 2));
    QTest::mouseClick(qml->window(), Qt::LeftButton, {}, centre.toPoint());
    QObject *viewer = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        viewer = avatar->findChild<QObject *>(u"avatarViewer"_s);
        return viewer && viewer->property("opened").toBool();
    }));
    EXPECT_EQ(viewer->property("name").toString(), u"Ayu Lestari"_s);
    EXPECT_EQ(viewer->property("actions").toList().size(), 2);
    qml->keepScreenshot(u"social-profile-avatar-viewer"_s);
}

TEST_F(SocialViewTest, TheFeedsStoryStripStandsAboveTheFirstPostAndScrollsAwayWithTheFeed)
{
    chat::StatusStripState::setApi(chat.get());
    const auto unsetStripApi = qScopeGuard([] { chat::StatusStripState::setApi(nullptr); });
    backend.onJson("GET", u"/chat/api/stories"_s, 200,
                   Json::parse(R"({"stories": [{"id": "s1", "userId": "u2", "name": "Budi Santoso",
                       "createdAt": "2026-03-02T09:00:00Z"}]})"));
    Json posts = Json::array();
    for (int i = 0; i < 6; ++i)
        posts.push_back({{"id", "p" + std::to_string(i)}, {"kind", "post"}, {"caption", "Foto"}});
    backend.onJson("GET", u"/chat/api/feed"_s, 200, {{"posts", posts}});
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/FeedScreen.qml"_s),
                          {QSize(420, 760), {{u"sheets"_s, QVariant()}}}));
    QQuickItem *list = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        list = qml->item(u"feedList"_s);
        return list && list->property("count").toInt() == 6 && qml->item(u"bubble-u2"_s);
    }));
    QQuickItem *band = qml->item(u"feedStoryBand"_s);
    ASSERT_NE(band, nullptr);
    const auto sceneTop = [](QQuickItem *item) { return item->mapToScene(QPointF(0, 0)).y(); };
    const auto firstCardTop = [&] {
        double top = 1e9;
        for (QQuickItem *card : items(u"postCard"_s))
            top = std::min(top, sceneTop(card));
        return top;
    };
    EXPECT_LE(sceneTop(band) + band->height(), firstCardTop())
        << "the strip stands above the posts";
    EXPECT_GE(sceneTop(band), sceneTop(list)) << "the strip starts the feed";
    qml->keepScreenshot(u"social-feed-strip"_s);
    // The feed scrolled: the strip goes with the posts instead of staying over them.
    const double bandTop = sceneTop(band);
    const double cardTop = firstCardTop();
    list->setProperty("contentY", list->property("contentY").toDouble() + 200);
    EXPECT_DOUBLE_EQ(sceneTop(band), bandTop - 200);
    EXPECT_DOUBLE_EQ(firstCardTop(), cardTop - 200);
}

// In a wide window the posts stand in one centred column as wide as the kit's content width.
// A post opened by its address shows it in its card once it has come; until then no card reads a
// post that is not there yet (the fixture fails on any QML warning).
TEST_F(SocialViewTest, APostOpenedByItsAddressShowsItsCardOnceItHasCome)
{
    backend.onJson("GET", u"/chat/api/posts/p7"_s, 200,
                   {{"post",
                     {{"id", "p7"},
                      {"kind", "post"},
                      {"caption", "Rapat koordinasi cabang selesai. #operasional"},
                      {"userName", "Budi Santoso"}}}});
    ASSERT_TRUE(qml->load(
        QUrl(u"qrc:/qt/qml/Velto/Social/SocialRoutes.qml"_s),
        {QSize(420, 760), {{u"route"_s, QVariantMap{{u"location"_s, u"/social/post/p7"_s}}}}}));
    QQuickItem *card = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        card = qml->item(u"postCard"_s);
        return card && card->isVisible() && card->height() > 0;
    }));
    // The card holds the post itself, not a name of its own that looks alike.
    auto *post = card->property("post").value<QObject *>();
    ASSERT_TRUE(post);
    EXPECT_EQ(post->property("caption").toString(),
              u"Rapat koordinasi cabang selesai. #operasional"_s);
    EXPECT_EQ(backend.count("GET", u"/chat/api/posts/p7"_s), 1);
}

TEST_F(SocialViewTest, TheFeedsPostsUseTheContentWidthInAWideWindow)
{
    chat::StatusStripState::setApi(chat.get());
    const auto unsetStripApi = qScopeGuard([] { chat::StatusStripState::setApi(nullptr); });
    backend.onJson("GET", u"/chat/api/stories"_s, 200, Json::parse(R"({"stories": []})"));
    backend.onJson("GET", u"/chat/api/feed"_s, 200,
                   Json::parse(R"({"posts": [{"id": "p1", "kind": "post", "caption": "Foto"},
                                             {"id": "p2", "kind": "post", "caption": "Rapat"}]})"));
    for (const int width : {1048, 420}) {
        SCOPED_TRACE(width);
        // One view at a time: the next one's message collector takes over from this one's.
        EXPECT_TRUE(qml->noWarnings());
        qml.reset();
        qml = std::make_unique<test::QmlSmoke>();
        ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/FeedScreen.qml"_s),
                              {QSize(width, 800), {{u"sheets"_s, QVariant()}}}));
        ASSERT_TRUE(qml->waitFor([&] { return items(u"postCard"_s).size() == 2; }));
        for (QQuickItem *card : items(u"postCard"_s)) {
            const QRectF box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            EXPECT_EQ(box.width(), std::min(width, 640));
            EXPECT_NEAR(box.center().x(), width / 2.0, 1);
        }
        qml->keepScreenshot(u"social-feed-"_s + QString::number(width));
    }
}

// At a desk: what a tap does, the keyboard does too (Enter, Space), and the pointer shows what
// takes a click.
TEST_F(SocialViewTest, TheKeyboardTakesTheNewPostsChipAGridTileAndAVideoAsAClickDoes)
{
    const auto feedRequests = [&] { return backend.count("GET", u"/chat/api/feed"_s); };
    const auto pointerOver = [&](QQuickItem *item) {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseMove(qml->window(), centre.toPoint());
        return qml->waitFor(
            [&] { return qml->window()->cursor().shape() == Qt::PointingHandCursor; });
    };

    // A feed whose sheets note what they were asked to open.
    backend.onJson(
        "GET", u"/chat/api/feed"_s, 200,
        {{"posts",
          Json::array({{{"id", "p1"},
                        {"kind", "post"},
                        {"caption", "Satu"},
                        {"likeCount", 2},
                        {"commentCount", 3}},
                       {{"id", "p2"},
                        {"kind", "post"},
                        {"media", Json::array({{{"type", "image"}, {"attachmentId", "a1"}},
                                               {{"type", "image"}, {"attachmentId", "a2"}}})}}})}});
    qml->engine().addImageProvider(u"auth"_s, new core::AuthImageProvider(*client));
    ASSERT_TRUE(qml->loadSource(R"(
        import QtQuick
        import Velto.Social
        Item {
            property var opened: []
            FeedList {
                anchors.fill: parent
                sheets: QtObject {
                    function likers(post) { opened.push("likers") }
                    function comments(post) { opened.push("comments") }
                    function postMenu(card, post) { opened.push("menu") }
                    function openImage(post, index) { opened.push("image " + index) }
                }
            }
        })",
                                {QSize(420, 760), {}}));
    auto *feed = qobject_cast<PostListState *>(qml->find(u"feedState"_s));
    ASSERT_TRUE(feed);
    ASSERT_TRUE(qml->waitFor([&] { return feed->count() == 2; }));
    // Who liked it and its comments: a Tab stop each, opened by Enter or Space.
    const std::vector<std::pair<QString, Qt::Key>> keys{{u"likesKeys"_s, Qt::Key_Return},
                                                        {u"commentsKeys"_s, Qt::Key_Space}};
    for (const auto &[name, key] : keys) {
        QQuickItem *target = nullptr;
        ASSERT_TRUE(qml->waitFor([&] { return (target = qml->item(name)) && target->isVisible(); }))
            << name.toStdString();
        EXPECT_TRUE(target->activeFocusOnTab());
        target->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml->window(), key);
    }
    // The right button on the card, or the menu key inside it, opens its options.
    QQuickItem *card = qml->item(u"postCard"_s);
    const QPointF middle = card->mapToScene(QPointF(card->width() / 2, 20));
    QTest::mouseClick(qml->window(), Qt::RightButton, {}, middle.toPoint());
    QTest::keyClick(qml->window(), Qt::Key_Menu);
    // A carousel: the arrow turns it and Enter opens the photo shown.
    QQuickItem *photo = nullptr;
    ASSERT_TRUE(qml->waitFor([&] { return (photo = qml->item(u"imageKeys"_s)) != nullptr; }));
    photo->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Right);
    ASSERT_TRUE(qml->waitFor([&] {
        return qml->item(u"postCarousel"_s)->property("currentIndex").toInt() == 1 &&
               items(u"imageKeys"_s).size() == 2;
    }));
    items(u"imageKeys"_s).back()->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Return);
    EXPECT_EQ(qml->root()->property("opened").toStringList(),
              (QStringList{u"likers"_s, u"comments"_s, u"menu"_s, u"menu"_s, u"image 1"_s}));
    EXPECT_TRUE(qml->item(u"authorKeys"_s)->activeFocusOnTab());

    // With news: Enter on the chip loads the feed again and the chip goes.
    feed->applyEvent({{"event", "post"}, {"postId", "p2"}, {"userId", "usr_lain"}});
    QQuickItem *chip = qml->item(u"newPostsChip"_s);
    ASSERT_TRUE(qml->waitFor([&] { return chip->isVisible(); }));
    EXPECT_TRUE(chip->activeFocusOnTab());
    EXPECT_TRUE(pointerOver(chip));
    const auto before = feedRequests();
    chip->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Return);
    ASSERT_TRUE(qml->waitFor([&] { return feedRequests() == before + 1 && !chip->isVisible(); }));

    // A reel tile of a grid: Tab reaches it and Space opens the reels on it.
    EXPECT_TRUE(qml->noWarnings());
    qml.reset();
    qml = std::make_unique<test::QmlSmoke>();
    backend.onJson(
        "GET", u"/chat/api/feed"_s, 200,
        {{"posts", Json::array({{{"id", "r1"}, {"kind", "reel"}, {"caption", "Gudang"}}})}});
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/PostGrid.qml"_s),
                          {QSize(420, 760), {{u"kind"_s, u"all"_s}}}));
    QQuickItem *tile = nullptr;
    ASSERT_TRUE(
        qml->waitFor([&] { return (tile = qml->item(u"gridTile"_s)) && tile->isVisible(); }));
    EXPECT_TRUE(tile->activeFocusOnTab());
    EXPECT_TRUE(pointerOver(tile));
    QSignalSpy opened(qml->root(), SIGNAL(reelOpened(QVariant, QString)));
    tile->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Space);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.front().at(1).toString(), u"r1"_s);

    // A video: Space and Enter play and pause it as a click does.
    EXPECT_TRUE(qml->noWarnings());
    qml.reset();
    qml = std::make_unique<test::QmlSmoke>();
    ASSERT_TRUE(qml->load(
        QUrl(u"qrc:/qt/qml/Velto/Social/PostVideo.qml"_s),
        {QSize(420, 420),
         {{u"media"_s, QVariantMap{{u"attachmentId"_s, u"att_v1"_s}, {u"type"_s, u"video"_s}}}}}));
    QObject *video = qml->find(u"videoState"_s);
    ASSERT_TRUE(video);
    QSignalSpy plays(video, SIGNAL(playRequested()));
    QSignalSpy pauses(video, SIGNAL(pauseRequested()));
    qobject_cast<QQuickItem *>(qml->root())->forceActiveFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        QTest::keyClick(qml->window(), key);
        EXPECT_TRUE(video->property("flash").toBool()) << key;
    }
    EXPECT_EQ(plays.count() + pauses.count(), 2);
    // One that cannot play (nothing answers at its address) says so, and keys ask nothing more
    // of it.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"videoFailed"_s)->isVisible(); }));
    QTest::keyClick(qml->window(), Qt::Key_Space);
    EXPECT_EQ(plays.count() + pauses.count(), 2);
}

// A way out taken while the post is being published (Escape, the sidebar) leaves the screen
// where it is without asking; before it, the draft is asked about.
TEST_F(SocialViewTest, TheComposerAsksBeforeADraftIsLostAndStaysWhilePublishing)
{
    std::vector<test::Responder> creating;
    backend.on("POST", u"/chat/api/posts"_s,
               [&](const test::RecordedRequest &, test::Responder r) { creating.push_back(r); });
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/ComposerScreen.qml"_s),
                          {QSize(420, 760),
                           {{u"args"_s, QVariantMap{{u"paths"_s, QVariantList{}},
                                                    {u"caption"_s, u"Rapat pagi"_s}}}}}));
    QObject *guard = qml->find(u"composerGuard"_s);
    QObject *discard = qml->find(u"discardDialog"_s);
    ASSERT_TRUE(guard && discard);
    QMetaObject::invokeMethod(guard, "asked");
    ASSERT_TRUE(qml->waitFor([&] { return discard->property("visible").toBool(); }));
    QMetaObject::invokeMethod(discard, "close");
    ASSERT_TRUE(qml->waitFor([&] { return !discard->property("visible").toBool(); }));

    QQuickItem *publish = qml->item(u"publishButton"_s);
    ASSERT_TRUE(qml->waitFor([&] { return publish->isEnabled(); }));
    QMetaObject::invokeMethod(publish, "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return creating.size() == 1; }));
    EXPECT_FALSE(publish->isEnabled());
    QMetaObject::invokeMethod(guard, "asked");
    EXPECT_FALSE(discard->property("visible").toBool());
    EXPECT_FALSE(guard->property("pending").toBool());
    // A second press while it runs sends nothing more; the answer closes the screen.
    QSignalSpy closed(qml->root(), SIGNAL(backRequested()));
    QMetaObject::invokeMethod(publish, "clicked");
    creating.front().json(200, {{"post", {{"id", "p_baru"}}}});
    ASSERT_TRUE(qml->waitFor([&] { return closed.count() == 1; }));
    EXPECT_EQ(backend.count("POST", u"/chat/api/posts"_s), 1);
}

// Scrolled down the feed: nearing its end asks for the next page once, news raises the chip, and
// the chip brings the list back to its top.
TEST_F(SocialViewTest, TheFeedAsksForItsNextPageNearItsEndAndTheChipTakesItBackToTheTop)
{
    std::vector<test::Responder> nextPages;
    backend.on("GET", u"/chat/api/feed"_s,
               [&](const test::RecordedRequest &request, test::Responder r) {
                   if (request.query.hasQueryItem(u"cursor"_s))
                       return nextPages.push_back(r);
                   Json rows = Json::array();
                   for (int i = 1; i <= 12; ++i)
                       rows.push_back({{"id", "p" + std::to_string(i)},
                                       {"kind", "post"},
                                       {"caption", "Isi " + std::to_string(i)}});
                   r.json(200, {{"posts", rows}, {"nextCursor", "c2"}});
               });
    ASSERT_TRUE(qml->loadSource(R"(
        import QtQuick
        import Velto.Social
        FeedList { sheets: null })",
                                {QSize(420, 760), {}}));
    auto *feed = qobject_cast<PostListState *>(qml->find(u"feedState"_s));
    QQuickItem *list = qml->item(u"feedList"_s);
    const auto contentY = [&] { return list->property("contentY").toDouble(); };
    const auto originY = [&] { return list->property("originY").toDouble(); };
    ASSERT_TRUE(feed && list);
    ASSERT_TRUE(qml->waitFor([&] { return feed->count() == 12; }));
    // Scrolled to 500 px before the end (the cards are made as they come into view): the next
    // page is asked for once.
    for (int step = 0; step < 40 && !feed->loadingMore(); ++step) {
        const double end = list->property("contentHeight").toDouble() + originY() - list->height();
        list->setProperty("contentY", std::max(originY(), end - 500));
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(qml->waitFor([&] { return nextPages.size() == 1; }));
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"cursor"_s), u"c2"_s);
    EXPECT_TRUE(feed->loadingMore());
    EXPECT_GT(contentY(), originY() + 100);
    // The next page repeats the last post: only the new one is added.
    nextPages.front().json(200, {{"posts", Json::array({{{"id", "p12"}, {"kind", "post"}},
                                                        {{"id", "p13"}, {"kind", "post"}}})}});
    ASSERT_TRUE(qml->waitFor([&] { return feed->count() == 13 && !feed->loadingMore(); }));

    feed->applyEvent({{"event", "post"}, {"postId", "p14"}, {"userId", "usr_lain"}});
    QQuickItem *chip = qml->item(u"newPostsChip"_s);
    ASSERT_TRUE(qml->waitFor([&] { return chip->isVisible(); }));
    ASSERT_TRUE(qml->click(chip));
    ASSERT_TRUE(qml->waitFor([&] { return qAbs(contentY() - originY()) < 1; }));
}

TEST_F(SocialViewTest, AHeldStripTileMovedSidewaysIsPutInTheGapItIsDroppedIn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile fixture(dir.filePath(u"Strip.qml"_s));
    ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
    fixture.write(R"(import QtQuick
import Velto.Social
ListView {
    id: strip
    property var order: ["a", "b", "c", "d"]
    width: 600
    height: 140
    orientation: ListView.Horizontal
    spacing: 8
    model: strip.order
    delegate: Rectangle { width: 110; height: 140; color: "gray" }
    MediaStripReorder {
        objectName: "reorder"
        view: strip
        onMoved: (from, to) => {
            const list = strip.order.slice();
            list.splice(to, 0, list.splice(from, 1)[0]);
            strip.order = list;
        }
    }
}
)");
    fixture.close();
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(fixture.fileName()), {QSize(600, 140), {}}));
    QQuickWindow *window = qml->window();
    QObject *reorder = qml->find(u"reorder"_s);
    ASSERT_TRUE(reorder);
    const auto order = [&] { return qml->root()->property("order").toStringList().join(u""_s); };
    // Tile "a" held, carried past "b" and "c" and let go in the gap before "d"; then "d" held
    // and let go before the first tile.
    struct Move
    {
        int fromX, toX;
        const char *order;
    };
    const Move moves[] = {{55, 3 * 118, "bcad"}, {3 * 118 + 55, 4, "dbca"}};
    for (const Move &m : moves) {
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(m.fromX, 70));
        ASSERT_TRUE(qml->waitFor([&] { return reorder->property("from").toInt() >= 0; }));
        for (int x = m.fromX; x != m.toX;
             x += (m.toX > m.fromX ? 1 : -1) * std::min(20, std::abs(m.toX - x)))
            QTest::mouseMove(window, QPoint(x, 70));
        QTest::mouseMove(window, QPoint(m.toX, 70));
        EXPECT_TRUE(qml->item(u"stripDropBar"_s)->isVisible());
        qml->keepScreenshot(u"social-strip-held-"_s + QString::fromLatin1(m.order));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(m.toX, 70));
        EXPECT_EQ(order(), QString::fromLatin1(m.order));
        EXPECT_EQ(reorder->property("from").toInt(), -1);
    }
}

// A caption cut to two lines ends with an ellipsis inside those lines at every width, a token cut
// short still leads to the whole address, and a caption that fits is shown whole.
TEST_F(SocialViewTest, ACaptionCutToTwoLinesEndsWithAnEllipsis)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile fixture(dir.filePath(u"Captions.qml"_s));
    ASSERT_TRUE(fixture.open(QIODevice::WriteOnly));
    fixture.write(R"(import QtQuick
import Velto.Social
Column {
    width: 640
    readonly property string story: "Sesi futsal Jumat sore bersama tim #ProyekKantor dan @dewi.contoh, lihat https://velto.example/acara/futsal-jumat-sore-di-lapangan-utama untuk jadwal lengkapnya ya teman-teman semua"
    RichCaption { objectName: "w140"; width: 140; author: "Budi Santoso"; caption: parent.story; lines: 2 }
    RichCaption { objectName: "w233"; width: 233; author: "Budi Santoso"; caption: parent.story; lines: 2 }
    RichCaption { objectName: "w388"; width: 388; caption: parent.story; lines: 2 }
    RichCaption { objectName: "w640"; width: 640; author: "Budi Santoso"; caption: parent.story; lines: 2 }
    RichCaption { objectName: "lines"; width: 388; caption: "Satu\nDua\nTiga\nEmpat"; lines: 2 }
    RichCaption { objectName: "link"; width: 300; caption: "https://velto.example/acara/futsal-jumat-sore-di-lapangan-utama-yang-panjang-sekali-sampai-dua-baris"; lines: 2 }
    RichCaption { objectName: "short"; width: 388; author: "Budi"; caption: "Mantap! #futsal"; lines: 2 }
    RichCaption { objectName: "whole"; width: 233; author: "Budi Santoso"; caption: parent.story; lines: 0 }
    RichCaption { objectName: "authored"; width: 388; author: "Budi"; authorRoute: "/social/u/u7"; caption: "Mantap! #futsal"; lines: 2 }
}
)");
    fixture.close();
    ASSERT_TRUE(qml->load(QUrl::fromLocalFile(fixture.fileName()), {QSize(640, 900), {}}));
    const auto plain = [&](const QString &name) {
        QObject *caption = qml->find(name);
        QString text;
        QMetaObject::invokeMethod(caption, "getText", Q_RETURN_ARG(QString, text), Q_ARG(int, 0),
                                  Q_ARG(int, caption->property("length").toInt()));
        return text.replace(QChar::LineSeparator, u'\n');
    };
    const auto lines = [&](const QString &name) {
        return qml->find(name)->property("lineCount").toInt();
    };
    for (const QString &name :
         {u"w140"_s, u"w233"_s, u"w388"_s, u"w640"_s, u"lines"_s, u"link"_s}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(qml->find(name));
        EXPECT_TRUE(plain(name).endsWith(u"\u2026"_s)) << plain(name).toStdString();
        // The two lines are used, not fewer: no more was cut than needed.
        EXPECT_EQ(lines(name), 2);
    }
    EXPECT_EQ(plain(u"lines"_s), u"Satu\nDua\u2026"_s);
    EXPECT_TRUE(plain(u"w233"_s).startsWith(u"Budi Santoso\u00A0\u00A0Sesi futsal"_s));
    EXPECT_TRUE(qml->find(u"link"_s)->property("text").toString().contains(
        u"href=\"https://velto.example/acara/futsal-jumat-sore-di-lapangan-"
        u"utama-yang-panjang-sekali-sampai-dua-baris\""_s));
    EXPECT_EQ(plain(u"short"_s), u"Budi\u00A0\u00A0Mantap! #futsal"_s);
    EXPECT_EQ(lines(u"short"_s), 1);
    // A token is drawn in the link colour, semi-bold and without the underline rich text gives
    // every link; the text around it is neither.
    {
        QObject *caption = qml->find(u"short"_s);
        auto *document = caption->property("textDocument").value<QQuickTextDocument *>();
        ASSERT_NE(document, nullptr);
        const QTextCursor tag = document->textDocument()->find(u"#futsal"_s);
        ASSERT_FALSE(tag.isNull());
        EXPECT_EQ(tag.charFormat().fontWeight(), QFont::DemiBold);
        EXPECT_FALSE(tag.charFormat().fontUnderline());
        EXPECT_EQ(tag.charFormat().foreground().color(),
                  caption->property("linkColor").value<QColor>());
        const QTextCursor plainWord = document->textDocument()->find(u"Mantap"_s);
        ASSERT_FALSE(plainWord.isNull());
        EXPECT_NE(plainWord.charFormat().fontWeight(), QFont::DemiBold);
        EXPECT_NE(plainWord.charFormat().foreground().color(),
                  caption->property("linkColor").value<QColor>());
    }
    // With a route the author's name leads to the profile and reads as before.
    EXPECT_EQ(plain(u"authored"_s), plain(u"short"_s));
    EXPECT_TRUE(
        qml->find(u"authored"_s)->property("text").toString().contains(u"href=\"/social/u/u7\""_s));
    EXPECT_FALSE(plain(u"whole"_s).contains(u"\u2026"_s));
    EXPECT_GT(lines(u"whole"_s), 2);
    qml->keepScreenshot(u"social-captions-cut"_s);
}

// An empty or failed grid, however short, is pulled down to load again; a pull on an error panel
// that then finds posts shows the grid in its place.
TEST_F(SocialViewTest, AnEmptyOrFailedGridIsPulledDownToLoadAgain)
{
    backend.onJson("GET", u"/chat/api/feed"_s, 200, {{"posts", Json::array()}});
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/PostGrid.qml"_s),
                          {QSize(420, 760), {{u"kind"_s, u"all"_s}}}));
    QObject *state = qml->find(u"gridState"_s);
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml->waitFor([&] { return !state->property("loading").toBool(); }));
    const auto feedRequests = [&] {
        return std::count_if(
            backend.requests().begin(), backend.requests().end(),
            [](const auto &request) { return request.path == u"/chat/api/feed"_s; });
    };
    const auto pull = [&] {
        QQuickWindow *window = qml->window();
        QPoint at(210, 200);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        for (int step = 0; step < 16; ++step) {
            at.ry() += 25;
            QTest::mouseMove(window, at);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    };
    for (const int status : {200, 500}) {
        SCOPED_TRACE(status);
        const auto before = feedRequests();
        if (status == 500)
            backend.onJson("GET", u"/chat/api/feed"_s, 500, {{"error", "rusak"}});
        pull();
        ASSERT_TRUE(qml->waitFor([&] { return feedRequests() == before + 1; }));
        ASSERT_TRUE(qml->waitFor([&] { return !state->property("loading").toBool(); }));
        EXPECT_TRUE(qml->item(u"gridPanels"_s)->isVisible());
    }
    backend.onJson(
        "GET", u"/chat/api/feed"_s, 200,
        {{"posts", Json::array({{{"id", "p1"}, {"kind", "post"}, {"caption", "Satu"}}})}});
    pull();
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"postGrid"_s)->isVisible(); }));
    EXPECT_FALSE(qml->item(u"gridPanels"_s)->isVisible());
    // A post without media or colours of its own: its caption on the warm grey of either theme.
    QQuickItem *tile = nullptr;
    ASSERT_TRUE(qml->waitFor([&] { return (tile = qml->item(u"gridTile"_s)) != nullptr; }));
    EXPECT_EQ(tile->property("color").value<QColor>(), QColor(0x4a, 0x47, 0x44));
}

// The reels' own page is a black player: its content runs under the see-through bar, whose
// title is white, and a light page keeps its content under its bar.
TEST_F(SocialViewTest, TheReelsPageRunsItsContentUnderAWhiteTitledBar)
{
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark);
        EXPECT_TRUE(qml->noWarnings());
        qml.reset();
        qml = std::make_unique<test::QmlSmoke>();
        const QByteArray source = QByteArrayLiteral("import QtQuick\nimport Velto.Social\n"
                                                    "SocialPage {\n    title: \"Reels\"\n"
                                                    "    dark: ") +
                                  (dark ? "true" : "false") +
                                  "\n    Rectangle { objectName: \"under\"; anchors.fill: parent;"
                                  " color: \"#d8d0c8\" }\n}\n";
        ASSERT_TRUE(qml->loadSource(source, {QSize(420, 300), {}}));
        QQuickItem *under = qml->item(u"under"_s);
        QQuickItem *title = qml->item(u"appBarTitle"_s);
        ASSERT_TRUE(under && title);
        const double barBottom = qml->root()->property("barHeight").toDouble();
        ASSERT_GT(barBottom, 0);
        EXPECT_DOUBLE_EQ(under->mapToScene(QPointF(0, 0)).y(), dark ? 0 : barBottom);
        const QColor ink = title->property("color").value<QColor>();
        EXPECT_EQ(ink.lightness() > 200, dark) << ink.name().toStdString();
        qml->keepScreenshot(dark ? u"social-reels-page-dark"_s : u"social-reels-page-light"_s);
    }
}

// The moderation queue's failure offers its retry (under the list it was covered by it), the retry
// reaches the server, and an empty queue says so.
TEST_F(SocialViewTest, TheModerationQueueRetriesAFailureAndSaysWhenItIsEmpty)
{
    int status = 500;
    backend.on("GET", u"/chat/api/moderation/reports"_s,
               [&](const test::RecordedRequest &, test::Responder r) {
                   if (status == 200)
                       r.json(200, {{"reports", Json::array()}});
                   else
                       r.json(status, {{"error", "rusak"}});
               });
    const auto asked = [&] { return backend.count("GET", u"/chat/api/moderation/reports"_s); };
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/ModerationScreen.qml"_s), {QSize(420, 760), {}}));
    QQuickItem *retry = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *error = qml->item(u"dataBodyError"_s);
        retry = error ? test::QmlSmoke::findItem(error, u"emptyAction"_s) : nullptr;
        return retry && retry->isVisible();
    }));
    EXPECT_EQ(qml->item(u"dataBodyError"_s)->property("title").toString(), u"Gagal memuat"_s);
    status = 200;
    ASSERT_TRUE(qml->click(retry));
    ASSERT_TRUE(qml->waitFor([&] { return asked() == 2; }));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *empty = qml->item(u"moderationEmpty"_s);
        return empty && empty->isVisible();
    }));
    EXPECT_EQ(qml->item(u"moderationEmpty"_s)->property("title").toString(),
              u"Tidak ada laporan"_s);
    EXPECT_EQ(qml->item(u"moderationEmpty"_s)->property("message").toString(),
              u"Komunitas aman terkendali."_s);
    qml->keepScreenshot(u"social-moderation-empty"_s);
}

// Calls a function of the sheet host that takes a post, whichever way the engine typed it.
void callWithPost(QObject *host, const char *name, Post *post)
{
    const QMetaObject *meta = host->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name)
            continue;
        QVariant asVariant = QVariant::fromValue<QObject *>(post);
        const bool ok =
            method.parameterMetaType(0) == QMetaType::fromType<QVariant>()
                ? method.invoke(host, QGenericArgument("QVariant", &asVariant))
                : method.invoke(host,
                                QGenericArgument(method.parameterTypeName(0).constData(), &post));
        ASSERT_TRUE(ok) << name;
        return;
    }
    FAIL() << "no function " << name;
}

// Each of the community's sheets, wide or narrow, stands inside the window: its list scrolls
// inside it and the row under the list stays in sight.
TEST_F(SocialViewTest, EverySheetFitsTheWindowAndScrollsItsListNotItsFooter)
{
    Json comments = Json::array();
    Json chats = Json::array();
    Json people = Json::array();
    for (int i = 0; i < 30; ++i) {
        const std::string n = std::to_string(i);
        comments.push_back({{"id", "c" + n},
                            {"body", "Komentar ke-" + n},
                            {"userId", "u" + n},
                            {"userName", "Rekan " + n},
                            {"createdAt", "2026-03-02T09:00:00Z"}});
        chats.push_back({{"id", "k" + n}, {"type", "group"}, {"name", "Grup " + n}});
        people.push_back({{"id", "u" + n}, {"name", "Rekan " + n}, {"username", "rekan" + n}});
    }
    backend.onJson("GET", u"/chat/api/posts/p1/comments"_s, 200, {{"comments", comments}});
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", chats}});
    backend.onJson("GET", u"/chat/api/posts/p1/likes"_s, 200, {{"users", people}});
    Post post(Json{{"id", "p1"}, {"caption", "Foto"}});
    struct Sheet
    {
        QString sheet, open, list, footer;
    };
    const Sheet sheets[] = {
        {u"commentsSheet"_s, u"comments"_s, u"commentList"_s, u"commentComposer"_s},
        {u"shareSheet"_s, u"share"_s, u"shareTargets"_s, u"shareFooter"_s},
        {u"peopleSheet"_s, u"likers"_s, u"peopleList"_s, QString()},
    };
    // The pictures show the program's faces and icons.
    (void)core::loadBundledFonts();
    for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
        EXPECT_TRUE(qml->noWarnings());
        qml.reset();
        qml = std::make_unique<test::QmlSmoke>();
        ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/SocialSheetHost.qml"_s), {size, {}}));
        const QRectF window(QPointF(0, 0), size);
        const auto shown = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        for (const Sheet &s : sheets) {
            SCOPED_TRACE(s.sheet.toStdString() + " at " + std::to_string(size.width()));
            QObject *sheet = qml->find(s.sheet);
            ASSERT_NE(sheet, nullptr);
            callWithPost(qml->root(), s.open.toLatin1().constData(), &post);
            ASSERT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
            auto *content = sheet->property("contentItem").value<QQuickItem *>();
            ASSERT_NE(content, nullptr);
            QQuickItem *list = nullptr;
            ASSERT_TRUE(qml->waitFor([&] {
                list = test::QmlSmoke::findItem(content, s.list);
                return list && list->isVisible() && list->property("count").toInt() == 30;
            }));
            // The list scrolls within the window; the sheet's own body does not.
            EXPECT_GT(list->property("contentHeight").toDouble(), list->height());
            EXPECT_TRUE(window.contains(shown(list)));
            QQuickItem *scroller = test::QmlSmoke::findItem(content, u"sheetScroller"_s);
            ASSERT_NE(scroller, nullptr);
            EXPECT_FALSE(scroller->property("interactive").toBool());
            if (!s.footer.isEmpty()) {
                QQuickItem *footer = test::QmlSmoke::findItem(content, s.footer);
                ASSERT_NE(footer, nullptr);
                EXPECT_TRUE(footer->isVisible());
                EXPECT_GT(footer->height(), 0);
                EXPECT_TRUE(window.contains(shown(footer)))
                    << shown(footer).y() << " + " << shown(footer).height();
                EXPECT_LE(shown(list).bottom(), shown(footer).top() + 0.5);
            }
            qml->keepScreenshot(u"social-"_s + s.sheet + u'-' + QString::number(size.width()));
            QMetaObject::invokeMethod(sheet, "close");
            ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
        }
        // The report: its reasons above, its button under them and inside the window.
        QObject *report = qml->find(u"reportSheet"_s);
        ASSERT_NE(report, nullptr);
        QMetaObject::invokeMethod(qml->root(), "report", Q_ARG(QString, u"p1"_s),
                                  Q_ARG(QString, QString()));
        ASSERT_TRUE(qml->waitFor([&] { return report->property("opened").toBool(); }));
        QQuickItem *send = qml->item(u"reportSend"_s);
        ASSERT_NE(send, nullptr);
        EXPECT_TRUE(window.contains(shown(send)));
        EXPECT_FALSE(send->isEnabled());
        qml->keepScreenshot(u"social-reportSheet-"_s + QString::number(size.width()));
        QMetaObject::invokeMethod(report, "close");
        ASSERT_TRUE(qml->waitFor([&] { return !report->property("visible").toBool(); }));
    }
}

// The thread as a person uses it: a held press on a comment's text or a right click opens its
// menu, a deletion goes out at once and reloads the thread in place, a deleted comment keeps its
// column, the suggestions line up with their avatars, the field stops growing at four lines and
// the send button turns into a ring while the comment goes out.
TEST_F(SocialViewTest, TheCommentThreadsMenuDeletionSuggestionsFieldAndSendingRing)
{
    const Json live = Json::parse(R"({"id": "c1", "body": "Mantap! Rak tinggi sudah terpasang.",
        "userId": "u1", "userName": "Budi Santoso", "username": "budi", "canDelete": true,
        "createdAt": "2026-03-02T09:00:00Z", "likeCount": 2,
        "replies": [{"id": "r1", "parentId": "c1", "body": "Setuju", "userId": "u2",
                     "userName": "Ayu Lestari", "createdAt": "2026-03-02T09:05:00Z"}]})");
    const Json gone = Json::parse(R"({"id": "c2", "deleted": true, "userId": "u3",
        "userName": "Rudi", "createdAt": "2026-03-02T09:10:00Z",
        "replies": [{"id": "r2", "parentId": "c2", "body": "Masih ada", "userId": "u2",
                     "userName": "Ayu Lestari", "canDelete": true,
                     "createdAt": "2026-03-02T09:12:00Z"}]})");
    Json thread = Json::array({live, gone});
    int threadStatus = 200;
    backend.on("GET", u"/chat/api/posts/p1/comments"_s,
               [&](const test::RecordedRequest &, test::Responder r) {
                   if (threadStatus == 200)
                       r.json(200, {{"comments", thread}});
                   else
                       r.json(threadStatus, {{"error", "rusak"}});
               });
    backend.on("DELETE", u"/chat/api/comments/c1"_s,
               [&](const test::RecordedRequest &, test::Responder r) {
                   thread[0]["deleted"] = true;
                   thread[0]["canDelete"] = false;
                   r.json(200, Json::object());
               });
    backend.onJson("GET", u"/chat/api/users"_s, 200, Json::parse(R"({"users": [
        {"id": "usr_rina", "name": "Rina Wulandari", "username": "rina"}]})"));
    std::vector<test::Responder> sends;
    backend.on("POST", u"/chat/api/posts/p1/comments"_s,
               [&](const test::RecordedRequest &, test::Responder r) { sends.push_back(r); });
    ASSERT_TRUE(
        qml->load(QUrl(u"qrc:/qt/qml/Velto/Social/SocialSheetHost.qml"_s), {QSize(420, 800), {}}));
    Post post(Json{{"id", "p1"}, {"commentCount", 9}});
    callWithPost(qml->root(), "comments", &post);
    QObject *sheet = qml->find(u"commentsSheet"_s);
    QObject *menu = qml->find(u"commentMenu"_s);
    ASSERT_TRUE(sheet && menu);
    ASSERT_TRUE(qml->waitFor(
        [&] { return sheet->property("opened").toBool() && items(u"commentRow"_s).size() == 4; }));
    QQuickWindow *window = qml->window();
    const auto centre = [](QQuickItem *item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    };
    const auto visible = [&](const QString &name) {
        std::vector<QQuickItem *> found;
        for (QQuickItem *item : items(name)) {
            if (item->isVisible())
                found.push_back(item);
        }
        return found;
    };
    const auto closeMenu = [&] {
        QMetaObject::invokeMethod(menu, "close");
        ASSERT_TRUE(qml->waitFor([&] { return !menu->property("visible").toBool(); }));
    };
    const auto menuKeys = [&] {
        QStringList keys;
        for (const QVariant &item : menu->property("items").toList())
            keys << item.toMap().value(u"key"_s).toString();
        return keys;
    };

    // The deleted comment keeps its column: its words begin where the live comment's text does,
    // and it has no heart.
    ASSERT_EQ(visible(u"commentDeleted"_s).size(), 1u);
    QQuickItem *deleted = visible(u"commentDeleted"_s).front();
    QQuickItem *firstBody = visible(u"commentBody"_s).front();
    EXPECT_DOUBLE_EQ(deleted->mapToScene(QPointF(0, 0)).x(),
                     firstBody->mapToScene(QPointF(0, 0)).x());
    EXPECT_DOUBLE_EQ(deleted->width(), firstBody->width());
    EXPECT_EQ(visible(u"commentHeart"_s).size(), 3u);
    qml->keepScreenshot(u"social-comments-thread"_s);

    // A press held on the comment's text opens its menu.
    for (QQuickItem *row : items(u"commentRow"_s)) {
        for (const char *name : {"commentHold", "commentTextHold"}) {
            if (QObject *hold = row->findChild<QObject *>(QString::fromLatin1(name)))
                hold->setProperty("longPressThreshold", 0.2);
        }
    }
    QTest::mousePress(window, Qt::LeftButton, {}, centre(firstBody));
    ASSERT_TRUE(qml->waitFor([&] { return menu->property("opened").toBool(); }));
    QTest::mouseRelease(window, Qt::LeftButton, {}, centre(firstBody));
    EXPECT_EQ(menuKeys(), (QStringList{u"reply"_s, u"delete"_s, u"report"_s}));
    qml->keepScreenshot(u"social-comments-menu"_s);
    closeMenu();
    // A right click does too, on the text and beside it; on a deleted comment nothing opens.
    QQuickItem *firstRow = items(u"commentRow"_s).front();
    for (const QPoint at : {centre(firstBody), firstRow->mapToScene(QPointF(4, 4)).toPoint()}) {
        QTest::mouseClick(window, Qt::RightButton, {}, at);
        ASSERT_TRUE(qml->waitFor([&] { return menu->property("opened").toBool(); }));
        closeMenu();
    }
    QTest::mouseClick(window, Qt::RightButton, {}, centre(deleted));
    QTest::qWait(100);
    EXPECT_FALSE(menu->property("visible").toBool());

    // "Hapus komentar" deletes at once and reloads the thread where it stands; the card's count
    // is what is left: the two answers.
    QTest::mouseClick(window, Qt::RightButton, {}, centre(firstBody));
    ASSERT_TRUE(qml->waitFor([&] { return menu->property("opened").toBool(); }));
    ASSERT_TRUE(qml->click(qml->item(u"option_delete"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"commentDeleted"_s).size() == 2; }));
    EXPECT_EQ(backend.count("DELETE", u"/chat/api/comments/c1"_s), 1);
    EXPECT_EQ(backend.count("GET", u"/chat/api/posts/p1/comments"_s), 2);
    EXPECT_EQ(post.commentCount(), 2);
    EXPECT_FALSE(qml->find(u"confirm"_s) && qml->find(u"confirm"_s)->property("visible").toBool());

    // The suggestions: each name and username centred on its avatar.
    QQuickItem *input = qml->item(u"commentInput"_s);
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    for (const char key : std::string_view("Halo @ri"))
        QTest::keyClick(window, key);
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"mentionAvatar"_s).size() == 1; }));
    QQuickItem *avatar = visible(u"mentionAvatar"_s).front();
    QQuickItem *names = visible(u"mentionName"_s).front()->parentItem();
    EXPECT_NEAR(avatar->mapToScene(QPointF(0, avatar->height() / 2)).y(),
                names->mapToScene(QPointF(0, names->height() / 2)).y(), 1);
    qml->keepScreenshot(u"social-comments-mentions"_s);
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"mentionAvatar"_s).empty(); }));

    // The field grows to four lines and no further.
    QQuickItem *frame = qml->item(u"commentFrame"_s);
    ASSERT_NE(frame, nullptr);
    const auto heightWith = [&](int lines) {
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << u"Baris"_s;
        input->setProperty("text", text.join(u'\n'));
        // The field lays its text out, then the row under the thread follows.
        QTest::qWait(50);
        return frame->height();
    };
    const double one = heightWith(1);
    const double four = heightWith(4);
    EXPECT_GT(four, one * 2);
    EXPECT_DOUBLE_EQ(heightWith(9), four);
    qml->keepScreenshot(u"social-comments-four-lines"_s);

    // While the comment goes out the button is off and a ring turns in it; the answer empties
    // the field.
    QQuickItem *send = qml->item(u"sendComment"_s);
    QQuickItem *ring = qml->item(u"sendingRing"_s);
    ASSERT_TRUE(send && ring);
    EXPECT_FALSE(ring->isVisible());
    ASSERT_TRUE(qml->click(send));
    ASSERT_TRUE(qml->waitFor([&] { return sends.size() == 1; }));
    EXPECT_TRUE(ring->isVisible());
    EXPECT_FALSE(send->isEnabled());
    qml->keepScreenshot(u"social-comments-sending"_s);
    sends.front().json(200, {{"comment", {{"id", "c9"}, {"body", "Baris"}, {"userId", "me"}}}});
    ASSERT_TRUE(qml->waitFor([&] { return !ring->isVisible(); }));
    EXPECT_EQ(input->property("text").toString(), QString());
    // The emptied field has nothing to send until something is typed (blanks are nothing).
    EXPECT_FALSE(send->isEnabled());
    input->setProperty("text", u"  "_s);
    EXPECT_FALSE(send->isEnabled());
    input->setProperty("text", u"Siap"_s);
    EXPECT_TRUE(send->isEnabled());
    input->setProperty("text", QString());

    // A reload that fails after a deletion shows the error in place of the thread.
    backend.onJson("DELETE", u"/chat/api/comments/r2"_s, 200, Json::object());
    threadStatus = 500;
    QQuickItem *answer = nullptr;
    for (QQuickItem *body : visible(u"commentBody"_s)) {
        if (body->property("caption").toString() == u"Masih ada"_s)
            answer = body;
    }
    ASSERT_NE(answer, nullptr);
    QTest::mouseClick(window, Qt::RightButton, {}, centre(answer));
    ASSERT_TRUE(qml->waitFor([&] { return menu->property("opened").toBool(); }));
    ASSERT_TRUE(qml->click(qml->item(u"option_delete"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"commentsError"_s)->isVisible(); }));
    EXPECT_FALSE(qml->item(u"commentList"_s)->isVisible());
    EXPECT_EQ(qml->item(u"commentsError"_s)->property("title").toString(), u"Gagal memuat"_s);
    qml->keepScreenshot(u"social-comments-reload-failed"_s);
}

} // namespace
} // namespace velto::social
