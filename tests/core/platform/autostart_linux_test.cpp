/*
 * Drives the system autostart against a private config folder and checks the desktop entry it
 * writes. setup() only stores the name and command after checking them, enable() writes the file
 * and disable() deletes it. isEnabled() depends on the file and on the command last set up, so the
 * steps within a test build on each other.
 */
#include "core/platform/autostart.h"

#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Autostart;

namespace {

class XdgAutostartTest : public velto::test::EnvTest
{
protected:
    // Member initialisers run before this body, so createSystem() has already been called when the
    // variable is set; the config folder must therefore be looked up later than that.
    XdgAutostartTest() { qputenv("XDG_CONFIG_HOME", env.path(u"config"_s).toUtf8()); }
    ~XdgAutostartTest() override { qunsetenv("XDG_CONFIG_HOME"); }

    [[nodiscard]] QString entryPath() const
    {
        return env.path(u"config/autostart/velto-duz.desktop"_s);
    }
    // Empty when there is no entry.
    [[nodiscard]] QByteArray entry() const
    {
        QFile file(entryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<Autostart> autostart = Autostart::createSystem();
};

TEST_F(XdgAutostartTest, EnableWritesAnEntryThatStartsTheProgramInTheTray)
{
    ASSERT_TRUE(autostart->setup(u"Velto Duz"_s, u"/opt/velto/VeltoOne"_s, {u"--tray"_s}));
    EXPECT_FALSE(autostart->isEnabled());
    ASSERT_TRUE(autostart->enable());
    EXPECT_EQ(entry(), "[Desktop Entry]\nType=Application\nName=Velto Duz\n"
                       "Exec=/opt/velto/VeltoOne --tray\nTerminal=false\n"
                       "X-GNOME-Autostart-enabled=true\n");
    EXPECT_TRUE(autostart->isEnabled());
    ASSERT_TRUE(autostart->disable());
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_FALSE(autostart->isEnabled());
    // Disabling with no entry left still succeeds.
    EXPECT_TRUE(autostart->disable());
}

TEST_F(XdgAutostartTest, ProgramPathsAreQuotedAndEscaped)
{
    // The space calls for quotes. After both rounds of escaping, the single backslash has become
    // four.
    ASSERT_TRUE(
        autostart->setup(u"Velto Duz"_s, uR"(/home/a b/$HOME/"x"\%u/VeltoOne)"_s, {u"--tray"_s}));
    ASSERT_TRUE(autostart->enable());
    // Quoted with ", `, $ and \ escaped, "%" doubled, then every backslash escaped again.
    EXPECT_TRUE(entry().contains(R"(Exec="/home/a b/\\$HOME/\\"x\\"\\\\%%u/VeltoOne" --tray)"))
        << entry().toStdString();
    EXPECT_TRUE(autostart->isEnabled());
    // An entry of another program under the same name is not ours.
    ASSERT_TRUE(autostart->setup(u"Velto Duz"_s, u"/usr/bin/other"_s, {u"--tray"_s}));
    EXPECT_FALSE(autostart->isEnabled());
}

TEST_F(XdgAutostartTest, ValuesThatCouldAddKeysAreRefused)
{
    // A line break would start a new key in the entry; a relative or empty program is refused too.
    const std::vector<std::pair<QString, QStringList>> refused = {
        {u"/opt/VeltoOne\nExec=/bin/evil"_s, {u"--tray"_s}},
        {u"/opt/VeltoOne"_s, {u"--tray\r\nHidden=true"_s}},
        {u"VeltoOne"_s, {}},
        {u""_s, {}},
    };
    for (const auto &[program, args] : refused) {
        EXPECT_FALSE(autostart->setup(u"Velto Duz"_s, program, args)) << program.toStdString();
        // After a refused setup(), enable() must fail and write nothing.
        EXPECT_FALSE(autostart->enable());
        EXPECT_FALSE(QFile::exists(entryPath()));
    }
}

} // namespace
