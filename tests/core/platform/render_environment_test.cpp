// The renderer an earlier start read is kept under the identity of the OpenGL it came from.
#include "core/platform/render_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utime.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::glIdentity;
using velto::core::readRenderChoice;
using velto::core::writeRenderChoice;

namespace {

TEST(RenderChoiceTest, KeptUnderItsIdentityAndAskedAgainOnceThatChanges)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder does not exist yet at the first start.
    const QString file = dir.filePath(u"cache/render_choice_v1"_s);
    EXPECT_FALSE(readRenderChoice(file, u"aa11"_s));

    writeRenderChoice(file, u"aa11"_s, {u"llvmpipe (LLVM 15.0.6, 256 bits)"_s});
    const auto kept = readRenderChoice(file, u"aa11"_s);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->renderer, u"llvmpipe (LLVM 15.0.6, 256 bits)"_s);
    // Another driver, GPU or display server: no answer, so the renderer is read again.
    EXPECT_FALSE(readRenderChoice(file, u"bb22"_s));

    // A platform without OpenGL is an answer too; a renderer's own line break cannot forge one.
    writeRenderChoice(file, u"cc33"_s, {QString()});
    ASSERT_TRUE(readRenderChoice(file, u"cc33"_s));
    EXPECT_TRUE(readRenderChoice(file, u"cc33"_s)->renderer.isEmpty());
    writeRenderChoice(file, u"dd44"_s, {u"x\ndd44\nllvmpipe"_s});
    EXPECT_EQ(readRenderChoice(file, u"dd44"_s)->renderer, u"x dd44 llvmpipe"_s);

    // A broken file is no answer.
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("dd44");
    broken.close();
    EXPECT_FALSE(readRenderChoice(file, u"dd44"_s));
}

// A file system with the GL libraries in their folder, whose times are set an hour back (a change
// made in the same millisecond as the folder would not move its time).
class GlIdentityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(libs()));
        write(u"libGL.so.1"_s, "gl");
        write(u"libGLX_mesa.so.0"_s, "mesa");
        write(u"libc.so.6"_s, "c");
        age(libs());
    }

    [[nodiscard]] QString libs() const { return m_root.filePath(u"usr/lib/x86_64-linux-gnu"_s); }
    [[nodiscard]] QString identity() const { return glIdentity(m_root.path()); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(libs() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static void age(const QString &path)
    {
        const utimbuf times{time(nullptr) - 3600, time(nullptr) - 3600};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }

    QTemporaryDir m_root;
};

TEST_F(GlIdentityTest, ChangesWithTheGlLibrariesAndOnlyWithWhatDecidesTheRenderer)
{
    const QString first = identity();
    EXPECT_EQ(identity(), first) << "read twice over an unchanged system";

    // A library the folder did not have (another vendor's GL among them) is a new identity.
    write(u"libGLX_other.so.0"_s, "other");
    const QString added = identity();
    EXPECT_NE(added, first);
    age(libs());
    const QString settled = identity();

    // The GL loader written over where it stands, as a driver installer does.
    write(u"libGL.so.1"_s, "another gl");
    age(libs());
    const QString rewritten = identity();
    EXPECT_NE(rewritten, settled);

    // The loader's own variables decide too.
    const QByteArray software = qgetenv("LIBGL_ALWAYS_SOFTWARE");
    qputenv("LIBGL_ALWAYS_SOFTWARE", software + "x");
    EXPECT_NE(identity(), rewritten);
    qputenv("LIBGL_ALWAYS_SOFTWARE", software);
    if (software.isEmpty())
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");
    EXPECT_EQ(identity(), rewritten);
}

} // namespace

// The update pause Qt holds before drawing is taken away for OpenGL only: the software renderer
// draws on the main thread the moment an update is asked for, and without the pause a running
// animator makes it draw empty frames back to back. A value of the person's own stays.
TEST(RenderEnvironmentTest, UpdatePauseIsTakenAwayOnlyWhereOpenGlDraws)
{
    struct Case
    {
        const char *backend;  // QSG_RHI_BACKEND, or nullptr (the offscreen platform: software)
        const char *ownPause; // QT_QPA_UPDATE_IDLE_TIME before the start, or nullptr
        const char *pause;    // what the window's updates see, nullptr: Qt's own pause
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr},
        {"opengl", nullptr, "0"},
        {nullptr, "7", "7"},
        {"opengl", "7", "7"},
    };
    const QByteArray rhi = qgetenv("QSG_RHI_BACKEND");
    const QByteArray pause = qgetenv("QT_QPA_UPDATE_IDLE_TIME");
    const QByteArray quick = qgetenv("QT_QUICK_BACKEND");
    qunsetenv("QT_QUICK_BACKEND");
    for (const Case &c : cases) {
        c.backend ? qputenv("QSG_RHI_BACKEND", c.backend) : qunsetenv("QSG_RHI_BACKEND");
        c.ownPause ? qputenv("QT_QPA_UPDATE_IDLE_TIME", c.ownPause)
                   : qunsetenv("QT_QPA_UPDATE_IDLE_TIME");
        velto::core::setRenderEnvironment();
        const velto::core::SceneGraphChoice choice = velto::core::chooseSceneGraph();
        EXPECT_EQ(choice.software, c.backend == nullptr);
        if (c.pause)
            EXPECT_EQ(qgetenv("QT_QPA_UPDATE_IDLE_TIME"), QByteArray(c.pause)) << c.backend;
        else
            EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"));
    }
    const auto restore = [](const char *name, const QByteArray &value) {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    };
    restore("QSG_RHI_BACKEND", rhi);
    restore("QT_QPA_UPDATE_IDLE_TIME", pause);
    restore("QT_QUICK_BACKEND", quick);
}
