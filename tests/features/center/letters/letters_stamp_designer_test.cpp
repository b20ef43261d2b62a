// The stamp designer: what a new and a stored design start with, the preview held back until
// typing pauses and replaced only by the newest design, scanned stamps, and the save bodies.
#include "features/center/core/center_api.h"
#include "features/center/letters/stamp_design.h"
#include "features/center/letters/stamp_designer_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;
namespace letters = velto::center::letters;
namespace design = velto::center::letters::stampdesign;
using std::chrono::milliseconds;

namespace {

// The fixture answers this path by default, and two tests register their own handler on it. Those
// tests need the later registration to take over.
const QString kPreview = u"/center/api/v1/letters/stamps/preview"_s;

// Fixture with a fake service that keeps each preview spec and save body it receives, so tests can
// compare what StampDesignerState sent with what it shows. The state's pause runs on env.clock,
// which tests move by hand, while requests and answers still need the real event loop. A test
// therefore first advances the clock and then waits or processes events.
class Designer : public velto::test::ApiTest
{
protected:
    Designer() : center(*client)
    {
        signIn();
        // The viewer entry leaves out has_stamp_use altogether, so the tests also cover a missing
        // flag being read as no right.
        backend.onJson("GET", u"/center/api/v1/letters/stamps/options"_s, 200,
                       {{"success", true},
                        {"data",
                         {{"roles", Json::array({{{"slug", "admin"},
                                                  {"name", "Administrator"},
                                                  {"has_stamp_use", true}},
                                                 {{"slug", "viewer"}, {"name", "Viewer"}}})}}}});
        // The spec is stored before the answer is built, so the number in the image bytes is the
        // request's own: the first preview gets PNG-1, the second PNG-2. Tests can tell from the
        // bytes which design is on show.
        backend.on("POST", kPreview, [this](const RecordedRequest &req, Responder r) {
            previews.push_back(req.json()["spec"]);
            accepts.push_back(req.header("accept"));
            r.bytes(200, "PNG-" + QByteArray::number(int(previews.size())), "image/png");
        });
        // A new stamp is saved with POST and a stored one with PUT. The id used in the tests is
        // "st 1", with a blank, so the PUT only matches when the state percent-encodes the id in
        // the path.
        for (const char *method : {"POST", "PUT"})
            backend.on(method,
                       method == std::string("POST") ? u"/center/api/v1/letters/stamps"_s
                                                     : u"/center/api/v1/letters/stamps/st%201"_s,
                       [this](const RecordedRequest &req, Responder r) {
                           // The body is kept before failSave is looked at, so a refused save
                           // counts in saves as well.
                           saves.push_back(req.json());
                           if (failSave)
                               return r.json(422,
                                             {{"success", false},
                                              {"error", {{"message", "Nama cap sudah dipakai"}}}});
                           r.json(200, {{"success", true}, {"data", {{"id", "st-9"}}}});
                       });
    }
    // Ends the pause on the fake clock, then runs the event loop until at least previewCount
    // requests have arrived and the state holds an image. The second wait is met at once when an
    // earlier preview's image is still held, so it only proves a first image. Timeouts are ignored
    // here; the caller's own expectations report them.
    void settle(letters::StampDesignerState &state, size_t previewCount)
    {
        env.clock.advance(milliseconds(letters::StampDesignerState::kPreviewDelayMs));
        (void)QTest::qWaitFor([&] { return previews.size() >= previewCount; }, 3000);
        (void)QTest::qWaitFor([&] { return !state.previewBytes().isEmpty(); }, 3000);
    }

