/*
 * Follows a shared receipt photo from the share screen into personal documents, trip costs and the
 * reimbursement form. The fixture stores the share first and then gives the screen its location,
 * which starts the load. Tests start a target, read the signals that ask for the next choice,
 * answer them through the screen's methods and compare the requests that reached the fake
 * back-end. The cost sheet is checked on its own, and the last tests load QML, where
 * ShareTargetScreen creates its own state instead of using the fixture's.
 */
#include "core/api/vov_oda.h"
#include "features/mobility/mobility_expense_sheet_state.h"
#include "features/share/share_inbox.h"
#include "features/share/share_intake.h"
#include "features/share/share_record_targets.h"
#include "features/share/share_target_screen_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "widgets/nav_state.h"

#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::share;
using velto::core::Json;
using velto::mobility::MobilityExpenseSheetState;
using velto::test::await;

namespace {

// A screen over one stored photo share, with the process's API client on a fake back-end.
class ShareRecordTargetsTest : public velto::test::EnvTest
{
protected:
    // The share must be on disk before the location names it, because setting the location starts
    // the load. The intake is shared by the process and is cleared first, and the body waits for
    // the load to end, so tests begin with a screen ready to run targets.
    ShareRecordTargetsTest()
    {
        backend.listen();
        backend.serveProcessClient();
        await(velto::core::VovOda::instance().saveTokens(u"akses-1"_s, u"segar-1"_s));
        ShareIntake::instance().reset();
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        photo = env.path(u"struk.jpg"_s);
        EXPECT_TRUE(image.save(photo));
        SharePayload p;
        p.id = u"rec1"_s;
        p.source = u"desktop"_s;
        // The size is read from the saved file, since the length of the encoded JPEG is not known
        // beforehand.
        p.files.push_back({photo, u"struk.jpg"_s, u"image/jpeg"_s, QFile(photo).size()});
        p.at = QDateTime::fromMSecsSinceEpoch(1000);
        await(ShareInbox::write(p));
        screen.setFeatureKeys({u"personal_data"_s, u"mobility"_s, u"reimburse"_s});
        screen.setLocation(u"/share?id=rec1"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
    }

    // Runs a target and waits until its guarded step has ended.
    void runAndSettle(ShareAction action)
    {
        // The spy exists before the run so that a change made at once is counted. Two changes are
        // needed, the status being set and cleared; checking only for "not busy" could pass before
        // the step had begun.
        QSignalSpy status(&screen, &ShareTargetScreenState::statusChanged);
        screen.run(int(action));
        ASSERT_TRUE(QTest::qWaitFor([&] { return status.count() >= 2 && !screen.busy(); }, 5000));
    }
    // The server's answer for a user who has accepted the consent, with the given document types.
    static Json typesMe(const Json &types)
    {
        return {{"consent", {{"accepted", true}}}, {"documents", {{"types", types}}}};
    }

    velto::test::FakeBackend backend;
    QString photo;
    // Declared last and so destroyed first: the back-end and the photo path outlive the screen
    // that uses them.
    ShareTargetScreenState screen;
};

TEST_F(ShareRecordTargetsTest, APersonalDocumentIsFiledUnderTheChosenType)
{
    // Only the second type is marked as holding several documents, which decides below whether a
    // name is asked for.
    backend.onJson("GET", u"/personal/me"_s, 200,
                   typesMe(Json::parse(R"([{"key": "ktp", "label": "KTP"},
                       {"key": "sertifikat", "label": "Sertifikat", "multi": true}])")));
    backend.onJson("POST", u"/personal/me/documents"_s, 201, {{"document", {{"id", "d9"}}}});
    QSignalSpy types(&screen, &ShareTargetScreenState::personalTypesRequested);
    QSignalSpy names(&screen, &ShareTargetScreenState::personalNameRequested);
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    // Texts are collected as they change, because the status is gone again by the time the run has
    // settled.
    QStringList statuses;
    QObject::connect(&screen, &ShareTargetScreenState::statusChanged,
                     [&] { statuses.append(screen.status()); });

    runAndSettle(ShareAction::personalData);
    ASSERT_EQ(types.count(), 1);
    const QVariantList rows = types[0][0].toList();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].toMap()[u"label"_s], u"Sertifikat"_s);
    EXPECT_EQ(statuses.front(), u"Memuat jenis dokumen…"_s);

