/*
 * Checks what a person's page shows for given directory data, viewer and feature flags. Each test
 * builds JSON, parses it into a PeopleDirectory, wraps one of its people in a PersonView and
 * compares the returned lists and maps with the expected Indonesian texts. The same person is
 * often viewed twice with one input changed, so a difference in the result can be traced to that
 * input.
 */
#include "features/people/person_view.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::people::PeopleDirectory;
using velto::people::PersonView;

namespace {

PeopleDirectory directory(Json people, Json extra = Json::object())
{
    Json body = {{"people", std::move(people)}, {"me", "u-me"}};
    // Applied last, so a key in extra replaces the base value of the same name as a whole, and new
    // keys such as "departments" or "viewer" land beside "people".
    body.update(extra);
    return PeopleDirectory::fromJson(body);
}

// Pulls one text out of every map in the list. A map without the key yields an empty string and
// not a gap, so comparing whole lists checks count and order too.
QStringList labels(const QVariantList &list, const QString &key = u"label"_s)
{
    QStringList out;
    for (const QVariant &v : list)
        out.append(v.toMap()[key].toString());
    return out;
}

TEST(PersonViewTest, ActionsDependOnFeaturesPhoneAndEmail)
{
    // "u-me" equals the "me" of the body, which makes the second person the viewer. The third has
    // neither sub nor email, and a phone number of four digits.
    const auto dir =
        directory({{{"id", "1"}, {"sub", "u1"}, {"phone", "0812-3456-789"}, {"email", "a@x.id"}},
                   {{"id", "2"}, {"sub", "u-me"}, {"phone", "0812"}},
                   {{"id", "3"}, {"phone", "1234"}}});
    EXPECT_EQ(labels(PersonView(dir, dir.people[0], {true, true, false}).actions()),
              (QStringList{u"Chat"_s, u"Telepon"_s, u"WhatsApp"_s, u"Email"_s, u"Video"_s,
                           u"Meeting"_s}));
    // Only the first flag differs from the check above, and Chat and Video go with it.
    EXPECT_EQ(labels(PersonView(dir, dir.people[0], {false, true, false}).actions()),
              (QStringList{u"Telepon"_s, u"WhatsApp"_s, u"Email"_s, u"Meeting"_s}));
    // One's own profile offers no actions, even with every flag on and a phone number present.
    EXPECT_TRUE(PersonView(dir, dir.people[1], {true, true, true}).actions().isEmpty());
    // "1234" can be called but gets no WhatsApp entry, unlike "0812-3456-789".
    EXPECT_EQ(labels(PersonView(dir, dir.people[2], {}).actions()), QStringList{u"Telepon"_s});
    const PersonView own(dir, dir.people[1], {});
    EXPECT_EQ(labels(own.badges(), u"text"_s), QStringList{u"Profil Anda"_s});
}

TEST(PersonViewTest, BadgesTitleAndInformationRows)
{
    // Ayu's supervisor id matches nobody in the list. Budi's is empty, so his department's headId
    // "uc" has to lead to Cici through her sub.
    const auto dir = directory({{{"id", "1"},
                                 {"name", "Ayu"},
                                 {"position", "Analis"},
                                 {"employmentType", "kontrak"},
                                 {"department", "IT"},
                                 {"isHead", true},
                                 {"employmentStatus", "probation"},
                                 {"joinedAt", "2019"},
                                 {"endedAt", "2026-01-05"},
                                 {"endReason", "kontrak_selesai"},
                                 {"supervisor", {{"id", "nobody"}, {"name", "Pak Budi"}}},
                                 {"project", {{"name", "Tol"}, {"leader", true}}},
                                 {"linkedin", "linkedin.com/in/ayu"}},
                                {{"id", "2"},
                                 {"name", "Budi"},
                                 {"employmentType", "kontrak"},
                                 {"department", "IT"},
                                 {"supervisor", {{"id", ""}}},
                                 {"endedAt", "2026-01-05"},
                                 {"endReason", "pensiun"}},
                                {{"id", "3"}, {"name", "Cici"}, {"sub", "uc"}}},
                               {{"departments", {{{"name", "IT"}, {"headId", "uc"}}}}});
    const PersonView ayu(dir, dir.people[0], {});
    EXPECT_EQ(labels(ayu.badges(), u"text"_s),
              (QStringList{u"IT"_s, u"Kepala departemen"_s, u"Kontrak"_s, u"Probation"_s}));
    const QVariantList rows = ayu.infoRows();
    EXPECT_EQ(labels(rows), (QStringList{u"Jenis karyawan"_s, u"Departemen"_s, u"Atasan"_s,
                                         u"Projek aktif · Projek Leader"_s, u"Bergabung sejak"_s,
                                         u"Berhenti · kontrak selesai"_s, u"LinkedIn"_s}));
    // The name from the record is shown even though the id can't be resolved; only the link stays
    // empty.
    EXPECT_EQ(rows[2].toMap()[u"value"_s], u"Pak Budi"_s);
    EXPECT_EQ(rows[2].toMap()[u"location"_s], u""_s);
    // A bare year passes through unchanged.
    EXPECT_EQ(rows[4].toMap()[u"value"_s], u"2019"_s);
    EXPECT_EQ(rows[6].toMap()[u"link"_s], u"https://linkedin.com/in/ayu"_s);

    // Without a supervisor the department head is the "Atasan departemen", with a link.
    const PersonView budi(dir, dir.people[1], {});
    // Budi has Ayu's employmentType and end date but no employmentStatus, and must not get the
    // "Kontrak" badge.
    EXPECT_TRUE(labels(budi.badges(), u"text"_s).isEmpty() ||
                !labels(budi.badges(), u"text"_s).contains(u"Kontrak"_s));
    const QVariantList budiRows = budi.infoRows();
    EXPECT_TRUE(labels(budiRows).contains(u"Atasan departemen"_s));
    EXPECT_TRUE(labels(budiRows).contains(u"Berhenti · pensiun"_s));
    // This loop passes silently if no row matches, so it relies on the label check above. The link
    // uses Cici's id "3", not her sub.
    for (const QVariant &row : budiRows) {
        if (row.toMap()[u"label"_s] == u"Atasan departemen"_s) {
            EXPECT_EQ(row.toMap()[u"location"_s], u"/people/3"_s);
        }
    }
}

TEST(PersonViewTest, ColleaguesProjectsSourcesAndContactText)
{
    Json people = Json::array();
    people.push_back(
        {{"id", "me"},
         {"name", "Ayu Lestari"},
         {"position", "Staf"},
         {"email", "ayu@x.id"},
         {"department", "IT"},
         {"projects",
          {{{"id", 5}, {"name", "Tol"}, {"role", "QC"}},
           {{"name", "Gedung"}, {"start", "2025-01-02"}}}},
         {"fieldSources", {{"jobTitle", {{"source", "Hadiro"}}}, {"zz", "x"}, {"status", nullptr}}},
         {"lockedFields", {"jobTitle"}}});
    // Twenty others share the department, more than the twelve that colleagues() returns.
    for (int i = 0; i < 20; ++i)
        people.push_back(
            {{"id", std::to_string(i)}, {"name", "R" + std::to_string(i)}, {"department", "IT"}});
    const auto dir = directory(people, {{"viewer", {{"role", "hr"}}}});
    const PersonView hr(dir, dir.people[0], {false, false, true});
    EXPECT_EQ(hr.colleagues().size(), 12u);
    // The person viewed comes first in the list but is left out, so "0" leads.
    EXPECT_EQ(hr.colleagues().front()->id(), u"0"_s);
    const QVariantMap history = hr.projects();
    EXPECT_EQ(history[u"mode"_s], u"history"_s);
    EXPECT_EQ(history[u"count"_s], u"2"_s);
    EXPECT_EQ(history[u"rows"_s].toList()[0].toMap()[u"title"_s], u"Tol · QC"_s);
    // Badges keep the order written above: a known key is translated, "zz" stays as it is, a null
    // source becomes "-", and locked fields follow.
    EXPECT_EQ(
        labels(hr.sources()[u"badges"_s].toList(), u"text"_s),
        (QStringList{u"Jabatan: Hadiro"_s, u"zz: x"_s, u"Status: -"_s, u"Jabatan dikunci"_s}));
    EXPECT_EQ(hr.sources()[u"line"_s], u"Master karyawan VELTO ID"_s);
    // There is no phone in the record, and the text has no blank line for it.
    EXPECT_EQ(hr.contactText(), u"Ayu Lestari\nStaf\nIT\nayu@x.id"_s);

    // Same people and flags without the HR viewer: projects() now answers with chips instead of
    // history.
    const auto staffDir = directory(people);
    const QVariantMap chips =
        PersonView(staffDir, staffDir.people[0], {false, false, true}).projects();
    EXPECT_EQ(chips[u"mode"_s], u"chips"_s);
    const QVariantList rows = chips[u"rows"_s].toList();
    EXPECT_EQ(rows[0].toMap()[u"location"_s], u"/center/projects/5"_s);
    // "Gedung" has no id to build a link from.
    EXPECT_EQ(rows[1].toMap()[u"location"_s], u""_s);
    // With default features even the project with an id has no link.
    EXPECT_EQ(PersonView(staffDir, staffDir.people[0], {})
                  .projects()[u"rows"_s]
                  .toList()[0]
                  .toMap()[u"location"_s],
              u""_s);
}

} // namespace
