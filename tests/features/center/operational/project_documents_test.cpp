/*
 * Checks the project documents screen at two levels. Plain tests call the free helpers in `ops`
 * that turn a file name, a link or a document's JSON into a type, title, address, icon or delete
 * text. Fixture tests run a real `ProjectDocumentsState` against a fake backend: permissions are
 * loaded first, then the list route is answered, and only then does the test act on the state.
 * Results are read from the state's signals, from the requests the backend recorded and from the
 * fake launcher. The same helpers show up again in the forms, which prefill and clean their fields
 * with them.
 */
#include "features/center/operational/project_documents.h"

#include "core/clock.h"
#include "core/platform/file_picker.h"
#include "core/platform/launcher.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/project_documents_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/center/center_fixture.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FormPageState;
using velto::center::ProjectDocumentsState;
using velto::core::Json;
using velto::test::memberTexts;
namespace ops = velto::center::operational;

namespace {

TEST(ProjectDocuments, GuessesTheTypeFromTheName)
{
    struct Case
    {
        const char16_t *name;
        bool image;
        const char16_t *type;
    };
    // The type comes from words in the name first and from the kind of file after that. "Denah
    // lantai 2.pdf" is a drawing because of its first word, while "site.dwg" is one by extension
    // alone. The image flag matters when the name says nothing: "scan.bin" becomes "foto" only
    // through it, and "IMG_0001.HEIC" gets there by its upper-case extension with the flag off.
    // What matches nothing, such as "data.csv", ends as "lainnya".
    const Case cases[] = {
        {u"Kontrak_Kerja_2024.pdf", false, u"kontrak"},
        {u"Perjanjian kerja sama.docx", false, u"kontrak"},
        {u"Rekap anggaran.xlsx", false, u"rab"},
        // The plain substring rule comes before the picture rule.
        {u"grab_receipt.png", false, u"rab"},
        {u"Denah lantai 2.pdf", false, u"gambar"},
        {u"site.dwg", false, u"gambar"},
        {u"IMG_0001.HEIC", false, u"foto"},
        {u"scan.bin", true, u"foto"},
        {u"data.csv", false, u"lainnya"},
        {u"SPK-03.pdf", false, u"spk"},
        {u"Berita serah terima.pdf", false, u"bast"},
        {u"Faktur Maret.pdf", false, u"invoice"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ops::guessDocType(QString::fromUtf16(c.name), c.image),
                  QString::fromUtf16(c.type))
            << QString::fromUtf16(c.name).toStdString();
}

TEST(ProjectDocuments, TitleFromNameAndLinks)
{
    // Only the last extension is cut, so ".final" stays, and a run of underscores or hyphens
    // becomes a single space.
    EXPECT_EQ(ops::titleFromName(u"Laporan__Mingguan--v2.final.pdf"_s),
              u"Laporan Mingguan v2.final"_s);
    EXPECT_EQ(ops::titleFromName(u"README"_s), u"README"_s);
    // The leading dot counts as the start of the extension, which leaves nothing for a title.
    EXPECT_EQ(ops::titleFromName(u".env"_s), QString());
    // Titles are cut at 200 characters; here 300 go in.
    EXPECT_EQ(ops::titleFromName(QString(300, u'a')).size(), 200);

    // An address without a scheme is trimmed and gets https, but an explicit http is kept and not
    // upgraded. The result is an optional: another scheme, or a scheme with no host after it,
    // gives no value.
    EXPECT_EQ(ops::normaliseLink(u"  docs.example.com/a "_s), u"https://docs.example.com/a"_s);
    EXPECT_EQ(ops::normaliseLink(u"http://x.example/p?q=1"_s), u"http://x.example/p?q=1"_s);
    for (const QString &bad : {u"ftp://x.example/a"_s, u"https://"_s, u"javascript://x"_s})
        EXPECT_FALSE(ops::normaliseLink(bad)) << bad.toStdString();

    // Stricter than `normaliseLink`: clipboard text must already carry its scheme and hold no
    // inner space, so that ordinary copied text is not offered as a link. A refusal is an empty
    // string here, not an empty optional.
    EXPECT_EQ(ops::clipboardLink(u" https://a.example/x \n"_s), u"https://a.example/x"_s);
    EXPECT_EQ(ops::clipboardLink(u"https://a.example/x y"_s), QString());
    EXPECT_EQ(ops::clipboardLink(u"a.example/x"_s), QString());
}

TEST(ProjectDocuments, GlyphsAndDeleteMessages)
{
    struct Case
    {
        const char *json;
        const char16_t *icon;
    };
    // The source "link" beats the MIME type, so a linked PNG still shows the link icon. For the
    // others the MIME type or the extension decides, in either letter case, and the source
    // "veldrive" gives the cloud only when "x.bin" tells nothing more. An upload with neither name
    // nor type gets the generic file icon.
    const Case cases[] = {
        {R"({"source": "link", "mime_type": "image/png"})", u"link"},
        {R"({"source": "upload", "mime_type": "image/jpeg"})", u"image"},
        {R"({"source": "upload", "file_name": "A.PDF"})", u"picture_as_pdf"},
        {R"({"source": "upload", "file_name": "rekap.ods"})", u"table_chart"},
        {R"({"source": "upload", "mime_type": "application/vnd.ms-presentation"})", u"slideshow"},
        {R"({"source": "upload", "file_name": "surat.rtf"})", u"description"},
        {R"({"source": "upload", "file_name": "foto.7z"})", u"folder_zip"},
        {R"({"source": "veldrive", "file_name": "x.bin"})", u"cloud"},
        {R"({"source": "upload"})", u"insert_drive_file"},
    };
    // `docGlyph` returns a pair; only its first member, the icon name, is compared.
    for (const Case &c : cases)
        EXPECT_EQ(ops::docGlyph(Json::parse(c.json)).first, QString::fromUtf16(c.icon)) << c.json;

    // The second sentence depends on the source: an upload loses its stored file with the entry, a
    // VelDrive file survives, and a link has no file to mention.
    EXPECT_EQ(ops::deleteDocumentMessage({{"title", "Denah"}, {"source", "link"}}),
              u"\"Denah\" akan dihapus dari projek."_s);
    EXPECT_EQ(ops::deleteDocumentMessage({{"title", "Kontrak"}, {"source", "upload"}}),
              u"\"Kontrak\" akan dihapus dari projek. Berkas yang diunggah ikut terhapus."_s);
    EXPECT_EQ(ops::deleteDocumentMessage({{"title", "RAB"}, {"source", "veldrive"}}),
              u"\"RAB\" akan dihapus dari projek. File aslinya di VelDrive tetap aman."_s);
}

// Signs in and puts fake pickers and launchers in place of the platform ones, so that a test can
// queue the chosen files and read what would have been opened.
class ProjectDocumentsTest : public velto::test::ApiTest
{
protected:
    ProjectDocumentsTest() : center(*client)
    {
        signIn();
        velto::core::FilePicker::setInstance(&picker);
        velto::core::Launcher::setInstance(&launcher);
    }
    // The instances are global pointers to members of this fixture. The destructor body runs
    // before members are destroyed, so clearing them here keeps the pointers from outliving the
    // fakes.
    ~ProjectDocumentsTest() override
    {
        velto::core::FilePicker::setInstance(nullptr);
        velto::core::Launcher::setInstance(nullptr);
    }

    // Call this before `open`: it waits until the session is loaded, so the state is built with
    // its permissions already known.
    void grant(const std::vector<std::string> &permissions)
    {
        backend.onJson(
            "GET", u"/center/api/v1/auth/me"_s, 200,
            {{"success", true}, {"data", {{"user", {{"id", 101}}}, {"permissions", permissions}}}});
        velto::test::await(center.loadSession());
    }

    ProjectDocumentsState *open(const char *answer)
    {
        // The route has to exist before the project id is set, because setting the id starts the
        // load.
        backend.onJson("GET", kBase, 200, Json::parse(answer));
        auto *state = new ProjectDocumentsState(center, &owner);
        // The slash in the id is deliberate: it must reach the server as "p%2F1", as in `kBase`,
        // or the request would hit another path and the wait below would run out.
        state->setProjectId(u"p/1"_s);
        // An empty placeholder marks the end of loading. A timeout is recorded as a failure but
        // the state is still returned, so the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([state] { return state->placeholder().isEmpty(); }, 5000));
        return state;
    }

    // The last request of the method (a reload may follow a post).
    velto::test::RecordedRequest last(const QByteArray &method) const
    {
        const auto &requests = backend.requests();
        // Walks backwards to find the newest match; if the method was never used, a
        // default-constructed request comes back and the comparisons on it fail.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == method)
                return *it;
        return {};
    }

    static QStringList headers(const ProjectDocumentsState &state)
    {
        return memberTexts(state.groups(), u"header"_s);
    }

    const QString kBase = u"/center/api/v1/operational/projects/p%2F1/documents"_s;
    CenterApi center;
    velto::core::FakeFilePicker picker;
    velto::core::FakeLauncher launcher;
    // Parent of the states made in `open`. Being declared last it is destroyed first, so the
    // states go while `center` and the fakes still exist.
    QObject owner;
};

TEST_F(ProjectDocumentsTest, GroupsChipsAndTheOtherTypeFallback)
{
    grant({"operational:project_document:view"});
    auto *state = open(R"({"success": true, "data": [
        {"id": 1, "title": "K1", "doc_type": "kontrak"}, {"id": 2, "title": "F1", "doc_type": "foto"},
        {"id": 3, "title": "K2", "doc_type": "kontrak"}, {"id": 4, "title": "X", "doc_type": "notulen"},
        {"id": 5, "title": "K3", "doc_type": "kontrak"}]})");
    // The total counts all five rows, the chips below add up to four, and the groups to five
    // again, since "notulen" is counted only under the "LAINNYA" header.
    EXPECT_EQ(state->allLabel(), u"Semua · 5"_s);
    // An unknown type joins no chip, but is grouped under "Lainnya".
    EXPECT_EQ(memberTexts(state->chips(), u"label"_s),
              (QStringList{u"Kontrak · 3"_s, u"Foto · 1"_s}));
    EXPECT_EQ(headers(*state), (QStringList{u"KONTRAK · 3"_s, u"FOTO · 1"_s, u"LAINNYA · 1"_s}));
    state->setFilter(u"lainnya"_s);
    // The chip of the filter stays with its count 0, and the unknown type is not "lainnya".
    EXPECT_EQ(memberTexts(state->chips(), u"label"_s),
              (QStringList{u"Kontrak · 3"_s, u"Foto · 1"_s, u"Lainnya · 0"_s}));
    EXPECT_TRUE(state->groups().isEmpty());
    // An empty type filter uses the wording for "no documents yet"; a search without hits has its
    // own title, as the next test shows.
    EXPECT_EQ(state->empty().value(u"title"_s), u"Belum ada dokumen"_s);
    EXPECT_EQ(state->empty().value(u"action"_s), false);
}

