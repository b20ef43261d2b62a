// Sending a PDF for signature as a state machine on a fake Center back-end: each step done is
// remembered, so that a retry after any failure goes on from there.
#include "features/center/core/center_api.h"
#include "features/sign/sign_pdf_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::sign::SignPdfState;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace {

// Wraps data in the success envelope: signOk({{"id", "L/1"}}) gives {"success": true, "data":
// {"id": "L/1"}}. The argument is taken by value, so handing in the letter member copies it and
// leaves it whole for later answers.
Json signOk(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// The failure envelope has the same code and message for every status, so a test that treats a 422
// unlike a 500 rests on the HTTP status alone.
void signFail(Responder &r, int status)
{
    r.json(status, {{"success", false}, {"error", {{"code", "E"}, {"message", "Ditolak"}}}});
}

// Fixture for a whole send. The constructor signs in, points the flow at the fake Center and turns
// its signals into plain members. A test then calls session() to set the rights, open() to load
// the fixture, twoSigners() if it needs recipients, and sent() to run the send to its end.
class SignSubmitTest : public velto::test::ApiTest
{
protected:
    SignSubmitTest() : center(*client)
    {
        signIn();
        flow.useApi(&center);
        QObject::connect(&flow, &SignPdfState::toast,
                         [this](const QString &text, bool) { toasts << text; });
        // The texts pile up in failures, while heldLetter and draftRoute keep the values of the
        // last failure.
        QObject::connect(&flow, &SignPdfState::failed,
                         [this](const QString &text, bool held, const QString &route) {
                             failures << text;
                             heldLetter = held;
                             draftRoute = route;
                         });
        QObject::connect(&flow, &SignPdfState::finished,
                         [this](const QVariantMap &letter, const QVariantMap &, bool now) {
                             result = letter;
                             signedNow = now;
                         });
        serve();
    }

    // Answers the question of who is signed in. The permissions given here decide canCreate() and
    // canSign(), so the tests call this before they start the flow.
    void session(const Json &permissions)
    {
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       signOk({{"user", {{"id", 101}, {"full_name", "Dewi Contoh"}}},
                               {"permissions", permissions}}));
    }
    // Registers the handlers once, but they read the members when a request arrives. A test can
    // therefore still change letter, uploadAnswers or readFailures after the fixture is built.
    void serve()
    {
        backend.on("POST", u"/center/api/v1/letters"_s,
                   [this](const RecordedRequest &req, Responder r) {
                       created.push_back(req.json());
                       r.json(201, signOk({{"id", "L/1"}, {"status", "draft"}}));
                   });
        backend.onPrefix(
            "POST", u"/center/api/v1/letters/"_s, [this](const RecordedRequest &req, Responder r) {
                if (req.path.endsWith(u"/source-pdf"_s)) {
                    // Names are noted before the status is chosen, so a refused upload shows up in
                    // uploadedNames too.
                    for (const auto &part : req.multipart())
                        uploadedNames << QString::fromUtf8(part.filename);
                    // Statuses are used up from the front, and an empty queue means 200. With
                    // {500} the first upload fails and the retry passes without the test setting
                    // anything more.
                    const int status = uploadAnswers.empty() ? 200 : uploadAnswers.front();
                    if (!uploadAnswers.empty())
                        uploadAnswers.pop_front();
                    if (status != 200)
                        return signFail(r, status);
                    return r.json(200, signOk({{"id", "L/1"}, {"status", "draft"}}));
                }
                if (req.path.endsWith(u"/finalize"_s)) {
                    ++finalized;
                    return r.json(200, signOk(letter));
                }
                // Any other POST below the letters path gets a 404, so a step the test does not
                // know of ends as a failure instead of passing unseen.
                signFail(r, 404);
            });
        backend.onPrefix("PUT", u"/center/api/v1/letters/"_s,
                         [this](const RecordedRequest &req, Responder r) {
                             signersBodies.push_back(req.json());
                             r.json(200, signOk({{"id", "L/1"}, {"status", "draft"}}));
                         });
        // The id L/1 holds a slash, so the path must carry it escaped as one segment. Sent with a
        // bare slash, the request would have a different path and miss this handler.
        backend.on("GET", u"/center/api/v1/letters/L%2F1"_s,
                   [this](const RecordedRequest &, Responder r) {
                       ++reads;
                       // Failed reads are counted in reads as well. With readFailures at 1 the
                       // first read gets a 503 and the next one the letter.
                       if (readFailures > 0) {
                           --readFailures;
                           return signFail(r, 503);
                       }
                       r.json(200, signOk(letter));
                   });
    }
    // Opens the fixture and waits for the flow to load it.
    void open()
    {
        const QString path = velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s;
        flow.start(QVariantMap{{u"path"_s, path}, {u"name"_s, u"laporan.pdf"_s}});
        // start() returns before the file is loaded, hence the wait. The ASSERT macros need a
        // function returning void, and a failed one leaves this helper, not the test that called
        // it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !flow.loading(); }, 10000));
        ASSERT_TRUE(flow.failure().isEmpty());
    }
    void twoSigners()
    {
        flow.addSigner({{u"id"_s, u"4"_s}, {u"name"_s, u"Agus Kusuma"_s}});
        flow.addSigner({{u"id"_s, u"7"_s}, {u"name"_s, u"Agus Pratama"_s}});
        // Showing the placement step gives each signer a default box. Without it the signers would
        // have no placement to send, tap or drag.
        flow.showPlacement();
    }
    // True means that the send has settled, well or badly; the caller looks at result and failures
    // to learn which. A retry must clear failures first, or the second wait would be met at once
    // by the old entry.
    bool sent()
    {
        flow.submit();
        return QTest::qWaitFor([&] { return !flow.busy(); }, 10000) &&
               QTest::qWaitFor([&] { return !result.isEmpty() || !failures.isEmpty(); }, 10000);
    }
    // Counts requests sent, whatever the answer was, so a failed upload and its retry make two.
    int posts(const QString &suffix) const
    {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.method == "POST" && r.path.endsWith(suffix) ? 1 : 0;
        return n;
    }

    // The flow is handed the address of center, so center is declared first: members are destroyed
    // in reverse order, and the flow goes before the object it points to.
    CenterApi center;
    SignPdfState flow;
    // Answer to both finalize and read. It names no signers, so by default it is not the user's
    // turn and no signing is asked for.
    Json letter{{"id", "L/1"}, {"status", "review"}, {"signers", Json::array()}};
    std::deque<int> uploadAnswers;
    int readFailures = 0;
    int finalized = 0;
    int reads = 0;
    std::vector<Json> created;
    std::vector<Json> signersBodies;
    QStringList uploadedNames;
    QStringList toasts;
    QStringList failures;
    bool heldLetter = false;
    QString draftRoute;
    QVariantMap result;
    // Starts as true, so a false after a send must have come from the finished signal.
    bool signedNow = true;
};

