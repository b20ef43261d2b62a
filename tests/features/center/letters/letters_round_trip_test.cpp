// A letter handed to QML and back, the way the letters screens hand it on (a page's argument set
// as the state's property, an invokable called with the record): the requests it makes keep the
// server's integers ("/letters/501/pdf", "user_id": "7"), and its texts read "· v1".
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/letters/disposition_sheet_state.h"
#include "features/center/letters/reauth_sheet_state.h"
#include "features/center/letters/reject_flow_state.h"
#include "features/center/letters/sign_letter_state.h"
#include "features/center/letters/signers_model.h"
#include "features/center/letters/stamp_designer_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/through_qml.h"
#include "tools/demo_backend/demo_letters.h"

#include <QCryptographicHash>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::core::toVariant;
using velto::test::bigId;
using velto::test::handFromQml;
using velto::test::kBigId;
using velto::test::kBigId2;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// Passes a record through QML into a state, lets the state make its requests to the fake back-end,
// and checks the paths and bodies that were recorded. An id held as a number must come out digit
// for digit, so the tests compare text rather than numbers.
class LettersRoundTrip : public velto::test::ApiTest
{
protected:
    // The center member is built before this body runs, so its address can be installed as the
    // shared instance here. The answers common to the tests are registered before a test makes its
    // state.
    LettersRoundTrip() : center(*client)
    {
        signIn();
        CenterApi::setInstance(&center);
        // User 101 is also the signer in the signing test's letter, so the two ids have to change
        // together.
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true},
             {"data",
              {{"user", {{"id", 101}}},
               {"permissions", {"operational:letter:sign", "operational:letter:edit"}}}}});
        backend.onJson("GET", u"/center/api/v1/letters/me/signature-profile"_s, 200,
                       {{"success", true}, {"data", {{"has_signature", true}, {"has_pin", true}}}});
        backend.onJson("GET", u"/center/api/v1/letters/stamps"_s, 200,
                       {{"success", true}, {"data", Json::array()}});
    }
    // The body of a destructor runs before the members are destroyed, so the shared pointer is
    // cleared while center still exists.
    ~LettersRoundTrip() override { CenterApi::setInstance(nullptr); }

    // The paths of the requests made so far, after the Center's base.
    QStringList paths(const QByteArray &method) const
    {
        // Keeps the order in which the requests were made. The prefix is cut by its length without
        // being compared: "/center/api/v1/letters/1" gives "/letters/1".
        QStringList out;
        for (const auto &request : backend.requests())
            if (request.method == method)
                out.append(request.path.mid(QStringLiteral("/center/api/v1").size()));
        return out;
    }
    const velto::test::RecordedRequest *last(const QByteArray &method, const QString &path) const
    {
        // The loop runs on after a match, so the latest request wins, and null means there was
        // none. The pointer leads into the back-end's own record, so read it before more requests
        // are made.
        const velto::test::RecordedRequest *found = nullptr;
        for (const auto &request : backend.requests())
            if (request.method == method && request.path == u"/center/api/v1"_s + path)
                found = &request;
        return found;
    }

    CenterApi center;
};

TEST_F(LettersRoundTrip, TheSigningScreenAsksForTheLettersOwnPdfAndShowsItsVersion)
{
    const QByteArray pdf = velto::demo::demoPdf({u"Surat"_s});
    // The served bytes are the ones hashed for the letter below, which is what lets the hash card
    // reach "ok". The handler holds its own copy of them.
    backend.on("GET", u"/center/api/v1/letters/"_s + bigId() + u"/pdf"_s,
               [pdf](const auto &, Responder r) { r.bytes(200, pdf, "application/pdf"); });
    const Json letter = {
        {"id", kBigId},
        {"subject", "Undangan rapat"},
        {"current_version", 1},
        {"current_pdf_sha256",
         QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex().toStdString()},
        {"signers",
         Json::array({{{"user_id", 101},
                       {"placement", {{"page", 1}, {"x", 60}, {"y", 80}, {"w", 30}, {"h", 8}}}}})}};
    letters::SignLetterState state(center);
    // SignLetterScreen: the page's "letter" argument set on its state when it is made.
    handFromQml(state, toVariant(letter), u"state.base = '/letters'; state.letter = record"_s);
    (void)QTest::qWaitFor([&] { return !state.hash().isEmpty(); }, 5000);
    // A wait that timed out is not reported itself; it shows as a failure here. The filter drops
    // the other GETs, and comparing the whole list also proves the PDF was asked for once.
    EXPECT_EQ(paths("GET").filter(u"/pdf"_s), QStringList{u"/letters/"_s + bigId() + u"/pdf"_s});
    // JavaScript numbers are floating point, so this guards against the version 1 coming back as
    // "v1.0".
    EXPECT_TRUE(state.hash().value(u"line"_s).toString().endsWith(u" · v1"_s))
        << state.hash().value(u"line"_s).toString().toStdString();
    EXPECT_EQ(state.hash().value(u"state"_s), u"ok"_s);
}

