#include "core/ui/remote_file.h"

#include "core/platform/launcher.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/await.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::openRemoteFile;
using velto::core::remoteFileCachePath;
using velto::test::await;

namespace {

class RemoteFileTest : public velto::test::ApiTest
{
protected:
    RemoteFileTest()
    {
        velto::core::Launcher::setInstance(&launcher);
        backend.on("GET", u"/files/7/download"_s, [this](const auto &, auto r) {
            ++downloads;
            r.bytes(200, served, "application/pdf");
        });
    }
    ~RemoteFileTest() override { velto::core::Launcher::setInstance(nullptr); }

    // Opens the file as "Unduh & buka" does; returns what the opened copy holds.
    QByteArray open(const QString &version = {})
    {
        launcher.opened.clear();
        QStringList errors;
        await(openRemoteFile(
            *client, address, u"laporan.pdf"_s, false,
            [&](const QString &text) { errors.append(text); }, {}, version));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u' ').toStdString();
        if (launcher.opened.size() != 1)
            return {};
        QFile file(launcher.opened.front().toLocalFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    velto::core::FakeLauncher launcher;
    QString address = backend.baseUrl() + u"/files/7/download"_s;
    QByteArray served = "%PDF-1.4 versi 1";
    int downloads = 0;
};

// A new version at the same address (a restore, an edit in the office) is what opens next time,
// not the bytes of the first download.
TEST_F(RemoteFileTest, AFileWithoutAVersionIsFetchedAgainAndOpensItsNewBytes)
{
    EXPECT_EQ(open(), "%PDF-1.4 versi 1");
    served = "%PDF-1.4 versi 2";
    EXPECT_EQ(open(), "%PDF-1.4 versi 2");
    EXPECT_EQ(downloads, 2);
}

// A known version is kept and opened again without a download; another version is a copy of its
// own, fetched once, and the first one's copy is left as it was.
TEST_F(RemoteFileTest, AVersionedCopyIsReusedUntilTheVersionChanges)
{
    EXPECT_EQ(open(u"3"_s), "%PDF-1.4 versi 1");
    served = "%PDF-1.4 versi 2";
    EXPECT_EQ(open(u"3"_s), "%PDF-1.4 versi 1");
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(open(u"4"_s), "%PDF-1.4 versi 2");
    EXPECT_EQ(open(u"4"_s), "%PDF-1.4 versi 2");
    EXPECT_EQ(downloads, 2);
    EXPECT_NE(remoteFileCachePath(address, u"laporan.pdf"_s, u"3"_s),
              remoteFileCachePath(address, u"laporan.pdf"_s, u"4"_s));
    EXPECT_TRUE(remoteFileCachePath(address, u"laporan.pdf"_s, u"4"_s).endsWith(u".pdf"_s));
}

// When the file cannot be fetched again, the old copy is not opened in its place: the failure
// is told.
TEST_F(RemoteFileTest, AFailedRefetchReportsAndOpensNothing)
{
    EXPECT_EQ(open(), "%PDF-1.4 versi 1");
    backend.on("GET", u"/files/7/download"_s,
               [](const auto &, auto r) { r.bytes(500, "rusak", "text/plain"); });
    launcher.opened.clear();
    QStringList errors;
    await(openRemoteFile(*client, address, u"laporan.pdf"_s, false,
                         [&](const QString &text) { errors.append(text); }));
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_EQ(errors, QStringList{u"Unduhan gagal (500)"_s});
}

} // namespace
