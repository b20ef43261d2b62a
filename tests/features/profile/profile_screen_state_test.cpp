/*
 * Tests the state behind the profile tab: the account summary, the device list with revoking, the
 * tour replay and the sign-out. The account comes from the /me answer used when the base fixture
 * signed in, so a test that needs another user must hand it to the base constructor, as the second
 * fixture does. Device tests go through loadDevices(), which registers an answer, starts the load
 * and waits for it to end. Confirmations and failures arrive as toast pairs of text and failure
 * flag.
 */
#include "features/profile/profile_screen_state.h"

#include "core/auth/me.h"
#include "tests/features/profile/profile_fixture.h"
#include "widgets/onboarding_tour.h"

using namespace Qt::Literals::StringLiterals;
using velto::core::DidIzer;
using velto::core::Json;
using velto::profile::ProfileScreenState;

namespace {

class ProfileScreenTest : public velto::profile::test::ProfileTest
{
protected:
    ProfileScreenTest()
    {
        QObject::connect(&screen, &ProfileScreenState::toast,
                         [this](const QString &text, bool bad) {
                             toasts.append({text, bad});
                         });
    }
    // The tour is one instance for the whole process, so a test that opened it would otherwise
    // leave it open for the next. This runs before the base destructor takes the settings away.
    ~ProfileScreenTest() override { velto::core::OnboardingTour::instance().close(); }

    // Registering comes before the call so that the load meets this answer. The wait works because
    // the loading flag is already up when screen.loadDevices() returns; it ends on failure too,
    // which the error test uses.
    void loadDevices(const Json &answer)
    {
        backend.onJson("GET", u"/devices"_s, 200, answer);
        screen.loadDevices();
        waitFor([&] { return !screen.devicesLoading(); });
    }

