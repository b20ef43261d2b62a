// A stored job posting handed to QML and back, as the admin page hands it to the editor: saved
// unchanged, it sends the amounts, the quota and the project as the server holds them.
#include "core/json_variant.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_shell.h"
#include "features/careers/job_editor_state.h"
#include "features/careers/poster_studio_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/through_qml.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::careers {
namespace {

// Signs in and sets up the process-wide careers singletons for both tests, then puts them back
// afterwards. The states under test are built without an api argument, so they can only reach the
// fake backend through the instance registered here.
class JobRoundTrip : public velto::test::ApiTest
{
protected:
    JobRoundTrip()
    {
        signIn();
        CareersAdminApi::setInstance(&api);
        CareersMeta::instance().set({{"role", "hrd"}});
        CareersShell::instance().toast = [this](const QString &text, bool bad) {
            toasts.emplace_back(text, bad);
        };
    }
    // Runs before the members are destroyed, so the global instance is cleared while api still
    // exists. The toast callback captures this and has to go as well, or a later toast would write
    // into a dead vector.
    ~JobRoundTrip() override
    {
        CareersAdminApi::setInstance(nullptr);
        CareersMeta::instance().reset();
        CareersShell::instance() = {};
    }

    // Built from the base fixture's client, which exists by then because base classes are
    // constructed before members.
    CareersAdminApi api{*client};
    std::vector<std::pair<QString, bool>> toasts;
};

TEST_F(JobRoundTrip, AStoredPostingSavedUnchangedKeepsItsNumbers)
{
    const QString path = u"/careers/admin/jobs/"_s + test::bigId();
    backend.onJson("PATCH", path, 200, {{"id", test::kBigId}});
    const Json stored = {{"id", test::kBigId},
                         {"title", "Operator Gudang"},
                         {"quota", 3},
                         {"salary_min", 5000000},
                         {"salary_max", 7500000},
                         {"salary_type", "bulanan"},
                         {"id_proyek", test::kBigId2},
                         {"nama_proyek", "Gudang Cikarang"},
                         {"published", false}};
    JobEditorState editor;
    // JobEditorScreen: the admin page's record bound to the editor's, then "Simpan draf".
    test::handFromQml(editor, core::toVariant(stored),
                      u"state.record = record; state.saveDraft()"_s);
    (void)QTest::qWaitFor([&] { return backend.count("PATCH", path) > 0; }, 5000);
    // A wait that timed out is not reported above; it shows up here as a count of 0, and a double
    // save shows up as 2.
    ASSERT_EQ(backend.count("PATCH", path), 1);
    Json body;
    // Other calls may be among the recorded requests, so the PATCH is picked out by its method.
    for (const auto &request : backend.requests())
        if (request.method == "PATCH")
            body = request.json();
    // The stored numbers leave as decimal text: 3 becomes "3" and 5000000 becomes "5000000", with
    // no exponent or decimal part.
    EXPECT_EQ(body["quota"], "3");
    EXPECT_EQ(body["salary_min"], "5000000");
    EXPECT_EQ(body["salary_max"], "7500000");
    // A JavaScript number is exact for integers only up to 2^53, so an id that turned into one
    // inside QML could come back altered. Comparing the full decimal text would reveal that.
    EXPECT_EQ(body["id_proyek"], QString::number(test::kBigId2).toStdString());
    EXPECT_FALSE(editor.isDirty());
}

TEST_F(JobRoundTrip, APosterIsAttachedToThePostingItWasMadeFor)
{
    const QString path = u"/careers/admin/jobs/"_s + test::bigId() + u"/poster"_s;
    backend.onJson("POST", path, 200, {{"ok", true}});
    const Json stored = {{"id", test::kBigId},
                         {"title", "Staf Arsip Projek"},
                         {"employment_type", "CONTRACTOR"},
                         {"published", false}};
    PosterStudioState studio;
    studio.setCanManage(true);
    // Must be listening before attach() is called from QML, since a spy misses signals sent before
    // it was made.
    QSignalSpy attached(&studio, &PosterStudioState::attached);
    // PosterStudioScreen: the posting the admin page opened, then "Lampirkan".
    test::handFromQml(studio, core::toVariant(stored), u"state.record = record; state.attach()"_s);
    ASSERT_TRUE(attached.wait(10000));
    EXPECT_EQ(backend.count("POST", path), 1);
}

} // namespace
} // namespace velto::careers
