/*
 * Checks how a chat profile is loaded, edited, saved and given a new photo, with a fake backend
 * standing in for the server. Each fixture test calls loaded() first, then drives the profile
 * state and reads its properties, the recorded requests and one list of toasts. The photo tests go
 * from picker to crop signal, crop state and upload, and follow the temporary files until they are
 * gone. The last tests need no backend: they feed two-coloured pictures straight to the crop
 * function and look at single pixels.
 */
#include "core/app_paths.h"
#include "core/platform/camera.h"
#include "core/platform/file_picker.h"
#include "features/chat/avatar_crop_screen_state.h"
#include "features/chat/chat_shell.h"
#include "features/chat/my_chat_profile_screen_state.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::AvatarCropScreenState;
using velto::chat::ChatShell;
using velto::chat::MyChatProfileScreenState;
using velto::core::Json;

namespace {

// Serves as the answer to the profile request and also as the reply to a successful photo upload.
const Json kMe =
    Json::parse(R"({"user": {"id": "me", "name": "Dewi Contoh", "currentStatus": "Di lapangan",
    "bio": "Halo", "username": "dewi", "phone": "0812", "email": "dewi@contoh.id",
    "position": "Staf", "department": "Keuangan"}})");

class MyChatProfileTest : public velto::chat::test::ChatFixture
{
protected:
    MyChatProfileTest()
    {
        // Only a default: a test that registers the same route again gets its own answer for the
        // requests that follow.
        backend.onJson("GET", u"/chat/api/me"_s, 200, kMe);
        // Both kinds of toast go into one list, so the "bad " prefix is what tells a failure from
        // a notice in the assertions.
        ChatShell::instance().errorToast = [this](const QString &t) { toasts << u"bad "_s + t; };
        ChatShell::instance().infoToast = [this](const QString &t) { toasts << t; };
        ChatShell::instance().open = [this](const QString &l) { opened << l; };
    }
    ~MyChatProfileTest() override
    {
        // The shell outlives the test and its callbacks capture this fixture, so they are dropped
        // here. The picker is cleared for the same reason: tests point it at a local variable.
        ChatShell::instance() = {};
        velto::core::FilePicker::setInstance(nullptr);
    }

    // Creates a fresh state and runs the event loop until loading ends, for at most five seconds.
    // An answer meant for this first load has to be registered before the call.
    void loaded()
    {
        state = std::make_unique<MyChatProfileScreenState>(*api);
        state->load();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isLoading(); }, 5000));
    }

    // A picture of its own in the test's folder: left half red, right half blue, w × h.
    QString picture(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The width w - w / 2 also covers an odd size: for w = 5 the blue part starts at 2 and is
        // 3 wide. The painter is a temporary, so it has finished with the image before the save.
        QPainter(&image).fillRect(w / 2, 0, w - w / 2, h, Qt::blue);
        // The name comes from the size alone, so two pictures of 300 × 300 are the same file,
        // written twice.
        const QString path = env.path(u"foto_%1x%2.png"_s.arg(w).arg(h));
        image.save(path);
        return path;
    }

    std::unique_ptr<MyChatProfileScreenState> state;
    QStringList toasts;
    QStringList opened;
};

QString rowValue(const QVariantList &rows, int i)
{
    return rows.at(i).toMap().value(u"value"_s).toString();
}

TEST_F(MyChatProfileTest, LoadFillsTheFieldsAndTheAccountCard)
{
    loaded();
    EXPECT_EQ(state->name(), u"Dewi Contoh"_s);
    EXPECT_EQ(state->status(), u"Di lapangan"_s);
    EXPECT_EQ(state->bio(), u"Halo"_s);
    EXPECT_EQ(state->shownName(), u"Dewi Contoh"_s);
    EXPECT_TRUE(state->avatarUrl().contains(u"/chat/api/avatars/me"_s));
    const QVariantList rows = state->accountRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0).toMap().value(u"label"_s).toString(), u"Username"_s);
    EXPECT_EQ(rowValue(rows, 0), u"@dewi"_s);
    EXPECT_EQ(rowValue(rows, 1), u"0812"_s);
    EXPECT_EQ(rowValue(rows, 2), u"dewi@contoh.id"_s);
    // Position and department share one row, joined by a dot; the next test covers the case where
    // both are empty.
    EXPECT_EQ(rowValue(rows, 3), u"Staf · Keuangan"_s);
}