TEST_F(ProjectDocumentsTest, SearchReloadsAndAnOldAnswerIsDropped)
{
    grant({"operational:project_document:view", "operational:project_document:create"});
    auto *state = open(R"({"success": true, "data": []})");
    EXPECT_TRUE(state->chips().isEmpty());
    // With the create right and no search, the empty view offers its action.
    EXPECT_EQ(state->empty().value(u"action"_s), true);
    std::vector<velto::test::Responder> held;
    // Replaces the route set by `open` and keeps each responder, so the test can choose the order
    // of the answers.
    backend.on("GET", kBase, [&](const auto &, velto::test::Responder r) { held.push_back(r); });
    state->setSearch(u" kontrak "_s);
    state->setSearch(u"zzz"_s);
    ASSERT_EVENTUALLY_EQ(held.size(), std::size_t(2));
    EXPECT_EQ(backend.requests().last().query.queryItemValue(u"search"_s), u"zzz"_s);
    // The newer search is answered first, with no rows. The older answer then brings one row,
    // which would appear if the state took whichever answer came last.
    held[1].json(200, Json::parse(R"({"success": true, "data": []})"));
    held[0].json(200, Json::parse(R"({"success": true, "data": [{"id": 1, "title": "K"}]})"));
    // Nothing visible happens when an answer is dropped, so there is no condition to wait for; a
    // short pause gives it time to arrive.
    QTest::qWait(50);
    EXPECT_EQ(state->shownCount(), 0);
    EXPECT_EQ(state->empty().value(u"title"_s), u"Tidak ada dokumen yang cocok"_s);
    EXPECT_EQ(state->empty().value(u"action"_s), false);
}

