/*
 * Checks the form in two layers. The FormRules cases call the pure functions that turn typed text
 * into JSON, stored JSON into starting values, and values into error sentences. The FormPage cases
 * run a FormPageState over the same rules, from starting values through edits and picks to the
 * collected body and the submit coroutine. No case needs a backend or a window; where a result may
 * come later, the test polls for up to two seconds.
 */
#include "features/center/core/center_api.h"
#include "features/center/form/form_field.h"
#include "features/center/form/form_page_state.h"
#include "features/center/search/search_picker_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FF;
using velto::center::FormPageState;
using velto::center::FT;
using velto::center::PickerSpec;
using velto::center::PickItem;
using velto::core::Json;
namespace form = velto::center::form;

namespace {

// Uses the key for both strings the real field() takes, and converts it as Latin-1, so keys here
// should stay plain ASCII. Further settings such as options or minLength are put on the returned
// copy.
FF field(const char *key, FT type, bool required = false)
{
    FF f = velto::center::field(QString::fromLatin1(key), QString::fromLatin1(key), type);
    f.required = required;
    return f;
}

// The submit callback may be left empty for a form that is filled but never submitted.
FormPageState::Spec specOf(std::vector<FF> fields, FormPageState::Submit submit = {})
{
    FormPageState::Spec spec;
    spec.title = u"Uji"_s;
    spec.fields = std::move(fields);
    spec.onSubmit = std::move(submit);
    return spec;
}

TEST(FormRules, MoneyGroupsWhileTypingAndTravelsAsAPlainInteger)
{
    EXPECT_EQ(form::formatMoneyEdit(u"1234567"_s), u"1.234.567"_s);
    // The text as it stands after an 8 is typed behind 1.234.567: the old dots are dropped and the
    // digits 12345678 grouped afresh from the right.
    EXPECT_EQ(form::formatMoneyEdit(u"1.234.5678"_s), u"12.345.678"_s);
    EXPECT_EQ(form::formatMoneyEdit(u"abc"_s), QString());
    // A paste of more than 15 digits keeps the first 15.
    EXPECT_EQ(form::formatMoneyEdit(u"12345678901234567890"_s), u"123.456.789.012.345"_s);
    EXPECT_EQ(form::collectText(FT::Money, u"1.234.567"_s), Json(1234567));
    // An empty amount is null, not 0, so the body can tell "not given" from a zero.
    EXPECT_TRUE(form::collectText(FT::Money, QString()).is_null());
}

TEST(FormRules, NumbersParseAsIntegersOrFractions)
{
    // A decimal comma is read as a point, so "2,5" gives 2.5. Text that does not parse gives null,
    // and "4.2" is refused for an integer field instead of being cut to 4.
    const std::pair<FT, std::pair<const char *, Json>> cases[] = {
        {FT::Number, {"2,5", Json(2.5)}},
        {FT::Number, {"12", Json(12)}},
        {FT::Number, {"", Json()}},
        {FT::Number, {"x", Json()}},
        {FT::Integer, {" 42 ", Json(42)}},
        {FT::Integer, {"4.2", Json()}},
        {FT::Text, {"  teks ", Json("teks")}},
    };
    for (const auto &[type, c] : cases) {
        const Json got = form::collectText(type, QString::fromLatin1(c.first));
        EXPECT_EQ(got, c.second) << c.first;
        // The JSON library treats 12 and 12.0 as equal, so the comparison above would not notice a
        // whole number sent as a fraction.
        EXPECT_EQ(got.is_number_integer(), c.second.is_number_integer()) << c.first;
    }
    // The flag decides whether separators survive: true keeps both comma and dot, false leaves
    // digits only. The minus sign is dropped either way.
    EXPECT_EQ(form::filterNumeric(u"1a2,3.-"_s, true), u"12,3."_s);
    EXPECT_EQ(form::filterNumeric(u"1a2,3.-"_s, false), u"123"_s);
}

TEST(FormRules, StartingValuesByKind)
{
    // A whole number stored as a fraction loses its ".0" in the field.
    EXPECT_EQ(form::initialText(field("n", FT::Number), Json(12.0)), u"12"_s);
    EXPECT_EQ(form::initialText(field("n", FT::Number), Json("2.5")), u"2.5"_s);
    EXPECT_EQ(form::initialText(field("n", FT::Number), Json("x")), QString());
    // Integer fields cut the fraction off (7.9 gives 7), while money rounds to the nearest unit
    // (1500000.6 gives 1500001).
    EXPECT_EQ(form::initialText(field("i", FT::Integer), Json(7.9)), u"7"_s);
    EXPECT_EQ(form::initialText(field("m", FT::Money), Json(1500000.6)), u"1.500.001"_s);
    EXPECT_EQ(form::initialText(field("m", FT::Money), Json(" 2500 ")), u"2.500"_s);
    // An unreadable amount starts as "0", but a missing one starts empty.
    EXPECT_EQ(form::initialText(field("m", FT::Money), Json("x")), u"0"_s);
    EXPECT_EQ(form::initialText(field("m", FT::Money), Json()), QString());
    // A full date-time gives its day; a short text gives nothing.
    EXPECT_EQ(form::initialValue(field("d", FT::Date), Json("2026-03-02T10:00:00Z")),
              Json("2026-03-02"));
    EXPECT_TRUE(form::initialValue(field("d", FT::Date), Json("2026-3-2")).is_null());
    FF select = field("s", FT::Select, true);
    select.options = {{u"a"_s, u"A"_s}, {u"b"_s, u"B"_s}};
    // A required select with no stored value starts on its first option; an optional one starts
    // with nothing chosen.
    EXPECT_EQ(form::initialValue(select, Json()), Json("a"));
    select.required = false;
    EXPECT_TRUE(form::initialValue(select, Json()).is_null());
    // Only the text "true" is given here, not a JSON boolean, and it does not switch the toggle
    // on.
    EXPECT_EQ(form::initialValue(field("t", FT::Toggle), Json("true")), Json(false));
}

TEST(FormRules, ChecksInOrder)
{
    FF name = field("name", FT::Text, true);
    name.minLength = 3;
    // An empty value breaks both rules of this field, and the required message comes first. Once
    // the field is optional, the same empty value passes in spite of the minimum length.
    EXPECT_EQ(form::validate(name, Json("")), u"Wajib diisi"_s);
    EXPECT_EQ(form::validate(name, Json("ab")), u"Minimal 3 karakter"_s);
    name.required = false;
    EXPECT_EQ(form::validate(name, Json("")), QString());
    const FF email = field("email", FT::Email);
    EXPECT_EQ(form::validate(email, Json("a@domain")), u"Format email tidak valid"_s);
    EXPECT_EQ(form::validate(email, Json("a@domain.id")), QString());
    EXPECT_EQ(form::validate(email, Json("")), QString());
    // For a toggle, false counts as an answer, so being required does not force it on.
    EXPECT_EQ(form::validate(field("on", FT::Toggle, true), Json(false)), QString());
    EXPECT_EQ(form::validate(field("n", FT::Number, true), Json()), u"Wajib diisi"_s);
}

TEST(FormRules, SelectChipsYearsAndMonths)
{
    FF select = field("s", FT::Select);
    select.options = {
        {u"1"_s, u"Satu"_s}, {u"2"_s, u"Dua"_s}, {u"3"_s, u"Tiga"_s}, {u"4"_s, u"Empat"_s}};
    EXPECT_TRUE(form::selectAsChips(select));
    // Four short options still make chips; the fifth tips the field over to the other form.
    select.options.emplace_back(u"5"_s, u"Lima"_s);
    EXPECT_FALSE(form::selectAsChips(select));
    // A single option is few enough, so here its 16-character label alone rules out chips.
    select.options = {{u"x"_s, u"Label lima belas"_s}};
    EXPECT_FALSE(form::selectAsChips(select));
    // The list runs downwards from next year to five years back: 2027 to 2021 for a day in 2026.
    const auto years = form::yearOptions(QDate(2026, 6, 1));
    ASSERT_EQ(years.size(), 7U);
    EXPECT_EQ(years.front().first, u"2027"_s);
    EXPECT_EQ(years.back().first, u"2021"_s);
    const auto months = form::monthOptions();
    ASSERT_EQ(months.size(), 12U);
    // Month keys count from 1 without a leading zero, so index 7 holds "8".
    EXPECT_EQ(months[7], std::pair(u"8"_s, u"Agustus"_s));
}

// Local time seven hours ahead of UTC: half past nine is sent as half past two UTC.
TEST(FormRules, DateTimeTravelsAsUtc)
{
    // The offset is part of the value, so the result does not depend on the time zone of the
    // machine running the test.
    const QDateTime local(QDate(2026, 3, 2), QTime(9, 30), QTimeZone(7 * 3600));
    EXPECT_EQ(form::utcIso(local), u"2026-03-02T02:30:00.000Z"_s);
}

TEST(FormPage, CollectsTheBodyInFieldOrderAndClearsAPickWithItsLabel)
{
    FF head = field("head_id", FT::Pick);
    // With a labelKey, the picked item's name travels in the body next to its id.
    head.labelKey = u"head_name"_s;
    FF amount = field("amount", FT::Money);
    FF open = field("open", FT::Toggle, true);
    FF day = field("day", FT::Date);
    // The fields stand in a different order from the starting JSON, so the body's order can come
    // only from the field list.
    FormPageState state(specOf({field("name", FT::Text), amount, open, day, head}),
                        Json{{"name", " Umum "}, {"head_id", 5}, {"head_name", "Budi"}});
    EXPECT_EQ(state.display()[u"head_id"_s], u"Budi"_s);
    // edit() returns the text as the input should now show it, regrouped for money.
    EXPECT_EQ(state.edit(u"amount"_s, u"1500000"_s), u"1.500.000"_s);
    state.setDay(u"day"_s, u"2026-03-02"_s);
    state.setDay(u"day"_s, u"2026-02-30"_s); // not a day: ignored
    // Comparing the dumped text pins the key order and the exact types: the amount is a number,
    // while the numeric id 5 goes out as the string "5". The untouched toggle is sent as false,
    // not left out.
    EXPECT_EQ(
        state.collect().dump(),
        R"({"name":"Umum","amount":1500000,"open":false,"day":"2026-03-02","head_id":"5","head_name":"Budi"})");
    // "Kosongkan" of the picker: nothing under the key, "Tidak ada" under the label key.
    state.picked(u"head_id"_s, velto::center::SearchPickerState::clearItem());
    // A pick need not take effect at once, so the body is polled until it does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.collect()["head_id"].is_null(); }, 2000));
    EXPECT_EQ(state.collect()["head_name"], Json("Tidak ada"));
    // The clear button: the value and its name both go as null, so an edit clears the stored name.
    state.picked(u"head_id"_s, {{u"id"_s, u"9"_s}, {u"name"_s, u"Sari"_s}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.collect()["head_id"] == Json("9"); }, 2000));
    EXPECT_TRUE(state.clearable(u"head_id"_s));
    state.clear(u"head_id"_s);
    EXPECT_TRUE(state.collect()["head_id"].is_null());
    // Presence is checked first, because reading a missing key with [] can look like a null as
    // well.
    ASSERT_TRUE(state.collect().contains("head_name"));
    EXPECT_TRUE(state.collect()["head_name"].is_null());
    EXPECT_EQ(state.display()[u"head_id"_s], QString());
}

