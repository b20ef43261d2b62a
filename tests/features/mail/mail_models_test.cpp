/*
 * Checks the mail feature's data rules without a back-end: loose JSON read into records and
 * written back, the coloured tables, the split of a mail's text into new and quoted parts, and
 * small text helpers. The cases call the functions directly and need no fixture. The state they
 * share is the theme chosen through VeltoColors::use, so the table cases choose it before they
 * read a colour and leave the light theme behind.
 */
#include "core/theme/velto_palette.h"
#include "features/mail/mail_models.h"
#include "features/mail/mail_text.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::mail {
namespace {

MailMessage messageOf(const char *json)
{
    // A malformed literal makes parse throw, so a typo in a test fails that test and does not pass
    // as a record of defaults.
    return MailMessage::fromJson(Json::parse(json));
}

TEST(MailRecords, AddressesReadFromObjectsAndBareValues)
{
    // The sender is bare text, one recipient's name starts with quote marks, another recipient is
    // blank, and cc is text where a list belongs.
    const MailMessage m =
        messageOf(R"({"from": "budi@demo.invalid", "to": [{"address": "a@x.id", "name": "\" 'Ayu"},
                     {"address": "", "name": ""}], "cc": "nope"})");
    EXPECT_EQ(m.from.address, u"budi@demo.invalid"_s);
    EXPECT_EQ(m.from.display(), u"budi@demo.invalid"_s);
    // The initial is the first letter in upper case. The name "\" 'Ayu" skips its marks and gives
    // A, and an address with nothing in it gives a question mark.
    EXPECT_EQ(m.from.initial(), u"B"_s);
    // The blank recipient stays in the list; reading does not filter it out.
    ASSERT_EQ(m.to.size(), 2u);
    EXPECT_EQ(m.to[0].initial(), u"A"_s);
    EXPECT_EQ(m.to[1].initial(), u"?"_s);
    EXPECT_TRUE(m.cc.empty());
    EXPECT_EQ(MailAddress::fromJson(Json()).address, QString());
}

TEST(MailRecords, MessageDefaultsAndLooseKinds)
{
    // A numeric id becomes text. A missing seen reads as true, so such a mail is not shown as new,
    // and a subject of blanks counts as none.
    const MailMessage plain = messageOf(R"({"id": 7, "subject": "   "})");
    EXPECT_EQ(plain.id, u"7"_s);
    EXPECT_EQ(plain.folder, u"INBOX"_s);
    EXPECT_TRUE(plain.seen);
    EXPECT_FALSE(plain.hasAttachments);
    EXPECT_EQ(plain.subjectOrEmpty(), u"(tanpa subjek)"_s);
    // Absent text stays absent and is not turned into an empty string.
    EXPECT_FALSE(plain.text.has_value());

    const MailMessage m = messageOf(R"({"seen": false, "hasAttachments": "true",
        "folder": "spam", "actions": [{"title": ""}, {"title": "Bayar", "due": " 2026-01-05 "}, 3],
        "triageReasons": ["a", "  ", 5], "attachments": [{"filename": " ", "name": "x.pdf",
        "size": 12.9}, {"size": "12"}, "junk"], "auth": [1]})");
    EXPECT_FALSE(m.seen);
    // The text "true" is not a boolean and falls back to false.
    EXPECT_FALSE(m.hasAttachments);
    EXPECT_FALSE(m.isJunk()) << "only the folder \"Spam\" counts";
    // Of three entries one survives: an empty title and a bare number make no action.
    ASSERT_EQ(m.actions.size(), 1u);
    EXPECT_EQ(*m.actions[0].due, u"2026-01-05"_s);
    // The blank reason is dropped and the number 5 is kept as text.
    EXPECT_EQ(m.triageReasons, (QStringList{u"a"_s, u"5"_s}));
    ASSERT_EQ(m.attachments.size(), 2u);
    EXPECT_EQ(m.attachments[0].name, u"x.pdf"_s);
    // The blank filename gives way to name, and the size 12.9 is cut to 12, not rounded to 13.
    EXPECT_EQ(m.attachments[0].size, 12);
    EXPECT_EQ(m.attachments[1].name, u"lampiran"_s);
    // A size given as text reads as 0, and an attachment without any name gets the common word.
    // The third entry is no object and is dropped.
    EXPECT_EQ(m.attachments[1].size, 0);
    // A list where an object belongs becomes an empty object, so later lookups by key still work.
    EXPECT_TRUE(m.auth.is_object() && m.auth.empty());
    EXPECT_TRUE(messageOf(R"({"folder": "Spam"})").isJunk());
    EXPECT_TRUE(messageOf(R"({"triage": "phishing"})").isPhishing());
}