    CenterApi center;
    // Specs in order of arrival. A test that replaces the preview handler has to fill this itself,
    // or settle() has nothing to count.
    std::vector<Json> previews;
    std::vector<QByteArray> accepts;
    std::vector<Json> saves;
    // Read at each save request, so a test can switch between refusal and success without
    // registering the handler again.
    bool failSave = false;
};

TEST_F(Designer, ANewStampStartsRoundAndAsksItsPreviewAfterThePause)
{
    letters::StampDesignerState state(center);
    state.open(std::nullopt);
    EXPECT_TRUE(state.isNew());
    EXPECT_EQ(state.name(), u"Cap Perusahaan"_s);
    EXPECT_EQ(state.unit(), u"Direksi"_s);
    EXPECT_EQ(state.roles(), QStringList{u"admin"_s});
    EXPECT_EQ(state.specJson(), design::defaultSpec());
    // One millisecond short of the 450 ms pause, so nothing may have been sent yet. settle() below
    // then moves the clock a whole pause further, which is past the end whatever is left.
    env.clock.advance(milliseconds(449));
    // Gives a timer that fired too early the chance to send its request, so that the empty list
    // means something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(previews.empty());
    settle(state, 1);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].dump(), design::defaultSpec().dump()); // every key, in order
    EXPECT_EQ(accepts[0], "image/png");
    EXPECT_EQ(state.previewBytes(), "PNG-1");
    EXPECT_TRUE(state.previewSource().startsWith(u"data:image/png;base64,"_s));
    EXPECT_DOUBLE_EQ(state.previewRotation(), -4.0);

    // Role options: the one without the right says so, and ticks follow the roles.
    (void)QTest::qWaitFor([&] { return state.roleOptions().size() == 2; }, 3000);
    // Options keep the order of the service's answer, so index 1 is the viewer. It is unticked
    // because a new stamp starts with the admin role alone.
    const QVariantMap viewer = state.roleOptions()[1].toMap();
    EXPECT_EQ(viewer[u"subtitle"_s], u"Peran belum memiliki izin stamp_use"_s);
    EXPECT_FALSE(viewer[u"ticked"_s].toBool());
    EXPECT_TRUE(state.roleOptions()[0].toMap()[u"ticked"_s].toBool());
}

TEST_F(Designer, TypingPausesOnceAndOnlyTheNewestDesignIsShown)
{
    letters::StampDesignerState state(center);
    state.open(std::nullopt);
    settle(state, 1);
    // Keystrokes inside the pause: one request, for the last text.
    EXPECT_EQ(state.edit(u"top_text"_s, u"PT A"_s), u"PT A"_s);
    // The first edit is at 0 ms and the second at 300 ms, so the check comes at 600 ms. Without a
    // restart of the pause by the second edit, a request would have left at 450 ms; with it, the
    // request is due at 750 ms.
    env.clock.advance(milliseconds(300));
    (void)state.edit(u"top_text"_s, u"PT AB"_s);
    env.clock.advance(milliseconds(300));
    QCoreApplication::processEvents();
    // Still only the preview asked for when the design was opened.
    EXPECT_EQ(previews.size(), 1u);
    settle(state, 2);
    EXPECT_EQ(previews.size(), 2u);
    // The intermediate text "PT A" never reaches the service.
    EXPECT_EQ(previews[1]["top_text"], "PT AB");

    // Sliders store while moving and ask only when let go.
    state.slide(u"width_mm"_s, 95);
    // More than twice the pause, so a missing request is not merely a late one.
    env.clock.advance(milliseconds(1000));
    QCoreApplication::processEvents();
    EXPECT_EQ(previews.size(), 2u);
    EXPECT_EQ(state.specJson()["width_mm"], 80.0); // held to the slider's range
    // Letting go is what starts the pause for a slider; the value itself was stored by slide().
    state.slideDone();
    settle(state, 3);
    EXPECT_EQ(previews.size(), 3u);
}