// Signing loads only a file the checker passed; a hostile one shows the refusal.
TEST_F(SignSubmitTest, AHostileFileIsRefusedBeforeItIsLoaded)
{
    session({"operational:letter:create"});
    QTemporaryDir dir;
    const QString path =
        velto::test::writeHostilePdf(dir.path(), velto::test::HostilePdf::ImageBomb);
    // Made before start(), so that the longest gap it measures covers the checking of the file
    // from the beginning.
    velto::test::LoopProbe probe;
    flow.start(QVariantMap{{u"path"_s, path}, {u"name"_s, u"bom.pdf"_s}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flow.loading(); }, 15000));
    EXPECT_EQ(flow.failure().value(u"message"_s).toString(), u"PDF tidak dapat dibuka."_s);
    EXPECT_LE(probe.longestGapMs(), velto::test::gapBoundMs(100));
}

TEST_F(SignSubmitTest, ASendCreatesUploadsSetsSignersFinalizesAndReads)
{
    // Creating needs both rights: with create alone, canCreate() is false, as
    // ChecksBeforeSendingAndTheStepRules shows.
    session({"operational:letter:create", "operational:letter:edit"});
    open();
    EXPECT_TRUE(flow.canCreate());
    EXPECT_FALSE(flow.canSign());
    EXPECT_TRUE(flow.signerList().empty()); // no right to sign: the user is not put in the list
    EXPECT_EQ(flow.page(), 3);
    twoSigners();
    EXPECT_EQ(flow.sendLabel(), u"Kirim ke penanda tangan"_s);
    ASSERT_TRUE(sent());
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]["direction"], "in");
    // The subject is the file's name without its extension: laporan.pdf gives laporan.
    EXPECT_EQ(created[0]["subject"], "laporan");
    EXPECT_EQ(uploadedNames, QStringList{u"laporan.pdf"_s});
    ASSERT_EQ(signersBodies.size(), 1u);
    // Comparing the dumped text also pins the key order and the number types. The user id stays a
    // string, sign_order counts from 1, so the signer at index 1 has 2, and the box is written as
    // doubles on the page that was showing.
    EXPECT_EQ(signersBodies[0]["signers"][1].dump(),
              R"({"user_id":"7","role_label":"Penanda tangan","sign_order":2,)"
              R"("placement":{"page":3,"x":6.0,"y":76.0,"w":34.0,"h":9.0}})");
    EXPECT_EQ(finalized, 1);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(result.value(u"id"_s), u"L/1"_s);
    EXPECT_FALSE(signedNow);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(SignSubmitTest, AFailedUploadIsRetriedWithoutASecondLetter)
{
    session({"operational:letter:create", "operational:letter:edit"});
    open();
    twoSigners();
    uploadAnswers = {500};
    ASSERT_TRUE(sent());
    ASSERT_EQ(failures.size(), 1);
    // The letter was created before the upload failed, so a draft is left on the server, and the
    // failure says so and gives its route.
    EXPECT_TRUE(heldLetter);
    EXPECT_TRUE(failures[0].endsWith(u"untuk melanjutkan atau buka di Persuratan."_s));
    EXPECT_EQ(draftRoute, u"/center/letters/L%2F1"_s); // the id as one segment
    EXPECT_EQ(flow.sendLabel(), u"Coba lagi"_s);
    EXPECT_EQ(posts(u"/source-pdf"_s), 1); // a 500 is not answered by recomposing

    failures.clear();
    ASSERT_TRUE(sent());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(created.size(), 1u);
    // One upload from the failed send and one from the retry. The retry skips the creation and
    // goes on through signers and finalizing.
    EXPECT_EQ(posts(u"/source-pdf"_s), 2);
    EXPECT_EQ(finalized, 1);
    EXPECT_FALSE(result.isEmpty());
}