    // A type that holds several asks for the document's name; a single one uploads at once.
    screen.pickPersonalType(u"sertifikat"_s);
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names[0][1].toString(), u"Nama sertifikat"_s);
    // The name count stays at 1, which shows that this type went straight to the upload. Its toast
    // is awaited before the next document is saved, so the two uploads arrive in a known order.
    screen.pickPersonalType(u"ktp"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.count() == 1; }, 5000));
    EXPECT_EQ(names.count(), 1);
    screen.savePersonal(u"sertifikat"_s, u"SKA Ahli 2025"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.count() == 2 && !screen.busy(); }, 5000));

    // The load of the types is recorded too, so requests are filtered by path. A part with a file
    // name is written as that name instead of its bytes, which gives "file=struk.jpg".
    std::vector<QStringList> uploads;
    for (const auto &request : backend.requests()) {
        if (request.path != u"/personal/me/documents")
            continue;
        QStringList parts;
        for (const auto &part : request.multipart())
            parts.append(QString::fromUtf8(part.name + '=' +
                                           (part.filename.isEmpty() ? part.data : part.filename)));
        uploads.push_back(parts);
    }
    ASSERT_EQ(uploads.size(), 2u);
    // A type that holds one document sends no label part at all, not an empty one.
    EXPECT_EQ(uploads[0], (QStringList{u"docType=ktp"_s, u"file=struk.jpg"_s}));
    EXPECT_EQ(uploads[1], (QStringList{u"docType=sertifikat"_s, u"label=SKA Ahli 2025"_s,
                                       u"file=struk.jpg"_s}));
    EXPECT_EQ(toasts[0][0].toString(), u"KTP tersimpan — menunggu verifikasi HR."_s);
    EXPECT_EQ(toasts[1][0].toString(), u"Sertifikat tersimpan — menunggu verifikasi HR."_s);
    // The toast also carries the text of its button and the route that the button opens.
    EXPECT_EQ(toasts[1][2].toString(), u"Lihat"_s);
    EXPECT_EQ(toasts[1][3].toString(), u"/personal-data?tab=dokumen"_s);
    EXPECT_TRUE(statuses.contains(u"Mengunggah…"_s));
}

TEST_F(ShareRecordTargetsTest, NoDocumentTypesOrAFailedLoadEndTheRunWithOneToast)
{
    // An empty list of types and a refused request take the same way out: one toast and no
    // question to the user.
    const struct
    {
        int status;
        Json body;
        QString toast;
    } cases[] = {
        {200, typesMe(Json::array()), u"Belum ada jenis dokumen yang bisa diunggah."_s},
        {500, {{"error", "Server sedang sibuk"}}, u"Server sedang sibuk"_s},
    };
    // The spies are made anew in each round, so their counts start from zero, and the answer
    // registered for the round replaces the one before.
    for (const auto &c : cases) {
        backend.onJson("GET", u"/personal/me"_s, c.status, c.body);
        QSignalSpy types(&screen, &ShareTargetScreenState::personalTypesRequested);
        QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
        runAndSettle(ShareAction::personalData);
        ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.count() == 1; }, 5000));
        // Only a part of the toast is compared, which leaves room for words around the server's
        // message.
        EXPECT_TRUE(toasts[0][0].toString().contains(c.toast))
            << toasts[0][0].toString().toStdString();
        EXPECT_TRUE(toasts[0][1].toBool());
        EXPECT_EQ(types.count(), 0);
    }
}

