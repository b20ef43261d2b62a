#include "core/platform/native_channel.h"
#include "features/idcard/idcard_api.h"
#include "features/idcard/idcard_printed_state.h"
#include "features/idcard/idcard_scan_state.h"
#include "features/idcard/idcard_screen_state.h"
#include "features/idcard/idcard_shell.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;

namespace velto::idcard {
namespace {

// Builds a link in the form printJtiOf reads, so a test can choose the claims and thereby whether
// the sealed export accepts the code.
QString printLink(const QByteArray &claims)
{
    return u"https://id.veltoduz.internal/v/"_s +
           QString::fromLatin1(
               claims.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
           u".c2ln"_s;
}

class IdCardScreenTest : public test::ApiTest
{
protected:
    IdCardScreenTest()
    {
        signIn();
        IdCardApi::setInstance(&api);
        IdCardShell &shell = IdCardShell::instance();
        // These callbacks write into the fixture's vectors and capture this, so they must not
        // outlive it. The gallery answers false, which makes a gallery export take its failure
        // path; share answers true, as if the folder had been shown.
        shell.toast = [this](const QString &text, bool bad) { toasts.emplace_back(text, bad); };
        shell.open = [this](const QString &location) { opened << location; };
        shell.share = [this](const QStringList &paths, const QStringList &mimes,
                             const QString &subject) {
            shared.push_back({paths.value(0), mimes.value(0), subject});
            return true;
        };
        shell.gallery = [](const QString &, const QString &) { return false; };
        shell.camera = [] { return false; };
        core::NativeChannels::setHandler(u"velto/screen"_s,
                                         [this](const QString &method, const Json &arguments) {
                                             brightness.push_back({method, arguments});
                                             return Json();
                                         });
    }
    // Removes what the constructor installed, since the handlers point into this object and the
    // next test shares the same singletons. Members of a derived fixture are destroyed before this
    // body runs, so a screen state held there can still report its closing brightness call to a
    // live handler.
    ~IdCardScreenTest() override
    {
        core::NativeChannels::setHandler(u"velto/screen"_s, {});
        IdCardShell::instance() = {};
        IdCardApi::setInstance(nullptr);
    }

    void serveCard(const QString &path, Json qr, Json extra = Json::object())
    {
        Json card = {{"name", "Ayu Dewi, S.Kom."}, {"active", true}, {"validUntil", "2027-03-09"}};
        // Keys in extra replace the defaults, so {"active": false} turns the active card into an
        // inactive one while its name and validity date stay.
        card.update(extra);
        backend.onJson("GET", path, 200,
                       {{"card", card}, {"qr", std::move(qr)}, {"canPrint", true}});
    }
    // The wait runs the event loop for up to five real seconds, but the manual clock stands still,
    // so a timer started by the load still has its full delay afterwards. ASSERT leaves only this
    // helper: a caller goes on after a failure, though the test is marked as failed.
    void loaded(IdCardScreenState &state)
    {
        state.load(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isLoading(); }, 5000));
    }

