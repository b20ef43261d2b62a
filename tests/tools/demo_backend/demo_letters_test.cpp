/*
 * Drives the demo's letters through the Center client: listing and inboxes, PDF downloads,
 * composing and signing, public verification, and the separate personal documents. The fixture
 * signs in, brings the test clock to the present and installs the letters from the data directory.
 * Most tests rely on fixed seeded ids such as 501 and 502, while the signing test makes its own
 * letter and carries that letter's id and PDF hash from step to step.
 */
#include "features/center/core/center_api.h"
#include "features/center/letters/public_verify_api.h"
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_letters.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::CenterError;
using velto::core::Json;
using velto::test::await;

namespace {

const QString kLettersDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The demo's letters through the real Center client: the road of a letter from draft to signed.
class DemoLettersTest : public velto::test::ApiTest
{
protected:
    DemoLettersTest() : center(*client)
    {
        signIn();
        // Adds the gap between the fixture's clock and the system's UTC time, so env.clock reads
        // the present before the letters are installed.
        env.clock.shiftWallClock(
            std::chrono::milliseconds(env.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
        velto::demo::installDemoLetters(backend, kLettersDataDir);
    }

    // Gives lower-case hex, the form the recorded hashes are compared in. The open check is an
    // EXPECT because gtest's fatal ASSERT macros cannot be used in a function that returns a
    // value.
    QString hashOf(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    // Turns a refusal into its error code. The result is empty both when the task succeeds and
    // when the error has no code, so comparing it with an expected code also fails if nothing was
    // refused. Exceptions other than CenterError pass through to the test.
    QString codeOf(QCoro::Task<Json> task)
    {
        try {
            await(std::move(task));
        } catch (const CenterError &e) {
            return e.code().value_or(QString());
        }
        return {};
    }

    CenterApi center;
};

TEST_F(DemoLettersTest, ListsFilterAndInboxesHoldTheUsersWork)
{
    const auto all = await(center.page(u"/letters"_s, {{u"page"_s, 1}, {u"per_page"_s, 20}}));
    EXPECT_GE(all.total, 8);
    const auto incoming = await(center.page(u"/letters"_s, {{u"direction"_s, "in"}}));
    for (const Json &row : incoming.rows)
        EXPECT_EQ(row["direction"], "in");
    const auto found = await(center.page(u"/letters"_s, {{u"search"_s, "parkir"}}));
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_EQ(found.rows[0]["id"], "502");
    const auto signing = await(center.list(u"/letters/inbox/signing"_s));
    ASSERT_EQ(signing.size(), 1u);
    EXPECT_EQ(signing[0]["id"], "501");
    // The same inbox holds two dispositions, of which one is still open; open_only decides whether
    // the other is listed.
    EXPECT_EQ(
        await(center.list(u"/letters/inbox/dispositions"_s, {{u"open_only"_s, "true"}})).size(),
        1u);
    EXPECT_EQ(
        await(center.list(u"/letters/inbox/dispositions"_s, {{u"open_only"_s, "false"}})).size(),
        2u);
}

TEST_F(DemoLettersTest, PdfsCarryTheRecordedHashAndOneIsLandscape)
{
    const Json letter = await(center.obj(u"/letters/502"_s));
    const QString path = await(center.download(u"/letters/502/pdf"_s, u"a.pdf"_s));
    EXPECT_EQ(hashOf(path).toStdString(), letter["current_pdf_sha256"]);
    EXPECT_EQ(letter["versions"].size(), 2u);
    // Versions are asked for from 1 but stored in an array from 0, oldest first, so version 1 is
    // versions[0].
    const QString first =
        await(center.download(u"/letters/502/pdf"_s, u"b.pdf"_s, {{u"version"_s, 1}}));
    EXPECT_EQ(hashOf(first).toStdString(), letter["versions"][0]["sha256"]);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 842 by 595 points is A4 on its side. The search runs over the raw bytes, so the page's
    // dictionary must be written uncompressed.
    EXPECT_TRUE(file.readAll().contains("/MediaBox [0 0 842 595]"));
}

TEST_F(DemoLettersTest, ComposedLetterIsFinalisedAndSignedWithHashAndPin)
{
    Json body = {{"direction", "out"},
                 {"letter_type_id", "t-und"},
                 {"subject", "Rapat"},
                 {"letter_date", "2026-12-18"},
                 {"signing_mode", "sequential"}};
    const Json created = await(center.post(u"/letters"_s, body));
    // The id comes as a number, as the Center's server sends it.
    ASSERT_TRUE(created["id"].is_number_integer()) << created["id"].dump();
    const QString id = QString::number(created["id"].get<qint64>());
    // Signing is sequential, so after finalising only sign_order 1 may sign. The signed-in user
    // has to be that first signer for the signing below to succeed.
    Json signers = {
        {"signing_mode", "sequential"},
        {"signers", Json::array({{{"user_id", "101"}, {"role_label", ""}, {"sign_order", 1}},
                                 {{"user_id", "12"}, {"role_label", ""}, {"sign_order", 2}}})}};
    (void)await(center.put(u"/letters/"_s + id + u"/signers"_s, signers));
    const Json final = await(center.post(u"/letters/"_s + id + u"/finalize"_s, Json::object()));
    EXPECT_EQ(final["status"], "review");
    EXPECT_FALSE(final["letter_number"].get<std::string>().empty());
    EXPECT_EQ(final["signers"][0]["can_sign_now"], true);
    EXPECT_EQ(final["signers"][1]["can_sign_now"], false);
    const std::string hash = final["current_pdf_sha256"];
    // Returns the task without awaiting it, so a caller can await the signed letter or hand the
    // task to codeOf for the refusal.
    const auto sign = [&](const std::string &sha, const std::string &pin) {
        return center.upload(u"/letters/"_s + id + u"/sign"_s, {},
                             {{u"document_sha256"_s, QString::fromStdString(sha)},
                              {u"pin"_s, QString::fromStdString(pin)},
                              {u"use_saved_signature"_s, u"true"_s},
                              {u"save_as_default"_s, u"false"_s}});
    };
    // Both refusals come before the valid signing, because a signer who has signed gets
    // ALREADY_SIGNED. They must also leave the letter as it was: the third call still uses the
    // same hash.
    EXPECT_EQ(codeOf(sign(hash, "000000")), u"REAUTH_FAILED"_s);
    EXPECT_EQ(codeOf(sign("beda", "246810")), u"DOCUMENT_CHANGED"_s);
    const Json signedLetter = await(sign(hash, "246810"));
    EXPECT_EQ(signedLetter["signed_count"], 1);
    EXPECT_NE(signedLetter["current_pdf_sha256"], hash);
    // Signing changed the PDF, so the new hash is sent; the old one would no longer match the
    // document.
    EXPECT_EQ(codeOf(sign(signedLetter["current_pdf_sha256"], "246810")), u"ALREADY_SIGNED"_s);
    EXPECT_EQ(signedLetter["audit_trail"][0]["action"], "signed");
}

} // namespace

namespace {

// The public verification service of the demo, asked as the program asks it.
TEST_F(DemoLettersTest, ThePublicServiceVerifiesCodesAndComparesFiles)
{
    namespace letters = velto::center::letters;
    velto::demo::installDemoLettersVerify(backend);
    // verify and check are called without a client object, so the environment variable is what
    // points them at this test's backend. It must be set before the first call.
    qputenv("VELTO_CENTER_WEB", backend.baseUrl().toUtf8());
    const Json letter = await(letters::PublicVerifyApi::verify(u"VLT502P3MZ"_s));
    EXPECT_EQ(letter["valid"], true);
    EXPECT_EQ(letter["matched_type"], "letter");
    const Json signature = await(letters::PublicVerifyApi::verify(u"SG502A1DW"_s));
    EXPECT_EQ(signature["matched_type"], "signature");
    EXPECT_EQ(signature["signers"][0]["matched"], true);
    // A known code can answer with valid false, whereas an unknown one, as below, throws
    // VerifyError.
    EXPECT_EQ(await(letters::PublicVerifyApi::verify(u"VLT507CX1B"_s))["valid"], false);
    EXPECT_EQ(await(letters::PublicVerifyApi::verify(u"VLT504ED9K"_s))["confidential"], true);
    try {
        (void)await(letters::PublicVerifyApi::verify(u"TIDAKADA1"_s));
        ADD_FAILURE() << "an unknown code was verified";
    } catch (const letters::VerifyError &e) {
        EXPECT_EQ(e.message(), u"Kode verifikasi tidak ditemukan."_s);
    }

    // The letter's own PDF is its latest version, found by its code and among all letters.
    const QString pdf = await(center.download(u"/letters/502/pdf"_s, u"502.pdf"_s));
    // The code is accepted with dashes here and without them above.
    const Json same = await(letters::PublicVerifyApi::check(u"VLT-502-P3MZ"_s, pdf));
    EXPECT_EQ(same["match"], true);
    EXPECT_EQ(same["is_latest"], true);
    const Json any = await(letters::PublicVerifyApi::checkAny(pdf));
    EXPECT_EQ(any["verification"]["verification_code"], "VLT-502-P3MZ");
    qunsetenv("VELTO_CENTER_WEB");
}

TEST_F(DemoLettersTest, PersonalDocumentsStayOutOfTheLetters)
{
    const auto all = await(center.page(u"/letters"_s, {{u"page"_s, 1}, {u"per_page"_s, 50}}));
    for (const Json &row : all.rows)
        EXPECT_NE(row.value("personal", false), true) << row["id"];
    const auto docs = await(center.list(u"/me/documents"_s));
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(await(center.obj(u"/me/documents/701"_s))["subject"],
              "Perjanjian kerja waktu tertentu 2027");
    // 502 exists as a letter, so NOT_FOUND shows that the personal documents do not answer for
    // letter ids.
    EXPECT_EQ(codeOf(center.get(u"/me/documents/502"_s)), u"NOT_FOUND"_s);
}

} // namespace
