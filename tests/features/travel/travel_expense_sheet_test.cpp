/*
 * Takes TravelExpenseSheetState through filling in, saving and the follow-up work, with the
 * backend scripted per test. A save posts the expense first; receipts are uploaded only if the
 * reply names a reimbursement, and the trip is then fetched again. The saved signal delivers the
 * trip detail and a stale flag, which the fixture stores in `result` and `stale`. Each scripted
 * detail carries a mark, "reply" or "reloaded", that shows which response the sheet handed on. The
 * plain tests at the top cover the static rules for amounts, start days and receipt names.
 */
#include "features/travel/travel_expense_sheet_state.h"

#include "features/center/core/center_api.h"
#include "features/travel/receipt_photos.h"
#include "features/travel/travel_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::travel {
namespace {

// Detail path of trip 7; the reload uses it as it is, and posting an expense appends /expenses.
const QString kTrip = u"/center/api/v1/hris/business-trips/7"_s;

class TravelExpenseSheetTest : public velto::test::ApiTest
{
protected:
    TravelExpenseSheetTest() : center(*client), api(center), sheet(api)
    {
        signIn();
        QObject::connect(&sheet, &TravelExpenseSheetState::saved,
                         [this](const QVariantMap &detail, bool isStale) {
                             result = detail;
                             stale = isStale;
                             ++saves;
                         });
        QObject::connect(&sheet, &TravelExpenseSheetState::toast,
                         [this](const QString &text, bool) { toasts.append(text); });
        backend.onJson("GET", kTrip, 200, {{"success", true}, {"data", bundle("reloaded")}});
        backend.onJson("POST", u"/center/api/v1/hris/reimbursements/rb-1/attachments"_s, 201,
                       {{"success", true}});
    }

    // The mark is the only difference between the two details: "reply" comes with the stored
    // expense, "reloaded" from the later GET.
    static Json bundle(const char *mark) { return {{"trip", {{"id", 7}, {"mark", mark}}}}; }
    // The server stores the expense, with a reimbursement when rid is not empty.
    void answerAdd(const std::string &rid)
    {
        // `rid` is captured by value because the handler runs long after the argument is gone. An
        // empty one is still sent, as "", so the sheet must treat an empty id like no
        // reimbursement.
        backend.on("POST", kTrip + u"/expenses"_s, [rid](const auto &, auto r) {
            r.json(201, {{"success", true},
                         {"data",
                          {{"expense", {{"id", "ex-1"}, {"reimbursement_id", rid}}},
                           {"detail", bundle("reply")}}}});
        });
    }
    // Writes a small file and returns its path. The local QFile closes on return, so the bytes are
    // on disk before the sheet reads them for an upload.
    QString photo(const QString &name)
    {
        QFile file(env.path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xff\xd8 receipt");
        return file.fileName();
    }
    // Returns the first matching request, so a test that saves more than once must clear the log
    // in between. Without a match it gives JSON null, which makes a comparison with an expected
    // body fail.
    [[nodiscard]] Json expenseBody() const
    {
        for (const auto &request : backend.requests())
            if (request.path.endsWith(u"/expenses"_s))
                return request.json();
        return nullptr;
    }
    [[nodiscard]] int uploads() const
    {
        return backend.count("POST", u"/center/api/v1/hris/reimbursements/rb-1/attachments"_s);
    }
    // save() only starts the work. Saving stays true through the upload and the reload, so after
    // this wait the counters and `result` are final. A failed ASSERT leaves just this helper,
    // which is why tests check `saves` themselves.
    void saveAndWait()
    {
        sheet.save();
        ASSERT_EVENTUALLY_EQ(sheet.saving(), false);
    }

    center::CenterApi center;
    TravelApi api;
    TravelExpenseSheetState sheet;
    QVariantMap result;
    bool stale = false;
    int saves = 0;
    QStringList toasts;
};

TEST(TravelExpenseSheetRules, AmountKeepsOnlyDigits)
{
    // Dots and commas both drop out as grouping marks: "1.250.000" gives 1250000. Text without
    // digits gives 0, the same as a typed "0".
    const std::pair<const char *, qint64> cases[] = {
        {"1.250.000", 1250000}, {"Rp 25,000", 25000}, {"", 0}, {"abc", 0}, {"0", 0}};
    for (const auto &[text, amount] : cases)
        EXPECT_EQ(TravelExpenseSheetState::amountOf(QString::fromUtf8(text)), amount) << text;
}

// With now on 10 March 2026, an end on 9 March starts there, while one on 12 March is still ahead
// and gives today. The same goes for an empty or unreadable end. The picker reaches back one year,
// so 2024-12-01 is raised to 2025-03-10.
TEST(TravelExpenseSheetRules, StartsOnTheLastDayOnlyOnceItHasPassed)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 30));
    const std::pair<const char *, QDate> cases[] = {
        {"2026-03-09", QDate(2026, 3, 9)},
        {"2026-03-01T00:00:00Z", QDate(2026, 3, 1)},
        {"2026-03-10", QDate(2026, 3, 10)},
        {"2026-03-12", QDate(2026, 3, 10)},
        {"", QDate(2026, 3, 10)},
        {"bukan tanggal", QDate(2026, 3, 10)},
        // An end longer ago than the picker reaches starts on the picker's first day.
        {"2024-12-01", QDate(2025, 3, 10)},
        {"2025-03-10", QDate(2025, 3, 10)},
    };
    for (const auto &[end, day] : cases)
        EXPECT_EQ(TravelExpenseSheetState::initialDay(QString::fromUtf8(end), now), day) << end;
}

