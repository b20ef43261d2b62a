/*
 * Pins the format in which one start hands its launch to another: the working directory, then a
 * 0x1F byte before each argument. Payloads are compared byte for byte, parsed and built again.
 * Launch flags and the conversion from UTF-16 are tested separately.
 */
#include "runner/launch_payload.h"

#include <gtest/gtest.h>

using namespace velto::runner;

namespace {

TEST(LaunchPayload, BuildsTheDirectoryThenEachArgument)
{
    EXPECT_EQ(buildPayload({"C:\\Users\\a", {}}), "C:\\Users\\a");
    EXPECT_EQ(buildPayload({"/home/a", {"my file.pdf", "--action=open"}}),
              "/home/a\x1Fmy file.pdf\x1F--action=open");
    // A separator at the end stands for one empty argument, which differs from having no
    // arguments.
    EXPECT_EQ(buildPayload({"/home/a", {"x", ""}}), "/home/a\x1Fx\x1F");
    EXPECT_EQ(buildPayload({"", {}}), "");
}

TEST(LaunchPayload, ParsesEveryPieceIncludingEmptyOnes)
{
    struct Case
    {
        std::string payload;
        Launch expected;
    };
    // Some literals are split after \x1F because a hex escape takes in every hex digit that
    // follows: "\x1Fa" would be read as the single escape 1FA.
    const std::vector<Case> cases = {
        {"/d", {"/d", {}}},
        {"/d\x1F", {"/d", {""}}},
        {"/d\x1F"
         "a b\x1F"
         "c",
         {"/d", {"a b", "c"}}},
        {"\x1F\x1F", {"", {"", ""}}},
        {"/d\x1F\x1F"
         "x",
         {"/d", {"", "x"}}},
    };
    for (const Case &c : cases) {
        // Starting from old contents shows that parsing replaces both fields and does not append
        // to them.
        Launch out{"stale", {"stale"}};
        ASSERT_TRUE(parseForwardedLaunch(kHandOffTag, c.payload.data(), c.payload.size(), out));
        EXPECT_EQ(out, c.expected) << c.payload;
        EXPECT_EQ(buildPayload(out), c.payload);
    }
}

TEST(LaunchPayload, EmptyRecordsAndForeignTags)
{
    Launch out{"stale", {"stale"}};
    // A null pointer counts as an empty record whatever size comes with it, so the 12 bytes are
    // never read.
    ASSERT_TRUE(parseForwardedLaunch(kHandOffTag, nullptr, 12, out));
    EXPECT_EQ(out, (Launch{"", {}}));
    const char data[] = "/d";
    ASSERT_TRUE(parseForwardedLaunch(kHandOffTag, data, 0, out));
    EXPECT_EQ(out, (Launch{"", {}}));

    Launch untouched{"keep", {}};
    // This is the real tag with its four bytes in reverse order, so byte order matters. A refused
    // record must leave the output as it was.
    EXPECT_FALSE(parseForwardedLaunch(0x544C4556, data, 2, untouched));
    EXPECT_FALSE(parseForwardedLaunch(0, data, 2, untouched));
    EXPECT_EQ(untouched.cwd, "keep");
    EXPECT_EQ(kHandOffTag,
              (uint32_t('V') << 24) | (uint32_t('E') << 16) | (uint32_t('L') << 8) | uint32_t('T'));
}

TEST(LaunchPayload, TrayFlagIgnoresCaseButWindowFlagsDoNot)
{
    struct Case
    {
        std::vector<std::string> args;
        bool startHidden;
        bool keepsInPlace;
    };
    // The two columns differ on purpose: "--TRAY" makes a first start hidden, but the same
    // spelling in a later launch does not keep the window in place.
    const std::vector<Case> cases = {
        {{}, false, false},
        {{"--tray"}, true, true},
        {{"a.pdf", "--TRAY"}, true, false},
        {{"--Tray"}, true, false},
        {{"--trayx"}, false, false},
        {{"tray"}, false, false},
        {{"--background"}, false, true},
        {{"--Background"}, false, false},
    };
    for (const Case &c : cases) {
        const std::string label = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(hasLaunchFlag(c.args, "--tray"), c.startHidden) << label;
        EXPECT_EQ(keepsWindowInPlace(c.args), c.keepsInPlace) << label;
    }
}

TEST(LaunchPayload, WideToUtf8RejectsUnpairedSurrogates)
{
    EXPECT_EQ(wideToUtf8(u"C:\\a b"), "C:\\a b");
    EXPECT_EQ(wideToUtf8(u"caf\u00e9 \u20ac"), "caf\xc3\xa9 \xe2\x82\xac");
    // One character outside the 16-bit range is a surrogate pair in UTF-16 and must become a
    // single four-byte sequence.
    EXPECT_EQ(wideToUtf8(u"\U0001F600"), "\xf0\x9f\x98\x80");
    EXPECT_EQ(wideToUtf8(u""), "");
    const char16_t loneHigh[] = {u'a', 0xD83D, u'b', 0};
    const char16_t loneLow[] = {0xDE00, 0};
    const char16_t highAtEnd[] = {u'a', 0xD83D, 0};
    EXPECT_EQ(wideToUtf8(loneHigh), "");
    EXPECT_EQ(wideToUtf8(loneLow), "");
    EXPECT_EQ(wideToUtf8(highAtEnd), "");
}

} // namespace
