/*
 * Checks the Center helpers that sit between its screens and the server: prompt and export rules,
 * action toasts, search pickers, the drag board and file downloads. Plain rules are called
 * directly, while the employee and user pickers and the downloads run through CenterApi against
 * the fixture's fake backend, whose recorded requests show what was sent. Asynchronous work is
 * awaited or polled, and a latch holds one search back to fix the order of answers. The download
 * test also replaces the global launcher, so opening a file is recorded by the fake.
 */
#include "core/platform/launcher.h"
#include "features/center/actions/center_actions.h"
#include "features/center/board/drag_board_state.h"
#include "features/center/core/center_api.h"
#include "features/center/files/download_offer.h"
#include "features/center/search/search_picker_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/latch.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::DragBoardState;
using velto::center::PickerSpec;
using velto::center::PickItem;
using velto::center::SearchPickerState;
using velto::core::Json;
using velto::test::Responder;
namespace pickers = velto::center::pickers;

namespace {

// center is built from the client owned by the base fixture, so it is created after that client
// and destroyed before it.
class CenterToolsTest : public velto::test::ApiTest
{
protected:
    CenterToolsTest() : center(*client) { signIn(); }
    CenterApi center;
};

// The refused example is padded to exactly 10 characters but has only 6 once trimmed, so a count
// taken before trimming would let it through.
TEST(CenterActions, PromptKeepsTheTrimmedTextOrSaysWhy)
{
    using velto::center::promptConfirm;
    EXPECT_TRUE(promptConfirm(u"  "_s, false, 0).accepted);
    EXPECT_EQ(promptConfirm(u"  "_s, false, 0).text, QString());
    EXPECT_EQ(promptConfirm(u"   "_s, true, 0).error, u"Wajib diisi"_s);
    // Only the trimmed text counts toward the minimum.
    EXPECT_EQ(promptConfirm(u"  enamhu  "_s, false, 10).error, u"Minimal 10 karakter"_s);
    EXPECT_EQ(promptConfirm(u" alasan cukup panjang "_s, true, 10).text, u"alasan cukup panjang"_s);
}

TEST(CenterActions, ExportsAreNamedTypedAndAlwaysCarryTheirFormat)
{
    using namespace velto::center;
    EXPECT_EQ(mimeFor(u"xlsx"_s),
              u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s);
    EXPECT_EQ(mimeFor(u"csv"_s), u"text/csv"_s);
    // Upper-case PDF, which is also the label of pdf, is expected to yield the generic binary
    // type; the label cannot stand in for the lower-case format.
    EXPECT_EQ(mimeFor(u"PDF"_s), u"application/octet-stream"_s);
    EXPECT_EQ((QStringList{exportLabel(u"pdf"_s), exportLabel(u"xlsx"_s), exportLabel(u"csv"_s),
                           exportLabel(u"json"_s)}),
              (QStringList{u"PDF"_s, u"Excel (.xlsx)"_s, u"CSV"_s, u"JSON"_s}));
    EXPECT_EQ(exportFileName(u"karyawan"_s, QDateTime(QDate(2026, 3, 2), QTime(9, 30)), u"xlsx"_s),
              u"karyawan-20260302-0930.xlsx"_s);
    // The caller's own format gives way to the requested one, which goes last: format=pdf, q=a
    // with csv becomes q=a, format=csv.
    const auto query = exportQuery({{u"format"_s, "pdf"}, {u"q"_s, "a"}}, u"csv"_s);
    // An ASSERT, since the lines below index the list and would read past the end of a shorter
    // one.
    ASSERT_EQ(query.size(), 2U);
    EXPECT_EQ(query[0].first, u"q"_s);
    EXPECT_EQ(query[1].second, Json("csv"));
    EXPECT_EQ(exportQuery({}, u"pdf"_s).size(), 1U);
}

// runAction turns a thrown error into a false result, so the caller has nothing to catch; the
// screen pointer decides only whether a message is shown.
TEST(CenterActions, RunActionToastsOnlyWhileTheScreenIsThere)
{
    QStringList toasts;
    auto toast = [&](const QString &m, bool bad) { toasts.append((bad ? u"!"_s : u""_s) + m); };
    auto fails = []() -> QCoro::Task<> {
        throw velto::center::CenterError(0, u"x"_s);
        // Never reached, but it makes the lambda a coroutine: the error is then stored in the task
        // and surfaces when awaited. Without it the throw would leave the call itself, before
        // there is a task.
        co_return;
    };
    auto works = []() -> QCoro::Task<> { co_return; };
    QObject screen;
    EXPECT_TRUE(
        velto::test::await(velto::center::runAction(&screen, works, u"Tersimpan"_s, toast)));
    EXPECT_FALSE(velto::test::await(velto::center::runAction(&screen, fails, {}, toast)));
    // With no screen the failure is still returned as false, but no toast is added.
    EXPECT_FALSE(velto::test::await(velto::center::runAction(nullptr, fails, {}, toast)));
    // Three runs leave two toasts. Status 0 is told as a connection problem, in place of the
    // error's own text "x".
    EXPECT_EQ(toasts, (QStringList{u"Tersimpan"_s,
                                   u"!Tidak dapat terhubung ke server. Periksa koneksi Anda."_s}));
}

// Two searches in flight: the older answer arrives last and is dropped.
TEST(SearchPicker, OnlyTheNewestSearchLands)
{
    // Declared before the picker so that it outlives it: the held search refers to this latch.
    velto::test::Latch first;
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Pilih"_s;
    // query is taken by value, so the coroutine keeps its own copy while it waits on the latch.
    spec->search = [&first](QString query) -> QCoro::Task<std::vector<PickItem>> {
        if (query == u"lama")
            co_await first;
        co_return std::vector<PickItem>{{query, query, std::nullopt, {}}};
    };
    SearchPickerState picker(spec);
    EXPECT_EQ(picker.phase(), SearchPickerState::Phase::Loading);
    picker.search(u"lama"_s);
    picker.search(u"baru"_s);
    first.open();
    // Gives the released older answer time to arrive. Checked at once, the rows could look right
    // merely because it had not come yet.
    QTest::qWait(20);
    ASSERT_EQ(picker.rows().size(), 1U);
    EXPECT_EQ(picker.rows()[0].id, u"baru"_s);
    EXPECT_EQ(SearchPickerState::clearItem()[u"name"_s], u"Tidak ada"_s);
    EXPECT_EQ(SearchPickerState::clearItem()[u"id"_s], QString());
}

TEST_F(CenterToolsTest, EmployeePickerQueriesRowsAndMakesMissingHrRecords)
{
    // Ani has an HR record and an id; Budi has neither, only a sub, which is the case resolve must
    // handle.
    backend.onJson("GET", u"/center/api/v1/hris/employees/lookup"_s, 200,
                   {{"success", true},
                    {"data",
                     {{{"id", 4},
                       {"full_name", "Ani"},
                       {"position", "Staf"},
                       {"department", ""},
                       {"project", "Gedung A"},
                       {"employment_status", "resigned"}},
                      {{"has_hris", false}, {"sub", "u-9"}, {"full_name", "Budi"}}}}});
    backend.onJson("POST", u"/center/api/v1/hris/employees/ensure"_s, 200,
                   {{"success", true}, {"data", {{"id", 77}}}});
    QStringList toasts;
    auto all = pickers::employee(center, u"Pilih karyawan"_s, false, true, u"all"_s,
                                 [&](const QString &m) { toasts.append(m); });
    const auto rows = velto::test::await(all->search(u"an"_s));
    ASSERT_EQ(rows.size(), 2U);
    // The non-empty parts are joined in order: the empty department leaves no stray separator, and
    // "resigned" reads as "non-aktif".
    EXPECT_EQ(rows[0].subtitle, u"Staf · Gedung A · non-aktif"_s);
    // A row without an HR record has no id of its own, so its sub with a "sub:" prefix serves as
    // one.
    EXPECT_EQ(rows[1].id, u"sub:u-9"_s);
    // Refers to the latest request, so it is read before resolve below sends another.
    const auto &asked = backend.requests().back();
    EXPECT_EQ(asked.query.queryItemValue(u"status"_s), u"all"_s);
    EXPECT_EQ(asked.query.queryItemValue(u"limit"_s), u"30"_s);

    // Resolving Budi's row posts his sub to the ensure endpoint and puts the returned id 77 in
    // place of "sub:u-9".
    const auto made = velto::test::await(all->resolve(rows[1]));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->id, u"77"_s);
    EXPECT_EQ(made->raw[u"has_hris"_s], true);
    EXPECT_EQ(backend.requests().back().json(), Json({{"sub", "u-9"}}));

