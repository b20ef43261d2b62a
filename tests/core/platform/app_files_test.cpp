/*
 * Runs the file, share and folder-grant helpers against real files under the test environment's
 * folder and checks what they return, throw and leave on disk. Calls are awaited one at a time, so
 * later checks build on the files and state that earlier ones left. The launcher, the folder
 * picker and the native channel handler are installed through static setters, so a fake has to be
 * taken out again before it goes out of scope. Saf is driven both ways: without a handler it works
 * on local folders, with one it translates the channel's replies and error codes.
 */
#include "core/platform/app_files.h"

#include "core/app_paths.h"
#include "core/platform/file_picker.h"
#include "core/platform/launcher.h"
#include "core/platform/native_channel.h"
#include "core/platform/saf.h"
#include "tests/support/test_env.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::AppFiles;
using velto::core::Json;
using velto::core::MissingPluginError;
using velto::core::NativeChannels;
using velto::core::PlatformChannelError;
using velto::core::Saf;
using velto::core::SafPermissionLost;
using velto::core::SafTooLarge;
using velto::test::await;

namespace {

TEST(AppFilesNames, BasenameExtensionAndMimeType)
{
    struct Case
    {
        QString path;
        QString basename;
        QString extension;
        QString mime;
    };
    // The first row has a slash and a dot inside its query, so the query must be cut before the
    // last slash is looked for; otherwise the name would come out as "b.c&x=1". Backslashes
    // separate folders too, a dot in a folder name ("a.b") gives no extension, and only the last
    // suffix counts, so "arsip.tar.gz" yields "gz". Extensions come back in lower case, names keep
    // theirs, and an unlisted or absent extension falls back to application/octet-stream.
    const std::vector<Case> cases = {
        {u"https://x.test/files/Laporan.PDF?sig=a/b.c&x=1"_s, u"Laporan.PDF"_s, u"pdf"_s,
         u"application/pdf"_s},
        {u"C:\\Users\\ani\\Foto Liburan.JPEG"_s, u"Foto Liburan.JPEG"_s, u"jpeg"_s,
         u"image/jpeg"_s},
        {u"/tmp/a.b/README"_s, u"README"_s, QString(), u"application/octet-stream"_s},
        {u"suara.opus"_s, u"suara.opus"_s, u"opus"_s, u"audio/ogg"_s},
        {u"rekaman.m4a"_s, u"rekaman.m4a"_s, u"m4a"_s, u"audio/mp4"_s},
        {u"arsip.tar.gz"_s, u"arsip.tar.gz"_s, u"gz"_s, u"application/octet-stream"_s},
        {u"slide.pptx"_s, u"slide.pptx"_s, u"pptx"_s,
         u"application/vnd.openxmlformats-officedocument.presentationml.presentation"_s},
        {u"gambar.svg"_s, u"gambar.svg"_s, u"svg"_s, u"image/svg+xml"_s},
        {u"dir/"_s, QString(), QString(), u"application/octet-stream"_s},
    };
    for (const Case &c : cases) {
        // A failed EXPECT does not stop the loop, so the path is printed to tell which row failed.
        EXPECT_EQ(AppFiles::basename(c.path), c.basename) << c.path.toStdString();
        EXPECT_EQ(AppFiles::extension(c.path), c.extension) << c.path.toStdString();
        EXPECT_EQ(AppFiles::mimeOf(c.path), c.mime) << c.path.toStdString();
    }
}

// Puts a fake launcher in place for each test, so that opening a file or folder is recorded
// instead of starting a desktop program.
class AppFilesTest : public velto::test::EnvTest
{
protected:
    AppFilesTest()
    {
        // Set in the constructor so that it is in place before a test body asks for the private
        // temp folder.
        qputenv("XDG_RUNTIME_DIR", env.path(u"run"_s).toUtf8());
        QDir().mkpath(env.path(u"run"_s));
        velto::core::Launcher::setInstance(&launcher);
    }
    // The destructor body runs before the members are destroyed, so the static pointer is cleared
    // while the launcher still exists.
    ~AppFilesTest() override { velto::core::Launcher::setInstance(nullptr); }