TEST(FormPage, ShowsErrorsAndSendsNothingUntilTheyAreFixed)
{
    // Declared before the state, because the callback counts into it by reference and must not
    // outlive it.
    int sent = 0;
    FormPageState state(specOf({field("name", FT::Text, true), field("mail", FT::Email)},
                               [&](Json) -> QCoro::Task<Json> {
                                   ++sent;
                                   co_return true;
                               }),
                        Json::object());
    QSignalSpy finished(&state, &FormPageState::finished);
    state.edit(u"mail"_s, u"x@y"_s);
    state.submit();
    // One submit reports the errors of both fields, not just the first one found.
    EXPECT_EQ(state.errors()[u"name"_s], u"Wajib diisi"_s);
    EXPECT_EQ(state.errors()[u"mail"_s], u"Format email tidak valid"_s);
    EXPECT_EQ(sent, 0);
    // Editing a field clears its error only.
    state.edit(u"name"_s, u"Umum"_s);
    EXPECT_EQ(state.errors()[u"name"_s], QString());
    EXPECT_EQ(state.errors()[u"mail"_s], u"Format email tidak valid"_s);
    state.edit(u"mail"_s, u"x@y.id"_s);
    state.submit();
    // The submit runs as a coroutine, so success is awaited through the signal rather than read
    // right after the call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 2000));
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(finished[0][0].toBool(), true);
    EXPECT_FALSE(state.isBusy());
}

TEST(FormPage, AFailedSubmitStaysOpenWithTheErrorSentence)
{
    FormPageState state(specOf({field("name", FT::Text)},
                               [](Json) -> QCoro::Task<Json> {
                                   // Thrown inside the coroutine, as a refused request would be.
                                   // The co_return after it is never reached, but it is what makes
                                   // this lambda a coroutine; without it the exception would leave
                                   // the call itself instead of the task.
                                   throw velto::center::CenterError(403, u"no"_s);
                                   co_return Json();
                               }),
                        Json::object());
    QSignalSpy finished(&state, &FormPageState::finished);
    state.submit();
    // Waits for the end of the busy state, since finished is not emitted on a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isBusy(); }, 2000));
    // The sentence is chosen by the 403 status; the error's own text "no" is not shown.
    EXPECT_EQ(state.submitError(), u"Anda tidak memiliki izin untuk fitur ini."_s);
    EXPECT_EQ(finished.count(), 0);
}

} // namespace
