#include "core/api/auth_image_provider.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/careers/ai_assist_state.h"
#include "features/careers/careers_api.h"
#include "features/careers/careers_home_state.h"
#include "features/careers/careers_meta.h"
#include "features/careers/careers_vocabulary.h"
#include "features/careers/job_admin_state.h"
#include "features/careers/job_editor_state.h"
#include "features/careers/pipeline_state.h"
#include "features/careers/poster_studio_state.h"
#include "features/jobs/job_apply_sheet_state.h"
#include "features/jobs/jobs_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/private_runtime.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_careers.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace velto::careers {
namespace {

// The recruitment screens and the job board over the demo back-end's recruitment world: every
// screen loads without a QML warning and shows what a person looks for first.
class CareersViewsTest : public velto::test::ApiTest
{
protected:
    CareersViewsTest()
    {
        signIn();
        allowSlowAnswers();
        // The program's faces: the fallback faces spell the icons' names out as words.
        (void)core::loadBundledFonts();
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        demo::installDemoCareers(backend, velto::test::demoDataDir());
        CareersAdminApi::setInstance(&api);
        jobs::JobsApi::setInstance(&board);
        CareersMeta::instance().reset();
        qml.engine().addImageProvider(u"auth"_s, new core::AuthImageProvider(*client));
    }
    ~CareersViewsTest() override
    {
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
        CareersAdminApi::setInstance(nullptr);
        jobs::JobsApi::setInstance(nullptr);
        CareersMeta::instance().reset();
        core::VeltoColors::use(false);
    }

    bool load(const QString &module, const QString &view, const QVariantMap &properties)
    {
        QSize size(1000, 1100);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return qml.load(QUrl(u"qrc:/qt/qml/Velto/"_s + module + u'/' + view), {size, properties});
    }
    bool shows(const QString &objectName)
    {
        return qml.waitFor([&] {
            QQuickItem *item = qml.item(objectName);
            return item && item->isVisible();
        });
    }

    velto::test::PrivateRuntimeDir runtime;
    CareersAdminApi api{*client};
    jobs::JobsApi board{*client};
    QmlSmoke qml;
};

// The inclusive-language box: the people-group icon, then its column of text across the box.
TEST_F(CareersViewsTest, TheInclusivityNoteIsAnIconThenItsText)
{
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Careers/InclusivityNote.qml"_s),
                 {QSize(400, 200), {{u"warnings"_s, QStringList{u"Hindari batas usia"_s}}}}));
    QQuickItem *icon = qml.item(u"inclusivityIcon"_s);
    QQuickItem *text = qml.item(u"inclusivityText"_s);
    ASSERT_TRUE(icon && text);
    // One glyph, not the icon's name set out as a word.
    EXPECT_LE(icon->width(), 24);
    const qreal iconRight = icon->mapToScene(QPointF(icon->width(), 0)).x();
    const qreal textLeft = text->mapToScene(QPointF(0, 0)).x();
    EXPECT_GT(textLeft, iconRight);
    EXPECT_LT(textLeft, 60);
    EXPECT_GT(text->width(), 400 - 100);
    qml.keepScreenshot(u"careers-inclusivity-note"_s);
}

TEST_F(CareersViewsTest, RecruitmentHomeAndItsTabs)
{
    ASSERT_TRUE(load(u"Careers"_s, u"CareersScreen.qml"_s, {{u"route"_s, QVariantMap()}}));
    ASSERT_TRUE(shows(u"careersHome"_s));
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("GET", u"/careers/summary"_s) == 1; }));
    ASSERT_TRUE(qml.waitFor([&] { return CareersMeta::instance().canManage(); }));
    auto *home = qml.item(u"careersHome"_s)->findChild<CareersHomeState *>();
    ASSERT_TRUE(home);
    ASSERT_TRUE(qml.waitFor([&] { return !home->latest().isEmpty(); }));
    qml.keepScreenshot(u"careers-home"_s);

    // The jobs tab loads its list on the first visit, the agenda its sessions.
    ASSERT_TRUE(qml.click(qml.item(u"careersTab_Lowongan"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return home->jobsLoaded(); }));
    qml.keepScreenshot(u"careers-home-jobs"_s);
    ASSERT_TRUE(qml.click(qml.item(u"careersTab_Agenda"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return home->agendaLoaded(); }));
    qml.keepScreenshot(u"careers-home-agenda"_s);
}