    // Its opened list holds the URLs passed on, and result decides whether the launch counts as a
    // success. Both start afresh with each test's fixture object.
    velto::core::FakeLauncher launcher;
};

TEST_F(AppFilesTest, WriteCreatesFoldersAndReadsBack)
{
    // None of the three folders is made by the test; the write has to create them.
    const QString path = env.path(u"a/b/c/catatan.txt"_s);
    await(AppFiles::writeString(path, u"Halo é"_s));
    EXPECT_TRUE(AppFiles::existsSync(path));
    EXPECT_TRUE(await(AppFiles::exists(path)));
    EXPECT_EQ(await(AppFiles::readString(path)), u"Halo é"_s);
    // The length is in bytes, not characters: "Halo " takes 5 and "é" takes 2 in UTF-8, which
    // makes 7.
    EXPECT_EQ(await(AppFiles::length(path)), 7);
    // The bytes ff and fe can never occur in UTF-8. Reading them as text must not fail: each
    // becomes one replacement character and the valid "ab" before them is kept.
    await(AppFiles::write(path, QByteArray("ab\xff\xfe", 4)));
    EXPECT_EQ(await(AppFiles::readString(path)), u"ab\uFFFD\uFFFD"_s);

    await(AppFiles::remove(path));
    EXPECT_FALSE(AppFiles::existsSync(path));
    await(AppFiles::remove(path)); // a missing file is no failure
    // Unlike remove(), reading or measuring a missing file is an error, so a caller cannot mistake
    // it for an empty one.
    EXPECT_THROW(await(AppFiles::read(path)), std::runtime_error);
    EXPECT_THROW(await(AppFiles::length(path)), std::runtime_error);
}

TEST_F(AppFilesTest, TemporaryFilesStayInThePrivateFolder)
{
    const QString folder = velto::core::AppPaths::privateTempDir();
    EXPECT_EQ(await(AppFiles::tempPath(u"velto_meet_chime.wav"_s)),
              folder + u"/velto_meet_chime.wav"_s);
    // Names that climb out of the folder, use backslashes or are empty must still land directly in
    // it. Only the place is pinned here, not the name that each is given instead.
    for (const QString &hostile : {u"../../etc/passwd"_s, u".."_s, u"a\\..\\b"_s, QString()}) {
        const QString path = await(AppFiles::tempPath(hostile));
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder) << hostile.toStdString();
        EXPECT_NE(QFileInfo(path).fileName(), u".."_s);
    }
    // Masking with the group and other read bits must leave nothing, so other accounts cannot list
    // the folder.
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
}

TEST_F(AppFilesTest, SaveBytesOpensOnlyWhenAsked)
{
    const QString path = await(AppFiles::saveBytes("PDF", u"slip.pdf"_s, {}, false));
    EXPECT_EQ(await(AppFiles::read(path)), QByteArray("PDF"));
    EXPECT_TRUE(launcher.opened.empty());
    // A payslip opened for the user is the user's alone to read.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFileInfo(path).permissions() & others, QFile::Permissions());

    // Without the last two arguments the file is opened as well. The same name leads to the same
    // path again, unlike fromBytes(), which gives each call a folder of its own.
    const QString opened = await(AppFiles::saveBytes("PDF2", u"slip.pdf"_s));
    EXPECT_EQ(opened, path);
    ASSERT_EQ(launcher.opened.size(), 1U);
    EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile(path));
    // From here the fake refuses to launch, and open() has to pass that on as false.
    launcher.result = false;
    EXPECT_FALSE(await(AppFiles::open(path)));
    EXPECT_FALSE(await(AppFiles::open(env.path(u"hilang.pdf"_s))));
}

