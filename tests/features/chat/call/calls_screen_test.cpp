/*
 * Checks the call history at two levels: the mapping from one call record to the strings of one
 * row, and the whole screen loaded from QML. The screen tests queue canned HTTP answers on the
 * fixture's backend, load the view, then wait until the items they need are visible. They reach
 * the screen's state object through the QML tree and compare what it holds with what is drawn.
 * Navigation never leaves the test: the shell's hooks write each location to a list. Answers must
 * be registered before the load or refresh that is meant to receive them.
 */
#include "core/format/formatters.h"
#include "features/chat/call/calls_screen_state.h"
#include "features/chat/chat_shell.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::CallsScreenState;
using velto::chat::ChatShell;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

const QUrl kView(u"qrc:/qt/qml/Velto/Chat/call/CallsScreen.qml"_s);

// The rows of the history for the user "me": direction, the other party's name with its
// fallbacks, the time, and where calling back goes.
class CallHistoryRowTest : public velto::chat::test::ChatFixture
{};

TEST_F(CallHistoryRowTest, ReadsTheRecordForTheSignedInUser)
{
    // One call record and the six strings its row must give; an empty callBack means the row
    // offers no way to call back.
    struct Case
    {
        QVariantMap record;
        QString name, direction, label, subtitle, callBack, callBackLabel;
    };
    // The two times differ, so a subtitle shows which field it was built from.
    const QString started = u"2026-03-02T09:15:00Z"_s;
    const QString created = u"2026-03-01T18:40:00Z"_s;
    // Formatted by the same helper instead of written out, so the expectation holds whatever form
    // the helper gives a date.
    const QString at = velto::core::formatDate(started, true);
    // In the first case callerId is "me", so the other party is targetName, "Bima", and
    // callerName, "Saya", is there to be passed over. Records without a type must come out as
    // "Suara" and type=audio.
    const std::vector<Case> cases{
        // Declined, though I placed it: missed, not outgoing.
        {{{u"callerId"_s, u"me"_s},
          {u"targetName"_s, u"Bima"_s},
          {u"callerName"_s, u"Saya"_s},
          {u"status"_s, u"declined"_s},
          {u"type"_s, u"video"_s},
          {u"startedAt"_s, started},
          {u"conversationId"_s, u"k1"_s}},
         u"Bima"_s,
         u"missed"_s,
         u"Tak terjawab"_s,
         u"Video · "_s + at,
         u"/chat/k1/call?type=video"_s,
         u"Panggil video Bima"_s},
        // Mine, answered, no target name: the other name; the time of creation.
        {{{u"callerId"_s, u"me"_s},
          {u"otherName"_s, u"Citra"_s},
          {u"status"_s, u"ended"_s},
          {u"createdAt"_s, created},
          {u"conversationId"_s, u"k2"_s}},
         u"Citra"_s,
         u"outgoing"_s,
         u"Keluar"_s,
         u"Suara · "_s + velto::core::formatDate(created, true),
         u"/chat/k2/call?type=audio"_s,
         u"Panggil Citra"_s},
        // Received, no names at all and no conversation: "Kontak", no call back.
        {{{u"callerId"_s, u"u7"_s}, {u"status"_s, u"ended"_s}, {u"startedAt"_s, started}},
         u"Kontak"_s,
         u"incoming"_s,
         u"Masuk"_s,
         u"Suara · "_s + at,
         QString(),
         u"Panggil Kontak"_s},
        // Missed while I was called.
        {{{u"callerId"_s, u"u7"_s},
          {u"callerName"_s, u"Dewi"_s},
          {u"status"_s, u"missed"_s},
          {u"startedAt"_s, started},
          {u"conversationId"_s, u"k3"_s}},
         u"Dewi"_s,
         u"missed"_s,
         u"Tak terjawab"_s,
         u"Suara · "_s + at,
         u"/chat/k3/call?type=audio"_s,
         u"Panggil Dewi"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QVariantMap row = CallsScreenState::row(*api, c.record, u"me"_s);
        EXPECT_EQ(row.value(u"name"_s).toString(), c.name);
        EXPECT_EQ(row.value(u"direction"_s).toString(), c.direction);
        EXPECT_EQ(row.value(u"directionLabel"_s).toString(), c.label);
        EXPECT_EQ(row.value(u"subtitle"_s).toString(), c.subtitle);
        // A missing key reads as an empty string here, so the case without a conversation passes
        // whether callBack is absent or empty.
        EXPECT_EQ(row.value(u"callBack"_s).toString(), c.callBack);
        EXPECT_EQ(row.value(u"callBackLabel"_s).toString(), c.callBackLabel);
    }
}

// Hands the API to the screen's state and takes over the shell's navigation for the length of one
// test. Both are shared beyond the test, so the destructor puts them back.
class CallsScreenTest : public velto::chat::test::ChatFixture
{
protected:
    CallsScreenTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        CallsScreenState::setApi(api.get());
        // Both hooks append to the same list: tests see where the screen went, not which of the
        // two it used.
        ChatShell::instance().open = [this](const QString &location) { opened << location; };
        ChatShell::instance().go = [this](const QString &location) { opened << location; };
    }
    ~CallsScreenTest() override
    {
        // Must come before the reset, which destroys the object that is asked.
        EXPECT_TRUE(qml->noWarnings());
        // The screen goes first, while the API pointer and the hooks capturing this fixture are
        // still in place.
        qml.reset();
        CallsScreenState::setApi(nullptr);
        ChatShell::instance() = {};
    }

    CallsScreenState *state() const
    {
        return qobject_cast<CallsScreenState *>(qml->find(u"callsState"_s));
    }
    // A missing item counts as not shown, so this can be polled before the item has been created.
    bool shown(const QString &name) const
    {
        QQuickItem *item = qml->item(name);
        return item && item->isVisible();
    }

    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
    QStringList opened;
};

