/*
 * Fixes the JSON contract of the form model: what the readers accept, what they put in place of
 * missing or odd values, and the exact text that is written back. Reading is lenient, and a form
 * without usable sections still gets one. Writing is strict and leaves out settings that a
 * question type has no use for. Ids, theme colours and the status pill are checked in between, and
 * the last tests repeat the reading with full and with ill-typed data.
 */
#include "features/forms/forms_model.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::forms;

namespace {

TEST(FormsModel, ReadingFallsBackToDefaults)
{
    // A missing schema, one of the wrong kind and an empty section list end the same way: one
    // fresh section whose id starts with s. Code that opens the first section of a form read this
    // way can rely on it.
    for (const char *form : {R"({})", R"({"schema": 5})", R"({"schema": {"sections": []}})"}) {
        const FormDoc doc = FormDoc::fromJson(Json::parse(form));
        ASSERT_EQ(doc.schema.sections.size(), 1) << form;
        EXPECT_TRUE(doc.schema.sections[0].id.startsWith(u's')) << form;
        EXPECT_EQ(doc.schema.sections[0].next, u"next"_s);
        EXPECT_EQ(doc.status, u"draft"_s);
        EXPECT_EQ(doc.role, u"editor"_s);
    }
    // The type is spliced in as JSON text, so null and quoted names can share the loop. The
    // std::string comes first because two char pointers cannot be added.
    for (const char *type : {R"("slider")", "null", R"("")"})
        EXPECT_EQ(FQuestion::fromJson(Json::parse(std::string(R"({"type": )") + type + "}")).type,
                  QType::ShortText)
            << type;

    // A real false switches a flag off, but null and 0 leave the default true. The limit is less
    // strict: the text 25 is read as a number.
    const FSettings s = FSettings::fromJson(Json::parse(R"({"onePerUser": null, "notifyOwner": 0,
        "showProgress": false, "responseLimit": "25"})"));
    EXPECT_TRUE(s.onePerUser);
    EXPECT_TRUE(s.notifyOwner);
    EXPECT_FALSE(s.showProgress);
    EXPECT_EQ(s.responseLimit, 25);
    EXPECT_EQ(s.confirmationMessage, u"Terima kasih, jawaban Anda sudah kami terima."_s);
    // The text "true" is not a boolean, so required stays false. 7.9 is cut to 7 rather than
    // rounded, and the number 3 becomes a target in text form.
    const FQuestion q = FQuestion::fromJson(
        Json::parse(R"({"required": "true", "scale": {"max": 7.9}, "logic": {"o1": 3}})"));
    EXPECT_FALSE(q.required);
    EXPECT_EQ(q.scaleMax, 7);
    EXPECT_EQ(q.logicFor(u"o1"_s), u"3"_s);
    EXPECT_EQ(FFile::fromJson(Json::object()).name, u"berkas"_s);
}

TEST(FormsModel, QuestionJsonWritesOnlyWhatTheTypeUses)
{
    // Both sides are compared as text, so key order counts as well. The dropdown loses allowOther
    // but keeps shuffle and logic; the checkboxes keep allowOther and lose logic. The short text
    // drops its scale and empty description, and the statement is written as not required although
    // the input says otherwise. Flags that are false, such as multi in the grid, are left out,
    // except required. File limits appear with their defaults 1 and 10 although the input gives
    // just accept.
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {R"({"id": "q", "type": "dropdown", "allowOther": true, "shuffle": true,
            "options": [{"id": "o", "label": "A"}], "logic": {"o": "s2"}})",
         R"({"id":"q","type":"dropdown","title":"","required":false,"options":[{"id":"o","label":"A"}],"shuffle":true,"logic":{"o":"s2"}})"},
        {R"({"id": "q", "type": "checkboxes", "allowOther": true, "logic": {"o": "s2"}})",
         R"({"id":"q","type":"checkboxes","title":"","required":false,"options":[],"allowOther":true})"},
        {R"({"id": "q", "type": "number", "validation": {"integer": true}})",
         R"({"id":"q","type":"number","title":"","required":false,"validation":{"integer":true}})"},
        {R"({"id": "q", "type": "short_text", "description": "", "scale": {"max": 9}})",
         R"({"id":"q","type":"short_text","title":"","required":false})"},
        {R"({"id": "q", "type": "statement", "required": true, "image": "a1"})",
         R"({"id":"q","type":"statement","title":"","image":"a1","required":false})"},
        {R"({"id": "q", "type": "linear_scale", "scale": {"min": 0, "max": 10, "maxLabel": "Ya"}})",
         R"({"id":"q","type":"linear_scale","title":"","required":false,"scale":{"min":0,"max":10,"maxLabel":"Ya"}})"},
        {R"({"id": "q", "type": "file_upload", "file": {"accept": ["pdf"]}})",
         R"({"id":"q","type":"file_upload","title":"","required":false,"file":{"maxFiles":1,"maxSizeMb":10,"accept":["pdf"]}})"},
        {R"({"id": "q", "type": "grid", "grid": {"multi": false}})",
         R"({"id":"q","type":"grid","title":"","required":false,"grid":{"rows":[],"columns":[]}})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FQuestion::fromJson(Json::parse(c.in)).toJson().dump(), c.out) << c.in;

    // next is the default target, so the key is left out on writing and reading puts it back.
    const FSection section = FSection::fromJson(Json::parse(R"({"id": "s", "next": "next"})"));
    EXPECT_EQ(section.toJson().dump(), R"({"id":"s","title":"","questions":[]})");
    // Unset dates, limit and header image are written as null, while an unset audience is left
    // out. The adjacent raw literals join into one string.
    EXPECT_EQ(
        FSettings().toJson().dump(),
        R"({"access":"restricted","opensAt":null,"closesAt":null,"responseLimit":null,)"
        R"("collectEmail":"none","onePerEmail":false,"onePerUser":true,"allowEdit":false,)"
        R"("notifyOwner":true,"showProgress":true,"confirmationMessage":"Terima kasih, )"
        R"(jawaban Anda sudah kami terima.","theme":"velto","pdpNotice":"","headerImage":null})");
}

