/*
 * Pins how a form runs, from the route through its sections to the text a reader sees. The cases
 * parse small JSON schemas and answers, so the JSON readers are exercised along with the logic.
 * Routing builds up in steps: a section's answers give a target, the target gives an index, and
 * repeated indices give the path, which then decides which answers are collected for sending.
 * Validation works on one section at a time through a parameterised table, and the expected
 * messages are exact Indonesian texts.
 */
#include "features/forms/form_logic.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::forms;

namespace {

// Three sections; s1 holds two branching choices, s2 a plain text, s3 a number.
FSchema threeSections()
{
    // The tests rely on positions here: s1, s2 and s3 are indices 0, 1 and 2, and a comes before
    // b. Option b2 has no logic entry, and c has one although it is a checkbox, so both exceptions
    // to branching can be shown with one schema.
    return FSchema::fromJson(Json::parse(R"({"sections": [
      {"id": "s1", "title": "Awal", "questions": [
        {"id": "a", "type": "multiple_choice", "options": [{"id": "a1"}, {"id": "a2"}],
         "logic": {"a1": "s3", "a2": "s2"}},
        {"id": "b", "type": "dropdown", "options": [{"id": "b1"}, {"id": "b2"}],
         "logic": {"b1": "submit"}},
        {"id": "c", "type": "checkboxes", "options": [{"id": "c1"}], "logic": {"c1": "s3"}}]},
      {"id": "s2", "title": "", "questions": [{"id": "t", "type": "short_text"}]},
      {"id": "s3", "title": "Data diri", "questions": [{"id": "n", "type": "number"}]}]})"));
}