TEST_F(CallsScreenTest, ListsCallsKeepsThemWhenARefreshFailsAndCallsBack)
{
    backend.onJson("GET", u"/chat/api/calls/history"_s, 200,
                   {{"calls",
                     {{{"callerId", "u7"},
                       {"callerName", "Dewi"},
                       {"status", "ended"},
                       {"type", "video"},
                       {"conversationId", "k3"}},
                      {{"callerId", "me"}, {"targetName", "Bima"}, {"status", "missed"}}}}});
    ASSERT_TRUE(qml->load(kView, {QSize(420, 760), {}}));
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"callRowName"_s); }));
    EXPECT_EQ(qml->text(u"callsTitle"_s), u"Panggilan"_s);
    ASSERT_EQ(state()->calls().size(), 2);
    EXPECT_EQ(state()->calls().first().toMap().value(u"name"_s).toString(), u"Dewi"_s);
    // Rows live in the list's visual tree only: they are found as items.
    EXPECT_EQ(qml->item(u"callRowName"_s)->property("text").toString(), u"Dewi"_s);
    // Emits the button's signal by name, without a mouse event. The row is Dewi's, so k3 and video
    // from her record make up the location.
    QMetaObject::invokeMethod(qml->item(u"callRowCallBack"_s), "clicked");
    EXPECT_EQ(opened, QStringList{u"/chat/k3/call?type=video"_s});

    // Offline now: the pull to refresh fails and the list stays.
    backend.onJson("GET", u"/chat/api/calls/history"_s, 503, {{"error", "Server sibuk"}});
    state()->load();
    // Relies on loading being true once load() returns; otherwise the wait would end at once and
    // the checks below would run before the answer.
    ASSERT_TRUE(qml->waitFor([&] { return !state()->loading(); }));
    EXPECT_FALSE(state()->error().isEmpty());
    EXPECT_EQ(state()->calls().size(), 2);
    EXPECT_TRUE(shown(u"callsList"_s));

    // The top bar's note opens the default ringtone, without a "follow the default" row.
    QMetaObject::invokeMethod(qml->find(u"callsRingtone"_s), "clicked");
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"ringtoneTitle"_s); }));
    EXPECT_EQ(qml->text(u"ringtoneTitle"_s), u"Nada dering panggilan masuk"_s);
}

// With no earlier list to keep, a failed load shows the error body; a later success with no calls
// must clear the error and show the empty state.
TEST_F(CallsScreenTest, EmptyAndFailedFirstLoads)
{
    backend.onJson("GET", u"/chat/api/calls/history"_s, 500, {{"error", "Server sibuk"}});
    ASSERT_TRUE(qml->load(kView, {QSize(1280, 800), {}}));
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"dataBodyError"_s); }));

    // Spelled out because empty braces would not make an empty JSON array.
    backend.onJson("GET", u"/chat/api/calls/history"_s, 200, {{"calls", Json::array()}});
    state()->load();
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"callsEmpty"_s); }));
    EXPECT_TRUE(state()->error().isEmpty());
    QQuickItem *empty = qml->item(u"callsEmpty"_s);
    QMetaObject::invokeMethod(empty, "action");
    EXPECT_EQ(opened, QStringList{u"/chat"_s});
}

} // namespace
