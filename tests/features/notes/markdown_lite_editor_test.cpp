/*
 * Drives the editing helpers with plain strings and cursor offsets, so no widget takes part. An
 * edit comes back as the whole new text plus a selection, and the tables check both, since a right
 * text with a misplaced cursor would still disturb typing. Offsets count UTF-16 units from the
 * start of the whole text, not of the line.
 */
#include "features/notes/markdown_lite_editor.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::notes::continueList;
using velto::notes::lineRange;
using velto::notes::MdEdit;
using velto::notes::plainText;
using velto::notes::toggleBold;
using velto::notes::togglePrefix;

namespace {

TEST(MarkdownLiteEditing, LineOfTheCursor)
{
    const QString text = u"ab\ncd\n"_s;
    // Each row is an offset, then the start and end of its line. The end is the offset of the line
    // break, so 2 and 5 still belong to the line they close. The text is six units long: 6 is the
    // empty last line, 99 falls back to it and -4 to the first line.
    const std::tuple<int, int, int> cases[] = {{0, 0, 2}, {2, 0, 2},  {3, 3, 5}, {5, 3, 5},
                                               {6, 6, 6}, {99, 6, 6}, {-4, 0, 2}};
    for (const auto &[base, start, end] : cases)
        EXPECT_EQ(lineRange(text, base), std::make_pair(start, end)) << base;
}

TEST(MarkdownLiteEditing, TogglingLineMarks)
{
    struct Case
    {
        QString text;
        int base;
        QString prefix;
        QString result;
        // Offset in the new text, shifted by the change in mark length: 10 becomes 10 - 6 + 2 = 6
        // when a checkbox gives way to a dash and a blank. It stops at 0, as in the last row.
        int cursor;
    };
    const Case cases[] = {
        // A ticked item: the checkbox toggle leaves the text, the others change the mark.
        {u"- [x] beli"_s, 10, u"- [ ] "_s, u"beli"_s, 4},
        {u"- [x] beli"_s, 10, u"- "_s, u"- beli"_s, 6},
        {u"- [x] beli"_s, 10, u"# "_s, u"# beli"_s, 6},
        // A plain line gets the checkbox and loses it again; the cursor stays on its word.
        {u"a\nbeli susu"_s, 4, u"- [ ] "_s, u"a\n- [ ] beli susu"_s, 10},
        {u"a\n- [ ] beli susu"_s, 10, u"- [ ] "_s, u"a\nbeli susu"_s, 4},
        // An indented bullet loses its blanks; a star bullet becomes a dash.
        {u"  - item"_s, 8, u"- "_s, u"item"_s, 4},
        {u"* item"_s, 6, u"- "_s, u"- item"_s, 6},
        {u"• item"_s, 6, u"# "_s, u"# item"_s, 6},
        {u""_s, 0, u"- "_s, u"- "_s, 2},
        {u"- [ ]"_s, 5, u"- [ ] "_s, u""_s, 0},
    };
    for (const Case &c : cases) {
        const MdEdit edit = togglePrefix(c.text, c.base, c.prefix);
        EXPECT_EQ(edit.text, c.result) << c.text.toStdString() << " " << c.prefix.toStdString();
        EXPECT_EQ(edit.start, c.cursor) << c.text.toStdString();
        EXPECT_EQ(edit.end, c.cursor);
    }
}

TEST(MarkdownLiteEditing, BoldWrapsUnwrapsAndInsertsAnEmptyPair)
{
    // With nothing selected the cursor lands between the two pairs, at 1 + 2 = 3, ready for
    // typing.
    EXPECT_EQ(toggleBold(u"ab"_s, 1, 1), (MdEdit{u"a****b"_s, 3, 3}));
    // The new selection takes in the marks, so the same call on it unwraps the word again.
    EXPECT_EQ(toggleBold(u"x kata y"_s, 2, 6), (MdEdit{u"x **kata** y"_s, 2, 10}));
    // The selection runs backwards here, from 10 to 2; the result has its lower offset first.
    EXPECT_EQ(toggleBold(u"x **kata** y"_s, 10, 2), (MdEdit{u"x kata y"_s, 2, 6}));
    EXPECT_EQ(toggleBold(u"****"_s, 0, 4), (MdEdit{u""_s, 0, 0}));
    // Three asterisks are too few for an opening and a closing pair, so they are wrapped like
    // other text: 3 + 4 = 7.
    EXPECT_EQ(toggleBold(u"***"_s, 0, 3), (MdEdit{u"*******"_s, 0, 7}));
    EXPECT_FALSE(toggleBold(u"ab"_s, -1, -1));
}

TEST(MarkdownLiteEditing, ALineBreakContinuesOrEndsAList)
{
    struct Case
    {
        QString before;
        QString after;
        // Offset in the text after the change, just behind a line break.
        int cursor;
        // No value means the typed text stands as it is, unlike an edit with an empty text, which
        // clears the note.
        std::optional<MdEdit> result;
    };
    // The new item repeats indent and bullet, but a ticked box continues as an open one: 12 + 7
    // units of mark put the cursor at 19.
    const Case cases[] = {
        {u"  • kopi"_s, u"  • kopi\n"_s, 9, MdEdit{u"  • kopi\n  • "_s, 13, 13}},
        {u" - [x] beli"_s, u" - [x] beli\n"_s, 12, MdEdit{u" - [x] beli\n - [ ] "_s, 19, 19}},
        {u"a\n- [ ] x"_s, u"a\n- [ ] x\n"_s, 10, MdEdit{u"a\n- [ ] x\n- [ ] "_s, 16, 16}},
        // An empty item ends the list: it goes with the new line break.
        {u"a\n- "_s, u"a\n- \n"_s, 5, MdEdit{u"a\n"_s, 2, 2}},
        {u"- [ ]"_s, u"- [ ]\n"_s, 6, MdEdit{u""_s, 0, 0}},
        // Headings, plain text, pastes and a break at the very start add nothing.
        {u"# Judul"_s, u"# Judul\n"_s, 8, std::nullopt},
        {u"teks"_s, u"teks\n"_s, 5, std::nullopt},
        {u"- a"_s, u"- a\nb\n"_s, 6, std::nullopt},
        {u"- a"_s, u"\n- a"_s, 1, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(continueList(c.before, c.after, c.cursor), c.result) << c.after.toStdString();
}

TEST(MarkdownLiteEditing, PlainTextForSharing)
{
    EXPECT_EQ(plainText(u"  Rapat  "_s, u"# agenda\n  - [x] undangan\n- **anggaran** naik\n"
                                        u"- [ ] notulen\n* lain"_s),
              u"Rapat\n\nAGENDA\n☑ undangan\n• anggaran naik\n☐ notulen\n• lain"_s);
    // A blank title brings no separating empty line with it.
    EXPECT_EQ(plainText(u" "_s, u"  teks"_s), u"teks"_s);
    EXPECT_EQ(plainText(u""_s, u" \n "_s), u""_s);
}

} // namespace