TEST_F(Designer, AnOlderPreviewStillUnderWayIsCancelledByANewerOne)
{
    // A Responder kept here leaves its request unanswered, so the test decides when the first
    // answer arrives.
    std::vector<Responder> held;
    backend.on("POST", kPreview, [&](const RecordedRequest &req, Responder r) {
        previews.push_back(req.json()["spec"]);
        // The spec has just been added, so a size of 1 means this is the first request.
        if (previews.size() == 1)
            held.push_back(std::move(r)); // the first design's answer comes late
        else
            r.bytes(200, "NEWER", "image/png");
    });
    letters::StampDesignerState state(center);
    state.open(std::nullopt);
    env.clock.advance(milliseconds(450));
    (void)QTest::qWaitFor([&] { return held.size() == 1; }, 3000);
    // The first request has reached the service and is still open at this point, so this change
    // makes a second one overlap it. Changing the design before the request had left would only
    // restart the pause and leave nothing to cancel.
    state.choose(u"color"_s, u"red"_s);
    // No image is held yet, so here the wait for bytes really ends with the answer to the second
    // request.
    settle(state, 2);
    EXPECT_EQ(state.previewBytes(), "NEWER");
    held[0].bytes(200, "OLDER", "image/png");
    // There is no condition to wait for when something must not happen, so real time passes to let
    // the late answer come in before the bytes are checked again.
    QTest::qWait(50);
    EXPECT_EQ(state.previewBytes(), "NEWER");
}

TEST_F(Designer, AFailedPreviewShowsItsTextUntilAnImageExists)
{
    // Counts requests across the three stages: the first is refused, the second brings an image
    // and the third is refused again.
    int calls = 0;
    backend.on("POST", kPreview, [&](const RecordedRequest &, Responder r) {
        if (++calls == 2)
            return r.bytes(200, "PNG", "image/png");
        r.json(422, {{"success", false}, {"error", {{"message", "Desain tidak valid"}}}});
    });
    letters::StampDesignerState state(center);
    state.open(std::nullopt);
    // The exact pause: together with the 449 ms check in the first test this pins the delay to the
    // millisecond.
    env.clock.advance(milliseconds(450));
    (void)QTest::qWaitFor([&] { return !state.previewError().isEmpty(); }, 3000);
    EXPECT_EQ(state.previewError(), u"Desain tidak valid"_s);
    state.choose(u"stars"_s, false);
    // This handler does not fill previews, so the count is 0 and met at once. The wait for image
    // bytes does the work, as none exist before the second answer.
    settle(state, 0);
    // An image that arrives clears the error of the attempt before it.
    EXPECT_TRUE(state.previewError().isEmpty());
    state.choose(u"stars"_s, true);
    env.clock.advance(milliseconds(450));
    (void)QTest::qWaitFor([&] { return calls == 3 && !state.previewError().isEmpty(); }, 3000);
    EXPECT_EQ(state.previewBytes(), "PNG"); // the image stays
}

TEST_F(Designer, AStoredDesignKeepsItsKeysAndSendsDefaultsForMissingOnes)
{
    letters::StampDesignerState state(center);
    // The stored design has a role listed twice, user ids as both number and text, and a spec with
    // only some of the known keys plus one that the defaults lack. The save below shows what
    // becomes of each.
    state.open(
        Json{{"id", "st 1"},
             {"name", "Cap Direksi"},
             {"owner_unit", "Direksi"},
             {"allowed_role_slugs", Json::array({"admin", "direksi", "admin"})},
             {"allowed_user_ids", Json::array({7, "9"})},
             {"spec", {{"shape", "oval"}, {"width_mm", 52}, {"height_mm", 30}, {"glow", 2}}}});
    EXPECT_FALSE(state.isNew());
    // Unticking has to remove every occurrence; taking out only the first would leave admin among
    // the saved roles.
    state.setRole(u"admin"_s, false); // it was there twice
    EXPECT_EQ(state.roles(), QStringList{u"direksi"_s});
    // A unit of blanks is sent as an empty string and is no reason to refuse the save, unlike a
    // blank name.
    state.setUnit(u"   "_s);
    await(state.runSave());
    ASSERT_EQ(saves.size(), 1u);
    const Json &body = saves[0];
    // The spec is taken out of a copy so that the remaining fields can be compared as exact text,
    // which checks their order and that user id 7 goes out as "7".
    Json head = body;
    head.erase("spec");
    EXPECT_EQ(head.dump(),
              R"({"name":"Cap Direksi","owner_unit":"","allowed_role_slugs":["direksi"],)"
              R"("allowed_user_ids":["7","9"]})");
    // The objects keep insertion order, so the key before end() is the last one written: spec
    // closes the body.
    EXPECT_EQ(std::prev(body.end()).key(), "spec");
    // The seed, border and font are absent from the stored spec and come from the defaults, while
    // the stored width of 52 wins over the default.
    EXPECT_EQ(body["spec"]["seed"], 7);
    EXPECT_EQ(body["spec"]["border"], "double");
    EXPECT_EQ(body["spec"]["font"], "sans");
    EXPECT_EQ(body["spec"]["width_mm"], 52);
    EXPECT_EQ(body["spec"]["glow"], 2); // a key only the stored design has goes back
    // The defaults are laid down first and the stored spec over them, so an unknown key ends up
    // behind all the known ones.
    EXPECT_EQ(std::prev(body["spec"].end()).key(), "glow");
}

