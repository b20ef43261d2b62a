#include "features/engagement/engage_api.h"
#include "features/engagement/kudos_states.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::engage;

namespace {

class KudosWallViewTest : public velto::test::ApiTest
{
protected:
    KudosWallViewTest() : api(*client)
    {
        signIn();
        EngageApi::setInstance(&api);
    }
    ~KudosWallViewTest() override { EngageApi::setInstance(nullptr); }

    EngageApi api;
};

// The names of the kudos cards that exist and of those inside the page's viewport.
struct WallCards
{
    QStringList made;
    QStringList inView;
};

WallCards wallCards(QQuickItem *flick, QQuickItem *from)
{
    WallCards cards;
    const QList<QQuickItem *> children = from->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName().startsWith(u"kudos_k"_s)) {
            cards.made.append(child->objectName());
            const QPointF top = child->mapToItem(flick, QPointF(0, 0));
            if (child->isVisible() && top.y() + child->height() > 0 && top.y() < flick->height())
                cards.inView.append(child->objectName());
        }
        const WallCards inner = wallCards(flick, child);
        cards.made += inner.made;
        cards.inView += inner.inView;
    }
    return cards;
}

TEST_F(KudosWallViewTest, TheWallMakesOnlyTheCardsInViewAndFollowsThePagesScroll)
{
    Json rows = Json::array();
    for (int i = 0; i < 300; ++i)
        rows.push_back({{"id", "k" + std::to_string(i)},
                        {"message", "Terima kasih nomor " + std::to_string(i)},
                        {"from", {{"sub", "u1"}, {"name", "Budi Santoso"}}},
                        {"recipients", {{{"sub", "u2"}, {"name", "Ayu Lestari"}}}}});
    backend.onJson("GET", u"/engage/kudos"_s, 200, {{"kudos", rows}, {"hasMore", false}});
    backend.onJson("GET", u"/engage/kudos/highlights"_s, 404, Json::object());
    velto::test::QmlSmoke qml;
    const QVariantMap route{{u"args"_s, QVariantMap{{u"tab"_s, 0}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/KudosScreen.qml"_s),
                         {QSize(420, 900), {{u"route"_s, route}}}));
    auto *wall = qobject_cast<KudosListState *>(qml.find(u"kudosWall"_s));
    auto *flick = qml.root()->property("flick").value<QQuickItem *>();
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(flick, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return wall->items().size() == 300; }));
    ASSERT_TRUE(
        qml.waitFor([&] { return wallCards(flick, flick).inView.contains(u"kudos_k0"_s); }));
    EXPECT_LT(wallCards(flick, flick).made.size(), 30);
    // A card opens from the keyboard as well: it takes the focus, and Enter opens it.
    {
        QQuickItem *first = qml.item(u"kudos_k0"_s);
        ASSERT_NE(first, nullptr);
        QSignalSpy opened(first, SIGNAL(tapped()));
        first->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(first->hasActiveFocus());
        QTest::keyClick(qml.window(), Qt::Key_Return);
        EXPECT_EQ(opened.size(), 1);
    }

    // Half way down the page the cards there are made and shown, the first ones are gone (the
    // list keeps its current one, the first, made).
    const qreal middle = flick->property("contentHeight").toReal() / 2;
    flick->setProperty("contentY", middle);
    ASSERT_TRUE(qml.waitFor([&] {
        const WallCards cards = wallCards(flick, flick);
        return !cards.inView.isEmpty() && !cards.made.contains(u"kudos_k3"_s);
    }));
    const WallCards cards = wallCards(flick, flick);
    const int shown = cards.inView.first().mid(7).toInt();
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 200);
    EXPECT_LT(cards.made.size(), 30);
    EXPECT_TRUE(qml.noWarnings());
}