TEST_F(CareersViewsTest, ApplicantWithEverySection)
{
    ASSERT_TRUE(load(u"Careers"_s, u"ApplicantScreen.qml"_s,
                     {{u"applicantId"_s, u"104"_s}, {u"name"_s, u"Lukman Gunawan"_s}}));
    ASSERT_TRUE(shows(u"applicantScreen"_s));
    ASSERT_TRUE(
        qml.waitFor([&] { return backend.count("GET", u"/careers/admin/applicants/104"_s) == 1; }));
    ASSERT_TRUE(shows(u"applicantNext"_s));
}

// The CV on its dark page: downloaded from the application, titled with the name, with the
// share and open actions once the file is there.
TEST_F(CareersViewsTest, CvViewerShowsTheDownloadedCv)
{
    ASSERT_TRUE(load(u"Careers"_s, u"CvViewerScreen.qml"_s,
                     {{u"applicantId"_s, u"104"_s}, {u"name"_s, u"Lukman Gunawan"_s}}));
    EXPECT_EQ(qml.text(u"cvTitle"_s), u"CV · Lukman Gunawan"_s);
    ASSERT_TRUE(shows(u"cvShare"_s));
    EXPECT_TRUE(qml.item(u"cvOpenOutside"_s)->isVisible());
    EXPECT_FALSE(qml.item(u"cvLoading"_s)->isVisible());
    EXPECT_FALSE(qml.item(u"cvError"_s)->isVisible());
    EXPECT_EQ(backend.count("GET", u"/careers/admin/applicants/104/cv"_s), 1);
    qml.keepScreenshot(u"careers-cv"_s);
}

TEST_F(CareersViewsTest, PipelinePage)
{
    ASSERT_TRUE(load(u"Careers"_s, u"PipelineScreen.qml"_s,
                     {{u"title"_s, u"Lamaran baru"_s}, {u"stage"_s, u"baru"_s}}));
    ASSERT_TRUE(shows(u"pipelineList"_s));
    auto *pipeline = qml.item(u"pipelineScreen"_s)->findChild<PipelineState *>();
    ASSERT_TRUE(qml.waitFor([&] { return !pipeline->isLoading(); }));
    qml.keepScreenshot(u"careers-pipeline"_s);
    pipeline->toggle(pipeline->tiles()->tile(0).value(u"id"_s).toString());
    qml.keepScreenshot(u"careers-pipeline-selecting"_s);
}

// Tiles with every part a tile can show, and one with none of the optional ones: each row's
// tile is made once the list shows it, and a selection reaches the tile of its row.
TEST_F(CareersViewsTest, PipelineTilesWithEveryPart)
{
    backend.onJson("GET", u"/careers/admin/applicants"_s, 200,
                   {{"applicants",
                     {{{"id", 1},
                       {"nama", "Raden Ayu Kusumawardhani Pertiwi Sekar Arum Wulandari Ningrum"},
                       {"stage", "interview"},
                       {"job_title", "Staf Arsip Projek"},
                       {"domisili", "Jakarta Selatan"},
                       {"created_at", "2026-03-01 02:00:00"},
                       {"ai_score", 82},
                       {"rating", 4},
                       {"has_cv", 1},
                       {"pernah_di_velto", 1},
                       {"last_round", "user"},
                       {"next_interview_at", "2026-03-04 03:00:00"}},
                      {{"id", 2}, {"nama", "Budi"}, {"stage", "screening"}, {"ai_score", 60}},
                      {{"id", 3},
                       {"nama", "Citra Lestari"},
                       {"stage", "ditolak"},
                       {"ai_score", 30},
                       {"domisili", "Bogor"},
                       {"has_cv", true}}}},
                    {"counts", {{"interview", 1}, {"screening", 1}, {"ditolak", 1}}}});
    ASSERT_TRUE(load(u"Careers"_s, u"PipelineScreen.qml"_s, {{u"title"_s, u"Kandidat"_s}}));
    auto *pipeline = qml.item(u"pipelineScreen"_s)->findChild<PipelineState *>();
    ASSERT_TRUE(qml.waitFor([&] { return pipeline->count() == 3; }));
    ASSERT_TRUE(shows(u"pipelineList"_s));
    auto *list = qml.item(u"pipelineList"_s);
    const auto tileOf = [&](int row) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, row));
        return item;
    };
    ASSERT_TRUE(qml.waitFor([&] { return tileOf(2) != nullptr; }));
    EXPECT_EQ(tileOf(0)->property("tile").toMap().value(u"round"_s),
              interviewKindShortLabel(u"user"_s));
    qml.keepScreenshot(u"careers-pipeline-parts"_s);

    pipeline->toggle(u"3"_s);
    EXPECT_TRUE(tileOf(2)->property("tile").toMap().value(u"selected"_s).toBool());
    EXPECT_FALSE(tileOf(0)->property("tile").toMap().value(u"selected"_s).toBool());
    EXPECT_TRUE(tileOf(0)->property("selecting").toBool());
    qml.keepScreenshot(u"careers-pipeline-parts-selecting"_s);
    pipeline->selectAll();
    EXPECT_TRUE(tileOf(0)->property("tile").toMap().value(u"selected"_s).toBool());
    pipeline->clearSelection();
    EXPECT_FALSE(tileOf(2)->property("tile").toMap().value(u"selected"_s).toBool());
}

