/*
 * Builds the demo backend: one function installs the areas of one account's world, and the public
 * entry point runs it for one or two accounts. The second account exists only when the data folder
 * holds a "rina.admin" subfolder; it then gets a FakeBackend of its own, fed from a temporary
 * folder of links that mixes both sets of files. Within a world the areas meet through a shared
 * DemoWorld, and some take what an earlier one returned, so the order of the install calls
 * matters. The second world is built first, because the main one is handed its backend for the
 * sign-in check.
 */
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
#include "tools/demo_backend/demo_profile.h"
#include "tools/demo_backend/demo_recorder.h"
#include "tools/demo_backend/demo_requests.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_scan.h"
#include "tools/demo_backend/demo_social.h"
#include "tools/demo_backend/demo_stories.h"
#include "tools/demo_backend/demo_studio_samples.h"
#include "tools/demo_backend/demo_superadmin.h"
#include "tools/demo_backend/demo_telemetry.h"
#include "tools/demo_backend/demo_timesheet.h"
#include "tools/demo_backend/demo_tracker.h"
#include "tools/demo_backend/demo_travel.h"
#include "tools/demo_backend/demo_update.h"
#include "tools/demo_backend/demo_usage.h"
#include "tools/demo_backend/demo_video_samples.h"
#include "tools/demo_backend/demo_whatsapp.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

// The data folder of the super admin's own world: the company's files with her own in their
// place (the folder "rina.admin" of dataDir), as links in a folder that lives as long as owner.
QString superadminDataDir(const QString &dataDir, QObject *owner)
{
    const QDir own(QDir(dataDir).filePath(u"rina.admin"_s));
    // An empty string tells installDemo that there is no second world to build. A folder that
    // exists but holds no files still gives one, made of the company's files alone.
    if (!own.exists())
        return {};
    auto *folder = new QTemporaryDir(QDir::temp().filePath(u"velto-demo-XXXXXX"_s));
    // Tied to the owner before the validity check, so the folder object is freed even when the
    // next lines throw. Deleting it removes the links and leaves the linked files where they are.
    QObject::connect(owner, &QObject::destroyed, [folder] { delete folder; });
    if (!folder->isValid())
        throw std::runtime_error("cannot make the super admin's data folder");
    const QDir merged(folder->path());
    const auto link = [&merged](const QFileInfo &entry) {
        // QFile::link refuses a name that is taken, so an earlier link has to go first; this
        // deletes the link, not its target. When there is no such entry the call fails and the
        // result is ignored.
        QFile::remove(merged.filePath(entry.fileName()));
        if (!QFile::link(entry.absoluteFilePath(), merged.filePath(entry.fileName())))
            throw std::runtime_error("cannot link " + entry.fileName().toStdString());
    };
    // Subfolders are linked whole, as one entry each. The account's own folder is left out, since
    // its files are added one by one below.
    for (const QFileInfo &entry :
         QDir(dataDir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != u"rina.admin"_s)
            link(entry);
    }
    // Must follow the company's files: with office_leave.json in both folders, the loop above
    // links the company's and this one puts hers in its place. Only files are taken, so a
    // subfolder here replaces nothing.
    for (const QFileInfo &entry : own.entryInfoList(QDir::Files))
        link(entry);
    return folder->path();
}