    // The same picker with making records switched off: resolving Budi gives nothing and tells the
    // user why.
    auto noEnsure = pickers::employee(center, u"Pilih"_s, false, false, u"active"_s,
                                      [&](const QString &m) { toasts.append(m); });
    velto::test::await(noEnsure->search(QString()));
    // "active" is expressed by leaving the status parameter out, unlike "all" above.
    EXPECT_FALSE(backend.requests().back().query.hasQueryItem(u"status"_s));
    EXPECT_FALSE(velto::test::await(noEnsure->resolve(rows[1])));
    EXPECT_EQ(toasts, QStringList{u"Budi belum punya catatan HRIS."_s});
}

TEST_F(CenterToolsTest, UserPickerFiltersTheCachedUsersByEveryWord)
{
    backend.onJson("GET", u"/center/api/v1/operational/projects/available-users"_s, 200,
                   {{"success", true},
                    {"data",
                     {{{"id", 1}, {"full_name", "Sari Dewi"}, {"email", "sari@x.id"}},
                      {{"id", 2}, {"full_name", ""}, {"email", "dewi.k@x.id"}},
                      {{"id", 3}, {"full_name", "Tono"}, {"department", "Dewi Sri"}}}}});
    auto spec = pickers::user(center, u"Pilih"_s, true);
    EXPECT_EQ(velto::test::await(spec->search(QString())).size(), 3U);
    const auto found = velto::test::await(spec->search(u"dewi"_s));
    QStringList names;
    for (const auto &item : found)
        names.append(item.name);
    // Each row matches "dewi" through another field, whatever the case: name, email, then
    // department. The user with an empty name is listed by email.
    EXPECT_EQ(names, (QStringList{u"Sari Dewi"_s, u"dewi.k@x.id"_s, u"Tono"_s}));
    EXPECT_TRUE(velto::test::await(spec->search(u"dewi zzz"_s)).empty());
    // Three searches, one request: the later ones filter the list already fetched.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/operational/projects/available-users"_s), 1);
}

