#include "core/ui/web_request_rule.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::webRequestAllowed;

namespace {

// A view held to the document server reaches it and its web sockets, its own data, and nothing
// else: no other host, port or scheme, no look-alike host, no address with a user.
TEST(WebRequestRuleTest, OnlyTheOriginItsSocketsAndThePagesOwnDataPass)
{
    const QList<QUrl> origins{QUrl(u"https://docs.velto.example/"_s)};
    const struct
    {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://docs.velto.example/web-apps/apps/api/documents/api.js", true},
        {"https://DOCS.velto.example:443/cache/files/1.docx", true},
        {"wss://docs.velto.example/doc/1/c/?EIO=4", true},
        {"data:text/html,<p>x</p>", true},
        {"blob:https://docs.velto.example/5a1e", true},
        {"about:blank", true},
        {"http://docs.velto.example/api.js", false},
        {"ws://docs.velto.example/doc", false},
        {"https://docs.velto.example:8443/api.js", false},
        {"https://docs.velto.example.attacker.example/api.js", false},
        {"https://attacker.example/steal?c=1", false},
        {"https://user@docs.velto.example/api.js", false},
        {"file:///home/dewi/.local/share/Velto%20Duz/prefs.sqlite", false},
        {"qrc:/qt/qml/Velto/Drive/OfficeWebView.qml", false},
        {"ftp://docs.velto.example/x", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto &row : cases)
        EXPECT_EQ(webRequestAllowed(QUrl(QString::fromUtf8(row.url)), origins), row.allowed)
            << row.url;

    // A plain-http server is reached on its port, with ws for its sockets; without any origin
    // only the page's own data passes.
    const QList<QUrl> plain{QUrl(u"http://127.0.0.1:8765/"_s)};
    EXPECT_TRUE(webRequestAllowed(QUrl(u"http://127.0.0.1:8765/x.js"_s), plain));
    EXPECT_TRUE(webRequestAllowed(QUrl(u"ws://127.0.0.1:8765/doc"_s), plain));
    EXPECT_FALSE(webRequestAllowed(QUrl(u"http://127.0.0.1:8766/x.js"_s), plain));
    EXPECT_FALSE(webRequestAllowed(QUrl(u"http://localhost:8765/x.js"_s), plain));
    EXPECT_FALSE(webRequestAllowed(QUrl(u"https://docs.velto.example/"_s), {}));
    EXPECT_TRUE(webRequestAllowed(QUrl(u"data:,x"_s), {}));
}

} // namespace