// The desktop has no share sheet: a file's folder is shown; text without a file, or with a file
// whose folder cannot be shown, goes to the clipboard, and the note says which.
TEST_F(AppFilesTest, ShareShowsTheFolderOrCopiesTheText)
{
    using Shared = AppFiles::Shared;
    QClipboard *clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    // A marker text: as long as it is still there, nothing was copied.
    clipboard->setText(u"sebelumnya"_s);
    const QString pdf = env.path(u"sertifikat/VLT-01.pdf"_s);
    await(AppFiles::write(pdf, "PDF"));
    const QString place = u"📍 Kantor Pusat\nJl. Merdeka 1\nhttps://peta.contoh/?mlat=-6.2"_s;

    // The folder opens, so the text "x" is dropped and the clipboard stays as it was. The launcher
    // gets the folder of the file, not the file itself.
    EXPECT_EQ(await(AppFiles::shareAs({pdf}, {u"application/pdf"_s}, u"Sertifikat"_s, u"x"_s)),
              Shared::FolderShown);
    ASSERT_EQ(launcher.opened.size(), 1U);
    EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile(env.path(u"sertifikat"_s)));
    EXPECT_EQ(clipboard->text(), u"sebelumnya"_s);
    EXPECT_TRUE(AppFiles::sharedNote(Shared::FolderShown, true).isEmpty());

    // A place without a file: its text, the subject in front when the text lacks it.
    EXPECT_EQ(await(AppFiles::shareAs({}, {}, u"Kantor Pusat"_s, place)), Shared::TextCopied);
    EXPECT_EQ(clipboard->text(), place);
    // The place above already contains its subject and was copied unchanged. This link lacks
    // "Undangan rapat", so the subject is put in front with a blank line between. share() reports
    // a copied text as true.
    EXPECT_TRUE(await(AppFiles::share({}, {}, u"Undangan rapat"_s, u"https://meet.contoh/r"_s)));
    EXPECT_EQ(clipboard->text(), u"Undangan rapat\n\nhttps://meet.contoh/r"_s);
    // The second argument says whether a file was to be shared; with true, the same outcome also
    // has to explain that the folder could not be shown.
    EXPECT_EQ(AppFiles::sharedNote(Shared::TextCopied, false),
              u"Disalin ke papan klip — tempel di aplikasi lain."_s);

    // The folder does not open: the text and link are copied, and the note says why.
    launcher.result = false;
    EXPECT_EQ(await(AppFiles::shareAs({pdf}, {}, {}, u"Verifikasi: https://v.contoh/1"_s)),
              Shared::TextCopied);
    EXPECT_EQ(clipboard->text(), u"Verifikasi: https://v.contoh/1"_s);
    EXPECT_EQ(AppFiles::sharedNote(Shared::TextCopied, true),
              u"Folder berkas tidak bisa dibuka di desktop ini. Teks dan tautannya disalin — "
              u"tempel di aplikasi lain."_s);
    // Nothing to hand on at all: false, and a note. A subject alone only names the files: the
    // files went nowhere, and the clipboard keeps what it held.
    EXPECT_EQ(await(AppFiles::shareAs({pdf}, {}, {}, {})), Shared::Failed);
    // The marker is set again because the clipboard still holds the verification text from above.
    clipboard->setText(u"sebelumnya"_s);
    EXPECT_FALSE(await(AppFiles::share({pdf}, {}, u"Pindaian 3 halaman"_s)));
    EXPECT_EQ(clipboard->text(), u"sebelumnya"_s);
    EXPECT_FALSE(await(AppFiles::share({env.path(u"hilang.pdf"_s)})));
    EXPECT_EQ(AppFiles::sharedNote(Shared::Failed, true),
              u"Folder berkas tidak bisa dibuka di desktop ini."_s);
}