// At a desk: the menu key and the right button start a selection as a long press does, and
// Space then toggles the focused applicant; a user who may not manage never starts one.
TEST_F(CareersViewsTest, PipelineSelectionWithKeysAndTheRightButton)
{
    CareersMeta::instance().set({{"role", "hrd"}});
    ASSERT_TRUE(load(u"Careers"_s, u"PipelineScreen.qml"_s, {{u"title"_s, u"Kandidat"_s}}));
    auto *pipeline = qml.item(u"pipelineScreen"_s)->findChild<PipelineState *>();
    ASSERT_TRUE(qml.waitFor([&] { return !pipeline->isLoading() && pipeline->count() >= 3; }));
    ASSERT_TRUE(shows(u"pipelineList"_s));
    auto *list = qml.item(u"pipelineList"_s);
    const auto tileOf = [&](int row) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item),
                                  Q_ARG(int, row));
        return item;
    };
    ASSERT_TRUE(qml.waitFor([&] { return tileOf(2) != nullptr; }));
    QQuickWindow *window = qml.window();
    const auto keyOn = [&](int row, Qt::Key key) {
        tileOf(row)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, key);
    };
    const QString first = pipeline->tiles()->tile(0).value(u"id"_s).toString();
    const QString second = pipeline->tiles()->tile(1).value(u"id"_s).toString();

    keyOn(0, Qt::Key_Menu);
    EXPECT_EQ(pipeline->selectedCount(), 1);
    keyOn(1, Qt::Key_Space);
    EXPECT_EQ(pipeline->selectedCount(), 2);
    keyOn(0, Qt::Key_Return);
    EXPECT_EQ(pipeline->selectedCount(), 1);
    EXPECT_TRUE(tileOf(1)->property("tile").toMap().value(u"selected"_s).toBool())
        << second.toStdString();
    const QQuickItem *third = tileOf(2);
    QTest::mouseClick(
        window, Qt::RightButton, {},
        third->mapToScene(QPointF(third->width() / 2, third->height() / 2)).toPoint());
    EXPECT_EQ(pipeline->selectedCount(), 2);
    pipeline->clearSelection();

    // Not a recruiter who manages: no hint, and neither key nor button selects.
    CareersMeta::instance().set({{"role", "staf"}});
    EXPECT_EQ(pipeline->headerText(), QString::number(pipeline->count()) + u" kandidat"_s);
    keyOn(0, Qt::Key_Menu);
    QTest::mouseClick(
        window, Qt::RightButton, {},
        third->mapToScene(QPointF(third->width() / 2, third->height() / 2)).toPoint());
    EXPECT_EQ(pipeline->selectedCount(), 0) << first.toStdString();
}

