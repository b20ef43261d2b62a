/*
 * Checks how a flat list of folders becomes the visible rows of a tree. Setting the current folder
 * opens the path to it, toggling opens or closes one folder, and a query replaces the tree with a
 * flat list of matches. The cases share six folders and compare the rows after each step.
 */
#include "features/drive/drive_folder_tree.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::drive::FolderTreeState;

namespace {

// The parent may be null, another folder's id or "/", so it is passed as a QVariant.
QVariantMap folder(const char *id, const char *name, QVariant parent, int files = 0)
{
    return {{u"id"_s, QString::fromLatin1(id)},
            {u"name"_s, QString::fromLatin1(name)},
            {u"parentId"_s, parent},
            {u"fileCount"_s, files}};
}

QStringList names(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &r : rows)
        out << r.toMap().value(u"name"_s).toString();
    return out;
}

class FolderTree : public ::testing::Test
{
protected:
    FolderTree()
    {
        // Budget and Ekspor lie in Arsip, and Cuti lies in Budget. A null parent, "/" and the
        // unknown id "hilang" all place a folder at the top level, so Orphan isn't lost.
        tree.setFolders({folder("a", "Arsip", QVariant()), folder("b", "Budget", u"a"_s),
                         folder("c", "Cuti", u"b"_s, 3), folder("d", "Data", u"/"_s),
                         folder("o", "Orphan", u"hilang"_s), folder("e", "Ekspor", u"a"_s)});
    }
    FolderTreeState tree;
};

TEST_F(FolderTree, OpensThePathToTheCurrentFolderAndMarksIt)
{
    EXPECT_EQ(names(tree.rows()), (QStringList{u"Arsip"_s, u"Data"_s, u"Orphan"_s}));
    EXPECT_TRUE(tree.rootCurrent());
    tree.setCurrentId(u"c"_s);
    EXPECT_FALSE(tree.rootCurrent());
    const QVariantList rows = tree.rows();
    // Both Arsip and Budget were opened to reach Cuti, and each folder's children follow directly
    // below it.
    EXPECT_EQ(names(rows), (QStringList{u"Arsip"_s, u"Budget"_s, u"Cuti"_s, u"Ekspor"_s, u"Data"_s,
                                        u"Orphan"_s}));
    // Depth counts from 0 at the top level: Arsip 0, Budget 1, Cuti 2.
    EXPECT_EQ(rows[2].toMap().value(u"depth"_s), 2);
    EXPECT_TRUE(rows[2].toMap().value(u"current"_s).toBool());
    EXPECT_FALSE(rows[2].toMap().value(u"hasKids"_s).toBool());
    EXPECT_TRUE(rows[0].toMap().value(u"open"_s).toBool());
}

TEST_F(FolderTree, CollapsingKeepsTheInnerExpansion)
{
    tree.setCurrentId(u"c"_s);
    tree.toggle(u"a"_s);
    EXPECT_EQ(names(tree.rows()), (QStringList{u"Arsip"_s, u"Data"_s, u"Orphan"_s}));
    tree.toggle(u"a"_s);
    // All six rows return after one toggle, so Budget was still open inside the closed Arsip.
    EXPECT_EQ(names(tree.rows()).size(), 6);
}

TEST_F(FolderTree, AQueryFlattensToMatchesWithTheirParentPath)
{
    tree.setQuery(u"  BU "_s);
    // The query is trimmed and matched without regard to case, so it finds only Budget.
    const QVariantList rows = tree.rows();
    ASSERT_EQ(names(rows), QStringList{u"Budget"_s});
    EXPECT_EQ(rows[0].toMap().value(u"subtitle"_s), u"Arsip"_s);
    tree.setQuery(u"a"_s);
    // A match at the top level has no parent path and shows "Root".
    EXPECT_EQ(tree.rows()[0].toMap().value(u"subtitle"_s), u"Root"_s);
    tree.setQuery(u"ZZZ"_s);
    EXPECT_TRUE(tree.rows().isEmpty());
    // The message quotes the query in lower case, and the count below still covers all folders
    // rather than the matches.
    EXPECT_EQ(tree.emptyText(), u"Tidak ada folder \"zzz\""_s);
    EXPECT_TRUE(tree.searching());
    EXPECT_EQ(tree.countLabel(), u"6 folder"_s);
}

} // namespace
