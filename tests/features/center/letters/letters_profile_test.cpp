// The signature profile of both families: what the cards read from it, the saved drawing with a
// new image version, and the PIN set first or changed after the old PIN or the password.
#include "features/center/core/center_api.h"
#include "features/center/letters/letter_settings_state.h"
#include "features/center/letters/reauth_sheet_state.h"
#include "features/center/letters/signature_profile_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// The path that the base "/me/documents" leads to; the base "/letters" leads to the second path
// registered in the fixture.
const QString kProfile = u"/center/api/v1/me/documents/signature-profile"_s;

// Fixture for SignatureProfileState. Both families' paths share the same handlers, profile, load
// counter and list of PIN bodies, so a test picks a family only by the base it gives to opened().
class SignatureProfile : public velto::test::ApiTest
{
protected:
    SignatureProfile() : center(*client)
    {
        signIn();
        // The same answers under both families' paths.
        for (const QString &path : {kProfile, u"/center/api/v1/letters/me/signature-profile"_s}) {
            backend.on("GET", path, [this](const RecordedRequest &, Responder r) {
                ++loads;
                r.json(200, {{"success", true}, {"data", profile}});
            });
            backend.on("PUT", path + u"/pin"_s, [this](const RecordedRequest &req, Responder r) {
                // Recorded before the answer is chosen, so a refused attempt counts as well.
                pinBodies.push_back(req.json());
                // "000000" is the one old PIN that is refused. Any other value passes, as does a
                // body without current_pin, which is what a first PIN or a password sends.
                if (req.json().value("current_pin", "") == "000000")
                    return r.json(401,
                                  {{"success", false},
                                   {"error", {{"code", "REAUTH_FAILED"}, {"message", "Salah"}}}});
                r.json(200, {{"success", true}});
            });
        }
    }

    // The base is set before load(), which needs it to choose the path. On return one load has
    // been counted, so tests expect 2 after a save that reloads.
    std::unique_ptr<letters::SignatureProfileState> opened(const QString &base = u"/me/documents"_s)
    {
        auto state = std::make_unique<letters::SignatureProfileState>(center);
        state->setBase(base);
        await(state->load());
        return state;
    }
    // Gives the keys in the body's own iteration order, and the comparison with a QStringList
    // depends on that order.
    static QStringList keysOf(const Json &body)
    {
        QStringList keys;
        for (const auto &[key, value] : body.items())
            keys << QString::fromStdString(key);
        return keys;
    }

    CenterApi center;
    // A PIN already exists by default, so runSetPin asks for confirmation unless a test changes
    // this before calling opened().
    Json profile = {{"has_signature", true}, {"has_pin", true}};
    int loads = 0;
    std::vector<Json> pinBodies;
};

TEST_F(SignatureProfile, OnlyARealTrueCountsAndTheImageCarriesItsVersion)
{
    // Values that loosely resemble a flag: the string "true", the number 1 and null. Each must
    // read as false for both the signature and the PIN.
    for (const Json &flag : {Json("true"), Json(1), Json(nullptr)}) {
        profile = {{"has_signature", flag}, {"has_pin", flag}};
        const auto state = opened();
        EXPECT_FALSE(state->hasSignature()) << flag.dump();
        EXPECT_FALSE(state->hasPin()) << flag.dump();
        EXPECT_EQ(state->imagePath(), u""_s); // no image is asked for
    }
    // The hash has 32 characters; the line keeps the first ten, "abcdef0123", and the last six,
    // "456789", with an ellipsis between them.
    profile = {{"has_signature", true}, {"signature_sha256", "abcdef0123456789abcdef0123456789"}};
    const auto state = opened(u"/letters"_s);
    // Only the start is compared, since the version after "?t=" varies.
    EXPECT_TRUE(state->imagePath().startsWith(
        u"/api/v1/letters/me/signature-profile/image?t="_s)); // the letters family's own path
    EXPECT_EQ(state->hashLine(), u"SHA-256 abcdef0123…456789"_s);
    EXPECT_EQ(state->lockText(), u""_s);
}

