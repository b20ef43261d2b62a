#include "features/org/org_api.h"
#include "tests/features/people/people_fixture.h"
#include "tests/support/qml_smoke.h"

#include "widgets/nav_state.h"

#include <nlohmann/json.hpp>

#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace velto::people::test {
namespace {

const char *const kDirectory = R"({
    "people": [
        {"id": "1", "sub": "u-me", "name": "Dewi Contoh", "position": "Staf", "department": "SDM",
         "employmentType": "internal", "email": "dewi@x.id"},
        {"id": "2", "sub": "u2", "name": "Ayu Lestari", "position": "Kepala SDM",
         "department": "SDM", "employmentType": "internal", "isHead": true, "phone": "0812-3456-789",
         "email": "ayu@x.id", "version": 2, "status": "Siap membantu",
         "projects": [{"id": 5, "name": "Tol"}], "fieldSources": {"jobTitle": "Hadiro"},
         "appRoles": {"hadiro": "admin"}},
        {"id": "3", "sub": "u3", "name": "Budi", "employmentType": "projek",
         "project": {"ref": "P1", "name": "Gedung"}}],
    "departments": [{"name": "SDM", "headId": "u2", "description": "Orang"}],
    "filters": {"departments": [{"name": "SDM", "count": 2}]},
    "counts": {"all": 3, "internal": 2, "projek": 1},
    "viewer": {"role": "hr", "canEdit": true, "canSeeOff": true},
    "sources": {"center": false}, "me": "u-me"
})";

class PeopleViewsTest : public PeopleTest
{
protected:
    PeopleViewsTest()
    {
        allowSlowAnswers();
        org::OrgApi::setInstance(&orgApi);
        org::orgView().reset();
        org::hrSummary().reset();
        core::VisibleFeatures::instance().setKeys({u"chat"_s, u"meet"_s});
        serveDirectory(Json::parse(kDirectory));
    }
    ~PeopleViewsTest() override
    {
        EXPECT_TRUE(qml.noWarnings());
        core::VisibleFeatures::instance().setKeys({});
        org::orgView().reset();
        org::hrSummary().reset();
        org::OrgApi::setInstance(nullptr);
    }

    bool load(const QString &file, const QVariantMap &args = {})
    {
        return qml.load(QUrl(file),
                        {QSize(1000, 1200), {{u"route"_s, QVariantMap{{u"args"_s, args}}}}});
    }

    org::OrgApi orgApi{*client};
    QmlSmoke qml;
};

TEST_F(PeopleViewsTest, DirectoryShowsTheSelectorChipsAndRows)
{
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PeopleScreen.qml"_s));
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"peopleCount"_s) == u"3 karyawan"_s; }));
    qml.keepScreenshot(u"people-directory"_s);
    EXPECT_EQ(qml.text(u"peopleTitle"_s), u"Karyawan"_s);
    EXPECT_NE(qml.item(u"person_2"_s), nullptr);
    EXPECT_NE(qml.item(u"chip_status"_s), nullptr);
}

TEST_F(PeopleViewsTest, PersonScreenShowsTheHeaderActionsAndDetails)
{
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/PersonScreen.qml"_s, {{u"id"_s, u"u2"_s}}));
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"personName"_s) == u"Ayu Lestari"_s; }));
    qml.keepScreenshot(u"people-person"_s);
    EXPECT_NE(qml.item(u"contact_chat"_s), nullptr);
    EXPECT_NE(qml.item(u"contact_meeting"_s), nullptr);
    EXPECT_NE(qml.item(u"info_Email"_s), nullptr);
}

TEST_F(PeopleViewsTest, PersonNotFoundAndDepartmentChart)
{
    ASSERT_TRUE(load(u"qrc:/qt/qml/Velto/People/OrgChartScreen.qml"_s, {{u"dept"_s, u"SDM"_s}}));
    EXPECT_TRUE(qml.waitFor(
        [&] { return qml.text(u"orgChartLine"_s) == u"2 karyawan internal · 1 departemen"_s; }));
    qml.keepScreenshot(u"people-chart"_s);
    EXPECT_NE(qml.item(u"member_1"_s), nullptr);
}

TEST_F(PeopleViewsTest, StructureScreenShowsTheChartAndTheSummary)
{
    backend.onJson("GET", u"/org"_s, 200, Json::parse(R"({
        "units": [{"id": "u", "name": "SDM"}],
        "positions": [{"id": "a", "title": "Direktur"},
                      {"id": "b", "title": "Kepala SDM", "parentId": "a", "unitId": "u",
                       "holders": [{"card": {"name": "Ayu Lestari"}}]},
                      {"id": "c", "title": "Staf", "parentId": "b", "unitId": "u", "dotted": true}],
        "me": {"positions": [{"positionId": "c", "title": "Staf", "primary": true}]},
        "canSeeHrSummary": true})"));
    backend.onJson("GET", u"/org/hr-summary"_s, 200,
                   Json::parse(R"({"headcount": {"active": 3}, "today": "1 Mar 2026"})"));
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Org/OrgStructureScreen.qml"_s),
                         {QSize(1000, 1200), {{u"route"_s, QVariantMap()}}}));
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"node_c"_s) != nullptr; }));
    qml.keepScreenshot(u"org-structure"_s);
    EXPECT_EQ(qml.text(u"mineTitle"_s), u"Staf"_s);
    EXPECT_EQ(qml.text(u"mineManagerNote"_s), u"Tidak ada (puncak struktur)"_s);
    auto *card = qml.item(u"hrSummaryCard"_s);
    ASSERT_NE(card, nullptr);
    QMetaObject::invokeMethod(card, "tapped");
    EXPECT_TRUE(
        qml.waitFor([&] { return qml.text(u"hrFootnote"_s).endsWith(u"Per 1 Mar 2026."_s); }));
    qml.keepScreenshot(u"org-hr-summary"_s);
}

} // namespace
} // namespace velto::people::test
