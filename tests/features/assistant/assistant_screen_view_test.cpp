// The desk page offscreen over the fake back-end: it loads without a QML warning, greets in the
// caption, answers a typed question with the offer card, lists the history for its sheet, and
// shows the load error with its retry.
#include "features/assistant/assistant_screen_state.h"

#include "core/platform/device_tts.h"
#include "tests/features/assistant/assistant_fixture.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::assistant {
namespace {

class DeskViewTest : public test::DeskFixture
{
protected:
    DeskViewTest()
    {
        core::TtsEngine::setFactory([] {
            auto engine = std::make_unique<core::FakeTtsEngine>();
            engine->available = false;
            return engine;
        });
    }
    ~DeskViewTest() override { core::TtsEngine::setFactory({}); }

    AssistantScreenState *load(QmlSmoke &qml)
    {
        const QVariantMap route{{u"args"_s, QVariantMap{}}};
        if (!qml.load(QUrl(u"qrc:/qt/qml/Velto/Assistant/AssistantScreen.qml"_s),
                      {QSize(1280, 800), {{u"route"_s, route}}}))
            return nullptr;
        return qobject_cast<AssistantScreenState *>(qml.find(u"assistantState"_s));
    }
};

TEST_F(DeskViewTest, TheDeskGreetsAnswersAndOffersItsSheets)
{
    backend.onJson("GET", u"/assistant/desk"_s, 200,
                   Json::parse(R"({"welcome": {"tirsa": "Selamat datang di meja."},
                       "quick": [{"label": "VelDrive", "route": "/drive", "icon": "cloud"}]})"));
    backend.onJson("GET", u"/assistant/threads"_s, 200,
                   {{"threads", {{{"id", "t1"}, {"title", "Tanya SOP"}, {"panel", {"a"}}}}}});
    backend.on("POST", u"/assistant/chat/stream"_s, [](const RecordedRequest &, Responder r) {
        r.startStream(200);
        r.write("event: delta\ndata: {\"text\":\"SOP ada di VelDrive.\"}\n\n"
                "event: navigate\ndata: {\"label\":\"VelDrive\",\"route\":\"/drive\","
                "\"reason\":\"folder Kebijakan\"}\n\n");
        r.end();
    });
    QmlSmoke qml;
    AssistantScreenState *state = load(qml);
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return state->caption() == u"Selamat datang di meja."_s; }));
    EXPECT_EQ(qml.item(u"assistantMode"_s)->property("text").toString(), u"Berbicara"_s);
    EXPECT_TRUE(qml.item(u"assistantQuick-0"_s));
    qml.keepScreenshot(u"assistant_desk"_s);

    state->setTyped(u"di mana SOP?"_s);
    state->sendTyped();
    ASSERT_TRUE(qml.waitFor([&] { return state->dest().has_value() && !state->busy(); }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"assistantDestCard"_s)->isVisible(); }));
    EXPECT_EQ(qml.item(u"assistantDestStatus"_s)->property("text").toString(),
              u"Ucapkan \"ya\" atau ketuk Buka"_s);
    qml.keepScreenshot(u"assistant_offer"_s);

    state->loadThreads();
    ASSERT_TRUE(qml.waitFor([&] {
        return state->view().value(u"sheets"_s).toMap().value(u"threadsState"_s) == u"ready"_s;
    }));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(DeskViewTest, ADeskThatCannotLoadShowsItsErrorAndRetries)
{
    backend.onJson("GET", u"/assistant/desk"_s, 500, {{"error", "Server sibuk"}});
    QmlSmoke qml;
    AssistantScreenState *state = load(qml);
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"assistantError"_s)->isVisible(); }));
    EXPECT_EQ(state->view().value(u"loadError"_s).toString(), u"Server sibuk"_s);
    backend.onJson("GET", u"/assistant/desk"_s, 200, Json::object());
    state->retry();
    ASSERT_TRUE(qml.waitFor([&] { return state->deskInfo().has_value(); }));
    EXPECT_FALSE(qml.item(u"assistantError"_s)->isVisible());
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
} // namespace velto::assistant
