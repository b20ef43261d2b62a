// The letters' vocabularies, hashes, addresses and what the detail screen derives from a letter.
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_detail_model.h"
#include "features/center/letters/letter_pdf.h"
#include "features/center/letters/letters_common.h"
#include "tests/support/test_env.h"

#include <QCryptographicHash>
#include <QFile>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace letters = velto::center::letters;
namespace detail = velto::center::letters::detail;

namespace {

// These cases feed keys, ids and small letter objects to the letters functions and compare the
// labels, paths and rows that come back, with no backend involved. The vocabulary cases run tables
// in which the last rows are often unknown or empty keys, so the fallbacks are fixed too. The
// detail cases build a letter with letterWith and pass it to the detail functions, whose rows are
// variant maps. This helper reduces such rows to the texts under one key, in row order, and a row
// without that key gives an empty string. The file hash and folder cases work on real files and
// set up a TestEnv first.
QStringList column(const QVariantList &rows, const QString &key)
{
    QStringList out;
    for (const QVariant &row : rows)
        out << row.toMap().value(key).toString();
    return out;
}

TEST(LettersVocabulary, StatusConfidentialityDispositionAndDirectionTables)
{
    // The last two rows are the fallbacks: an unknown key becomes its own label with underscores
    // turned into spaces, so menunggu_ttd reads "menunggu ttd", and an empty key gives a dash.
    // Both take the info tone.
    const struct
    {
        QString key, label, tone;
    } statuses[] = {{u"draft"_s, u"Draf"_s, u"muted"_s},
                    {u"review"_s, u"Proses TTD"_s, u"warn"_s},
                    {u"signed"_s, u"Ditandatangani"_s, u"ok"_s},
                    {u"sent"_s, u"Terkirim"_s, u"info"_s},
                    {u"archived"_s, u"Arsip"_s, u"ink3"_s},
                    {u"cancelled"_s, u"Dibatalkan"_s, u"bad"_s},
                    {u"on_hold"_s, u"Ditunda"_s, u"info"_s},
                    {u"menunggu_ttd"_s, u"menunggu ttd"_s, u"info"_s},
                    {QString(), u"—"_s, u"info"_s}};
    for (const auto &row : statuses) {
        // The key is printed on failure, since the loop would otherwise not show which row broke.
        EXPECT_EQ(letters::letterStatus(row.key).label, row.label) << row.key.toStdString();
        EXPECT_EQ(letters::letterStatus(row.key).tone, row.tone) << row.key.toStdString();
    }
    // An unknown level such as terbatas keeps its own text as well, but its tone is muted, not the
    // info tone an unknown status gets.
    const struct
    {
        QString key, label, tone;
    } confidentiality[] = {{u"biasa"_s, u"Biasa"_s, u"muted"_s},
                           {u"penting"_s, u"Penting"_s, u"warn"_s},
                           {u"rahasia"_s, u"Rahasia"_s, u"bad"_s},
                           {u"segera"_s, u"Segera"_s, u"urgent"_s},
                           {u"terbatas"_s, u"terbatas"_s, u"muted"_s}};
    for (const auto &row : confidentiality) {
        EXPECT_EQ(letters::confidentiality(row.key).label, row.label);
        EXPECT_EQ(letters::confidentiality(row.key).tone, row.tone);
    }
    // List equality fixes the order as well as the content, and terbatas must not appear among the
    // keys.
    EXPECT_EQ(letters::confidentialityKeys(),
              (QStringList{u"biasa"_s, u"penting"_s, u"rahasia"_s, u"segera"_s}));
    EXPECT_EQ(letters::dispositionStatus(u"read"_s).tone, u"teal"_s);
    EXPECT_EQ(letters::dispositionStatus(u"in_progress"_s).label, u"Diproses"_s);
    // An empty disposition status gives an empty label, unlike the dash of an empty letter status.
    EXPECT_EQ(letters::dispositionStatus(QString()).label, QString());
    EXPECT_EQ(letters::directionLabel(u"in"_s), u"Surat masuk"_s);
    // The match is case-sensitive: "IN" is not "in" and so falls to the outgoing label.
    EXPECT_EQ(letters::directionLabel(u"IN"_s), u"Surat keluar"_s);
    EXPECT_EQ(letters::signerStatusTone(u"signed"_s), u"ok"_s);
    EXPECT_EQ(letters::signerStatusTone(u"rejected"_s), u"bad"_s);
    // A signer status that is neither signed nor rejected in this check takes the warn tone.
    EXPECT_EQ(letters::signerStatusTone(u"whatever"_s), u"warn"_s);
}

// Several rows could match more than one rule, so they depend on the order: arsip.zip with a PDF
// type gets the PDF icon because that rule comes before the archive one. The name is matched
// without regard to case (FOTO.JPG), the type with regard to it, so x.bin typed Application/PDF
// ends at the plain document icon.
TEST(LettersVocabulary, AttachmentIconsTryTheRulesInOrder)
{
    const struct
    {
        QString name, type, icon;
    } rows[] = {{u"FOTO.JPG"_s, QString(), u"image"_s},
                {u"scan"_s, u"image/webp"_s, u"image"_s},
                {u"arsip.zip"_s, u"application/pdf"_s, u"picture_as_pdf"_s},
                {u"Surat.PDF"_s, QString(), u"picture_as_pdf"_s},
                {u"rekap.xlsx"_s, QString(), u"table_chart"_s},
                {u"bundle.zip"_s, QString(), u"folder_zip"_s},
                {u"data.csv"_s, QString(), u"description"_s},
                {u"x.bin"_s, u"Application/PDF"_s, u"description"_s}};
    for (const auto &row : rows)
        EXPECT_EQ(letters::attachmentIcon(row.name, row.type), row.icon) << row.name.toStdString();
}

// The shorteners keep the start, one ellipsis character and the last six characters, but leave a
// short text whole. With a head of 10, 20 characters stay as they are and 21 are cut to 10 + 1 + 6
// = 17.
TEST(LettersVocabulary, HashShortenersOfTheCardsViewerAndAuditTrail)
{
    const QString hash64 = u"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"_s;
    EXPECT_EQ(letters::shortHash(u"a"_s.repeated(20), 10), u"a"_s.repeated(20));
    EXPECT_EQ(letters::shortHash(u"abcdefghij0123456789X"_s, 10), u"abcdefghij…56789X"_s);
    EXPECT_EQ(letters::shortHash(hash64, 10), u"0123456789…abcdef"_s);
    // The ellipsis is a single character, so a head of 14 gives 21 in all.
    EXPECT_EQ(letters::shortHash(hash64, 14).size(), 14 + 1 + 6);
    // Twelve characters are exactly the two halves of six, so cutting would hide nothing and the
    // text stays whole.
    EXPECT_EQ(letters::shortHash6(u"abcdef012345"_s), u"abcdef012345"_s);
    EXPECT_EQ(letters::shortHash6(hash64), u"012345…abcdef"_s);
}

TEST(LettersVocabulary, VerificationAddressEncodesTheCodeAndTheShareTextHasThreeLines)
{
    // The base address is read from the code, so the checks hold whatever address is in use.
    const QString web = velto::center::centerWebUrl();
    EXPECT_EQ(letters::verificationUrlFor(u"VLT-1"_s), web + u"/verify/VLT-1"_s);
    // A code from data cannot add a path or a query to the address.
    EXPECT_EQ(letters::verificationUrlFor(u"a/../b?x=1"_s), web + u"/verify/a%2F..%2Fb%3Fx%3D1"_s);
    // An absent title and an empty one differ: nullopt brings in the default wording, while a
    // present but empty string is printed as it is and leaves a gap after the colon. An empty
    // address is replaced by the one built from the code; a given one is used unchanged.
    EXPECT_EQ(letters::verificationShareText(u"K1"_s, std::nullopt, QString()),
              u"Verifikasi dokumen VELTO\nKode: K1\n"_s + web + u"/verify/K1"_s);
    EXPECT_EQ(letters::verificationShareText(u"K1"_s, QString(), u"https://x/v"_s),
              u"Verifikasi dokumen: \nKode: K1\nhttps://x/v"_s);
}

// An incoming letter shows the sender's reference number. A letter without a direction is handled
// as outgoing: its reference number is ignored, so 45/X with PT A still reads as unnumbered, and
// the counterparty follows after a dot.
TEST(LettersVocabulary, CardNumberLine)
{
    EXPECT_EQ(letters::cardNumberLine({{"direction", "in"}}), u"Belum bernomor"_s);
    EXPECT_EQ(letters::cardNumberLine({{"direction", "in"}, {"reference_number", "45/X"}}),
              u"45/X"_s);
    EXPECT_EQ(
        letters::cardNumberLine({{"reference_number", "45/X"}, {"counterparty_name", "PT A"}}),
        u"Belum bernomor · PT A"_s);
    EXPECT_EQ(letters::cardNumberLine({{"letter_number", "001/UND"}}), u"001/UND"_s);
}

TEST(LetterPdfDownload, PathFileNameAndVersionQuery)
{
    // The first row is the default request: the letters path, no preview and no version, which the
    // file name spells as vterkini. Version 0 is kept in the name as v0 but gives the same query
    // value as no version. A preview changes both path and name; its version 2 goes into the query
    // and not into the name.
    const struct
    {
        letters::PdfRequest request;
        QString path, name;
        int query;
    } rows[] = {
        {{}, u"/letters/L1/pdf"_s, u"surat-L1-vterkini-77.pdf"_s, 0},
        {{u"/letters"_s, false, 3}, u"/letters/L1/pdf"_s, u"surat-L1-v3-77.pdf"_s, 3},
        {{u"/letters"_s, false, 0}, u"/letters/L1/pdf"_s, u"surat-L1-v0-77.pdf"_s, 0},
        {{u"/letters"_s, true, 2}, u"/letters/L1/preview.pdf"_s, u"surat-L1-pratinjau-77.pdf"_s, 2},
        {{u"/me/documents"_s, false, {}},
         u"/me/documents/L1/pdf"_s,
         u"surat-L1-vterkini-77.pdf"_s,
         0},
    };
    for (const auto &row : rows) {
        // The 77 is passed in and ends up as the last part of the file name, which keeps the
        // expected names fixed.
        const auto plan = letters::pdfDownloadFor(u"L1"_s, row.request, 77);
        EXPECT_EQ(plan.path, row.path);
        EXPECT_EQ(plan.fileName, row.name);
        EXPECT_EQ(plan.versionQuery, row.query);
    }
    // An id from a record enters the path as one segment.
    EXPECT_EQ(letters::pdfDownloadFor(u"../x"_s, {}, 1).path, u"/letters/..%2Fx/pdf"_s);
}

TEST(LetterPdfDownload, HashOfAFileIsStreamedAndMatchesTheWholeFile)
{
    velto::test::TestEnv env;
    const QString empty = env.path(u"empty.pdf"_s);
    // Opening for writing creates the file, and the temporary object closes it at once, leaving
    // zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    // This is the well-known SHA-256 of empty input, so an empty file must give a real hash and
    // not an error or an empty text.
    EXPECT_EQ(letters::sha256OfPath(empty),
              u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s);
    // Larger than one read, so the pieces must add up to the whole.
    QByteArray big(3 * (1 << 20) + 17, 'x');
    // One different byte near the start sets the first piece apart from the others, so pieces
    // hashed in the wrong order would change the result. The size, 3 × 1,048,576 + 17 = 3,145,745
    // bytes, is odd, so reads in any even piece size end with a partial one.
    big[5] = 'y';
    const QString path = env.path(u"big.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(big);
    // Closing flushes the buffer; without it the hash could be taken over a file that is not yet
    // complete.
    file.close();
    EXPECT_EQ(
        letters::sha256OfPath(path),
        QString::fromLatin1(QCryptographicHash::hash(big, QCryptographicHash::Sha256).toHex()));
    // A file that cannot be opened must throw, so a caller cannot mistake a failed read for a
    // hash.
    EXPECT_THROW((void)letters::sha256OfPath(env.path(u"missing.pdf"_s)), std::runtime_error);
}

TEST(LetterPdfDownload, TheLettersFolderIsPrivateAndEmptiedOnClear)
{
    velto::test::TestEnv env;
    const QString folder = letters::LetterPdfFolder::path();
    // The permissions are read straight after path(), before the test writes anything, so path()
    // itself has to leave a folder the owner can use.
    const auto perms = QFile::permissions(folder);
    EXPECT_TRUE(perms.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The mask joins the six group and other bits, and the result is false just when none of them
    // is set: on Unix, mode 0700.
    EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    QFile file(folder + u"/surat-1.pdf"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed before clear() because some platforms refuse to delete a file that is
    // still open.
    file.close();
    letters::LetterPdfFolder::clear();
    EXPECT_FALSE(QFile::exists(folder + u"/surat-1.pdf"_s));
}

// --- the detail screen

Json letterWith(const std::string &status, Json extra = Json::object())
{
    Json letter = {{"id", "L1"}, {"status", status}, {"direction", "out"}};
    // Extra keys overwrite the base ones, so passing direction "in" turns the default outgoing
    // letter into an incoming one.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        letter[it.key()] = it.value();
    return letter;
}

TEST(LetterDetail, MenuAndBottomBarByStatusAndRights)
{
    const detail::Rights all{true, true, true};
    const detail::Rights none{false, false, false};
    const detail::Rights editOnly{true, false, false};
    // Each row pairs a letter and rights with the menu ids in order and the bottom bar. A draft
    // without a number can be deleted, while one numbered 1/A offers cancelling instead. In
    // review, marking as sent is offered with 0 signers and withheld with 2. Archived and
    // cancelled letters give nothing even with all rights, and without rights a draft keeps just
    // the preview.
    const struct
    {
        Json letter;
        detail::Rights rights;
        QStringList menu;
        QString bar;
    } rows[] = {
        {letterWith("draft"),
         all,
         {u"edit"_s, u"signers"_s, u"preview"_s, u"delete"_s},
         u"draft"_s},
        {letterWith("draft", {{"letter_number", "1/A"}}),
         all,
         {u"edit"_s, u"signers"_s, u"preview"_s, u"status:cancelled"_s},
         u"draft"_s},
        {letterWith("draft"), editOnly, {u"edit"_s, u"signers"_s, u"preview"_s}, u"draft"_s},
        {letterWith("draft"), none, {u"preview"_s}, QString()},
        {letterWith("review", {{"signer_count", 0}}),
         editOnly,
         {u"status:draft"_s, u"status:sent"_s, u"status:archived"_s, u"status:cancelled"_s},
         QString()},
        {letterWith("review", {{"signer_count", 2}}),
         editOnly,
         {u"status:draft"_s, u"status:archived"_s, u"status:cancelled"_s},
         QString()},
        {letterWith("signed"), editOnly, {u"status:sent"_s, u"status:archived"_s}, u"sent"_s},
        {letterWith("sent"), editOnly, {u"status:archived"_s}, QString()},
        {letterWith("archived"), all, {}, QString()},
        {letterWith("cancelled"), all, {}, QString()},
        {letterWith("review"), none, {}, QString()},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(column(detail::menu(row.letter, row.rights), u"id"_s), row.menu)
            << row.letter.dump();
        // The last argument says whether the user can sign now. It is false for all these rows, so
        // no bar here is the signing one.
        EXPECT_EQ(detail::bottomBar(row.letter, row.rights, false), row.bar) << row.letter.dump();
    }
    // The dangerous flag belongs to the last entry, delete, and not to the first, edit.
    const QVariantList danger = detail::menu(letterWith("draft"), all);
    EXPECT_TRUE(danger.last().toMap().value(u"danger"_s).toBool());
    EXPECT_FALSE(danger.first().toMap().value(u"danger"_s).toBool());
}

TEST(LetterDetail, SignNowNeedsTheTurnTheReviewAndTheRight)
{
    // The signer's user_id is a number while the user is passed as the text "101", so the match
    // has to work across the two types.
    const Json letter = letterWith("review", {{"signers", Json::array({{{"user_id", 101},
                                                                        {"status", "pending"},
                                                                        {"can_sign_now", true},
                                                                        {"sign_order", 1}}})}});
    // The three calls change one condition at a time: all met, then the right missing, then a user
    // who is not among the signers.
    EXPECT_TRUE(detail::canSignNow(letter, u"101"_s, true));
    EXPECT_FALSE(detail::canSignNow(letter, u"101"_s, false));
    EXPECT_FALSE(detail::canSignNow(letter, u"7"_s, true));
    // A copy is changed, because the original with its open turn is needed again for the last
    // check.
    Json waiting = letter;
    waiting["signers"][0]["can_sign_now"] = false;
    EXPECT_FALSE(detail::canSignNow(waiting, u"101"_s, true));
    // Losing the turn blocks signing but does not remove the user from the signers: mySigner still
    // finds the entry.
    EXPECT_TRUE(detail::mySigner(waiting, u"101"_s).has_value());
    // A letter in review has no bottom bar in the table of the previous test; being able to sign
    // now is what brings up the signing bar.
    EXPECT_EQ(detail::bottomBar(letter, {true, false, true}, true), u"sign"_s);
}

TEST(LetterDetail, FinalizeTextParagraphs)
{
    // The count in the text comes from the length of this array; no signer_count is given.
    const Json signers = Json::array({{{"user_id", 1}}, {{"user_id", 2}}, {{"user_id", 3}}});
    // Paragraphs are joined by a blank line and depend on the letter. A letter type adds the one
    // about reserving a number, the PDF paragraph is in all three cases, and the last one follows
    // the signers: sequential mode adds "secara berurutan", parallel leaves it out, and no signers
    // gives the ready-to-send wording.
    EXPECT_EQ(detail::finalizeText(letterWith(
                  "draft",
                  {{"letter_type_id", "t"}, {"signing_mode", "sequential"}, {"signers", signers}})),
              u"Nomor surat resmi akan dipesan dan tidak dapat digunakan ulang.\n\n"
              u"PDF final dibuat dan dikunci dengan hash SHA-256.\n\n"
              u"3 penanda tangan akan diberi notifikasi secara berurutan."_s);
    EXPECT_EQ(detail::finalizeText(
                  letterWith("draft", {{"signing_mode", "parallel"}, {"signers", signers}})),
              u"PDF final dibuat dan dikunci dengan hash SHA-256.\n\n"
              u"3 penanda tangan akan diberi notifikasi."_s);
    EXPECT_EQ(detail::finalizeText(letterWith("draft")),
              u"PDF final dibuat dan dikunci dengan hash SHA-256.\n\n"
              u"Surat belum memiliki penanda tangan — status langsung siap dikirim."_s);
    EXPECT_EQ(detail::statusPromptTitle(u"cancelled"_s), u"Batalkan surat"_s);
    // A status without a wording of its own gets the general title.
    EXPECT_EQ(detail::statusPromptTitle(u"x"_s), u"Ubah status"_s);
}

TEST(LetterDetail, TitlesNotesSignersAndBody)
{
    // Without a number the title falls back by direction, and an incoming letter with a reference
    // number shows that number even while it is a draft.
    EXPECT_EQ(detail::title(letterWith("draft")), u"Draf surat"_s);
    EXPECT_EQ(detail::title(letterWith("draft", {{"direction", "in"}})), u"Surat masuk"_s);
    EXPECT_EQ(
        detail::title(letterWith("draft", {{"direction", "in"}, {"reference_number", "R/1"}})),
        u"R/1"_s);
    // The signers are listed in reverse, B with order 2 before A with order 1, so the note has to
    // sort them and name A first.
    const Json rejected =
        letterWith("draft", {{"signers", Json::array({{{"signer_name", "B"},
                                                       {"status", "rejected"},
                                                       {"reject_reason", "kurang"},
                                                       {"sign_order", 2}},
                                                      {{"signer_name", "A"},
                                                       {"status", "rejected"},
                                                       {"reject_reason", "salah"},
                                                       {"sign_order", 1}}})}});
    EXPECT_EQ(detail::rejectionNote(rejected), u"Ditolak: A — \"salah\"; B — \"kurang\""_s);
    // Rows sort by sign_order, a missing one counting as 0, ties in the server's order.
    const Json order = letterWith(
        "review",
        {{"signers",
          Json::array({{{"signer_name", "dua"}, {"sign_order", 2}, {"status", "pending"}},
                       {{"signer_name", "nol"}, {"status", "pending"}, {"can_sign_now", true}},
                       {{"signer_name", "satu"},
                        {"sign_order", 1},
                        {"status", "signed"},
                        {"auth_method", "pin"}}})}});
    // The user "x" matches none of the signers, so the badges come from the rows themselves. "nol"
    // has no sign_order, counts as 0 and moves to the front; its open turn gives "Giliran", while
    // "dua", pending without a turn, gives "Menunggu".
    const QVariantList rows = detail::signerRows(order, u"x"_s);
    EXPECT_EQ(column(rows, u"signerName"_s), (QStringList{u"nol"_s, u"satu"_s, u"dua"_s}));
    EXPECT_EQ(column(rows, u"badge"_s), (QStringList{u"Giliran"_s, u"Sudah TTD"_s, u"Menunggu"_s}));
    EXPECT_EQ(rows[0].toMap().value(u"badgeTone"_s).toString(), u"urgent"_s);
    // Just the ending is compared, since it is the part that comes from auth_method; the time
    // before it is left open.
    EXPECT_TRUE(rows[1].toMap().value(u"when"_s).toString().endsWith(u" · via PIN"_s));
    // The closing shows once the body is whole: at once for a short body.
    const QVariantMap shortBody =
        detail::bodyCard(letterWith("draft", {{"body", std::string(280, 'a')}}));
    // The limit is inclusive: 280 characters still count as short, and 281 make the body long.
    EXPECT_FALSE(shortBody.value(u"long"_s).toBool());
    EXPECT_TRUE(detail::bodyCard(letterWith("draft", {{"body", std::string(281, 'a')}}))
                    .value(u"long"_s)
                    .toBool());
    // The card of an incoming letter is titled as a summary.
    EXPECT_EQ(detail::bodyCard(letterWith("draft", {{"direction", "in"}})).value(u"title"_s),
              u"Ringkasan"_s);
}

TEST(LetterDetail, HeroDetailsGoodsAndAudit)
{
    const QVariantMap hero = detail::hero(letterWith(
        "review", {{"confidentiality", "rahasia"}, {"signer_count", 3}, {"signed_count", 2}}));
    // The confidentiality chip comes last; the draft two lines below has no confidentiality set
    // and shows a single chip.
    EXPECT_EQ(column(hero.value(u"chips"_s).toList(), u"text"_s).last(), u"Rahasia"_s);
    // The letter has no signers array, so the number has to come from signer_count.
    EXPECT_EQ(hero.value(u"signers"_s).toLongLong(), 3);
    EXPECT_EQ(detail::hero(letterWith("draft")).value(u"chips"_s).toList().size(), 1);

    // The received row appears even though no received date is given, a custom field is labelled
    // by its key with the underscore as a space, and the blank shipment names must produce no row
    // at all.
    const QVariantList rows = detail::detailRows(
        letterWith("draft", {{"direction", "in"},
                             {"reference_number", "R"},
                             {"fields", {{"nama_acara", "Rapat"}}},
                             {"shipment", {{"from_name", ""}, {"to_name", ""}}}}));
    const QStringList labels = column(rows, u"label"_s);
    EXPECT_TRUE(labels.contains(u"Diterima"_s));
    EXPECT_TRUE(labels.contains(u"No. surat pengirim"_s));
    EXPECT_TRUE(labels.contains(u"nama acara"_s));
    EXPECT_FALSE(labels.contains(u"Dari"_s));
    // Only the closing divider: an empty shipment adds none.
    EXPECT_EQ(std::count(labels.begin(), labels.end(), QString()), 1);

    const QVariantList goods = detail::itemRows(letterWith(
        "signed",
        {{"items", Json::array({{{"name", "Bor"}, {"serial_number", "S1"}, {"code", "B-1"}}})}}));
    // An item without a quantity counts as one unit, and its line puts the code before the serial
    // number.
    EXPECT_EQ(goods[0].toMap().value(u"quantity"_s), u"1 unit"_s);
    EXPECT_EQ(goods[0].toMap().value(u"line"_s), u"B-1 · SN S1"_s);

    const std::string h64(64, 'c');
    // The two entries cover the known and the unknown action. The first pairs a short hash, which
    // stays whole as "abc", with one of 64 characters cut to six at either end. The second has no
    // label of its own, so custom_step is shown with a space, and its reason is taken from
    // details.
    const QVariantList audit = detail::auditRows(letterWith(
        "signed",
        {{"audit_trail",
          Json::array({{{"action", "finalized"}, {"hash_before", "abc"}, {"hash_after", h64}},
                       {{"action", "custom_step"}, {"details", {{"reason", "x"}}}}})}}));
    EXPECT_EQ(audit[0].toMap().value(u"label"_s), u"Difinalisasi & diberi nomor"_s);
    EXPECT_EQ(audit[0].toMap().value(u"hash"_s), u"hash abc → cccccc…cccccc"_s);
    EXPECT_EQ(audit[1].toMap().value(u"label"_s), u"custom step"_s);
    EXPECT_EQ(audit[1].toMap().value(u"reason"_s), u"Alasan: x"_s);
    // An entry without an actor is credited to the system; the rest of the line is left open
    // because this check is about the name.
    EXPECT_TRUE(audit[1].toMap().value(u"line"_s).toString().startsWith(u"Sistem · "_s));
}

TEST(LetterDetail, DocumentCardAndVersions)
{
    // A draft has no stored PDF to describe, so the card offers a preview and says what it is
    // built from.
    const QVariantMap draft = detail::documentCard(letterWith("draft"));
    EXPECT_EQ(draft.value(u"title"_s), u"Pratinjau draf"_s);
    EXPECT_EQ(draft.value(u"subtitle"_s), u"Disusun dari isi & template surat"_s);
    const std::string h64(64, 'e');
    const QVariantMap final = detail::documentCard(
        letterWith("signed", {{"finalized_at", "2026-12-01T00:00:00Z"},
                              {"current_pdf_sha256", h64},
                              {"versions", Json::array({{{"version", 1}, {"reason", "finalize"}},
                                                        {{"version", 2}, {"reason", ""}}})}}));
    // The title says version 1 although the list also holds version 2, so the number is not taken
    // from the highest entry.
    EXPECT_EQ(final.value(u"title"_s), u"PDF final · versi 1"_s);
    EXPECT_EQ(final.value(u"subtitle"_s), u"SHA-256 eeeeeeeeee…eeeeee"_s);
    const QVariantList versions = final.value(u"versions"_s).toList();
    // The rows come out newest first, the reverse of the input, and version 2 with its blank
    // reason gets the plain label "Versi".
    EXPECT_EQ(column(versions, u"label"_s),
              (QStringList{u"Versi"_s, u"Final (sebelum tanda tangan)"_s}));
    // Slashes in the letter number become dashes, since a slash in a file name would be read as a
    // folder. Without a number the id takes its place.
    EXPECT_EQ(detail::downloadFileName({{"letter_number", "001/UND/XII"}}, u"L1"_s),
              u"Surat-001-UND-XII.pdf"_s);
    EXPECT_EQ(detail::downloadFileName(Json::object(), u"L1"_s), u"Surat-L1.pdf"_s);
    EXPECT_EQ(letters::versionReason(u"signed"_s), u"Setelah tanda tangan"_s);
    // An unknown reason is shown as its key with the underscore replaced by a space, as with an
    // unknown letter status.
    EXPECT_EQ(letters::versionReason(u"re_issued"_s), u"re issued"_s);
}

} // namespace