TEST_F(SignSubmitTest, ARefusedFileIsRecomposedOnceAndUploadedAgain)
{
    session({"operational:letter:create", "operational:letter:edit"});
    open();
    twoSigners();
    // The 422 is used up by the first upload, so the second one, made within the same submit(),
    // gets 200. The user sees no failure at all.
    uploadAnswers = {422};
    ASSERT_TRUE(sent());
    EXPECT_TRUE(failures.isEmpty());
    ASSERT_EQ(uploadedNames.size(), 2);
    EXPECT_EQ(uploadedNames[0], u"laporan.pdf"_s);
    EXPECT_TRUE(uploadedNames[1].endsWith(u"laporan.pdf"_s));
    // The flow now works from the recomposed file, no longer from the one that was opened.
    EXPECT_NE(flow.workingPath(), velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s);
}

TEST_F(SignSubmitTest, AFinalizedLetterIsNotFinalizedAgainOnRetry)
{
    session({"operational:letter:create", "operational:letter:edit"});
    open();
    twoSigners();
    // The read comes after finalizing, so this failure falls on the last step, when the letter is
    // already final on the server.
    readFailures = 1;
    ASSERT_TRUE(sent());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(finalized, 1);
    failures.clear();
    ASSERT_TRUE(sent());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(finalized, 1); // the retry only reads the letter again
    EXPECT_EQ(created.size(), 1u);
    EXPECT_EQ(signersBodies.size(), 1u);
    EXPECT_FALSE(result.isEmpty());
}