TEST_F(AppFilesTest, FromBytesKeepsTwoFilesOfOneName)
{
    // Each call gets its own "mem_" folder, so both files keep the name foto.jpg and the second
    // does not overwrite the first. Reading both back after the second write proves it.
    const QString first = await(AppFiles::fromBytes("satu", u"foto.jpg"_s));
    const QString second = await(AppFiles::fromBytes("dua", u"foto.jpg"_s));
    EXPECT_NE(QFileInfo(first).absolutePath(), QFileInfo(second).absolutePath());
    EXPECT_TRUE(QFileInfo(first).absolutePath().startsWith(velto::core::AppPaths::privateTempDir() +
                                                           u"/mem_"_s));
    EXPECT_EQ(await(AppFiles::read(first)), QByteArray("satu"));
    EXPECT_EQ(await(AppFiles::read(second)), QByteArray("dua"));
    EXPECT_EQ(AppFiles::basename(first), u"foto.jpg"_s);

    // Discarding a cached copy removes its folder; a folder outside the cache is left alone.
    Saf::discard(first);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(first).absolutePath()));
    Saf::discard(first); // already gone
    const QString outside = env.path(u"dokumen/penting.txt"_s);
    await(AppFiles::writeString(outside, u"x"_s));
    Saf::discard(outside);
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST_F(AppFilesTest, UploadPartNamesTheFile)
{
    // The part's name is taken from the path with the query cut off, as basename() does. A name
    // given as the third argument takes precedence over it.
    const auto part = AppFiles::multipart(u"/tmp/x/laporan.pdf?x"_s, u"application/pdf"_s);
    EXPECT_EQ(part.filename, u"laporan.pdf"_s);
    EXPECT_EQ(part.contentType, u"application/pdf"_s);
    EXPECT_EQ(AppFiles::multipart(u"/a/b.txt"_s, {}, u"c.txt"_s).filename, u"c.txt"_s);
}

// Without a native side, a folder picked in the folder dialog is the grant: its WebP files are
// listed (subfolders too, links and hidden files not), read up to the caller's limit, and
// nothing outside a granted folder is listed or read.
TEST_F(AppFilesTest, OnTheDesktopAPickedFolderIsTheOnlyGrant)
{
    const QString root = env.path(u"Stiker WA"_s);
    const QString outside = env.path(u"rahasia.webp"_s);
    // Of these five files three should be listed: the extension matches in either case, while the
    // PNG and the hidden file are left out.
    for (const QString &name :
         {u"a.webp"_s, u"B.WEBP"_s, u"c.png"_s, u"sub/d.webp"_s, u".tersembunyi.webp"_s})
        await(AppFiles::write(root + u'/' + name, QByteArray(20, 'x')));
    await(AppFiles::write(outside, "rahasia"));
    // Both links sit inside the picked folder but lead out of it. Following them would list or
    // read files that were never granted.
    QFile::link(outside, root + u"/tautan.webp"_s);
    QDir().mkpath(env.path(u"lain"_s));
    await(AppFiles::write(env.path(u"lain/e.webp"_s), "e"));
    QFile::link(env.path(u"lain"_s), root + u"/folder-tautan"_s);

    velto::core::FakeFilePicker picker;
    velto::core::FilePicker::setInstance(&picker);
    // The answers are used up in order: the first pick returns the folder, the second is
    // cancelled.
    picker.folderAnswers = {root, std::nullopt};
    const auto folder = await(Saf::pickFolder(u"whatsapp"_s));
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->name, u"Stiker WA"_s);
    QStringList names;
    for (const auto &entry : folder->entries)
        names << (entry.dir.isEmpty() ? entry.name : entry.dir + u'/' + entry.name);
    // Sorted so that the check does not depend on the listing order. The comparison is by
    // character code, so "B.WEBP" comes before "a.webp".
    names.sort();
    EXPECT_EQ(names, (QStringList{u"B.WEBP"_s, u"a.webp"_s, u"sub/d.webp"_s}));
    EXPECT_FALSE(folder->truncated);
    EXPECT_EQ(await(Saf::persistedTrees()), QStringList{folder->treeUri});
    EXPECT_FALSE(await(Saf::pickFolder(u"w4b"_s)).has_value()); // cancelled

    const QString aUri = QUrl::fromLocalFile(root + u"/a.webp"_s).toString();
    // The limit is inclusive: the file has 20 bytes, so a limit of 20 reads it and 19 throws.
    EXPECT_EQ(await(Saf::readBytes(aUri, 20)).size(), 20);
    EXPECT_THROW(await(Saf::readBytes(aUri, 19)), SafTooLarge);
    // The third address begins with the granted folder as text, but its two ".." steps climb out
    // to rahasia.webp, so a plain prefix check would let it through. The limit of 100 is far above
    // the file's 7 bytes, so size is not what refuses it.
    for (const QString &refused :
         {QUrl::fromLocalFile(outside).toString(),
          QUrl::fromLocalFile(root + u"/tautan.webp"_s).toString(),
          QUrl::fromLocalFile(root + u"/sub/../../rahasia.webp"_s).toString(), u"content://x"_s})
        EXPECT_THROW(await(Saf::readBytes(refused, 100)), velto::core::SafReadError)
            << refused.toStdString();

    EXPECT_EQ(await(Saf::listTree(folder->treeUri)).entries.size(), 3U);
    // This folder is linked from inside the granted one but was never picked itself.
    EXPECT_THROW(await(Saf::listTree(QUrl::fromLocalFile(env.path(u"lain"_s)).toString())),
                 SafPermissionLost);
    // Releasing takes effect at once: the folder can no longer be listed, nor can a file be read
    // whose address was obtained earlier.
    await(Saf::releaseTree(folder->treeUri));
    EXPECT_TRUE(await(Saf::persistedTrees()).isEmpty());
    EXPECT_THROW(await(Saf::listTree(folder->treeUri)), SafPermissionLost);
    EXPECT_THROW(await(Saf::readBytes(aUri, 100)), velto::core::SafReadError);
    EXPECT_THROW(await(Saf::copyToCache(aUri, u"a.webp"_s)), MissingPluginError);
    velto::core::FilePicker::setInstance(nullptr);
}

