/*
 * Checks the page arithmetic behind the page editor: texts and split settings become groups of
 * pages, list entries move, and pages are written back as short texts. Plans count pages from 0
 * while users type and read them from 1, so expected plans are compared as text in page numbers.
 */
#include "features/page_editor/page_plan.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::page_editor;

namespace {

// A plan written as page numbers, groups joined by "|": "1 2 3|5".
QString planText(const PagePlan &plan)
{
    // Page index 0 is written as 1, and a plan without groups gives the empty string.
    QStringList groups;
    for (const PageGroup &group : plan) {
        QStringList pages;
        for (const int p : group)
            pages << QString::number(p + 1);
        groups << pages.join(u' ');
    }
    return groups.join(u'|');
}

TEST(PagePlan, RangeTextsBecomeGroupsOrTheirMessages)
{
    struct Case
    {
        const char *text;
        int total;
        const char *plan;
        // Null where the text must parse; otherwise the exact message, and plan is null.
        const char *error;
    };
    // An open end runs to the document's edge and a reversed range is turned round. A typed end
    // past the last page is cut, so 8-20 of 10 gives 8 to 10, but a typed start past it is an
    // error: of 5 pages, 8-9 fails while the open 8- gives page 5.
    const Case cases[] = {
        {"1-3, 5, 8-", 10, "1 2 3|5|8 9 10", nullptr},
        {"-3", 10, "1 2 3", nullptr},
        {"-", 10, "1 2 3 4 5 6 7 8 9 10", nullptr},
        {"7-4; 9", 10, "4 5 6 7|9", nullptr},
        {"8-20", 10, "8 9 10", nullptr},
        {"GENAP", 10, "2 4 6 8 10", nullptr},
        {"ganjil,genap", 10, "1 3 5 7 9|2 4 6 8 10", nullptr},
        {", , 3", 10, "3", nullptr},
        {"   ", 10, "", nullptr},
        {"3 - 5", 10, "3 4 5", nullptr},
        {"5-", 5, "5", nullptr},
        {"8-", 5, "5", nullptr},
        {"ganjil", 1, "1", nullptr},
        {"genap", 1, "", nullptr},
        {"0-2", 10, nullptr, "Nomor halaman dimulai dari 1."},
        {"12", 10, nullptr, "Halaman 12 tidak ada (dokumen 10 halaman)."},
        {"12-15", 10, nullptr, "Halaman 12 tidak ada (dokumen 10 halaman)."},
        {"8-9", 5, nullptr, "Halaman 8 tidak ada (dokumen 5 halaman)."},
        {"1..3", 10, nullptr, "Rentang tidak dikenali: \"1..3\". Contoh: 1-3, 5, 8-"},
        {"3\u20135", 10, nullptr, "Rentang tidak dikenali: \"3\u20135\". Contoh: 1-3, 5, 8-"},
        {"99999999999999999999", 10, nullptr,
         "Nomor halaman terlalu besar: \"99999999999999999999\"."},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        if (c.error) {
            try {
                (void)parseRangeGroups(text, c.total);
                ADD_FAILURE() << c.text;
            } catch (const RangeFormatError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.error)) << c.text;
            }
        } else {
            EXPECT_EQ(planText(parseRangeGroups(text, c.total)), QString::fromUtf8(c.plan))
                << c.text;
        }
    }
}