TEST_F(SignSubmitTest, TheUsersTurnOpensSigningAndItsAnswerReachesTheResult)
{
    session({"operational:letter:create", "operational:letter:edit", "operational:letter:sign"});
    open();
    // With the right to sign, the user is put in the list on loading, so this test adds no signers
    // itself.
    ASSERT_EQ(flow.signerList().size(), 1u);
    // The session gives the id as the number 101, and the flow keeps it as text.
    EXPECT_EQ(flow.signerList()[0].userId, u"101"_s);
    EXPECT_EQ(flow.signerRows()[0].toMap().value(u"title"_s), u"Dewi Contoh (Anda)"_s);
    EXPECT_EQ(flow.sendLabel(), u"Finalisasi & tanda tangani"_s);
    flow.showPlacement();
    // Set before the send, as finalize and read answer with this value. The entry with the user's
    // own id and can_sign_now makes the flow ask for a signature.
    letter["signers"] = Json::array({{{"user_id", 101}, {"can_sign_now", true}}});
    // Queued, so that answerSigning() runs after the code emitting the signal has returned, as the
    // answer of a real screen would, and not in the middle of it.
    QObject::connect(
        &flow, &SignPdfState::signingRequested, &flow,
        [this](const QVariantMap &) { flow.answerSigning(false); }, Qt::QueuedConnection);
    QSignalSpy asked(&flow, &SignPdfState::signingRequested);
    ASSERT_TRUE(sent());
    EXPECT_EQ(asked.count(), 1);
    EXPECT_FALSE(signedNow); // left without signing: the result still opens
    EXPECT_FALSE(result.isEmpty());
}

TEST_F(SignSubmitTest, ChecksBeforeSendingAndTheStepRules)
{
    session({"operational:letter:create"});
    open();
    EXPECT_FALSE(flow.canCreate());
    flow.submit();
    // The toast is read without waiting, so the refusal must come within submit() itself. value(0)
    // gives an empty string if no toast came, where an index would be out of range.
    EXPECT_EQ(toasts.value(0), u"Akun Center Anda belum punya izin membuat/mengubah surat "
                               u"(operational:letter:create/edit)."_s);
    EXPECT_TRUE(created.empty());

    // Numbered without a type holds the first step; back to external lets it go on.
    flow.setNumbered(true);
    EXPECT_FALSE(flow.canNext());
    flow.setNumbered(false);
    EXPECT_TRUE(flow.canNext());
    flow.next();
    EXPECT_FALSE(flow.canNext()); // no signers yet
    // Ids 0 to 9 fill the ten places, and the eleventh, id 10, is turned away.
    for (int i = 0; i < 11; ++i)
        flow.addSigner(
            {{u"id"_s, QString::number(i)}, {u"name"_s, u"Orang "_s + QString::number(i)}});
    flow.addSigner({{u"id"_s, u"3"_s}, {u"name"_s, u"Lagi"_s}});
    EXPECT_EQ(flow.signerList().size(), 10u); // ten at most, and no one twice
    EXPECT_FALSE(flow.canAddSigner());
    flow.removeSigner(0);
    EXPECT_TRUE(flow.canAddSigner());
    // A role of blanks counts as none: the row shows its prompt, and the review line has no
    // brackets for it.
    flow.setRole(0, u"   "_s);
    EXPECT_EQ(flow.signerRows()[0].toMap().value(u"roleShown"_s), u"Ketuk untuk isi peran"_s);
    EXPECT_FALSE(flow.reviewSigners()[0].contains(u'('));
    flow.setRole(42, u"Direktur"_s); // a signer removed while the dialog was open
    flow.next();
    EXPECT_TRUE(flow.canNext()); // every signer got its default box when the step showed
}