    struct Shared
    {
        QString path, mime, subject;
    };
    test::ScopedManualClock time;
    IdCardApi api{*client};
    std::vector<std::pair<QString, bool>> toasts;
    QStringList opened;
    std::vector<Shared> shared;
    std::vector<std::pair<QString, Json>> brightness;
};

// The server's refresh time is held between 30 and 600 seconds: 5 becomes 30,000 ms and 3600
// becomes 600,000 ms. Null takes the default of 240 seconds. Each state dies at the end of its
// round and takes its timers with it, so the count of two holds in every round.
TEST_F(IdCardScreenTest, QrReloadsOnTheServersScheduleClamped)
{
    const struct
    {
        Json refresh;
        qint64 waitMs;
    } cases[] = {{5, 30'000}, {3600, 600'000}, {nullptr, 240'000}};
    for (const auto &c : cases) {
        serveCard(u"/idcard/me"_s, {{"url", "https://h/v/a"}, {"refreshInSec", c.refresh}});
        IdCardScreenState state;
        loaded(state);
        // The refresh timer is the only pending one beside the one-second tick.
        const std::vector<qint64> pending = time.clock.pendingTimers();
        ASSERT_EQ(pending.size(), 2u);
        EXPECT_EQ(pending.back(), c.waitMs);
    }
    // With no QR there is nothing to refresh and only the one-second tick remains. Once the card
    // is turned, the hint explains the missing QR instead of counting down.
    serveCard(u"/idcard/me"_s, nullptr, {{"active", false}});
    IdCardScreenState inactive;
    loaded(inactive);
    EXPECT_EQ(time.clock.pendingTimers().size(), 1u);
    inactive.flipMoved(1);
    EXPECT_EQ(inactive.hint(), u"QR tidak tersedia untuk status tidak aktif"_s);
    ASSERT_EQ(inactive.banners().size(), 1);
}

// Advancing 60 seconds fires the scheduled reload, which meets the new 500 answer. Having a card,
// the screen hides the error and plans a retry after 20,000 ms instead of the usual interval; the
// third request proves that the retry timer really fires.
TEST_F(IdCardScreenTest, AFailedQuietReloadKeepsTheCardAndRetriesIn20Seconds)
{
    serveCard(u"/idcard/me"_s, {{"url", "https://h/v/a"}, {"refreshInSec", 60}});
    IdCardScreenState state;
    loaded(state);
    backend.onJson("GET", u"/idcard/me"_s, 500, {{"error", "Server sibuk"}});
    time.clock.advance(60s);
    // The request is recorded before its answer has been handled, so the next line waits
    // separately for the retry timer to appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", u"/idcard/me"_s) == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return time.clock.pendingTimers().size() == 2; }, 5000));
    EXPECT_EQ(time.clock.pendingTimers().back(), 20'000);
    EXPECT_TRUE(state.hasCard());
    EXPECT_TRUE(state.errorText().isEmpty());
    time.clock.advance(20s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.count("GET", u"/idcard/me"_s) == 3; }, 5000));

    // Without a card the failure is shown, with its retry.
    IdCardScreenState fresh;
    loaded(fresh);
    EXPECT_FALSE(fresh.hasCard());
    EXPECT_EQ(fresh.errorText(), u"Server sibuk"_s);
}

TEST_F(IdCardScreenTest, CountdownBrightnessAndLeaving)
{
    // The countdown aims at one minute before expiry: 125 seconds left show as 65, that is 1:05.
    // With 50 seconds left that point has passed, so the text names no time.
    EXPECT_EQ(IdCardScreenState::countdown(time.clock.now().addSecs(50), time.clock.now()),
              u"QR berganti otomatis · layar dibuat terang agar mudah dipindai"_s);
    EXPECT_EQ(IdCardScreenState::countdown(time.clock.now().addSecs(125), time.clock.now()),
              u"QR berganti otomatis dalam 1:05 · layar dibuat terang"_s);
    serveCard(u"/idcard/me"_s,
              {{"url", "https://h/v/a"},
               {"expiresAt", time.clock.now().addSecs(305).toString(Qt::ISODate).toStdString()}});
    {
        IdCardScreenState state;
        loaded(state);
        EXPECT_EQ(state.hint(), u"Ketuk kartu untuk melihat QR verifikasi"_s);
        // Several steps of one flip must cause a single brightness call. The hint changes to the
        // countdown as well: expiry in 305 seconds, less the minute, gives 4:05.
        for (const qreal v : {0.2, 0.5, 0.8, 1.0})
            state.flipMoved(v);
        EXPECT_EQ(state.hint(), u"QR berganti otomatis dalam 4:05 · layar dibuat terang"_s);
        // The spy starts after the flip, so the one signal it counts comes from the tick.
        QSignalSpy ticks(&state, &IdCardScreenState::hintChanged);
        time.clock.advance(1s);
        EXPECT_EQ(ticks.size(), 1);
        EXPECT_EQ(state.hint(), u"QR berganti otomatis dalam 4:04 · layar dibuat terang"_s);
        for (const qreal v : {0.7, 0.4, 0.0})
            state.flipMoved(v);
        // Seven flip positions led to two calls: full brightness on the way to the back, and -1,
        // which gives control back to the system, on the way to the front.
        ASSERT_EQ(brightness.size(), 2u);
        EXPECT_EQ(brightness[0].first, u"setBrightness"_s);
        EXPECT_EQ(brightness[0].second, Json({{"value", 1.0}}));
        EXPECT_EQ(brightness[1].second, Json({{"value", -1.0}}));
    }
    // Closing hands brightness back once, even on the front.
    ASSERT_EQ(brightness.size(), 3u);
    EXPECT_EQ(brightness[2].second, Json({{"value", -1.0}}));
    // Without a native side nothing breaks.
    core::NativeChannels::setHandler(u"velto/screen"_s, {});
    IdCardShell::setBrightness(1.0);
}

// Both cards lack the same photo and code, so the only difference is whose card it is. The viewer
// of another person's card gets no banners, since these ask the owner to complete their own data.
// The date in the export note is the validUntil that serveCard supplies, formatted as a label.
TEST_F(IdCardScreenTest, BannersBelongToTheOwnCard)
{
    const Json missing = {{"missing", {"photo", "code"}}};
    serveCard(u"/idcard/me"_s, nullptr, missing);
    serveCard(u"/idcard/people/usr_1"_s, nullptr, missing);
    IdCardScreenState own;
    loaded(own);
    const QVariantList banners = own.banners();
    ASSERT_EQ(banners.size(), 2);
    EXPECT_EQ(banners[0].toMap()[u"actionLabel"_s], u"Tambah foto"_s);
    EXPECT_EQ(banners[1].toMap()[u"text"_s],
              u"Kode karyawan belum tercatat di VELTO ID. Lengkapi Data Pribadi atau minta HR "
              "memperbarui data kerja."_s);
    own.openPersonalData();
    EXPECT_EQ(opened, QStringList{u"/personal-data"_s});
    EXPECT_EQ(own.title(), u"Kartu Identitas"_s);

    IdCardScreenState other;
    other.setSub(u"usr_1"_s);
    other.setName(u" Ayu "_s);
    loaded(other);
    EXPECT_TRUE(other.banners().isEmpty());
    EXPECT_EQ(other.title(), u"ID Card  Ayu"_s);
    EXPECT_TRUE(other.exportNote().startsWith(
        u"Setiap PDF cetak mendapat kode QR sendiri sampai 9 Mar 2027."_s));
}

// Both dimensions limit the width: a 1200 wide area gives 380 when 900 high but 200 when only 400
// high. In a slug, letters become lowercase and each run of other characters becomes one hyphen,
// with none left at the end; a name made only of punctuation gives an empty slug.
TEST_F(IdCardScreenTest, CardSizesAndSlugs)
{
    EXPECT_EQ(IdCardScreenState::cardWidth(1200, 900), 380);
    EXPECT_EQ(IdCardScreenState::cardWidth(1200, 400), 200);
    EXPECT_EQ(IdCardScreenState::cardWidth(300, 1000), 252);
    EXPECT_EQ(IdCardScreenState::slug(u"Ayu Dewi, S.Kom."_s), u"ayu-dewi-s-kom"_s);
    EXPECT_EQ(IdCardScreenState::slug(u"..., !"_s), QString());
}

// Covers the own card and another person's card with each kind of export. The recorders are
// cleared before every export, so requests()[0] is the print call and not the load before it, and
// the count of one shows that the second press sent nothing.
TEST_F(IdCardScreenTest, ExportsAskForPrintTokensByTheFreshRule)
{
    for (const QString &base : {u"/idcard/me"_s, u"/idcard/people/usr_1"_s}) {
        serveCard(base, nullptr);
        backend.onJson("POST", base + u"/print"_s, 200,
                       {{"card", {{"name", "Ayu Dewi, S.Kom."}, {"active", true}}},
                        {"qr", {{"url", "https://id.veltoduz.internal/v/a.b"}}}});
        IdCardScreenState state;
        if (base != u"/idcard/me"_s)
            state.setSub(u"usr_1"_s);
        loaded(state);
        for (const QString &kind : {u"png"_s, u"gallery"_s, u"pdf"_s}) {
            backend.clearRequests();
            shared.clear();
            toasts.clear();
            const int version = state.printedVersion();
            state.chooseExport(kind);
            state.chooseExport(kind); // a second press while busy does nothing
            ASSERT_TRUE(state.isBusy());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isBusy(); }, 20000));
            ASSERT_EQ(backend.count("POST", base + u"/print"_s), 1);
            // A fresh token is asked for only when another person's card is exported as PDF;
            // pictures, and the own card in any format, send false.
            const bool fresh = state.sub() == u"usr_1"_s && kind == u"pdf"_s;
            EXPECT_EQ(backend.requests()[0].json(), Json({{"fresh", fresh}})) << kind.toStdString();
            if (kind == u"gallery"_s) {
                ASSERT_EQ(toasts.size(), 1u);
                EXPECT_EQ(toasts[0], std::make_pair(u"Gagal menyimpan ke galeri"_s, true));
            } else {
                ASSERT_EQ(shared.size(), 1u);
                const bool pdf = kind == u"pdf"_s;
                // The file name uses the slug, while the subject keeps the name as written, with
                // its comma and full stops.
                EXPECT_TRUE(shared[0].path.endsWith(pdf ? u"/id-card-ayu-dewi-s-kom.pdf"_s
                                                        : u"/id-card-ayu-dewi-s-kom.png"_s));
                EXPECT_EQ(shared[0].subject, pdf ? u"ID Card Ayu Dewi, S.Kom. (siap cetak)"_s
                                                 : u"ID Card Ayu Dewi, S.Kom."_s);
                // The user is told where the file went.
                ASSERT_EQ(toasts.size(), 1u);
                EXPECT_EQ(toasts[0], std::make_pair(u"File tersimpan di "_s +
                                                        QDir::toNativeSeparators(shared[0].path),
                                                    false));
            }
            // A gallery that did not take the picture is no export.
            const bool counted = !state.isOwn() && kind != u"gallery"_s;
            EXPECT_EQ(state.printedVersion(), version + (counted ? 1 : 0)) << kind.toStdString();
        }
    }
    // A desktop that cannot show the folder: the file's place is still named.
    IdCardShell::instance().share = [this](const QStringList &paths, const QStringList &mimes,
                                           const QString &subject) {
        shared.push_back({paths.value(0), mimes.value(0), subject});
        return false;
    };
    {
        IdCardScreenState state;
        loaded(state);
        shared.clear();
        toasts.clear();
        state.chooseExport(u"pdf"_s);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isBusy(); }, 20000));
        ASSERT_EQ(shared.size(), 1u);
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0], std::make_pair(u"Folder tidak dapat dibuka. File tersimpan di "_s +
                                                QDir::toNativeSeparators(shared[0].path),
                                            true));
    }
    // An answer without QR fails the export with a toast.
    backend.onJson("POST", u"/idcard/me/print"_s, 200, {{"card", {{"name", "A"}}}});
    IdCardScreenState state;
    loaded(state);
    toasts.clear();
    state.chooseExport(u"png"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isBusy(); }, 5000));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_TRUE(toasts[0].second);
}