TEST_F(ShareRecordTargetsTest, OnlyOpenOwnUnclaimedTripsAreOfferedTwelveAtMost)
{
    // Of 20 trips three drop out: the passenger's, the cancelled one and the one with a claim. A
    // claim id of null counts as unclaimed. That leaves 17, cut to the first 12 in server order:
    // 41, raw and t0 to t9.
    Json trips = Json::array();
    trips.push_back({{"id", "p"}, {"purpose", "Nebeng"}, {"role", "passenger"}});
    trips.push_back({{"id", "x"}, {"status", "cancelled"}});
    trips.push_back({{"id", "k"}, {"claimId", "c7"}});
    trips.push_back({{"id", 41}, {"startedAt", "2025-05-05T01:30:00Z"}, {"claimId", nullptr}});
    trips.push_back({{"id", "raw"}, {"purpose", "Gudang"}, {"startedAt", "kemarin"}});
    for (int i = 0; i < 15; ++i)
        trips.push_back({{"id", "t" + std::to_string(i)}, {"purpose", "Kunjungan"}});
    backend.onJson("GET", u"/mobility/trips"_s, 200, {{"trips", trips}});
    QSignalSpy offered(&screen, &ShareTargetScreenState::tripsRequested);
    runAndSettle(ShareAction::mobilityReceipt);

    ASSERT_EQ(offered.count(), 1);
    const QVariantList rows = offered[0][0].toList();
    ASSERT_EQ(rows.size(), 12);
    // The numeric id becomes text, and a trip without a purpose gets a general label.
    EXPECT_EQ(rows[0].toMap()[u"id"_s], u"41"_s);
    EXPECT_EQ(rows[0].toMap()[u"label"_s], u"Perjalanan"_s);
    // The expected text goes through local time as well, so the test holds in whatever time zone
    // it runs.
    EXPECT_EQ(
        rows[0].toMap()[u"subtitle"_s],
        QLocale(u"id_ID"_s)
            .toString(QDateTime::fromString(u"2025-05-05T01:30:00Z"_s, Qt::ISODate).toLocalTime(),
                      u"ddd, d MMM yyyy · HH:mm"_s));
    // A start time that cannot be parsed is shown as it came; a missing one becomes a dash.
    EXPECT_EQ(rows[1].toMap()[u"subtitle"_s], u"kemarin"_s);
    EXPECT_EQ(rows[2].toMap()[u"subtitle"_s], u"—"_s);
    EXPECT_EQ(rows[11].toMap()[u"id"_s], u"t9"_s);
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].query.toString(), u"scope=mine&offset=0&limit=50"_s);

    // With nothing left the run ends with the hint to start a trip.
    backend.onJson("GET", u"/mobility/trips"_s, 200, {{"trips", Json::array({trips[0]})}});
    // The answer now holds only the passenger's trip, so the list is empty after filtering
    // although the server did send one.
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    runAndSettle(ShareAction::mobilityReceipt);
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(),
              u"Belum ada perjalanan yang bisa ditambah biaya. Mulai vare dari Mobilisasi."_s);
}

TEST_F(ShareRecordTargetsTest, APickedTripGetsTheReceiptAsACost)
{
    backend.onJson("POST", u"/mobility/trips/t%2F1/expenses"_s, 200, {{"trip", {{"id", "t/1"}}}});
    QSignalSpy sheet(&screen, &ShareTargetScreenState::expenseRequested);
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    // Picking a trip only asks for the cost sheet and passes the photo's path on; nothing is
    // posted yet, as the single request counted below confirms.
    screen.pickTrip(u"t/1"_s);
    ASSERT_EQ(sheet.count(), 1);
    EXPECT_EQ(sheet[0][1].toString(), photo);

    // The trip id contains a slash, which must be escaped both in the request path and in the
    // route behind the toast's button. The amount is sent as "15000", without decimals.
    screen.addTripExpense(u"t/1"_s, u"parkir"_s, 15000, u"Mal"_s, photo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.count() == 1; }, 5000));
    EXPECT_EQ(toasts[0][0].toString(), u"Struk ditambahkan ke perjalanan"_s);
    EXPECT_EQ(toasts[0][2].toString(), u"Buka"_s);
    EXPECT_EQ(toasts[0][3].toString(), u"/mobility/trips/t%2F1"_s);
    ASSERT_EQ(backend.requests().size(), 1);
    QStringList parts;
    for (const auto &part : backend.requests()[0].multipart())
        parts.append(QString::fromUtf8(part.name + '=' +
                                       (part.filename.isEmpty() ? part.data : part.filename)));
    EXPECT_EQ(parts, (QStringList{u"kind=parkir"_s, u"amount=15000"_s, u"note=Mal"_s,
                                  u"photo=struk.jpg"_s}));

    // Without a photo the cost goes as a JSON body, the amount as text.
    backend.clearRequests();
    // The spy is still the first one, so the second toast is awaited. An empty note is sent as an
    // empty string, not left out.
    screen.addTripExpense(u"t/1"_s, u"tol"_s, 9000, {}, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.count() == 2; }, 5000));
    EXPECT_EQ(backend.requests()[0].json().dump(), R"({"kind":"tol","amount":"9000","note":""})");
}