// Slash and backslash both count as separators, whatever system the test runs on, and a name
// without either is returned whole.
TEST(TravelExpenseSheetRules, ReceiptNamesAreWhatFollowsTheLastSeparator)
{
    EXPECT_EQ(receiptName(u"C:\\Users\\dewi\\Struk hotel.jpg"_s), u"Struk hotel.jpg"_s);
    EXPECT_EQ(receiptName(u"/tmp/velto/ab/c.png"_s), u"c.png"_s);
    EXPECT_EQ(receiptName(u"plain.jpg"_s), u"plain.jpg"_s);
}

TEST_F(TravelExpenseSheetTest, AnEmptyAmountSendsNothing)
{
    sheet.begin(u"7"_s, true, {});
    // The field is not blank, but it holds no digits, so the amount is 0 and the save stops before
    // any request. What was typed elsewhere stays.
    sheet.setAmount(u"Rp "_s);
    sheet.setDescription(u"Taksi"_s);
    sheet.save();
    EXPECT_EQ(sheet.errorText(), u"Nominal wajib diisi."_s);
    EXPECT_EQ(sheet.description(), u"Taksi"_s);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(TravelExpenseSheetTest, WithoutTheClaimRightTheExpenseIsPlain)
{
    answerAdd("");
    // The second argument withholds the claim right, which turns the reimbursement switch off. The
    // end date lies far ahead, so the day starts on today; the expected body therefore reads it
    // from the sheet instead of naming a date.
    sheet.begin(u"7"_s, false, {{u"end_date"_s, u"2099-01-01"_s}});
    EXPECT_FALSE(sheet.reimburse());
    EXPECT_EQ(sheet.saveLabel(), u"Simpan klaim"_s);
    sheet.setCategory(u"akomodasi"_s);
    sheet.setAmount(u"850.000"_s);
    // Blanks alone count as no description: the expected body has no such key at all.
    sheet.setDescription(u"   "_s);
    saveAndWait();
    EXPECT_EQ(expenseBody(), Json({{"category", "akomodasi"},
                                   {"amount", 850000},
                                   {"expense_date", sheet.day().toStdString()},
                                   {"submit_reimbursement", false}}));
    ASSERT_EQ(saves, 1);
    EXPECT_EQ(result.value(u"trip"_s).toMap().value(u"mark"_s), u"reply"_s);
}

TEST_F(TravelExpenseSheetTest, ReceiptsGoUpOnlyWithTheSwitchOnAndAReimbursement)
{
    const struct
    {
        bool reimburse;
        std::string rid;
        int uploads;
        const char *mark;
    } cases[] = {
        {true, "rb-1", 1, "reloaded"},
        {true, "", 0, "reply"},
        // The switch was turned off after picking: even a reimbursement the server made
        // anyway gets no receipts.
        {false, "rb-1", 0, "reply"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rid + (c.reimburse ? " on" : " off"));
        // All cases share one sheet and one backend. Old requests must go, since expenseBody()
        // returns the first match and uploads() counts every one; begin() then resets the sheet.
        backend.clearRequests();
        answerAdd(c.rid);
        sheet.begin(u"7"_s, true, {});
        EXPECT_EQ(sheet.saveLabel(), u"Simpan & ajukan"_s);
        sheet.addPhotos({photo(u"a.jpg"_s), photo(u"b.jpg"_s)});
        // Called after the photos are added, so the last case shows that picked receipts are held
        // back once the switch is off.
        sheet.setReimburse(c.reimburse);
        sheet.setAmount(u"1250000"_s);
        sheet.setDescription(u"Hotel 2 malam"_s);
        saves = 0;
        saveAndWait();
        ASSERT_EQ(saves, 1);
        EXPECT_EQ(expenseBody()["submit_reimbursement"], c.reimburse);
        EXPECT_EQ(expenseBody()["description"], "Hotel 2 malam");
        // Two photos make one upload, because both travel in the same request.
        EXPECT_EQ(uploads(), c.uploads);
        // "reloaded" is expected just where receipts went up; otherwise the detail from the add
        // reply is already enough and no second fetch is made.
        EXPECT_EQ(result.value(u"trip"_s).toMap().value(u"mark"_s), QString::fromUtf8(c.mark));
        EXPECT_TRUE(toasts.isEmpty());
    }
}

TEST_F(TravelExpenseSheetTest, AFailedUploadKeepsTheSavedExpense)
{
    answerAdd("rb-1");
    backend.onJson("POST", u"/center/api/v1/hris/reimbursements/rb-1/attachments"_s, 422,
                   {{"success", false}, {"error", {{"message", "Berkas terlalu besar."}}}});
    sheet.begin(u"7"_s, true, {});
    sheet.addPhotos({photo(u"a.jpg"_s)});
    sheet.setAmount(u"90000"_s);
    saveAndWait();
    EXPECT_EQ(
        toasts,
        QStringList{u"Klaim tersimpan, tetapi struk gagal diunggah: Berkas terlalu besar."_s});
    ASSERT_EQ(saves, 1);
    EXPECT_EQ(result.value(u"trip"_s).toMap().value(u"mark"_s), u"reply"_s);
    EXPECT_FALSE(stale);
    // The refused upload changed nothing on the trip, so the detail from the add reply is still
    // current: it is passed on as not stale, without a reload.
    EXPECT_EQ(backend.count("GET", kTrip), 0);
}

TEST_F(TravelExpenseSheetTest, StoredReceiptsWithAFailedReloadAreNotCalledFailed)
{
    answerAdd("rb-1");
    backend.onJson("POST", u"/center/api/v1/hris/reimbursements/rb-1/attachments"_s, 201,
                   {{"success", true}});
    // The upload succeeds and only the fetch after it fails. The sheet falls back on the add
    // reply, which predates the receipts, and flags it as stale; a toast would wrongly tell the
    // user that the receipts were lost.
    backend.onJson("GET", kTrip, 500,
                   {{"success", false}, {"error", {{"message", "Server sibuk."}}}});
    sheet.begin(u"7"_s, true, {});
    sheet.addPhotos({photo(u"a.jpg"_s)});
    sheet.setAmount(u"90000"_s);
    saveAndWait();
    EXPECT_TRUE(toasts.isEmpty());
    ASSERT_EQ(saves, 1);
    EXPECT_TRUE(stale);
    EXPECT_EQ(result.value(u"trip"_s).toMap().value(u"mark"_s), u"reply"_s);
}

TEST_F(TravelExpenseSheetTest, ARefusedExpenseKeepsTheSheetAsItWas)
{
    backend.onJson("POST", kTrip + u"/expenses"_s, 422,
                   {{"success", false}, {"error", {{"message", "Tanggal di luar perjalanan."}}}});
    sheet.begin(u"7"_s, true, {});
    sheet.addPhotos({photo(u"a.jpg"_s)});
    sheet.setAmount(u"90000"_s);
    saveAndWait();
    EXPECT_EQ(sheet.errorText(), u"Tanggal di luar perjalanan."_s);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(sheet.amount(), u"90000"_s);
    // Amount and photo survive the refusal, so the user can correct the date and save again
    // without picking the receipt twice. No upload is tried, as there is no reimbursement to
    // attach it to.
    EXPECT_EQ(sheet.photoPaths().size(), 1);
    EXPECT_EQ(uploads(), 0);
}

} // namespace
} // namespace velto::travel