// Cards of unlike heights, the page turned a step at a time and in leaps both ways: the wall's
// window follows without a QML warning (moved from inside the change of its place, it grew the
// wall under itself and looped).
TEST_F(KudosWallViewTest, TheWallFollowsStepsAndLeapsOfCardsOfUnlikeHeights)
{
    Json rows = Json::array();
    for (int i = 0; i < 200; ++i) {
        std::string message = "Terima kasih nomor " + std::to_string(i);
        for (int more = 0; more < (i * 7) % 11; ++more)
            message += " atas bantuannya menyiapkan laporan dan presentasi kuartal";
        rows.push_back({{"id", "k" + std::to_string(i)},
                        {"message", message},
                        {"from", {{"sub", "u1"}, {"name", "Budi Santoso"}}},
                        {"recipients", {{{"sub", "u2"}, {"name", "Ayu Lestari"}}}}});
    }
    backend.onJson("GET", u"/engage/kudos"_s, 200, {{"kudos", rows}, {"hasMore", false}});
    backend.onJson("GET", u"/engage/kudos/highlights"_s, 404, Json::object());
    velto::test::QmlSmoke qml;
    const QVariantMap route{{u"args"_s, QVariantMap{{u"tab"_s, 0}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/KudosScreen.qml"_s),
                         {QSize(1280, 900), {{u"route"_s, route}}}));
    auto *wall = qobject_cast<KudosListState *>(qml.find(u"kudosWall"_s));
    auto *flick = qml.root()->property("flick").value<QQuickItem *>();
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(flick, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return wall->items().size() == 200; }));
    ASSERT_TRUE(
        qml.waitFor([&] { return wallCards(flick, flick).inView.contains(u"kudos_k0"_s); }));
    const auto turnTo = [&](qreal y) {
        flick->setProperty("contentY", y);
        QTest::qWait(0);
    };
    for (qreal y = 0; y < 6000; y += 173)
        turnTo(y);
    // At the wall's ends its first and last cards show, wherever the estimate of the cards not
    // made stood.
    const auto shows = [&](const QString &card) {
        return qml.waitFor([&] { return wallCards(flick, flick).inView.contains(card); });
    };
    const auto end = [&] { return flick->property("contentHeight").toReal() - flick->height(); };
    turnTo(end());
    EXPECT_TRUE(qml.waitFor([&] {
        turnTo(end());
        return wallCards(flick, flick).inView.contains(u"kudos_k199"_s);
    }));
    turnTo(0);
    EXPECT_TRUE(shows(u"kudos_k0"_s));
    turnTo(end() / 2);
    ASSERT_TRUE(qml.waitFor([&] { return !wallCards(flick, flick).inView.isEmpty(); }));
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// Back on the wall from the composer it opened, the wall and the month's highlights are read
// again, so the kudos just sent is there; back from anything else (a kudos' detail) they stay.
TEST_F(KudosWallViewTest, TheWallIsReadAgainWhenTheComposerItOpenedCloses)
{
    backend.onJson("GET", u"/engage/kudos"_s, 200, {{"kudos", Json::array()}, {"hasMore", false}});
    backend.onJson("GET", u"/engage/kudos/highlights"_s, 200, {{"label", "Mei"}, {"total", 0}});
    velto::test::QmlSmoke qml;
    const QVariantMap route{{u"args"_s, QVariantMap{{u"tab"_s, 0}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/KudosScreen.qml"_s),
                         {QSize(420, 900), {{u"route"_s, route}}}));
    auto *wall = qobject_cast<KudosListState *>(qml.find(u"kudosWall"_s));
    ASSERT_NE(wall, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return wall->loaded(); }));
    ASSERT_TRUE(
        qml.waitFor([&] { return backend.count("GET", u"/engage/kudos/highlights"_s) == 1; }));
    QMetaObject::invokeMethod(qml.root(), "shownAgain");
    QTest::qWait(50);
    EXPECT_EQ(backend.count("GET", u"/engage/kudos"_s), 1);
    QMetaObject::invokeMethod(qml.root(), "compose");
    QMetaObject::invokeMethod(qml.root(), "shownAgain");
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("GET", u"/engage/kudos"_s) == 2; }));
    ASSERT_TRUE(
        qml.waitFor([&] { return backend.count("GET", u"/engage/kudos/highlights"_s) == 2; }));
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace
