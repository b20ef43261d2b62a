/*
 * Passes links of many kinds to openExternal() and checks both the outcome it returns and what
 * reached a fake launcher, so nothing is opened on the machine itself. A link is opened, held back
 * until confirmed, ignored, or taken by a handler inside the program. The launcher, that handler
 * and the notice for failed links are hooks shared by the process, so whatever a case installs has
 * to be removed again.
 */
#include "core/ui/external_links.h"

#include "core/platform/launcher.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::LinkOutcome;
using velto::core::openExternal;

namespace {

class ExternalLinksTest : public ::testing::Test
{
protected:
    ExternalLinksTest() { velto::core::Launcher::setInstance(&launcher); }
    ~ExternalLinksTest() override
    {
        // The launcher member is destroyed right after this body, and a handler may hold
        // references to a case's locals, so neither hook may outlive the case.
        velto::core::Launcher::setInstance(nullptr);
        velto::core::setInAppLinkHandler({});
    }

    velto::core::FakeLauncher launcher;
};

TEST_F(ExternalLinksTest, PlainSchemesOpenAtOnce)
{
    for (const QString &link : {u"https://example.org/a?b=1"_s, u"HTTP://example.org"_s,
                                u"mailto:hr@example.org"_s, u"tel:+6221555"_s}) {
        EXPECT_EQ(openExternal(link), LinkOutcome::Opened) << link.toStdString();
    }
    ASSERT_EQ(launcher.opened.size(), 4u);
    EXPECT_EQ(launcher.opened.front(), QUrl(u"https://example.org/a?b=1"_s));
}

// Nothing on the system takes the link (no browser): the person reads why, once per tap; a
// link that opened says nothing.
TEST_F(ExternalLinksTest, ALinkNothingOpensIsTold)
{
    QStringList told;
    velto::core::setLinkNotOpenedNotice([&](const QString &text) { told.append(text); });
    EXPECT_EQ(openExternal(u"https://example.org"_s), LinkOutcome::Opened);
    EXPECT_TRUE(told.isEmpty());
    // From here the launcher reports failure. The outcome stays Opened all the same; only the
    // notice tells of it, with one text for a web link and another for a mail link.
    launcher.result = false;
    EXPECT_EQ(openExternal(u"https://example.org"_s), LinkOutcome::Opened);
    EXPECT_EQ(openExternal(u"mailto:hr@example.org"_s), LinkOutcome::Opened);
    EXPECT_EQ(told, (QStringList{u"Peramban tidak dapat dibuka."_s,
                                 u"Tidak ada aplikasi untuk membuka tautan ini."_s}));
    // The notice writes to the local list told, and the fixture's destructor does not clear this
    // hook.
    velto::core::setLinkNotOpenedNotice({});
}

TEST_F(ExternalLinksTest, OtherSchemesNeverOpenWithoutConfirmation)
{
    // The last entry shows that a plain scheme is not enough: http without a host has to be
    // confirmed too.
    const QStringList risky{u"javascript:alert(1)"_s,           u"file:///etc/passwd"_s,
                            u"FILE:///home/user/.ssh/id_rsa"_s, u"smb://host/share"_s,
                            u"ms-settings:privacy"_s,           u"data:text/plain,hallo"_s,
                            u"http:relative-without-host"_s};
    for (const QString &link : risky)
        EXPECT_EQ(openExternal(link), LinkOutcome::NeedsConfirmation) << link.toStdString();
    EXPECT_TRUE(launcher.opened.empty());

    // Once the user agreed, the link is handed on.
    EXPECT_EQ(openExternal(u"file:///tmp/laporan.pdf"_s, true), LinkOutcome::Opened);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened.front(), QUrl(u"file:///tmp/laporan.pdf"_s));
}

TEST_F(ExternalLinksTest, EmptyAndUnreadableLinksDoNothing)
{
    // An empty string, blanks, text without a scheme and a host with a space in it are dropped
    // without a question to the user.
    for (const QString &link : {QString(), u"   "_s, u"not a link"_s, u"https://exa mple.org"_s})
        EXPECT_EQ(openExternal(link), LinkOutcome::Ignored) << link.toStdString();
    EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(ExternalLinksTest, InviteLinksOpenInsideTheProgram)
{
    QList<QUrl> taken;
    velto::core::setInAppLinkHandler([&](const QUrl &url) {
        // Returning false declines the link, which then takes the usual way out of the program.
        if (url.scheme() != u"veltoone"_s && url.host() != u"app.example"_s)
            return false;
        taken.append(url);
        return true;
    });
    EXPECT_EQ(openExternal(u"https://app.example/join/abc"_s), LinkOutcome::InApp);
    EXPECT_EQ(openExternal(u"veltoone://g/xyz"_s), LinkOutcome::InApp);
    EXPECT_EQ(taken.size(), 2);
    // Checked before the last link, which the handler declines and which therefore does reach the
    // launcher.
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_EQ(openExternal(u"https://other.example/"_s), LinkOutcome::Opened);
}

} // namespace
