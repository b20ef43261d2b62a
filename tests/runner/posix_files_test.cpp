/*
 * Checks how the data folder is resolved and how the window placement is kept in an ini file,
 * using real files in a fresh temporary folder. Cases write through IniFile or savePlacement and
 * then compare the whole text of the file, so key order and line ends count as much as values.
 * Where the text cannot show whether a write took place, the inode number is compared instead. The
 * folder goes away with its TempDir at the end of a case.
 */
#include "runner/placement.h"
#include "runner/platform/posix/app_data.h"
#include "runner/platform/posix/window_ini.h"
#include "tests/support/read_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace velto::runner;
namespace fs = std::filesystem;

namespace {

class TempDir
{
public:
    TempDir()
    {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/velto-runner-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

using velto::test::readAll;

ino_t inodeOf(const fs::path &path)
{
    struct stat info
    {};
    // 0 stands for a failed stat, so two failed calls would compare as equal.
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

void writeText(const fs::path &path, const std::string &text)
{
    std::ofstream(path) << text;
}

TEST(AppData, ResolvesLikeTheApplicationDataFolder)
{
    EXPECT_EQ(resolveDataDir("/x/data", "/home/u"), "/x/data/Velto Duz");
    EXPECT_EQ(resolveDataDir(nullptr, "/home/u"), "/home/u/.local/share/Velto Duz");
    // A relative path counts as unset, just like a null one, and the home folder decides.
    EXPECT_EQ(resolveDataDir("relative", "/home/u"), "/home/u/.local/share/Velto Duz");
    EXPECT_EQ(resolveDataDir("", "/home/u"), "/home/u/.local/share/Velto Duz");
    EXPECT_EQ(resolveDataDir(nullptr, nullptr), "");
    EXPECT_EQ(resolveDataDir(nullptr, "relative"), "");
}

TEST(WindowIni, WritesTheFiveKeysInOrder)
{
    TempDir dir;
    const fs::path file = dir.path / "window.ini";
    IniFile ini(file, "window");
    EXPECT_EQ(ini.read("w", 0), 0);
    EXPECT_EQ(ini.read("w", 42), 42);
    ini.write("x", 10);
    ini.write("y", -20);
    ini.write("w", 800);
    ini.write("h", 600);
    ini.write("max", 0);
    EXPECT_EQ(readAll(file), "[window]\nx=10\ny=-20\nw=800\nh=600\nmax=0\n");
    ini.write("x", 11);
    EXPECT_EQ(readAll(file), "[window]\nx=11\ny=-20\nw=800\nh=600\nmax=0\n");
    EXPECT_EQ(ini.read("y", 0), -20);
    EXPECT_FALSE(fs::exists(dir.path / "window.ini.tmp"));
}

TEST(WindowIni, APlacementIsOneWriteAndARepeatWritesNothing)
{
    TempDir dir;
    const fs::path file = dir.path / "window.ini";
    IniFile ini(file, "window");
    // The rectangle holds edges, not sizes: 810 - 10 = 800 and 620 - 20 = 600 are what the file
    // shows as w and h.
    const WindowSnapshot shown{true, true, false, true, false, Rect{10, 20, 810, 620}};
    ASSERT_TRUE(savePlacement(shown, ini));
    EXPECT_EQ(readAll(file), "[window]\nx=10\ny=20\nw=800\nh=600\nmax=0\n");

    // The file is replaced by a rename on every real write, so an unchanged inode shows that
    // saving the same placement again wrote nothing.
    const ino_t inode = inodeOf(file);
    ASSERT_TRUE(savePlacement(shown, ini));
    EXPECT_EQ(inodeOf(file), inode);

    WindowSnapshot moved = shown;
    moved.maximized = true;
    ASSERT_TRUE(savePlacement(moved, ini));
    EXPECT_NE(inodeOf(file), inode);
    EXPECT_EQ(ini.read("max", 0), 1);
}

TEST(WindowIni, ReadsLikeTheWindowsProfileFunctions)
{
    TempDir dir;
    const fs::path file = dir.path / "window.ini";
    writeText(file, "[other]\nx=99\n\n[Window]\r\n X = 12abc\r\nw=abc\nH=-7\nmax=\n[last]\nk=v\n");
    IniFile ini(file, "window");
    EXPECT_EQ(ini.read("x", 5), 12);
    // A key that is present but has no leading number reads as 0; the default of 5 is for a
    // missing key such as y.
    EXPECT_EQ(ini.read("w", 5), 0);
    EXPECT_EQ(ini.read("h", 5), -7);
    EXPECT_EQ(ini.read("max", 5), 0);
    EXPECT_EQ(ini.read("y", 5), 5);

    ini.write("y", 3);
    // The new key goes to the end of its own section, before [last]. The CRLF line ends come out
    // as LF, while spacing and letter case of the other lines stay.
    EXPECT_EQ(readAll(file),
              "[other]\nx=99\n\n[Window]\n X = 12abc\nw=abc\nH=-7\nmax=\ny=3\n[last]\nk=v\n");
}

TEST(WindowIni, NoDataFolderReadsDefaultsAndWritesNothing)
{
    IniFile ini("", "window");
    EXPECT_EQ(ini.read("x", 80), 80);
    ini.write("x", 1);
    EXPECT_EQ(ini.read("x", 80), 80);
}

} // namespace
