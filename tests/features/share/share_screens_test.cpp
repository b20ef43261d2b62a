/*
 * Takes shared files and text along the whole way from a desktop batch to the target that receives
 * them. ShareIntake turns a batch into a payload, ShareInbox keeps it, and a queued "/share?id=…"
 * route leads to a ShareTargetScreenState that takes it and answers by signals. Many cases begin
 * halfway: they write a payload to the inbox, load a screen state by its location, run a target
 * and read signal spies. The later cases load the QML screen and sheets and click through them.
 * Intake, deep links, palette, visible features and clipboard are shared by the process, so one
 * case can leave state for the next.
 */
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/deeplinks/deep_links.h"
#include "core/desktop/desktop_intake.h"
#include "core/theme/fonts.h"
#include "core/theme/velto_palette.h"
#include "features/notes/note.h"
#include "features/notes/notes_store.h"
#include "features/scanner/scan_models.h"
#include "features/scanner/scanner_routes.h"
#include "features/share/share_chat_pick_state.h"
#include "features/share/share_drive_pick_state.h"
#include "features/share/share_inbox.h"
#include "features/share/share_intake.h"
#include "features/share/share_target_screen_state.h"
#include "features/share/share_targets.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "widgets/back_layers.h"
#include "widgets/nav_state.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::share;
using velto::core::Json;
using velto::test::await;

namespace {

// The feature keys a screen gets unless a case passes its own. "pdf_tools" is not among them, so a
// "pdf" preset finds no PDF tools here; the cases that need them add the key to a copy.
const QSet<QString> kShareKeys{u"chat"_s,        u"drive"_s,    u"ai"_s,  u"editor"_s,
                               u"doc_scanner"_s, u"activity"_s, u"feed"_s};

// A fresh inbox and intake over the process's API client on a fake back-end.
class ShareScreensTest : public velto::test::EnvTest
{
protected:
    // The tokens are awaited so that they are stored before a test sends its first request. The
    // reset matters because the intake is one object for the process and answers from memory:
    // without it, a payload of the previous test could still be resolved by its id.
    ShareScreensTest()
    {
        // The pictures show the program's own faces and icons.
        (void)velto::core::loadBundledFonts();
        backend.listen();
        backend.serveProcessClient();
        await(velto::core::VovOda::instance().saveTokens(u"akses-1"_s, u"segar-1"_s));
        ShareIntake::instance().reset();
    }

    // A file of the user's, outside the program's own folders (the test's data folder is env's).
    QString file(const QString &name)
    {
        // Whatever the name says, the content is the three bytes "isi". A "foto.jpg" made here is
        // no picture, so a case that decodes images has to save a real one over it first. The size
        // 3 in stored() and in the batch test comes from this text.
        const QString path = outside.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("isi");
        return path;
    }
    // Writes a payload whose files exist on disk and returns a copy. A test that needs another
    // field (action, skipped, text) changes the copy and writes it again under the same id; the
    // second write replaces the first. The id must be new within a test, because a share that was
    // taken is not offered again.
    SharePayload stored(const QString &id, const QStringList &names, qint64 atMs = 1000)
    {
        SharePayload p;
        p.id = id;
        p.source = u"desktop"_s;
        for (const QString &name : names)
            p.files.push_back({file(name), name, {}, 3});
        p.at = QDateTime::fromMSecsSinceEpoch(atMs);
        await(ShareInbox::write(p));
        return p;
    }
    // Reads the queue without taking anything from it, so the counts in a test only grow. A
    // request that has no route is listed as an empty string, which keeps the size equal to the
    // number of queued requests.
    static QStringList queuedRoutes()
    {
        QStringList routes;
        for (const auto &request : velto::core::DeepLinks::instance().queue())
            routes.append(request.route.value_or(QString()));
        return routes;
    }
    // Sets the keys before the location, since the location starts the loading and a preset may
    // run on its heels with whatever keys are there. The ASSERT leaves only this helper, not the
    // calling test, so a caller that needs the share also checks found().
    static void loadScreen(ShareTargetScreenState &screen, const QString &location,
                           const QSet<QString> &keys = kShareKeys)
    {
        screen.setFeatureKeys(keys);
        screen.setLocation(location);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.loading(); }, 5000));
    }

    velto::test::FakeBackend backend;
    QTemporaryDir outside;
};

TEST_F(ShareScreensTest, DesktopBatchesBecomePayloads)
{
    const QString pdf = file(u"a.pdf"_s);
    // The action of the batch decides two fields: "open" gives the source "view", the other two
    // give "desktop", and "pdf" alone is also kept as the preset that the screen runs by itself.
    const struct
    {
        QString action, source;
        std::optional<QString> preset;
    } cases[] = {{u"open"_s, u"view"_s, std::nullopt},
                 {u"share"_s, u"desktop"_s, std::nullopt},
                 {u"pdf"_s, u"desktop"_s, u"pdf"_s}};
    for (const auto &c : cases) {
        // The second path does not exist. It stays in the payload with size 0 and is not dropped,
        // and its name is the part after the last backslash, so a Windows path gives
        // "laporan.docx" on other systems too.
        const SharePayload p =
            ShareIntake::desktopPayload({c.action, {pdf, u"C:\\gone\\laporan.docx"_s}});
        EXPECT_TRUE(p.id.startsWith(u"desk"_s));
        EXPECT_TRUE(ShareInbox::safeId(p.id));
        EXPECT_EQ(p.source, c.source);
        EXPECT_EQ(p.action, c.preset);
        ASSERT_EQ(p.files.size(), 2u);
        EXPECT_EQ(p.files[0].name, u"a.pdf"_s);
        EXPECT_EQ(p.files[0].size, 3);
        EXPECT_EQ(p.files[1].name, u"laporan.docx"_s);
        EXPECT_EQ(p.files[1].size, 0);
    }
}

// A link to the program's own files (its settings, its tokens, its cached copies) is never taken
// in, and neither is a file over the bound; both count as skipped.
TEST_F(ShareScreensTest, LinksIntoTheProgramsOwnFilesAndHugeFilesAreLeftOut)
{
    // Stands for a file the program owns, in its data folder. It is offered below both by its own
    // path and through a symbolic link in the user's folder, because the check has to look at
    // where a link leads and not at the name it was given.
    const QString secret = velto::core::AppPaths::dataDir() + u"/prefs.sqlite"_s;
    QFile prefs(secret);
    ASSERT_TRUE(prefs.open(QIODevice::WriteOnly));
    prefs.write("rahasia");
    prefs.close();
    const QString linked = outside.filePath(u"rahasia.pdf"_s);
    ASSERT_TRUE(QFile::link(secret, linked));
    // The private temporary folder counts as the program's own just like the data folder, so a
    // link to a file there is refused as well.
    const QString temp = velto::core::AppPaths::privateTempDir() + u"/slip-1.pdf"_s;
    QFile slip(temp);
    ASSERT_TRUE(slip.open(QIODevice::WriteOnly));
    slip.close();
    const QString tempLink = outside.filePath(u"slip.pdf"_s);
    ASSERT_TRUE(QFile::link(temp, tempLink));
    const QString huge = outside.filePath(u"besar.mp4"_s);
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the bound is the smallest size that must be refused.
    ASSERT_TRUE(big.resize(ShareIntake::kMaxFileBytes + 1)); // sparse: no disk space taken
    big.close();
    const QString mine = file(u"laporan.pdf"_s);

    // Five paths go in. The link to the settings, the settings themselves, the link into the
    // temporary folder and the huge file are counted in skipped, which makes 4, and one file is
    // left. A refused path does not stop the batch.
    const SharePayload p =
        ShareIntake::desktopPayload({u"share"_s, {linked, secret, tempLink, huge, mine}});
    ASSERT_EQ(p.files.size(), 1u);
    EXPECT_EQ(p.files[0].path, mine);
    EXPECT_EQ(p.skipped, 4);
    QFile::remove(temp);
}

