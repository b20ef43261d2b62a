// The connected room as a person at a desk meets it: what stays put while the room repaints every
// second, what a mouse and a keyboard do on its tiles and banners, and the pre-join page's notice.
#include "core/platform/sfu_room_scripted.h"
#include "tests/features/meet/meet_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::meet::test {
namespace {

class MeetRoomDeskTest : public MeetTest
{
protected:
    MeetRoomDeskTest()
    {
        allowSlowAnswers();
        backend.onJson("GET", kRoom, 200, Json{{"title", "Rapat Q3"}});
        backend.onJson("GET", kRoom + u"/join"_s, 200,
                       Json{{"status", "admitted"},
                            {"token", "t"},
                            {"serverUrl", "wss://sfu.test"},
                            {"name", "Dewi Contoh"},
                            {"role", "host"}});
        backend.onJson("GET", kRoom + u"/messages"_s, 200,
                       Json{{"messages", Json::array({{{"senderIdentity", "budi"},
                                                       {"senderName", "Budi Santoso"},
                                                       {"body", "Selamat pagi"},
                                                       {"createdAt", "2026-12-17T08:00:00Z"}}})}});
        core::SfuRoom::setFactory([this](const core::SfuRoomOptions &options) {
            auto scripted = std::make_unique<core::ScriptedSfuRoom>(options, u"me"_s);
            lastRoom = scripted.get();
            scripted->setLocalName(u"Dewi Contoh"_s);
            for (const auto &[identity, name] :
                 {std::pair{u"budi"_s, u"Budi Santoso"_s}, {u"sari"_s, u"Sari Wulandari"_s}})
                scripted->addParticipant(identity, name);
            std::unique_ptr<core::SfuRoom> made = std::move(scripted);
            return made;
        });
    }
    ~MeetRoomDeskTest() override
    {
        core::SfuRoom::setFactory({});
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
    }

    bool loadRoom(bool direct = true)
    {
        QmlSmoke::Options options;
        options.windowSize = QSize(1000, 900);
        options.initialProperties = {
            {u"args"_s, QVariantMap{{u"slug"_s, u"rapat-q3"_s}, {u"direct"_s, direct}}}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Meet/room/MeetRoomScreen.qml"_s), options);
    }
    bool connected()
    {
        return qml->waitFor([&] {
            QQuickItem *room = qml->item(u"roomConnected"_s);
            return room && room->isVisible() && qml->item(u"tile_budi"_s);
        });
    }
    QObject *session() const { return qml->find(u"roomState"_s); }
    QQuickWindow *window() const { return qml->item(u"roomConnected"_s)->window(); }
    // The middle of item in the window.
    static QPoint middle(QQuickItem *item)
    {
        return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
    }
    bool opened(const QString &popup) const
    {
        QObject *found = qml->find(popup);
        return found && found->property("opened").toBool();
    }

    const QString kRoom = u"/meet/api/meetings/rapat-q3"_s;
    core::ScriptedSfuRoom *lastRoom = nullptr;
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

// The room repaints every second (the running time): the tiles, the chat's lines and the people's
// rows are the same items afterwards, so a tile's picture, the keyboard's place and the reader's
// scroll survive the repaint.
TEST_F(MeetRoomDeskTest, TheRoomsViewsKeepTheirItemsAcrossTheSecondsRepaint)
{
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(connected());
    QMetaObject::invokeMethod(qml->find(u"roomChat"_s), "open");
    QMetaObject::invokeMethod(qml->find(u"roomPeople"_s), "open");
    ASSERT_TRUE(qml->waitFor([&] {
        auto *chat = qobject_cast<QQuickItem *>(qml->find(u"roomChatList"_s));
        return chat && chat->property("count").toInt() == 1 && qml->item(u"participantRow"_s);
    }));
    const QStringList names = {u"tile_budi"_s, u"tile_me"_s, u"participantRow"_s,
                               u"chatRecipient"_s};
    std::vector<QPointer<QQuickItem>> before;
    for (const QString &name : names) {
        before.emplace_back(qml->item(name));
        ASSERT_TRUE(before.back()) << name.toStdString();
    }
    auto *list = qobject_cast<QQuickItem *>(qml->find(u"roomChatList"_s));
    QPointer<QQuickItem> line =
        list->property("contentItem").value<QQuickItem *>()->childItems().value(0);
    ASSERT_TRUE(line);
    const int revision = session()->property("revision").toInt();
    for (int second = 0; second < 3; ++second) {
        env.clock.advance(std::chrono::seconds(1));
        QTest::qWait(50);
    }
    // Something repainted the room meanwhile: a tile changes.
    QMetaObject::invokeMethod(session(), "toggleHand");
    ASSERT_TRUE(qml->waitFor([&] { return session()->property("revision").toInt() > revision; }));
    QTest::qWait(50);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(before[i] && before[i] == qml->item(names[int(i)]))
            << names[int(i)].toStdString() << " was made anew";
    EXPECT_TRUE(line) << "the chat's line was made anew";
}

// A line written while the chat is closed is counted on the top bar's chat; opening the chat and
// closing it again clears the count for good, also when Escape closes it while it slides in.
TEST_F(MeetRoomDeskTest, ReadingTheChatClearsItsCount)
{
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(connected());
    ASSERT_TRUE(qml->waitFor([&] { return backend.count("GET", kRoom + u"/messages"_s) >= 1; }));
    QTest::qWait(100);
    Json two = Json::array({{{"senderIdentity", "budi"},
                             {"senderName", "Budi Santoso"},
                             {"body", "Selamat pagi"},
                             {"createdAt", "2026-12-17T08:00:00Z"}},
                            {{"senderIdentity", "sari"},
                             {"senderName", "Sari Wulandari"},
                             {"body", "Pagi"},
                             {"createdAt", "2026-12-17T08:01:00Z"}}});
    backend.onJson("GET", kRoom + u"/messages"_s, 200, Json{{"messages", two}});
    lastRoom->receiveData(R"({"kind":"chat-updated"})", u"sari"_s);
    // Announced reloads are spaced two seconds apart.
    env.clock.advance(std::chrono::seconds(3));
    ASSERT_TRUE(qml->waitFor([&] { return session()->property("unread").toInt() == 1; }));
    QObject *chat = qml->find(u"roomChat"_s);
    QQuickItem *shortcut = qml->item(u"roomTopChat"_s);
    ASSERT_TRUE(shortcut);
    // Escape at once, while the sheet still slides in.
    ASSERT_TRUE(qml->click(shortcut));
    ASSERT_TRUE(qml->waitFor([&] { return chat->property("visible").toBool(); }));
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !chat->property("visible").toBool(); }));
    // The reloads the opening asked for have come back.
    for (int i = 0; i < 5; ++i) {
        env.clock.advance(std::chrono::seconds(3));
        QTest::qWait(50);
    }
    EXPECT_EQ(session()->property("unread").toInt(), 0);
    EXPECT_FALSE(session()->property("chatOpen").toBool());
}