TEST(DragBoard, DropIndexLeavesTheCardItselfOut)
{
    const QVariantList abc{QVariantMap{{u"id"_s, 1}}, QVariantMap{{u"id"_s, 2}},
                           QVariantMap{{u"id"_s, 3}}};
    const QVariantList pq{QVariantMap{{u"id"_s, u"p"_s}}, QVariantMap{{u"id"_s, u"q"_s}}};
    // anchor is the id, as text, of the card to go before; empty means the column's end. The index
    // counts the column without the dragged card: moving 2 before 3 in 1, 2, 3 leaves 1, 3 and
    // gives 1.
    struct Case
    {
        QVariantList cards;
        QVariant card;
        QString anchor;
        int index;
    };
    const Case cases[] = {
        {abc, 2, u"1"_s, 0}, // B above A
        {abc, 2, u"3"_s, 1}, // B above C
        {abc, 2, {}, 2},     // B at the end
        {abc, 1, u"2"_s, 0}, // A on the gap just below itself: unchanged
        {pq, 1, u"p"_s, 0},  // from another column, above P
        {pq, 1, {}, 2},      // that column's end
        {pq, 1, u"zz"_s, 2}, // an anchor that is gone: the end
    };
    for (const Case &c : cases)
        EXPECT_EQ(DragBoardState::dropIndex(c.cards, c.card, c.anchor), c.index)
            << c.anchor.toStdString();
    // The three results fit 84% of the width held between 260 and 330: 300 gives 252, raised to
    // 260; 500 gives 420, cut to 330; 350 gives 294.
    EXPECT_EQ(DragBoardState::columnWidth(300), 260);
    EXPECT_EQ(DragBoardState::columnWidth(500), 330);
    EXPECT_DOUBLE_EQ(DragBoardState::columnWidth(350), 294);

    // One target per column: card 2 held over the places of column x.
    DragBoardState board;
    // over takes the column, the anchor and the held card's id, and returns whether that is a
    // place to drop. An empty anchor is the end zone, while an invalid QVariant means no place at
    // all.
    EXPECT_FALSE(board.over(u"x"_s, u"2"_s, 2)); // over its own card
    EXPECT_TRUE(board.hoverColumn().isEmpty());
    EXPECT_TRUE(board.over(u"x"_s, u""_s, 2)); // the end zone
    EXPECT_EQ(board.hoverColumn(), u"x"_s);
    EXPECT_TRUE(board.hoverAnchor().isEmpty());
    EXPECT_TRUE(board.over(u"x"_s, u"1"_s, 2));
    EXPECT_FALSE(board.over(u"x"_s, QVariant(), 2)); // between places: none
    EXPECT_TRUE(board.hoverColumn().isEmpty());
    EXPECT_TRUE(board.over(u"x"_s, u"3"_s, 2));
    EXPECT_FALSE(board.over(u"y"_s, QVariant(), 2)); // another column left keeps it
    EXPECT_EQ(board.hoverAnchor(), u"3"_s);
    EXPECT_FALSE(board.over(u"x"_s, u"2"_s, 2)); // back over itself: no place
    EXPECT_TRUE(board.hoverColumn().isEmpty());
    EXPECT_TRUE(board.over(u"x"_s, u"3"_s, 2));
    QSignalSpy moved(&board, &DragBoardState::moveRequested);
    board.drop(QVariantMap{{u"id"_s, 2}}, u"x"_s, abc, u"3"_s);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][2].toInt(), 1);
    EXPECT_TRUE(board.hoverColumn().isEmpty());
}