// A hard link to one of the program's own files is that file under another name: left out too,
// and so is a symbolic link to that hard link. Links between the user's own files are the user's
// business.
TEST_F(ShareScreensTest, HardLinksToTheProgramsOwnFilesAreLeftOut)
{
    const QString secret = velto::core::AppPaths::dataDir() + u"/session.json"_s;
    QFile own(secret);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("token");
    own.close();
    const QString linked = outside.filePath(u"catatan.txt"_s);
    // A hard link has no target to resolve: its canonical path is its own path in the user's
    // folder. Comparing resolved paths would let it through, so the intake has to recognise the
    // file itself. The call fails when the two folders lie on different file systems, and then
    // there is nothing to test.
    if (::link(QFile::encodeName(secret).constData(), QFile::encodeName(linked).constData()) != 0)
        GTEST_SKIP() << "no hard links between the test's folders";
    const QString mine = file(u"laporan.pdf"_s);
    const QString mineToo = outside.filePath(u"laporan-salinan.pdf"_s);
    // Both names lie in the same folder, so this link is expected to work. It proves that having
    // several names is no reason to refuse a file; what counts is whether one of the program's own
    // files is behind it.
    ASSERT_EQ(::link(QFile::encodeName(mine).constData(), QFile::encodeName(mineToo).constData()),
              0);
    // A symbolic link to the hard link leads to the same file.
    const QString shortcut = outside.filePath(u"pintasan.txt"_s);
    ASSERT_TRUE(QFile::link(linked, shortcut));
    const QString mineShortcut = outside.filePath(u"pintasan-laporan.pdf"_s);
    ASSERT_TRUE(QFile::link(mineToo, mineShortcut));

    // Of the five, linked and shortcut lead to the session file and are skipped, hence 2. The
    // other three stay in the order given and with the path given: mineShortcut is not replaced by
    // the file it points to.
    const SharePayload p =
        ShareIntake::desktopPayload({u"share"_s, {linked, shortcut, mine, mineToo, mineShortcut}});
    ASSERT_EQ(p.files.size(), 3u);
    EXPECT_EQ(p.files[0].path, mine);
    EXPECT_EQ(p.files[1].path, mineToo);
    EXPECT_EQ(p.files[2].path, mineShortcut);
    EXPECT_EQ(p.skipped, 2);
    QFile::remove(secret);
}

TEST_F(ShareScreensTest, TheNewestShareOpensFirstAndTheOlderOneAfterIt)
{
    const QString older = file(u"lama.pdf"_s);
    const QString newer = file(u"baru.pdf"_s);
    auto &desktop = velto::core::DesktopIntake::instance();
    // A batch is held until kCoalesce has passed on the test's clock, so each receive() is
    // followed by an advance of that length. The extra 5 ms sets the two arrivals further apart,
    // which leaves no doubt about which one is the newest.
    desktop.receive({u"--action=share"_s, older}, std::nullopt);
    env.clock.advance(velto::core::DesktopIntake::kCoalesce);
    env.clock.advance(std::chrono::milliseconds(5));
    desktop.receive({u"--action=pdf"_s, newer}, std::nullopt);
    env.clock.advance(velto::core::DesktopIntake::kCoalesce);

    // Listening starts after both batches are complete, so the intake finds two waiting shares at
    // once. It queues a route for one of them only; the other stays in the inbox. The result is
    // held to the end of the test to keep the subscription.
    const auto subscription = ShareIntake::instance().listen([] { return kShareKeys; });
    ASSERT_TRUE(QTest::qWaitFor([] { return queuedRoutes().size() == 1; }, 5000));
    // pending() lists the newest first, and this list is kept: pending[1] is read again further
    // down, after the first share has been taken from the inbox.
    const auto pending = await(ShareInbox::pending());
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].files[0].path, newer);
    EXPECT_EQ(queuedRoutes(), QStringList{u"/share?id="_s + pending[0].id});

    // The screen of the newest takes it; once it closes the older one is offered.
    {
        // The braces set the screen's lifetime. Loading it takes the newest share, and its
        // destruction at the closing brace is what lets the intake queue the older one. If the
        // screen outlived the block, the wait for the second route would time out.
        ShareTargetScreenState screen;
        loadScreen(screen, u"/share?id="_s + pending[0].id);
        EXPECT_TRUE(screen.found());
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return queuedRoutes().size() == 2; }, 5000));
    EXPECT_EQ(queuedRoutes().back(), u"/share?id="_s + pending[1].id);
    EXPECT_EQ(await(ShareInbox::pending()).size(), 1u);

    // Opened activity files go straight to the import and are taken.
    desktop.receive({u"--action=open"_s, file(u"pagi.gpx"_s)}, std::nullopt);
    // The activity file passes by the share screen: its route is the import itself and its payload
    // is taken at once. The one share still pending is the older PDF, whose route is queued but
    // which no screen has opened.
    env.clock.advance(velto::core::DesktopIntake::kCoalesce);
    ASSERT_TRUE(QTest::qWaitFor([] { return queuedRoutes().size() == 3; }, 5000));
    EXPECT_TRUE(queuedRoutes().back().startsWith(u"/activity/import?file="_s));
    EXPECT_EQ(await(ShareInbox::pending()).size(), 1u);
}

TEST_F(ShareScreensTest, ResolveAnswersFromMemoryAfterTheFolderWent)
{
    const SharePayload p = stored(u"desk42"_s, {u"x.pdf"_s});
    // check() has to run while the folder is still there, since this is where the payload gets
    // into memory. After the folder is removed, resolve() can answer from that memory alone. An id
    // with a path step in it is refused before that, even though "desk42" is known.
    await(ShareIntake::instance().check());
    QDir(ShareInbox::root() + u"/desk42"_s).removeRecursively();
    EXPECT_EQ(await(ShareIntake::instance().resolve(u"desk42"_s))->id, u"desk42"_s);
    EXPECT_EQ(await(ShareIntake::instance().resolve(u"../desk42"_s)), std::nullopt);
}

