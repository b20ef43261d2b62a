#include "core/platform/device_tts.h"
#include "core/platform/geolocation.h"
#include "core/theme/velto_palette.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_recorder.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::test::await;
using velto::test::QmlSmoke;

namespace velto::activity {
namespace {

// The sport pages over the process recorder and outbox, with a fake position stream and voice:
// each loads without a QML warning and shows what a person looks for first.
class ActivityViewsTest : public velto::test::ApiTest
{
protected:
    ActivityViewsTest()
    {
        signIn();
        allowSlowAnswers();
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        ActivityApi::setInstance(&api);
        geo.state = core::Geolocation::Permission::Granted;
        core::Geolocation::setInstance(&geo);
        core::TtsEngine::setFactory([] { return std::make_unique<core::FakeTtsEngine>(); });
        backend.on("POST", u"/activity/activities"_s,
                   [this](const auto &, velto::test::Responder r) {
                       ++uploads;
                       r.drop();
                   });
    }
    ~ActivityViewsTest() override
    {
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
        await(ActivityRecorder::instance().discard());
        ActivityRecorder::instance().reset();
        ActivityOutbox::instance().reset();
        core::TtsEngine::setFactory({});
        core::Geolocation::setInstance(nullptr);
        ActivityApi::setInstance(nullptr);
        core::VeltoColors::use(false);
    }

    bool load(const QString &view, const QVariantMap &properties = {})
    {
        QSize size(1000, 900);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return qml.load(QUrl(u"qrc:/qt/qml/Velto/Activity/"_s + view), {size, properties});
    }
    bool shows(const QString &objectName)
    {
        return qml.waitFor([&] {
            QQuickItem *item = qml.item(objectName);
            return item && item->isVisible();
        });
    }

    core::FakeGeolocation geo;
    ActivityApi api{*client};
    int uploads = 0;
    QmlSmoke qml;
};

TEST_F(ActivityViewsTest, RecordPageStartsFollowsAndPauses)
{
    ASSERT_TRUE(load(u"ActivityRecordPage.qml"_s, {{u"sport"_s, u"ride"_s}}));
    ASSERT_TRUE(shows(u"activityStart"_s));
    EXPECT_EQ(qml.text(u"activityStart"_s), u"Mulai bersepeda"_s);
    qml.keepScreenshot(u"activity-record-idle"_s);

    QObject *state = qml.find(u"activityRecordState"_s);
    ASSERT_TRUE(state);
    QMetaObject::invokeMethod(state, "start");
    ASSERT_TRUE(shows(u"activityDistance"_s));
    core::GeoPosition p{-6.2, 106.8, 4};
    for (int i = 0; i < 3; ++i) {
        env.clock.advance(1s);
        p.latitude += 0.0001;
        p.timestampMs = env.clock.now().toMSecsSinceEpoch();
        geo.emitPosition(p);
    }
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"activityDistance"_s) == u"0,02"_s; }))
        << qml.text(u"activityDistance"_s).toStdString();
    EXPECT_EQ(qml.text(u"activityStatus"_s), u"Merekam"_s);
    qml.keepScreenshot(u"activity-record-live"_s);

    QMetaObject::invokeMethod(state, "pause");
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"activityStatus"_s) == u"Dijeda"_s; }));
}

TEST_F(ActivityViewsTest, HomePageCountsWaitingActivitiesAndRetriesThem)
{
    ActivityDraft draft;
    draft.clientId = u"rec_9"_s;
    draft.startedAt = env.clock.now();
    await(ActivityOutbox::instance().enqueue(draft));
    ASSERT_TRUE(load(u"ActivityHomePage.qml"_s));
    ASSERT_TRUE(shows(u"activityOutboxCard"_s));
    EXPECT_EQ(qml.text(u"activityWaiting"_s),
              u"1 aktivitas menunggu diunggah (luring). Ketuk untuk coba lagi."_s);
    EXPECT_EQ(qml.text(u"activityRecordButton"_s), u"Rekam dengan GPS"_s);
    // Opening the page retried the queue once.
    EXPECT_TRUE(qml.waitFor([&] { return uploads == 1; }));
    qml.keepScreenshot(u"activity-home"_s);
}

} // namespace
} // namespace velto::activity