// Starts each test with another person's card loaded and an upload endpoint that answers with a
// sealed PDF. The seal picker is replaced by recording its options, so a test plays the user by
// calling pickSeals. The load goes through a helper because ASSERT macros cannot be used in a
// constructor.
class IdSealedTest : public IdCardScreenTest
{
protected:
    IdSealedTest()
    {
        serveCard(u"/idcard/people/usr_1"_s, nullptr);
        backend.on("POST", u"/idcard/people/usr_1/sealed-pdf"_s,
                   [](const auto &, test::Responder r) {
                       r.bytes(200, "%PDF-1.4 sealed", "application/pdf");
                   });
        state.setSub(u"usr_1"_s);
        loaded(state);
        QObject::connect(&state, &IdCardScreenState::sealPickerRequested, &state,
                         [this](const QVariantMap &options) { picker.push_back(options); });
    }
    void servePrint(const QString &url)
    {
        backend.onJson(
            "POST", u"/idcard/people/usr_1/print"_s, 200,
            {{"card", {{"name", "Budi"}, {"active", true}}}, {"qr", {{"url", url.toStdString()}}}});
    }
    void serveSeals(Json signatures)
    {
        backend.onJson("GET", u"/idcard/seals"_s, 200,
                       {{"stamps", {{{"id", "st-1"}, {"name", "Cap"}}}},
                        {"signatures", std::move(signatures)}});
    }
    void waitIdle()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isBusy(); }, 20000));
    }

    IdCardScreenState state;
    std::vector<QVariantMap> picker;
};