// A toast shown while the chat or the room menu is open stands above the sheet, never over its
// recipients, its field or its tiles.
TEST_F(MeetRoomDeskTest, AToastStandsAboveAnOpenSheet)
{
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(connected());
    const struct
    {
        QString popup;
        QString sheet;
    } cases[] = {{u"roomChat"_s, u"roomChatSheet"_s}, {u"roomMenu"_s, u"roomMenuPanel"_s}};
    for (const auto &c : cases) {
        QObject *popup = qml->find(c.popup);
        ASSERT_TRUE(popup) << c.popup.toStdString();
        QMetaObject::invokeMethod(popup, "open");
        ASSERT_TRUE(qml->waitFor([&] { return opened(c.popup); }));
        QMetaObject::invokeMethod(qml->item(u"roomToasts"_s), "show",
                                  Q_ARG(QVariant, u"Pesan gagal dikirim"_s), Q_ARG(bool, false),
                                  Q_ARG(QString, QString()), Q_ARG(QVariant, QVariant()));
        QQuickItem *sheet = qml->item(c.sheet);
        ASSERT_TRUE(sheet) << c.sheet.toStdString();
        EXPECT_TRUE(qml->waitFor([&] {
            QQuickItem *toast = qml->item(u"toast"_s);
            return toast && toast->isVisible() &&
                   toast->mapToScene({0, toast->height()}).y() <= sheet->mapToScene({0, 0}).y();
        })) << c.popup.toStdString()
            << ": the toast covers the sheet";
        qml->keepScreenshot(u"meet_room_toast_over_"_s + c.popup);
        QMetaObject::invokeMethod(popup, "close");
        ASSERT_TRUE(qml->waitFor([&] { return !popup->property("visible").toBool(); }));
    }
}

// A banner's answer is a button of its own: "Turunkan" lowers the hand without also opening the
// participants, as a tap on the card beside it does.
TEST_F(MeetRoomDeskTest, ABannersAnswerIsNotATapOnItsCard)
{
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(connected());
    QMetaObject::invokeMethod(session(), "toggleHand");
    QQuickItem *hands = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        hands = qml->item(u"roomHands"_s);
        return hands && hands->isVisible();
    }));
    QQuickItem *lower = QmlSmoke::findItem(hands, u"bannerReject"_s);
    ASSERT_TRUE(lower && lower->isVisible());
    ASSERT_TRUE(qml->click(lower));
    ASSERT_TRUE(qml->waitFor([&] { return !session()->property("handRaised").toBool(); }));
    QTest::qWait(100);
    EXPECT_FALSE(opened(u"roomPeople"_s)) << "the answer also tapped the card";
    // The card itself still opens the participants.
    QMetaObject::invokeMethod(session(), "toggleHand");
    ASSERT_TRUE(qml->waitFor([&] { return hands->isVisible(); }));
    QQuickItem *title = QmlSmoke::findItem(hands, u"bannerTitle"_s);
    ASSERT_TRUE(title && qml->click(title));
    EXPECT_TRUE(qml->waitFor([&] { return opened(u"roomPeople"_s); }));
}