    ProfileScreenState screen{*api, *auth};
    QList<std::pair<QString, bool>> toasts;
};

TEST_F(ProfileScreenTest, RoleChipPrefersAdminOverInternal)
{
    // All four combinations of the two flags are listed. The first row decides the order: with
    // both set, the admin label wins.
    const std::tuple<bool, bool, QString> cases[] = {
        {true, true, u"Administrator"_s},
        {true, false, u"Administrator"_s},
        {false, true, u"Internal VELTO"_s},
        {false, false, u"Tenaga projek"_s},
    };
    for (const auto &[admin, internal, label] : cases) {
        DidIzer user;
        user.admin = admin;
        user.internal = internal;
        EXPECT_EQ(ProfileScreenState::roleLabel(user), label);
    }
}

TEST_F(ProfileScreenTest, DataLinesShowPlusBeforeThePhoneAndDashesForGaps)
{
    ASSERT_TRUE(screen.hasAccount());
    const QVariantMap account = screen.account();
    // The initials are the first letters of the two words in "Dewi Lestari".
    EXPECT_EQ(account[u"initials"_s], u"DL"_s);
    EXPECT_EQ(account[u"role"_s], u"Internal VELTO"_s);
    EXPECT_EQ(account[u"department"_s], u""_s); // no department chip
    QStringList lines;
    for (const QVariant &item : screen.items()) {
        const QVariantMap line = item.toMap();
        lines << line[u"label"_s].toString() + u'=' + line[u"value"_s].toString();
    }
    // Comparing the whole list pins the order of the lines too. The stored phone "6281234" is
    // shown as "+6281234".
    EXPECT_EQ(lines, QStringList({u"Username=dewi"_s, u"WhatsApp=+6281234"_s, u"Posisi=Staf"_s,
                                  u"Departemen / projek=—"_s, u"Kode Diradiv=—"_s}));
}

// A separate fixture is needed because the user is fixed once the base constructor has signed in;
// changing the /me answer in a test body would come too late for that.
class ProfileScreenPlusTest : public velto::profile::test::ProfileTest
{
protected:
    ProfileScreenPlusTest() : ProfileTest(withPhone()) {}
    static Json withPhone()
    {
        Json user = defaultUser();
        user["phone"] = "+62 812 3456";
        return user;
    }
    ProfileScreenState screen{*api, *auth};
};

TEST_F(ProfileScreenPlusTest, NumberWithItsOwnPlusGetsNoSecondOne)
{
    ASSERT_TRUE(screen.hasAccount());
    // Index 1 is the WhatsApp line, which follows the username.
    EXPECT_EQ(screen.items().at(1).toMap()[u"value"_s].toString(), u"+62 812 3456"_s);
}

TEST_F(ProfileScreenTest, DevicesMarkTheCurrentOneAndNameTheNamelessOnes)
{
    // The first device has null times and the second lacks those keys altogether; both forms must
    // be accepted.
    loadDevices({{"devices",
                  {{{"id", "d1"},
                    {"device", "Laptop"},
                    {"platform", "windows"},
                    {"current", true},
                    {"lastSeen", nullptr},
                    {"since", nullptr}},
                   {{"id", "d2"}, {"device", ""}, {"platform", "ios"}, {"current", false}}}}});
    const QVariantList devices = screen.devices();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_EQ(devices[0].toMap()[u"title"_s], u"Laptop · perangkat ini"_s);
    EXPECT_TRUE(devices[0].toMap()[u"current"_s].toBool());
    EXPECT_EQ(devices[1].toMap()[u"title"_s], u"Perangkat"_s);
    EXPECT_TRUE(devices[1].toMap()[u"ios"_s].toBool());
    // The question uses the bare device name, without the "perangkat ini" suffix that the list
    // title carries.
    EXPECT_EQ(screen.revokeTitle(u"d1"_s), u"Cabut akses Laptop?"_s);
    EXPECT_EQ(screen.revokeTitle(u"d2"_s), u"Cabut akses perangkat ini?"_s);
}

TEST_F(ProfileScreenTest, OnlyPhonesShowAPhoneIcon)
{
    const std::vector<std::pair<const char *, QString>> cases{
        {"ios", u"phone_iphone"_s}, {"android", u"smartphone"_s}, {"windows", u"computer"_s},
        {"web", u"computer"_s},     {"linux", u"computer"_s},     {"", u"smartphone"_s}};
    Json list = Json::array();
    for (const auto &[platform, glyph] : cases)
        list.push_back({{"id", platform}, {"device", "P"}, {"platform", platform}});
    loadDevices({{"devices", list}});
    const QVariantList devices = screen.devices();
    // The sizes must match before the loop, which pairs devices and cases by index and so also
    // relies on the list keeping the server's order.
    ASSERT_EQ(devices.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(devices[i].toMap()[u"glyph"_s].toString(), cases[i].second) << cases[i].first;
}

TEST_F(ProfileScreenTest, AnswerWithoutADeviceListIsAFailure)
{
    // The answer is a 200 with valid JSON but without the "devices" key. It has to surface as an
    // error, since an empty list would claim that no device is signed in.
    loadDevices({{"items", Json::array()}});
    EXPECT_FALSE(screen.devicesError().isEmpty());
    EXPECT_TRUE(screen.devices().isEmpty());
}

TEST_F(ProfileScreenTest, RevokeEncodesTheIdAsOneSegmentAndReloadsEvenAfterAFailure)
{
    loadDevices({{"devices", {{{"id", "a/../b?x=1"}, {"device", "Tab"}}}}});
    // A prefix route is used because the encoded id is part of the path.
    backend.onPrefix("POST", u"/devices/"_s, [](const auto &, velto::test::Responder r) {
        r.json(500, {{"error", "Gagal mencabut."}});
    });
    backend.clearRequests();
    screen.revoke(u"a/../b?x=1"_s);
    // The log was just cleared, so one GET means the list was fetched again after the revoke had
    // failed.
    waitFor([&] { return backend.count("GET", u"/devices"_s) == 1; });
    ASSERT_GE(backend.requests().size(), 2);
    // Each "/" turns into %2F, "?" into %3F and "=" into %3D, while the dots stay. Left as it is,
    // the id would split into several path segments and start a query.
    EXPECT_EQ(backend.requests()[0].path, u"/devices/a%2F..%2Fb%3Fx%3D1/revoke"_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts[0].second);

    // Registering the same prefix again replaces the 500 answer for the second attempt.
    backend.onPrefix("POST", u"/devices/"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"ok", true}});
    });
    screen.revoke(u"a/../b?x=1"_s);
    waitFor([&] { return toasts.size() == 2; });
    EXPECT_EQ(toasts[1], std::pair(u"Akses perangkat dicabut."_s, false));
}

TEST_F(ProfileScreenTest, ReplayingTheTourForgetsTipsAndOpensIt)
{
    // Gives the replay something to forget; with no tip stored the empty list below would prove
    // nothing.
    settings.markTipSeen(u"tip-a"_s);
    screen.replayTour();
    auto &tour = velto::core::OnboardingTour::instance();
    EXPECT_TRUE(tour.isOpen());
    EXPECT_EQ(tour.index(), 0);
    EXPECT_TRUE(settings.tipsSeen().isEmpty());
    // The tour counts as done for this user, keyed by the "sub" of the account, while it is still
    // open at its first step.
    EXPECT_TRUE(settings.tourDone(u"u-dewi"_s));
}

TEST_F(ProfileScreenTest, SignOutReachesTheServerAndLeavesNoAccount)
{
    backend.onJson("POST", u"/auth/logout"_s, 200, {{"ok", true}});
    screen.signOut();
    // Sign-out finishes later; the account disappearing marks its end, and the request count and
    // the session are read after that.
    waitFor([&] { return !screen.hasAccount(); });
    EXPECT_EQ(backend.count("POST", u"/auth/logout"_s), 1);
    EXPECT_FALSE(client->hasSession());

    // Signed out, the tour replay does nothing and keeps what is stored.
    settings.markTipSeen(u"tip-b"_s);
    screen.replayTour();
    EXPECT_EQ(settings.tipsSeen(), QStringList({u"tip-b"_s}));
}

} // namespace