// A tap on a box selects its signer and moves no box; a tap beside every box carries the active
// one there.
TEST_F(SignSubmitTest, ATapOnABoxSelectsItAndOnlyATapBesideThemPlacesOne)
{
    session({"operational:letter:create", "operational:letter:edit"});
    open();
    twoSigners(); // defaults on the last page: 60,76 and 6,76, each 34 x 9
    // Returns a copy, so first and second keep the old positions when the flow moves a box.
    // Reading the optional is valid because twoSigners() has given both a box.
    const auto placed = [&](int i) { return *flow.signerList()[static_cast<size_t>(i)].placement; };
    const auto first = placed(0);
    const auto second = placed(1);
    EXPECT_EQ(flow.active(), 0);

    // The view hears the box's tap and the page's tap both, in either order.
    flow.tapAt(7, 77);
    // The second box covers 6 to 40 across and 76 to 85 down. Both taps fall inside it, (39.9,
    // 84.9) just within its far corner, so neither may move a box, whether it comes before or
    // after the selection.
    flow.selectSigner(1, false);
    flow.tapAt(39.9, 84.9);
    EXPECT_EQ(flow.active(), 1);
    EXPECT_EQ(placed(0), first);
    EXPECT_EQ(placed(1), second);

    // The active box is centred on the tap: 50 - 34 / 2 = 33 and 40 - 9 / 2 = 35.5.
    flow.tapAt(50, 40);
    EXPECT_EQ(placed(0), first);
    EXPECT_EQ(placed(1), (velto::sign::SignPlacement{3, 33, 35.5, 34, 9}));
    // Just past a box's right and bottom edges is the page.
    flow.selectSigner(0, false);
    // The first box ends at 60 + 34 = 94 and 76 + 9 = 85, and those edges no longer belong to it.
    // Centring would give x = 94 - 17 = 77, but the box must stay on the page, so x stops at 100 -
    // 34 = 66; y = 85 - 4.5 = 80.5 fits.
    flow.tapAt(94, 85);
    EXPECT_EQ(placed(0), (velto::sign::SignPlacement{3, 66, 80.5, 34, 9}));
}

// A box dragged with the mouse follows the whole drag, not only its first step.
TEST_F(SignSubmitTest, ABoxDraggedWithTheMouseFollowsTheWholeDrag)
{
    allowSlowAnswers();
    session({"operational:letter:create", "operational:letter:edit"});
    open();
    twoSigners();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Sign/SignaturePlacementView.qml"_s),
                         {QSize(600, 800), {{u"flow"_s, QVariant::fromValue(&flow)}}}));
    QQuickItem *box = nullptr;
    // The item may exist before it is laid out. Its width is awaited because the press point is
    // worked out from its size.
    ASSERT_TRUE(qml.waitFor([&] {
        box = qml.item(u"signBox-1"_s);
        return box && box->width() > 0;
    }));
    QQuickItem *page = qml.item(u"signPage"_s);
    ASSERT_NE(page, nullptr);
    const double before = flow.signerList()[1].placement->y;
    const QPoint from = box->mapToScene(QPointF(box->width() / 4, box->height() / 2)).toPoint();
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, from);
    // Ten moves of 15 pixels. If the box let go after the first one, it would have gone about a
    // tenth of the way.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(qml.window(), from - QPoint(0, 15 * step), 16);
    QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, from - QPoint(0, 150), 16);
    // Percentages grow downwards, so a drag up gives a positive difference. On a page drawn 750
    // pixels high, 150 pixels are 20 percent, and the box must have moved more than 16.
    const double moved = before - flow.signerList()[1].placement->y;
    // 150 pixels up, in percent of the page's height (the drag threshold aside).
    EXPECT_GT(moved, 150 / page->height() * 100 * 0.8) << moved;
    EXPECT_EQ(flow.active(), 1);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