TEST_F(ShareRecordTargetsTest, ReimburseHandsEveryFileToTheForm)
{
    QSignalSpy form(&screen, &ShareTargetScreenState::reimburseRequested);
    // Run directly instead of through the settling helper: the signal is expected as soon as the
    // call returns, with no request in between.
    screen.run(int(ShareAction::reimburse));
    ASSERT_EQ(form.count(), 1);
    EXPECT_EQ(form[0][0].toStringList(), QStringList{photo});
}

TEST(MobilityExpenseSheet, TheAmountMustBePositiveAndAnotherCostNeedsANote)
{
    // Dots, commas and the currency prefix are dropped from the amount, so "12.500" is 12500 and
    // "Rp 25,000" is 25000; text without digits is refused like zero. A note of two letters is
    // fine for a toll but not for another cost, and five spaces do not help because the note is
    // trimmed before it is measured.
    const struct
    {
        QString kind, amount, note;
        QString refusal; // empty: saved
        double saved;
    } cases[] = {
        {u"tol"_s, u"0"_s, {}, u"Isi nominal."_s, 0},
        {u"tol"_s, u"abc"_s, {}, u"Isi nominal."_s, 0},
        {u"tol"_s, u"12.500"_s, u"ab"_s, {}, 12500},
        {u"parkir"_s, u"Rp 25,000"_s, {}, {}, 25000},
        {u"lainnya"_s, u"5000"_s, u"ab"_s, u"Isi keterangan biaya lainnya."_s, 0},
        {u"lainnya"_s, u"5000"_s, u"     "_s, u"Isi keterangan biaya lainnya."_s, 0},
        {u"lainnya"_s, u"5000"_s, u" cuci "_s, {}, 5000},
    };
    for (const auto &c : cases) {
        // A new sheet for each case keeps kind, amount and note from carrying over. The reset
        // gives no photo, which is why the saved photo path is expected to be empty.
        MobilityExpenseSheetState sheet;
        sheet.reset({});
        QSignalSpy toasts(&sheet, &MobilityExpenseSheetState::toast);
        QSignalSpy saved(&sheet, &MobilityExpenseSheetState::saved);
        sheet.setKind(c.kind);
        sheet.setAmount(c.amount);
        sheet.setNote(c.note);
        sheet.save();
        if (c.refusal.isEmpty()) {
            ASSERT_EQ(saved.count(), 1) << c.amount.toStdString();
            EXPECT_EQ(saved[0][1].toDouble(), c.saved);
            EXPECT_EQ(saved[0][2].toString(), c.note.trimmed());
            EXPECT_EQ(saved[0][3].toString(), QString());
        } else {
            // A refusal gives exactly one toast and must not send the saved signal.
            ASSERT_EQ(toasts.count(), 1) << c.amount.toStdString();
            EXPECT_EQ(toasts[0][0].toString(), c.refusal);
            EXPECT_EQ(saved.count(), 0);
        }
    }
    // The note's label and hint follow the kind; the typed input stays.
    MobilityExpenseSheetState sheet;
    sheet.reset(u"/tmp/struk.jpg"_s);
    sheet.setAmount(u"700"_s);
    EXPECT_EQ(sheet.noteHint(), u"mis. Gerbang Cikampek Utama"_s);
    // Changing the kind swaps the label and hint only; amount and photo must survive, or a user
    // who corrects the kind would have to start over.
    sheet.setKind(u"lainnya"_s);
    EXPECT_EQ(sheet.noteLabel(), u"Keterangan *"_s);
    EXPECT_TRUE(sheet.noteHint().isEmpty());
    EXPECT_EQ(sheet.amount(), u"700"_s);
    EXPECT_EQ(sheet.photo(), u"/tmp/struk.jpg"_s);
}