// At a desk a tile's menu is a right click away, or Enter on the tile Tab has reached; the bar's
// controls take Enter and Space as a press and keep the keyboard.
TEST_F(MeetRoomDeskTest, TilesAndControlsAnswerTheMouseAndTheKeyboard)
{
    ASSERT_TRUE(loadRoom());
    ASSERT_TRUE(connected());
    QQuickItem *tile = qml->item(u"tile_budi"_s);
    QTest::mouseClick(window(), Qt::RightButton, Qt::NoModifier, middle(tile));
    ASSERT_TRUE(qml->waitFor([&] { return opened(u"participantMenu"_s); }));
    EXPECT_EQ(qml->text(u"participantMenuName"_s), u"Budi Santoso"_s);
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !opened(u"participantMenu"_s); }));

    tile->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_TRUE(qml->waitFor([&] { return opened(u"participantMenu"_s); }));
    QTest::keyClick(window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !opened(u"participantMenu"_s); }));

    QQuickItem *mic = qml->item(u"roomMic"_s);
    ASSERT_TRUE(mic);
    mic->forceActiveFocus(Qt::TabFocusReason);
    const struct
    {
        Qt::Key key;
        bool micAfter;
    } presses[] = {{Qt::Key_Return, false}, {Qt::Key_Space, true}, {Qt::Key_Enter, false}};
    for (const auto &press : presses) {
        QTest::keyClick(window(), press.key);
        EXPECT_TRUE(qml->waitFor([&] {
            return session()->property("micEnabled").toBool() == press.micAfter;
        })) << "key "
            << press.key;
        EXPECT_TRUE(mic->hasActiveFocus()) << "the control lost the keyboard";
        EXPECT_EQ(mic->property("label").toString(),
                  press.micAfter ? u"Bisukan"_s : u"Nyalakan mikrofon"_s);
    }
    // Escape on a control still asks before leaving, as it does anywhere in the room.
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_TRUE(qml->waitFor([&] { return opened(u"roomLeaveDialog"_s); }));
}

// A join that fails on the pre-join page shows the failure as the program words failures (a long
// server text is cut at 220 characters), and keeps the name the user typed.
TEST_F(MeetRoomDeskTest, ThePreJoinNoticeWordsTheFailureAsTheProgramDoes)
{
    const std::string refusal(300, 'x');
    backend.on("GET", kRoom + u"/join"_s,
               [refusal](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   if (request.query.hasQueryItem(u"displayName"_s))
                       r.json(200, {{"status", "refused"}, {"error", refusal}});
                   else
                       r.json(200, {{"status", "admitted"},
                                    {"token", "t"},
                                    {"serverUrl", "wss://sfu.test"},
                                    {"name", "Dewi Contoh"},
                                    {"role", "member"}});
               });
    ASSERT_TRUE(loadRoom(false));
    ASSERT_TRUE(qml->waitFor([&] { return session()->property("phase") == u"prejoin"_s; }));
    // A name typed over the proposed one goes to the join and stays after it failed.
    QQuickItem *name = qml->item(u"prejoinName"_s);
    ASSERT_TRUE(name);
    ASSERT_TRUE(qml->waitFor([&] { return name->property("text") == u"Dewi Contoh"_s; }));
    name->forceActiveFocus();
    QMetaObject::invokeMethod(name, "selectAll");
    for (const char key : {'R', 'i', 'n', 'a'})
        QTest::keyClick(name->window(), key);
    ASSERT_EQ(name->property("text").toString(), u"Rina"_s);
    ASSERT_TRUE(qml->click(qml->item(u"prejoinJoin"_s)));
    // The camera preview may have put its own notice there first; the failure takes its place.
    const QString expected = QString(220, u'x') + u"…"_s;
    EXPECT_TRUE(qml->waitFor([&] { return qml->text(u"prejoinNoticeText"_s) == expected; }))
        << qml->text(u"prejoinNoticeText"_s).toStdString();
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"displayName"_s), u"Rina"_s);
    EXPECT_EQ(name->property("text").toString(), u"Rina"_s) << "the typed name was overwritten";
}

} // namespace
} // namespace velto::meet::test