TEST_F(ProjectDocumentsTest, OpensEachSourceItsWayAndMenusFollowRights)
{
    grant({"operational:project_document:view"});
    auto *state = open(R"J({"success": true, "data": [
        {"id": "l", "title": "Kosong", "source": "link", "url": ""},
        {"id": "j", "title": "Skrip", "source": "link", "url": "javascript:alert(1)"},
        {"id": "v", "title": "Drive", "source": "veldrive", "veldrive_file_id": ""},
        {"id": "u", "title": "Tanpa", "source": "upload", "download_url": ""},
        {"id": "i", "title": "Foto", "source": "upload", "mime_type": "image/png",
         "download_url": "files/projects/1/a.png"},
        {"id": "p", "title": "Kontrak", "source": "upload", "file_name": "k.pdf",
         "mime_type": "application/pdf", "download_url": "/api/v1/files/projects/1/k.pdf"}]})J");
    QSignalSpy toasts(state, &ProjectDocumentsState::toast);
    QSignalSpy images(state, &ProjectDocumentsState::imageRequested);
    QSignalSpy downloads(state, &ProjectDocumentsState::downloadRequested);
    // The first four ids are refused with one toast each, in this order; "i" goes to the image
    // viewer and "p" to the download. The exact counts below also prove that no document takes two
    // ways at once.
    for (const char16_t *id : {u"l", u"j", u"v", u"u", u"i", u"p"})
        state->open(QString::fromUtf16(id));
    ASSERT_EQ(toasts.size(), 4);
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_EQ(toasts[0][0].toString(), u"Tautan kosong."_s);
    EXPECT_EQ(toasts[1][0].toString(),
              u"Tautan ini tidak dapat dibuka. Hanya tautan http atau https yang didukung."_s);
    EXPECT_EQ(toasts[2][0].toString(), u"File VelDrive tidak ditemukan."_s);
    EXPECT_EQ(toasts[3][0].toString(), u"Berkas tidak tersedia."_s);
    ASSERT_EQ(images.size(), 1);
    // A relative path is passed on as it stands, whereas the next document loses its leading
    // "/api/v1": "/api/v1/files/projects/1/k.pdf" becomes "/files/projects/1/k.pdf".
    EXPECT_EQ(images[0][0].toMap().value(u"path"_s), u"files/projects/1/a.png"_s);
    ASSERT_EQ(downloads.size(), 1);
    EXPECT_EQ(downloads[0][0].toMap().value(u"path"_s), u"/files/projects/1/k.pdf"_s);
    EXPECT_EQ(downloads[0][0].toMap().value(u"fileName"_s), u"k.pdf"_s);
    // Without edit and delete rights: the open entry and the source's own one.
    EXPECT_EQ(memberTexts(state->menu(u"p"_s), u"label"_s),
              (QStringList{u"Buka"_s, u"Unduh / bagikan"_s}));
    EXPECT_EQ(memberTexts(state->menu(u"l"_s), u"label"_s),
              (QStringList{u"Buka tautan"_s, u"Salin tautan"_s}));
}

