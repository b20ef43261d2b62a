// The renderer an earlier start read is kept under the identity of the OpenGL it came from.
#include "core/platform/render_environment.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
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

} // namespace
