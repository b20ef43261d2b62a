#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_account.h"
#include "tools/demo_backend/demo_activity.h"
#include "tools/demo_backend/demo_assessment.h"
#include "tools/demo_backend/demo_assets.h"
#include "tools/demo_backend/demo_assistant.h"
#include "tools/demo_backend/demo_attendance.h"
#include "tools/demo_backend/demo_attendance_admin.h"
#include "tools/demo_backend/demo_calendar.h"
#include "tools/demo_backend/demo_careers.h"
#include "tools/demo_backend/demo_chat.h"
#include "tools/demo_backend/demo_crm.h"
#include "tools/demo_backend/demo_drive.h"
#include "tools/demo_backend/demo_engagement.h"
#include "tools/demo_backend/demo_forms.h"
#include "tools/demo_backend/demo_game_rooms.h"
#include "tools/demo_backend/demo_games.h"
#include "tools/demo_backend/demo_geo.h"
#include "tools/demo_backend/demo_home.h"
#include "tools/demo_backend/demo_hris.h"
#include "tools/demo_backend/demo_idcard.h"
#include "tools/demo_backend/demo_insights.h"
#include "tools/demo_backend/demo_leave.h"
#include "tools/demo_backend/demo_letters.h"
#include "tools/demo_backend/demo_mail.h"
#include "tools/demo_backend/demo_marketing.h"
#include "tools/demo_backend/demo_meet.h"
#include "tools/demo_backend/demo_mobility.h"
#include "tools/demo_backend/demo_office.h"
#include "tools/demo_backend/demo_operations.h"
#include "tools/demo_backend/demo_pdf_editor.h"
#include "tools/demo_backend/demo_pdf_forms.h"
#include "tools/demo_backend/demo_pdf_tools.h"
#include "tools/demo_backend/demo_people.h"
#include "tools/demo_backend/demo_personal.h"
#include "tools/demo_backend/demo_places.h"
#include "tools/demo_backend/demo_recorder.h"
#include "tools/demo_backend/demo_requests.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_scan.h"
#include "tools/demo_backend/demo_social.h"
#include "tools/demo_backend/demo_stories.h"
#include "tools/demo_backend/demo_studio_samples.h"
#include "tools/demo_backend/demo_superadmin.h"
#include "tools/demo_backend/demo_timesheet.h"
#include "tools/demo_backend/demo_tracker.h"
#include "tools/demo_backend/demo_travel.h"
#include "tools/demo_backend/demo_update.h"
#include "tools/demo_backend/demo_usage.h"
#include "tools/demo_backend/demo_video_samples.h"
#include "tools/demo_backend/demo_whatsapp.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

std::shared_ptr<DemoWorld> installDemo(test::FakeBackend &backend, const QString &dataDir)
{
    auto world = std::make_shared<DemoWorld>();
    installDemoRoutes(backend, loadDemoRoutes(dataDir));
    const DemoAccount account = loadDemoAccount(dataDir);
    installDemoAuth(backend, account);
    installDemoSignInCheck(backend, account, dataDir);
    // The notifications first: the areas after them add the notifications of their records.
    installDemoNotifications(backend, world, dataDir);
    // The stream before the chat area, whose incoming call (when asked for) takes its place.
    installDemoLive(backend, world);
    installDemoChat(backend, world, dataDir);
    installDemoPeople(backend, world, dataDir);
    installDemoPersonal(backend, dataDir);
    installDemoAttendance(backend, world, dataDir);
    installDemoSummary(backend, world, dataDir);
    installDemoCollections(backend, dataDir, world);
    installDemoPlaces(backend, dataDir);
    installDemoTimesheet(backend, dataDir);
    installDemoAttendanceAdmin(backend, world, dataDir);
    installDemoTasks(backend, dataDir, world);
    installDemoLeave(backend, dataDir, installDemoRequests(backend, world, dataDir), world);
    installDemoMeetings(backend, dataDir, world);
    installDemoBanners(backend, dataDir);
    installDemoMyTasks(backend, dataDir);
    installDemoLetters(backend, dataDir);
    world->letters = [letters = readJsonFile(QDir(dataDir).filePath(u"center_letters.json"_s))
                                    .value("letters", core::Json::array())] { return letters; };
    installDemoEngagement(backend, world, dataDir);
    installDemoDrive(backend, world, dataDir);
    installDemoAssets(backend, dataDir);
    installDemoHris(backend, dataDir, world);
    installDemoMarketing(backend, dataDir, installDemoCrm(backend, dataDir));
    installDemoOperations(backend, dataDir, world);
    installDemoTracker(backend);
    installDemoWhatsApp(backend, dataDir);
    installDemoDriveSettings(backend);
    installDemoAssessment(backend, dataDir);
    installDemoPdfTools(backend);
    installDemoPdfEditor(backend);
    installDemoPdfForms(backend);
    installDemoCareers(backend, dataDir);
    installDemoRecorder(backend, dataDir);
    installDemoSocial(backend, world);
    installDemoStories(backend, world, dataDir);
    installDemoScan(backend, demoScanSamplesDir());
    installDemoIdCard(backend, world);
    installDemoAssistant(backend, world);
    installDemoVideoSamples(demoVideoSamplesDir());
    installDemoStudioSamples(demoStudioSamplesDir());
    installDemoMobility(backend);
    installDemoUsage(backend, world);
    installDemoMail(backend, dataDir);
    installDemoCalendar(backend, dataDir, world);
    installDemoUpdate(backend);
    installDemoGames(backend, dataDir);
    installDemoGameRooms(backend, world);
    installDemoForms(backend, world, dataDir);
    installDemoActivity(backend, dataDir, world);
    installDemoInsights(backend);
    installDemoGeo(backend, dataDir);
    installDemoTravel(backend);
    installDemoSuperadmin(backend, account, dataDir);
    return world;
}

} // namespace velto::demo