// One account's world; the superadmin console is the company's one, installed only in the first
// account's world (the switches reach every user's feature set from there).
std::shared_ptr<DemoWorld> installWorld(test::FakeBackend &backend, const QString &dataDir,
                                        const test::FakeBackend *superadminWorld, bool console)
{
    auto world = std::make_shared<DemoWorld>();
    // Set before the areas run, since some are handed world->me directly and others get the whole
    // world.
    world->me = loadDemoMe(dataDir);
    installDemoRoutes(backend, loadDemoRoutes(dataDir));
    const DemoAccount account = loadDemoAccount(dataDir);
    installDemoAuth(backend, account);
    installDemoSignInCheck(backend, account, dataDir, superadminWorld);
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
    // The requests area runs as an argument, so it has finished before the leave area starts. The
    // functions it returns let the leave screens show the user's filed requests beside the leave
    // book.
    installDemoLeave(backend, dataDir, installDemoRequests(backend, world, dataDir), world);
    installDemoMeetings(backend, dataDir, world);
    installDemoBanners(backend, dataDir);
    installDemoMyTasks(backend, dataDir);
    installDemoLetters(backend, dataDir);
    // The file is read once, here, and the function hands out that same list at each call. A file
    // without "letters" gives an empty list.
    world->letters = [letters = readJsonFile(QDir(dataDir).filePath(u"center_letters.json"_s))
                                    .value("letters", core::Json::array())] { return letters; };
    installDemoEngagement(backend, world, dataDir);
    installDemoDrive(backend, world, dataDir);
    installDemoAssets(backend, dataDir);
    installDemoHris(backend, dataDir, world);
    // Marketing takes what the CRM area returns, so the CRM install is finished first.
    installDemoMarketing(backend, dataDir, installDemoCrm(backend, dataDir));
    installDemoOperations(backend, dataDir, world);
    installDemoTracker(backend, world->me);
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
    installDemoIdCard(backend, world, dataDir);
    installDemoAssistant(backend, world);
    installDemoVideoSamples(demoVideoSamplesDir());
    installDemoStudioSamples(demoStudioSamplesDir());
    installDemoMobility(backend, world->me, dataDir, world->cast);
    installDemoUsage(backend, world, dataDir);
    installDemoMail(backend, dataDir, world);
    installDemoCalendar(backend, dataDir, world);
    installDemoUpdate(backend);
    installDemoGames(backend, dataDir);
    installDemoGameRooms(backend, world);
    installDemoForms(backend, world, dataDir);
    installDemoActivity(backend, dataDir, world);
    installDemoInsights(backend, world);
    installDemoGeo(backend, dataDir);
    installDemoTravel(backend, world->me);
    // False for the super admin's own backend, which therefore gets neither of these two areas
    // here.
    if (console) {
        installDemoSuperadmin(backend, account, dataDir, world->cast);
        // Error reports are kept where the walks read them, whichever account sent them.
        installDemoTelemetry(backend);
    }
    // After "/me" is served: a changed profile changes what it answers.
    installDemoProfile(backend, dataDir, account.superadminAccessToken);
    return world;
}

} // namespace

// Installs the demo on backend and returns the first account's world. The second world is not
// returned: a caller reaches it through extras, which, when set, is called for each world once its
// areas are installed.
std::shared_ptr<DemoWorld> installDemo(test::FakeBackend &backend, const QString &dataDir,
                                       const DemoWorldExtras &extras)
{
    // The super admin's world first: the areas that keep one process-wide source (the public
    // letter check) keep the first account's.
    test::FakeBackend *own = nullptr;
    if (const QString ownDir = superadminDataDir(dataDir, &backend); !ownDir.isEmpty()) {
        // Created with backend as its parent, so Qt deletes it along with the main one. Without
        // the second folder the pointer stays null, and null is what the main world's sign-in
        // check receives.
        own = new test::FakeBackend(&backend);
        const auto ownWorld = installWorld(*own, ownDir, nullptr, false);
        if (extras)
            extras(*own, ownWorld);
        // Addresses her world hands out (its chat socket, its files) are its own.
        own->listen();
        QObject::connect(own, &test::FakeBackend::requestReceived, own,
                         [own](const test::RecordedRequest &request) {
                             std::fprintf(stderr, "%s %s\n", request.method.constData(),
                                          qPrintable(request.path));
                             // Each request is printed and then dropped from the record, which
                             // keeps the list from growing over a long run. Code that wants to
                             // look up her requests later will not find them there.
                             own->clearRequests();
                         });
    }
    // By now her backend has its areas and has been told to listen, so the sign-in check is given
    // a finished world.
    const auto world = installWorld(backend, dataDir, own, true);
    if (extras)
        extras(backend, world);
    return world;
}

} // namespace velto::demo