TEST_F(ShareRecordTargetsTest, TheCostSheetShowsTheSharedReceipt)
{
    // A sheet needs a window's overlay to open in.
    const QString host = env.path(u"SheetHost.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nimport QtQuick.Controls\nimport Velto.Mobility\n"
               "Item { MobilityExpenseSheet { parent: Overlay.overlay } }\n");
    file.close();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(420, 700), {}}));
    QObject *sheet = qml.find(u"mobilityExpenseSheet"_s);
    ASSERT_NE(sheet, nullptr);
    // The sheet is opened through its QML method with the photo's path, which is what makes the
    // receipt appear.
    QMetaObject::invokeMethod(sheet, "ask", Q_ARG(QVariant, photo));
    // A popup of Qt Quick Controls reports itself as opened only after its opening transition, so
    // the test waits instead of checking at once.
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    QQuickItem *receipt = qml.item(u"expenseReceipt"_s);
    ASSERT_NE(receipt, nullptr);
    EXPECT_TRUE(receipt->isVisible());
    qml.keepScreenshot(u"share-trip-cost"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(ShareRecordTargetsTest, TheScreenOpensTheDocumentTypesOverItself)
{
    backend.onJson("GET", u"/personal/me"_s, 200,
                   typesMe(Json::parse(R"([{"key": "ktp", "label": "KTP"}])")));
    // The QML screen has its own state, which the keys given to the fixture's screen do not reach;
    // they are set here on the shared instance, before loading.
    velto::core::VisibleFeatures::instance().setKeys({u"personal_data"_s});
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Share/ShareTargetScreen.qml"_s),
                         {QSize(420, 800), {{u"location"_s, u"/share?id=rec1"_s}}}));
    auto *state = qml.root()->findChild<ShareTargetScreenState *>();
    ASSERT_NE(state, nullptr);
    // The share has to be loaded before a target can run on it.
    ASSERT_TRUE(qml.waitFor([&] { return !state->loading(); }));
    state->run(int(ShareAction::personalData));
    QObject *types = qml.find(u"sharePersonalTypes"_s);
    ASSERT_NE(types, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return types->property("opened").toBool(); }));
    EXPECT_EQ(types->property("rows").toList().size(), 1);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(ShareRecordTargetsTest, EscapeIsKeptFromTheWindowWhileATargetRuns)
{
    // The types never come, so the target stays running.
    std::vector<velto::test::Responder> held;
    // Keeping the responder without using it leaves the request open, so the screen stays busy for
    // as long as the test needs.
    backend.on("GET", u"/personal/me"_s,
               [&](const auto &, velto::test::Responder r) { held.push_back(r); });
    const QString host = env.path(u"EscapeHost.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The host counts the Escape presses that reach it, which are those the share screen inside
    // has not taken.
    file.write("import QtQuick\nimport Velto.Share\n"
               "FocusScope { property int escapes: 0; focus: true\n"
               "  Keys.onEscapePressed: escapes++\n"
               "  ShareTargetScreen { anchors.fill: parent; location: \"/share?id=rec1\" } }\n");
    file.close();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(420, 800), {}}));
    auto *state = qml.root()->findChild<ShareTargetScreenState *>();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return !state->loading(); }));
    // With no target running the key passes through to the host and the count becomes 1.
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_EQ(qml.root()->property("escapes").toInt(), 1);
    state->run(int(ShareAction::personalData));
    // The screen is busy as soon as run returns, so the second key press cannot slip in before the
    // target has started. The count must stay at 1.
    ASSERT_TRUE(state->busy());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_EQ(qml.root()->property("escapes").toInt(), 1);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