TEST_F(ShareScreensTest, ScreenShowsPreviewTakesTheShareAndAnnouncesSkippedFiles)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(u"f%1.jpg"_s.arg(i));
    SharePayload p = stored(u"desk10"_s, names);
    p.skipped = 3;
    await(ShareInbox::write(p));
    ShareTargetScreenState screen;
    // The spy is made before loading, because the toast about skipped files is sent while the
    // share loads and would otherwise be missed.
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    loadScreen(screen, u"/share?id=desk10"_s);
    ASSERT_TRUE(screen.found());
    ASSERT_EQ(toasts.size(), 1);
    // Toast arguments as the tests here read them: the text, a flag that is true when something
    // went wrong, and for some toasts a label with the route it leads to. The number in the text
    // is the payload's skipped count, not a count of the ten files shown.
    EXPECT_EQ(toasts[0][0].toString(), u"3 berkas dilewati (terlalu besar atau tidak terbaca)."_s);
    EXPECT_TRUE(toasts[0][1].toBool());
    const QVariantMap preview = screen.preview();
    EXPECT_EQ(preview[u"summary"_s], u"10 foto"_s);
    EXPECT_EQ(preview[u"images"_s].toStringList().size(), 8);
    EXPECT_EQ(preview[u"moreImages"_s], 3);
    // Loading the screen is what takes the share from the inbox; no target has been run yet.
    EXPECT_TRUE(await(ShareInbox::pending()).empty());
    // Suggestions are not repeated in their groups.
    EXPECT_EQ(screen.suggestions().size(), 2);
    EXPECT_EQ(screen.suggestions()[0].toMap()[u"label"_s], u"Kirim ke chat"_s);
    for (const QVariant &group : screen.groups())
        for (const QVariant &target : group.toMap()[u"targets"_s].toList())
            EXPECT_NE(target.toMap()[u"label"_s], u"VelDrive"_s);
    // The grid widens at 520: one less still gives 4 columns, 520 itself gives 6.
    EXPECT_EQ(screen.columnsFor(519), 4);
    EXPECT_EQ(screen.columnsFor(520), 6);

    // No id at all, an id with a slash, and a well-formed id that nobody stored. In each case
    // loading still ends, with found() false, so the screen can tell the user instead of waiting
    // for ever.
    for (const QString &location : {u"/share"_s, u"/share?id=a/b"_s, u"/share?id=nope1"_s}) {
        ShareTargetScreenState missing;
        loadScreen(missing, location);
        EXPECT_FALSE(missing.found()) << location.toStdString();
    }
}

// The desktop has no share sheet for text: a shared link handed on goes to the clipboard, and the
// toast says so.
TEST_F(ShareScreensTest, ALinkHandedOnToOtherAppsIsCopiedAndSaysSo)
{
    SharePayload p;
    p.id = u"link1"_s;
    p.source = u"desktop"_s;
    p.subject = u"Rapat"_s;
    p.text = u"https://velto.example/r"_s;
    p.at = QDateTime::fromMSecsSinceEpoch(1000);
    await(ShareInbox::write(p));
    ShareTargetScreenState screen;
    loadScreen(screen, u"/share?id=link1"_s);
    ASSERT_TRUE(screen.found());
    // A known text goes on the clipboard first. Whatever another test left there cannot make the
    // last check pass.
    QGuiApplication::clipboard()->setText(u"sebelumnya"_s);
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    screen.systemShare();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    EXPECT_EQ(toasts[0][0].toString(), u"Disalin ke papan klip — tempel di aplikasi lain."_s);
    EXPECT_FALSE(toasts[0][1].toBool());
    // Subject and text are joined with an empty line between them, unlike the copy target, which
    // puts the bare text on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Rapat\n\nhttps://velto.example/r"_s);
}

TEST_F(ShareScreensTest, PresetsRunTheirTargetOrSayItIsNotAvailable)
{
    struct Case
    {
        QString preset;
        QStringList files;
        QString toast;
        bool drivePick;
    };
    // Two photos with the "pdf" preset find neither the PDF tools, whose key is missing, nor a PDF
    // to view, so a toast says so. "drive" asks for a folder and uploads nothing yet. An unknown
    // preset such as "lain" is passed over in silence and the user simply sees the targets.
    const Case cases[] = {
        {u"pdf"_s,
         {u"a.jpg"_s, u"b.jpg"_s},
         u"Alat PDF tidak tersedia untuk berkas ini. Pilih tujuan lain."_s,
         false},
        {u"drive"_s, {u"a.jpg"_s}, {}, true},
        // Files leave the device only after a tap.
        {u"ai"_s, {u"a.pdf"_s}, {}, false},
        {u"lain"_s, {u"a.pdf"_s}, {}, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        // The number gives each case an id of its own, so no case meets a share that an earlier
        // one already took.
        SharePayload p = stored(u"preset%1"_s.arg(++n), c.files);
        p.action = c.preset;
        await(ShareInbox::write(p));
        ShareTargetScreenState screen;
        QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
        QSignalSpy drive(&screen, &ShareTargetScreenState::drivePickRequested);
        loadScreen(screen, u"/share?id="_s + p.id);
        // A preset runs after loading has ended. Two of the cases expect nothing to happen, which
        // cannot be waited for, so all of them get 50 ms in which a wrong signal would show up.
        QTest::qWait(50);
        EXPECT_EQ(toasts.isEmpty() ? QString() : toasts[0][0].toString(), c.toast)
            << c.preset.toStdString();
        EXPECT_EQ(drive.size(), c.drivePick ? 1 : 0) << c.preset.toStdString();
        EXPECT_FALSE(screen.busy());
    }
    // Holds for all four presets together: opening a picker or refusing a preset sends nothing to
    // the back-end.
    EXPECT_EQ(backend.requests().size(), 0u);

    // A shortcut's conversation wins over a preset, once.
    SharePayload p = stored(u"direct1"_s, {u"a.jpg"_s});
    p.action = u"drive"_s;
    // The shortcut id is the conversation id behind the prefix "chat_": "chat_c9" arrives in the
    // signal as "c9", with the label beside it. The drive preset is set as well, and the check at
    // the end shows that it did not run too.
    p.shortcutId = u"chat_c9"_s;
    p.shortcutLabel = u"Tim"_s;
    await(ShareInbox::write(p));
    ShareTargetScreenState screen;
    QSignalSpy chat(&screen, &ShareTargetScreenState::chatPickRequested);
    QSignalSpy drive(&screen, &ShareTargetScreenState::drivePickRequested);
    loadScreen(screen, u"/share?id=direct1"_s);
    // wait() counts only signals sent from now on. It works because the pick is requested after
    // loading() has turned false; a change that sends it earlier makes this line time out.
    ASSERT_TRUE(chat.wait(2000));
    EXPECT_EQ(chat[0][0], u"c9"_s);
    EXPECT_EQ(chat[0][1], u"Tim"_s);
    EXPECT_EQ(drive.size(), 0);
}

TEST_F(ShareScreensTest, DriveAndChatRunsReportAndCloseTheScreen)
{
    int uploads = 0;
    backend.on("POST", u"/drive/api/files"_s, [&](const auto &request, auto responder) {
        ++uploads;
        for (const auto &part : request.multipart())
            if (part.name == "file" && part.filename == "rusak.pdf")
                return responder.json(500, {{"error", "x"}});
        responder.json(200, {{"file", {{"id", "f" + std::to_string(uploads)}, {"name", "n"}}}});
    });
    stored(u"drive3"_s, {u"a.pdf"_s, u"rusak.pdf"_s, u"c.pdf"_s});
    ShareTargetScreenState screen;
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    QSignalSpy closed(&screen, &ShareTargetScreenState::closeRequested);
    loadScreen(screen, u"/share?id=drive3"_s);
    // busy() has to be true as soon as this call returns, before any answer arrives, since it is
    // what makes the second call below a no-op. Were it set later, both calls would upload and the
    // request count would be higher.
    screen.saveToDrive(u"/"_s, u"Workspace"_s, false, {});
    EXPECT_TRUE(screen.busy());
    // A second target does nothing while the upload runs.
    screen.saveToDrive(u"/"_s, u"Workspace"_s, false, {});
    ASSERT_TRUE(closed.wait(5000));
    ASSERT_EQ(toasts.size(), 1);
    // One refused file does not stop the others: a.pdf and c.pdf are stored, rusak.pdf is not. The
    // screen closes all the same, and the toast offers the way to the drive.
    EXPECT_EQ(toasts[0][0], u"2 tersimpan, 1 gagal"_s);
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_EQ(toasts[0][2], u"Buka"_s);
    EXPECT_EQ(toasts[0][3], u"/drive"_s);
    // Three files but four requests: a.pdf and c.pdf once each, and rusak.pdf twice, because an
    // upload answered with 500 is tried once more before it counts as failed.
    EXPECT_EQ(uploads, 4);

    // One conversation reached: the screen closes and the conversation opens.
    backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "att1"}}}});
    backend.onJson("POST", u"/chat/api/conversations/c1/messages"_s, 200,
                   {{"message", {{"id", "m"}}}});
    stored(u"chat1"_s, {u"a.pdf"_s});
    ShareTargetScreenState chat;
    QSignalSpy chatClosed(&chat, &ShareTargetScreenState::closeRequested);
    QSignalSpy opened(&chat, &ShareTargetScreenState::openRequested);
    loadScreen(chat, u"/share?id=chat1"_s);
    // Conversations come as maps with id and name, the form in which the chat sheet hands them
    // over. The file goes to the upload address first and the message follows to c1.
    chat.sendToChats({QVariantMap{{u"id"_s, u"c1"_s}, {u"name"_s, u"Ayu"_s}}}, u"hai"_s);
    ASSERT_TRUE(chatClosed.wait(5000));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0], u"/chat/c1"_s);
}

