#include "features/chat/chat_session.h"

#include "core/errors/error_reporter.h"
#include "features/chat/status_strip_state.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "widgets/velto_one_app_state.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::VeltoOneAppState;

namespace {

class ChatSessionTest : public velto::test::QmlSmokeTest
{
protected:
    ChatSessionTest()
    {
        // A closed port on this machine refuses the process client's requests at once.
        if (qEnvironmentVariableIsEmpty("VELTO_API_BASE"))
            qputenv("VELTO_API_BASE", "http://127.0.0.1:1/v1");
    }

    velto::core::ErrorReporter &reporter = velto::core::ErrorReporter::instance();
    velto::test::TestEnv env;
};

// The chat's toasts reach the window's toast as the program wires them at start: an error toast
// carries the failure mark and its warning icon, a notice the success check.
TEST_F(ChatSessionTest, ChatErrorToastsReachTheWindowMarkedBad)
{
    velto::chat::install();
    VeltoOneAppState &state = VeltoOneAppState::instance();
    state.mount();
    velto::test::QmlSmoke::Options options;
    options.windowSize = QSize(900, 700);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Widgets/VeltoOneApp.qml"_s), options));
    QObject *toasts = qml.find(u"rootToasts"_s);
    ASSERT_NE(toasts, nullptr);

    velto::chat::StatusStripState strip;
    strip.announcePublished();
    ASSERT_TRUE(qml.waitFor([&] { return toasts->property("shown").toBool(); }));
    EXPECT_EQ(qml.text(u"toastText"_s), u"Status dibagikan"_s);
    EXPECT_FALSE(toasts->property("bad").toBool());
    const QString successGlyph = qml.property(u"toastIcon"_s, "glyph").toString();

    strip.refuseAtLimit();
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"toastText"_s) != u"Status dibagikan"_s; }));
    EXPECT_EQ(qml.text(u"toastText"_s), u"Maksimal 15 story aktif."_s);
    EXPECT_TRUE(toasts->property("bad").toBool());
    EXPECT_NE(qml.property(u"toastIcon"_s, "glyph").toString(), successGlyph);
}

} // namespace
