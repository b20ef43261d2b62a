/*
 * Checks that the folders for temporary and stored data are open to their user alone, that file
 * names built from ids stay inside the folder, and that a session reset carries on past a failing
 * callback. The temporary folder tests move the runtime folder through an environment variable,
 * while the data folder is process-wide state that its test sets and clears itself.
 */
#include "core/app_paths.h"
#include "core/session_scope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
namespace AppPaths = velto::core::AppPaths;

// Gives each test a runtime folder of its own. The member is built before the constructor body
// uses its path, and it is deleted only after the destructor body has unset the variable.
class PrivateTempTest : public ::testing::Test
{
protected:
    PrivateTempTest() { qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8()); }
    ~PrivateTempTest() override { qunsetenv("XDG_RUNTIME_DIR"); }
    QTemporaryDir runtime;
};

TEST_F(PrivateTempTest, FolderIsPrivateAndNamesStayInside)
{
    const QString dir = AppPaths::privateTempDir();
    struct stat st
    {};
    // lstat does not follow links, so a link in place of the folder would show its own mode and
    // not that of its target.
    ASSERT_EQ(::lstat(QFile::encodeName(dir).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The rows try path separators, dot names, an extension with a slash, one without its dot, and
    // an id of 500 characters. Each result must lie directly in the folder and stay below 256
    // characters, as common file systems allow names of 255 bytes.
    for (const auto &[id, version, ext] : std::vector<std::tuple<QString, QString, QString>>{
             {u"../../etc/passwd"_s, u"1"_s, u".pdf"_s},
             {u".."_s, u".."_s, u"/x"_s},
             {u"laporan akhir"_s, u"v2"_s, u"xlsx"_s},
             {QString(500, u'a'), u"1"_s, u".csv"_s}}) {
        const QString path = AppPaths::privateTempFile(id, version, ext);
        EXPECT_EQ(QFileInfo(path).absolutePath(), dir) << path.toStdString();
        EXPECT_LT(QFileInfo(path).fileName().size(), 256);
    }
    EXPECT_EQ(QFileInfo(AppPaths::privateTempFile(u"r1"_s, u"3"_s, u".pdf"_s)).fileName(),
              u"r1-3.pdf"_s);
}

TEST_F(PrivateTempTest, RefusesALinkPlantedAtTheFolderName)
{
    const QString dir = AppPaths::privateTempDir();
    // The real folder has to go first, because a link cannot be created at a name that is taken.
    QDir(dir).removeRecursively();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), dir));
    EXPECT_THROW((void)AppPaths::privateTempDir(), std::runtime_error);
}

// The data folder and the folders made inside it hold files named by record ids: only the user
// may enter them, new or made by an earlier version with the default mode.
TEST(PrivateFolders, DataFoldersAreMadeAndNarrowedToTheUser)
{
    QTemporaryDir home;
    const auto mode = [](const QString &dir) {
        struct stat st
        {};
        EXPECT_EQ(::stat(QFile::encodeName(dir).constData(), &st), 0) << dir.toStdString();
        return st.st_mode & 0777;
    };
    // The parent "share" does not exist yet, so setting the data folder has to create the whole
    // path.
    const QString data = home.filePath(u"share/Velto Duz"_s);
    AppPaths::setDataDir(data);
    EXPECT_EQ(AppPaths::dataDir(), data);
    EXPECT_EQ(mode(data), 0700u);

    const QString old = home.filePath(u"lama"_s);
    ASSERT_TRUE(QDir().mkpath(old));
    // The mode is set explicitly because the one mkpath gives depends on the process's umask.
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0755), 0);
    AppPaths::makePrivateFolder(old);
    EXPECT_EQ(mode(old), 0700u);
    AppPaths::makePrivateFolder(home.filePath(u"lama/attq"_s));
    EXPECT_EQ(mode(home.filePath(u"lama/attq"_s)), 0700u);

    // An ordinary file at the path is an error: it must be reported and not taken for the folder.
    QFile taken(home.filePath(u"berkas"_s));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    EXPECT_THROW(AppPaths::makePrivateFolder(taken.fileName()), std::runtime_error);
    AppPaths::setDataDir({});
}

TEST(SessionScope, ResetRunsEveryResetEvenAfterAFailure)
{
    auto &scope = velto::core::SessionScope::instance();
    auto ran = std::make_shared<QStringList>(); // the scope outlives this test
    scope.add(u"a"_s, [ran] { *ran << u"a"_s; });
    scope.add(u"b"_s, [] { throw std::runtime_error("b"); });
    scope.add(u"c"_s, [ran] { *ran << u"c"_s; });
    // The exception of b neither reaches this caller nor stops c, and the callbacks run in the
    // order they were added.
    scope.reset();
    EXPECT_EQ(*ran, (QStringList{u"a"_s, u"c"_s}));
}
