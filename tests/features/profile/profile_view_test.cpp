#include "features/profile/password_card_state.h"
#include "features/profile/profile_edit_screen_state.h"
#include "features/profile/profile_screen_state.h"
#include "tests/features/profile/profile_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

class ProfileViewTest : public velto::profile::test::ProfileTest
{
protected:
    ProfileViewTest()
    {
        backend.onJson("GET", u"/devices"_s, 200,
                       {{"devices",
                         {{{"id", "d1"}, {"device", "Laptop"}, {"current", true}},
                          {{"id", "d2"}, {"device", "Ponsel"}, {"current", false}}}}});
        backend.onJson("GET", u"/profile"_s, 200,
                       {{"profile", {{"username", "dewi"}, {"name", "Dewi Lestari"}}},
                        {"security", {{"hasPassword", true}}}});
    }
    ~ProfileViewTest() override { EXPECT_TRUE(qml.noWarnings()); }

    QmlSmoke qml;
};

TEST_F(ProfileViewTest, ProfileTabShowsTheAccountTheDevicesAndTheSignOut)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileScreen.qml"_s),
                         {QSize(1000, 1400), {{u"route"_s, QVariantMap()}}}));
    auto *state = qobject_cast<velto::profile::ProfileScreenState *>(qml.find(u"profileState"_s));
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(qml.waitFor([&] { return state->devices().size() == 2; }));
    qml.keepScreenshot(u"profile-tab"_s);
    EXPECT_EQ(qml.text(u"profileTitle"_s), u"Profil"_s);
    EXPECT_EQ(qml.text(u"profileName"_s), u"Dewi Lestari"_s);
    EXPECT_EQ(qml.text(u"profileRole"_s), u"Internal VELTO"_s);
    EXPECT_EQ(qml.text(u"profileEdit"_s), u"Ubah profil, foto & kanal login"_s);
    EXPECT_EQ(qml.text(u"profileSignOut"_s), u"Keluar dari Velto Duz"_s);
    EXPECT_TRUE(qml.item(u"devicesCard"_s)->isVisible());
}

TEST_F(ProfileViewTest, EditorShowsTheFormAndThePasswordCard)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileEditScreen.qml"_s),
                         {QSize(800, 1800), {}}));
    auto *editor =
        qobject_cast<velto::profile::ProfileEditScreenState *>(qml.find(u"profileEditState"_s));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(qml.waitFor([&] { return editor->isLoaded(); }));
    qml.keepScreenshot(u"profile-editor"_s);
    EXPECT_EQ(qml.text(u"profileSave"_s), u"Simpan"_s);
    EXPECT_EQ(qml.text(u"saveProfile"_s), u"Simpan profil"_s);
    EXPECT_EQ(qml.text(u"changePhoto"_s), u"Ganti foto"_s);
    EXPECT_EQ(qml.property(u"fieldUsername"_s, "text").toString(), u"dewi"_s);
    EXPECT_EQ(qml.text(u"submitPassword"_s), u"Ganti kata sandi"_s);
    EXPECT_TRUE(qml.item(u"currentPassword"_s)->isVisible());
}

} // namespace