TEST_F(ShareScreensTest, FilesGoToTheFeatureThatOpensThemAsItTakesThem)
{
    using A = ShareAction;
    struct Case
    {
        A action;
        QStringList files;
        QString location;
        // The editor opened from the hub ("open"), or the files as a list, else one file.
        QString open;
        bool list;
    };
    // The PDF tool follows from the files as a group. Two PDFs go to merge, two pictures to
    // images_to_pdf, two office files to from_office. These cases load with kShareKeys, which
    // lacks "pdf_tools", and still open the tools: run() does not ask whether the feature is
    // visible, so that choice has to be made before it is called.
    const Case cases[] = {
        {A::photoEditor, {u"a.jpg"_s}, u"/editor"_s, u"photo"_s, false},
        {A::videoEditor, {u"v.mp4"_s}, u"/editor"_s, u"video"_s, false},
        {A::sign, {u"a.pdf"_s}, u"/editor/sign"_s, {}, false},
        {A::viewPdf, {u"a.pdf"_s}, u"/editor/pdf"_s, {}, false},
        {A::pdfTools, {u"a.pdf"_s, u"b.pdf"_s}, u"/pdf-tools/merge"_s, {}, true},
        {A::pdfTools, {u"a.jpg"_s, u"b.png"_s}, u"/pdf-tools/images_to_pdf"_s, {}, true},
        {A::pdfTools, {u"a.docx"_s, u"b.xlsx"_s}, u"/pdf-tools/from_office"_s, {}, true},
        // One PDF, or files of mixed kinds: the hub with the first file.
        {A::pdfTools, {u"a.pdf"_s}, u"/pdf-tools"_s, {}, false},
        {A::pdfTools, {u"a.pdf"_s, u"b.jpg"_s}, u"/pdf-tools"_s, {}, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        const SharePayload p = stored(u"hand%1"_s.arg(++n), c.files);
        ShareTargetScreenState screen;
        QSignalSpy opened(&screen, &ShareTargetScreenState::openRequested);
        loadScreen(screen, u"/share?id="_s + p.id);
        // A hand-over is finished when run() returns, so the spy is read without waiting. The
        // targets that upload or prepare pages first need a wait instead.
        screen.run(int(c.action));
        ASSERT_EQ(opened.size(), 1) << n;
        EXPECT_EQ(opened[0][0].toString(), c.location) << n;
        const QVariantMap extra = opened[0][1].toMap();
        QVariantList sources;
        if (!c.open.isEmpty()) {
            EXPECT_EQ(extra[u"open"_s], c.open) << n;
            sources = {extra[u"source"_s]};
        } else {
            // The second argument has three forms: a map with "open" and "source" for the editor
            // hub, a map with a "files" list, or the map of a single file itself. All are brought
            // to one list here, so that path, name and order can be compared in the same way.
            sources = c.list ? extra[u"files"_s].toList() : QVariantList{extra};
        }
        ASSERT_EQ(sources.size(), c.list ? c.files.size() : 1) << n;
        for (qsizetype i = 0; i < sources.size(); ++i) {
            EXPECT_EQ(sources[i].toMap()[u"path"_s], p.files[std::size_t(i)].path) << n;
            EXPECT_EQ(sources[i].toMap()[u"name"_s], c.files[i]) << n;
        }
        EXPECT_FALSE(screen.busy());
    }

    // The story composer gets the picture without the text, or the text alone.
    SharePayload picture = stored(u"story1"_s, {u"a.jpg"_s});
    picture.text = u"Stok masuk"_s;
    await(ShareInbox::write(picture));
    SharePayload text;
    text.id = u"story2"_s;
    text.source = u"desktop"_s;
    text.text = u"  Rapat jam 3  "_s;
    await(ShareInbox::write(text));
    // A picture goes out with an empty caption although its payload has a text. A text alone goes
    // out with an empty path and unchanged, blanks at both ends included.
    for (const auto &[id, path, caption] :
         {std::tuple{u"story1"_s, picture.files[0].path, QString()},
          std::tuple{u"story2"_s, QString(), text.text}}) {
        ShareTargetScreenState screen;
        QSignalSpy story(&screen, &ShareTargetScreenState::storyRequested);
        loadScreen(screen, u"/share?id="_s + id);
        screen.run(int(A::status));
        ASSERT_EQ(story.size(), 1);
        EXPECT_EQ(story[0][0].toString(), path);
        EXPECT_EQ(story[0][1].toString(), caption);
    }
}

TEST_F(ShareScreensTest, TaskAndCopyTargetsTakeTheSharedText)
{
    SharePayload text;
    text.id = u"teks1"_s;
    text.source = u"desktop"_s;
    text.subject = u"  Rapat  "_s;
    text.text = u"Jam 3 di lantai 2 "_s;
    await(ShareInbox::write(text));
    ShareTargetScreenState screen;
    QSignalSpy task(&screen, &ShareTargetScreenState::taskPromptRequested);
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    loadScreen(screen, u"/share?id=teks1"_s);
    screen.run(int(A::task));
    ASSERT_EQ(task.size(), 1);
    // Subject and text are each trimmed and joined by a line break, which gives the task a first
    // line to be named by.
    EXPECT_EQ(task[0][0].toString(), u"Rapat\nJam 3 di lantai 2"_s);
    screen.run(int(A::copyText));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Teks disalin"_s);
    EXPECT_FALSE(toasts[0][1].toBool());
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        // The copy is the text exactly as it was shared: the blank at its end stays and the
        // subject is left out.
        EXPECT_EQ(clipboard->text(), text.text);
    }
}