TEST(MailRecords, DraftReadsBothKeyStylesAndWritesInOrder)
{
    // Recipients come as objects and as bare text, with a blank one dropped, so this must equal
    // the plain list of the other style.
    const MailDraft snake = MailDraft::fromJson(Json::parse(
        R"({"account_id": 4, "reply_to_id": "m-1", "to": [{"address": "a@x.id", "name": "A"}, " ",
            "b@x.id"], "attachment_file_ids": ["f1"], "notes": " cek "})"));
    // With both spellings present the camel case one wins, so the account is 4 and not 9. A null
    // there counts as missing and lets the other spelling through.
    const MailDraft camel = MailDraft::fromJson(Json::parse(
        R"({"accountId": "4", "account_id": "9", "replyToId": null, "reply_to_id": "m-1",
            "to": ["a@x.id", "b@x.id"], "attachmentFileIds": ["f1"]})"));
    EXPECT_EQ(snake.accountId, u"4"_s);
    EXPECT_EQ(camel.accountId, u"4"_s);
    EXPECT_EQ(*camel.replyToId, u"m-1"_s);
    EXPECT_EQ(snake.to, camel.to);
    EXPECT_EQ(snake.attachmentFileIds, camel.attachmentFileIds);
    EXPECT_EQ(*snake.notes, u"cek"_s);
    MailDraft d = snake;
    // Without a reply id the key is left out altogether. The notes are not written either,
    // although this draft has some, while empty fields such as cc are.
    d.replyToId.reset();
    EXPECT_EQ(d.toJson().dump(),
              R"({"accountId":"4","to":["a@x.id","b@x.id"],"cc":[],"subject":"","body":"",)"
              R"("attachmentFileIds":["f1"]})");
    // A null match and a missing action read as category and move_spam, and all four keys are
    // written back.
    EXPECT_EQ(
        MailTriageRule::fromJson(Json::parse(R"({"value": "x", "match": null})")).toJson().dump(),
        R"({"accountId":"","match":"category","value":"x","action":"move_spam"})");
}

TEST(MailTables, FollowThePaletteAndTagPhishingFirst)
{
    // The lookup comes after each change of theme, so a table that kept the colours of an earlier
    // theme would fail here.
    core::VeltoColors::use(true);
    EXPECT_EQ(mailCategory(u"undangan"_s)->color, QColor::fromRgba(0xFFB094DD));
    core::VeltoColors::use(false);
    EXPECT_EQ(mailCategory(u"undangan"_s)->color, QColor::fromRgba(0xFF6A4A9A));
    EXPECT_EQ(mailTriage(u"promo"_s)->color, QColor::fromRgba(0xFF0F7480));
    EXPECT_FALSE(mailCategory(u"nope"_s));
    // Spam is a row of the category table, not of the triage table, and gives no tag.
    EXPECT_FALSE(mailTriageTag(messageOf(R"({"triage": "spam"})")));
    EXPECT_EQ(mailTriageTag(messageOf(R"({"triage": "phishing"})"))->label, u"Phishing"_s);
    EXPECT_EQ(mailTriageTag(messageOf(R"({"triage": "newsletter"})"))->label, u"Buletin"_s);
}

