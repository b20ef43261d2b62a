/*
 * Runs the real drive client against the demo storage and checks that listings, uploads, trash and
 * statistics agree with one another. The fixture signs in and installs the demo drive, then a test
 * sends requests through the client and waits for the answers. Steps of one test build on each
 * other through the demo's state, so their order matters. GoogleTest builds a new fixture per
 * test, which gives the next one its own world object.
 */
#include "features/drive/drive_api.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"
#include "tools/demo_backend/demo_drive.h"
#include "tools/demo_backend/demo_world.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveApi;
using velto::drive::DriveFilesQuery;
using velto::test::await;

namespace {

const QString kDriveDataDir = QString::fromUtf8(VELTO_DEMO_DATA_DIR);

// The demo storage under the real storage client: what a listing holds follows the query and
// what the user did before.
class DemoDriveTest : public velto::test::ApiTest
{
protected:
    DemoDriveTest() : world(std::make_shared<velto::demo::DemoWorld>()), api(*client)
    {
        signIn();
        velto::demo::installDemoDrive(backend, world, kDriveDataDir);
    }

    // Keeps the order of the reply, so comparing with a QStringList checks sorting as well as
    // content. A file without a name becomes an empty string and still counts.
    QStringList names(DriveFilesQuery query)
    {
        QStringList out;
        const Json reply = await(api.files(std::move(query)));
        for (const Json &f : reply["files"])
            out << QString::fromStdString(f.value("name", ""));
        return out;
    }

    std::shared_ptr<velto::demo::DemoWorld> world;
    DriveApi api;
};

TEST_F(DemoDriveTest, ListingFollowsFolderSearchScopeAndTrash)
{
    DriveFilesQuery top;
    top.folder = u"/"_s;
    // Without the recursive flag only files directly in the root are expected, not those of its
    // folders.
    EXPECT_EQ(names(top), (QStringList{u"Notulen Rapat Tim.txt"_s, u"Presentasi Kuartal.pptx"_s,
                                       u"Arsip Kontrak 2025.zip"_s}));
    DriveFilesQuery all;
    all.folder = u"/"_s;
    all.recursive = true;
    all.category = u"image"_s;
    // The field photos of the gallery are images of the workspace as well.
    const QStringList images = names(all);
    EXPECT_TRUE(images.contains(u"Denah Gudang Baru.jpg"_s));
    EXPECT_TRUE(images.contains(u"Pengecoran lantai 1.png"_s));
    EXPECT_FALSE(images.contains(u"Rekap Kehadiran Desember.pdf"_s));
    DriveFilesQuery search;
    // Upper case on purpose: the search has to find names such as "Denah Gudang Baru.jpg"
    // regardless of case.
    search.q = u"GUDANG"_s;
    search.recursive = true;
    EXPECT_EQ(names(search).size(), 2);
    DriveFilesQuery trash;
    trash.trash = true;
    EXPECT_EQ(names(trash), QStringList{u"Draf Lama.docx"_s});
    DriveFilesQuery mine;
    mine.isPrivate = true;
    mine.recursive = true;
    mine.folder = u"/"_s;
    EXPECT_EQ(names(mine), QStringList{u"Rencana Cuti Pribadi.md"_s});

    // The storage strip over the workspace counts the files the workspace holds, its folders'
    // included, and not the personal space's.
    DriveFilesQuery workspace;
    workspace.folder = u"/"_s;
    workspace.recursive = true;
    const Json dashboard = await(api.dashboard());
    // The fallbacks differ (-1 and -2), so a count missing on both sides cannot pass as equal.
    EXPECT_EQ(dashboard["stats"].value("files", -1),
              await(api.files(workspace)).value("total", -2));
    EXPECT_EQ(dashboard["providers"][0].value("files", -1), dashboard["stats"].value("files", -2));
}

TEST_F(DemoDriveTest, UploadsTrashAndStatisticsShareOneStore)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"baru.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("halo");
    // Closing flushes the buffered bytes to disk before the upload reads the file by its path.
    file.close();
    const Json first =
        await(api.upload(file.fileName(), u"baru.txt"_s, u"/"_s, u"one_1_a"_s, u"workspace"_s));
    // Repeats the upload with identical arguments: it has to be reported as a duplicate and return
    // the first file's id.
    const Json again =
        await(api.upload(file.fileName(), u"baru.txt"_s, u"/"_s, u"one_1_a"_s, u"workspace"_s));
    EXPECT_FALSE(first["duplicate"].get<bool>());
    EXPECT_TRUE(again["duplicate"].get<bool>());
    EXPECT_EQ(first["file"]["id"], again["file"]["id"]);
    // Baseline taken after both uploads; trashing must lower it by one and restoring must bring it
    // back.
    const int files = await(api.dashboard())["stats"]["files"].get<int>();

    const QString id = QString::fromStdString(first["file"]["id"].get<std::string>());
    await(api.trash(id));
    EXPECT_EQ(await(api.dashboard())["stats"]["files"].get<int>(), files - 1);
    await(api.restore(id));
    EXPECT_EQ(await(api.dashboard())["stats"]["files"].get<int>(), files);
    EXPECT_EQ(world->driveRecent().front()["name"], "baru.txt");

    // Three folders come from two paths: "Proyek", the missing parent "Proyek/a", and
    // "Proyek/a/b". "Proyek" is not counted twice.
    const auto made = await(api.ensureFolders({u"Proyek"_s, u"Proyek/a/b"_s}, u"fd-sdm"_s));
    EXPECT_EQ(made.size(), 3);
    EXPECT_THROW(await(api.deleteFolder(u"fd-keuangan"_s)), velto::core::ApiException);
    const auto probe = await(api.probe(u"f-32"_s));
    // Stops the test here when nothing was found, because the next lines dereference the result.
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->name, u"Rekap Kehadiran Desember.pdf"_s);
    EXPECT_EQ(probe->mime, u"application/pdf"_s);
}

// The notes file opens in the document viewer like every office file, with its own lines.
TEST_F(DemoDriveTest, APlainTextFileOpensInTheDocumentViewerWithItsText)
{
    const Json reply = await(client->get(u"/drive/api/files/f-35/office-config"_s));
    const Json &config = reply["config"];
    EXPECT_EQ(config["document"]["fileType"], "txt");
    EXPECT_EQ(config["document"]["title"], "Notulen Rapat Tim.txt");
    const std::string text = config.value("demoText", "");
    // Counts bytes of the UTF-8 string, not characters.
    EXPECT_EQ(text.size(), 89u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(text.rfind("Rapat tim membahas jadwal pindahan gudang.", 0), 0u);
    // A presentation brings no text of its own.
    EXPECT_FALSE(await(client->get(u"/drive/api/files/f-36/office-config"_s))["config"].contains(
        "demoText"));
}

} // namespace