TEST_F(ShareScreensTest, OcrAndPdfPresetsOpenTheirToolOrTheViewer)
{
    struct Case
    {
        QString preset;
        QStringList files;
        QSet<QString> keys;
        QString location;
        QString toast;
    };
    QSet<QString> withTools = kShareKeys;
    withTools.insert(u"pdf_tools"_s);
    QSet<QString> noScanner = kShareKeys;
    noScanner.remove(u"doc_scanner"_s);
    // With the tools, three PDFs go to OCR together, while one PDF with the "pdf" preset opens the
    // hub. Without the tools the same PDF opens in the viewer. The photo case fails for another
    // reason than the PDF case, a missing scanner key, but ends in the same toast.
    const Case cases[] = {
        {u"ocr"_s, {u"a.pdf"_s, u"b.pdf"_s, u"c.pdf"_s}, withTools, u"/pdf-tools/ocr"_s, {}},
        // Without the PDF tools the OCR of PDFs falls to the scan target, which takes photos only.
        {u"ocr"_s,
         {u"a.pdf"_s},
         kShareKeys,
         {},
         u"Scan → PDF tidak tersedia untuk berkas ini. Pilih tujuan lain."_s},
        {u"ocr"_s,
         {u"a.jpg"_s},
         noScanner,
         {},
         u"Scan → PDF tidak tersedia untuk berkas ini. Pilih tujuan lain."_s},
        {u"pdf"_s, {u"a.pdf"_s}, withTools, u"/pdf-tools"_s, {}},
        {u"pdf"_s, {u"a.pdf"_s}, kShareKeys, u"/editor/pdf"_s, {}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SharePayload p = stored(u"ocr%1"_s.arg(++n), c.files);
        p.action = c.preset;
        await(ShareInbox::write(p));
        ShareTargetScreenState screen;
        QSignalSpy opened(&screen, &ShareTargetScreenState::openRequested);
        QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
        loadScreen(screen, u"/share?id="_s + p.id, c.keys);
        // Waits for either signal and compares both afterwards. A case that ends the wrong way
        // then fails with the location or toast it got, not with a bare timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened.size() + toasts.size() > 0; }, 2000)) << n;
        EXPECT_EQ(opened.isEmpty() ? QString() : opened[0][0].toString(), c.location) << n;
        EXPECT_EQ(toasts.isEmpty() ? QString() : toasts[0][0].toString(), c.toast) << n;
        if (c.location == u"/pdf-tools/ocr"_s) {
            EXPECT_EQ(opened[0][1].toMap()[u"files"_s].toList().size(), 3);
        }
    }
}

TEST_F(ShareScreensTest, ScanPreparesPagesInOrderAndReviewsThoseMadeBeforeAFailure)
{
    // All three files begin as three bytes of text. The loop below saves real pictures over a.jpg
    // and c.jpg, and rusak.jpg stays undecodable, which is what makes the second page fail.
    const SharePayload p = stored(u"scan3"_s, {u"a.jpg"_s, u"rusak.jpg"_s, u"c.jpg"_s});
    // Plain grey photos: no page edge to find on them.
    for (const QString &name : {u"a.jpg"_s, u"c.jpg"_s}) {
        QImage image(200, 300, QImage::Format_RGB32);
        image.fill(QColor(128, 128, 128));
        ASSERT_TRUE(image.save(outside.filePath(name)));
    }
    ShareTargetScreenState screen;
    QStringList statuses;
    QObject::connect(&screen, &ShareTargetScreenState::statusChanged, &screen,
                     [&] { statuses.append(screen.status()); });
    QSignalSpy opened(&screen, &ShareTargetScreenState::openRequested);
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    loadScreen(screen, u"/share?id=scan3"_s);
    screen.run(int(ShareAction::scanToPdf));
    ASSERT_TRUE(opened.wait(10000));
    // Only the first three statuses are compared, since more may follow. Page 3/3 must never
    // appear: the work stops at the first picture that cannot be read and does not skip ahead to
    // c.jpg.
    EXPECT_EQ(statuses.mid(0, 3), (QStringList{u"Menyiapkan…"_s, u"Menyiapkan halaman 1/3"_s,
                                               u"Menyiapkan halaman 2/3"_s}));
    EXPECT_FALSE(statuses.contains(u"Menyiapkan halaman 3/3"_s));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_FALSE(screen.busy());

    // The pages do not travel in the location. It carries a ticket, and the pages are parked under
    // it until the scanner takes them. One page is there, from a.jpg, so a failure later in the
    // row does not cost the user what was ready.
    const QString ticket = velto::scanner::parkedScanTicket(opened[0][0].toString());
    ASSERT_FALSE(ticket.isEmpty()) << opened[0][0].toString().toStdString();
    const auto pages = velto::scanner::takeParkedScanPages(ticket);
    ASSERT_EQ(pages.size(), 1u);
    // The page is the scanner's own copy, its corners 2 % in from each edge.
    EXPECT_NE(pages[0]->path, p.files[0].path);
    EXPECT_TRUE(QFile::exists(pages[0]->path));
    // Corners are fractions of the width and height, going round from the top left. On the 200 by
    // 300 picture, 0.02 is 4 pixels from the side and 6 from the top.
    const velto::scanner::Quad inset{{0.02, 0.02}, {0.98, 0.02}, {0.98, 0.98}, {0.02, 0.98}};
    EXPECT_EQ(pages[0]->quad, inset);
}

TEST_F(ShareScreensTest, AiAboutFilesUploadsThemPrivatelyFirst)
{
    std::vector<std::string> visibility;
    bool fail = false;
    // The handler reads fail anew at each request, so setting it later changes the answers without
    // registering the handler again.
    backend.on("POST", u"/drive/api/files"_s, [&](const auto &request, auto responder) {
        for (const auto &part : request.multipart())
            if (part.name == "visibility")
                visibility.push_back(part.data.toStdString());
        if (fail)
            return responder.json(500, {{"error", "x"}});
        responder.json(200, {{"file", {{"id", "f1"}, {"name", "laporan.pdf"}}}});
    });
    stored(u"aifile1"_s, {u"laporan.pdf"_s});
    ShareTargetScreenState screen;
    QSignalSpy ai(&screen, &ShareTargetScreenState::driveAiRequested);
    loadScreen(screen, u"/share?id=aifile1"_s);
    screen.run(int(ShareAction::aiFile));
    EXPECT_TRUE(screen.busy());
    ASSERT_TRUE(ai.wait(5000));
    const QVariantList files = ai[0][0].toList();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toMap()[u"id"_s], u"f1"_s);
    // Checked before the failing run, whose requests add to the list as well. The single entry
    // shows that one upload was made and that it asked to be private.
    EXPECT_EQ(visibility, std::vector<std::string>{"private"});

    // Nothing uploaded: the failure is told and the AI chat stays shut.
    fail = true;
    // This spy starts after the first run, so it counts the toasts of the second one only. The ai
    // spy runs on from before, and its count must stay at 1.
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    screen.run(int(ShareAction::aiFile));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.busy(); }, 5000));
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Berkas gagal disiapkan. Periksa koneksi lalu coba lagi."_s);
    EXPECT_EQ(ai.size(), 1);
}