TEST_F(Designer, ShapesResetTheSizeAndTheCentreModeDecidesTheCentreField)
{
    letters::StampDesignerState state(center);
    state.open(std::nullopt);
    // A width other than the default, to show that changing the shape drops it: 70 becomes 48 for
    // a rectangle, and is not carried over.
    state.slide(u"width_mm"_s, 70);
    state.setShape(u"rect"_s);
    EXPECT_EQ(state.specJson()["width_mm"], 48.0);
    EXPECT_EQ(state.specJson()["height_mm"], 20.0);
    state.setShape(u"oval"_s);
    EXPECT_EQ(state.specJson()["height_mm"], 32.0);
    state.setShape(u"round"_s);
    EXPECT_EQ(state.specJson()["width_mm"], 40.0);
    EXPECT_EQ(state.specJson()["height_mm"], 40.0);

    // A new design starts in a centre mode with a logo, where the text field is the small line
    // below it.
    EXPECT_EQ(state.centerField()[u"label"_s], u"Teks kecil di bawah logo"_s);
    (void)state.edit(u"center_text"_s, u"VELTO\nKARYA"_s);
    EXPECT_EQ(state.specJson()["center_text"], "VELTO"); // one line under the logo
    // These modes have no centre text to type, so the field map is empty rather than a field with
    // an empty label.
    for (const char *mode : {"star", "none"}) {
        state.choose(u"center_mode"_s, QString::fromLatin1(mode));
        EXPECT_TRUE(state.centerField().isEmpty()) << mode;
    }
    state.choose(u"center_mode"_s, u"text"_s);
    EXPECT_EQ(state.centerField()[u"label"_s], u"Teks tengah (maks. 3 baris)"_s);
    // The text typed earlier survived the two modes without a field.
    EXPECT_EQ(state.specJson()["center_text"], "VELTO");
    // edit() returns the text as it was stored, so the field can show the cut: four lines become
    // three.
    EXPECT_EQ(state.edit(u"center_text"_s, u"A\nB\nC\nD"_s), u"A\nB\nC"_s);
    // The limit is 70 characters, so 80 typed ones lose their last ten.
    EXPECT_EQ(state.edit(u"top_text"_s, QString(80, u'x')).size(), 70);
    EXPECT_EQ(state.edit(u"title"_s, u"lunas"_s), u"lunas"_s); // lower case is sent as typed
}

