/*
 * Checks the letter strip that turns a touch height, a typed key or an arrow step into a letter
 * that has entries. The static lookup is tested by itself first; the later tests drive one object
 * and watch its signal with a spy. That object remembers the active letter until it is released,
 * which decides whether a touch is reported again.
 */
#include "features/people/az_index.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::people::AzIndexState;

namespace {

TEST(AzIndexTest, HitsTheNearestLetterWithEntries)
{
    // The strip has 27 places, A to Z and "#", so a height of 270 gives each one 10: 135 falls on
    // index 13, "N". Positions outside are held to the ends.
    const QStringList all = AzIndexState::alphabet();
    EXPECT_EQ(AzIndexState::hit(0, 270, all), u"A"_s);
    EXPECT_EQ(AzIndexState::hit(135, 270, all), u"N"_s);
    EXPECT_EQ(AzIndexState::hit(270, 270, all), u"#"_s);
    EXPECT_EQ(AzIndexState::hit(900, 270, all), u"#"_s);
    EXPECT_EQ(AzIndexState::hit(-5, 270, all), u"A"_s);
    const QStringList bm{u"B"_s, u"M"_s};
    // Letters further down are tried first: "C" goes on to "M" although "B" is closer. "Z" has
    // none after it and turns back.
    EXPECT_EQ(AzIndexState::hit(25, 270, bm), u"M"_s);  // on "C"
    EXPECT_EQ(AzIndexState::hit(255, 270, bm), u"M"_s); // on "Z"
    EXPECT_EQ(AzIndexState::hit(5, 270, bm), u"B"_s);   // on "A"
    // Without a list of letters the plain letter under the finger is returned, and a height of
    // zero gives the first one.
    EXPECT_EQ(AzIndexState::hit(25, 270, {}), u"C"_s);
    EXPECT_EQ(AzIndexState::hit(25, 0, all), u"A"_s);
}

TEST(AzIndexTest, ReportsEachLetterOnceAndAgainOnANewTouch)
{
    AzIndexState index;
    index.setLetters(AzIndexState::alphabet());
    QSignalSpy chosen(&index, &AzIndexState::letterChosen);
    // Six touches cross four letters: 0 and 4 are both "A", 10 and 15 both "B".
    for (double y : {0.0, 4.0, 10.0, 15.0, 25.0, 35.0})
        index.touch(y, 270);
    QStringList reported;
    for (const auto &args : chosen)
        reported.append(args[0].toString());
    EXPECT_EQ(reported, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    index.release();
    EXPECT_EQ(index.active(), u""_s);
    // 105 is index 10, "K". Releasing forgets the active letter, so the same spot reports twice
    // and the total becomes 4 + 2 = 6.
    index.touch(105, 270);
    index.release();
    index.touch(105, 270);
    EXPECT_EQ(chosen.size(), 6);
    EXPECT_EQ(chosen.last()[0].toString(), u"K"_s);
}

// At a desk: typed letters fall to the nearest letter with entries as a touch does, the arrows
// walk the letters with entries only, and every key reports, even the same letter again.
TEST(AzIndexTest, KeysChooseLettersWithEntries)
{
    AzIndexState index;
    index.setLetters({u"B"_s, u"M"_s, u"#"_s});
    QSignalSpy chosen(&index, &AzIndexState::letterChosen);
    // Empties the spy after reading, so each check sees only the letters chosen since the one
    // before.
    const auto reported = [&chosen] {
        QStringList list;
        for (const auto &args : chosen)
            list.append(args[0].toString());
        chosen.clear();
        return list;
    };
    index.key(u"c"_s);
    index.key(u"a"_s);
    index.key(u"a"_s);
    // A character outside the strip reports nothing, hence three entries for four keys.
    index.key(u"?"_s);
    EXPECT_EQ(reported(), (QStringList{u"M"_s, u"B"_s, u"B"_s}));
    index.step(1);
    index.step(1);
    // The third step is already at the end and stays silent.
    index.step(1);
    EXPECT_EQ(reported(), (QStringList{u"M"_s, u"#"_s}));
    EXPECT_EQ(index.active(), u"#"_s);
    index.release();
    // With no active letter a step back starts from the last letter and a step forward from the
    // first.
    index.step(-1);
    index.step(-1);
    EXPECT_EQ(reported(), (QStringList{u"#"_s, u"M"_s}));
    index.release();
    index.step(1);
    EXPECT_EQ(reported(), (QStringList{u"B"_s}));
}

} // namespace