TEST_F(ShareScreensTest, ChatSheetListsWritableConversationsAndKeepsThePreselected)
{
    // A conversation without "canSend", like c1, counts as writable; only an explicit false, as on
    // c2, takes it out of the list.
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, Json::parse(R"({"conversations": [
        {"id": "c1", "name": "Ayu Lestari", "type": "direct"},
        {"id": "c2", "name": "Pengumuman", "type": "group", "canSend": false},
        {"id": "c3", "name": "Tim Gudang", "type": "group", "canSend": true}]})"));
    ShareChatPickState pick;
    // The preselected c9 is counted at once, before the list has arrived, and it is not in the
    // list when it comes. It stays picked, and because no label was given either, it is shown
    // under the general name "Percakapan".
    pick.start(u""_s, false, u"c9"_s, u""_s);
    EXPECT_EQ(pick.pickedCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pick.loading(); }, 5000));
    QStringList names;
    for (const QVariant &row : pick.rows())
        names.append(row.toMap()[u"name"_s].toString());
    EXPECT_EQ(names, (QStringList{u"Ayu Lestari"_s, u"Tim Gudang"_s}));
    EXPECT_EQ(pick.picked()[0].toMap()[u"name"_s], u"Percakapan"_s);
    // A text share needs a text to send.
    EXPECT_FALSE(pick.canSend());
    pick.setCaption(u"halo"_s);
    EXPECT_TRUE(pick.canSend());
    pick.toggle(u"c3"_s);
    // The label shows a number from two conversations on. With c9 and c3 picked it reads "(2)";
    // once c9 is dropped, one is left and the number goes.
    EXPECT_EQ(pick.sendLabel(), u"Kirim (2)"_s);
    pick.toggle(u"c9"_s);
    EXPECT_EQ(pick.sendLabel(), u"Kirim"_s);
    pick.setQuery(u"  ZZZ "_s);
    EXPECT_TRUE(pick.rows().isEmpty());
    EXPECT_EQ(pick.emptyText(), u"Tidak ditemukan"_s);
}

TEST_F(ShareScreensTest, TheScreenAndItsSheetsLoadWithoutWarnings)
{
    SharePayload p = stored(u"view1"_s, {u"laporan.pdf"_s, u"a.png"_s, u"b.png"_s});
    // Real pictures in place of the three bytes of text: QML's Image warns about a file it cannot
    // decode, and this test ends by asking for no warnings.
    for (const QString &picture : {u"a.png"_s, u"b.png"_s}) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(outside.filePath(picture)));
    }
    p.text = u"Cek https://velto.id/stok dan https://velto.id/rak serta https://x.id/3"_s;
    p.subject = u"Stok"_s;
    await(ShareInbox::write(p));
    backend.onJson("GET", u"/chat/api/conversations"_s, 200,
                   Json::parse(R"({"conversations": [{"id": "c1", "name": "Ayu"}]})"));
    backend.onJson("GET", u"/drive/api/auth/me"_s, 200, {{"user", {{"role", "viewer"}}}});
    // The screen is made by QML here and not by loadScreen(), so the keys go in through the set
    // shared by the process.
    velto::core::VisibleFeatures::instance().setKeys(
        QStringList(kShareKeys.begin(), kShareKeys.end()));
    for (const int width : {420, 1280}) {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Share/ShareTargetScreen.qml"_s),
                             {QSize(width, 800), {{u"location"_s, u"/share?id=view1"_s}}}));
        QObject *screen = qml.root();
        ASSERT_TRUE(
            qml.waitFor([&] { return screen->property("location").toString().size() > 0; }));
        qml.keepScreenshot(u"share-screen-%1"_s.arg(width));
        // A trip receipt wears the attendance accent of the palette in use, not the brand orange.
        for (const bool dark : {false, true}) {
            velto::core::VeltoColors::use(dark);
            QColor tone;
            // invokeMethod finds a function by its exact argument types. toneOf is called with
            // QString and QColor, so it has to declare these types in QML, while ask, called
            // below, takes plain variants. Changing either signature makes the call fail at run
            // time, not at build time.
            ASSERT_TRUE(QMetaObject::invokeMethod(screen, "toneOf", Q_RETURN_ARG(QColor, tone),
                                                  Q_ARG(QString, u"attendance"_s)));
            EXPECT_EQ(tone.rgba(), dark ? 0xFFFF6A3DU : 0xFFE23C12U) << dark;
        }
        // The palette is shared by the process. Without this line the sheet below, and the tests
        // that run later in it, would start with the dark one.
        velto::core::VeltoColors::use(false);
        // The sheets open over it without complaint.
        QMetaObject::invokeMethod(qml.find(u"shareChatSheet"_s), "ask", Q_ARG(QVariant, u""_s),
                                  Q_ARG(QVariant, true), Q_ARG(QVariant, u""_s),
                                  Q_ARG(QVariant, u""_s));
        QTest::qWait(300);
        qml.keepScreenshot(u"share-chat-%1"_s.arg(width));
        EXPECT_TRUE(qml.noWarnings()) << width;
    }
}

// A plain TEST: naming the stored file needs no back-end, inbox or tokens, so the fixture is left
// out.
TEST(ShareDriveSheet, StoredNamesKeepTheExtension)
{
    // The extension is added only to a name that has none. A dot anywhere is enough to leave the
    // name alone, as in "v1.2 final", and an original without an extension, such as README, has
    // none to give.
    EXPECT_EQ(ShareDrivePickState::fixExt(u"Laporan Mei"_s, u"a.pdf"_s), u"Laporan Mei.pdf"_s);
    EXPECT_EQ(ShareDrivePickState::fixExt(u"v1.2 final"_s, u"a.pdf"_s), u"v1.2 final"_s);
    EXPECT_EQ(ShareDrivePickState::fixExt(u"catatan"_s, u"README"_s), u"catatan"_s);
    ShareDrivePickState sheet;
    // A name of blanks counts as no name and gives an empty map. Otherwise the map goes from the
    // file's path to its new name, trimmed first and then given the extension: " Mei " becomes
    // "Mei.pdf".
    EXPECT_TRUE(sheet.namesFor(u"/p/a.pdf"_s, u"a.pdf"_s, u"  "_s).isEmpty());
    EXPECT_EQ(sheet.namesFor(u"/p/a.pdf"_s, u"a.pdf"_s, u" Mei "_s),
              (QVariantMap{{u"/p/a.pdf"_s, u"Mei.pdf"_s}}));
    EXPECT_EQ(sheet.uploadLabel(1), u"Unggah"_s);
    EXPECT_EQ(sheet.uploadLabel(3), u"Unggah 3 berkas"_s);
}

TEST_F(ShareScreensTest, SharedStickersGoToTheStickerImportWithTheirPaths)
{
    const SharePayload p = stored(u"stk1"_s, {u"a.webp"_s, u"b.webp"_s});
    ShareTargetScreenState screen;
    QSignalSpy opened(&screen, &ShareTargetScreenState::openRequested);
    QSignalSpy unavailable(&screen, &ShareTargetScreenState::unavailableRequested);
    loadScreen(screen, u"/share?id=stk1"_s);
    screen.run(static_cast<int>(velto::share::ShareAction::sticker));
    EXPECT_EQ(unavailable.size(), 0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0], u"/chat/stickers/import"_s);
    // Stickers are handed over as plain path strings under "paths", not as the maps with path and
    // name that the editors and PDF tools get, and they keep the order of the share.
    const QStringList paths = opened[0][1].toMap().value(u"paths"_s).toStringList();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_TRUE(paths[0].endsWith(u"a.webp"_s));
    EXPECT_TRUE(paths[1].endsWith(u"b.webp"_s));
}