// The sealed export runs in two halves. The first fetches the seals, asks for the picker and goes
// idle; pickSeals starts the second, which gets a print token, reads the jti from its link,
// uploads the PDF and shares the answer.
TEST_F(IdSealedTest, StampOnlyPrintRunsInOrder)
{
    serveSeals(Json::array());
    servePrint(printLink("v1|p|usr_1|1|jti-7"));
    state.chooseExport(u"sealed"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.size() == 1; }, 5000));
    EXPECT_FALSE(state.isBusy());
    EXPECT_TRUE(picker[0][u"signatures"_s].toList().isEmpty());
    // The arguments are positions in the offered stamps and signatures, and -1 means none: here
    // the first stamp without a signature.
    state.pickSeals(0, -1);
    // A toast ends the wait too, so a failed export shows up at once in the checks below instead
    // of running into the timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shared.empty() || !toasts.empty(); }, 20000));
    waitIdle();
    QStringList order;
    for (const auto &request : backend.requests())
        order << QString::fromLatin1(request.method) + u' ' + request.path;
    const QStringList expected{u"GET /idcard/people/usr_1"_s, u"GET /idcard/seals"_s,
                               u"POST /idcard/people/usr_1/print"_s,
                               u"POST /idcard/people/usr_1/sealed-pdf"_s};
    // The order matters because the upload needs the jti that only the print answer carries. The
    // list begins with the card load from the fixture, which puts the print call at index 2 and
    // the upload at index 3.
    EXPECT_EQ(order.join(u", "_s).toStdString(), expected.join(u", "_s).toStdString());
    EXPECT_EQ(backend.requests()[2].json(), Json({{"fresh", true}}));
    const auto parts = backend.requests()[3].multipart();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[0].data.startsWith("%PDF-1.4"));
    const Json meta = Json::parse(parts[1].data.toStdString());
    EXPECT_EQ(meta["jti"], "jti-7");
    EXPECT_FALSE(meta.contains("signatureId"));
    EXPECT_EQ(meta["overlays"].size(), 2u);
    ASSERT_EQ(shared.size(), 1u);
    // The name comes from the print answer, "Budi", and not from the card loaded earlier, which
    // bears another name.
    EXPECT_TRUE(shared[0].path.endsWith(u"/id-card-budi-bercap.pdf"_s));
    EXPECT_EQ(shared[0].subject, u"ID Card Budi (bercap, siap cetak)"_s);
    EXPECT_EQ(state.printedVersion(), 1);
}

