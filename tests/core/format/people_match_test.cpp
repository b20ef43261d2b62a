/*
 * Checks the people search from the bottom up: folding accents and case, splitting a query into
 * words, matching the words against fields, ranking names and sorting the results. Each later step
 * builds on the earlier ones, so a fault in folding can also show up as a wrong match or order.
 */
#include "core/format/people_match.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::foldText;
using velto::core::matchesPeople;
using velto::core::peopleRank;
using velto::core::searchPeopleList;
using velto::core::searchTokens;

namespace {

struct Person
{
    // The name is the field that gets ranked; the unit only helps a person to be found.
    QString name;
    std::optional<QString> unit;
};

QStringList names(const std::vector<Person> &people)
{
    QStringList result;
    for (const Person &p : people)
        result.append(p.name);
    return result;
}

// Passes the name separately from the other fields. The unit goes in as an optional, so a person
// without one needs no special case.
std::vector<Person> search(const std::vector<Person> &people, const QString &query)
{
    return searchPeopleList(
        people, query, [](const Person &p) { return p.name; },
        [](const Person &p) { return std::vector<std::optional<QString>>{p.unit}; });
}

TEST(PeopleMatch, FoldsExactlyTheThirtyTwoAccentedLetters)
{
    EXPECT_EQ(foldText(u"áàâäãåā éèêëē íìîïī óòôöõō úùûüū ýÿ ç ñ"_s),
              u"aaaaaaa eeeee iiiii oooooo uuuuu yy c n"_s);
    // Capitals fold to the same small letters, so a query matches whichever case either side uses.
    EXPECT_EQ(foldText(u"ÁÀÂÄÃÅĀ ÉÈÊËĒ ÍÌÎÏĪ ÓÒÔÖÕŌ ÚÙÛÜŪ Ý Ç Ñ"_s),
              u"aaaaaaa eeeee iiiii oooooo uuuuu y c n"_s);
    // Letters outside the table stay as they are.
    EXPECT_EQ(foldText(u"Søren Łukasz ğ ş ő"_s), u"søren łukasz ğ ş ő"_s);
}

TEST(PeopleMatch, TokensAreDistinctWordsOfLettersAndDigitsAtMostSix)
{
    // Hyphens and apostrophes split words, so "Nur'aini" gives two tokens and can be found by
    // either part.
    EXPECT_EQ(searchTokens(u"  Siti-Nur'aini  O'Brien 2x "_s),
              (QStringList{u"siti"_s, u"nur"_s, u"aini"_s, u"o"_s, u"brien"_s, u"2x"_s}));
    // The repeated "a" takes no place among the six, so "f" still fits and "g" is dropped.
    EXPECT_EQ(searchTokens(u"a b a c d e f g"_s),
              (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s}));
    EXPECT_EQ(searchTokens(u"Ĳ Ωmega 東京"_s), (QStringList{u"ĳ"_s, u"ωmega"_s, u"東京"_s}));
    EXPECT_TRUE(searchTokens(u" .,;-!? "_s).isEmpty());
}

TEST(PeopleMatch, EveryQueryWordMustOccurInSomeField)
{
    EXPECT_TRUE(matchesPeople(u"rene"_s, {u"René Ádi"_s}));
    EXPECT_TRUE(matchesPeople(u"RENE ADI"_s, {u"René Ádi"_s}));
    // The two words may be found in different fields, a word may be just part of a longer one, and
    // a missing field is skipped.
    EXPECT_TRUE(matchesPeople(u"adi keu"_s, {u"René Ádi"_s, std::nullopt, u"Keuangan"_s}));
    EXPECT_FALSE(matchesPeople(u"adi hrd"_s, {u"René Ádi"_s, u"Keuangan"_s}));
    // A query without words demands nothing, so it matches even when there are no fields.
    EXPECT_TRUE(matchesPeople(u"..."_s, {}));
    // The separator between fields is no letter, so a word cannot span two fields.
    EXPECT_FALSE(matchesPeople(u"adike"_s, {u"René Ádi"_s, u"Keuangan"_s}));
}

TEST(PeopleMatch, RanksExactNamesThenPrefixesThenLaterWords)
{
    struct Case
    {
        QString query;
        QString name;
        int rank;
    };
    // Lower ranks come first. The same words give 0 whatever the case, accents or punctuation.
    // "budi santoso" gives 1 for "Budiman Santosoputra", where both words begin the name's words
    // in order. "san" begins only the second word of "Budi Santoso" and gives 2. "toso" lies
    // inside a word and gives 3, as does a query without words.
    const std::vector<Case> cases = {
        {u"budi santoso"_s, u"Budi Santoso"_s, 0},
        {u"BÚDI, santoso!"_s, u"budi-santoso"_s, 0},
        {u"budi santoso"_s, u"Budiman Santosoputra"_s, 1},
        {u"budi"_s, u"Budi Santoso"_s, 1},
        {u"san"_s, u"Budi Santoso"_s, 2},
        {u"budi santoso"_s, u"Abudin Rosantoso"_s, 3},
        {u"toso"_s, u"Budi Santoso"_s, 3},
        {u"..."_s, u"Budi"_s, 3},
        {u"anne"_s, u"Mary-Anne"_s, 2},
        {u"brien"_s, u"O'Brien"_s, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(peopleRank(c.query, c.name), c.rank)
            << c.query.toStdString() << " / " << c.name.toStdString();
}

TEST(PeopleMatch, SearchFiltersAndSortsByRankThenFoldedName)
{
    const std::vector<Person> people = {
        {u"Abudin Rosantoso"_s, u"Gudang"_s},
        {u"Siti Budi"_s, u"HRD"_s},
        {u"Budiman Santosoputra"_s, {}},
        {u"Budi Santoso"_s, u"Keuangan"_s},
        {u"Ébudi Prasetyo"_s, u"Santoso Group"_s},
        {u"Rina"_s, u"Budi Santoso Tim"_s},
        {u"Agus"_s, u"IT"_s},
    };
    // Siti Budi is left out because "santoso" occurs in neither field. Rina is found through the
    // unit alone and ranks 3 with Abudin and Ébudi. These ties are sorted by folded name, so É
    // sorts as e, before Rina.
    EXPECT_EQ(names(search(people, u"budi santoso"_s)),
              (QStringList{u"Budi Santoso"_s, u"Budiman Santosoputra"_s, u"Abudin Rosantoso"_s,
                           u"Ébudi Prasetyo"_s, u"Rina"_s}));
    // With one word, Siti Budi matches at the start of a later word (rank 2) and comes before the
    // names that merely contain it.
    EXPECT_EQ(names(search(people, u"BUDI"_s)),
              (QStringList{u"Budi Santoso"_s, u"Budiman Santosoputra"_s, u"Siti Budi"_s,
                           u"Abudin Rosantoso"_s, u"Ébudi Prasetyo"_s, u"Rina"_s}));
    // A query without words keeps every person in the given order.
    EXPECT_EQ(names(search(people, u" - "_s)), names(people));
    EXPECT_TRUE(search(people, u"zzz"_s).empty());
}

TEST(PeopleMatch, OnlyTheFirstSixDistinctQueryWordsCount)
{
    const std::vector<Person> people = {{u"a b c d e f"_s, {}}};
    // "zzz" is the seventh word and is ignored, so the person is still found. In the next query it
    // is the sixth, so it counts and nobody matches.
    EXPECT_EQ(search(people, u"a b c d e f zzz"_s).size(), 1U);
    EXPECT_EQ(search(people, u"a b c d e zzz f"_s).size(), 0U);
}

} // namespace