TEST_F(CareersViewsTest, JobBoardListAndPosting)
{
    ASSERT_TRUE(load(u"Jobs"_s, u"JobsRoutes.qml"_s,
                     {{u"route"_s, QVariantMap{{u"location"_s, u"/jobs/staf-arsip-projek"_s}}}}));
    ASSERT_TRUE(shows(u"jobDetailScreen"_s));
    ASSERT_TRUE(shows(u"jobApplyButton"_s));
}

// The apply sheet closed while its application is on the way: the answer still comes, nothing is
// sent again, and the posting's page reads itself again to show it.
TEST_F(CareersViewsTest, AnApplicationDismissedWhileSentStillShowsOnItsPage)
{
    const QString apply = u"/jobs/staf-arsip-projek/apply"_s;
    backend.on("POST", apply, [](const velto::test::RecordedRequest &, velto::test::Responder r) {
        r.after(std::chrono::milliseconds(300), [](velto::test::Responder later) {
            later.json(200, {{"kode", "LMR-77"}});
        });
    });
    ASSERT_TRUE(load(u"Jobs"_s, u"JobsRoutes.qml"_s,
                     {{u"route"_s, QVariantMap{{u"location"_s, u"/jobs/staf-arsip-projek"_s}}}}));
    ASSERT_TRUE(shows(u"jobApplyButton"_s));
    const int reads = backend.count("GET", u"/jobs/staf-arsip-projek"_s);
    ASSERT_TRUE(qml.waitFor([&] {
        return qml.property(u"jobApplyButton"_s, "hasAction").toBool();
    })) << qml.property(u"jobApplyButton"_s, "text").toString().toStdString();
    // "Lamar" pressed.
    QMetaObject::invokeMethod(qml.item(u"jobApplyButton"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *submit = qml.item(u"applySubmit"_s);
        return submit && submit->window() && submit->isVisible();
    }));
    qml.item(u"applyWa"_s)->setProperty("text", u"0812 3456 7890"_s);
    auto *form = qml.item(u"applySubmit"_s)->parentItem()->findChild<jobs::JobApplySheetState *>();
    ASSERT_NE(form, nullptr);
    form->setConsent(true);
    form->setSavedCv(true, u"CV.pdf"_s);
    form->submit(u"0812 3456 7890"_s, {}, {}, {});
    ASSERT_TRUE(form->isBusy());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !qml.item(u"applySubmit"_s)->isVisible(); }));
    ASSERT_TRUE(qml.waitFor(
        [&] { return backend.count("GET", u"/jobs/staf-arsip-projek"_s) == reads + 1; }));
    EXPECT_EQ(backend.count("POST", apply), 1);
}

TEST_F(CareersViewsTest, JobPageOfARecruiter)
{
    ASSERT_TRUE(load(u"Careers"_s, u"JobAdminScreen.qml"_s,
                     {{u"jobId"_s, u"11"_s}, {u"title"_s, u"Staf Arsip Projek"_s}}));
    ASSERT_TRUE(shows(u"jobAdminScreen"_s));
    ASSERT_TRUE(shows(u"jobStatusButton"_s));
    ASSERT_TRUE(shows(u"jobPosterCard"_s));
    qml.keepScreenshot(u"careers-job"_s);
}

// The job page reloaded again and again on two postings, narrowed and widened between reloads:
// its figures, funnel, sessions and texts are made anew each time while the page moves them, and
// the page is still there at the end (a layout holding such rows crashed on Qt 6.4).
TEST_F(CareersViewsTest, JobPageSurvivesManyReloads)
{
    ASSERT_TRUE(load(u"Careers"_s, u"JobAdminScreen.qml"_s,
                     {{u"jobId"_s, u"11"_s}, {u"title"_s, u"Staf Arsip Projek"_s}}));
    ASSERT_TRUE(shows(u"jobPosterCard"_s));
    QQuickItem *screen = qml.item(u"jobAdminScreen"_s);
    auto *page = screen->findChild<JobAdminState *>();
    ASSERT_NE(page, nullptr);
    for (int reload = 1; reload <= 30; ++reload) {
        // Two postings in turn, so that every reload brings other rows.
        page->setJobId(reload % 2 == 0 ? u"11"_s : u"12"_s);
        page->load();
        ASSERT_TRUE(qml.waitFor([&] { return !page->isLoading(); })) << "reload " << reload;
        // The rows the reload replaced are gone before the page is arranged again, and the page
        // changes its width right then, as when a person drags the window's edge.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        screen->setWidth(reload % 2 == 0 ? 1000 : 420);
    }
    ASSERT_TRUE(shows(u"jobPosterCard"_s));
    EXPECT_TRUE(page->isLoaded());
}

