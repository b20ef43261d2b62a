/*
 * Loads the profile feature's QML pages against the fake back-end, drives them with keys and
 * signals, and reads texts, properties and recorded requests. Items are looked up by name, and the
 * state objects found in a page give the tests a C++ view of the data it shows. A page asks for
 * its data by itself, so answers are registered before it is loaded, and tests wait for the state
 * or an item to appear before relying on it. QML warnings raised along the way fail the test as
 * well.
 */
#include "features/profile/password_card_state.h"
#include "features/profile/profile_edit_screen_state.h"
#include "features/profile/profile_screen_state.h"
#include "tests/features/profile/profile_fixture.h"
#include "tests/support/qml_smoke.h"

#include "core/platform/file_picker.h"
#include "core/theme/velto_palette.h"
#include "features/profile/avatar_crop_state.h"
#include "features/profile/channels_card_state.h"
#include "widgets/velto_one_app_state.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

class ProfileViewTest : public velto::profile::test::ProfileTest
{
protected:
    ProfileViewTest()
    {
        // These are default answers. A test that needs another profile document registers the
        // route again before it loads its page.
        backend.onJson("GET", u"/devices"_s, 200,
                       {{"devices",
                         {{{"id", "d1"}, {"device", "Laptop"}, {"current", true}},
                          {{"id", "d2"}, {"device", "Ponsel"}, {"current", false}}}}});
        backend.onJson("GET", u"/profile"_s, 200,
                       {{"profile", {{"username", "dewi"}, {"name", "Dewi Lestari"}}},
                        {"security", {{"hasPassword", true}}}});
    }
    // Checked here so that warnings from the whole test body count; qml is destroyed after this
    // body has run. ASSERT macros cannot be used in a destructor, hence EXPECT.
    ~ProfileViewTest() override { EXPECT_TRUE(qml.noWarnings()); }

    QmlSmoke qml;
};

TEST_F(ProfileViewTest, ProfileTabShowsTheAccountTheDevicesAndTheSignOut)
{
    // The part from "+" on must not be shown: "2.3.1+45" appears as "v2.3.1" below. The version
    // belongs to the whole process, so it is reset at the end of the test.
    QCoreApplication::setApplicationVersion(u"2.3.1+45"_s);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileScreen.qml"_s),
                         {QSize(1000, 1400), {{u"route"_s, QVariantMap()}}}));
    auto *state = qobject_cast<velto::profile::ProfileScreenState *>(qml.find(u"profileState"_s));
    ASSERT_NE(state, nullptr);
    // The page exists before its devices do, so the wait for both rows comes before the
    // screenshot.
    EXPECT_TRUE(qml.waitFor([&] { return state->devices().size() == 2; }));
    qml.keepScreenshot(u"profile-tab"_s);
    EXPECT_EQ(qml.text(u"profileTitle"_s), u"Profil"_s);
    EXPECT_EQ(qml.text(u"profileName"_s), u"Dewi Lestari"_s);
    EXPECT_EQ(qml.text(u"profileRole"_s), u"Internal VELTO"_s);
    EXPECT_EQ(qml.text(u"profileEdit"_s), u"Ubah profil, foto & kanal login"_s);
    EXPECT_EQ(qml.text(u"profileSignOut"_s), u"Keluar dari Velto Duz"_s);
    EXPECT_EQ(qml.text(u"profileVersion"_s), u"Velto Duz v2.3.1"_s);
    EXPECT_TRUE(qml.item(u"devicesCard"_s)->isVisible());
    QCoreApplication::setApplicationVersion({});
}

// "Privasi & akun": the birthday switch once the choice is known, the policy link.
TEST_F(ProfileViewTest, PrivacyCardShowsTheBirthdaySwitchAndThePolicy)
{
    backend.onJson("GET", u"/engage/prefs"_s, 200, {{"celebrationsOptOut", true}});
    // Being set is what counts, so even the value "0" selects the dark palette.
    const bool dark = qEnvironmentVariableIsSet("VELTO_SCREENSHOT_DARK");
    // Chosen before the loop so that both pages are loaded with these colours. The palette is
    // shared by the process, which is why the test ends by going back to light.
    velto::core::VeltoColors::use(dark);
    for (const int width : {1280, 420}) {
        // Each width gets a fresh loader of its own. The fixture's destructor checks qml and not
        // this one, so the warnings are checked at the end of each round.
        QmlSmoke view;
        ASSERT_TRUE(view.load(QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileScreen.qml"_s),
                              {QSize(width, 2400), {{u"route"_s, QVariantMap()}}}));
        ASSERT_TRUE(view.waitFor([&] { return view.item(u"birthdaySwitch"_s) != nullptr; }));
        // The switch stands for opting out: "celebrationsOptOut" true gives a checked switch.
        EXPECT_TRUE(view.item(u"birthdaySwitch"_s)->property("checked").toBool());
        EXPECT_TRUE(view.item(u"privacyPolicyRow"_s)->isVisible());
        view.keepScreenshot(u"profile-privacy-"_s + QString::number(width) +
                            (dark ? u"-dark"_s : u"-light"_s));
        EXPECT_TRUE(view.noWarnings());
    }
    velto::core::VeltoColors::use(false);
}

