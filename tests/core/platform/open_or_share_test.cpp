/*
 * Drives the offer shown for a finished file and the picking of a single file, with the system's
 * launcher, file picker and camera replaced by fakes. The fixture installs the fakes as the
 * process-wide instances before each test and takes them out afterwards, so code under test
 * reaches them without being handed them. Tests then compare what the launcher was asked to open
 * with what the offer returned, and look on disk for which files survived. An offer has to be made
 * again after each choice, since a choice uses it up.
 */
#include "core/platform/open_or_share.h"

#include "core/platform/camera.h"
#include "core/platform/file_picker.h"
#include "core/platform/launcher.h"
#include "tests/support/await.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::FakeCamera;
using velto::core::FakeFilePicker;
using velto::core::FakeLauncher;
using velto::core::OfferToast;
using velto::core::OpenOrShare;
using velto::test::await;

namespace {

class OpenOrShareTest : public velto::test::EnvTest
{
protected:
    // The instances are plain pointers to members of this fixture, so TearDown must clear them
    // before the members are destroyed; otherwise a later test could reach a dead fake.
    void SetUp() override
    {
        velto::core::Launcher::setInstance(&launcher);
        velto::core::FilePicker::setInstance(&picker);
        velto::core::Camera::setInstance(&camera);
    }
    void TearDown() override
    {
        velto::core::Launcher::setInstance(nullptr);
        velto::core::FilePicker::setInstance(nullptr);
        velto::core::Camera::setInstance(nullptr);
    }
    // The file is closed when it goes out of scope, so its bytes are on disk by the time a caller
    // uses the returned path.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = env.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    FakeLauncher launcher;
    FakeFilePicker picker;
    FakeCamera camera;
};

TEST_F(OpenOrShareTest, OpenSharesOrRefusesTheOfferedFile)
{
    const QString report = writeFile(u"laporan.pdf"_s, "%PDF-1.4\n");
    OpenOrShare offer;
    offer.offer(report, u"application/pdf"_s);
    EXPECT_EQ(offer.title(), u"laporan.pdf"_s);
    EXPECT_EQ(offer.open(), std::nullopt);
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], QUrl::fromLocalFile(report));
    // A choice ends the offer: a second tap opens nothing.
    EXPECT_FALSE(offer.isOffered());
    // A successful open and an open with nothing offered both return nullopt, so the launcher's
    // unchanged count is what tells the two apart.
    EXPECT_EQ(offer.open(), std::nullopt);
    EXPECT_EQ(launcher.opened.size(), 1u);

    // Nothing opens it: the caller's text, as a failure.
    launcher.result = false;
    offer.offer(report);
    EXPECT_EQ(offer.open(), (OfferToast{velto::core::noAppToOpenText(), true}));
    offer.offer(report);
    EXPECT_EQ(offer.open(u"Tidak bisa"_s), (OfferToast{u"Tidak bisa"_s, true}));

    // A script is never started: its folder is shown and the user told why.
    launcher.result = true;
    const QString script = writeFile(u"pasang.sh"_s, "#!/bin/sh\necho hi\n");
    offer.offer(script);
    const std::optional<OfferToast> told = offer.open();
    ASSERT_TRUE(told.has_value());
    // The launcher did not get the script itself, yet the toast is not marked as a failure:
    // showing the folder is the intended outcome.
    EXPECT_FALSE(told->bad);
    EXPECT_EQ(told->text, velto::core::shownInFolderText(u"pasang.sh"_s));
    EXPECT_EQ(launcher.opened.back(), QUrl::fromLocalFile(QFileInfo(script).absolutePath()));

    // Sharing shows the folder; with nothing offered it does nothing.
    offer.offer(report);
    EXPECT_TRUE(offer.share());
    EXPECT_EQ(launcher.opened.back(), QUrl::fromLocalFile(QFileInfo(report).absolutePath()));
    // Counted after the first share has added its folder, so an equal count afterwards means the
    // second share launched nothing.
    const size_t shown = launcher.opened.size();
    EXPECT_FALSE(offer.share());
    EXPECT_EQ(launcher.opened.size(), shown);
    EXPECT_TRUE(QFileInfo::exists(report));
}

TEST_F(OpenOrShareTest, AnOwnedOfferRemovesTheFileLeftWithoutAChoice)
{
    const QString first = writeFile(u"a.csv"_s, "x");
    const QString second = writeFile(u"b.csv"_s, "y");
    OpenOrShare owned(OpenOrShare::Ownership::RemoveUnused);
    owned.offer(first);
    // Replacing an offer counts as leaving it without a choice: a.csv goes at this call, while
    // b.csv stays until dismiss().
    owned.offer(second);
    EXPECT_FALSE(QFileInfo::exists(first));
    owned.dismiss();
    EXPECT_FALSE(QFileInfo::exists(second));

    // A file the user chose to open stays; a kept offer never removes.
    const QString chosen = writeFile(u"c.csv"_s, "z");
    owned.offer(chosen);
    (void)owned.open();
    owned.dismiss();
    EXPECT_TRUE(QFileInfo::exists(chosen));
    // Built without an ownership argument, so dismissing it leaves the file alone even though no
    // choice was made.
    OpenOrShare kept;
    kept.offer(chosen);
    kept.dismiss();
    EXPECT_TRUE(QFileInfo::exists(chosen));
}

TEST_F(OpenOrShareTest, PickOneFileByItsSource)
{
    const QString pdf = writeFile(u"surat.pdf"_s, "%PDF-1.4\n");
    picker.answers = {{pdf}};
    const auto file = await(velto::core::pickOneFile(u"file"_s, u"PDF"_s, {u"pdf"_s}, 2400, 88));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->path, pdf);
    EXPECT_EQ(file->name, u"surat.pdf"_s);
    ASSERT_EQ(picker.requests.size(), 1u);
    EXPECT_EQ(picker.requests[0].filters[0].extensions, QStringList{u"pdf"_s});

    // Cancelled: nothing.
    EXPECT_FALSE(await(velto::core::pickOneFile(u"gallery"_s, {}, {}, 2400, 88)).has_value());

    // A gallery photo is shrunk into the width as a JPEG of its own.
    QImage image(QSize(3000, 1000), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before saving. At 3000 pixels wide
    // it exceeds the limit of 2400 passed below, which forces the shrink; the result must be a
    // different file from the original photo.
    image.fill(Qt::darkCyan);
    const QString photo = env.path(u"foto.png"_s);
    ASSERT_TRUE(image.save(photo));
    picker.answers = {{photo}};
    const auto picked = await(velto::core::pickOneFile(u"gallery"_s, {}, {}, 2400, 88));
    ASSERT_TRUE(picked.has_value());
    EXPECT_NE(picked->path, photo);
    EXPECT_EQ(QImage(picked->path).width(), 2400);

    // No camera: the picker's refusal reaches the caller.
    camera.present = false;
    // The exception travels through the awaited task, so it surfaces here in the test rather than
    // being turned into an empty result.
    EXPECT_THROW((void)await(velto::core::pickOneFile(u"camera"_s, {}, {}, 2400, 88)),
                 velto::core::PickerUnavailableError);
}

} // namespace
