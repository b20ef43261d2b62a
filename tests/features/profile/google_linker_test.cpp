/*
 * Checks how a Google account gets linked through the browser: the server names a consent page,
 * the browser opens it, and the address it comes back with is parsed into linked, cancelled or a
 * message for the user. The parser is tested alone first, then the linker with a fake browser, and
 * last with the program's own browser flow and a fake launcher. In these tests, failures reach the
 * caller as fields of the result, not as exceptions.
 */
#include "features/profile/google_linker.h"

#include "core/desktop/desktop_intake.h"
#include "core/platform/app_links.h"
#include "core/platform/launcher.h"
#include "features/profile/profile_api.h"
#include "tests/core/api/api_fixture.h"

#include <QTimer>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using velto::profile::GoogleLinker;
using velto::profile::GoogleLinkResult;
using velto::profile::parseGoogleLinkReturn;
using velto::profile::WebAuth;
using velto::profile::WebAuthError;

namespace {

// Stands in for the browser: answers with the address or failure the test sets.
class FakeWebAuth final : public WebAuth
{
public:
    // The address is recorded before the failure is thrown, so a failed attempt still counts as an
    // opened page. Throwing copies the stored error, which stays set and outranks the return
    // address until a test replaces it.
    QCoro::Task<QUrl> authenticate(QUrl address, QString scheme) override
    {
        opened.append(address);
        EXPECT_EQ(scheme, u"veltoone"_s);
        if (failure)
            throw *failure;
        co_return back;
    }