// The target starts as next and is replaced whenever a question's text answer has a logic entry.
// With a1 and b1 it goes from next to s3 to submit; with a1 and b2 it stays at s3. A non-text
// answer such as 5 changes nothing.
TEST(FormLogic, BranchingFollowsTheLastTextAnswerWithATarget)
{
    const FSchema schema = threeSections();
    const struct
    {
        const char *answers;
        const char *target;
    } cases[] = {
        {R"({})", "next"},
        {R"({"a": "a1"})", "s3"},
        {R"({"a": "a1", "b": "b1"})", "submit"}, // the later question wins
        {R"({"a": "a1", "b": "b2"})", "s3"},     // its option has no target
        {R"({"c": ["c1"]})", "next"},            // a checkbox answer never branches
        {R"({"a": 5})", "next"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(nextTarget(schema.sections[0], Json::parse(c.answers)),
                  QString::fromUtf8(c.target))
            << c.answers;
}

TEST(FormLogic, NextIndexEndsOnSubmitMissingSelfAndVisited)
{
    FSchema schema = threeSections();
    // The last argument holds the indices already passed; here there are none, and the default
    // target next gives 0 + 1.
    EXPECT_EQ(nextIndex(schema, 0, Json::object(), {}), 1);
    // The braces build an object, because nlohmann reads a list of pairs that start with strings
    // that way. a1 leads to s3, which is index 2.
    EXPECT_EQ(nextIndex(schema, 0, Json{{"a", "a1"}}, {}), 2);
    EXPECT_EQ(nextIndex(schema, 0, Json{{"a", "a1"}, {"b", "b1"}}, {}), std::nullopt);
    EXPECT_EQ(nextIndex(schema, 2, Json::object(), {0}), std::nullopt); // past the end
    // A target that names no section ends the form instead of falling back to the next one.
    schema.sections[1].next = u"gone"_s;
    EXPECT_EQ(nextIndex(schema, 1, Json::object(), {0}), std::nullopt);
    // Section 1 now points at itself. The passed set holds just 0, so the current section has to
    // be refused apart from that set.
    schema.sections[1].next = u"s2"_s;
    EXPECT_EQ(nextIndex(schema, 1, Json::object(), {0}), std::nullopt);
    schema.sections[1].next = u"s1"_s;
    EXPECT_EQ(nextIndex(schema, 1, Json::object(), {0}), std::nullopt);
    // A jump back to a passed section ends the path there instead of looping.
    EXPECT_EQ(visitedSections(schema, Json::object()), (QStringList{u"s1"_s, u"s2"_s}));

    // The jump back set above must be undone, or a path through s2 would still stop there.
    schema.sections[1].next = u"next"_s;
    EXPECT_EQ(visitedSections(schema, Json{{"a", "a1"}}), (QStringList{u"s1"_s, u"s3"_s}));
    EXPECT_EQ(visitedSections(schema, Json::object()), (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));
    // With no sections there is no index to start from, so the path is empty. The collected result
    // is an empty object, which nlohmann does not treat as equal to null.
    EXPECT_TRUE(visitedSections(FSchema{}, Json::object()).isEmpty());
    EXPECT_EQ(collectAnswers(FSchema{}, Json{{"x", "y"}}, {}), Json::object());
}

TEST(FormLogic, LogicTargetsLeaveOutTheOwnSection)
{
    const auto targets = logicTargets(threeSections(), 1);
    ASSERT_EQ(targets.size(), 4u);
    EXPECT_EQ(targets[0].second, u"Lanjut ke bagian berikutnya"_s);
    // The number in a label is the section's place in the whole form, counted from 1, so s3 stays
    // 3 although s2 is left out of the list.
    EXPECT_EQ(targets[1], std::pair(u"s1"_s, u"Ke bagian 1: Awal"_s));
    EXPECT_EQ(targets[2], std::pair(u"s3"_s, u"Ke bagian 3: Data diri"_s));
    EXPECT_EQ(targets[3], std::pair(u"submit"_s, u"Kirim formulir"_s));
}

struct ValidationCase
{
    const char *question;
    const char *answers;
    const char *message; // "" for none
};

class Validation : public testing::TestWithParam<ValidationCase>
{};

TEST_P(Validation, GivesTheMessage)
{
    const ValidationCase &c = GetParam();
    FSection section;
    section.questions.append(FQuestion::fromJson(Json::parse(c.question)));
    // The empty file map is what makes the required file_upload row fail.
    const ErrorList errors = validateSection(section, Json::parse(c.answers), {});
    const QString expected = QString::fromUtf8(c.message);
    if (expected.isEmpty()) {
        EXPECT_TRUE(errors.empty()) << c.question << " " << c.answers;
    } else {
        // Exactly one error is accepted, so a question that breaks a rule must not report a second
        // message.
        ASSERT_EQ(errors.size(), 1u) << c.question << " " << c.answers;
        EXPECT_EQ(errors[0].second, expected);
    }
}

// A comma is the decimal mark, so 1,5 parses and then fails the integer rule, while 1.000,5 is no
// number at all. Limits are printed without a needless fraction: 5.0 becomes 5, 7.5 stays. Text is
// trimmed before it is measured: " a " has length 1 and misses the minimum of 2, but three spaces
// count as no answer, so they fail required and skip minLength. Length is in UTF-16 units, which
// makes the emoji 2 long: it fits a maximum of 2 and exceeds 1. The partly filled grid fails just
// when it is required.
INSTANTIATE_TEST_SUITE_P(
    Table, Validation,
    testing::Values(
        ValidationCase{R"({"id": "q", "type": "number", "validation": {"integer": true}})",
                       R"({"q": "1,5"})", "Harus bilangan bulat."},
        ValidationCase{R"({"id": "q", "type": "number"})", R"({"q": "1.000,5"})",
                       "Harus berupa angka."},
        ValidationCase{R"({"id": "q", "type": "number"})", R"({"q": "abc"})",
                       "Harus berupa angka."},
        ValidationCase{R"({"id": "q", "type": "number", "validation": {"min": 5.0}})",
                       R"({"q": "3"})", "Minimal 5."},
        ValidationCase{R"({"id": "q", "type": "number", "validation": {"max": 7.5}})",
                       R"({"q": 10})", "Maksimal 7.5."},
        ValidationCase{R"({"id": "q", "type": "short_text", "required": true})", R"({"q": "   "})",
                       "Wajib diisi."},
        ValidationCase{R"({"id": "q", "type": "short_text", "validation": {"minLength": 2}})",
                       R"({"q": "   "})", ""},
        ValidationCase{R"({"id": "q", "type": "short_text", "validation": {"minLength": 2,
                       "maxLength": 3}})",
                       R"({"q": " a "})", "Minimal 2 karakter."},
        ValidationCase{R"({"id": "q", "type": "long_text", "validation": {"maxLength": 3}})",
                       R"({"q": "abcd"})", "Maksimal 3 karakter."},
        ValidationCase{R"({"id": "q", "type": "short_text", "validation": {"maxLength": 2}})",
                       R"({"q": "😀"})", ""},
        ValidationCase{R"({"id": "q", "type": "short_text", "validation": {"maxLength": 1}})",
                       R"({"q": "😀"})", "Maksimal 1 karakter."},
        ValidationCase{R"({"id": "q", "type": "multiple_choice", "allowOther": true})",
                       R"({"q": "__other__", "q__other": " "})", "Isi jawaban \"Lainnya\"."},
        ValidationCase{R"({"id": "q", "type": "checkboxes", "allowOther": true})",
                       R"({"q": ["o1", "__other__"], "q__other": "x"})", ""},
        ValidationCase{R"({"id": "q", "type": "grid", "required": true, "grid": {"rows":
                       [{"id": "r1"}, {"id": "r2"}, {"id": "r3"}]}})",
                       R"({"q": {"r1": "c1"}})", "Lengkapi semua baris."},
        ValidationCase{R"({"id": "q", "type": "grid", "grid": {"rows":
                       [{"id": "r1"}, {"id": "r2"}, {"id": "r3"}]}})",
                       R"({"q": {"r1": "c1"}})", ""},
        ValidationCase{R"({"id": "q", "type": "phone"})", R"({"q": "+62 812-3456-7890"})", ""},
        ValidationCase{R"({"id": "q", "type": "phone"})", R"({"q": "0812"})",
                       "Nomor telepon tidak valid."},
        ValidationCase{R"({"id": "q", "type": "phone"})", R"({"q": "+-1234567"})",
                       "Nomor telepon tidak valid."},
        ValidationCase{R"({"id": "q", "type": "email"})", R"({"q": " ani@velto.co.id "})", ""},
        ValidationCase{R"({"id": "q", "type": "email"})", R"({"q": "ani@velto"})",
                       "Alamat email tidak valid."},
        ValidationCase{R"({"id": "q", "type": "statement", "required": true})", R"({})", ""},
        ValidationCase{R"({"id": "q", "type": "file_upload", "required": true})", R"({})",
                       "Wajib diisi."}));