TEST(FormsModel, BlankCopyIdsAndThemes)
{
    const FQuestion choice = FQuestion::blank(QType::MultipleChoice);
    ASSERT_EQ(choice.options.size(), 2);
    EXPECT_EQ(choice.options[1].label, u"Opsi 2"_s);
    const FQuestion grid = FQuestion::blank(QType::Grid);
    EXPECT_EQ(grid.rows[0].label, u"Baris 1"_s);
    EXPECT_EQ(grid.columns[1].label, u"Kolom 2"_s);
    EXPECT_TRUE(grid.columns[1].id.startsWith(u'c'));

    FQuestion q = choice;
    // Logic is keyed by option id. A copy gives its options new ids, so the keys have to be
    // rewritten with them or the branches would be lost; __other__ is a fixed key and stays.
    q.setLogic(q.options[0].id, u"s2"_s);
    q.setLogic(u"__other__"_s, u"submit"_s);
    const FQuestion copied = q.copy();
    EXPECT_NE(copied.id, q.id);
    EXPECT_NE(copied.options[0].id, q.options[0].id);
    EXPECT_EQ(copied.logicFor(copied.options[0].id), u"s2"_s);
    EXPECT_EQ(copied.logicFor(u"__other__"_s), u"submit"_s);

    // The counter part: 00 for the first id of a run would need a fresh process; here each id
    // differs from the one before and keeps prefix + 7 + 2 characters.
    const QString a = newLocalId(u"s"_s);
    const QString b = newLocalId(u"s"_s);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), 10);

    // rgba() packs alpha, red, green and blue in that order. An unknown theme name and no name at
    // all give the same default colour.
    EXPECT_EQ(formThemeColor(u"sepia"_s).rgba(), 0xFFEA4A1Fu);
    EXPECT_EQ(formThemeColor(std::nullopt).rgba(), 0xFFEA4A1Fu);
    EXPECT_EQ(formThemeColor(u"teal"_s).rgba(), 0xFF0E7C86u);
    // An unknown icon name falls back to the add icon.
    const FormTemplate rocket{{}, {}, {}, u"rocket"_s};
    EXPECT_EQ(rocket.iconData(), u"add"_s);
}

