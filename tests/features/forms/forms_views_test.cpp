#include "core/theme/velto_palette.h"
#include "features/forms/forms_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::forms;

namespace {

// The window of a view: 1280 wide, or VELTO_SHOT_WIDTH when a person looks at the pictures
// (VELTO_SHOT_DARK=1 draws them dark).
QSize windowSize()
{
    const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH");
    return {width > 0 ? width : 1280, 900};
}

class FormsViewsTest : public velto::test::ApiTest
{
protected:
    FormsViewsTest()
    {
        signIn();
        FormsApi::setInstance(&api);
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    }
    ~FormsViewsTest() override
    {
        FormsApi::setInstance(nullptr);
        velto::core::VeltoColors::use(false);
    }

    FormsApi api{*client};
};

TEST_F(FormsViewsTest, FillScreenDrawsEveryTypeAndTheConsent)
{
    Json questions = Json::array();
    for (const char *type : {"short_text", "long_text", "email", "phone", "number",
                             "multiple_choice", "checkboxes", "dropdown", "linear_scale", "rating",
                             "date", "time", "datetime", "file_upload", "grid", "statement"}) {
        Json q = FQuestion::blank(QTypes::of(QString::fromUtf8(type))).toJson();
        q["title"] = std::string("Soal ") + type;
        q["required"] = true;
        questions.push_back(q);
    }
    questions[5]["allowOther"] = true;
    Json reply = Json::parse(R"({"form": {"slug": "s", "title": "Semua tipe",
        "availability": {"open": true}, "settings": {"pdpNotice": "Data aman."}}, "canSubmit": true})");
    reply["form"]["schema"] = {{"sections", {{{"id", "s1"}, {"questions", questions}}}}};
    backend.onJson("GET", u"/forms/fill/s"_s, 200, reply);
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Forms/FormFillScreen.qml"_s),
                         {windowSize(), {{u"slug"_s, u"s"_s}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"fillHeaderTitle"_s) == u"Semua tipe"_s; }));
    EXPECT_EQ(qml.text(u"fillMain"_s), u"Kirim"_s);
    EXPECT_TRUE(qml.property(u"consentCard"_s, "visible").toBool());
    EXPECT_TRUE(qml.item(u"question_"_s + QString::fromStdString(questions[15]["id"])));
    qml.keepScreenshot(u"forms-fill"_s);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