    QList<QUrl> opened;
    QUrl back;
    std::optional<WebAuthError> failure;
};

TEST(GoogleLinkReturn, ReadsOnlyGoogleReturnsOfTheProgramsScheme)
{
    struct Case
    {
        const char *address;
        // Empty means that the address is no link return at all, which differs from a return that
        // reports a failure.
        std::optional<std::tuple<bool, QString, QString>> result; // linked, email, message
    };
    const QString retry = u"Google belum dapat ditautkan. Coba lagi."_s;
    const Case cases[] = {
        {"veltoone://auth?link=google&status=ok&email=a%40b.id",
         std::tuple{true, u"a@b.id"_s, u""_s}},
        {"veltoone://auth?link=google&status=ok", std::tuple{true, u""_s, u""_s}},
        {"veltoone://auth?link=google&status=error&message=", std::tuple{false, u""_s, retry}},
        {"veltoone://auth?link=google&status=error&message=Sudah%20dipakai",
         std::tuple{false, u""_s, u"Sudah dipakai"_s}},
        {"veltoone://auth?code=abc&state=s", std::nullopt},
        {"https://auth?link=google&status=ok", std::nullopt},
        {"veltoone://g?link=google&status=ok", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto parsed = parseGoogleLinkReturn(QUrl(QString::fromLatin1(c.address)));
        // Stops the test on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(parsed.has_value(), c.result.has_value()) << c.address;
        if (!parsed)
            continue;
        const auto &[linked, email, message] = *c.result;
        EXPECT_EQ(parsed->linked, linked) << c.address;
        EXPECT_FALSE(parsed->cancelled);
        // An absent email and an empty one count as the same here.
        EXPECT_EQ(parsed->email.value_or(QString()), email) << c.address;
        EXPECT_EQ(parsed->message.value_or(QString()), message) << c.address;
    }
}

class GoogleLinkerTest : public velto::test::ApiTest
{
protected:
    GoogleLinkerTest() { signIn(); }

    // The API object and the linker live only in this call, which is enough because it waits for
    // the task to finish. The browser belongs to the fixture, so its list of opened pages grows
    // over several calls.
    GoogleLinkResult link()
    {
        velto::profile::ProfileApi api(*client);
        GoogleLinker linker(api, web);
        return velto::test::await(linker.link());
    }

    FakeWebAuth web;
};

TEST_F(GoogleLinkerTest, OutcomesOfTheBrowserFlow)
{
    backend.onJson("POST", u"/profile/google/link-url"_s, 200,
                   {{"url", "https://accounts.example/consent"}});

    web.back = QUrl(u"veltoone://auth?link=google&status=ok&email=dewi%40gmail.test"_s);
    GoogleLinkResult result = link();
    EXPECT_TRUE(result.linked);
    EXPECT_EQ(result.email, u"dewi@gmail.test"_s);
    // The request carries an empty JSON object, not an empty body.
    EXPECT_EQ(backend.requests().last().body, "{}");
    ASSERT_EQ(web.opened.size(), 1);
    EXPECT_EQ(web.opened[0], QUrl(u"https://accounts.example/consent"_s));

    // The sign-in flow's return is not a link return.
    web.back = QUrl(u"veltoone://auth?code=c&state=s"_s);
    // The result is neither linked nor cancelled: the user gets the retry text, as for a refusal
    // without a message.
    result = link();
    EXPECT_FALSE(result.linked);
    EXPECT_EQ(result.message, u"Google belum dapat ditautkan. Coba lagi."_s);

    // This code alone means that the user closed the page. It gives no message, so a caller has
    // nothing to show.
    web.failure = WebAuthError(u"CANCELED"_s, QString());
    result = link();
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.message.has_value());

    // Any other code is a real failure. The error has no text of its own here, so the code itself
    // ends up in the message.
    web.failure = WebAuthError(u"OPEN_FAILED"_s, QString());
    result = link();
    EXPECT_EQ(result.message, u"Halaman Google tidak dapat dibuka: OPEN_FAILED"_s);
}

TEST_F(GoogleLinkerTest, NoAddressOpensNoPageAndServerRefusalIsItsMessage)
{
    backend.onJson("POST", u"/profile/google/link-url"_s, 200, {{"url", ""}});
    GoogleLinkResult result = link();
    EXPECT_EQ(result.message, u"Tautan Google tidak tersedia."_s);
    // Checked apart from the message, since a page could have been opened before the refusal was
    // reported.
    EXPECT_TRUE(web.opened.isEmpty());

    // Only a web page goes to the browser, whatever else the server names.
    for (const char *address :
         {"file:///etc/passwd", "javascript:alert(1)", "veltoone://auth?link=google&status=ok",
          "mailto:a@b.id", "accounts.example/consent", "//accounts.example/consent",
          "https:///consent", "smb://share/x", " "}) {
        backend.onJson("POST", u"/profile/google/link-url"_s, 200, {{"url", address}});
        result = link();
        EXPECT_EQ(result.message, u"Tautan Google tidak tersedia."_s) << address;
    }
    // The text after the check is built only when the check fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(web.opened.isEmpty()) << web.opened.first().toString().toStdString();

    // The server's own words replace the general text when it refuses, and the refusal does not
    // leave link() as an exception.
    backend.onJson("POST", u"/profile/google/link-url"_s, 403, {{"error", "Tidak diizinkan."}});
    result = link();
    EXPECT_FALSE(result.linked);
    EXPECT_EQ(result.message, u"Tidak diizinkan."_s);
}

// With the browser itself: the page opens, and the flow's return reaches the running program
// either as a launch the desktop forwards (a second start of the program with the link) or
// through the platform's link service; a link of another scheme is not the return.
TEST_F(GoogleLinkerTest, TheBrowsersReturnArrivesThroughEitherWayIn)
{
    backend.onJson("POST", u"/profile/google/link-url"_s, 200,
                   {{"url", "https://accounts.example/consent"}});
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    const QUrl back(u"veltoone://auth?link=google&status=ok&email=dewi%40gmail.test"_s);
    // The first way passes a foreign link ahead of the right one, so the flow has to skip it and
    // go on waiting. The second delivers the return alone.
    const std::function<void()> ways[] = {
        [&back] {
            velto::core::DesktopIntake::instance().receive(
                {u"https://elsewhere.example/x"_s, back.toString()}, std::nullopt, true);
        },
        [&back] { velto::core::AppLinks::instance().deliver(back); },
    };
    for (const auto &arrive : ways) {
        launcher.opened.clear();
        // The zero timer puts the return off until the event loop runs again. It thus arrives
        // after the launcher's open call has returned, as it would from a separate browser, and
        // not in the middle of it.
        launcher.onOpen = [&arrive](const QUrl &) { QTimer::singleShot(0, arrive); };
        velto::profile::ProfileApi api(*client);
        // Uses the program's shared browser flow, not the fake. The second round also shows that
        // this instance can serve another attempt after one has finished.
        GoogleLinker linker(api, WebAuth::instance());
        const GoogleLinkResult result = velto::test::await(linker.link());
        EXPECT_TRUE(result.linked);
        EXPECT_EQ(result.email, u"dewi@gmail.test"_s);
        ASSERT_EQ(launcher.opened.size(), 1U);
        EXPECT_EQ(launcher.opened[0], QUrl(u"https://accounts.example/consent"_s));
    }
    velto::core::Launcher::setInstance(nullptr);
}

} // namespace