// Picking a conversation far down the chat sheet's list leaves the list where it was.
TEST_F(ShareScreensTest, APickFarDownTheChatSheetKeepsTheListWhereItWas)
{
    // Thirty rows are more than a window 900 high can show, so the list has somewhere to scroll
    // to.
    velto::core::Json conversations = velto::core::Json::array();
    for (int i = 0; i < 30; ++i)
        conversations.push_back({{"id", "c" + std::to_string(i)},
                                 {"name", "Percakapan " + std::to_string(i)},
                                 {"type", "direct"}});
    backend.onJson("GET", u"/chat/api/conversations"_s, 200, {{"conversations", conversations}});
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(R"(
import QtQuick
import QtQuick.Controls
import Velto.Share

Item {
    width: 800
    height: 900
    ShareChatSheet {
        id: sheet
        objectName: "sheet"
        parent: Overlay.overlay
        Component.onCompleted: sheet.ask("", true, "", "")
    }
}
)",
                               {QSize(800, 900), {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.property(u"sheet"_s, "opened").toBool(); }));
    QQuickItem *list = nullptr;
    // Both conditions are needed before scrolling: the rows must have arrived, and the content
    // must be taller than the list. Otherwise the jump to the end would move nothing and the
    // position compared later would be 0.
    ASSERT_TRUE(qml.waitFor([&] {
        list = qml.item(u"shareChatList"_s);
        return list && list->property("count").toInt() == 30 &&
               list->property("contentHeight").toReal() > list->height();
    }));
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    const qreal at = list->property("contentY").toReal();
    ASSERT_GT(at, 0);
    QQuickItem *row = nullptr;
    // A ListView creates rows only around the visible part, so c28, the last but one, can be found
    // only after the jump to the end.
    ASSERT_TRUE(qml.waitFor([&] { return (row = qml.item(u"shareChatRow-c28"_s)); }));
    ASSERT_TRUE(qml.click(row));
    ASSERT_TRUE(qml.waitFor([&] { return qml.property(u"sheet"_s, "pickedCount").toInt() == 1; }));
    // Lets changes that the pick has posted to the event loop reach the list before its position
    // is read. Read too early, the old position would pass even if the list jumped a moment later.
    QCoreApplication::processEvents();
    EXPECT_NEAR(list->property("contentY").toReal(), at, 1);
    // Looked up again, because updating the rows may have replaced the item that was clicked; the
    // old pointer must not be used from here on.
    QQuickItem *now = qml.item(u"shareChatRow-c28"_s);
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->property("picked").toBool());
    // At the keyboard, Return on a row picks it again as a click does.
    now->forceActiveFocus();
    QTest::keyClick(static_cast<QWindow *>(qml.window()), Qt::Key_Return);
    EXPECT_EQ(qml.property(u"sheet"_s, "pickedCount").toInt(), 0);
    EXPECT_TRUE(qml.noWarnings());
}

// A task from a long text sends its first 2000 characters and says so with a way to the tasks;
// a note takes at most 200 characters of the subject as its title and opens in its editor.
TEST_F(ShareScreensTest, ATaskAndANoteKeepTheirLengthLimits)
{
    backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                   {{"success", true}, {"data", {{"id", "u1"}, {"name", "Dewi"}}}});
    std::string sentText;
    backend.on("POST", u"/center/api/v1/office/tasks/quick"_s,
               [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   sentText = request.json().value("text", "");
                   r.json(200, {{"success", true}, {"data", {{"id", "t-1"}}}});
               });
    SharePayload text;
    text.id = u"teks2"_s;
    text.source = u"desktop"_s;
    // The order of trimming and cutting shows in the result. Trimmed first, 250 letters are cut to
    // 200. Cut first, the two leading blanks would use up two places and only 198 letters would be
    // left.
    text.subject = u"  "_s + QString(250, u'j') + u" "_s;
    text.text = QString(2500, u'x');
    await(ShareInbox::write(text));
    ShareTargetScreenState screen;
    QSignalSpy toasts(&screen, &ShareTargetScreenState::toastRequested);
    QSignalSpy opened(&screen, &ShareTargetScreenState::openRequested);
    loadScreen(screen, u"/share?id=teks2"_s);

    screen.createTask(text.text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    // The text is plain ASCII, so the byte count of the std::string equals the number of
    // characters: 2000 of the 2500 were sent.
    EXPECT_EQ(sentText.size(), 2000u);
    EXPECT_EQ(toasts[0][0].toString(), u"Tugas dibuat"_s);
    EXPECT_FALSE(toasts[0][1].toBool());
    EXPECT_EQ(toasts[0][2].toString(), u"Lihat"_s);
    EXPECT_EQ(toasts[0][3].toString(), u"/office/tasks"_s);

    screen.run(int(A::note));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 5000));
    const QString location = opened[0][0].toString();
    ASSERT_TRUE(location.startsWith(u"/notes/note_"_s)) << location.toStdString();
    // Cutting off the 7 characters of "/notes/" leaves the note's id, which is percent-encoded in
    // the route and has to be decoded before the store can find it.
    const auto note = velto::notes::NotesStore::note(
        QUrl::fromPercentEncoding(location.mid(int(std::strlen("/notes/"))).toLatin1()));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->title, QString(200, u'j'));
    // Only the title is limited: all 2500 characters arrive in the body, and the subject is not
    // repeated there.
    EXPECT_EQ(note->body, text.text);
}

} // namespace

// While a target runs, the close button stays in sight but disabled, no way back leaves the
// screen, and the status bar runs in the brand orange; once it ends, a way back works again.
TEST_F(ShareScreensTest, WhileATargetRunsTheScreenCannotBeLeft)
{
    // The handler keeps the responder and does not answer. The upload stays open for as long as
    // the test wants to look at the busy screen, and ends when the test answers it further down.
    std::optional<velto::test::Responder> upload;
    backend.on("POST", u"/drive/api/files"_s,
               [&](const auto &, velto::test::Responder responder) { upload = responder; });
    stored(u"busy1"_s, {u"a.pdf"_s});
    velto::core::VisibleFeatures::instance().setKeys(
        QStringList(kShareKeys.begin(), kShareKeys.end()));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Share/ShareTargetScreen.qml"_s),
                         {QSize(800, 800), {{u"location"_s, u"/share?id=busy1"_s}}}));
    // The state object inside the QML screen is driven directly, without going through the storage
    // sheet, while the effects are read from the items on the screen.
    auto *state = qobject_cast<ShareTargetScreenState *>(qml.find(u"shareTargetState"_s));
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return !state->loading() && state->found(); }));
    // The signal is named as a string because it belongs to a type made in QML, which has no C++
    // member to point at.
    QSignalSpy closed(qml.root(), SIGNAL(closeRequested()));
    QQuickItem *bar = qml.item(u"shareAppBar"_s);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isEnabled());

    state->saveToDrive(u"/"_s, u"Workspace"_s, false, {});
    ASSERT_TRUE(qml.waitFor([&] { return upload.has_value(); }));
    ASSERT_TRUE(state->busy());
    EXPECT_TRUE(bar->property("canGoBack").toBool());
    EXPECT_FALSE(bar->isEnabled());
    // Escape, Alt+Left and the mouse's back button all ask the window's layers first.
    EXPECT_TRUE(velto::core::BackLayers::closeTop());
    QQuickItem *track = qml.item(u"shareStatusTrack"_s);
    QQuickItem *fill = qml.item(u"shareStatusFill"_s);
    ASSERT_TRUE(track && fill);
    EXPECT_TRUE(track->isVisible());
    EXPECT_EQ(track->height(), 6);
    EXPECT_EQ(fill->property("color").value<QColor>().rgba(), 0xFFFF451AU);
    qml.keepScreenshot(u"share-busy"_s);

    // Answering ends the upload, and the screen then closes by itself. The checks after it show
    // that the bar and the way back are free again.
    upload->json(200, {{"file", {{"id", "f1"}, {"name", "a.pdf"}}}});
    ASSERT_TRUE(closed.wait(5000));
    EXPECT_FALSE(state->busy());
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_FALSE(velto::core::BackLayers::closeTop());
    EXPECT_TRUE(qml.noWarnings());
}