TEST(PagePlan, SplitPlans)
{
    EXPECT_EQ(planText(splitGroups(7, SplitMode::Every, {}, 3, {})), u"1 2 3|4 5 6|7"_s);
    // A group size below 1 counts as 1.
    EXPECT_EQ(planText(splitGroups(3, SplitMode::Every, {}, 0, {})), u"1|2|3"_s);
    EXPECT_EQ(planText(splitGroups(3, SplitMode::Every, {}, -2, {})), u"1|2|3"_s);
    EXPECT_EQ(planText(splitGroups(3, SplitMode::Every, {}, 9, {})), u"1 2 3"_s);
    EXPECT_EQ(planText(splitGroups(4, SplitMode::Cuts, {0}, 1, {})), u"1 2 3 4"_s);
    // A cut is the number of pages before it: 2 and 5 divide seven pages into 1-2, 3-5 and 6-7.
    // The cut at 0 above adds no empty group.
    EXPECT_EQ(planText(splitGroups(7, SplitMode::Cuts, {2, 5}, 1, {})), u"1 2|3 4 5|6 7"_s);
    EXPECT_EQ(planText(splitGroups(3, SplitMode::Cuts, {1, 2}, 1, {})), u"1|2|3"_s);
    EXPECT_EQ(planText(splitGroups(5, SplitMode::Ranges, {}, 1, u"1-2,4-"_s)), u"1 2|4 5"_s);
    EXPECT_TRUE(splitGroups(0, SplitMode::Cuts, {}, 1, {}).empty());
    EXPECT_THROW((void)splitGroups(5, SplitMode::Ranges, {}, 1, u"x"_s), RangeFormatError);
}

TEST(PagePlan, BlocksAndItemsMove)
{
    struct Case
    {
        QSet<int> positions;
        // A gap in the list as it stands before the move. With B and C taken out of ABCDE, gap 4
        // loses the two places in front of it, so they go in at 2 and give ADBCE.
        int target;
        const char *order;
        std::vector<int> placed;
    };
    const Case cases[] = {
        {{1, 2}, 4, "ADBCE", {2, 3}},  {{1, 2}, 0, "BCADE", {0, 1}}, {{1, 2}, 5, "ADEBC", {3, 4}},
        {{1, 2}, 99, "ADEBC", {3, 4}}, {{7, -1}, 2, "ABCDE", {}},    {{4, 0}, 2, "BAECD", {1, 2}},
    };
    for (const Case &c : cases) {
        std::vector<char> list{'A', 'B', 'C', 'D', 'E'};
        EXPECT_EQ(moveBlock(list, c.positions, c.target), c.placed) << c.order;
        EXPECT_EQ(std::string(list.begin(), list.end()), c.order);
    }
    std::vector<char> list{'A', 'B', 'C', 'D'};
    // Unlike a block's target, this one is the entry's final index, and a target past the end
    // means the last place.
    moveItem(list, 0, 2);
    EXPECT_EQ(std::string(list.begin(), list.end()), "BCAD");
    moveItem(list, 3, 9);
    EXPECT_EQ(std::string(list.begin(), list.end()), "BCAD");
    moveItem(list, 1, 9);
    EXPECT_EQ(std::string(list.begin(), list.end()), "BADC");
    // A source index outside the list changes nothing.
    moveItem(list, 7, 0);
    EXPECT_EQ(std::string(list.begin(), list.end()), "BADC");
}

TEST(PagePlan, CompactTextsColumnsAndSummary)
{
    EXPECT_EQ(compactPages({0, 1, 2, 4, 7, 8}), u"1\u20133, 5, 8\u20139"_s);
    // A falling run is not joined, so the order given survives.
    EXPECT_EQ(compactPages({3, 2}), u"4, 3"_s);
    EXPECT_EQ(compactPages({}), QString());
    EXPECT_EQ(rangeBetween(5, 2), (std::vector<int>{2, 3, 4, 5}));
    // 100 is too narrow for one column of 128 yet gives 2, and 2000 has room for 15 but gives 8;
    // 976 / 150 = 6.5 gives 6.
    EXPECT_EQ(gridColumnsFor(100, 128), 2);
    EXPECT_EQ(gridColumnsFor(2000, 128), 8);
    EXPECT_EQ(gridColumnsFor(976, 150), 6);
    EXPECT_EQ(outputSummary({{0, 1}, {1, 2, 3}}), u"2 berkas · 5 halaman"_s);
}

} // namespace
