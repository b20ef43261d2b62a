/*
 * Follows a photo from the hub's picker through the editor to the export offer, and checks the
 * tables around that path: what kind a stored file is, which sources and extensions an editor
 * takes, how routes and captured files are read, and what a finished video may become. The photo
 * case swaps the global file picker and the studio link's function for fakes and puts both back.
 * The other cases call plain functions and wait for nothing.
 */
#include "features/editor/editor_hub.h"
#include "features/editor/editor_open.h"
#include "features/editor/editor_studio_link.h"

#include "core/platform/file_picker.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::editor;
using velto::core::Json;

namespace {

QStringList hubKeys(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap().value(u"key"_s).toString();
    return out;
}

QStringList hubLabels(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap().value(u"label"_s).toString();
    return out;
}

QString g_hubEditedInput;

// The studio's stand-in: the edit comes back as a PNG of its own.
QCoro::Task<std::optional<QString>> hubEditAsPng(QString path, bool askQuality)
{
    // The path is noted only when the quality question is asked for, so the comparison below
    // checks the flag as well: false would leave an empty string.
    g_hubEditedInput = askQuality ? path : QString();
    co_return u"/tmp/velto-foto-hub.png"_s;
}

TEST(EditorHubTest, AGalleryPhotoIsEditedAsPickedAndOfferedUnderItsOwnName)
{
    velto::core::FakeFilePicker picker;
    picker.answers = {{u"/home/ayu/Gambar/Liburan.jpg"_s}};
    velto::core::FilePicker::setInstance(&picker);
    StudioLink &link = StudioLink::instance();
    const auto studio = link.editPhoto;
    link.editPhoto = hubEditAsPng;

    EditorOpenState state;
    QSignalSpy exports(&state, &EditorOpenState::exportRequested);
    state.choose(u"photo"_s, u"gallery"_s);
    // The signal may already have been sent when choose returns; waiting then would look for a
    // second one and lose the full five seconds.
    if (exports.isEmpty())
        exports.wait(5000);
    // Restored before the first ASSERT, which returns from the test on failure and would leave
    // later tests with the fakes, one of them a dead local.
    link.editPhoto = studio;
    velto::core::FilePicker::setInstance(nullptr);

    ASSERT_EQ(picker.requests.size(), 1u);
    ASSERT_EQ(picker.requests[0].filters.size(), 1u);
    EXPECT_TRUE(picker.requests[0].filters[0].extensions.contains(u"jpg"_s));
    // The studio gets the chosen file, not a copy named after the moment of picking.
    EXPECT_EQ(g_hubEditedInput, u"/home/ayu/Gambar/Liburan.jpg"_s);
    ASSERT_EQ(exports.size(), 1);
    const QList<QVariant> &offer = exports.front();
    EXPECT_EQ(offer[0].toString(), u"/tmp/velto-foto-hub.png"_s);
    // Base name of the picked photo, " (edit)", then the ending of the edited file: Liburan.jpg
    // and a png result give "Liburan (edit).png".
    EXPECT_EQ(offer[1].toString(), u"Liburan (edit).png"_s);
    EXPECT_EQ(offer[2].toMap().value(u"name"_s).toString(), u"Liburan.jpg"_s);
    EXPECT_EQ((QList<bool>{offer[3].toBool(), offer[4].toBool(), offer[5].toBool()}),
              (QList<bool>{true, false, true}))
        << "post allowed, no sign, a media file";
}

TEST(EditorHubTest, StoredFilesCountAsTheKindsTheirNameOrTypeSay)
{
    struct Case
    {
        const char *name;
        const char *mime;
        bool image, office, pdf, video;
    };
    const Case cases[] = {
        {"SCAN.PDF", "application/octet-stream", false, false, true, false},
        {"logo.svg", "image/svg+xml", false, false, false, false},
        {"anim.gif", "image/gif", false, false, false, false},
        {"foto.webp", "application/octet-stream", true, false, false, false},
        {"kamera", "image/jpeg", true, false, false, false},
        {"Laporan.docx", "", false, true, false, false},
        {"rekap.CSV", "text/csv", false, true, false, false},
        {"klip.MOV", "", false, false, false, true},
        {"rekaman", "video/webm", false, false, false, true},
        {"catatan.txt", "text/plain", false, false, false, false},
    };
    // An image type is not enough: svg and gif count as nothing here. A known ending wins over a
    // generic type, a type serves when the name has no ending, and rekap.CSV is office in spite of
    // its text type.
    for (const Case &c : cases) {
        const EditorKinds kinds = editorKinds(Json{{"name", c.name}, {"mime", c.mime}});
        EXPECT_EQ(kinds.image, c.image) << c.name;
        EXPECT_EQ(kinds.office, c.office) << c.name;
        EXPECT_EQ(kinds.pdf, c.pdf) << c.name;
        EXPECT_EQ(kinds.video, c.video) << c.name;
    }
    // Neither name nor type: nothing.
    const EditorKinds none = editorKinds(Json::object());
    EXPECT_FALSE(none.image || none.office || none.pdf || none.video);
}

TEST(EditorHubTest, TheSourceSheetOffersWhatEachEditorTakes)
{
    EXPECT_EQ(hubLabels(editorSourceChoices(u"pdf"_s)),
              (QStringList{u"Dari perangkat"_s, u"Dari VelDrive"_s}));
    EXPECT_EQ(hubKeys(editorSourceChoices(u"sign"_s)), (QStringList{u"device"_s, u"drive"_s}));
    EXPECT_EQ(hubLabels(editorSourceChoices(u"photo"_s)),
              (QStringList{u"Ambil foto"_s, u"Dari galeri"_s, u"Dari VelDrive"_s}));
    EXPECT_EQ(hubLabels(editorSourceChoices(u"video"_s)),
              (QStringList{u"Rekam video"_s, u"Dari galeri"_s, u"Dari VelDrive"_s}));
    EXPECT_EQ(editorDriveExtensions(u"sign"_s), QStringList{u"pdf"_s});
    EXPECT_EQ(editorDriveExtensions(u"photo"_s),
              (QStringList{u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s}));
    EXPECT_EQ(editorDriveExtensions(u"video"_s),
              (QStringList{u"mp4"_s, u"mov"_s, u"m4v"_s, u"webm"_s}));
    EXPECT_EQ(editorKindOfMenuKey(u"editpdf"_s), u"pdf"_s);
    EXPECT_EQ(editorKindOfMenuKey(u"editphoto"_s), u"photo"_s);
    // A key that is not recognised falls to video instead of giving an empty kind.
    EXPECT_EQ(editorKindOfMenuKey(u"anything"_s), u"video"_s);
}

TEST(EditorHubTest, RoutesAndCapturedNames)
{
    EXPECT_EQ(EditorHubUi::kindOfLocation(u"/editor"_s), QString());
    EXPECT_EQ(EditorHubUi::kindOfLocation(u"/editor/sign"_s), u"sign"_s);
    // The part after /editor/ is the kind, with the query cut off; the same word under another
    // root gives nothing.
    EXPECT_EQ(EditorHubUi::kindOfLocation(u"/editor/pdf?x=1"_s), u"pdf"_s);
    EXPECT_EQ(EditorHubUi::kindOfLocation(u"/pdf-tools/sign"_s), QString());
    // A camera's file is named by its base name, whichever separator the path uses.
    EXPECT_EQ(capturedFileName(u"/tmp/velto/IMG_0001.jpg"_s), u"IMG_0001.jpg"_s);
    EXPECT_EQ(capturedFileName(u"C:\\Kamera\\VID_7.mp4"_s), u"VID_7.mp4"_s);
    EXPECT_EQ(capturedFileName(u"foto.jpg"_s), u"foto.jpg"_s);
    EXPECT_EQ(hubKeys(EditorHubUi::cards()),
              (QStringList{u"sign"_s, u"pdf"_s, u"pdftools"_s, u"scan"_s, u"photo"_s, u"collage"_s,
                           u"video"_s}));
}

TEST(EditorHubTest, TheFinishedVideoSheetFollowsLengthAndCover)
{
    VideoEditResult trimmed;
    trimmed.file = u"/tmp/Rapat.mp4"_s;
    trimmed.trimStart = 5;
    trimmed.trimEnd = 100; // 95 seconds: too long for a reel
    EXPECT_EQ(hubKeys(videoReadyChoices(trimmed)), (QStringList{u"post"_s, u"drive"_s}));
    // Length is end minus start: 95 - 5 = 90 seconds still admits a reel, while 100 - 5 = 95 did
    // not. The cover row comes from the cover set below.
    trimmed.trimEnd = 95; // 90 seconds
    trimmed.muted = true;
    trimmed.overlays = {TextOverlay{}, TextOverlay{}};
    trimmed.cover = u"/tmp/sampul.jpg"_s;
    EXPECT_EQ(hubKeys(videoReadyChoices(trimmed)),
              (QStringList{u"reel"_s, u"post"_s, u"drive"_s, u"cover"_s}));
    // Two blank overlays still count as two texts.
    EXPECT_EQ(videoReadyLine(trimmed), u"90.0 dtk · bisu · 2 teks. Potong/teks diterapkan saat "
                                       u"diputar di VeChat (tanpa render ulang)."_s);
}

} // namespace