TEST_F(LettersRoundTrip, TheSignersEditorSendsTheSignersIdsAsTheServerSentThem)
{
    const QString signers = u"/letters/"_s + bigId() + u"/signers"_s;
    backend.onJson("PUT", u"/center/api/v1"_s + signers, 200,
                   {{"success", true}, {"data", Json::object()}});
    // One small and one large id: the small one shows a stray ".0", the large one shows lost
    // digits.
    const Json letter = {
        {"id", kBigId},
        {"signing_mode", "sequential"},
        {"signers",
         Json::array(
             {{{"user_id", 7}, {"signer_name", "Ani"}, {"role_label", "Direktur"}},
              {{"user_id", kBigId2}, {"signer_name", "Budi"}, {"role_label", "Manajer"}}})}};
    letters::SignersEditorState editor(center);
    // SignersEditorScreen: the letter set on the editor, then "Simpan".
    handFromQml(editor, toVariant(letter), u"state.letter = record; state.save()"_s);
    (void)QTest::qWaitFor([&] { return last("PUT", signers) != nullptr; }, 5000);
    const auto *put = last("PUT", signers);
    // Stops the test before the null pointer is used, and prints the PUT paths that were made
    // instead.
    ASSERT_NE(put, nullptr) << paths("PUT").join(u", "_s).toStdString();
    const Json body = put->json();
    ASSERT_EQ(body["signers"].size(), 2u);
    // The number 7 is sent as the text "7".
    EXPECT_EQ(body["signers"][0]["user_id"], "7");
    EXPECT_EQ(body["signers"][1]["user_id"], QString::number(kBigId2).toStdString());
}

TEST_F(LettersRoundTrip, ARejectionGoesToTheLetterThatWasOpen)
{
    backend.onJson("POST", u"/center/api/v1/letters/"_s + bigId() + u"/reject"_s, 200,
                   {{"success", true}, {"data", Json::object()}});
    letters::RejectFlowState flow(center);
    // Connected before proceed is called, because the sheet is handed out while the rejection
    // runs. The sixth digit submits the PIN, so no further call is needed.
    QObject::connect(&flow, &letters::RejectFlowState::reauthRequested, &flow,
                     [](letters::ReauthSheetState *sheet) {
                         for (const QChar digit : u"246810"_s)
                             sheet->key(QString(digit));
                     });
    // RejectFlow: the letter it was started on, handed to proceed with the reason.
    handFromQml(flow, toVariant(Json{{"id", kBigId}, {"subject", "Kontrak"}}),
                u"state.proceed(record, '/letters', 'Tanggal salah')"_s);
    (void)QTest::qWaitFor([&] { return !paths("POST").isEmpty(); }, 5000);
    // Exactly one POST, and its path carries the id of the record given to proceed.
    EXPECT_EQ(paths("POST"), QStringList{u"/letters/"_s + bigId() + u"/reject"_s});
}

TEST_F(LettersRoundTrip, AFollowUpGoesToTheDispositionThatWasOpened)
{
    // The two ids arrive differently: the letter's as text, since '' + 501 is "501" in JavaScript,
    // and the disposition's as a number inside its record.
    const QString disposition = u"/letters/501/dispositions/"_s + bigId();
    backend.onJson("PATCH", u"/center/api/v1"_s + disposition, 200,
                   {{"success", true}, {"data", Json::object()}});
    letters::DispositionSheetState sheet(center);
    // DispositionSheet.show: the letter's id and one of its dispositions as the detail gave it.
    handFromQml(sheet,
                toVariant(Json{{"id", kBigId}, {"status", "pending"}, {"instruction", "Tindak"}}),
                u"state.letterId = '' + 501; state.disposition = record; state.save('Selesai')"_s);
    (void)QTest::qWaitFor([&] { return !paths("PATCH").isEmpty(); }, 5000);
    EXPECT_EQ(paths("PATCH"), QStringList{disposition});
}

TEST_F(LettersRoundTrip, AStoredStampSavedFromTheDesignerKeepsItsUsersAndItsDesign)
{
    const QString path = u"/letters/stamps/"_s + bigId();
    backend.onJson("PUT", u"/center/api/v1"_s + path, 200,
                   {{"success", true}, {"data", {{"id", kBigId}}}});
    // The allowed users mix a number and a text, and the spec mixes an integer, a fraction and a
    // large integer under a key of its own, so each kind makes the trip.
    const Json stamp = {
        {"id", kBigId},
        {"name", "Cap Direksi"},
        {"allowed_user_ids", Json::array({kBigId2, "9"})},
        {"spec", {{"shape", "oval"}, {"width_mm", 52}, {"tilt", 2.0}, {"glow", kBigId}}}};
    letters::StampDesignerState designer(center);
    // StampDesignerScreen: the list's stamp set on the designer, then "Simpan".
    handFromQml(designer, toVariant(stamp), u"state.stamp = record; state.save()"_s);
    (void)QTest::qWaitFor([&] { return last("PUT", path) != nullptr; }, 5000);
    const auto *put = last("PUT", path);
    ASSERT_NE(put, nullptr) << paths("PUT").join(u", "_s).toStdString();
    const Json body = put->json();
    // Both ids leave as quoted text, in the order they were stored.
    EXPECT_EQ(body["allowed_user_ids"].dump(),
              "[\"" + QString::number(kBigId2).toStdString() + "\",\"9\"]");
    // The dumped text is compared because Json treats 52 and 52.0 as equal, which would hide an
    // integer that had turned into a fraction.
    EXPECT_EQ(body["spec"]["width_mm"].dump(), "52");
    EXPECT_EQ(body["spec"]["tilt"].dump(), "2.0");
    // A key only the stored design has goes back as it came.
    EXPECT_EQ(body["spec"]["glow"].dump(), QString::number(kBigId).toStdString());
}

} // namespace