// The storage sheet as a person uses it: the space a viewer may not write to cannot be chosen,
// a folder chosen in the tree names the row until the space changes, and a folder list that
// arrives after the sheet was dismissed opens nothing.
TEST_F(ShareScreensTest, TheStorageSheetOffersOnlyTheSpacesTheUserMayWriteTo)
{
    // Read at each request, so changing it further down gives the next opening of the sheet other
    // rights.
    std::string role = "viewer";
    backend.on("GET", u"/drive/api/auth/me"_s, [&](const auto &, velto::test::Responder r) {
        r.json(200, {{"user", {{"role", role}}}});
    });
    // Holds back the answer to the folder list, so the test can decide whether it arrives before
    // or after the sheet is closed.
    std::optional<velto::test::Responder> folders;
    backend.on("GET", u"/drive/api/folders"_s,
               [&](const auto &, velto::test::Responder r) { folders = r; });
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(R"(
import QtQuick
import QtQuick.Controls
import Velto.Share

Item {
    width: 800
    height: 900
    ShareDriveSheet {
        id: sheet
        objectName: "sheet"
        property var answer: null
        parent: Overlay.overlay
        fileCount: 1
        firstPath: "/p/laporan.pdf"
        firstName: "laporan.pdf"
        payloadSummary: "laporan.pdf"
        payloadSize: "3 B"
        onFinished: value => sheet.answer = value
    }
}
)",
                               {QSize(800, 900), {}}));
    QObject *sheet = qml.find(u"sheet"_s);
    // The row is looked up at each call, since the sheet may make its items anew. As long as there
    // is none, the title is empty and a waiting test tries again.
    const auto folderTitle = [&] {
        QQuickItem *row = qml.item(u"shareDriveFolder"_s);
        return row ? row->property("title").toString() : QString();
    };
    const auto openSheet = [&] {
        QMetaObject::invokeMethod(sheet, "ask");
        return qml.waitFor([&] {
            QQuickItem *row = qml.item(u"shareDriveFolder"_s);
            return sheet->property("opened").toBool() && row && row->isVisible();
        });
    };

    // A viewer: the personal space, and the workspace segment is disabled.
    ASSERT_TRUE(openSheet());
    // The segments are named by the value of isPrivate: "segment_false" is the workspace and
    // "segment_true" the personal space.
    QQuickItem *workspace = qml.item(u"segment_false"_s);
    ASSERT_NE(workspace, nullptr);
    EXPECT_FALSE(workspace->isEnabled());
    EXPECT_EQ(folderTitle(), u"Ruang pribadi"_s);
    qml.keepScreenshot(u"share-drive-viewer"_s);
    // A folder list that comes after the sheet was dismissed opens no folder tree.
    QObject *place = qml.find(u"shareDrivePlace"_s);
    ASSERT_NE(place, nullptr);
    // Waiting for this signal gives the check a firm moment. The list has then arrived although
    // the sheet is closed, and a tree that wrongly opened would be seen. Checking earlier would
    // prove nothing.
    QSignalSpy ready(place, SIGNAL(foldersReady()));
    ASSERT_TRUE(qml.click(qml.item(u"shareDriveFolder"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return folders.has_value(); }));
    QMetaObject::invokeMethod(sheet, "close");
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    folders->json(200, {{"folders", Json::array()}});
    // Cleared so that the next wait for has_value() sees the second folder request and not the one
    // already answered.
    folders.reset();
    ASSERT_TRUE(ready.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(qml.property(u"folderTreeSheet"_s, "visible").toBool());

    // An editor starts in the workspace; a chosen folder names the row until the space changes.
    role = "editor";
    ASSERT_TRUE(openSheet());
    // The sheet opens before the answer about the role is in, so the row has to be waited for and
    // not read at once.
    ASSERT_TRUE(qml.waitFor([&] { return folderTitle() == u"Workspace"_s; }));
    // The segments are made anew with the user's rights.
    workspace = qml.item(u"segment_false"_s);
    ASSERT_NE(workspace, nullptr);
    EXPECT_TRUE(workspace->isEnabled());
    ASSERT_TRUE(qml.click(qml.item(u"shareDriveFolder"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return folders.has_value(); }));
    folders->json(200, {{"folders", Json::array({{{"id", 7}, {"name", "Arsip"}}})}});
    QQuickItem *arsip = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        arsip = qml.item(u"treeRow_Arsip"_s);
        return qml.property(u"folderTreeSheet"_s, "opened").toBool() && arsip;
    }));
    ASSERT_TRUE(qml.click(arsip));
    ASSERT_TRUE(qml.waitFor([&] { return folderTitle() == u"Arsip"_s; }));
    // A folder belongs to its space. Switching to the personal space drops "Arsip", and switching
    // back gives the root of the workspace, not the folder chosen before.
    ASSERT_TRUE(qml.click(qml.item(u"segment_true"_s)));
    EXPECT_EQ(folderTitle(), u"Ruang pribadi"_s);
    ASSERT_TRUE(qml.click(workspace));
    EXPECT_EQ(folderTitle(), u"Workspace"_s);

    qml.item(u"shareDriveName"_s)->setProperty("text", u"Mei"_s);
    ASSERT_TRUE(qml.click(qml.item(u"shareDriveUpload"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("answer").isNull(); }));
    const QVariant raw = sheet->property("answer");
    // A value kept in a QML var property can reach C++ wrapped in a QJSValue, which toMap() on the
    // variant would not open. Both forms are brought to a map here.
    const QVariantMap answer =
        raw.canConvert<QJSValue>() ? raw.value<QJSValue>().toVariant().toMap() : raw.toMap();
    // The root and not "Arsip", because the space was changed in between. The four fields are the
    // ones saveToDrive() takes, in its order: folder, label, private or not, and the new names by
    // path.
    EXPECT_EQ(answer[u"folder"_s], u"/"_s);
    EXPECT_EQ(answer[u"label"_s], u"Workspace"_s);
    EXPECT_EQ(answer[u"isPrivate"_s], false);
    EXPECT_EQ(answer[u"names"_s].toMap(), (QVariantMap{{u"/p/laporan.pdf"_s, u"Mei.pdf"_s}}));
    EXPECT_TRUE(qml.noWarnings());
}