TEST_F(MyChatProfileTest, AUserWithoutAccountDataShowsDashesAndAFailedLoadItsText)
{
    // Two kinds of nothing are mixed here: username, phone, email and position are absent, while
    // department is an empty string. Both must end as a dash, and the joined fourth row as a
    // single dash without its separator.
    backend.onJson("GET", u"/chat/api/me"_s, 200,
                   Json::parse(R"({"user": {"id": "me", "name": "Dewi", "department": ""}})"));
    loaded();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rowValue(state->accountRows(), i), u"—"_s) << i;

    // The same state loads a second time, so the name from the first answer is there to be kept
    // when this one fails.
    backend.onJson("GET", u"/chat/api/me"_s, 500, {{"error", "Server sibuk"}});
    state->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isLoading(); }, 5000));
    EXPECT_EQ(state->errorText(), u"Server sibuk"_s);
    // The fields keep what they held.
    EXPECT_EQ(state->name(), u"Dewi"_s);
}

TEST_F(MyChatProfileTest, FieldsStopAtTheirLimitsAndAnEmptyStatusReadsAvailable)
{
    loaded();
    // Each text is longer than its limit, 130 against 120, 150 against 140 and 1200 against 1000,
    // and must be cut rather than refused.
    state->setName(QString(130, u'a'));
    state->setStatus(QString(150, u'b'));
    state->setBio(QString(1200, u'c'));
    EXPECT_EQ(state->name().size(), 120);
    EXPECT_EQ(state->status().size(), 140);
    EXPECT_EQ(state->bio().size(), 1000);
    EXPECT_EQ(state->statusPill(), QString(140, u'b'));
    // A status of blanks alone counts as empty, so the pill falls back to its default word.
    state->setStatus(u"   "_s);
    EXPECT_EQ(state->statusPill(), u"Tersedia"_s);
}

TEST_F(MyChatProfileTest, ANameShorterThanTwoCharactersIsRefusedAndNothingIsSent)
{
    loaded();
    // The middle name has five characters but only one after trimming, which shows that the
    // minimum applies to the trimmed text.
    for (const QString &name : {u"A"_s, u"  A  "_s, u""_s}) {
        state->setName(name);
        state->save();
        // Read straight after save() without running the event loop: the refusal happens inside
        // the call.
        EXPECT_FALSE(state->isSaving());
    }
    EXPECT_EQ(toasts, QStringList(3, u"bad Nama minimal 2 karakter."_s));
    EXPECT_EQ(backend.count("PATCH", u"/chat/api/me/profile"_s), 0);
}

TEST_F(MyChatProfileTest, SaveSendsAllThreeTrimmedFieldsSoAnEmptyStatusClearsIt)
{
    loaded();
    // The reply has no currentStatus, so the status must be empty afterwards, not the "Di
    // lapangan" that was loaded.
    backend.onJson("PATCH", u"/chat/api/me/profile"_s, 200,
                   Json::parse(R"({"user": {"id": "me", "name": "Dewi C", "bio": "Baru"}})"));
    state->setName(u"  Dewi C "_s);
    state->setStatus(u""_s);
    state->setBio(u" Baru "_s);
    state->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isSaving(); }, 5000));
    const auto &requests = backend.requests();
    const auto sent = std::find_if(requests.begin(), requests.end(),
                                   [](const auto &r) { return r.method == "PATCH"; });
    ASSERT_NE(sent, requests.end());
    // Compared as text, so the order of the keys counts too. The empty status has to be present as
    // "": leaving the key out would not tell the server to clear it.
    EXPECT_EQ(sent->body, R"({"name":"Dewi C","currentStatus":"","bio":"Baru"})");
    EXPECT_EQ(toasts, QStringList{u"Profil tersimpan"_s});
    EXPECT_EQ(state->shownName(), u"Dewi C"_s);
    EXPECT_EQ(state->status(), u""_s);
}

TEST_F(MyChatProfileTest, AFailedSaveKeepsWhatTheUserTyped)
{
    loaded();
    backend.onJson("PATCH", u"/chat/api/me/profile"_s, 422, {{"error", "Nama sudah dipakai"}});
    state->setName(u"Nama Baru"_s);
    state->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isSaving(); }, 5000));
    EXPECT_EQ(toasts, QStringList{u"bad Nama sudah dipakai"_s});
    // name() is the edited field and shownName() the last name the server confirmed, so a refused
    // save moves them apart.
    EXPECT_EQ(state->name(), u"Nama Baru"_s);
    EXPECT_EQ(state->shownName(), u"Dewi Contoh"_s);
}

