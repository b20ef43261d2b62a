/*
 * Checks how directory, person and department are read from JSON. Each test parses a literal and
 * compares the getters with what the tolerant rules give: numbers become text where a text is
 * wanted, missing values get defaults, and a flag is set only by a real true. Lists and counts of
 * the wrong kind are the exception and make the whole read throw.
 */
#include "features/people/people_models.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::people::Department;
using velto::people::PeopleDirectory;
using velto::people::PeopleTypeError;
using velto::people::Person;

namespace {

TEST(PeopleDirectoryTest, ReadsCountsViewerAndMeWithTheirDefaults)
{
    const auto dir = PeopleDirectory::fromJson(Json::parse(R"({
        "counts": {"all": 12, "off": null, "aktif": 9.7},
        "viewer": {"role": "hr", "canEdit": true, "canSeeOff": "true"},
        "canManage": {"create": true, "edit": 1},
        "sources": {"center": true}, "me": 42,
        "filters": {"departments": [{"name": "IT", "count": 3}, 7, {"count": null}]}
    })"));
    // A null count reads as 0 and 9.7 is cut to 9, not rounded.
    EXPECT_EQ(dir.count(u"all"_s), 12);
    EXPECT_EQ(dir.count(u"off"_s), 0);
    EXPECT_EQ(dir.count(u"aktif"_s), 9);
    EXPECT_EQ(dir.viewerRole, u"hr"_s);
    EXPECT_TRUE(dir.viewerCanEdit);
    // The text "true" and the number 1 both leave a flag off.
    EXPECT_FALSE(dir.viewerCanSeeOff);
    EXPECT_TRUE(dir.canManageCreate);
    EXPECT_FALSE(dir.canManageEdit);
    EXPECT_TRUE(dir.sourceCenter);
    EXPECT_EQ(dir.me, u"42"_s);
    // Of the three entries the 7 is skipped, while the object without a name stays, with an empty
    // name.
    ASSERT_EQ(dir.departmentOptions.size(), 2u);
    EXPECT_EQ(dir.departmentOptions[0].name, u"IT"_s);
    EXPECT_EQ(dir.departmentOptions[1].name, u""_s);

    // An empty object is a valid directory: the viewer gets the role "internal" and may edit
    // nothing.
    const auto empty = PeopleDirectory::fromJson(Json::object());
    EXPECT_TRUE(empty.counts.empty());
    EXPECT_EQ(empty.viewerRole, u"internal"_s);
    EXPECT_FALSE(empty.viewerCanEdit);
    EXPECT_EQ(empty.me, u""_s);
}

// A list or a count of the wrong kind fails the whole read; entries that are not objects are
// skipped.
TEST(PeopleDirectoryTest, WrongKindsFailTheRead)
{
    // Each body has a single wrong kind, so each shows one check by itself. A count sent as text
    // fails although null and fractions are accepted.
    for (const char *body : {R"({"people": {}})", R"({"departments": "x"})",
                             R"({"filters": {"projects": 3}})", R"({"counts": {"all": "12"}})",
                             R"({"filters": {"locations": [{"name": "A", "count": "2"}]}})"})
        EXPECT_THROW((void)PeopleDirectory::fromJson(Json::parse(body)), PeopleTypeError) << body;
    const auto dir = PeopleDirectory::fromJson(Json::parse(R"({"people": [1, "x", {"id": 5}]})"));
    ASSERT_EQ(dir.people.size(), 1u);
    EXPECT_EQ(dir.people[0].id(), u"5"_s);
}

TEST(PersonTest, GettersTrimDeriveAndFallBack)
{
    const Person p(Json::parse(R"({
        "id": 7, "name": "  Ayu   Dewi  Lestari ", "position": "   ", "employmentType": "projek",
        "employmentStatus": "resigned", "project": {"name": " Gedung A "},
        "projects": [{"name": "Gedung A"}, "teks", {"name": ""}, {"role": "QC"}],
        "supervisor": {"id": "  "}, "version": 3.9, "lockedFields": ["jobTitle", 4],
        "links": {"absensi": ["A-1"]}, "appRoles": {"hadiro": "admin", "mail": 2},
        "isHead": "true"
    })"));
    EXPECT_EQ(p.id(), u"7"_s);
    // The name is kept as sent, with its blanks, but the initials split it into words and use the
    // first two, so "Lestari" adds nothing.
    EXPECT_EQ(p.name(), u"  Ayu   Dewi  Lestari "_s);
    EXPECT_EQ(p.initials(), u"AD"_s);
    // A position of blanks counts as missing, and the title then falls back to the employment
    // type.
    EXPECT_FALSE(p.position());
    EXPECT_EQ(p.title(), u"projek"_s);
    EXPECT_TRUE(p.isProject());
    EXPECT_FALSE(p.isInternal());
    EXPECT_TRUE(p.isOff());
    EXPECT_FALSE(p.isHead());
    // A project person shows the trimmed project name after the title; others, like the probation
    // case below, show the department.
    EXPECT_EQ(p.subtitle(), u"projek · Gedung A"_s);
    // The bare text is skipped, which leaves three projects. Two of them have an empty or missing
    // name, so one name remains.
    EXPECT_EQ(p.projects().size(), 3u);
    EXPECT_EQ(p.projectNames(), QStringList{u"Gedung A"_s});
    // A blank supervisor id names nobody.
    EXPECT_FALSE(p.supervisorId());
    // The fraction is cut off, so 3.9 reads as 3.
    EXPECT_EQ(p.version(), 3);
    EXPECT_EQ(p.lockedFields(), (QStringList{u"jobTitle"_s, u"4"_s}));
    EXPECT_EQ(p.absensiLinks(), QStringList{u"A-1"_s});
    ASSERT_EQ(p.appRoles().size(), 2u);
    EXPECT_EQ(p.appRoles()[1].second, u"2"_s);

    const Person probation(Json::parse(R"({"employmentStatus": "probation", "name": "Budi",
        "position": "Staf", "department": "IT"})"));
    // Probation still counts as employed, unlike "resigned" above.
    EXPECT_FALSE(probation.isOff());
    EXPECT_EQ(probation.initials(), u"B"_s);
    EXPECT_EQ(probation.subtitle(), u"Staf · IT"_s);
    EXPECT_EQ(Person(Json::object()).initials(), u""_s);
}

TEST(PeopleDirectoryTest, ByIdTriesIdSubAndEmployeeIdPerPerson)
{
    const auto dir = PeopleDirectory::fromJson(Json::parse(R"({"people": [
        {"id": "p1", "sub": "u1", "employeeId": "e1"},
        {"sub": "u2", "employeeId": "p1x"},
        {"id": "p3", "employeeId": "e3"}]})"));
    // "e3" is found by employee id, "u1" by sub, and "p1x" by the employee id of a person who has
    // no id. The whole text must match, so "p1" is not taken for "p1x".
    EXPECT_EQ(dir.byId(u"e3"_s)->id(), u"p3"_s);
    EXPECT_EQ(dir.byId(u"u1"_s)->id(), u"p1"_s);
    EXPECT_EQ(dir.byId(u"p1x"_s)->sub(), u"u2"_s);
    // The empty text finds the first person without an id.
    EXPECT_EQ(dir.byId(u""_s)->sub(), u"u2"_s);
    EXPECT_EQ(dir.byId(u"nobody"_s), nullptr);
}

