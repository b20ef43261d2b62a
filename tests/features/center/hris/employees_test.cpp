/*
 * Checks the employee helpers directly and drives the employee list, profile, form opener and
 * compensation states against a backend whose answers are scripted per path. Requests go through a
 * CenterApi on the fixture's client; results come back as properties and signals, and the recorded
 * requests show what was sent. A state works with the rights of the loaded session, so a test
 * loads these with grant() before it builds the state. The department cache and the file picker
 * are process-wide and are put back after each fixture test. Answers arrive asynchronously, so
 * most checks wait for a condition, while a few deliberately read a value straight after the call.
 */
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/departments/department_cache.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/compensation_state.h"
#include "features/center/hris/employee_form_opener.h"
#include "features/center/hris/employee_profile_state.h"
#include "features/center/hris/employee_records.h"
#include "features/center/hris/employees_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::DepartmentCache;
using velto::center::FormPageState;
using velto::core::Json;
namespace hris = velto::center::hris;
namespace employee = velto::center::hris::employee;

namespace {

TEST(EmployeeRecords, ParseLinesReadsWholeRupiahAndRefusesWhatItCannotRead)
{
    // Each row gives a text, the amounts expected from it and the line expected in the error. A
    // refusal leaves values as an empty object, so amounts read before the bad line are dropped
    // too: "Makan: 750000" is lost once "BPJS: 100.000,50" is refused.
    const struct
    {
        const char *text;
        Json values;
        // Holds the whole offending line, since the error quotes it back to the user.
        const char *refusedLine; // "" when the text is read
    } cases[] = {
        {"Transport: 500000\nMakan: 750000", {{"Transport", 500000}, {"Makan", 750000}}, ""},
        // Lines without a colon, starting with one, or without a digit are skipped.
        {"tanpa titik dua\n: 5000\nLembur: -\nMakan: 1", {{"Makan", 1}}, ""},
        // Thousands dots, "Rp" and blanks read as the plain number.
        {"Transport: Rp 500.000\nMakan:750 000", {{"Transport", 500000}, {"Makan", 750000}}, ""},
        // A repeated name keeps its first place and the later amount.
        {"A: 1\nB: 2\nA: 3", {{"A", 3}, {"B", 2}}, ""},
        {"Listrik: 12345678901234567890123", {{"Listrik", 12345678901234567890123.0}}, ""},
        // A decimal part or a sign would join its digits into a wrong amount.
        {"Makan: 750000\nBPJS: 100.000,50", Json::object(), "BPJS: 100.000,50"},
        {"Potongan: -100000", Json::object(), "Potongan: -100000"},
        {"Bonus: 1.5", Json::object(), "Bonus: 1.5"},
        {"Bonus: 10.00", Json::object(), "Bonus: 10.00"},
    };
    for (const auto &c : cases) {
        const auto parsed = employee::parseLines(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.values, c.values) << c.text;
        // Tests the first character: "" starts with its terminator, which is zero, so such a case
        // expects no error.
        if (*c.refusedLine) {
            EXPECT_EQ(parsed.error,
                      u"Baris \"%1\" tidak bisa dibaca: jumlah harus rupiah bulat tanpa tanda "
                      "minus atau desimal (titik hanya pemisah ribuan)."_s.arg(
                          QString::fromUtf8(c.refusedLine)));
        } else {
            EXPECT_TRUE(parsed.error.isEmpty()) << c.text;
        }
    }
    // The comparisons above can't tell 500000 from 500000.0, because nlohmann compares numbers by
    // value across types. The stored type therefore gets its own check. The 23-digit amount in the
    // table fits no 64-bit integer and is compared as a double.
    EXPECT_EQ(employee::parseLines(u"Transport: 500000"_s).values.begin().value().type(),
              Json::value_t::number_integer);
}

TEST(EmployeeRecords, BodyAvatarContactsAndNames)
{
    // No existing record is passed, as for a new employee. The six values given include a phone of
    // two blanks, which has to count as not filled in.
    const Json created = employee::body({{"full_name", " Sari  "},
                                         {"email", "Sari.W@Demo.Invalid"},
                                         {"position", "Full Time"},
                                         {"date_joined", "2025-01-02"},
                                         {"employment_status", "active"},
                                         {"phone", "  "}},
                                        std::nullopt);
    // Five filled fields plus the nine null ones below make 14, so a blank field is sent as null
    // rather than left out. It is an ASSERT because operator[] on a const Json must not be given a
    // key that is absent.
    ASSERT_EQ(created.size(), 14U);
    EXPECT_EQ(created["email"], "sari.w@demo.invalid");
    EXPECT_EQ(created["full_name"], "Sari");
    for (const char *key : {"phone", "department", "address", "emergency_contact", "avatar_url",
                            "bank_account_number", "bank_name", "linkedin_profile", "ssh_keys"})
        EXPECT_TRUE(created[key].is_null()) << key;
    // The form values hold no avatar, so the path has to be carried over from the existing record;
    // otherwise saving a name would send a null avatar.
    const Json edited =
        employee::body({{"full_name", "Sari"}}, Json{{"avatar_url", "files/avatars/9.jpg"}});
    EXPECT_EQ(edited["avatar_url"], "files/avatars/9.jpg");

    EXPECT_EQ(employee::roleLine({{"position", "Full Time"}}), u"Full Time"_s);
    EXPECT_EQ(employee::roleLine({{"position", "Full Time"}, {"department", "IT"}}),
              u"Full Time · IT"_s);
    // The middle line holds only blanks and is not counted, which leaves two keys.
    EXPECT_EQ(employee::sshKeyCount(u"ssh-ed25519 A\n  \nssh-rsa B"_s), 2);
    // Separators go and the leading 0 becomes the country code 62: 0812-3456-7801 gives
    // 6281234567801. The number on the next line already starts with +62, so it only loses the
    // plus and the blanks.
    EXPECT_EQ(employee::whatsappUrl(u"0812-3456-7801"_s), u"https://wa.me/6281234567801"_s);
    EXPECT_EQ(employee::whatsappUrl(u"+62 812 3456"_s), u"https://wa.me/628123456"_s);
    EXPECT_EQ(employee::exportBase(u"Dewi Contoh"_s), u"karyawan-dewi-contoh"_s);
}

// Fixture with a signed-in client, an employee list and a department list. The handlers read the
// members below when a request arrives, so a test changes the next answer by assigning rows, total
// or departmentsFail, without registering a handler again.
class EmployeesTest : public velto::test::ApiTest
{
protected:
    EmployeesTest() : center(*client)
    {
        signIn();
        // The cache outlives a single test. A list kept from an earlier one would spare the
        // department request that some tests count or make fail.
        DepartmentCache::instance().reset();
        // The answer ignores the query, so filters don't change the rows returned. Tests check
        // filters through lastListQuery() instead.
        backend.on("GET", u"/center/api/v1/hris/employees"_s, [this](const auto &, auto r) {
            r.json(200, {{"success", true},
                         {"data", rows},
                         {"meta", {{"total", total}, {"page", 1}, {"per_page", 30}}}});
        });
        backend.on("GET", u"/center/api/v1/hris/departments"_s, [this](const auto &, auto r) {
            if (departmentsFail)
                r.json(403, {{"success", false}, {"message", "Akses ditolak"}});
            else
                r.json(200, {{"success", true}, {"data", {{{"id", 1}, {"name", "Keuangan"}}}}});
        });
    }
    // The photo test installs a picker that lives on its own stack, so the registered pointer must
    // be cleared before another test could use it.
    ~EmployeesTest() override
    {
        DepartmentCache::instance().reset();
        velto::core::FilePicker::setInstance(nullptr);
    }