// A row reached with the keyboard keeps its focus while what it started runs: it takes no second
// press meanwhile, and the switch turns once the answer is in.
TEST_F(ProfileViewTest, ABusyRowKeepsTheKeyboardFocusAndTakesNoSecondPress)
{
    // The switch starts off with this GET, and the PUT answer below turns it on, so a checked
    // switch later means that the PUT was answered.
    backend.onJson("GET", u"/engage/prefs"_s, 200, {{"celebrationsOptOut", false}});
    backend.onJson("PUT", u"/engage/prefs"_s, 200, {{"celebrationsOptOut", true}});
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileScreen.qml"_s),
                         {QSize(1000, 2400), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"birthdaySwitch"_s) != nullptr; }));
    QQuickItem *row = qml.item(u"birthdayRow"_s);
    ASSERT_NE(row, nullptr);
    // The row takes the focus, not the switch inside it, and the Space keys below are handled by
    // the row.
    row->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(row->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Space);
    // Sent straight after the first press, with no wait for the answer in between. If it were
    // accepted, a second PUT would show up in the count below.
    QTest::keyClick(qml.window(), Qt::Key_Space);
    EXPECT_TRUE(row->hasActiveFocus());
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *toggle = qml.item(u"birthdaySwitch"_s);
        return toggle && toggle->property("checked").toBool();
    }));
    // Counts by method alone, whatever the path, so a PUT to another route would be noticed too.
    const auto puts = [&] {
        int count = 0;
        for (const auto &request : backend.requests())
            count += request.method == "PUT" ? 1 : 0;
        return count;
    };
    // Waits for at least one PUT and leaves the exact number to the next line, so two of them show
    // as a wrong count and not as a timeout.
    EXPECT_TRUE(qml.waitFor([&] { return puts() > 0; }));
    EXPECT_EQ(puts(), 1);
}

// The PIN dialog is typed through at the keyboard: it opens with the first field taking the
// keys, Enter goes on to the second, and Enter there saves (here refused: the two differ).
TEST_F(ProfileViewTest, ThePinDialogIsTypedThroughWithEnter)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileScreen.qml"_s),
                         {QSize(1000, 2400), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pinRow"_s) != nullptr; }));
    ASSERT_TRUE(qml.click(qml.item(u"pinRow"_s)));
    QQuickItem *first = nullptr;
    // The field is looked up again on each poll because it may not exist until the dialog is open.
    // The pointer found last is kept for the checks further down.
    ASSERT_TRUE(qml.waitFor([&] {
        first = qml.item(u"pinFirst"_s);
        return first && first->hasActiveFocus();
    }));
    // Sends the digits to the window and not to a named field, so they land in whatever holds the
    // focus. That is how the test notices a field that did not take the keys.
    const auto type = [&](const char *digits) {
        for (const char *c = digits; *c; ++c)
            QTest::keyClick(qml.window(), *c);
    };
    type("123456");
    QTest::keyClick(qml.window(), Qt::Key_Return);
    QQuickItem *second = qml.item(u"pinSecond"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->hasActiveFocus());
    // The first field still holds exactly its six digits after Enter has moved the focus on.
    EXPECT_EQ(first->property("text").toString(), u"123456"_s);
    // Six digits again, so the length rule is met and the difference from "123456" is what causes
    // the refusal.
    type("654321");
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"pinProblem"_s).size() > 0; }));
    EXPECT_EQ(qml.text(u"pinProblem"_s), u"PIN harus 6 angka dan sama."_s);
    // The refusal leaves the dialog open with the second field in place, ready for another try.
    EXPECT_TRUE(second->isVisible());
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
    // The fixture's document says that a password exists, so the button offers to change it and
    // the field for the current one is visible.
    EXPECT_EQ(qml.text(u"submitPassword"_s), u"Ganti kata sandi"_s);
    EXPECT_TRUE(qml.item(u"currentPassword"_s)->isVisible());
}