// Three ways a sealed export ends early. Without stamps a toast explains why and no picker opens;
// a dismissed picker sends nothing and says nothing; a link whose second claim is not p is refused
// after the print call but before the upload.
TEST_F(IdSealedTest, NoStampsDismissedPickerAndAnUnreadablePrintCode)
{
    backend.onJson("GET", u"/idcard/seals"_s, 200, Json::object());
    state.chooseExport(u"sealed"_s);
    waitIdle();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first.toStdString(),
              u"Anda belum menjadi pemegang cap perusahaan di Velto Center (izin "
              "stamp_use + daftar pemegang cap)."_s.toStdString());

    serveSeals({{{"id", "sg-1"}, {"name", "TTD"}}});
    servePrint(printLink("v1|a|usr_1|1|jti-7"));
    state.chooseExport(u"sealed"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.size() == 1; }, 5000));
    state.pickSeals(-1, -1);
    // Lets queued work run first, so that a print request sent by mistake would be counted below.
    QCoreApplication::processEvents();
    waitIdle();
    EXPECT_EQ(backend.count("POST", u"/idcard/people/usr_1/print"_s), 0);

    state.chooseExport(u"sealed"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker.size() == 2; }, 5000));
    state.pickSeals(0, 0);
    // Waiting for the second toast also shows that the dismissal added none, as the first came
    // from the missing stamps.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 2; }, 20000));
    waitIdle();
    EXPECT_EQ(toasts.back().first, u"Kode kartu cetak tidak dikenali."_s);
    EXPECT_EQ(backend.count("POST", u"/idcard/people/usr_1/sealed-pdf"_s), 0);
    // The print token was fetched, yet no file came of it, so the version must not rise.
    EXPECT_EQ(state.printedVersion(), 0);
}