TEST(FormsModel, StatusPillAndFillForm)
{
    // Draft and closed win over the open flag, which is true in those rows. With status open the
    // flag is asked next, and when it is false the reason picks the text; without a reason the
    // form shows as closed.
    const struct
    {
        const char *status;
        bool open;
        const char *reason;
        const char *text;
        const char *tone;
    } cases[] = {{"draft", true, "", "Draf", "neutral"},
                 {"closed", true, "", "Ditutup", "bad"},
                 {"open", true, "", "Menerima jawaban", "ok"},
                 {"open", false, "not_yet", "Terjadwal", "info"},
                 {"open", false, "full", "Kuota penuh", "warn"},
                 {"open", false, "", "Ditutup", "bad"}};
    for (const auto &c : cases) {
        const StatusPillView pill =
            formStatusPill(QString::fromUtf8(c.status), {c.open, QString::fromUtf8(c.reason), {}});
        EXPECT_EQ(pill.text, QString::fromUtf8(c.text)) << c.status << c.reason;
        EXPECT_EQ(pill.tone, QString::fromUtf8(c.tone));
    }

    const FillForm fill = FillForm::fromJson(Json::parse(R"({"form": {"slug": "x",
        "owner": {"name": "Ani"}}, "myResponse": {"answers": {"q": 1}, "files": [{"id": "f"}],
        "submittedAt": "2026-01-01T00:00:00Z"}, "canSubmit": true})"));
    EXPECT_EQ(fill.ownerName, u"Ani"_s);
    ASSERT_TRUE(fill.myAnswers);
    EXPECT_EQ(fill.myFiles.size(), 1);
    EXPECT_TRUE(fill.canSubmit);
    // An earlier response of the wrong kind counts as none, so the optional stays empty.
    EXPECT_FALSE(FillForm::fromJson(Json::parse(R"({"myResponse": 3})")).myAnswers);
}

// Every type, filled with every field set: what is written reads back to the same JSON, so no
// field of a type is written under one key and read from another.
TEST(FormsModel, EveryTypeSurvivesASaveAndReload)
{
    for (const QType type : QTypes::all()) {
        FQuestion q = FQuestion::blank(type);
        // Quotes, markup, a line break and a character that needs two UTF-16 units must all come
        // through JSON escaping unchanged.
        q.title = u"Judul \"kutip\" <b>&amp;</b>"_s;
        q.description = u"Baris 1\nBaris 2 \u00e9\U0001F600"_s;
        q.image = u"a/../1"_s;
        q.required = true;
        // This and the fields below are set on types that have no use for them too, so the checks
        // at the end of the loop show that toJson filters by type.
        q.allowOther = true;
        q.shuffle = true;
        q.options.append({u"o x"_s, u""_s});
        q.min = -0.5;
        q.max = 1e12;
        q.minLength = 0;
        q.maxLength = 500;
        q.integer = true;
        q.scaleMin = 0;
        q.scaleMax = 10;
        q.minLabel = u"Buruk"_s;
        q.maxLabel = u"Baik"_s;
        q.ratingMax = 10;
        q.gridMulti = true;
        q.maxFiles = 5;
        q.maxSizeMb = 100;
        q.accept = {u"pdf"_s, u"image"_s};
        // For a type whose blank form brings its own options this is the first of them, otherwise
        // the one appended above.
        q.setLogic(q.options.value(0).id, u"submit"_s);
        q.setLogic(u"__other__"_s, u"s2"_s);

        const Json written = q.toJson();
        // The JSON is compared instead of the questions, because fields left out for a type come
        // back as defaults and not as set above.
        EXPECT_EQ(FQuestion::fromJson(written).toJson(), written)
            << QTypes::name(type).toStdString();
        EXPECT_EQ(QTypes::of(QTypes::name(type)), type);
        EXPECT_EQ(written["required"], type != QType::Statement);
        EXPECT_EQ(written.contains("options"), QTypes::isChoice(type));
        // Checkboxes are a choice type but carry no logic, so isChoice would be too wide a test
        // here.
        EXPECT_EQ(written.contains("logic"),
                  type == QType::MultipleChoice || type == QType::Dropdown);
        EXPECT_EQ(written.contains("validation"),
                  type == QType::ShortText || type == QType::LongText || type == QType::Number);
    }
}