// An edited field asks before Escape drops it; kept editing, nothing is left; unedited, Escape
// leaves at once.
TEST_F(ProfileViewTest, EscapeOnAnEditedProfileAsksFirst)
{
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileEditScreen.qml"_s),
                         {QSize(800, 1000), {}}));
    auto *editor =
        qobject_cast<velto::profile::ProfileEditScreenState *>(qml.find(u"profileEditState"_s));
    ASSERT_TRUE(qml.waitFor([&] { return editor->isLoaded(); }));
    // The signal is named by text because the page is held here as a plain QObject, which has no
    // closeRequested member to point at.
    QSignalSpy closes(qml.root(), SIGNAL(closeRequested()));
    QObject *dialog = qml.find(u"profileLeaveDialog"_s);
    ASSERT_NE(dialog, nullptr);
    auto *page = qobject_cast<QQuickItem *>(qml.root());
    // Key events go to the focused item, so the page needs the focus for Escape to reach its
    // handler.
    page->forceActiveFocus();

    // Read from the loaded editor and not written out, so that restoring it later matches exactly
    // what the editor compares with.
    const QString original = editor->bio();
    editor->setBio(u"Suka mendaki"_s);
    EXPECT_TRUE(editor->property("dirty").toBool());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
    // Looked at after the dialog has opened, so a page that asked and closed at the same time
    // would be caught.
    EXPECT_EQ(closes.count(), 0);
    QMetaObject::invokeMethod(qml.item(u"confirmCancel"_s), "clicked");
    // Waits for "visible" because a Qt Quick popup stays visible while its exit transition runs.
    // The dialog has to be gone before the next Escape, or it could take that key itself.
    ASSERT_TRUE(qml.waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(closes.count(), 0);
    EXPECT_EQ(editor->bio(), u"Suka mendaki"_s);

    editor->setBio(original);
    // The state follows from comparing the text with the loaded one, so putting the old text back
    // makes the form clean again.
    EXPECT_FALSE(editor->property("dirty").toBool());
    // The dialog had taken the focus, so it is given back before the second Escape.
    page->forceActiveFocus();
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_TRUE(qml.waitFor([&] { return closes.count() == 1; }));
    EXPECT_FALSE(dialog->property("visible").toBool());
}

TEST_F(ProfileViewTest, PhotoChangeGoesFromTheSourceSheetThroughTheCropToTheUpload)
{
    QTemporaryDir folder;
    const QString photo = folder.filePath(u"foto.jpg"_s);
    // Landscape on purpose: at 900 by 600 the height is the shorter side, which the crop check
    // below builds on.
    QImage picture(900, 600, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(photo, "JPEG"));
    velto::core::FakeFilePicker picker;
    // Queues the chosen path in advance, so that opening the gallery gives this file without a
    // real dialog. The fake is installed before the page is loaded.
    picker.answers.push_back({photo});
    velto::core::FilePicker::setInstance(&picker);
    backend.onJson("POST", u"/profile/avatar"_s, 200, {{"picture", "https://x/a.jpg"}});

    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileEditScreen.qml"_s),
                         {QSize(800, 1000), {}}));
    auto *editor =
        qobject_cast<velto::profile::ProfileEditScreenState *>(qml.find(u"profileEditState"_s));
    ASSERT_TRUE(qml.waitFor([&] { return editor->isLoaded(); }));
    QMetaObject::invokeMethod(qml.item(u"changePhoto"_s), "clicked");
    // The entries of the source sheet appear some time after the click, so the test waits for one
    // before it uses them.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"avatarSourceGallery"_s) != nullptr; }));
    EXPECT_EQ(qml.property(u"avatarSourceCamera"_s, "title").toString(), u"Ambil foto"_s);
    QMetaObject::invokeMethod(qml.item(u"avatarSourceGallery"_s), "activated");

    auto *crop = qobject_cast<velto::profile::AvatarCropState *>(qml.find(u"avatarCropState"_s));
    ASSERT_NE(crop, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return crop->hasImage(); }, std::chrono::seconds(10)));
    // Having an image is not enough: the crop page must also be fully open before its button is
    // used.
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.property(u"avatarCropScreen"_s, "opened").toBool(); }));
    qml.keepScreenshot(u"avatar-crop"_s);
    // The 600 pixels of height are scaled to the crop side, so the width becomes 1.5 times the
    // side and reaches past the square. No empty strip is left above or below.
    EXPECT_EQ(crop->drawnHeight(), crop->side()) << "a landscape photo fills the height";
    QMetaObject::invokeMethod(qml.item(u"avatarCropUse"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("POST", u"/profile/avatar"_s) == 1; },
                            std::chrono::seconds(10)));
    velto::core::FilePicker::setInstance(nullptr);
    const auto parts = backend.requests().last().multipart();
    ASSERT_EQ(parts.size(), 1U);
    // The upload is a square of fixed size, even though a square cut from this picture has at most
    // 600 pixels a side and is therefore enlarged.
    EXPECT_EQ(QImage::fromData(parts[0].data, "JPEG").size(), QSize(720, 720));
    EXPECT_TRUE(qml.waitFor([&] { return !editor->isPhotoBusy(); }));
}