TEST_F(ProjectDocumentsTest, AFileOnAnotherHostIsFetchedWithoutTheToken)
{
    grant({"operational:project_document:view"});
    // The same test server under another host name: not the program's own host.
    const QString foreign =
        backend.address(u"/elsewhere/k.pdf"_s).replace(u"127.0.0.1"_s, u"localhost"_s);
    // The optional separates "not requested yet" from "requested without the header", which
    // arrives as an empty byte array.
    std::optional<QByteArray> authorization;
    backend.onRaw("GET", u"/elsewhere/k.pdf"_s,
                  [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                      authorization = request.header("authorization");
                      r.bytes(200, "%PDF-1.4\n", "application/pdf");
                  });
    const std::string answer = R"({"success": true, "data": [{"id": "p", "title": "K",
        "source": "upload", "file_name": "k.pdf", "download_url": ")" +
                               foreign.toStdString() + R"("}]})";
    auto *state = open(answer.c_str());
    QSignalSpy downloads(state, &ProjectDocumentsState::downloadRequested);
    state->download(u"p"_s);
    ASSERT_EVENTUALLY_TRUE(authorization.has_value());
    EXPECT_TRUE(authorization->isEmpty());
    // A file from another host is handed to the launcher once fetched and does not go through
    // `downloadRequested`.
    ASSERT_EVENTUALLY_EQ(launcher.opened.size(), std::size_t(1));
    EXPECT_EQ(downloads.size(), 0);
}