// Values of the wrong kind read as their defaults or their text form, never as a failure.
TEST(FormsModel, HostileValuesReadSafely)
{
    // Of the four options just the object survives, and its id 7 becomes text. A scale maximum of
    // 1e300 does not fit an int, so the default 5 is used, while the rating of -3.7 is cut towards
    // zero to -3.
    const FQuestion q = FQuestion::fromJson(Json::parse(R"({"id": 12, "type": 5,
        "title": {"x": 1}, "required": 1, "options": [3, null, {"id": 7}, "o"],
        "validation": [1, 2], "scale": {"min": "2", "max": 1e300},
        "rating": {"max": -3.7}, "grid": "rows", "file": {"maxFiles": "2.5", "accept": [1, null, "pdf"]},
        "logic": [1]})"));
    EXPECT_EQ(q.id, u"12"_s);
    EXPECT_EQ(q.type, QType::ShortText);
    EXPECT_FALSE(q.required);
    ASSERT_EQ(q.options.size(), 1);
    EXPECT_EQ(q.options[0].id, u"7"_s);
    EXPECT_FALSE(q.min);
    EXPECT_FALSE(q.maxLength);
    EXPECT_EQ(q.scaleMin, 2);
    EXPECT_EQ(q.scaleMax, 5);
    EXPECT_EQ(q.ratingMax, -3);
    EXPECT_TRUE(q.rows.isEmpty());
    // A number in the list turns into text and null is dropped.
    EXPECT_EQ(q.accept, (QStringList{u"1"_s, u"pdf"_s}));
    EXPECT_TRUE(q.logic.empty());

    const FSettings s = FSettings::fromJson(Json::parse(R"({"access": null, "theme": "",
        "responseLimit": "banyak", "opensAt": "", "audience": "semua", "collectEmail": 3})"));
    // Null gives the default access, but an empty theme is kept as it is, and the colour lookup
    // then supplies the default.
    EXPECT_EQ(s.access, u"restricted"_s);
    EXPECT_EQ(s.theme, QString());
    EXPECT_EQ(formThemeColor(s.theme).rgba(), 0xFFEA4A1Fu);
    // Text that is no number, an empty date and an audience of the wrong kind read as not set.
    EXPECT_FALSE(s.responseLimit);
    EXPECT_FALSE(s.opensAt);
    EXPECT_FALSE(s.audience);
    EXPECT_EQ(s.collectEmail, u"3"_s);
    // Even a reply that is no object yields a form with one section, no earlier answers and no
    // leave to submit.
    for (const char *reply : {R"([])", R"("x")", R"({"form": [], "myResponse": {"answers": 1}})"}) {
        const FillForm fill = FillForm::fromJson(Json::parse(reply));
        EXPECT_EQ(fill.schema.sections.size(), 1) << reply;
        EXPECT_FALSE(fill.myAnswers) << reply;
        EXPECT_FALSE(fill.canSubmit) << reply;
    }
}

} // namespace