TEST(FormLogic, TooManyFilesAndEmptyAnswers)
{
    FSection section;
    section.questions.append(FQuestion::fromJson(
        Json::parse(R"({"id": "f", "type": "file_upload", "file": {"maxFiles": 1}})")));
    // Files are found by question id and counted from this map; the answers object passed below is
    // empty.
    FileMap files;
    files[u"f"_s] = {FFile{u"1"_s, u"a"_s, {}, u"f"_s, {}, {}},
                     FFile{u"2"_s, u"b"_s, {}, u"f"_s, {}, {}}};
    const ErrorList errors = validateSection(section, Json::object(), files);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].second, u"Maksimal 1 berkas."_s);

    for (const char *empty : {"null", R"("  ")", "[]", "{}"})
        EXPECT_TRUE(isEmptyAnswer(Json::parse(empty))) << empty;
    // 0 and false are real answers, so emptiness cannot be a plain truth test.
    for (const char *full : {"0", "false", R"(["x"])", R"({"a": 1})", R"("a")"})
        EXPECT_FALSE(isEmptyAnswer(Json::parse(full))) << full;
}

TEST(FormLogic, CollectKeepsThePathConvertsNumbersAndCarriesOtherText)
{
    FSchema schema = threeSections();
    // Lets a take free text, so a__other is dropped below because a1 was chosen, not because the
    // question refuses it.
    schema.sections[0].questions[0].allowOther = true;
    schema.sections[2].questions.append(
        FQuestion::fromJson(Json::parse(R"({"id": "f", "type": "file_upload"})")));
    FileMap files;
    files[u"f"_s] = {FFile{u"file1"_s, u"a.pdf"_s, {}, u"f"_s, {}, {}}};
    const Json answers =
        Json::parse(R"({"a": "a1", "t": "skipped", "n": " 12 ", "a__other": "unused", "c": []})");
    // a1 jumps from s1 to s3, so t in s2 is left out. The empty list c and the unused a__other go
    // too, " 12 " is trimmed to the number 12, and the file ids come from the map rather than the
    // answers.
    EXPECT_EQ(collectAnswers(schema, answers, files),
              Json::parse(R"({"a": "a1", "n": 12, "f": ["file1"]})"));

    // __other__ has no logic entry, so the path runs through s2 to s3 and n is still collected.
    const Json other = Json::parse(R"({"a": "__other__", "a__other": "Sendiri", "n": "2,5"})");
    const Json sent = collectAnswers(schema, other, {});
    // Comparing text also fixes the key order and shows that 2,5 became a number without quotes.
    EXPECT_EQ(sent.dump(), R"({"a":"__other__","a__other":"Sendiri","n":2.5})");
}

