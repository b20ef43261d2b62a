/*
 * Checks the employment form from the change set it computes up to the saved request. The table
 * test fills values from a person, edits them and compares the resulting changes. The fixture
 * tests load a directory, open the form on a person by id, edit and save, then look at the request
 * body, the field errors, the toasts and the finished signal, whose argument tells whether
 * something was saved. Replies arrive asynchronously, so these tests wait for a state before
 * checking it.
 */
#include "features/people/employment_form_state.h"
#include "tests/features/people/people_fixture.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::people::test {
namespace {

// One row of the table: edit works on values already filled from the person, so whatever it leaves
// alone counts as unchanged.
struct ChangeCase
{
    const char *name;
    Json person;
    std::function<void(EmploymentValues &)> edit;
    // A key with null clears the stored value; a key that is absent leaves it as it is.
    Json changes;
};

TEST(EmploymentChangesTest, SendsOnlyWhatChanged)
{
    // Both linked persons have an entry under "absensi", which keeps some fields out of the
    // changes even when they were edited. Which fields depends on the employment type.
    const Json linkedInternal = {
        {"employmentType", "internal"}, {"links", {{"absensi", {"A"}}}}, {"position", "Staf"}};
    const Json linkedProject = {
        {"employmentType", "projek"}, {"links", {{"absensi", {"A"}}}}, {"position", "Staf"}};
    const std::vector<ChangeCase> cases = {
        {"nothing",
         {{"employmentType", "internal"}, {"position", "Staf"}},
         [](auto &) {},
         Json::object()},
        // A person without a type is internal: even an untouched form records it.
        {"no type", Json::object(), [](auto &) {}, {{"type", "internal"}}},
        {"no type, title edited",
         Json::object(),
         [](auto &v) { v.title = u"Analis"_s; },
         {{"type", "internal"}, {"jobTitle", "Analis"}}},
        // A type outside the table shows as "Internal" but goes out only when one is picked.
        {"unknown type", {{"employmentType", "borongan"}}, [](auto &) {}, Json::object()},
        {"unknown type picked",
         {{"employmentType", "borongan"}},
         [](auto &v) { v.type = u"internal"_s; },
         {{"type", "internal"}}},
        {"blanks only",
         {{"employmentType", "internal"}, {"position", "Staf"}},
         [](auto &v) { v.title = u"  Staf "_s; },
         Json::object()},
        {"emptied",
         {{"employmentType", "internal"}, {"position", "Staf"}, {"division", "Ops"}},
         [](auto &v) {
             // A title of blanks counts as emptied and goes out as null, while the division is
             // trimmed to "Ops2" before it is compared and sent.
             v.title = u" "_s;
             v.division = u" Ops2 "_s;
         },
         {{"division", "Ops2"}, {"jobTitle", nullptr}}},
        {"no supervisor",
         {{"employmentType", "internal"}, {"supervisor", {{"id", "u9"}}}},
         [](auto &v) { v.supervisor.clear(); },
         {{"supervisorSub", nullptr}}},
        {"linked internal",
         linkedInternal,
         [](auto &v) {
             // For a linked internal person the title still goes out, but the start day and the
             // status are dropped.
             v.title = u"Kepala"_s;
             v.joinedAt = u"2020-01-01"_s;
             v.status = u"off"_s;
         },
         {{"jobTitle", "Kepala"}}},
        {"linked project",
         linkedProject,
         [](auto &v) {
             // For a linked project person the title and the location are dropped and the
             // department goes out.
             v.title = u"Kepala"_s;
             v.location = u"Bekasi"_s;
             v.department = u"IT"_s;
         },
         {{"department", "IT"}}},
        {"status off",
         {{"employmentType", "internal"}},
         [](auto &v) {
             // The last day and the reason travel with the status "off".
             v.status = u"off"_s;
             v.endedAt = u"2026-01-02"_s;
             v.endReason = u"resign"_s;
         },
         {{"status", "off"}, {"endedAt", "2026-01-02"}, {"endReason", "resign"}}},
        {"back to aktif",
         {{"employmentType", "internal"}},
         [](auto &v) {
             // No stored status counts as "aktif", so choosing it changes nothing, and the last
             // day is left out because the status is not "off".
             v.status = u"aktif"_s;
             v.endedAt = u"2026-01-02"_s;
         },
         Json::object()},
    };
    for (const ChangeCase &c : cases) {
        const Person person(c.person);
        EmploymentValues values = EmploymentValues::of(person);
        c.edit(values);
        EXPECT_EQ(employmentChanges(person, values), c.changes) << c.name;
    }
}

// Opens the form on Ayu in a loaded directory of three. Her id has a blank to exercise path
// encoding, her supervisor has left, and Budi has neither a type nor a version.
class EmploymentFormTest : public PeopleTest
{
protected:
    EmploymentFormTest()
    {
        serveDirectory(
            {{"people",
              {{{"id", "p 1"},
                {"sub", "u1"},
                {"name", "Ayu"},
                {"code", "VD-1"},
                {"employmentType", "internal"},
                {"position", "Staf"},
                {"version", 3},
                {"supervisor", {{"id", "u-off"}}}},
               {{"id", "p2"}, {"sub", "u2"}, {"name", "Budi"}, {"position", "Kepala"}},
               {{"id", "p3"}, {"sub", "u-off"}, {"name", "Off"}, {"employmentStatus", "off"}}}}});
        peopleDirectory().watch();
        // The form needs a loaded directory to find its person. This is EXPECT because the ASSERT
        // macros return from the function, which a constructor does not allow.
        EXPECT_TRUE(waitFor([] { return peopleDirectory().value() != nullptr; }));
        // "u1" is the person's sub; requests nevertheless use the id "p 1".
        form.setPersonId(u"u1"_s);
    }

