// Records that HRIS screens hand to the next page through QML and save from there: a listed
// employee opened on its page and edited, a claim's detail opened in its form and changed. Ids no
// double holds exactly show a road that sends a neighbour's id instead of the record's own.
#include "features/center/core/center_api.h"
#include "features/center/core/paged_list_model.h"
#include "features/center/departments/department_cache.h"
#include "features/center/form/form_page_state.h"
#include "features/center/hris/employee_profile_state.h"
#include "features/center/hris/employees_state.h"
#include "features/center/hris/my_employee.h"
#include "features/center/hris/reimbursement_detail_state.h"
#include "features/center/hris/reimbursement_form_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/through_qml.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::DepartmentCache;
using velto::center::FormPageState;
using velto::core::Json;
using velto::test::bigId;
using velto::test::handFromQml;
using velto::test::kBigId;
namespace hris = velto::center::hris;

namespace {

// Fixture for records that cross into QML and back. It keeps no list data of its own; each test
// scripts the record it follows.
class HrisRoundTrip : public velto::test::ApiTest
{
protected:
    HrisRoundTrip() : center(*client)
    {
        signIn();
        // Both instances are shared by the whole process. They are cleared before and after each
        // test, so neither an earlier test's departments nor its employee can leak in.
        DepartmentCache::instance().reset();
        hris::MyEmployee::instance().reset();
        // An empty list is a successful answer, so a form that needs departments can open without
        // any being defined.
        backend.onJson("GET", u"/center/api/v1/hris/departments"_s, 200,
                       {{"success", true}, {"data", Json::array()}});
    }
    ~HrisRoundTrip() override
    {
        DepartmentCache::instance().reset();
        hris::MyEmployee::instance().reset();
    }

    // Scripts the rights and waits for the session, so it has to run before a state is built.
    void grant(const Json &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }
    // Returns the oldest request with this method, or null when there is none yet, which lets a
    // test poll for it. The method alone is enough to find it, because each test expects a single
    // PUT.
    [[nodiscard]] const velto::test::RecordedRequest *sent(const QByteArray &method) const
    {
        for (const auto &request : backend.requests())
            if (request.method == method)
                return &request;
        return nullptr;
    }

    CenterApi center;
};

TEST_F(HrisRoundTrip, AListedEmployeeOpenedOnItsPageIsSavedToItsOwnId)
{
    grant({"hris:employee:view", "hris:employee:edit"});
    // The id is a number here, while the paths use its text form from bigId(). A double would
    // round 9007199254740993 to 9007199254740992, so a path built from a rounded id would no
    // longer match.
    const Json employee = {{"id", kBigId},
                           {"full_name", "Rudi Hartono"},
                           {"email", "rudi@demo.invalid"},
                           {"position", "Full Time"},
                           {"date_joined", "2024-01-02"},
                           {"employment_status", "active"}};
    backend.onJson("GET", u"/center/api/v1/hris/employees"_s, 200,
                   {{"success", true},
                    {"data", Json::array({employee})},
                    {"meta", {{"total", 1}, {"page", 1}, {"per_page", 30}}}});
    // The page shows the row it was handed while its own load fails.
    backend.onJson("GET", u"/center/api/v1/hris/employees/"_s + bigId(), 500,
                   {{"success", false}, {"message", "Gagal"}});
    // Answers only at the exact id. A request for a rounded one would go to another path and fail
    // the comparison below.
    backend.onJson("PUT", u"/center/api/v1/hris/employees/"_s + bigId(), 200,
                   {{"success", true}, {"data", employee}});
    hris::EmployeesState list(center);
    ASSERT_EVENTUALLY_EQ(list.list()->rowCount(), 1);

    hris::EmployeeProfileState page(center);
    QSignalSpy forms(&page, &hris::EmployeeProfileState::formRequested);
    // As the list hands a tapped row to the page's arguments, and the page to its state.
    handFromQml(page, list.rowAt(0), u"state.initialRecord = record; state.edit()"_s);
    ASSERT_EVENTUALLY_EQ(forms.size(), 1);
    auto *form = forms.front().front().value<FormPageState *>();
    ASSERT_NE(form, nullptr);
    // Nothing is edited, so what is sent shows whether the values survived the trip through QML.
    form->submit();
    ASSERT_EVENTUALLY_TRUE(sent("PUT") != nullptr);
    EXPECT_EQ(sent("PUT")->path, u"/center/api/v1/hris/employees/"_s + bigId());
    EXPECT_EQ(sent("PUT")->json()["full_name"], "Rudi Hartono");
}

TEST_F(HrisRoundTrip, AClaimOpenedFromItsDetailIsChangedAtItsOwnIdWithItsAmount)
{
    grant({"hris:reimbursement:edit"});
    // A submitted claim together with the edit right is what makes canEdit() true below.
    const Json claim = {{"id", kBigId},
                        {"status", "submitted"},
                        {"title", "Hotel"},
                        {"category", "Akomodasi"},
                        {"amount", 1250000},
                        {"transaction_date", "2025-03-04"},
                        {"attachments", {"a.jpg"}}};
    backend.onJson("GET", u"/center/api/v1/hris/reimbursements/"_s + bigId(), 200,
                   {{"success", true}, {"data", claim}});
    backend.onJson("PUT", u"/center/api/v1/hris/reimbursements/"_s + bigId(), 200,
                   {{"success", true}});
    hris::ReimbursementDetailState detail(center);
    detail.setClaimId(bigId());
    // The record handed on further down is the loaded one, so the detail must be ready first.
    ASSERT_EVENTUALLY_EQ(detail.phase(), u"ready"_s);
    ASSERT_TRUE(detail.canEdit());

    hris::ReimbursementFormState form(center);
    // "Ubah" hands the detail's record to the form page as its "existing" argument.
    handFromQml(form, detail.record(), u"state.existing = record"_s);
    // Shown with thousands dots, while the request below has to carry the plain number.
    EXPECT_EQ(form.amountText(), u"1.250.000"_s);
    QSignalSpy closed(&form, &hris::ReimbursementFormState::closeRequested);
    form.submit();
    ASSERT_EVENTUALLY_EQ(closed.size(), 1);
    // The form has closed by now, so the request was answered and no further wait is needed. The
    // ASSERT guards the pointer used below.
    ASSERT_NE(sent("PUT"), nullptr);
    EXPECT_EQ(sent("PUT")->path, u"/center/api/v1/hris/reimbursements/"_s + bigId());
    // Compares the written text, because 1250000 and 1250000.0 are equal as Json values. An amount
    // turned into a double in QML would be written with a decimal part and show up here.
    EXPECT_EQ(sent("PUT")->json()["amount"].dump(), "1250000");
    // The attachment stored with the claim is sent back as kept, although the user did nothing
    // with it.
    EXPECT_EQ(sent("PUT")->json()["kept_attachments"], Json({"a.jpg"}));
}

} // namespace
