#include "core/ui/web_engine.h"

#include "core/platform/render_environment.h"

#include "tests/support/test_env.h"

#include <QByteArray>
#include <QHostAddress>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using velto::core::WebEngineRefusal;

// One environment variable set (or unset) for a scope, as it was afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const char *value)
        : m_name(name),
          m_saved(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_saved)
            qputenv(m_name, *m_saved);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_saved;
};

TEST(WebEngineStartTest, TheEngineGetsItsSwitchesOnceAndIsRefusedOnlyWhereItWouldEndTheProcess)
{
    {
        // The person's own switches stay; WebRTC's are appended last, so they win, and once.
        const ScopedEnv sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
        const ScopedEnv flags("QTWEBENGINE_CHROMIUM_FLAGS", "--lang=id");
        // The first start names the page hosts for the engine's life: the page's own and those
        // earlier starts of the program kept; everything else (loopback too) goes to a proxy
        // that refuses.
        const velto::test::TestEnv env;
        env.prefs->setStringList(u"web_page_hosts_v1"_s, {u"kept.duz.example"_s});
        ASSERT_EQ(velto::core::startWebEngine(QUrl(u"https://docs.duz.example/office"_s)),
                  WebEngineRefusal::None);
        ASSERT_EQ(velto::core::startWebEngine(QUrl(u"https://kept.duz.example/x"_s)),
                  WebEngineRefusal::None);
        // A host the engine did not start for is refused in this process, and kept for the next.
        ASSERT_EQ(velto::core::startWebEngine(QUrl(u"https://other.example"_s)),
                  WebEngineRefusal::OtherHost);
        EXPECT_EQ(env.prefs->stringList(u"web_page_hosts_v1"_s),
                  (QStringList{u"other.example"_s, u"docs.duz.example"_s, u"kept.duz.example"_s}));
        const QString set = QString::fromUtf8(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
        const QRegularExpression expected(
            u"^--lang=id --webrtc-ip-handling-policy=disable_non_proxied_udp "
            u"--force-webrtc-ip-handling-policy=disable_non_proxied_udp "
            u"--proxy-server=http://127\\.0\\.0\\.1:([0-9]+) "
            u"--proxy-bypass-list=<-loopback>;docs\\.duz\\.example;kept\\.duz\\.example$"_s);
        const QRegularExpressionMatch match = expected.match(set);
        ASSERT_TRUE(match.hasMatch()) << set.toStdString();
        // The proxy refuses: nothing listens on its port, and nothing else may.
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, match.captured(1).toUShort());
        EXPECT_FALSE(probe.waitForConnected(5000));
        EXPECT_EQ(probe.error(), QAbstractSocket::ConnectionRefusedError);
        QTcpServer other;
        EXPECT_FALSE(other.listen(QHostAddress::LocalHost, match.captured(1).toUShort()));
    }
    const bool root = ::geteuid() == 0 || ::getuid() == 0;
    struct Case
    {
        const char *sandboxOff; // QTWEBENGINE_DISABLE_SANDBOX, null: unset
        const char *flags;      // QTWEBENGINE_CHROMIUM_FLAGS
        const char *helper;     // QTWEBENGINEPROCESS_PATH
        WebEngineRefusal expected;
    };
    for (const Case &c : {
             Case{nullptr, nullptr, nullptr,
                  root ? WebEngineRefusal::RunAsRoot : WebEngineRefusal::None},
             // The engine asks only whether the switch is set.
             Case{"1", nullptr, nullptr, WebEngineRefusal::None},
             Case{"", nullptr, nullptr, WebEngineRefusal::None},
             Case{nullptr, "--lang=id --no-sandbox", nullptr, WebEngineRefusal::None},
             Case{"1", nullptr, "/nonexistent/QtWebEngineProcess", WebEngineRefusal::NoHelper},
         }) {
        SCOPED_TRACE(std::string(c.sandboxOff ? c.sandboxOff : "-") + " " +
                     (c.flags ? c.flags : "-") + " " + (c.helper ? c.helper : "-"));
        const ScopedEnv sandbox("QTWEBENGINE_DISABLE_SANDBOX", c.sandboxOff);
        const ScopedEnv flags("QTWEBENGINE_CHROMIUM_FLAGS", c.flags);
        const ScopedEnv helper("QTWEBENGINEPROCESS_PATH", c.helper);
        EXPECT_EQ(velto::core::startWebEngine(), c.expected);
    }
}

// A window drawn in software cannot show the engine's pictures, and a view made there ends the
// process: the start is refused, whoever runs it.
TEST(WebEngineStartTest, IsRefusedWhereQtQuickDrawsInSoftware)
{
    const ScopedEnv sandbox("QTWEBENGINE_DISABLE_SANDBOX", "1");
    {
        // As a person asks for it; the program's own choice on a software rasteriser is the same.
        const ScopedEnv backend("QT_QUICK_BACKEND", "software");
        ASSERT_TRUE(velto::core::chooseSceneGraph().software);
        EXPECT_EQ(velto::core::startWebEngine(), WebEngineRefusal::SoftwareScene);
    }
    const ScopedEnv opengl("QSG_RHI_BACKEND", "opengl");
    ASSERT_FALSE(velto::core::chooseSceneGraph().software);
    EXPECT_EQ(velto::core::startWebEngine(), WebEngineRefusal::None);
}

} // namespace