// A card held 20 px from the right edge scrolls the list 14 px a tick up to its end.
TEST(DragBoard, EdgeAutoScrollStepsUntilTheEnd)
{
    // A plain object with the properties the board reads and writes by name; no real list view is
    // needed.
    QObject list;
    list.setProperty("visible", true);
    list.setProperty("originX", 0.0);
    list.setProperty("contentX", 0.0);
    list.setProperty("width", 500.0);
    // 530 of content in a width of 500 leaves 30 to scroll, so the steps go 14, 28 and then 30,
    // the last one cut short.
    list.setProperty("contentWidth", 530.0);
    DragBoardState board;
    board.setFlickable(&list);
    board.update(480, 500);
    EXPECT_EQ(board.direction(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.property("contentX").toDouble() >= 14; }, 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.property("contentX").toDouble() == 30; }, 1000));
    board.update(250, 500);
    EXPECT_EQ(board.direction(), 0);
    // Near the left edge it scrolls back and stops exactly at originX.
    board.update(20, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.property("contentX").toDouble() == 0; }, 1000));
    // The pointer is still reported at the left edge here, so end itself must reset the direction.
    board.end();
    EXPECT_EQ(board.direction(), 0);
}

TEST_F(CenterToolsTest, DownloadClosesItsDialogAndOffersTheFile)
{
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    backend.on("GET", u"/center/api/v1/hris/employees/export"_s,
               [](const auto &, Responder r) { r.bytes(200, QByteArray(2048, 'x'), "text/csv"); });
    velto::center::DownloadOffer offer(center);
    QSignalSpy offered(&offer, &velto::center::DownloadOffer::offerReady);
    offer.exportTo(u"/hris/employees/export"_s, u"karyawan"_s, u"csv"_s, {{u"q"_s, u"a b"_s}});
    // Active as soon as the export is asked for, before the answer is processed; the offer ends
    // it.
    EXPECT_TRUE(offer.isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered.count() == 1; }, 3000));
    EXPECT_FALSE(offer.isActive());
    EXPECT_TRUE(offered[0][0].toString().startsWith(u"karyawan-"_s));
    EXPECT_TRUE(offered[0][0].toString().endsWith(u".csv"_s));
    const auto &asked = backend.requests().back();
    EXPECT_EQ(asked.query.queryItemValue(u"format"_s), u"csv"_s);
    EXPECT_EQ(QFileInfo(offer.file()).size(), 2048);
    // The launcher now reports that nothing could open the file. The user gets a toast, though the
    // file's URL was still handed over.
    launcher.result = false;
    QSignalSpy toasts(&offer, &velto::center::DownloadOffer::toast);
    offer.open();
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(),
              u"Tidak ada aplikasi untuk membuka berkas ini. Gunakan Bagikan."_s);
    EXPECT_EQ(launcher.opened.back(), QUrl::fromLocalFile(offer.file()));

    // A file whose name says it runs a program is shown in its folder, never started.
    backend.on("GET", u"/center/api/v1/files/setup"_s,
               [](const auto &, Responder r) { r.bytes(200, "#!/bin/sh\n", "text/plain"); });
    // The declared type is harmless text/plain, so it is the .sh name that decides here.
    offer.download(u"/files/setup"_s, u"pasang.sh"_s, u"text/plain"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered.count() == 2; }, 3000));
    launcher.result = true;
    offer.open();
    ASSERT_EQ(toasts.count(), 2);
    EXPECT_EQ(launcher.opened.back(), QUrl::fromLocalFile(QFileInfo(offer.file()).absolutePath()));
    EXPECT_TRUE(toasts[1][0].toString().endsWith(u"berkas ditampilkan di foldernya."_s));

    // A failed download ends the active state as well, and its reason arrives as a toast.
    backend.onJson("GET", u"/center/api/v1/broken/export"_s, 500, Json::object());
    offer.download(u"/broken/export"_s, u"x.pdf"_s, u"application/pdf"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.count() == 3; }, 3000));
    EXPECT_FALSE(offer.isActive());
    EXPECT_EQ(toasts[2][0].toString(), u"Terjadi kesalahan saat memuat data. Coba lagi."_s);
    // The fake launcher is local to this test, so the global pointer is cleared before it goes out
    // of scope.
    velto::core::Launcher::setInstance(nullptr);
}

} // namespace