TEST_F(SignatureProfile, ASavedDrawingIsSentAsADataUrlAndFetchedAnew)
{
    Json sent;
    backend.on("PUT", kProfile + u"/image"_s, [&sent](const RecordedRequest &req, Responder r) {
        sent = req.json();
        r.json(200, {{"success", true}});
    });
    const auto state = opened();
    const QString before = state->imagePath();
    QSignalSpy toasts(state.get(), &letters::SignatureProfileState::toast);
    // Moves the fixture's clock between load and save, so a version taken from the time differs
    // afterwards and the new drawing gets a new path.
    env.clock.advance(std::chrono::milliseconds(5));
    // Not a real image: the bytes only have to survive base64. The escape ends at 89 because P is
    // not a hex digit.
    await(state->runSave(QByteArray("\x89PNG-bytes")));
    EXPECT_EQ(sent.value("signature_data_url", ""),
              "data:image/png;base64," + QByteArray("\x89PNG-bytes").toBase64().toStdString());
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Tanda tangan disimpan"_s);
    EXPECT_EQ(loads, 2);
    EXPECT_NE(state->imagePath(), before);

    // A cancelled pad sends nothing.
    state->saveSignature(QByteArray());
    // Still the one request from runSave above.
    EXPECT_EQ(backend.count("PUT", kProfile + u"/image"_s), 1);
}

TEST_F(SignatureProfile, TwoDifferentEntriesSendNothing)
{
    const auto state = opened();
    QSignalSpy toasts(state.get(), &letters::SignatureProfileState::toast);
    QSignalSpy haptics(state.get(), &letters::SignatureProfileState::haptic);
    QSignalSpy sheets(state.get(), &letters::SignatureProfileState::reauthRequested);
    // The two entries differ only in the last digit. setPin does this comparison, while the other
    // tests call runSetPin with a single PIN, which they can await.
    state->setPin(u"135790"_s, u"135791"_s);
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"PIN tidak sama. Coba lagi."_s);
    EXPECT_EQ(haptics.count(), 1);
    // A PIN is already set, so without the mismatch this would be the moment the sheet is asked
    // for.
    EXPECT_EQ(sheets.count(), 0);
    EXPECT_TRUE(pinBodies.empty());
}

TEST_F(SignatureProfile, AFirstPinIsSentAloneWithoutConfirmation)
{
    // has_pin false is what lets the PIN go out without the sheet.
    profile = {{"has_pin", false}};
    const auto state = opened(u"/me/documents"_s);
    QSignalSpy toasts(state.get(), &letters::SignatureProfileState::toast);
    QSignalSpy sheets(state.get(), &letters::SignatureProfileState::reauthRequested);
    await(state->runSetPin(u"135790"_s));
    ASSERT_EQ(pinBodies.size(), 1u);
    // Comparing the whole body proves that no current_pin or current_password goes along, not even
    // an empty one.
    EXPECT_EQ(pinBodies[0], Json({{"pin", "135790"}}));
    EXPECT_EQ(sheets.count(), 0);
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"PIN dibuat"_s);
    EXPECT_EQ(loads, 2);
}

TEST_F(SignatureProfile, AChangeSendsTheOldPinOrThePasswordNeverBoth)
{
    struct Case
    {
        // Plays the user on the sheet. keys lists the fields expected in the body, the secret's
        // field second, and secretKey holds the secret's expected value, not a field name.
        std::function<void(letters::ReauthSheetState *)> answer;
        QStringList keys;
        QString secretKey;
    };
    const std::vector<Case> cases{
        {[](letters::ReauthSheetState *sheet) {
             // One key press per digit; the sixth sends the PIN, with no separate confirm call as
             // the password needs.
             for (const QChar digit : u"246810"_s)
                 sheet->key(QString(digit));
         },
         {u"pin"_s, u"current_pin"_s},
         u"246810"_s},
        {[](letters::ReauthSheetState *sheet) {
             sheet->usePassword();
             sheet->confirmPassword(u"rahasia"_s);
         },
         {u"pin"_s, u"current_password"_s},
         u"rahasia"_s},
    };
    for (const Case &c : cases) {
        // The fixture's list carries over between cases, and the size check below expects only
        // this case's request.
        pinBodies.clear();
        const auto state = opened(u"/letters"_s);
        QSignalSpy toasts(state.get(), &letters::SignatureProfileState::toast);
        // Must be connected before runSetPin, which waits for the sheet's answer; with nobody
        // answering, the await could not complete.
        QObject::connect(state.get(), &letters::SignatureProfileState::reauthRequested, state.get(),
                         c.answer);
        await(state->runSetPin(u"135790"_s));
        ASSERT_EQ(pinBodies.size(), 1u);
        // Equal lists mean that exactly one secret was sent, never the PIN and the password
        // together.
        EXPECT_EQ(keysOf(pinBodies[0]), c.keys);
        EXPECT_EQ(QString::fromStdString(pinBodies[0].value(c.keys[1].toStdString(), "")),
                  c.secretKey);
        ASSERT_EQ(toasts.count(), 1);
        EXPECT_EQ(toasts[0][0].toString(), u"PIN tanda tangan diganti"_s);
    }
}