TEST_F(Designer, SlidersShowTheirValueClampedAndTheHeightOnlyOffRound)
{
    // Awkward input on purpose: a number held as text, a null, and a rotation below its range.
    Json spec = design::specOver({{"width_mm", "33.6"}, {"texture", Json()}, {"rotation", -40}});
    QVariantMap rows = design::sliders(spec);
    // The caption is rounded for reading while the value keeps its precision: a width of 33.6
    // reads "34 mm" and stays 33.6. An opacity of 0.9 reads 90%, a null texture counts as 0, and a
    // rotation of -40 is held to -25 in both.
    const struct
    {
        const char *key;
        const char *caption;
        double value;
    } cases[] = {{"width_mm", "Diameter · 34 mm", 33.6},
                 {"height_mm", "Tinggi · 40 mm", 40},
                 {"texture", "Tekstur tinta · 0%", 0},
                 {"opacity", "Kepekatan tinta · 90%", 0.9},
                 {"rotation", "Kemiringan bawaan · -25.0°", -25}};
    for (const auto &c : cases) {
        const QVariantMap row = rows[QString::fromLatin1(c.key)].toMap();
        EXPECT_EQ(row[u"caption"_s], QString::fromUtf8(c.caption)) << c.key;
        EXPECT_DOUBLE_EQ(row[u"value"_s].toDouble(), c.value) << c.key;
    }
    // A round stamp has one size, so its height row exists but is hidden and the width is called a
    // diameter. Another shape shows both rows.
    EXPECT_FALSE(rows[u"height_mm"_s].toMap()[u"shown"_s].toBool());
    spec["shape"] = "rect";
    rows = design::sliders(spec);
    EXPECT_TRUE(rows[u"height_mm"_s].toMap()[u"shown"_s].toBool());
    EXPECT_EQ(rows[u"width_mm"_s].toMap()[u"caption"_s], u"Lebar · 34 mm"_s);
}

TEST_F(Designer, AScannedStampNeverAsksAPreviewAndSavesNoDesign)
{
    letters::StampDesignerState state(center);
    state.open(Json{{"id", "st 1"}, {"name", "Cap Pindai"}, {"spec", {{"shape", "upload"}}}});
    state.setShape(u"round"_s); // no design controls: the shape stays
    state.choose(u"color"_s, u"red"_s);
    // Over four times the pause on the fake clock, followed by a little real time for any request
    // to arrive.
    env.clock.advance(milliseconds(2000));
    QTest::qWait(20);
    EXPECT_TRUE(previews.empty());
    // Not even a pending pause is left, so no preview could follow later.
    EXPECT_FALSE(state.previewScheduled());
    await(state.runSave());
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_FALSE(saves[0].contains("spec"));
    // A stored stamp without user ids sends an empty array, not a missing key.
    EXPECT_EQ(saves[0]["allowed_user_ids"], Json::array());
}

TEST_F(Designer, SavingRefusesABlankNameAndReportsTheServersAnswer)
{
    letters::StampDesignerState state(center);
    state.open(std::nullopt);
    QSignalSpy toasts(&state, &letters::StampDesignerState::toast);
    QSignalSpy saved(&state, &letters::StampDesignerState::saved);
    state.setName(u"   "_s);
    // A name of blanks is refused in the state itself, so the service gets no request and the only
    // sign is the toast.
    await(state.runSave());
    EXPECT_TRUE(saves.empty());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Nama cap wajib diisi"_s);

    // The outer blanks are removed when saving, as the body checked further down shows.
    state.setName(u" Cap Gudang "_s);
    failSave = true;
    await(state.runSave());
    EXPECT_EQ(toasts.back()[0], u"Nama cap sudah dipakai"_s);
    // The toast's second argument is true for a refusal. saved is not emitted then, and the saving
    // flag is lowered again so that another attempt can start.
    EXPECT_TRUE(toasts.back()[1].toBool());
    EXPECT_EQ(saved.size(), 0);
    EXPECT_FALSE(state.isSaving());

    failSave = false;
    await(state.runSave());
    // Two bodies, the refused one and the accepted one; the blank name left none.
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[1]["name"], "Cap Gudang");
    EXPECT_EQ(toasts.back()[0], u"Cap dibuat (SVG + PNG 600 dpi)"_s);
    EXPECT_EQ(saved.size(), 1);

    // A second state opened on a stored id, since that id is what turns the save into a PUT with
    // its own message.
    letters::StampDesignerState edit(center);
    edit.open(Json{{"id", "st 1"}, {"name", "Cap"}});
    QSignalSpy editToasts(&edit, &letters::StampDesignerState::toast);
    await(edit.runSave());
    EXPECT_EQ(backend.count("PUT", u"/center/api/v1/letters/stamps/st%201"_s), 1);
    EXPECT_EQ(editToasts.back()[0], u"Cap diperbarui"_s);
}

} // namespace