TEST_F(ProjectDocumentsTest, UploadChecksTheSizeFirstAndSendsTheFields)
{
    grant({"operational:project_document:view", "operational:project_document:create"});
    auto *state = open(R"({"success": true, "data": []})");
    QSignalSpy toasts(state, &ProjectDocumentsState::toast);
    QSignalSpy forms(state, &ProjectDocumentsState::formRequested);
    // One byte over the limit, with a path that does not exist: the refusal must come from the
    // given size alone, before the file is touched. The size shown is rounded, hence "50.0 MB"
    // against a limit of 50 MB.
    state->uploadForm(u"/nope"_s, u"big.pdf"_s, ops::kMaxDocumentBytes + 1, false, false);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Ukuran file 50.0 MB melebihi batas 50 MB."_s);
    EXPECT_EQ(forms.size(), 0);

    // Must stay in scope until the upload is done, as its destructor deletes the directory and the
    // file in it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Kontrak_Sewa-2027.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    // Closing flushes the nine bytes, so the size read from disk gives the "9 B" in the subtitle.
    file.close();
    picker.answers.push_back({path});
    state->addFrom(u"file"_s);
    ASSERT_EVENTUALLY_EQ(forms.size(), 1);
    auto *form = forms[0][0].value<FormPageState *>();
    EXPECT_EQ(forms[0][1].toMap().value(u"subtitle"_s), u"Unggah · 9 B"_s);
    EXPECT_EQ(form->submitLabel(), u"Unggah"_s);
    // Title and type are prefilled from the file name, by the same rules as in the helper tests
    // above.
    EXPECT_EQ(form->textOf(u"title"_s), u"Kontrak Sewa 2027"_s);
    EXPECT_EQ(form->values().value(u"doc_type"_s), u"kontrak"_s);
    // Only POST is replaced; the GET route from `open` still serves the reload that follows an
    // upload.
    backend.onJson("POST", kBase, 201, {{"success", true}, {"data", Json::object()}});
    form->submit();
    ASSERT_EVENTUALLY_EQ(backend.count("POST", kBase), 1);
    const auto parts = last("POST").multipart();
    QStringList names;
    for (const auto &part : parts)
        names << QString::fromUtf8(part.name);
    // No notes part when the note is empty.
    EXPECT_EQ(names, (QStringList{u"title"_s, u"doc_type"_s, u"file"_s}));
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[1][0].toString(), u"Dokumen diunggah"_s);
}

TEST_F(ProjectDocumentsTest, LinkFormNormalisesAndRefusesOtherSchemes)
{
    grant({"operational:project_document:view", "operational:project_document:create"});
    auto *state = open(R"({"success": true, "data": []})");
    QSignalSpy forms(state, &ProjectDocumentsState::formRequested);
    // The inner space makes the text unfit as a link, so the form opens with an empty address
    // instead of a broken one.
    state->linkForm(u"https://a.example/x y"_s);
    ASSERT_EQ(forms.size(), 1);
    auto *form = forms[0][0].value<FormPageState *>();
    EXPECT_EQ(form->textOf(u"url"_s), QString());
    EXPECT_EQ(forms[0][1].toMap().value(u"subtitle"_s),
              u"Google Drive, SharePoint, situs instansi, dll."_s);
    form->edit(u"title"_s, u"Denah"_s);
    form->edit(u"url"_s, u"ftp://a.example/x"_s);
    form->submit();
    ASSERT_EVENTUALLY_TRUE(!form->submitError().isEmpty());
    EXPECT_TRUE(form->submitError().startsWith(u"Alamat tautan tidak valid. Contoh: https://"_s));
    // The bad scheme is caught in the program; no request has left.
    EXPECT_EQ(backend.count("POST", kBase), 0);
    backend.onJson("POST", kBase, 201, {{"success", true}, {"data", Json::object()}});
    // The same form accepts a corrected address and a second submit after a refusal.
    form->edit(u"url"_s, u"docs.example.com/denah"_s);
    form->submit();
    ASSERT_EVENTUALLY_EQ(backend.count("POST", kBase), 1);
    // The address is normalised on sending. An empty note is sent as null here, while the
    // multipart upload leaves the part out.
    EXPECT_EQ(last("POST").json(),
              Json::parse(R"({"title": "Denah", "doc_type": "lainnya", "source": "link",
                  "url": "https://docs.example.com/denah", "notes": null})"));
}

} // namespace