// Every row of both tables, in order, with its colour in each theme.
TEST(MailTables, EveryRowInOrderWithBothThemesColours)
{
    const struct
    {
        const char *key;
        const char *label;
        QRgb light, dark; // 0: the palette role named in the comment
    } categories[] = {{"perlu_dibalas", "Perlu dibalas", 0, 0}, // tabDark
                      {"info", "Info", 0xFF2F5A9E, 0xFF7FA6E6},
                      {"tagihan", "Tagihan", 0xFF8F5C0E, 0xFFE2A746},
                      {"undangan", "Undangan", 0xFF6A4A9A, 0xFFB094DD},
                      {"tender", "Tender", 0xFF0F7480, 0xFF4DB8C2},
                      {"spam", "Spam", 0, 0}}, // faint
        triage[] = {{"important", "Penting", 0xFF1B744C, 0xFF4CB884},
                    {"promo", "Promo", 0xFF0F7480, 0xFF4DB8C2},
                    {"newsletter", "Buletin", 0xFF5C5852, 0xFFB4AEA6},
                    {"phishing", "Phishing", 0xFFC0341F, 0xFFF5826F}};
    for (const bool dark : {false, true}) {
        core::VeltoColors::use(dark);
        // The rows are taken as auto because the two arrays differ in length. A failed size check
        // leaves this lambda before it could index past the rows, and the rest of the test goes
        // on.
        const auto check = [dark](const std::vector<MailCategory> &table, const auto &rows) {
            ASSERT_EQ(table.size(), std::size(rows));
            for (size_t i = 0; i < table.size(); ++i) {
                EXPECT_EQ(table[i].key, QString::fromUtf8(rows[i].key));
                EXPECT_EQ(table[i].label, QString::fromUtf8(rows[i].label));
                const QRgb want = dark ? rows[i].dark : rows[i].light;
                // The two rows that follow a palette role are skipped here and compared with that
                // role below; they are the first and the last category.
                if (want != 0) {
                    EXPECT_EQ(table[i].color.rgba(), want) << rows[i].key << " dark " << dark;
                }
            }
        };
        check(mailCategories(), categories);
        check(mailTriageFilters(), triage);
        EXPECT_EQ(mailCategories().front().color, core::VeltoColors::tabDark());
        EXPECT_EQ(mailCategories().back().color, core::VeltoColors::faint());
    }
    // The theme outlives the test, so the light one is put back for whatever runs next.
    core::VeltoColors::use(false);
}

struct CutCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    const char16_t *text;
    const char16_t *fresh;
    // Empty when nothing is cut; then fresh holds the whole cleaned text.
    const char16_t *quoted;
};

class SanitizeMailText : public ::testing::TestWithParam<CutCase>
{};

TEST_P(SanitizeMailText, CutsWhereTheQuotedHistoryBegins)
{
    const CutCase &c = GetParam();
    // Cleaning and cutting are checked together: line ends become \n, runs of blank lines shrink
    // to one, and invisible characters and trailing blanks go. Blank lines between the two parts
    // belong to neither.
    const MailText t = sanitizeMailText(QString::fromUtf16(c.text));
    EXPECT_EQ(t.fresh, QString::fromUtf16(c.fresh));
    EXPECT_EQ(t.quoted, QString::fromUtf16(c.quoted));
}