    // Scripts the session answer and waits until the session is loaded, so the rights are in force
    // on return. Calling it again replaces the earlier rights; the table tests rely on this and
    // build a new state after each call.
    void grant(const Json &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }
    // Walks the recorded requests from the newest back. The path must match exactly, so requests
    // for one employee or for departments are passed over. With no list request yet it returns an
    // empty query, which looks the same as a request without filters.
    [[nodiscard]] QUrlQuery lastListQuery() const
    {
        for (auto it = backend.requests().rbegin(); it != backend.requests().rend(); ++it)
            if (it->path == u"/center/api/v1/hris/employees"_s)
                return it->query;
        return {};
    }
    // Returns the form that create() asks to show, or null when none comes within three seconds;
    // callers assert on that. The spy has to exist before create(), because the signal can be
    // emitted during the call, and wait() alone would miss it.
    FormPageState *openForm(hris::EmployeesState &page)
    {
        QSignalSpy forms(&page, &hris::EmployeesState::formRequested);
        page.create();
        // With the department list kept the form opens at once.
        if (forms.isEmpty() && !forms.wait(3000))
            return nullptr;
        return forms.at(0).at(0).value<FormPageState *>();
    }

    CenterApi center;
    // The two rows cover opposite cases. The first has a status that earns a badge and a relative
    // avatar path, the second an empty name, a plain active status and a full avatar address.
    Json rows = Json::array({{{"id", 7},
                              {"full_name", "Rudi Hartono"},
                              {"position", "Internship"},
                              {"email", "rudi@demo.invalid"},
                              {"employment_status", "probation"},
                              {"avatar_url", "avatars/7.jpg"}},
                             {{"id", 8},
                              {"full_name", ""},
                              {"employment_status", "active"},
                              {"avatar_url", "https://cdn.example.org/a.png"}}});
    // Differs from the two rows on purpose: a title showing 42 can only have taken it from the
    // answer's meta, not from counting rows.
    qint64 total = 42;
    // Turns the department answer into a 403, the case in which the form has no list to choose
    // from.
    bool departmentsFail = false;
};

TEST_F(EmployeesTest, TitleRowsAndFiltersAsTheCenterIsAsked)
{
    grant({"hris:employee:view"});
    // Building the state is enough to start the first load; no refresh is needed.
    hris::EmployeesState page(center);
    ASSERT_EVENTUALLY_EQ(page.list()->rowCount(), 2);
    EXPECT_EQ(page.title(), u"Karyawan · 42"_s);
    // Blank filters ask for nothing; without the department right no department list is asked.
    const QUrlQuery first = lastListQuery();
    for (const QString &key : {u"search"_s, u"status"_s, u"department"_s})
        EXPECT_FALSE(first.hasQueryItem(key)) << key.toStdString();
    EXPECT_EQ(first.queryItemValue(u"per_page"_s), u"30"_s);
    // The count is taken after the rows arrived.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/hris/departments"_s), 0);
    EXPECT_TRUE(page.departmentOptions().isEmpty());

    const QVariantMap probation = page.card(0);
    EXPECT_EQ(probation.value(u"badge"_s).toString(), u"Probation"_s);
    EXPECT_EQ(probation.value(u"subtitle"_s).toString(), u"Internship"_s);
    // A relative path is resolved by the Center's fileUrl(), while the full address in the second
    // row must pass through unchanged.
    EXPECT_EQ(probation.value(u"avatar"_s).toString(), center.fileUrl(u"avatars/7.jpg"_s));
    const QVariantMap active = page.card(1);
    EXPECT_TRUE(active.value(u"badge"_s).toString().isEmpty());
    EXPECT_EQ(active.value(u"avatar"_s).toString(), u"https://cdn.example.org/a.png"_s);
    // There is no name to take letters from, so a question mark stands in.
    EXPECT_EQ(active.value(u"initials"_s).toString(), u"?"_s);

    // Both filters are set before waiting, and the wait is on the search text, the later of the
    // two. A request carrying only the status may come first; the last one has to hold both.
    page.setStatus(u"probation"_s);
    page.setSearch(u"  rudi "_s);
    ASSERT_EVENTUALLY_EQ(lastListQuery().queryItemValue(u"search"_s), u"rudi"_s);
    EXPECT_EQ(lastListQuery().queryItemValue(u"status"_s), u"probation"_s);
    // Holds the trimmed search and the status but no department key, so an unset filter is left
    // out of the export too.
    EXPECT_EQ(page.exportFilter(),
              QVariantMap({{u"search"_s, u"rudi"_s}, {u"status"_s, u"probation"_s}}));

    // With a total of zero the title drops the count instead of showing "· 0".
    total = 0;
    rows = Json::array();
    page.refresh();
    ASSERT_EVENTUALLY_EQ(page.title(), u"Karyawan"_s);
}

// A first page that answers after a later one (a search typed on) leaves the title to the
// latest.
TEST_F(EmployeesTest, AFirstPageThatAnswersLateDoesNotCount)
{
    grant({"hris:employee:view"});
    // Keeps each request's responder, so the test decides when and in which order the answers go
    // out.
    std::vector<velto::test::Responder> held;
    backend.on("GET", u"/center/api/v1/hris/employees"_s,
               [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    const auto page = [](int total) {
        return Json({{"success", true}, {"data", Json::array()}, {"meta", {{"total", total}}}});
    };
    hris::EmployeesState list(center);
    ASSERT_EVENTUALLY_EQ(held.size(), 1U);
    list.setSearch(u"rudi"_s);
    ASSERT_EVENTUALLY_EQ(held.size(), 2U);
    // Answers the newer request first. The total of 7 must then survive the older answer of 42
    // that follows.
    held[1].json(200, page(7));
    ASSERT_EVENTUALLY_EQ(list.title(), u"Karyawan · 7"_s);
    held[0].json(200, page(42));
    // The expected outcome is that nothing changes, so there is no condition to wait for. The
    // pause gives the late answer time to be handled before the title is read again.
    QTest::qWait(200);
    EXPECT_EQ(list.title(), u"Karyawan · 7"_s);
}

TEST_F(EmployeesTest, DepartmentChipsComeFromTheSharedListAndTheFormFallsBackToText)
{
    // The department right is what makes the state ask for the list; the test above shows that no
    // request goes out without it.
    grant({"hris:employee:view", "hris:department:view", "hris:employee:create"});
    {
        hris::EmployeesState page(center);
        // Waiting here means the shared list is already loaded when the form is opened.
        ASSERT_EVENTUALLY_EQ(page.departmentOptions().size(), 1);
        EXPECT_EQ(velto::test::memberTexts(page.departmentOptions(), u"value"_s),
                  QStringList({u"Keuangan"_s}));
        FormPageState *form = openForm(page);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->title(), u"Karyawan baru"_s);
        // No department is preselected, even though only one exists.
        EXPECT_EQ(form->values().value(u"department"_s), QVariant());
        QStringList kinds;
        for (const QVariant &f : form->fields())
            if (f.toMap().value(u"key"_s) == u"department"_s)
                kinds.append(f.toMap().value(u"kind"_s).toString());
        // Comparing the whole list also proves that the form has exactly one department field.
        EXPECT_EQ(kinds, QStringList({u"select"_s}));
        // A new employee: full time, active, joining today.
        EXPECT_EQ(form->values().value(u"position"_s).toString(), u"Full Time"_s);
        EXPECT_EQ(form->values().value(u"employment_status"_s).toString(), u"active"_s);
        // The date depends on the day the test runs, so it is only checked for being filled in.
        EXPECT_EQ(form->display().value(u"date_joined"_s).toString().isEmpty(), false);
        // Two letters are one short of the minimum. The error is read right after submit(),
        // without waiting, so this check has to run before anything is sent.
        form->edit(u"full_name"_s, u"Ab"_s);
        form->submit();
        EXPECT_EQ(form->errors().value(u"full_name"_s).toString(), u"Minimal 3 karakter"_s);
    }
    // Without this reset the new state would use the list kept from the block above, and the
    // refused request would never matter.
    DepartmentCache::instance().reset();
    departmentsFail = true;
    hris::EmployeesState page(center);
    FormPageState *form = openForm(page);
    ASSERT_NE(form, nullptr);
    for (const QVariant &f : form->fields()) {
        if (f.toMap().value(u"key"_s) == u"department"_s) {
            // With no list to pick from, the field becomes free text, so an employee can still be
            // entered.
            EXPECT_EQ(f.toMap().value(u"kind"_s).toString(), u"text"_s);
        }
    }
    EXPECT_TRUE(page.departmentOptions().isEmpty());
}

TEST_F(EmployeesTest, ASavedNewEmployeeOpensItsPage)
{
    grant({"hris:employee:view", "hris:employee:create"});
    // Filled by the handler from the request body and read only after the page has opened, when
    // the request has surely been answered.
    Json sent;
    backend.on("POST", u"/center/api/v1/hris/employees"_s, [&sent](const auto &request, auto r) {
        sent = request.json();
        r.json(201, {{"success", true}, {"data", {{"id", "e/9"}, {"full_name", "Nia"}}}});
    });
    hris::EmployeesState page(center);
    FormPageState *form = openForm(page);
    ASSERT_NE(form, nullptr);
    // Only two fields are edited; the form's defaults supply the position, status and joining date
    // seen in the previous test.
    form->edit(u"full_name"_s, u"Nia Ramadhani"_s);
    form->edit(u"email"_s, u"NIA@Demo.Invalid"_s);
    QSignalSpy opened(&page, &hris::EmployeesState::openEmployee);
    form->submit();
    ASSERT_TRUE(opened.wait(3000));
    // The id is handed on as received. Its slash is escaped only where a request path is built
    // from it.
    EXPECT_EQ(opened.at(0).at(0).toString(), u"e/9"_s);
    EXPECT_TRUE(opened.at(0).at(1).toMap().isEmpty());
    EXPECT_EQ(sent["email"], "nia@demo.invalid");
    // A field the user never touched is still sent, as null.
    EXPECT_TRUE(sent["ssh_keys"].is_null());
}

// From outside the Center: the session is loaded first, an employee id's record is fetched with
// the id as one path segment, and an opener that went while the record was on its way opens
// nothing and reports nothing.
TEST_F(EmployeesTest, TheOpenerFetchesTheRecordAndStopsWhenItsScreenWent)
{
    // Only the session answer is scripted. grant() is not used, because it would load the session
    // and so hide whether the opener does this itself.
    backend.onJson(
        "GET", u"/center/api/v1/auth/me"_s, 200,
        {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", Json::array()}}}});
    backend.onJson("GET", u"/center/api/v1/hris/employees/e%2F1"_s, 200,
                   {{"success", true}, {"data", {{"id", "e/1"}, {"full_name", "Sari"}}}});
    auto opener = std::make_unique<hris::EmployeeFormOpener>(center);
    QSignalSpy forms(opener.get(), &hris::EmployeeFormOpener::formReady);
    opener->openFor(u"e/1"_s);
    // Busy has to be set before openFor() returns, while the session and the record are still to
    // come. It is cleared again by the time the form is ready.
    EXPECT_TRUE(opener->isBusy());
    ASSERT_TRUE(forms.wait(3000));
    auto *form = forms.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(form->title(), u"Ubah karyawan"_s);
    EXPECT_EQ(form->textOf(u"full_name"_s), u"Sari"_s);
    EXPECT_FALSE(opener->isBusy());

    // A refusal reaches the failure toast with the Center's sentence.
    backend.onJson("GET", u"/center/api/v1/hris/employees/e%2F1"_s, 403,
                   {{"success", false}, {"message", "Akses ditolak"}});
    QSignalSpy failures(opener.get(), &hris::EmployeeFormOpener::failed);
    opener->openFor(u"e/1"_s);
    ASSERT_TRUE(failures.wait(3000));
    EXPECT_FALSE(failures.at(0).at(0).toString().isEmpty());

    std::optional<velto::test::Responder> held;
    backend.on("GET", u"/center/api/v1/hris/employees/e%2F1"_s,
               [&held](const auto &, velto::test::Responder r) { held = r; });
    opener->openFor(u"e/1"_s);
    // Waits until the backend holds the request, so that the opener is destroyed with the record
    // truly on its way and not before it was asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.has_value(); }, 3000));
    opener.reset();
    held->json(200, {{"success", true}, {"data", {{"id", "e/1"}}}});
    QTest::qWait(100);
    // The one entry is the form from the first call. A spy keeps what it recorded after its sender
    // is gone, so reading it here is valid.
    EXPECT_EQ(forms.size(), 1);
}

// Adds one employee record whose id contains a slash, so each path built from the id has to escape
// it as %2F.
class ProfileTest : public EmployeesTest
{
protected:
    ProfileTest()
    {
        backend.onJson("GET", u"/center/api/v1/hris/employees/e%2F9"_s, 200,
                       {{"success", true}, {"data", record}});
    }
    // The values are awkward on purpose: a phone with a leading 0, a profile link that is a script
    // and not a web address, and SSH keys with an empty line between them.
    Json record = {{"id", "e/9"},
                   {"full_name", "Dewi Contoh"},
                   {"email", "dewi@demo.invalid"},
                   {"phone", "0812-3456"},
                   {"linkedin_profile", "javascript:alert(1)"},
                   {"ssh_keys", "a\n\nb\nc"},
                   {"employment_status", "active"}};
};

TEST_F(ProfileTest, RightsDecideTabsExportAndMenu)
{
    const struct
    {
        Json permissions;
        // The compensation tab needs just one of the two views: the first case has only the bonus
        // right, the third only the salary right.
        bool comp, exportable;
        QStringList menu;
    } cases[] = {
        {{"hris:employee:view", "hris:bonus:view"}, true, false, {}},
        {{"hris:employee:view"}, false, false, {}},
        {{"hris:salary:view", "hris:employee:edit", "hris:employee:delete"},
         true,
         true,
         {u"Ubah data"_s, u"Ganti foto"_s, u"Hapus"_s}},
    };
    for (const auto &c : cases) {
        grant(c.permissions);
        hris::EmployeeProfileState page(center);
        page.setEmployeeId(u"e/9"_s);
        // Read straight after the id is set: loading has begun, and without an initial record the
        // title is the generic word.
        EXPECT_EQ(page.phase(), u"loading"_s);
        EXPECT_EQ(page.title(), u"Karyawan"_s);
        ASSERT_EVENTUALLY_EQ(page.phase(), u"ready"_s);
        EXPECT_EQ(page.canComp(), c.comp) << c.permissions;
        EXPECT_EQ(page.canExport(), c.exportable) << c.permissions;
        EXPECT_EQ(velto::test::memberTexts(page.menu(), u"label"_s), c.menu);
    }
}

TEST_F(ProfileTest, ProfileRowsContactsAndALinkThatIsNoWebAddress)
{
    grant({"hris:employee:view"});
    hris::EmployeeProfileState page(center);
    // The record handed over supplies a title at once, and the loaded one then replaces it: "Dewi"
    // becomes "Dewi Contoh". It is set before the id, which starts the load.
    page.setInitialRecord({{u"id"_s, u"e/9"_s}, {u"full_name"_s, u"Dewi"_s}});
    page.setEmployeeId(u"e/9"_s);
    EXPECT_EQ(page.title(), u"Dewi"_s);
    ASSERT_EVENTUALLY_EQ(page.title(), u"Dewi Contoh"_s);
    EXPECT_EQ(page.exportPath(), u"/hris/employees/e%2F9/export"_s);
    // The unusable profile link is still listed as a contact. It is refused only when pressed, as
    // the end of this test shows.
    EXPECT_EQ(velto::test::memberTexts(page.contacts(), u"kind"_s),
              QStringList({u"email"_s, u"phone"_s, u"whatsapp"_s, u"linkedin"_s}));
    EXPECT_EQ(page.contactUrl(u"whatsapp"_s), u"https://wa.me/628123456"_s);
    // "a", an empty line, "b" and "c" count as three keys.
    EXPECT_EQ(page.personalRows().last().toMap().value(u"value"_s).toString(), u"3 kunci"_s);
    EXPECT_EQ(page.workRows().first().toMap().value(u"copyable"_s).toBool(), true);
    QSignalSpy toasts(&page, &hris::EmployeeProfileState::toast);
    page.contact(u"linkedin"_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Tautan profil tidak dapat dibuka."_s);
}

TEST_F(ProfileTest, PhotoIsOneFilePartAndADeleteClosesThePage)
{
    grant({"hris:employee:view", "hris:employee:edit", "hris:employee:delete"});
    // Declared before the page, so it is destroyed after it and stays valid for as long as the
    // page may ask for a file.
    velto::core::FakeFilePicker picker;
    velto::core::FilePicker::setInstance(&picker);
    QTemporaryDir dir;
    const QString photo = dir.filePath(u"me.png"_s);
    // Wider than the 1000 pixels checked below, so the picture has to be scaled down before it is
    // uploaded.
    QImage image(1600, 800, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(photo));
    // Queues one answer for the picker: a selection holding this single file.
    picker.answers.push_back({photo});
    backend.onJson("POST", u"/center/api/v1/hris/employees/e%2F9/avatar"_s, 200,
                   {{"success", true}, {"data", record}});
    backend.onJson("DELETE", u"/center/api/v1/hris/employees/e%2F9"_s, 200, {{"success", true}});
    hris::EmployeeProfileState page(center);
    page.setEmployeeId(u"e/9"_s);
    ASSERT_EVENTUALLY_EQ(page.phase(), u"ready"_s);
    QSignalSpy toasts(&page, &hris::EmployeeProfileState::toast);
    page.changePhoto(u"gallery"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Foto diperbarui"_s);
    const auto upload = backend.requests(); // the last avatar upload
    for (auto it = upload.rbegin(); it != upload.rend(); ++it)
        if (it->path.endsWith(u"/avatar"_s)) {
            const auto parts = it->multipart();
            // Has to stop the test on failure, since front() on an empty list is undefined.
            ASSERT_EQ(parts.size(), 1U);
            EXPECT_EQ(parts.front().name, "avatar");
            EXPECT_LE(QImage::fromData(parts.front().data).width(), 1000);
            break;
        }
    QSignalSpy closed(&page, &hris::EmployeeProfileState::closed);
    page.remove();
    ASSERT_TRUE(closed.wait(3000));
    EXPECT_EQ(toasts.last().at(0).toString(), u"Karyawan dihapus"_s);
}

// Adds salary and bonus answers for employee 9. The two halves have separate paths, so one can
// fail while the other still answers.
class CompensationTest : public EmployeesTest
{
protected:
    CompensationTest()
    {
        backend.on("GET", u"/center/api/v1/hris/employees/9/salaries"_s,
                   [this](const auto &, auto r) {
                       if (salariesFail)
                           r.json(500, {{"success", false}});
                       else
                           r.json(200, {{"success", true}, {"data", salaries}});
                   });
        backend.on("GET", u"/center/api/v1/hris/employees/9/bonuses"_s,
                   [this](const auto &, auto r) {
                       r.json(200, {{"success", true}, {"data", bonuses}});
                   });
    }
    // The figures agree with each other: 9000000 + 500000 - 90000 = 9410000.
    Json salaries = Json::array({{{"base_salary", 9000000},
                                  {"allowances", {{"Transport", 500000}}},
                                  {"deductions", {{"BPJS", 90000}}},
                                  {"net_salary", 9410000},
                                  {"effective_date", "2026-01-01"}}});
    // The first bonus is pending with a valid month. The second is approved and has month 13,
    // which has no name.
    Json bonuses = Json::array({{{"id", "b1"},
                                 {"amount", 2500000},
                                 {"reason", "Target"},
                                 {"period_month", 3},
                                 {"period_year", 2026},
                                 {"approval_status", "pending"}},
                                {{"id", "b2"},
                                 {"amount", 1000000},
                                 {"reason", "Proyek"},
                                 {"period_month", 13},
                                 {"period_year", 2026},
                                 {"approval_status", "approved"}}});
    bool salariesFail = false;
};

TEST_F(CompensationTest, HalvesFollowTheRightsAndAFailingHalfIsEmpty)
{
    grant({"hris:salary:view", "hris:bonus:view"});
    // The date is passed in, so results don't depend on the day the test runs.
    hris::CompensationState tab(center, QDate(2026, 5, 10));
    tab.setEmployeeId(u"9"_s);
    ASSERT_EVENTUALLY_TRUE(!tab.isLoading());
    EXPECT_EQ(tab.current().value(u"net"_s).toString(), u"Rp9.410.000"_s);
    EXPECT_EQ(tab.current().value(u"line"_s).toString(),
              u"Pokok Rp9.000.000 · berlaku 1 Jan 2026"_s);
    const QVariantList lines = tab.salaries().first().toMap().value(u"lines"_s).toList();
    // Base pay comes first, then allowances with a plus, then deductions. The deduction sign is
    // U+2212, not the ASCII hyphen.
    EXPECT_EQ(velto::test::memberTexts(lines, u"label"_s),
              QStringList({u"Gaji pokok"_s, u"+ Transport"_s, u"\u2212 BPJS"_s}));
    // Month 3 becomes "Maret". Month 13 yields an empty name, which leaves the blank before the
    // year, and the row is kept.
    EXPECT_EQ(velto::test::memberTexts(tab.bonuses(), u"meta"_s),
              QStringList({u"Maret 2026"_s, u" 2026"_s}));

    salariesFail = true;
    tab.reload();
    // The tab was idle before reload(), so this wait means something only because loading is
    // already reported when reload() returns.
    ASSERT_EVENTUALLY_TRUE(!tab.isLoading());
    EXPECT_EQ(tab.current().value(u"net"_s).toString(), u"—"_s);
    EXPECT_TRUE(tab.current().value(u"line"_s).toString().isEmpty());
    EXPECT_EQ(tab.bonuses().size(), 2);

    grant({"hris:bonus:view"});
    hris::CompensationState bonusOnly(center, QDate(2026, 5, 10));
    bonusOnly.setEmployeeId(u"9"_s);
    ASSERT_EVENTUALLY_TRUE(!bonusOnly.isLoading());
    EXPECT_FALSE(bonusOnly.showSalaries());
    // The two requests are the first load and the reload of the earlier tab. The tab without the
    // salary right must not add a third.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/hris/employees/9/salaries"_s), 2);
}

TEST_F(CompensationTest, BonusSheetRowsAndActions)
{
    const struct
    {
        Json permissions;
        // Expected actions for the pending bonus at index 0 and the approved one at index 1. An
        // approved bonus can only be deleted, even with the approve and edit rights.
        QStringList pending, approved;
    } cases[] = {
        {{"hris:bonus:view"}, {}, {}},
        {{"hris:bonus:view", "hris:bonus:approve", "hris:bonus:edit", "hris:bonus:delete"},
         {u"Setujui"_s, u"Tolak"_s, u"Ubah"_s, u"Hapus"_s},
         {u"Hapus"_s}},
    };
    for (const auto &c : cases) {
        grant(c.permissions);
        hris::CompensationState tab(center, QDate(2026, 5, 10));
        tab.setEmployeeId(u"9"_s);
        ASSERT_EVENTUALLY_TRUE(!tab.isLoading());
        EXPECT_EQ(tab.bonusTitle(0), u"Bonus Rp2.500.000"_s);
        EXPECT_EQ(velto::test::memberTexts(tab.bonusActions(0), u"label"_s), c.pending);
        EXPECT_EQ(velto::test::memberTexts(tab.bonusActions(1), u"label"_s), c.approved);
    }
    // The answer is held: pressing again while it is on its way, or choosing another action of
    // the same bonus, sends nothing more; an unknown id sends nothing at all.
    Json approveBody = "unset";
    std::optional<velto::test::Responder> held;
    backend.on("PATCH", u"/center/api/v1/hris/bonuses/b1/approve"_s,
               [&approveBody, &held](const auto &request, auto r) {
                   approveBody = request.json();
                   held = r;
               });
    // Still uses the rights of the last table row. Moving the view-only row to the end would take
    // the approve action away here.
    hris::CompensationState tab(center, QDate(2026, 5, 10));
    tab.setEmployeeId(u"9"_s);
    ASSERT_EVENTUALLY_TRUE(!tab.isLoading());
    EXPECT_EQ(velto::test::memberTexts(tab.bonuses(), u"id"_s), QStringList({u"b1"_s, u"b2"_s}));
    // Earlier tabs in this test have loaded bonuses as well, so the reload is measured against the
    // count at this point.
    const int loads = backend.count("GET", u"/center/api/v1/hris/employees/9/bonuses"_s);
    QSignalSpy toasts(&tab, &hris::CompensationState::toast);
    tab.bonusAction(u"b1"_s, u"approve"_s);
    // The first request must have reached the backend before the next presses, so that they meet
    // an action already under way.
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    tab.bonusAction(u"b1"_s, u"approve"_s);
    tab.bonusAction(u"b1"_s, u"delete"_s);
    tab.bonusAction(u"b9"_s, u"delete"_s);
    held->json(200, {{"success", true}});
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), u"Bonus diperbarui"_s);
    EXPECT_EQ(approveBody, Json::object());
    // One successful action causes exactly one reload of the bonuses.
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/center/api/v1/hris/employees/9/bonuses"_s),
                         loads + 1);
    EXPECT_EQ(backend.count("PATCH", u"/center/api/v1/hris/bonuses/b1/approve"_s), 1);
    EXPECT_EQ(backend.count("DELETE", u"/center/api/v1/hris/bonuses/b1"_s), 0);
    EXPECT_EQ(backend.count("DELETE", u"/center/api/v1/hris/bonuses/b9"_s), 0);
}

TEST_F(CompensationTest, SalaryFormSendsParsedLinesOrNamesTheLineItRefuses)
{
    grant({"hris:salary:view", "hris:salary:create"});
    Json sent;
    backend.on("POST", u"/center/api/v1/hris/employees/9/salaries"_s,
               [&sent](const auto &request, auto r) {
                   sent = request.json();
                   r.json(201, {{"success", true}});
               });
    hris::CompensationState tab(center, QDate(2026, 5, 10));
    tab.setEmployeeId(u"9"_s);
    ASSERT_EVENTUALLY_TRUE(!tab.isLoading());
    QSignalSpy forms(&tab, &hris::CompensationState::formRequested);
    tab.addSalary();
    // Checked without waiting: the request for the form is emitted during addSalary().
    ASSERT_EQ(forms.size(), 1);
    auto *form = forms.at(0).at(0).value<FormPageState *>();
    EXPECT_EQ(form->title(), u"Riwayat gaji baru"_s);
    form->edit(u"base_salary"_s, u"9000000"_s);
    // The first line is fine and the second has a decimal part. The form has to name the second
    // and post nothing, not even the line it could read.
    form->edit(u"allowances"_s, u"Transport: 500.000\nMakan: 750.000,50"_s);
    form->submit();
    ASSERT_EVENTUALLY_TRUE(!form->isBusy());
    EXPECT_EQ(form->submitError(),
              u"Baris \"Makan: 750.000,50\" tidak bisa dibaca: jumlah harus rupiah bulat tanpa "
              "tanda minus atau desimal (titik hanya pemisah ribuan)."_s);
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/hris/employees/9/salaries"_s), 0);

    // The same form is corrected and sent again. The base salary entered before the refusal has to
    // be still there.
    form->edit(u"allowances"_s, u"Transport: 500.000\nMakan: 750.000"_s);
    QSignalSpy finished(form, &FormPageState::finished);
    form->submit();
    ASSERT_TRUE(finished.wait(3000));
    // The untouched deductions become an empty object, not null, and the effective date is the one
    // given to the tab, 10 May 2026.
    EXPECT_EQ(sent, Json({{"base_salary", 9000000},
                          {"allowances", {{"Transport", 500000}, {"Makan", 750000}}},
                          {"deductions", Json::object()},
                          {"effective_date", "2026-05-10"}}));
}

} // namespace
