// Re-authentication, the signature pad, stamp placement and the signing flow against a fake
// back-end.
#include "core/pdf/pdf_check.h"
#include "features/center/core/center_api.h"
#include "features/center/letters/letter_signing.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/open_pdf.h"
#include "features/center/letters/reauth_sheet_state.h"
#include "features/center/letters/sign_letter_state.h"
#include "features/center/letters/signature_pad.h"
#include "features/center/letters/stamp_placement.h"
#include "features/center/letters/stamp_placement_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tools/demo_backend/demo_letters.h"

#include <QBuffer>
#include <QCoroSignal>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::CenterError;
using velto::core::Json;
using velto::test::await;
using velto::test::Responder;
namespace letters = velto::center::letters;
namespace stamps = velto::center::letters::stamps;

namespace {

// --- the re-authentication sheet

struct ActionLog
{
    // The PIN and the password of each confirmation, in order; the one that was not used is empty.
    std::vector<std::pair<std::optional<QString>, std::optional<QString>>> calls;
    // What the next call answers: nothing (done), a text (wrong secret) or a raised error.
    std::optional<QString> answer;
    // Tested before answer, so a raised error wins when both are set.
    bool raise = false;
};

// The sheet's callback keeps a reference to the log, so the log must outlive the sheet. The tests
// declare it first, which destroys it last.
std::unique_ptr<letters::ReauthSheetState> sheet(ActionLog &log, bool hasPin,
                                                 std::optional<QString> subtitle = std::nullopt)
{
    return std::make_unique<letters::ReauthSheetState>(
        hasPin, u"Konfirmasi tanda tangan"_s, std::move(subtitle),
        [&log](std::optional<QString> pin,
               std::optional<QString> password) -> QCoro::Task<std::optional<QString>> {
            // Recorded before the coroutine suspends, so a test can count the attempts without
            // waiting for their answers.
            log.calls.emplace_back(pin, password);
            // The short sleep suspends the answer and leaves the sheet busy for a moment, which
            // lets a test look at isBusy and press keys meanwhile. The log is reached through the
            // lambda's capture after this, so the callable has to live until the task ends.
            co_await velto::core::Clock::instance().sleep(std::chrono::milliseconds(1));
            if (log.raise)
                throw CenterError(409, u"x"_s, u"DOCUMENT_CHANGED"_s);
            // An empty answer closes the sheet as confirmed; a text is shown as its error and
            // leaves it open.
            co_return log.answer;
        });
}

class ReauthSheet : public velto::test::EnvTest
{};

// Types a PIN digit by digit. Five digits call nothing, the sixth calls the callback at once, and
// a refused PIN leaves the sheet open and empty for another attempt.
TEST_F(ReauthSheet, TheSixthDigitSendsAndAWrongPinShakesAndEmpties)
{
    ActionLog log;
    log.answer = u"PIN atau kata sandi salah"_s;
    auto state = sheet(log, true);
    QSignalSpy shakes(state.get(), &letters::ReauthSheetState::shake);
    EXPECT_EQ(state->subtitle(), u"Masukkan PIN tanda tangan 6 digit"_s);
    state->key(u"<"_s); // nothing to delete
    for (const char *digit : {"1", "2", "3", "4", "5"})
        state->key(QString::fromLatin1(digit));
    EXPECT_TRUE(log.calls.empty());
    state->key(u"6"_s);
    EXPECT_TRUE(state->isBusy());
    state->key(u"7"_s); // ignored while busy
    (void)QTest::qWaitFor([&] { return !state->isBusy(); });
    // One call holding "123456" shows both that the sixth digit sent the PIN and that the 7
    // pressed while busy was neither added nor sent.
    ASSERT_EQ(log.calls.size(), 1u);
    EXPECT_EQ(log.calls[0].first, u"123456"_s);
    EXPECT_FALSE(log.calls[0].second);
    EXPECT_EQ(state->error(), u"PIN atau kata sandi salah"_s);
    EXPECT_EQ(state->typed(), 0);
    EXPECT_EQ(shakes.count(), 1);
    EXPECT_FALSE(state->isClosed());
    // A long press empties the PIN and leaves the error until the next key.
    state->key(u"1"_s);
    state->clearPin();
    EXPECT_EQ(state->typed(), 0);
    state->key(u"9"_s);
    EXPECT_TRUE(state->error().isEmpty());
}

// Runs through the ways a sheet can end: confirmed, closed by a raised error, and dismissed. The
// caller tells them apart by ok and raised.
TEST_F(ReauthSheet, PasswordModeReducedMotionDoneRaisedAndDismissed)
{
    ActionLog log;
    auto state = sheet(log, false, u"Masukkan PIN lama atau kata sandi akun"_s);
    state->setReducedMotion(true);
    EXPECT_FALSE(state->pinMode());
    EXPECT_EQ(state->subtitle(), u"Masukkan PIN lama atau kata sandi akun"_s);
    state->usePin(); // no PIN: stays in password mode
    EXPECT_FALSE(state->pinMode());
    // An empty password is treated differently by the two calls: submitPassword ignores it
    // silently, while confirmPassword reports it as required. Neither reaches the callback.
    state->submitPassword(QString());
    EXPECT_TRUE(state->error().isEmpty());
    state->confirmPassword(QString());
    EXPECT_EQ(state->error(), u"Kata sandi wajib diisi"_s);
    EXPECT_TRUE(log.calls.empty());
    log.answer = u"salah"_s;
    QSignalSpy shakes(state.get(), &letters::ReauthSheetState::shake);
    state->confirmPassword(u" rahasia "_s);
    (void)QTest::qWaitFor([&] { return !state->isBusy(); });
    EXPECT_EQ(log.calls.back().second, u" rahasia "_s); // sent as typed
    EXPECT_EQ(shakes.count(), 0);                       // reduced motion: no shake
    // Without an answer the next password counts as right, so the sheet that stayed open after
    // "salah" now closes with ok.
    log.answer.reset();
    state->confirmPassword(u"benar"_s);
    (void)QTest::qWaitFor([&] { return state->isClosed(); });
    EXPECT_TRUE(state->ok());

    auto raising = sheet(log, true);
    // The log is shared with the first sheet, which is already closed and makes no more calls.
    log.raise = true;
    for (int i = 0; i < 6; ++i)
        raising->key(u"0"_s);
    (void)QTest::qWaitFor([&] { return raising->isClosed(); });
    // Unlike a wrong secret, a raised error closes the sheet and is kept for the caller, who reads
    // its code from raised.
    EXPECT_FALSE(raising->ok());
    EXPECT_EQ(letters::errorCode(raising->raised()), u"DOCUMENT_CHANGED"_s);

    auto dismissed = sheet(log, true);
    dismissed->dismiss();
    EXPECT_TRUE(dismissed->isClosed());
    // Neither ok nor raised: this is how the caller recognises a cancelled confirmation and does
    // not report it as a failure.
    EXPECT_FALSE(dismissed->ok());
    EXPECT_FALSE(dismissed->raised());
}

// --- the signature pad

class SignaturePadTest : public velto::test::EnvTest
{
protected:
    // Moves the test's clock by hand. The pad takes its times from that clock, so the speeds, and
    // with them the widths, are exact and do not depend on the machine.
    void step(int ms) { env.clock.advance(std::chrono::milliseconds(ms)); }
    letters::SignaturePad pad;
};

TEST_F(SignaturePadTest, WidthFollowsTheSpeedOnTheProgramClock)
{
    pad.start(0, 0);
    step(100);
    pad.move(10, 0); // 0.1 px/ms: the top factor 1.35
    const double slow = pad.strokes()[0].points[1].width;
    // A point's width is 72 % of the previous width plus 28 % of the width its speed asks for.
    // From the starting 3.2 that gives 2.304 + 1.2096 = 3.5136.
    EXPECT_NEAR(slow, 3.2 * 0.72 + 3.2 * 1.35 * 0.28, 1e-9);
    step(1);
    pad.move(10.5, 0); // closer than 0.8: ignored
    EXPECT_EQ(pad.strokes()[0].points.size(), 2u);
    step(2);
    pad.move(30.5, 0); // 10 px/ms: the bottom factor 0.5
    // Carries on from the last accepted point: 3.5136 * 0.72 + 1.6 * 0.28 = 2.977792. The ignored
    // move had no part in the width.
    EXPECT_NEAR(pad.strokes()[0].points[2].width, slow * 0.72 + 3.2 * 0.5 * 0.28, 1e-9);
    pad.end();
    pad.move(50, 0); // after the end: ignored
    EXPECT_EQ(pad.strokes()[0].points.size(), 3u);
    // A new ink affects only what is drawn afterwards.
    const QColor first = pad.strokes()[0].ink;
    pad.setInk(QColor::fromRgba(0xFF1E3A8A));
    pad.start(5, 5);
    pad.end();
    // Each stroke keeps the ink it was started with, so changing the ink does not recolour earlier
    // strokes.
    EXPECT_EQ(pad.strokes()[0].ink, first);
    EXPECT_EQ(pad.strokes()[1].ink, QColor::fromRgba(0xFF1E3A8A));
}

TEST_F(SignaturePadTest, ExportNeedsSixPointsAndIsTransparentAtThreeTimesTheInk)
{
    // A start and an end without a move leave one point, so this makes five strokes of one point
    // each, one short of what the export needs.
    for (int i = 0; i < 5; ++i) {
        pad.start(10 + 10 * i, 10);
        pad.end();
    }
    EXPECT_TRUE(pad.exportPng().isEmpty());
    // The sixth point allows the export. It lies at y 20, which gives the ink box a height as well
    // as a width.
    pad.start(60, 20);
    pad.end();
    const QByteArray png = pad.exportPng();
    ASSERT_FALSE(png.isEmpty());
    QImage image;
    ASSERT_TRUE(image.loadFromData(png, "PNG"));
    // Ink box: x 10-3.2 .. 60+3.2, y 10-3.2 .. 20+3.2, grown by 14 and tripled.
    EXPECT_EQ(image.width(), static_cast<int>(std::ceil((50 + 6.4 + 28) * 3)));
    // The width is (50 + 6.4 + 28) * 3 = 253.2, rounded up to 254, and the height is 44.4 * 3 =
    // 133.2, rounded up to 134. Rounding up keeps the last partial pixel.
    EXPECT_EQ(image.height(), static_cast<int>(std::ceil((10 + 6.4 + 28) * 3)));
    // The corner lies in the margin of 14 around the ink, where nothing is drawn.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // The centre of the first dot: 3.2 of ink and 14 of margin from both edges, tripled to 51.6
    // and cut to pixel (51, 51).
    EXPECT_GT(qAlpha(image.pixel(static_cast<int>((10 - 10 + 3.2 + 14) * 3),
                                 static_cast<int>((3.2 + 14) * 3))),
              0);
    // Undo takes back one whole stroke, here the last dot.
    pad.undo();
    EXPECT_EQ(pad.strokeCount(), 5);
    pad.clear();
    EXPECT_EQ(pad.strokeCount(), 0);
}

TEST_F(SignaturePadTest, AWideSignatureIsScaledToFitNotCut)
{
    // With a margin of 14 on each side the ink is 1500 wide, which would be 4500 at the normal
    // scale of 3. The width is held at 3000, so the scale drops to about 2 and the height to about
    // 256, keeping the proportions.
    const auto [size, scale] = letters::SignaturePad::exportGeometry(QRectF(0, 0, 1472, 100));
    EXPECT_EQ(size.width(), 3000);
    EXPECT_LT(scale, 3.0);
    EXPECT_NEAR(size.height(), std::ceil(128 * scale), 1);
    const auto [small, normal] = letters::SignaturePad::exportGeometry(QRectF(0, 0, 100, 50));
    EXPECT_EQ(normal, 3.0);
    // Below the limit the scale stays 3: (100 + 28) * 3 = 384 and (50 + 28) * 3 = 234.
    EXPECT_EQ(small, QSize(384, 234));
}

// --- stamps

TEST(StampPlacement, DefaultPlacementWorkedExamplesAndPageSize)
{
    const auto p = stamps::defaultPlacement(
        {{"page", 2}, {"x", 60}, {"y", 80}, {"w", 30}, {"h", 8}}, 40, 40, -4);
    // Positions and sizes are percentages of the page, rounded to three decimals. On A4, 40 mm is
    // 40 / 210 = 19.048 % of the width and 40 / 297 = 13.468 % of the height.
    EXPECT_EQ(p, (stamps::Placement{2, 48.698, 78.074, 19.048, 13.468, -4}));
    const auto corner =
        stamps::defaultPlacement({{"page", 1}, {"x", 5}, {"y", 3}, {"w", 20}, {"h", 5}}, 40, 40, 0);
    // The signer's box is so near the corner that the stamp is held 10 mm inside the page: 10 /
    // 210 = 4.762 % and 10 / 297 = 3.367 %.
    EXPECT_EQ(corner, (stamps::Placement{1, 4.762, 3.367, 19.048, 13.468, 0}));
    // Page missing: page 1; a page given as text reads as its number.
    EXPECT_EQ(stamps::defaultPlacement({{"x", 50}}, 40, 40, 0).page, 1);
    EXPECT_EQ(stamps::defaultPlacement({{"page", "3"}}, 40, 40, 0).page, 3);
    // On a landscape page the stamp keeps its 40 mm, so its share of the width differs.
    const auto landscape = stamps::defaultPlacement(
        {{"page", 1}, {"x", 60}, {"y", 70}, {"w", 30}, {"h", 10}}, 40, 40, 0, QSizeF(297, 210));
    EXPECT_NEAR(landscape.w, 40.0 / 297 * 100, 0.001);
    EXPECT_NEAR(landscape.h, 40.0 / 210 * 100, 0.001);
    // The same 10 mm are kept free at the bottom edge, which on a page 210 mm high means the stamp
    // ends at 95.238 % at the latest.
    EXPECT_LE(landscape.y + landscape.h, 100 - 10.0 / 210 * 100 + 0.001);
    // The record's keys in order.
    EXPECT_EQ(p.toJson().dump(),
              R"({"page":2,"x":48.698,"y":78.074,"w":19.048,"h":13.468,"rotation":-4.0})");
}

TEST(StampPlacement, MovingScalingTurningStayOnThePage)
{
    const QSizeF a4(210, 297);
    const stamps::Placement start{1, 40, 40, 19.048, 13.468, 0};
    // Pixels per millimetre. A drag of 10000 px is then over 3300 mm, far beyond the page, so the
    // moves below test the limits.
    const double k = 3;
    EXPECT_EQ(stamps::moved(start, -10000, 0, k, a4).x, 0);
    // Dragging may bring the stamp right up to the edge, unlike the default placement with its 10
    // mm. The largest x is 100 - 19.048 = 80.952, so the right side stays on the page.
    EXPECT_NEAR(stamps::moved(start, 10000, 10000, k, a4).x, 100 - start.w, 1e-9);
    EXPECT_NEAR(stamps::moved(start, 0, 10000, k, a4).y, 100 - start.h, 1e-9);
    const auto big = stamps::scaled(start, 2.0, 45.0, a4, 40, 40);
    // The factor applies to the stamp's own 40 mm and is limited to 1.4, so asking for 2.0 gives
    // 56 mm.
    EXPECT_NEAR(big.w / 100 * 210, 40 * 1.4, 1e-9);
    // The centre stays where it was.
    EXPECT_NEAR(big.x + big.w / 2, start.x + start.w / 2, 1e-9);
    const auto small = stamps::scaled(start, 0.1, 12.3, a4, 40, 40);
    // The lower limit is 0.6: asking for 0.1 gives 24 mm.
    EXPECT_NEAR(small.w / 100 * 210, 40 * 0.6, 1e-9);
    // Angles snap to half degrees, so 12.3 becomes 12.5.
    EXPECT_EQ(small.rotation, 12.5);
    // The window follows the signer's box: its centre 72 mm from the left, 37.2 mm from the top.
    const QPointF window = stamps::canvasWindow(a4, {{"x", 60}, {"y", 80}, {"w", 30}, {"h", 8}});
    // The box's centre is at 60 + 30 / 2 = 75 % of 210 mm, that is 157.5 mm, so the window starts
    // at 85.5 mm.
    EXPECT_NEAR(window.x(), 157.5 - 72, 1e-9);
    EXPECT_NEAR(window.y(), 84.0 / 100 * 297 - 37.2, 1e-9);
    // Near the page's end it stops at the edge.
    EXPECT_NEAR(stamps::canvasWindow(a4, {{"x", 95}, {"y", 99}}).x(), 210 - 120, 1e-9);
    // This page is smaller than the window, so the start stays at 0 and does not turn negative.
    EXPECT_EQ(stamps::canvasWindow(QSizeF(100, 50), {{"x", 60}, {"y", 80}}), QPointF(0, 0));
}

TEST(StampPlacement, FieldsAndNumbers)
{
    // Without a stamp no field is sent, even though a confirmation and a placement are given.
    EXPECT_TRUE(stamps::fields(std::nullopt, true, stamps::Placement{}).empty());
    const auto withPlace =
        stamps::fields(Json{{"id", 7}}, true, stamps::Placement{1, 1, 2, 3, 4, 5});
    ASSERT_EQ(withPlace.size(), 3u);
    // The stamp's id is sent as text whether the record holds a number or a string.
    EXPECT_EQ(withPlace[0], std::pair(u"stamp_id"_s, u"7"_s));
    EXPECT_EQ(withPlace[1], std::pair(u"stamp_confirmed"_s, u"true"_s));
    // The placement travels as one field of JSON text. The page stays an integer while the other
    // values are written as fractions.
    EXPECT_EQ(withPlace[2].second,
              uR"({"page":1,"x":1.0,"y":2.0,"w":3.0,"h":4.0,"rotation":5.0})"_s);
    // A missing placement only drops its own field; the id and the confirmation are still there,
    // also when it is not confirmed.
    EXPECT_EQ(stamps::fields(Json{{"id", "s"}}, false, std::nullopt).size(), 2u);
    // A number given as text is read as a number. Null and text that is no number fall back to the
    // second argument.
    EXPECT_EQ(stamps::num(Json("12.5")), 12.5);
    EXPECT_EQ(stamps::num(Json(), 40), 40);
    EXPECT_EQ(stamps::num(Json("abc"), 40), 40);
    EXPECT_EQ(stamps::shapeLabel(u"oval"_s), u"Oval"_s);
    // A shape without a label gives an empty text, not the raw name.
    EXPECT_EQ(stamps::shapeLabel(u"star"_s), QString());
}

TEST(StampPlacement, TheScreenUsesTheOpenedPagesSizeAndGestures)
{
    // A plain TEST has no fixture, so the environment with its temporary paths is made here and
    // has to live until the end of the test.
    velto::test::TestEnv env;
    const QString path = env.path(u"l.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The size is in PDF points, 72 to the inch: 842 by 595 is about 297 by 210 mm, A4 in
    // landscape.
    file.write(velto::demo::demoPdf({u"x"_s}, 842, 595));
    // Closing writes out the buffered bytes before openPdf reads the file by its path.
    file.close();
    // The pages' sizes come from the checker, which refuses a file that is no PDF.
    const letters::PdfPages pages = await(letters::openPdf(path));
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_NEAR(pages.pageMm(0).width(), 297, 0.1);
    // Returns the error's text, or "opened" when nothing was thrown, so a file accepted by mistake
    // fails the comparison with a readable value.
    const auto failure = [](const QString &file) {
        try {
            (void)await(letters::openPdf(file));
        } catch (const std::runtime_error &e) {
            return std::string(e.what());
        }
        return std::string("opened");
    };
    QFile junk(env.path(u"junk.pdf"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The header alone looks like a PDF, so this shows that the refusal depends on what follows
    // it.
    junk.write("%PDF-1.7\nnot a document");
    junk.close();
    EXPECT_EQ(failure(junk.fileName()), velto::core::pdf::pdfRefusedText().toStdString());
    // A missing file has a text of its own, different from the one for a refused document.
    EXPECT_EQ(failure(env.path(u"none.pdf"_s)), "Berkas PDF tidak ditemukan.");

    letters::StampPlacementState screen;
    // The window shows 120 mm of the page, so 360 px give the 3 px per mm that the drag below
    // counts on.
    screen.setCanvasWidth(360);
    // The 40 mm stamp as shares of the landscape page: 40 / 297 = 13.468 % wide and 40 / 210 =
    // 19.048 % high.
    const stamps::Placement initial{1, 40, 40, 13.468, 19.048, 0};
    screen.setup(pages, {{"x", 60}, {"y", 70}, {"w", 30}, {"h", 10}},
                 {{"width_mm", 40}, {"height_mm", 40}}, initial);
    EXPECT_EQ(screen.phase(), u"open"_s);
    screen.begin();
    screen.drag(30, 0); // 30 px = 10 mm at 3 px/mm
    // The 10 mm are 10 / 297 = 3.367 % of the width, so x goes from 40 to about 43.367.
    EXPECT_NEAR(screen.placement().x, 40 + 10.0 / 297 * 100, 0.01);
    screen.pinch(2.0, 50); // capped: 140 % and 30 degrees
    screen.end();
    EXPECT_NEAR(screen.scale(), 1.4, 0.001);
    EXPECT_EQ(screen.placement().rotation, 30);
    // The label shows the limited scale and the size it leads to: 40 mm * 1.4 = 56.0 mm.
    EXPECT_TRUE(screen.sizeLabel().startsWith(u"Ukuran 140% · 56.0 mm"_s));
    screen.setRotationValue(-7.3);
    EXPECT_EQ(screen.rotationLabel(), u"Rotasi -7.5°"_s);
    screen.reset();
    // Reset restores position, size and rotation exactly, so this compares without a tolerance.
    EXPECT_EQ(screen.placement(), initial);

    // The view reads the boxes before its arguments arrive, and after a PDF that did not open.
    letters::StampPlacementState bare;
    bare.setArgs({});
    EXPECT_EVENTUALLY_EQ(bare.phase(), u"failed"_s);
    EXPECT_NO_THROW((void)bare.signerRect());
    EXPECT_NO_THROW((void)bare.stampRect());
    // The pages are there but the signer's box and the stamp are null, and the view may still ask
    // for the rectangle.
    bare.setup(pages, nullptr, nullptr, initial);
    EXPECT_NO_THROW((void)bare.signerRect());
}

// --- signing against a fake back-end

class SignLetter : public velto::test::ApiTest
{
protected:
    // The members are initialised before this body, so profile already has its default here. The
    // PDF and sign handlers capture this and read pdf and signAnswer when a request arrives, so a
    // test may change those two later.
    SignLetter() : center(*client)
    {
        signIn();
        CenterApi::setInstance(&center);
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true},
             {"data",
              {{"user", {{"id", 101}}},
               {"permissions", {"operational:letter:sign", "operational:letter:stamp_use"}}}}});
        pdf = velto::demo::demoPdf({u"Surat"_s});
        // The letter's id is "L/1". Its slash must travel as %2F, or it would split the id into
        // two path segments.
        backend.on("GET", u"/center/api/v1/letters/L%2F1/pdf"_s,
                   [this](const auto &, Responder r) { r.bytes(200, pdf, "application/pdf"); });
        // The answer takes the profile as it is now. A test that changes the profile afterwards
        // has to register this answer again.
        backend.onJson("GET", u"/center/api/v1/letters/me/signature-profile"_s, 200,
                       {{"success", true}, {"data", profile}});
        backend.onJson(
            "GET", u"/center/api/v1/letters/stamps"_s, 200,
            {{"success", true},
             {"data",
              Json::array(
                  {{{"id", "s1"}, {"name", "Cap A"}, {"status", "active"}, {"can_use", true}},
                   {{"id", "s2"},
                    {"name", "Cap B"},
                    {"status", "archived"},
                    {"can_use", true}}})}});
        backend.on(
            "POST", u"/center/api/v1/letters/L%2F1/sign"_s, [this](const auto &req, Responder r) {
                // Recorded before the answer is chosen, so refused attempts are counted too.
                signRequests.push_back(req);
                if (signAnswer.empty())
                    r.json(200, {{"success", true}, {"data", Json::object()}});
                else
                    r.json(409, {{"success", false},
                                 {"error",
                                  {{"code", signAnswer}, {"message", "Server: " + signAnswer}}}});
            });
    }
    ~SignLetter() override { CenterApi::setInstance(nullptr); }

    QString sha() const
    {
        // Computed from the current pdf, in lower-case hex. A test that replaces pdf must do so
        // before it builds the letter.
        return QString::fromLatin1(
            QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex());
    }
    Json letter(const std::optional<QString> &serverHash)
    {
        Json l = {{"id", "L/1"},
                  {"subject", "Undangan"},
                  {"current_version", 2},
                  {"signers",
                   Json::array({{{"user_id", 101},
                                 {"placement",
                                  {{"page", 1}, {"x", 60}, {"y", 80}, {"w", 30}, {"h", 8}}}}})}};
        // Without a hash the key is left out of the record altogether.
        if (serverHash)
            l["current_pdf_sha256"] = serverHash->toStdString();
        return l;
    }
    // Opens the screen on the record and waits for its PDF and profile.
    std::unique_ptr<letters::SignLetterState> open(const Json &record, QString base = u"/letters"_s)
    {
        auto state = std::make_unique<letters::SignLetterState>(center);
        // The base decides which paths are requested, so it is set before the record.
        state->setBase(base);
        state->setLetterRecord(record);
        (void)QTest::qWaitFor([&] { return state->phase() != u"loading"_s; }, 5000);
        // The stamp library answers on a request of its own, later than the letter on a busy
        // machine.
        (void)QTest::qWaitFor(
            [&] { return state->stamp().value(u"show"_s).toBool() || base != u"/letters"_s; },
            5000);
        // Neither wait fails the test by itself, so the callers check what they need. With another
        // base than "/letters" no stamps are expected and the second wait ends at once.
        return state;
    }
    // Runs a sign and answers its sheet with the PIN.
    void signWithPin(letters::SignLetterState &state, const QString &pin = u"246810"_s)
    {
        // Connected before the run, because the sheet is handed out during it. The connection
        // stays: a second call on the same state adds another handler, whose digits reach a sheet
        // already busy with the first six and are ignored.
        QObject::connect(&state, &letters::SignLetterState::reauthRequested, &state,
                         [pin](letters::ReauthSheetState *sheet) {
                             for (const QChar digit : pin)
                                 sheet->key(QString(digit));
                         });
        // Returns once the whole flow has ended, so the callers can check its signals and requests
        // straight away.
        await(state.runSign());
    }
    static std::vector<std::pair<QByteArray, QByteArray>>
    parts(const velto::test::RecordedRequest &req)
    {
        std::vector<std::pair<QByteArray, QByteArray>> out;
        for (const auto &part : req.multipart())
            out.emplace_back(part.name, part.filename.isEmpty()
                                            ? part.data
                                            : "<file " + part.filename.left(4) + ">");
        return out;
    }

    CenterApi center;
    QByteArray pdf;
    // The starting profile can sign at once: a saved signature, a PIN and no lock.
    Json profile = {{"has_signature", true}, {"has_pin", true}, {"locked_until", nullptr}};
    std::vector<velto::test::RecordedRequest> signRequests;
    // The error code the sign request is refused with; empty means it succeeds.
    std::string signAnswer;
};

TEST_F(SignLetter, HashStatesMatchMismatchAndNotCompared)
{
    // The card is made once the document's hash is computed, which may end after the letter
    // has loaded.
    const auto opened = [this](const QString &hash) {
        auto state = open(letter(hash));
        (void)QTest::qWaitFor([&] { return !state->hash().isEmpty(); }, 5000);
        return state;
    };
    auto matching = opened(sha());
    EXPECT_EQ(matching->hash().value(u"state"_s), u"ok"_s);
    EXPECT_EQ(matching->hash().value(u"title"_s), u"Integritas dokumen terverifikasi"_s);
    EXPECT_TRUE(matching->hash().value(u"line"_s).toString().endsWith(u" · v2"_s));
    auto upper = opened(sha().toUpper());
    EXPECT_EQ(upper->hash().value(u"title"_s), u"Dokumen tidak cocok"_s);
    // The comparison is exact about case, so the same hash in capitals counts as a mismatch and
    // blocks signing.
    EXPECT_FALSE(upper->hashOk());
    // Without the server's hash nothing is compared, and it does not read as verified.
    auto none = opened(u"  "_s);
    EXPECT_EQ(none->hash().value(u"state"_s), u"unchecked"_s);
    EXPECT_EQ(none->hash().value(u"title"_s), u"Hash belum dibandingkan"_s);
    // A blank hash is treated as absent. The card says it was not compared, yet signing stays
    // possible, so hashOk alone does not mean verified.
    EXPECT_TRUE(none->hashOk());
}

// The letter's PDF passes the checker before any screen loads it.
TEST_F(SignLetter, AHostileLetterPdfIsRefusedWithTheText)
{
    QTemporaryDir dir;
    QFile made(velto::test::writeHostilePdf(dir.path(), velto::test::HostilePdf::SelfKids));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    // Replaced before the letter is built, so the hash matches the hostile bytes and the refusal
    // comes from the checker.
    pdf = made.readAll();
    // Started before the screen opens, so that it watches the event loop while the document is
    // being checked.
    velto::test::LoopProbe probe;
    auto state = open(letter(sha()));
    EXPECT_EQ(state->failure().value(u"message"_s).toString(), u"PDF tidak dapat dibuka."_s);
    // Checking the document must not hold up the event loop beyond the bound.
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
}

TEST_F(SignLetter, PreChecksInOrderWithTheirTexts)
{
    QStringList toasts;
    profile["has_signature"] = false;
    // Far in the future, so the lock still holds whenever the test runs. It is the last obstacle
    // the runs below meet.
    profile["locked_until"] = "2099-01-01T00:00:00Z";
    backend.onJson("GET", u"/center/api/v1/letters/me/signature-profile"_s, 200,
                   {{"success", true}, {"data", profile}});
    // This letter fails all four checks, and only the hash is reported, which shows that it is
    // tested first.
    auto bad = open(letter(u"beda"_s));
    QObject::connect(bad.get(), &letters::SignLetterState::toast,
                     [&](const QString &t, bool) { toasts << t; });
    await(bad->runSign());
    auto state = open(letter(sha()));
    QObject::connect(state.get(), &letters::SignLetterState::toast,
                     [&](const QString &t, bool) { toasts << t; });
    await(state->runSign());
    // Each step from here clears one obstacle, so the next run stops at the one after it:
    // signature, then consent, then the lock.
    state->setDrawing(u"png"_s.toLatin1());
    await(state->runSign());
    state->setConsent(true);
    await(state->runSign());
    EXPECT_EQ(
        toasts,
        (QStringList{
            u"Hash dokumen tidak cocok dengan catatan server. Muat ulang dokumen."_s,
            u"Buat tanda tangan terlebih dahulu"_s, u"Centang persetujuan sebelum menandatangani"_s,
            u"Konfirmasi dikunci sementara karena terlalu banyak percobaan gagal. Coba lagi nanti."_s}));
    // All four runs ended at a check, before anything was sent.
    EXPECT_TRUE(signRequests.empty());
}

TEST_F(SignLetter, SavedSignatureWithAConfirmedStampSendsTheFieldsInOrder)
{
    auto state = open(letter(sha()));
    ASSERT_TRUE(state->stamp().value(u"show"_s).toBool());
    EXPECT_EQ(state->stamp().value(u"tiles"_s).toList().size(), 1); // archived left out
    state->setConsent(true);
    state->chooseStamp(u"s1"_s);
    QStringList toasts;
    QObject::connect(state.get(), &letters::SignLetterState::toast,
                     [&](const QString &t, bool) { toasts << t; });
    // A chosen stamp needs its own confirmation besides the consent, so this run stops with a
    // toast and sends nothing.
    await(state->runSign());
    EXPECT_EQ(toasts, QStringList{u"Centang konfirmasi pembubuhan cap terlebih dahulu"_s});
    state->setStampConfirmed(true);
    QSignalSpy done(state.get(), &letters::SignLetterState::succeeded);
    signWithPin(*state);
    // Only the second run reached the server.
    ASSERT_EQ(signRequests.size(), 1u);
    const auto sent = parts(signRequests[0]);
    std::vector<QByteArray> names;
    for (const auto &[name, value] : sent)
        names.push_back(name);
    // The order is part of the expectation. The PIN was used, so there is no password field, and
    // the three stamp fields come last.
    EXPECT_EQ(names, (std::vector<QByteArray>{"document_sha256", "pin", "use_saved_signature",
                                              "save_as_default", "stamp_id", "stamp_confirmed",
                                              "stamp_placement"}));
    // The hash sent is that of the document the signer saw, which lets the server notice a change.
    EXPECT_EQ(sent[0].second, sha().toLatin1());
    EXPECT_EQ(sent[2].second, "true");
    EXPECT_EQ(sent[3].second, "false");
    // The stamp lands on page 1, the page of the signer's box.
    EXPECT_TRUE(sent[6].second.startsWith(R"({"page":1,"x":)"));
    ASSERT_EQ(done.count(), 1);
    // The text names the chosen stamp, "Cap A".
    EXPECT_EQ(
        done[0][0].toString(),
        u"Tanda tangan elektronik dan cap Cap A telah dibubuhkan dan tercatat di jejak audit beserta hash dokumen."_s);
}

TEST_F(SignLetter, ADrawnSignatureTravelsAsAFileThatIsRemovedAfterwards)
{
    profile["has_signature"] = false;
    backend.onJson("GET", u"/center/api/v1/letters/me/signature-profile"_s, 200,
                   {{"success", true}, {"data", profile}});
    auto state = open(letter(sha()));
    // The length is given because the bytes are data, not text: one byte 0x89 and the eight
    // characters after it make 9.
    state->setDrawing(QByteArray("\x89PNG-data", 9));
    state->setConsent(true);
    // Without a saved signature, keeping the drawn one as the default is already switched on.
    EXPECT_TRUE(state->signature().value(u"saveAsDefault"_s).toBool());
    signWithPin(*state);
    ASSERT_EQ(signRequests.size(), 1u);
    const auto sent = parts(signRequests[0]);
    EXPECT_EQ(sent[2], std::pair(QByteArray("use_saved_signature"), QByteArray("false")));
    EXPECT_EQ(sent[3], std::pair(QByteArray("save_as_default"), QByteArray("true")));
    // The drawing is sent as a file after the plain fields, under a name that begins with "ttd-".
    EXPECT_EQ(sent.back(), std::pair(QByteArray("signature"), QByteArray("<file ttd->")));
    ASSERT_TRUE(state->lastPng().has_value());
    (void)QTest::qWaitFor([&] { return !QFile::exists(*state->lastPng()); }, 2000);
    // lastPng still gives the path after the file is gone, which is what makes the removal
    // testable.
    EXPECT_FALSE(QFile::exists(*state->lastPng()));
}

TEST_F(SignLetter, ADismissedSheetSendsNothingAndStillRemovesTheFile)
{
    profile["has_signature"] = false;
    // The documents base has its own profile and PDF paths, so the answers registered for
    // "/letters" do not serve it.
    backend.onJson("GET", u"/center/api/v1/me/documents/signature-profile"_s, 200,
                   {{"success", true}, {"data", profile}});
    backend.on("GET", u"/center/api/v1/me/documents/L%2F1/pdf"_s,
               [this](const auto &, Responder r) { r.bytes(200, pdf, "application/pdf"); });
    auto state = open(letter(sha()), u"/me/documents"_s);
    ASSERT_EQ(state->phase(), u"ready"_s);
    state->setDrawing(QByteArray("\x89PNG", 4));
    state->setConsent(true);
    // Closes the sheet as soon as it is handed out, before a digit is typed.
    QObject::connect(state.get(), &letters::SignLetterState::reauthRequested, state.get(),
                     [](letters::ReauthSheetState *sheet) { sheet->dismiss(); });
    QSignalSpy failed(state.get(), &letters::SignLetterState::failed);
    await(state->runSign());
    EXPECT_TRUE(signRequests.empty());
    // Cancelling is the user's choice, so the flow ends without reporting a failure.
    EXPECT_EQ(failed.count(), 0);
    (void)QTest::qWaitFor([&] { return !QFile::exists(*state->lastPng()); }, 2000);
    EXPECT_FALSE(QFile::exists(*state->lastPng()));
    EXPECT_EQ(state->title(), u"Tanda tangani dokumen"_s);
    // Stamps belong to the letters screen; with this base none are offered, and the title speaks
    // of a document.
    EXPECT_FALSE(state->stamp().value(u"show"_s).toBool());
}

TEST_F(SignLetter, ServerAnswersBecomeTheirMessages)
{
    // Each row gives the server's code, the text shown for it, and whether the screen should offer
    // a reload or close. Only REAUTH_LOCKED shows the server's own message; the others have a
    // fixed text.
    const struct
    {
        std::string code;
        QString text;
        bool reload, close;
    } rows[] = {
        {"DOCUMENT_CHANGED",
         u"Dokumen telah berubah sejak Anda membukanya. Muat ulang dan periksa dokumen terbaru sebelum menandatangani."_s,
         true, false},
        {"DOCUMENT_INTEGRITY_FAILED",
         u"Integritas dokumen di server gagal diverifikasi. Penandatanganan dibatalkan — hubungi admin."_s,
         false, false},
        {"NOT_YOUR_TURN",
         u"Belum giliran Anda. Surat ini ditandatangani berurutan; tunggu penanda tangan sebelumnya."_s,
         false, false},
        {"ALREADY_SIGNED", u"Anda sudah menandatangani surat ini."_s, false, true},
        {"LETTER_NOT_SIGNABLE", u"Surat tidak lagi dalam tahap tanda tangan."_s, false, true},
        {"REAUTH_LOCKED", u"Server: REAUTH_LOCKED"_s, false, false},
        {"PLACEMENT_MISSING", u"Posisi tanda tangan belum diatur pembuat surat."_s, false, false},
    };
    // One state serves all the rows, so a refused attempt must leave the screen able to sign
    // again.
    auto state = open(letter(sha()));
    state->setConsent(true);
    for (const auto &row : rows) {
        signAnswer = row.code;
        // A new spy for each row starts its count at zero, so the check for one failure holds per
        // attempt.
        QSignalSpy failed(state.get(), &letters::SignLetterState::failed);
        signWithPin(*state);
        ASSERT_EQ(failed.count(), 1) << row.code;
        EXPECT_EQ(failed[0][0].toString(), row.text);
        EXPECT_EQ(failed[0][1].toBool(), row.reload) << row.code;
        EXPECT_EQ(failed[0][2].toBool(), row.close) << row.code;
    }
    // A code without a text of its own falls back to the general text for the status, here 403.
    EXPECT_EQ(letters::signErrorText(std::make_exception_ptr(CenterError(403, u"x"_s, u"OTHER"_s))),
              u"Anda tidak memiliki izin untuk fitur ini."_s);
}

TEST(SignProfile, LockAndPaths)
{
    // The time is passed in, so the results do not depend on the day the test runs: 08:05 is still
    // ahead of 08:00 and locks, 07:55 has passed and does not.
    const QDateTime now = QDateTime::fromString(u"2026-12-18T08:00:00Z"_s, Qt::ISODate);
    EXPECT_TRUE(letters::profileLocked({{"locked_until", "2026-12-18T08:05:00Z"}}, now));
    EXPECT_FALSE(letters::profileLocked({{"locked_until", "2026-12-18T07:55:00Z"}}, now));
    // A time that cannot be read counts as no lock, the same as null.
    EXPECT_FALSE(letters::profileLocked({{"locked_until", "besok"}}, now));
    EXPECT_FALSE(letters::profileLocked({{"locked_until", nullptr}}, now));
    // "/me" is added for the letters base only; "/me/documents" already contains it.
    EXPECT_EQ(letters::signatureProfilePath(u"/letters"_s), u"/letters/me/signature-profile"_s);
    EXPECT_EQ(letters::signatureProfilePath(u"/me/documents"_s),
              u"/me/documents/signature-profile"_s);
    // Only the secret that was given is written. An absent PIN leaves out its key instead of
    // sending null.
    EXPECT_EQ(letters::rejectBody(u"alasan"_s, std::nullopt, u"pw"_s).dump(),
              R"({"reason":"alasan","password":"pw"})");
}

} // namespace