TEST_F(ProfileViewTest, EditorListsTheLinkedChannels)
{
    // Replaces the fixture's document. Telegram is marked as unavailable, one passkey is counted,
    // and WhatsApp has no entry at all, which must still give a row with a usable action.
    backend.onJson("GET", u"/profile"_s, 200,
                   {{"profile", {{"username", "dewi"}, {"email", "dewi@velto.id"}}},
                    {"channels",
                     {{"email", {{"linked", true}, {"value", "dewi@velto.id"}}},
                      {"telegram", {{"available", false}}}}},
                    {"security", {{"hasPassword", true}, {"passkeys", 1}}}});
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Profile/ProfileEditScreen.qml"_s),
                         {QSize(800, 2400), {}}));
    auto *editor =
        qobject_cast<velto::profile::ProfileEditScreenState *>(qml.find(u"profileEditState"_s));
    ASSERT_TRUE(qml.waitFor([&] { return editor->isLoaded(); }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"channelRow_password"_s) != nullptr; }));
    // Repeated rows live in the visual tree only.
    const auto shown = [&](const QString &name, const char *property) {
        QQuickItem *item = qml.item(name);
        return item ? item->property(property) : QVariant();
    };
    EXPECT_EQ(shown(u"channelRow_email"_s, "subtitle").toString(), u"dewi@velto.id"_s);
    // An email that is already linked is offered for change; linking is for channels without a
    // value, as the WhatsApp sheet below shows.
    EXPECT_EQ(shown(u"channelAction_email"_s, "text").toString(), u"Ganti"_s);
    EXPECT_EQ(shown(u"channelRow_telegram"_s, "subtitle").toString(),
              u"Bot Telegram belum dikonfigurasi"_s);
    EXPECT_FALSE(shown(u"channelAction_telegram"_s, "enabled").toBool());
    // The number comes from "passkeys" in the security part, not from the list of channels.
    EXPECT_EQ(shown(u"channelRow_passkey"_s, "subtitle").toString(),
              u"1 passkey aktif · kelola di halaman Profil"_s);

    QMetaObject::invokeMethod(qml.item(u"channelAction_whatsapp"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return qml.property(u"otpLinkSheet"_s, "opened").toBool(); }));
    EXPECT_EQ(qml.text(u"otpSheetTitle"_s), u"Tautkan nomor WhatsApp"_s);
    EXPECT_EQ(qml.text(u"otpStartWa"_s), u"Verifikasi lewat WhatsApp"_s);
    qml.keepScreenshot(u"profile-channels-sheet"_s);

    // A failure of the card reaches the window as a failure toast, not as a plain one.
    QStringList toasts;
    using velto::core::VeltoOneAppState;
    // A leading "!" stands for the failure flag, so one list comparison checks text, order and
    // kind of toast together.
    QObject::connect(
        &VeltoOneAppState::instance(), &VeltoOneAppState::toastRequested, qml.window(),
        [&](const QString &text, bool bad) { toasts << (bad ? u"!"_s : u""_s) + text; });
    // Emits the card's own signal, so the path from the card to the window is tested without
    // having to provoke a server failure. The list is compared without a wait, since the toasts
    // are passed on directly.
    Q_EMIT editor->channels()->toast(u"Google belum dapat ditautkan."_s, true);
    Q_EMIT editor->channels()->toast(u"Email terverifikasi & tertaut"_s, false);
    EXPECT_EQ(toasts, (QStringList{u"!Google belum dapat ditautkan."_s,
                                   u"Email terverifikasi & tertaut"_s}));
}

} // namespace