TEST_F(IdCardScreenTest, PrintedRowsAndRevoking)
{
    const QDateTime created(QDate(2027, 3, 9), QTime(10, 0));
    const QDateTime expires(QDate(2028, 3, 9), QTime(10, 0));
    IdPrinted sealed;
    sealed.ref = u"A1B2"_s;
    sealed.issuedBy = u"Rina"_s;
    sealed.createdAt = created;
    sealed.expiresAt = expires;
    sealed.sealed = true;
    const QVariantMap row = IdPrintedState::rowOf(sealed);
    EXPECT_EQ(row[u"title"_s], u"Kartu A1B2 · bercap"_s);
    EXPECT_EQ(row[u"subtitle"_s], u"Dicetak 9 Mar 2027 · Rina · s/d 9 Mar 2028"_s);
    EXPECT_TRUE(row[u"active"_s].toBool());
    // Creation date and issuer are left out of the subtitle when unset. For a revoked or expired
    // card the status word takes the place of the expiry date, and the row is no longer active.
    IdPrinted plain;
    plain.ref = u"C3"_s;
    EXPECT_EQ(IdPrintedState::rowOf(plain)[u"subtitle"_s], u"s/d "_s);
    plain.status = u"revoked"_s;
    EXPECT_EQ(IdPrintedState::rowOf(plain)[u"subtitle"_s], u"dicabut"_s);
    plain.status = u"expired"_s;
    EXPECT_EQ(IdPrintedState::rowOf(plain)[u"subtitle"_s], u"kedaluwarsa"_s);
    EXPECT_FALSE(IdPrintedState::rowOf(plain)[u"active"_s].toBool());

    backend.onJson("GET", u"/idcard/people/usr_1/printed"_s, 200,
                   {{"printed", {{{"jti", "j1"}, {"ref", "A1"}}, {{"jti", "j2"}, {"ref", "B2"}}}}});
    backend.onJson("POST", u"/idcard/people/usr_1/printed/j1/revoke"_s, 200,
                   {{"printed", {{{"jti", "j1"}, {"ref", "A1"}, {"status", "revoked"}}}}});
    IdPrintedState printed;
    // Setting the sub starts the load by itself. The last row carries a flag of its own.
    printed.setSub(u"usr_1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printed.rows().size() == 2; }, 5000));
    EXPECT_TRUE(printed.rows()[1].toMap()[u"last"_s].toBool());
    // The list in the revoke answer replaces the rows, so two become one without another GET. The
    // second argument is the ref, used for the toast; the jti goes into the path.
    printed.revoke(u"j1"_s, u"A1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printed.rows().size() == 1; }, 5000));
    EXPECT_EQ(toasts.back(), std::make_pair(u"Kartu A1 dicabut"_s, false));
    // A new version reloads; a failed load empties the list quietly.
    backend.onJson("GET", u"/idcard/people/usr_1/printed"_s, 500, {{"error", "x"}});
    printed.setVersion(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printed.rows().isEmpty(); }, 5000));
    // Still the one toast from the revoke: the failed reload added none.
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(IdCardScreenTest, ScannerSendsEachCodeOnceAndShowsTheVerdict)
{
    backend.onJson("POST", u"/idcard/scan"_s, 200,
                   {{"result", "valid"},
                    {"title", "Terverifikasi"},
                    {"person", {{"name", "Budi"}, {"unit", "Gudang"}, {"project", "Tol"}}}});
    IdCardScanState scan;
    // A camera frame may yield several codes, some empty. A frame with only empty ones must not
    // make the scanner busy, or the next call would be dropped; from that one the first non-empty
    // code is sent and the others are ignored.
    scan.detect({QString(), QString()});
    scan.detect({QString(), u"https://h/v/1"_s, u"https://h/v/2"_s});
    scan.detect({u"https://h/v/3"_s}); // dropped while busy
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.hasResult(); }, 5000));
    ASSERT_EQ(backend.count("POST", u"/idcard/scan"_s), 1);
    EXPECT_EQ(backend.requests().back().json(), Json({{"value", "https://h/v/1"}}));
    // The person has both a unit and a project, and the project is the place shown.
    EXPECT_EQ(scan.result()[u"place"_s], u"Tol"_s);
    EXPECT_TRUE(scan.result()[u"person"_s].toBool());
    scan.detect({u"https://h/v/4"_s}); // dropped while shown
    // Clears the verdict and also forgets the last code, so the same link can be sent a second
    // time.
    scan.again();
    scan.detect({u"https://h/v/1"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.hasResult(); }, 5000));
    EXPECT_EQ(backend.count("POST", u"/idcard/scan"_s), 2);
    // The same card held up again is not sent again... until "Pindai lagi".
    scan.detect({u"https://h/v/1"_s});
    EXPECT_EQ(backend.count("POST", u"/idcard/scan"_s), 2);

    // Only "valid" gets the success role. The title is the server's, except for "not_idcard",
    // where "Lain" gives way to a fixed text, and for an empty answer, which reads as invalid. The
    // person block appears only when the answer holds one.
    const struct
    {
        Json answer;
        QString role, title;
        bool person;
    } verdicts[] = {
        {{{"result", "not_idcard"}, {"title", "Lain"}},
         u"danger"_s,
         u"Bukan ID Card VELTO"_s,
         false},
        {{{"result", "revoked"}, {"title", "Dicabut"}}, u"danger"_s, u"Dicabut"_s, false},
        {Json::object(), u"danger"_s, u"Tidak valid"_s, false},
        {{{"result", "valid"}, {"title", "OK"}}, u"success"_s, u"OK"_s, false},
        {{{"result", "valid"}, {"title", "OK"}, {"person", {{"name", "A"}, {"unit", "U"}}}},
         u"success"_s,
         u"OK"_s,
         true}};
    for (const auto &v : verdicts) {
        const QVariantMap panel = IdCardScanState::panelOf(IdScanResult::fromJson(v.answer));
        EXPECT_EQ(panel[u"role"_s], v.role);
        EXPECT_EQ(panel[u"title"_s], v.title);
        EXPECT_EQ(panel[u"person"_s].toBool(), v.person);
    }

    // No connection: the verdict is "unavailable" with the friendly text.
    backend.on("POST", u"/idcard/scan"_s, [](const auto &, test::Responder r) { r.drop(); });
    scan.again();
    scan.detect({u"https://h/v/9"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.hasResult() && !scan.isBusy(); }, 5000));
    EXPECT_EQ(scan.result()[u"title"_s], u"Belum dapat diverifikasi"_s);
    EXPECT_EQ(scan.result()[u"role"_s], u"secondary"_s);
    EXPECT_FALSE(scan.result()[u"note"_s].toString().isEmpty());
}

} // namespace
} // namespace velto::idcard