TEST_F(SignatureProfile, AWrongOldPinStaysOnTheSheetAndDismissingDoesNothing)
{
    const auto state = opened();
    const int loadsBefore = loads;
    QSignalSpy toasts(state.get(), &letters::SignatureProfileState::toast);
    QString shown;
    QObject::connect(
        state.get(), &letters::SignatureProfileState::reauthRequested, state.get(),
        [&shown](letters::ReauthSheetState *sheet) {
            for (const QChar digit : u"000000"_s)
                sheet->key(QString(digit));
            QObject::connect(sheet, &letters::ReauthSheetState::changed, sheet, [sheet, &shown] {
                // changed can fire several times. The error is read once the sheet is idle, and
                // shown is filled before dismiss(), so a further signal cannot dismiss it again.
                if (!sheet->isBusy() && !sheet->error().isEmpty() && shown.isEmpty()) {
                    shown = sheet->error();
                    sheet->dismiss();
                }
            });
        });
    // The refusal leaves the sheet open, so this completes only after the dismissal above.
    await(state->runSetPin(u"135790"_s));
    // The sheet shows its own text, not the server's "Salah".
    EXPECT_EQ(shown, u"PIN lama atau kata sandi salah"_s);
    EXPECT_EQ(pinBodies.size(), 1u);
    EXPECT_EQ(toasts.count(), 0); // dismissed: no toast, no reload
    EXPECT_EQ(loads, loadsBefore);
}

TEST_F(SignatureProfile, TheSettingsShowWhatTheRightsOpen)
{
    struct Case
    {
        // rows holds the expected titles in display order; nothing is true only when the rights
        // open neither signing, stamps nor any row.
        Json permissions;
        bool sign;
        QStringList rows;
        bool stamps;
        bool nothing;
    };
    const std::vector<Case> cases{
        {Json::array({"operational:letter:admin_numbering"}),
         false,
         {u"Penomoran & jenis surat"_s},
         false,
         false},
        {Json::array({"operational:letter:manage_templates"}),
         false,
         {u"Template surat"_s, u"Kop surat PDF"_s},
         false,
         false},
        {Json::array({"operational:letter:sign", "operational:letter:stamp_use"}),
         true,
         {},
         true,
         false},
        {Json::array(), false, {}, false, true},
    };
    for (const Case &c : cases) {
        // Each case replaces the session answer and loads it again before LetterSettingsState is
        // built, so the state sees that case's rights.
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       {{"success", true},
                        {"data", {{"user", {{"id", 101}}}, {"permissions", c.permissions}}}});
        (void)await(center.loadSession());
        const letters::LetterSettingsState rights(center);
        EXPECT_EQ(rights.canSign(), c.sign) << c.permissions.dump();
        QStringList titles;
        for (const QVariant &row : rights.adminRows())
            titles << row.toMap().value(u"title"_s).toString();
        EXPECT_EQ(titles, c.rows) << c.permissions.dump();
        EXPECT_EQ(rights.showStamps(), c.stamps) << c.permissions.dump();
        EXPECT_EQ(rights.nothing(), c.nothing) << c.permissions.dump();
        // The session's user has only an id, so the name falls back to "Saya".
        EXPECT_EQ(rights.userName(), u"Saya"_s);
    }
    // Without the right to sign, no profile is asked for.
    loads = 0;
    letters::SignatureProfileState state(center);
    state.setBase(u"/letters"_s);
    // Set before load(), which then counts as loaded without a request. The fixture's profile says
    // has_signature true, so the false below also shows that no answer was read.
    state.setActive(false);
    await(state.load());
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(state.isLoaded());
    EXPECT_FALSE(state.hasSignature());
}

// A plain TEST, since pinEntryError is static and needs no backend. An empty result means valid;
// the cases lie one digit either side of six, then a letter among six characters, then no input.
TEST(SignaturePinEntry, SixDigitsExactly)
{
    for (const auto &[text, error] :
         std::vector<std::pair<QString, QString>>{{u"123456"_s, u""_s},
                                                  {u"12345"_s, u"PIN harus 6 digit"_s},
                                                  {u"1234567"_s, u"PIN harus 6 digit"_s},
                                                  {u"12a456"_s, u"PIN harus 6 digit"_s},
                                                  {u""_s, u"PIN harus 6 digit"_s}})
        EXPECT_EQ(letters::SignatureProfileState::pinEntryError(text), error) << text.toStdString();
}

} // namespace