TEST_F(CareersViewsTest, JobEditorNewAndEdited)
{
    ASSERT_TRUE(load(u"Careers"_s, u"JobEditorScreen.qml"_s, {}));
    ASSERT_TRUE(shows(u"jobEditorScreen"_s));
    ASSERT_TRUE(shows(u"editorSavePublish"_s));
    ASSERT_TRUE(qml.waitFor([&] { return CareersMeta::instance().isLoaded(); }));
    qml.keepScreenshot(u"careers-editor-new"_s);

    // A place is added once one is typed: the button waits for text, blanks included.
    QQuickItem *addPlace = qml.item(u"editorAddLocation"_s);
    QQuickItem *place = qml.item(u"editorNewLocation"_s);
    ASSERT_TRUE(addPlace && place);
    EXPECT_FALSE(addPlace->isEnabled());
    place->setProperty("text", u"  "_s);
    EXPECT_FALSE(addPlace->isEnabled());
    place->setProperty("text", u"Jakarta Pusat"_s);
    EXPECT_TRUE(addPlace->isEnabled());

    // The assistant over the editor, with a draft.
    auto *form = qml.item(u"jobEditorScreen"_s)->findChild<JobEditorState *>();
    ASSERT_NE(form, nullptr);
    form->setField(u"title"_s, u"Operator Scan"_s);
    form->openAi();
    ASSERT_TRUE(shows(u"aiGenerate"_s));
    auto *assist = qml.item(u"jobEditorScreen"_s)->findChild<AiAssistState *>();
    ASSERT_NE(assist, nullptr);
    assist->generate();
    ASSERT_TRUE(qml.waitFor([&] { return assist->hasResult(); }));
    ASSERT_TRUE(shows(u"aiApply"_s));
    if (!qEnvironmentVariableIsEmpty("VELTO_SCREENSHOT_DIR"))
        QTest::qWait(500); // the sheet's slide
    qml.keepScreenshot(u"careers-editor-ai"_s);
}

TEST_F(CareersViewsTest, PosterStudio)
{
    const QVariantMap job{
        {u"id"_s, u"11"_s},
        {u"slug"_s, u"staf-arsip-projek"_s},
        {u"title"_s, u"Staf Arsip Projek"_s},
        {u"summary"_s, u"Menata dan mendigitalkan arsip projek Gedung Selatan."_s},
        {u"requirements"_s, u"- Teliti dan rapi\n- Terbiasa memakai spreadsheet"_s},
        {u"locations"_s, QVariantList{u"Jakarta Selatan"_s}},
        {u"employment_type"_s, u"CONTRACTOR"_s},
        {u"closes_at"_s, u"2026-04-01"_s}};
    ASSERT_TRUE(
        load(u"Careers"_s, u"PosterStudioScreen.qml"_s, {{u"job"_s, job}, {u"canManage"_s, true}}));
    ASSERT_TRUE(shows(u"posterPreview"_s));
    ASSERT_TRUE(shows(u"posterAttach"_s));
    qml.keepScreenshot(u"careers-studio"_s);

    // Attached on the demo back-end, the posting then carries the poster.
    auto *studio = qml.item(u"posterStudioScreen"_s)->findChild<PosterStudioState *>();
    ASSERT_NE(studio, nullptr);
    // The other two templates, in the story format, to look at beside their layouts.
    studio->setFormatId(u"story"_s);
    for (const QString &id : {u"register"_s, u"bold"_s}) {
        studio->setTemplateId(id);
        ASSERT_TRUE(qml.waitFor([&] { return studio->templateId() == id; }));
        qml.keepScreenshot(u"careers-studio-"_s + id);
    }
    QSignalSpy attached(studio, &PosterStudioState::attached);
    studio->attach();
    ASSERT_TRUE(attached.wait(10000));
}

} // namespace
} // namespace velto::careers