    // As a member of the derived class it is built after the base has installed the facades and
    // destroyed before the base takes them away.
    EmploymentFormState form;
};

TEST_F(EmploymentFormTest, ShowsChoicesAndSavesAgainstTheVersion)
{
    EXPECT_EQ(form.intro(), u"Ayu · VD-1. Tersimpan di master karyawan VELTO ID dan diteruskan "
                            u"ke Center & Hadiro."_s);
    // The stored supervisor has left: the dropdown shows "Tanpa atasan".
    EXPECT_EQ(form.supervisorShown(), u""_s);
    // The first entry stands for no supervisor. Of the three people only Budi follows, as Ayu is
    // the person being edited and Off has left.
    EXPECT_EQ(form.supervisorOptions().size(), 2);
    EXPECT_EQ(form.supervisorOptions()[1].toMap()[u"label"_s], u"Budi · Kepala"_s);
    QSignalSpy finished(&form, &EmploymentFormState::finished);
    // Nothing was edited, so the form finishes at once with false and sends no request. The
    // departed supervisor shown as blank does not count as a change.
    form.save();
    ASSERT_EQ(finished.size(), 1);
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_EQ(backend.count("PATCH", u"/people/p%201/employment"_s), 0);

    // "off" without a day and a reason stops at the field error; the signal is not emitted, which
    // the count of two further down relies on.
    form.setStatus(u"off"_s);
    form.save();
    EXPECT_EQ(form.errors()[u"status"_s], u"Isi tanggal berhenti dan alasan."_s);

    form.setStatus(u"aktif"_s);
    form.setJobTitle(u"Analis"_s);
    backend.onJson("PATCH", u"/people/p%201/employment"_s, 200, {{"ok", true}});
    form.save();
    EXPECT_TRUE(form.isSaving());
    // A save during a running save is ignored: one request and one more signal in the end.
    form.save();
    ASSERT_TRUE(waitFor([&] { return finished.size() == 2; }));
    EXPECT_TRUE(finished[1][0].toBool());
    EXPECT_EQ(backend.count("PATCH", u"/people/p%201/employment"_s), 1);
    // Only the edited title is sent. The version 3 comes from the directory and lets the server
    // notice a change made in between.
    EXPECT_EQ(backend.requests().back().json(),
              (Json{{"fields", {{"jobTitle", "Analis"}}}, {"baseVersion", 3}}));
}

TEST_F(EmploymentFormTest, ConflictAndRefusalsShowUnderTheirFields)
{
    backend.onJson("PATCH", u"/people/p%201/employment"_s, 409,
                   {{"error", "x"}, {"code", "version_conflict"}});
    form.setJobTitle(u"Analis"_s);
    form.save();
    ASSERT_TRUE(waitFor([&] { return !form.isSaving(); }));
    ASSERT_EQ(toasts.size(), 1u);
    // The conflict is recognised by its code and gets its own text; the server's "x" is not shown.
    EXPECT_EQ(toasts[0], std::pair(u"Data sudah diubah orang lain. Tutup lalu buka lagi."_s, true));

    backend.onJson("PATCH", u"/people/p%201/employment"_s, 422,
                   {{"error", "Sebagian data ditolak"},
                    {"rejected", Json::parse(R"([{"field": "jobTitle", "message": "Pertama"},
                        {"field": "jobTitle", "message": "Terakhir"}, {"field": "*"}])")}});
    // The edited title outlives the conflict, so saving again sends a new request without another
    // edit.
    form.save();
    ASSERT_TRUE(waitFor([&] { return !form.isSaving(); }));
    // When a field is refused twice the last message stays, and an entry without a message gets a
    // default text.
    EXPECT_EQ(form.errors()[u"jobTitle"_s], u"Terakhir"_s);
    EXPECT_EQ(form.errors()[u"*"_s], u"Ditolak"_s);
    EXPECT_EQ(toasts.back(), std::pair(u"Sebagian data ditolak"_s, true));
}

// A person without a type: the form shows "Internal" and an untouched save records it.
TEST_F(EmploymentFormTest, APersonWithoutATypeIsSavedAsInternal)
{
    form.setPersonId(u"u2"_s);
    EXPECT_EQ(form.typeShown(), u"internal"_s);
    backend.onJson("PATCH", u"/people/p2/employment"_s, 200, {{"ok", true}});
    QSignalSpy finished(&form, &EmploymentFormState::finished);
    form.save();
    ASSERT_TRUE(waitFor([&] { return finished.size() == 1; }));
    EXPECT_TRUE(finished[0][0].toBool());
    // Budi has no version, so the request has no baseVersion key at all.
    EXPECT_EQ(backend.requests().back().json(), (Json{{"fields", {{"type", "internal"}}}}));
}

// Closed while its save runs, the form leaves the save to the server: no answer, no toast, no
// error; and a save of an earlier opening does not close the sheet opened again meanwhile.
TEST_F(EmploymentFormTest, ASaveOutlivingItsSheetChangesNothing)
{
    // Keeping the responders leaves the requests open until the test answers them, which fixes the
    // order of replies and user actions.
    std::vector<velto::test::Responder> held;
    backend.on("PATCH", u"/people/p%201/employment"_s,
               [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    QSignalSpy finished(&form, &EmploymentFormState::finished);
    form.setJobTitle(u"Analis"_s);
    form.save();
    ASSERT_TRUE(waitFor([&] { return held.size() == 1; }));
    form.dismissed();
    // The first save is answered only after the sheet was closed.
    held[0].json(409, {{"error", "x"}, {"code", "version_conflict"}});
    form.setPersonId(u"u1"_s);
    form.setJobTitle(u"Kepala"_s);
    form.save();
    // The second request goes out although the first one belonged to an earlier opening.
    ASSERT_TRUE(waitFor([&] { return held.size() == 2; }));
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(form.errors().isEmpty());
    EXPECT_TRUE(form.isSaving()) << "the new opening's save is still on its way";
    EXPECT_EQ(finished.size(), 0);
    // The signal comes once, from the save of the current opening.
    held[1].json(200, {{"ok", true}});
    ASSERT_TRUE(waitFor([&] { return finished.size() == 1; }));
    EXPECT_TRUE(finished[0][0].toBool());
}

TEST_F(EmploymentFormTest, PickerRangeAndStartDay)
{
    EXPECT_EQ(EmploymentFormState::pickerFirst(), u"1990-01-01"_s);
    // A stored day before the first selectable one is raised to it, a later one is kept, and no
    // day at all starts at today.
    EXPECT_EQ(EmploymentFormState::pickerStart(u"1980-05-01"_s), u"1990-01-01"_s);
    EXPECT_EQ(EmploymentFormState::pickerStart(u"2020-02-03"_s), u"2020-02-03"_s);
    EXPECT_EQ(EmploymentFormState::pickerStart({}), QDate::currentDate().toString(Qt::ISODate));
}

} // namespace
} // namespace velto::people::test