TEST(FormLogic, AnswerTextPerType)
{
    const FQuestion grid = FQuestion::fromJson(Json::parse(R"({"id": "g", "type": "grid",
        "grid": {"rows": [{"id": "r1", "label": "Rapat"}, {"id": "r2", "label": "Makan"}],
                 "columns": [{"id": "c1", "label": "Pagi"}, {"id": "c2", "label": "Siang"}]}})"));
    // A row may hold a list or a single id. Known ids become labels, and c9, which matches no
    // column, is shown as it is.
    EXPECT_EQ(answerText(grid, Json::parse(R"({"g": {"r1": ["c1", "c2"], "r2": "c9"}})"), {}),
              u"Rapat: Pagi, Siang\nMakan: c9"_s);

    const FQuestion choice = FQuestion::fromJson(Json::parse(
        R"({"id": "m", "type": "checkboxes", "options": [{"id": "o1", "label": "Satu"}]})"));
    EXPECT_EQ(
        answerText(choice, Json::parse(R"({"m": ["o1", "__other__", "zz"], "m__other": "X"})"), {}),
        u"Satu, Lainnya: X, zz"_s);
    const FQuestion rating = FQuestion::fromJson(Json::parse(R"({"id": "r", "type": "rating"})"));
    // The question sets no maximum, so the 5 is the default.
    EXPECT_EQ(answerText(rating, Json{{"r", 4}}, {}), u"4 / 5 ★"_s);
    const FQuestion scale = FQuestion::fromJson(
        Json::parse(R"({"id": "s", "type": "linear_scale", "scale": {"min": 1, "max": 10}})"));
    EXPECT_EQ(answerText(scale, Json{{"s", 7}}, {}), u"7 (skala 1–10)"_s);
    const FQuestion file =
        FQuestion::fromJson(Json::parse(R"({"id": "f", "type": "file_upload"})"));
    // The callback turns a file id into a name; returning the id for x2 keeps an unknown file
    // visible.
    EXPECT_EQ(answerText(file, Json::parse(R"({"f": ["x1", "x2"]})"),
                         [](const QString &id) { return id == u"x1" ? u"ktp.jpg"_s : id; }),
              u"ktp.jpg, x2"_s);
    EXPECT_EQ(answerText(file, Json::object(), {}), QString());
}

TEST(FormLogic, FormDateTextShowsLocalTime)
{
    EXPECT_EQ(formDateText(u"2025-08-05"_s, false), u"5 Agu 2025"_s);
    EXPECT_EQ(formDateText(u"2025-08-05T09:07"_s, true), u"5 Agu 2025 09:07"_s);
    EXPECT_EQ(formDateText(u"bukan tanggal"_s, true), u"bukan tanggal"_s);
    // A zoned moment is shown in the reader's own zone, whatever that is.
    const QDateTime utc(QDate(2025, 8, 5), QTime(2, 7), Qt::UTC);
    // 09:07 at +07:00 is 02:07 UTC. The expected side turns that moment into local time and
    // formats it without a zone, so the comparison does not depend on the machine's zone.
    EXPECT_EQ(formDateText(u"2025-08-05T09:07+07:00"_s, true),
              formDateText(utc.toLocalTime().toString(u"yyyy-MM-ddTHH:mm"_s), true));
}

} // namespace
