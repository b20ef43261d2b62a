// Public verification: reading codes, the service's answers and failures as the user reads them,
// the scanner's one-result-at-a-time rule and what the result screen shows.
#include "features/center/letters/letter_verify.h"
#include "features/center/letters/letter_verify_result_state.h"
#include "features/center/letters/letter_verify_screen_state.h"
#include "features/center/letters/public_verify_api.h"
#include "tests/core/api/api_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// A UTF-16 literal; the tests turn it into a QString with fromUtf16 wherever they build a path.
constexpr auto kPublic = u"/api/v1/public/letters";

TEST(VerificationCode, FromTypedTextsAndLinks)
{
    // A bare text loses its blanks and hyphens and is put in upper case, and is then refused when
    // too short, too long or holding other characters. A code from a link is kept as written, so
    // "Kode-9" keeps its hyphen and case, and %2F is decoded to a slash. Only the first path part
    // after verify counts.
    const std::vector<std::pair<QString, std::optional<QString>>> cases{
        {u"  abcd-1234 efgh "_s, u"ABCD1234EFGH"_s},
        {u"ab-cd123"_s, std::nullopt},              // 7 once the hyphen is gone
        {u"abcdefghij1234567890x"_s, std::nullopt}, // 21
        {u"abcd_12345"_s, std::nullopt},            // only blanks and hyphens go
        {u"https://velto.example/verify/ab%2Fc"_s, u"ab/c"_s},
        {u"https://velto.example/verify/x1/more/parts"_s, u"x1"_s},
        {u"https://velto.example/verify/"_s, std::nullopt},
        {u"https://velto.example/check?code=Kode-9"_s, u"Kode-9"_s},
        {u"https://velto.example/other/ABCDEFGH1234"_s, std::nullopt}, // never a bare code
        {u"abcd:12345678"_s, std::nullopt}, // a scheme without a host is a bare text
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(letters::parseVerificationCode(text), expected) << text.toStdString();
}

// Fixture for the public service, whose calls take no client: their address comes from an
// environment variable, which is pointed at the fake backend for the length of a test.
class PublicVerify : public velto::test::ApiTest
{
protected:
    PublicVerify() { qputenv("VELTO_CENTER_WEB", backend.baseUrl().toUtf8()); }
    // The variable belongs to the whole process, so it is removed again before other tests run.
    ~PublicVerify() override { qunsetenv("VELTO_CENTER_WEB"); }

    // Writes the bytes to a file whose name has a blank, which the upload must carry unchanged.
    // The content is flushed when the QFile goes out of scope, so the path is ready to read on
    // return. A second call overwrites the same file.
    QString pdfFile(const QByteArray &bytes = "%PDF-1.4 demo")
    {
        const QString path = dir.filePath(u"surat saya.pdf"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Runs the task to its end and returns the message of its VerifyError. Any other exception
    // passes through and fails the test, so a call that fails in a different way is noticed.
    QString failureOf(QCoro::Task<Json> task)
    {
        try {
            (void)await(std::move(task));
        } catch (const letters::VerifyError &error) {
            return error.message();
        }
        // A marker that no expected message equals, so a call that succeeds by surprise cannot
        // pass for a failure.
        return u"(no failure)"_s;
    }

    QTemporaryDir dir;
};

TEST_F(PublicVerify, AnswersAndFailuresReadAsTheUserSeesThem)
{
    struct Case
    {
        int status;
        QByteArray body;
        QString message;
    };
    // Status 429 has a text of its own. Other failures use the service's message if it is text, a
    // plain sentence if the message is null, and the status number if the body is not JSON. A 200
    // counts only when data is an object: a missing data, an array and a body that is not JSON are
    // all unknown answers.
    const std::vector<Case> cases{
        {429, "{}", u"Terlalu banyak permintaan verifikasi. Coba lagi sebentar."_s},
        {404, R"({"error":{"message":null}})", u"Permintaan gagal"_s},
        {422, R"({"error":{"message":"Kode kedaluwarsa"}})", u"Kode kedaluwarsa"_s},
        {500, "<html>Server error</html>", u"Permintaan gagal (500)"_s},
        {200, R"({"success":true})", u"Respons verifikasi tidak dikenal"_s},
        {200, R"({"data":[1]})", u"Respons verifikasi tidak dikenal"_s},
        {200, "bukan json", u"Respons verifikasi tidak dikenal"_s},
    };
    for (const Case &c : cases) {
        // The slash in KODE/1 has to arrive as %2F, or it would split the code into two path parts
        // and miss this handler. The handler is registered anew for each case, and its reference
        // to c holds because the request ends within the same pass.
        backend.on("GET", QString::fromUtf16(kPublic) + u"/verify/KODE%2F1"_s,
                   [&c](const auto &, Responder r) { r.bytes(c.status, c.body, "text/plain"); });
        EXPECT_EQ(failureOf(letters::PublicVerifyApi::verify(u"KODE/1"_s)), c.message)
            << c.status << ' ' << c.body.toStdString();
    }
    backend.onJson("GET", QString::fromUtf16(kPublic) + u"/verify/VLT502"_s, 200,
                   {{"success", true}, {"data", {{"valid", true}, {"subject", "Izin"}}}});
    // The caller gets the data object alone, without the envelope around it.
    EXPECT_EQ(await(letters::PublicVerifyApi::verify(u"VLT502"_s)),
              Json({{"valid", true}, {"subject", "Izin"}}));
    // The public service never sees the sign-in token the client holds.
    for (const auto &request : backend.requests()) {
        EXPECT_TRUE(request.header("authorization").isEmpty());
        EXPECT_EQ(request.header("x-requested-with"), "XMLHttpRequest");
    }
}

TEST_F(PublicVerify, FilesGoAsOnePartAndUnreachableOrUnreadableFailsPlainly)
{
    backend.onJson("POST", QString::fromUtf16(kPublic) + u"/verify/VLT502/check"_s, 200,
                   {{"data", {{"match", true}}}});
    EXPECT_EQ(await(letters::PublicVerifyApi::check(u"VLT502"_s, pdfFile())),
              Json({{"match", true}}));
    // The upload has one part, named file, with the file's own name and its bytes unchanged.
    const auto parts = backend.requests().last().multipart();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_EQ(parts[0].filename, "surat saya.pdf");
    EXPECT_EQ(parts[0].data, "%PDF-1.4 demo");

    const QString missing = dir.filePath(u"hilang.pdf"_s);
    // A file that cannot be read fails before anything is sent, as the count of zero shows. The
    // wording of the failure is left open here.
    EXPECT_NE(failureOf(letters::PublicVerifyApi::checkAny(missing)), u"(no failure)"_s);
    EXPECT_EQ(backend.count("POST", QString::fromUtf16(kPublic) + u"/verify-file"_s), 0);

    QString refused;
    {
        // This backend listens just long enough to hand out an address and is gone at the end of
        // the block, so the address is well formed but nobody answers there.
        velto::test::FakeBackend gone;
        gone.listen();
        refused = gone.baseUrl();
    }
    // Takes effect at the next call, so the address is read again each time. The fixture's
    // destructor still clears it.
    qputenv("VELTO_CENTER_WEB", refused.toUtf8());
    EXPECT_EQ(failureOf(letters::PublicVerifyApi::verify(u"VLT502"_s)),
              u"Tidak dapat terhubung ke server verifikasi. Periksa koneksi Anda."_s);
}

TEST(VerifyScanner, OneResultAtATimeAndToastsForForeignTexts)
{
    letters::LetterVerifyScreenState scanner;
    QSignalSpy opened(&scanner, &letters::LetterVerifyScreenState::openCode);
    QSignalSpy toasts(&scanner, &letters::LetterVerifyScreenState::toast);

    // One camera frame with four texts: a foreign link, an empty text, a verification link and a
    // bare code that would be valid. The foreign link gives the single toast, the empty one is
    // passed over, and the first usable code opens, after which the last text is ignored.
    scanner.detected({u"https://toko.example/promo"_s, u""_s,
                      u"https://velto.example/verify/VLT-502-P3MZ"_s, u"ABCDEFGH"_s});
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"QR ini bukan kode verifikasi dokumen VELTO"_s);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened[0][0].toString(), u"VLT-502-P3MZ"_s);
    // A burst of the same code before the camera stopped opens nothing more.
    scanner.detected({u"https://velto.example/verify/VLT-502-P3MZ"_s});
    // A typed code is held back as well while a result is open, not only a scanned one.
    scanner.typed(u"abcd-1234"_s);
    EXPECT_EQ(opened.count(), 1);
    // Until this call the scanner ignores codes; it is what lets the next one through.
    scanner.resultClosed();
    scanner.typed(u"abc_12345"_s);
    EXPECT_EQ(toasts.last()[0].toString(), u"Format kode tidak valid"_s);
    // Blanks alone are no attempt at a code, so the number of toasts stays at two.
    scanner.typed(u"   "_s);
    EXPECT_EQ(toasts.count(), 2);
    scanner.typed(u"abcd-1234"_s);
    ASSERT_EQ(opened.count(), 2);
    // Eight characters remain once the hyphen is gone, which is just long enough. A typed code is
    // normalised, while the link's code above kept its hyphens.
    EXPECT_EQ(opened[1][0].toString(), u"ABCD1234"_s);
}

// Takes the labels out of the rows of a view, so a test can count the rows without looking at
// their values.
QVariantList labels(const QVariantMap &view)
{
    QVariantList out;
    for (const QVariant &row : view.value(u"rows"_s).toList())
        out << row.toMap().value(u"label"_s);
    return out;
}

TEST(VerifyView, AVerifiedAnswerAsTheResultShowsIt)
{
    const QString hash64(64, u'a');
    // The answer mixes complete and sparse signers, one entry that is not an object, and one short
    // and one full hash. It starts without finalized_at and signed_at, which are added further
    // down.
    Json answer = {
        {"valid", true},
        {"matched_type", "signature"},
        {"confidential", true},
        {"subject", "Rahasia"},
        {"status", "archived"},
        {"verification_code", "VLT502"},
        {"signers",
         {{{"name", "Dewi"},
           {"role_label", "Direktur"},
           {"status", "signed"},
           {"signed_at", "2026-12-01T07:00:00Z"},
           {"auth_method", "password"},
           {"matched", true}},
          {{"name", "Sari"}, {"status", "pending"}, {"signed_at", nullptr}},
          {{"name", "Agus"}, {"status", "rejected"}},
          "bukan objek"}},
        {"versions",
         {{{"version", 1}, {"sha256", std::string(20, 'b')}},
          {{"version", 2}, {"sha256", hash64.toStdString()}}}},
    };
    QVariantMap view = letters::verificationView(answer);
    EXPECT_EQ(view[u"title"_s], u"Tanda tangan terverifikasi"_s);
    EXPECT_EQ(view[u"subject"_s], u"Perihal dirahasiakan"_s);
    // Eight rows without the two dates. Once both are added the same answer has ten, so those rows
    // appear only when there is a date to show.
    EXPECT_EQ(labels(view).size(), 8);
    const QVariantList rows = view[u"rows"_s].toList();
    EXPECT_EQ(rows[4].toMap()[u"value"_s], u"Arsip"_s);
    EXPECT_EQ(rows[5].toMap()[u"value"_s], u"v1"_s);
    // The verification time keeps its row even when it is missing and shows a dash.
    EXPECT_EQ(rows[7].toMap()[u"value"_s], u"—"_s); // no verified_at
    const QVariantList signers = view[u"signers"_s].toList();
    // Four entries were sent, but the one that is a plain string is skipped, and the count in the
    // title leaves it out too.
    ASSERT_EQ(signers.size(), 3);
    EXPECT_EQ(view[u"signersTitle"_s], u"Penanda tangan · 3"_s);
    const QVariantMap dewi = signers[0].toMap();
    // The signer whose signature the code belongs to is marked after the name.
    EXPECT_EQ(dewi[u"name"_s], u"Dewi · kode ini"_s);
    EXPECT_TRUE(dewi[u"detail"_s].toString().startsWith(u"Direktur · "_s));
    EXPECT_TRUE(dewi[u"detail"_s].toString().endsWith(u" · via password"_s));
    // No role, no date and no method: the detail is empty and has no stray separators.
    EXPECT_EQ(signers[1].toMap()[u"detail"_s], u""_s);
    EXPECT_EQ(signers[2].toMap()[u"statusLabel"_s], u"Menolak"_s);
    EXPECT_EQ(signers[2].toMap()[u"tone"_s], u"bad"_s);
    EXPECT_FALSE(signers[2].toMap()[u"signed"_s].toBool());
    const QVariantList versions = view[u"versions"_s].toList();
    EXPECT_EQ(versions[0].toMap()[u"value"_s], QString(20, u'b'));
    // A hash of 64 characters is cut to its first ten and last six, while the one of 20 is short
    // enough to stay whole.
    EXPECT_EQ(versions[1].toMap()[u"value"_s], u"aaaaaaaaaa…aaaaaa"_s);

    answer["finalized_at"] = "2026-12-01T07:00:00Z";
    answer["signed_at"] = "2026-12-02T07:00:00Z";
    // A status without a label of its own is shown as it came, unlike "archived", which reads
    // "Arsip".
    answer["status"] = "dikaji";
    answer["matched_type"] = "letter";
    answer["confidential"] = "true"; // only a real true hides the subject
    view = letters::verificationView(answer);
    EXPECT_EQ(labels(view).size(), 10);
    EXPECT_EQ(view[u"title"_s], u"Dokumen asli & terdaftar"_s);
    EXPECT_EQ(view[u"subject"_s], u"Rahasia"_s);
    EXPECT_EQ(view[u"rows"_s].toList()[4].toMap()[u"value"_s], u"dikaji"_s);

    // Without a message from the service the view has its own sentence for a code that is not
    // valid.
    EXPECT_EQ(letters::verificationView({{"valid", false}})[u"unverifiedText"_s],
              u"Kode verifikasi tidak ditemukan."_s);
}

TEST(VerifyView, FileComparisons)
{
    const QString local(64, u'c');
    // The file matches a version, but not the latest one, so the result is a warning and names the
    // version instead of reading as a full match.
    QVariantMap check =
        letters::checkView({{"match", true}, {"is_latest", false}, {"matched_version", 2}}, local);
    EXPECT_EQ(check[u"text"_s], u"Berkas cocok dengan versi 2 (bukan terbaru)"_s);
    EXPECT_EQ(check[u"tone"_s], u"warn"_s);
    EXPECT_EQ(check[u"hash"_s], local); // the service sent none: the local hash, whole
    EXPECT_EQ(check[u"hashLine"_s], u"SHA-256 berkas: cccccccccccccc…cccccc"_s);
    check = letters::checkView({{"match", true}, {"is_latest", true}, {"sha256", "d"}}, local);
    EXPECT_EQ(check[u"text"_s], u"Berkas identik dengan versi terkini"_s);
    // A hash sent by the service takes the place of the local one.
    EXPECT_EQ(check[u"hash"_s], u"d"_s);
    // An answer without a match key counts as a mismatch, so an empty reply can never read as a
    // match.
    EXPECT_EQ(letters::checkView({}, local)[u"text"_s], u"Berkas TIDAK cocok"_s);
}

TEST_F(PublicVerify, AResultOpenedWithAFile)
{
    // Any-file answer without a verification: the card alone, no share and no compare.
    backend.onJson("POST", QString::fromUtf16(kPublic) + u"/verify-file"_s, 200,
                   {{"data", {{"match", false}, {"message", "Tidak terdaftar"}}}});
    letters::LetterVerifyResultState result;
    result.setFilePath(pdfFile());
    await(result.runLoad());
    EXPECT_FALSE(result.isLoading());
    EXPECT_TRUE(result.hasCheck());
    EXPECT_FALSE(result.isValid());
    // There is no letter to show, but there is a comparison, so the page does not count as not
    // found.
    EXPECT_FALSE(result.notFound());
    // The card words the mismatch itself; the message in the answer does not replace it.
    EXPECT_EQ(result.check()[u"text"_s], u"Berkas TIDAK cocok"_s);

    // With the verification inside, the letter becomes the held answer.
    backend.onJson("POST", QString::fromUtf16(kPublic) + u"/verify-file"_s, 200,
                   {{"data",
                     {{"match", true},
                      {"is_latest", true},
                      {"verification", {{"valid", true}, {"verification_code", "VLT502"}}}}}});
    // The same state loads again with the file path it was given before.
    await(result.runLoad());
    EXPECT_TRUE(result.isValid());
    // A later comparison uses the verified code.
    backend.onJson("POST", QString::fromUtf16(kPublic) + u"/verify/VLT502/check"_s, 200,
                   {{"data", {{"match", true}, {"is_latest", false}, {"matched_version", 1}}}});
    // The state was never given a code, so it has to take VLT502 from the verification nested in
    // the last answer. The backend answers only on the path with that code.
    await(result.runCheck(pdfFile(), false));
    EXPECT_EQ(result.check()[u"tone"_s], u"warn"_s);
    // The comparison replaces the card alone and leaves the verified letter in place.
    EXPECT_TRUE(result.isValid());

    // The service out of reach: a toast, and nothing found.
    QString refused;
    {
        velto::test::FakeBackend gone;
        gone.listen();
        refused = gone.baseUrl();
    }
    qputenv("VELTO_CENTER_WEB", refused.toUtf8());
    // A new state, since the one above already holds a verified letter.
    letters::LetterVerifyResultState alone;
    alone.setFilePath(pdfFile());
    QSignalSpy toasts(&alone, &letters::LetterVerifyResultState::toast);
    await(alone.runLoad());
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(),
              u"Tidak dapat terhubung ke server verifikasi. Periksa koneksi Anda."_s);
    EXPECT_TRUE(alone.notFound());
    // With a file the failure is told by a toast and the page falls back to not found. The error
    // text stays empty, unlike after a failed code in the next test.
    EXPECT_TRUE(alone.error().isEmpty());
}

TEST_F(PublicVerify, AFailedCodeShowsTheErrorAndAnEmptyPageIsNotFound)
{
    backend.onJson("GET", QString::fromUtf16(kPublic) + u"/verify/X"_s, 404,
                   {{"error", {{"message", "Kode verifikasi tidak ditemukan."}}}});
    letters::LetterVerifyResultState result;
    result.setCode(u"X"_s);
    await(result.runLoad());
    EXPECT_EQ(result.error(), u"Kode verifikasi tidak ditemukan."_s);
    // A refused code is an error with the service's own text, and the two outcomes exclude each
    // other, so the page is not also marked as not found.
    EXPECT_FALSE(result.notFound());

    // Neither a code nor a file was set, so there is nothing to ask and the load ends as not
    // found.
    letters::LetterVerifyResultState empty;
    await(empty.runLoad());
    EXPECT_TRUE(empty.notFound());
}

} // namespace