// Case and accents are ignored, and each word of the query must occur in some field, not
// necessarily the same one: "andre" is in the name and "keu" in the department. "andre budi" fails
// on its second word, and an empty query matches.
TEST(PersonTest, MatchesFoldedWordsAcrossFields)
{
    const Person p(Json::parse(R"({"name": "André Wijaya", "department": "Keuangan",
        "projects": [{"name": "Tol Trans"}], "email": "andre@x.id"})"));
    struct Case
    {
        QString query;
        bool match;
    };
    for (const Case &c : {Case{u""_s, true}, Case{u"andre keu"_s, true}, Case{u"ANDRÉ tol"_s, true},
                          Case{u"andre budi"_s, false}, Case{u"x.id"_s, true}})
        EXPECT_EQ(p.matches(c.query), c.match) << c.query.toStdString();
}

TEST(DepartmentTest, KeepsTextsAsSent)
{
    // The name keeps its blanks, the numeric head id becomes text, and a description that was not
    // sent stays absent instead of turning into an empty text.
    const auto d = Department::fromJson(Json::parse(R"({"name": " IT ", "headId": 4})"));
    EXPECT_EQ(d.name, u" IT "_s);
    EXPECT_EQ(d.headId, u"4"_s);
    EXPECT_FALSE(d.description);
}

} // namespace