TEST(Saf, MapsTheNativeSidesAnswersAndErrors)
{
    std::vector<Json> calls;
    // The handler holds a reference to calls, so it is removed at the end of the test, before
    // calls goes away.
    NativeChannels::setHandler(u"velto/saf"_s, [&](const QString &method, const Json &args) {
        calls.push_back(Json{{"method", method.toStdString()}, {"args", args}});
        if (method == u"listTree"_s)
            throw PlatformChannelError(u"perm"_s, u"revoked"_s);
        if (method == u"readBytes"_s)
            throw PlatformChannelError(u"too_big"_s, u"big"_s);
        // Partly malformed on purpose: "truncated" is a string and counts as false, the number 5
        // among the files is skipped, and the missing name becomes "Folder".
        return Json{{"treeUri", "content://tree/2"},
                    {"truncated", "true"},
                    {"files", {{{"name", "a.webp"}, {"size", 12}}, 5}}};
    });
    const auto folder = await(Saf::pickFolder(u"w4b"_s));
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->name, u"Folder"_s);
    EXPECT_EQ(folder->treeUri, u"content://tree/2"_s);
    EXPECT_FALSE(folder->truncated);
    ASSERT_EQ(folder->entries.size(), 1U);
    EXPECT_EQ(folder->entries[0].name, u"a.webp"_s);
    EXPECT_EQ(folder->entries[0].size, 12);
    // Compared as text, so key order matters: "method" comes before "args" only because Json keeps
    // the order of insertion.
    EXPECT_EQ(calls[0].dump(),
              R"({"method":"pickTree","args":{"waApp":"w4b","persist":true,"exts":["webp"],)"
              R"("max":3000}})");
    // The channel's code "perm" becomes SafPermissionLost, as "too_big" becomes SafTooLarge below.
    EXPECT_THROW(await(Saf::listTree(u"t"_s)), SafPermissionLost);
    // Caught by hand because the exception's contents matter: it carries the address the caller
    // asked for and a text for the user, not the channel's own "big".
    try {
        await(Saf::readBytes(u"content://besar"_s, 10));
        ADD_FAILURE();
    } catch (const SafTooLarge &e) {
        EXPECT_EQ(e.uri(), u"content://besar"_s);
        EXPECT_STREQ(e.what(), "Berkas terlalu besar.");
    }
    NativeChannels::setHandler(u"velto/saf"_s, {});
}

} // namespace