// A cut needs enough evidence. Two quote marks within three lines cut, so "> satu, B, > dua" does
// and "> kutip, B, C" does not, and the mark must open its line. "From:" needs further header
// fields below it that are not indented. A "wrote:" line at the very top followed by plain text is
// no cut, but one followed by a quote leaves the new part empty.
INSTANTIATE_TEST_SUITE_P(
    Styles, SanitizeMailText,
    ::testing::Values(
        CutCase{"crlfAndBlankRuns", u"Satu\r\n\r\n\r\n\r\nDua", u"Satu\n\nDua", u""},
        CutCase{"invisibleAndTrailing", u"A\u200B\u00ADb \t\n\uFEFFc\u2060", u"Ab\nc", u""},
        CutCase{"wroteFirstLineIsNoCut", u"On Mon Budi wrote:\nIsi", u"On Mon Budi wrote:\nIsi",
                u""},
        CutCase{"wroteThirdLine", u"Halo\n\nON Mon, Budi WROTE:\n> lama", u"Halo",
                u"ON Mon, Budi WROTE:\n> lama"},
        CutCase{"indonesian", u"Ya\npada Sen, Dewi menulis:  \n> x", u"Ya",
                u"pada Sen, Dewi menulis:\n> x"},
        CutCase{"separator", u"Baik\n----- Pesan Asli -----\nDari: A", u"Baik",
                u"----- Pesan Asli -----\nDari: A"},
        CutCase{"forwarded", u"Fwd\n---------- Forwarded message ---------\nx", u"Fwd",
                u"---------- Forwarded message ---------\nx"},
        CutCase{"outlookHeader", u"Oke\n\nFrom: Agus <a@x.id>\nSent: Senin\nTo: Dewi", u"Oke",
                u"From: Agus <a@x.id>\nSent: Senin\nTo: Dewi"},
        CutCase{"fromWithoutHeaders", u"Oke\nFrom: kantor pusat\nsaja\nbiasa",
                u"Oke\nFrom: kantor pusat\nsaja\nbiasa", u""},
        CutCase{"indentedHeaderFieldDoesNotCount", u"Oke\nDari: A\n Tanggal: x\nisi",
                u"Oke\nDari: A\n Tanggal: x\nisi", u""},
        CutCase{"oneQuoteLine", u"A\n> kutip\nB\nC", u"A\n> kutip\nB\nC", u""},
        CutCase{"twoQuotesInThree", u"A\n> satu\nB\n> dua", u"A", u"> satu\nB\n> dua"},
        CutCase{"spacedQuoteDoesNotCount", u"A\n > satu\n > dua", u"A\n > satu\n > dua", u""},
        CutCase{"onlyQuoted", u"\nOn x wrote:\n> y", u"", u"On x wrote:\n> y"},
        CutCase{"onWroteNeedsText", u"A\nOn wrote:", u"A\nOn wrote:", u""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SanitizeMailTextEdges, AbsentTextAndHostileInput)
{
    EXPECT_TRUE(sanitizeMailText(std::nullopt).fresh.isEmpty());
    EXPECT_TRUE(sanitizeMailText(u"  \n \t "_s).quoted.isEmpty());
    // A megabyte of blanks without a line end and of "On " without "wrote:" comes back at once.
    const QString blanks = u"x"_s + QString(1 << 20, u' ') + u"y"_s;
    // Blanks inside a line are kept, so the size stays at 1048578: the 1048576 blanks and the two
    // letters.
    EXPECT_EQ(sanitizeMailText(blanks).fresh.size(), blanks.size());
    QString deep = u"Baru\n"_s;
    for (int i = 0; i < 20000; ++i)
        deep += u"> > > > > > > > > > kutipan lama yang sangat dalam\n"_s;
    const MailText t = sanitizeMailText(deep);
    // The cut comes at the first of the 20000 deeply nested lines, so just the line above them is
    // new.
    EXPECT_EQ(t.fresh, u"Baru"_s);
    EXPECT_TRUE(t.quoted.startsWith(u"> > >"_s));
}

TEST(MailTimeLabel, ByCalendarDay)
{
    // A fixed Tuesday afternoon, so that the labels do not depend on the day the test runs.
    const QDateTime now(QDate(2026, 3, 10), QTime(15, 0));
    auto at = [](int y, int m, int d, int h, int min) {
        return std::optional(QDateTime(QDate(y, m, d), QTime(h, min)).toString(Qt::ISODate));
    };
    EXPECT_EQ(mailTimeLabel(at(2026, 3, 10, 8, 5), now), u"08.05"_s);
    // Just 15 hours and a minute earlier, but on the day before: the calendar counts, not the
    // hours passed.
    EXPECT_EQ(mailTimeLabel(at(2026, 3, 9, 23, 59), now), u"Kemarin"_s);
    // Three days back still gives the weekday, ten days back gives the date, and a date in another
    // year adds that year in two digits.
    EXPECT_EQ(mailTimeLabel(at(2026, 3, 7, 9, 0), now), u"Sabtu"_s);
    EXPECT_EQ(mailTimeLabel(at(2026, 2, 28, 9, 0), now), u"28 Feb"_s);
    EXPECT_EQ(mailTimeLabel(at(2025, 12, 30, 9, 0), now), u"30 Des 25"_s);
    // A time in the future, such as a clock running ahead might give, shows its weekday.
    EXPECT_EQ(mailTimeLabel(at(2026, 3, 11, 9, 0), now), u"Rabu"_s);
    EXPECT_EQ(mailTimeLabel(std::nullopt, now), QString());
    // Text that is no time gives an empty label.
    EXPECT_EQ(mailTimeLabel(u"kemarin"_s, now), QString());
}

TEST(MailAddressFields, SplitLowerCaseOnceAndCheck)
{
    EXPECT_EQ(mailAddressList(u" A@X.id, b@x.id;\n c@x.id  a@x.id,,"_s),
              (QStringList{u"a@x.id"_s, u"b@x.id"_s, u"c@x.id"_s}));
    for (const QString &good : {u"a@b.co"_s, u"a.b+c@d.e.f"_s})
        EXPECT_TRUE(isMailAddress(good)) << good.toStdString();
    // Each address breaks a rule: no dot inside the domain, a dot at its edge, nothing before the
    // sign, two signs, a blank, quote marks or an angle bracket.
    for (const QString &bad : {u"a@b"_s, u"a@b."_s, u"a@.b"_s, u"@b.c"_s, u"a@b@c.d"_s,
                               u"a b@c.d"_s, u"\"a\"@b.c"_s, u"a@b.c>"_s})
        EXPECT_FALSE(isMailAddress(bad)) << bad.toStdString();
}

TEST(MailDraftPlaceholder, BracketsWithEllipsisOrDots)
{
    // Within brackets two dots or one ellipsis character are enough, with blanks around them
    // allowed.
    for (const QString &gap : {u"Pada [...] kami"_s, u"[ … ]"_s, u"[..]"_s, u"[….. ]"_s})
        EXPECT_TRUE(hasDraftPlaceholder(gap)) << gap.toStdString();
    // One dot, other text inside the brackets, missing brackets or nothing but a blank do not
    // count as a gap.
    for (const QString &fine : {u"[.]"_s, u"[x...]"_s, u"[...x]"_s, u"..."_s, u"[ ]"_s})
        EXPECT_FALSE(hasDraftPlaceholder(fine)) << fine.toStdString();
}

TEST(MailSmallTables, AttachmentIconsAuthWordsAndServerTimes)
{
    EXPECT_EQ(attachmentIcon(u"SCAN.PDF"_s, {}), u"picture_as_pdf"_s);
    EXPECT_EQ(attachmentIcon(u"DATA.CSV"_s, {}), u"table_chart"_s);
    // A given media type wins over the ending of the name.
    EXPECT_EQ(attachmentIcon(u"x.pdf"_s, u"image/png"_s), u"image"_s);
    EXPECT_EQ(attachmentIcon(u"a.docx"_s, {}), u"description"_s);
    EXPECT_EQ(attachmentIcon(u"a.7z"_s, {}), u"folder_zip"_s);
    // An ending without an icon of its own gets the general file icon.
    EXPECT_EQ(attachmentIcon(u"a.tar"_s, {}), u"insert_drive_file"_s);
    EXPECT_EQ(authWord(Json("pass")), u"lulus"_s);
    EXPECT_EQ(authWord(Json("softfail")), u"gagal lunak"_s);
    EXPECT_EQ(authWord(Json("none")), u"tidak ada"_s);
    // A missing result shows a dash, while a word without a translation is shown as it came.
    EXPECT_EQ(authWord(Json()), u"-"_s);
    EXPECT_EQ(authWord(Json("neutral")), u"neutral"_s);
    // A server time without a zone is taken as UTC; one that names its offset stays unchanged.
    EXPECT_EQ(*mailIso(u"2026-01-02 03:04:05"_s), u"2026-01-02T03:04:05Z"_s);
    EXPECT_EQ(*mailIso(u"2026-01-02T03:04:05+07:00"_s), u"2026-01-02T03:04:05+07:00"_s);
    EXPECT_FALSE(mailIso(std::nullopt));
}

// A long text is cut for a view that lays out one piece at a time: at a line break near the
// bound (dropped), else after a space, else at the bound; nothing else is lost.
TEST(MailPieces, CutNearTheBoundAndLoseNothing)
{
    struct Case
    {
        const char *name;
        QString text;
        // The line breaks the cuts dropped.
        int dropped;
    };
    // One character of two UTF-16 units, so a cut at the wrong unit would tear it apart.
    const QString smile = u"\U0001F600"_s;
    // The first text has 100 lines of 100 units, 10000 in all. Cutting at line breaks near 2000
    // gives five pieces and drops the four breaks at the cuts.
    const Case cases[] = {
        {"lines", (u"x"_s.repeated(99) + u"\n"_s).repeated(100), 4},
        {"words", u"kata "_s.repeated(2'000), 0},
        {"one word", u"x"_s.repeated(5'001), 0},
        {"pairs", smile.repeated(1'500), 0},
        {"short", u"Ya"_s, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList pieces = mailPieces(c.text);
        qsizetype total = 0;
        for (const QString &piece : pieces) {
            EXPECT_LE(piece.size(), 2000);
            // A piece that ends in the first half of a pair would show a broken character at both
            // edges of the cut.
            EXPECT_FALSE(piece.back().isHighSurrogate());
            total += piece.size();
        }
        EXPECT_EQ(total + c.dropped, c.text.size());
        // Line breaks are removed on both sides because the joined pieces lack the dropped ones.
        EXPECT_EQ(pieces.join(QString()).remove(u'\n'), QString(c.text).remove(u'\n'));
    }
    EXPECT_TRUE(mailPieces(QString()).isEmpty());
    // Each word takes five units with its blank, so the bound falls right after a blank and the
    // first piece is full.
    EXPECT_EQ(mailPieces(u"kata "_s.repeated(2'000)).first().size(), 2000);
}

} // namespace
} // namespace velto::mail