TEST_F(MyChatProfileTest, ThePhotoIsPickedCroppedUploadedAndEveryCopyIsRemoved)
{
    loaded();
    velto::core::FakeFilePicker picker;
    velto::core::FilePicker::setInstance(&picker);
    // Each inner list answers one call of pickPhoto.
    picker.answers = {QStringList{picture(900, 600)}};
    QSignalSpy crop(state.get(), &MyChatProfileScreenState::cropRequested);
    state->pickPhoto(u"gallery"_s);
    // The signal may have arrived before the wait begins, and wait() only notices a new one, so
    // the count is checked first.
    ASSERT_TRUE(crop.size() > 0 || crop.wait(5000));
    const QString picked = crop.at(0).at(0).toString();
    ASSERT_TRUE(QFile::exists(picked));

    AvatarCropScreenState cropper;
    cropper.setPath(picked);
    QSignalSpy done(&cropper, &AvatarCropScreenState::finished);
    cropper.done(0, 0, 1);
    // No waiting here: the cropper has to write its file and emit finished within done().
    ASSERT_EQ(done.size(), 1);
    const QString cropped = done.at(0).at(0).toString();
    EXPECT_TRUE(cropped.startsWith(velto::core::AppPaths::privateTempDir() + u"/avatar_"_s));
    EXPECT_EQ(QImageReader(cropped).size(), QSize(512, 512));
    // The cropped photo, in the private folder, is the user's alone.
    EXPECT_EQ(QFile::permissions(cropped) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    // Registered before cropFinished(), because that call starts the upload.
    backend.onJson("POST", u"/chat/api/me/avatar"_s, 200, kMe);
    state->cropFinished(cropped);
    // The picked file goes at once, as the upload needs only the cropped one; that one is removed
    // by the time the upload has succeeded.
    EXPECT_FALSE(QFile::exists(picked));
    // The version starts at 0 and rises only when an upload succeeds, so it marks the end of the
    // whole path.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state->photoVersion() == 1; }, 5000));
    EXPECT_FALSE(state->isUploading());
    EXPECT_FALSE(QFile::exists(cropped));
    EXPECT_EQ(toasts, QStringList{u"Foto profil diperbarui"_s});
    const auto &requests = backend.requests();
    const auto upload = std::find_if(requests.begin(), requests.end(),
                                     [](const auto &r) { return r.method == "POST"; });
    ASSERT_NE(upload, requests.end());
    ASSERT_EQ(upload->multipart().size(), 1u);
    EXPECT_EQ(upload->multipart().front().name, "file");
    // A PNG file starts with these four bytes, so the picture was sent as PNG data and not as a
    // path or text.
    EXPECT_TRUE(upload->multipart().front().data.startsWith("\x89PNG"));
}

TEST_F(MyChatProfileTest, LeavingTheCropOrAFailedUploadChangesNothingButRemovesTheFiles)
{
    loaded();
    velto::core::FakeFilePicker picker;
    velto::core::FilePicker::setInstance(&picker);
    picker.answers = {QStringList{picture(300, 300)}, QStringList{picture(300, 300)}};
    QSignalSpy crop(state.get(), &MyChatProfileScreenState::cropRequested);
    state->pickPhoto(u"gallery"_s);
    ASSERT_TRUE(crop.size() > 0 || crop.wait(5000));
    // An empty path means that the user left the crop: nothing is uploaded, yet the picked file
    // still has to go.
    state->cropFinished({});
    EXPECT_FALSE(QFile::exists(crop.at(0).at(0).toString()));
    EXPECT_FALSE(state->isUploading());

    backend.onJson("POST", u"/chat/api/me/avatar"_s, 500, {{"error", "Gagal mengunggah"}});
    state->pickPhoto(u"gallery"_s);
    // The spy still holds the signal of the first pick, so the second one is at index 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return crop.size() == 2; }, 5000));
    AvatarCropScreenState cropper;
    cropper.setPath(crop.at(1).at(0).toString());
    QSignalSpy done(&cropper, &AvatarCropScreenState::finished);
    cropper.done(0, 0, 1);
    ASSERT_EQ(done.size(), 1);
    const QString cropped = done.at(0).at(0).toString();
    state->cropFinished(cropped);
    // A failed upload leaves the version at 0, so the toast is the sign to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    EXPECT_EQ(toasts, QStringList{u"bad Gagal mengunggah"_s});
    EXPECT_FALSE(state->isUploading());
    EXPECT_EQ(state->photoVersion(), 0);
    EXPECT_FALSE(QFile::exists(cropped));
}

TEST_F(MyChatProfileTest, WithoutACameraItSaysSoAndAFileOutsideThePrivateFolderIsNotSent)
{
    loaded();
    // No camera on this computer: said as a failure, no photo was taken.
    velto::core::FakeCamera camera;
    camera.present = false;
    velto::core::Camera::setInstance(&camera);
    state->pickPhoto(u"camera"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    // The fake is a local variable and the fixture's destructor resets only the picker, so the
    // camera is cleared here.
    velto::core::Camera::setInstance(nullptr);
    EXPECT_EQ(toasts, QStringList{u"bad "_s + velto::core::PickerUnavailableError::cameraText()});

    const QString foreign = picture(100, 100);
    // Refused at once, before any request could start.
    state->cropFinished(foreign);
    EXPECT_EQ(backend.count("POST", u"/chat/api/me/avatar"_s), 0);
    // A file that is refused is not the state's to delete, unlike the crop files in the tests
    // above.
    EXPECT_TRUE(QFile::exists(foreign));
}

// What the crop square shows, drawn from a picture whose left half is red and right half blue.
struct CropCase
{
    const char *what;
    QSize picture;
    // x, y, width and height as fractions of the centred square. For 1200 × 400 the square spans x
    // 400 to 800, so {0.5, 0.5, 0.5, 0.5} is x 600 to 800 and y 200 to 400, all blue.
    QRectF part;
    QColor left;  // the colour at the output's left edge, middle height
    QColor right; // at its right edge
};

class CropSquareTest : public ::testing::TestWithParam<CropCase>
{};

TEST_P(CropSquareTest, ShowsThePartOfTheCentredSquareAt512Pixels)
{
    const CropCase &c = GetParam();
    QImage image(c.picture, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(c.picture.width() / 2, 0, c.picture.width(), c.picture.height(),
                              Qt::blue);
    const QImage out = AvatarCropScreenState::cropSquare(image, c.part);
    EXPECT_EQ(out.size(), QSize(512, 512)) << c.what;
    // Unzoomed, the colours meet at output column 256: in the wide picture x = 600 lies 200 of 400
    // pixels into the square. Columns 10 and 500 are well away from that border.
    EXPECT_EQ(out.pixelColor(10, 256), c.left) << c.what;
    EXPECT_EQ(out.pixelColor(500, 256), c.right) << c.what;
}

// The last two cases go out of range. A part 1.6 wide is held to the whole square, and one
// starting at 0.9 with width 0.5 is moved back to start at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CropSquareTest,
    ::testing::Values(
        // A wide picture shows its centred square: both halves, nothing of its far edges.
        CropCase{"wide, no zoom", {1200, 400}, {0, 0, 1, 1}, Qt::red, Qt::blue},
        CropCase{"tall, no zoom", {400, 1200}, {0, 0, 1, 1}, Qt::red, Qt::blue},
        // Zoomed in twice, the left half of the square.
        CropCase{"zoom 2 at the left", {1200, 400}, {0, 0, 0.5, 0.5}, Qt::red, Qt::red},
        CropCase{"zoom 2 at the right", {1200, 400}, {0.5, 0.5, 0.5, 0.5}, Qt::blue, Qt::blue},
        // Smaller than the square is not possible, and a pan cannot leave the square.
        CropCase{"zoom below one", {1200, 400}, {-0.3, -0.3, 1.6, 1.6}, Qt::red, Qt::blue},
        CropCase{"pan past the edge", {1200, 400}, {0.9, 0, 0.5, 0.5}, Qt::blue, Qt::blue}));

TEST(CropSquare, ZoomStopsAtSixTimes)
{
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A black block of 1/12 of the side at the top left corner.
    QPainter(&image).fillRect(0, 0, 50, 50, Qt::black);
    // Asked for 12 times, six are given: the block fills half of the output.
    const QImage out = AvatarCropScreenState::cropSquare(image, QRectF(0, 0, 1.0 / 12, 1.0 / 12));
    // Six times leaves 600 / 6 = 100 pixels, and the 50 pixel block covers output 0 to 256: 200 is
    // inside, 400 outside. At twelve times the block would fill the output and the second check
    // would fail.
    EXPECT_EQ(out.pixelColor(200, 200), QColor(Qt::black));
    EXPECT_EQ(out.pixelColor(400, 400), QColor(Qt::white));
}

} // namespace
