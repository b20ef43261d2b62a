/*
 * Pins down the rules that need no disk or server: which kind a file is, which targets a share is
 * offered, how links and summaries are read from it, and how it is turned into JSON and back.
 * Small builders make payloads whose paths need not exist, and tables of cases are run through one
 * function at a time. Limits are tested on both sides of the boundary, and lists of targets are
 * compared with their order, because the order is part of the result.
 */
#include "features/share/share_payload.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;
using namespace velto::share;
using A = ShareAction;

namespace {

// With these keys no target is held back by a missing feature, so in most cases only the share's
// content decides.
const QSet<QString> kAllKeys{
    u"activity"_s,  u"chat"_s,        u"feed"_s,      u"drive"_s, u"personal_data"_s,
    u"editor"_s,    u"doc_scanner"_s, u"pdf_tools"_s, u"ai"_s,    u"mail"_s,
    u"reimburse"_s, u"mobility"_s,    u"tasks"_s,     u"notes"_s};

// Names count up from zero, as in /f/0.pdf and /f/1.pdf. The size is per file: two files of
// 7864321 bytes make 15728642, two bytes over 15 MiB.
SharePayload filesOf(const QString &ext, int count, qint64 size = 1000,
                     const QString &source = u"desktop"_s)
{
    SharePayload p;
    p.id = u"abcd"_s;
    p.source = source;
    for (int i = 0; i < count; ++i)
        p.files.push_back({u"/f/%1.%2"_s.arg(i).arg(ext), u"%1.%2"_s.arg(i).arg(ext), {}, size});
    return p;
}

SharePayload textOf(const QString &text)
{
    SharePayload p;
    p.id = u"abcd"_s;
    p.source = u"desktop"_s;
    p.text = text;
    return p;
}

TEST(SharedKind, ExtensionsAndMimeTypesInRuleOrder)
{
    struct Case
    {
        QString name, mime;
        SharedKind kind;
    };
    // The extension ignores case and is only the last part, so "a.tar.gz" counts as gz. It wins
    // over the MIME type, as "a.gpx" with image/png shows; the MIME type decides when the
    // extension is missing or empty. WebP is a sticker, not an image, by either route.
    const Case cases[] = {
        {u"a.PDF"_s, {}, SharedKind::pdf},
        {u"a.tar.gz"_s, {}, SharedKind::other},
        {u"a."_s, u"image/png"_s, SharedKind::image},
        {u"a.WEBP"_s, {}, SharedKind::sticker},
        {u"x"_s, u"image/webp"_s, SharedKind::sticker},
        {u"ride"_s, u"application/vnd.ant.fit"_s, SharedKind::activity},
        {u"a.gpx"_s, u"image/png"_s, SharedKind::activity},
        {u"a.csv"_s, {}, SharedKind::office},
        {u"a"_s, u"application/vnd.openxmlformats-officedocument.wordprocessingml"_s,
         SharedKind::office},
        {u"a.json"_s, {}, SharedKind::text},
        {u"a.wastickers"_s, {}, SharedKind::archive},
        {u"a"_s, u"application/x-zip-compressed"_s, SharedKind::archive},
        {u"a.mkv"_s, {}, SharedKind::video},
        {u"a.opus"_s, {}, SharedKind::audio},
    };
    for (const Case &c : cases) {
        const SharedItem item{u"/p/"_s + c.name, c.name, c.mime, 1};
        EXPECT_EQ(item.kind(), c.kind) << c.name.toStdString();
    }
    // Without a name the path's extension counts.
    EXPECT_EQ((SharedItem{u"/p/scan.JPG"_s, {}, {}, 0}).ext(), u"jpg"_s);
}

TEST(ShareActions, OfferedTargetsByKindCountSourceAndKeys)
{
    // One offer to check: the share, the features switched on, and the targets in the order they
    // must appear.
    struct Case
    {
        const char *what;
        SharePayload payload;
        QSet<QString> keys;
        std::vector<ShareAction> expected;
    };
    // Text is measured after trimming, so 700 letters between two spaces still fit a status and
    // 701 do not. The video limits include their last byte: 104857600 is accepted and one more
    // drops the status. Count limits differ by target: 31 images lose chat and scanning but keep
    // the drive, while 21 PDFs lose only their tools among the targets for several PDFs. A PDF
    // opened for viewing puts the viewer first, and the viewer needs no feature key.
    const std::vector<Case> cases = {
        {"empty text", textOf(u"  \n "_s), kAllKeys, {}},
        {"700 chars",
         textOf(u" "_s + QString(700, u'a') + u" "_s),
         kAllKeys,
         {A::chat, A::status, A::feed, A::ai, A::task, A::note, A::copyText}},
        {"701 chars",
         textOf(QString(701, u'a')),
         kAllKeys,
         {A::chat, A::feed, A::ai, A::task, A::note, A::copyText}},
        {"video at the status limit",
         filesOf(u"mp4"_s, 1, 104857600),
         kAllKeys,
         {A::chat, A::status, A::feed, A::reels, A::drive, A::videoEditor}},
        {"video above it",
         filesOf(u"mp4"_s, 1, 104857601),
         kAllKeys,
         {A::chat, A::feed, A::reels, A::drive, A::videoEditor}},
        {"video above the reel limit",
         filesOf(u"mov"_s, 1, 314572801),
         kAllKeys,
         {A::chat, A::feed, A::drive, A::videoEditor}},
        {"30 images", filesOf(u"jpg"_s, 30, 10), kAllKeys, {A::chat, A::drive, A::scanToPdf}},
        {"31 images", filesOf(u"jpg"_s, 31, 10), kAllKeys, {A::drive}},
        {"21 PDFs", filesOf(u"pdf"_s, 21, 10), kAllKeys, {A::chat, A::drive}},
        {"one PDF opened",
         filesOf(u"pdf"_s, 1, 10, u"view"_s),
         kAllKeys,
         {A::viewPdf, A::chat, A::drive, A::personalData, A::sign, A::pdfTools, A::aiFile,
          A::reimburse, A::email}},
        {"one PDF shared",
         filesOf(u"pdf"_s, 1, 10),
         kAllKeys,
         {A::chat, A::drive, A::personalData, A::sign, A::pdfTools, A::viewPdf, A::aiFile,
          A::reimburse, A::email}},
        {"one PDF without features", filesOf(u"pdf"_s, 1, 10), {}, {A::viewPdf}},
        {"a WebP",
         filesOf(u"WEBP"_s, 1, 10),
         kAllKeys,
         {A::sticker, A::chat, A::status, A::feed, A::drive, A::photoEditor, A::email}},
        {"one photo",
         filesOf(u"png"_s, 1, 10),
         kAllKeys,
         {A::chat, A::status, A::feed, A::drive, A::personalData, A::photoEditor, A::scanToPdf,
          A::pdfTools, A::aiFile, A::reimburse, A::mobilityReceipt, A::email}},
        {"e-mail needs drive", filesOf(u"png"_s, 1, 10), {u"mail"_s, u"ai"_s}, {}},
        {"two tracks",
         filesOf(u"gpx"_s, 2, 10),
         kAllKeys,
         {A::activityImport, A::chat, A::drive, A::email}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shareActionsFor(c.payload, c.keys), c.expected) << c.what;

    // Files and a text together: the file targets and a task, no text-only targets.
    SharePayload mixed = filesOf(u"docx"_s, 2, 10);
    // The text adds only the task, placed after the file targets; note, status and copying are not
    // offered beside files.
    mixed.text = u"tolong cek"_s;
    EXPECT_EQ(shareActionsFor(mixed, kAllKeys),
              (std::vector{A::chat, A::drive, A::pdfTools, A::aiFile, A::email, A::task}));
    // More than 15 MiB is no e-mail.
    EXPECT_EQ(shareActionsFor(filesOf(u"zip"_s, 2, 7864321), kAllKeys),
              (std::vector{A::chat, A::drive}));
}

TEST(ShareLinks, TrailingPunctuationLengthAndDuplicates)
{
    EXPECT_EQ(extractLinks(u"lihat (https://velto.id/a?b=1). lalu HTTP://x.id, http://a"_s
                           u" http://ab https://velto.id/a?b=1"_s),
              (QStringList{u"https://velto.id/a?b=1"_s, u"HTTP://x.id"_s, u"http://ab"_s}));

    const QString link = u"https://velto.id/berita"_s;
    // Up to 80 characters beside the link still count as a link share. The "y" added below makes
    // 81 and turns the summary into plain text.
    SharePayload p = textOf(link + u" "_s + QString(80, u'x'));
    EXPECT_TRUE(p.isSingleLink());
    EXPECT_EQ(p.summary(), u"Tautan"_s);
    p.text += u"y"_s;
    EXPECT_EQ(p.summary(), u"Teks"_s);
    // The subject is not counted as other text.
    p.subject = QString(81, u'x') + u"y"_s;
    // The subject is 82 characters long and would break the limit if counted, but it is taken out
    // of the text first.
    p.text = link + u" "_s + p.subject;
    EXPECT_TRUE(p.isSingleLink());
    // Two links are never a single link.
    EXPECT_FALSE(textOf(link + u" https://velto.id/x"_s).isSingleLink());
}

TEST(ShareSummary, NamesCountsAndKinds)
{
    // A single video among photos changes the wording for the whole share: two photos and one
    // video give "3 foto & video".
    SharePayload mixed = filesOf(u"jpg"_s, 2);
    mixed.files.push_back({u"/v.mp4"_s, u"v.mp4"_s, {}, 1});
    // A sticker and an image are counted together as photos.
    SharePayload visual = filesOf(u"webp"_s, 1);
    visual.files.push_back({u"/a.png"_s, u"a.png"_s, {}, 1});
    SharePayload unnamed = filesOf(u"pdf"_s, 1);
    unnamed.files[0].name.clear();
    // A single file is summarised by its name alone. If that is empty the summary is empty too;
    // the path is not used in its place.
    const std::pair<SharePayload, QString> cases[] = {
        {visual, u"2 foto"_s},
        {filesOf(u"mov"_s, 3), u"3 video"_s},
        {mixed, u"3 foto & video"_s},
        {filesOf(u"pdf"_s, 4), u"4 PDF"_s},
        {filesOf(u"docx"_s, 2), u"2 berkas"_s},
        {filesOf(u"pdf"_s, 1), u"0.pdf"_s},
        {unnamed, u""_s},
    };
    for (const auto &[payload, summary] : cases)
        EXPECT_EQ(payload.summary(), summary);
}

TEST(ShareRoutes, DirectConversationAndActivityImport)
{
    SharePayload p = filesOf(u"gpx"_s, 2, 1, u"view"_s);
    // The file name holds a space, an ampersand and an equals sign. Unescaped, "&x=1.gpx" would be
    // read as another query parameter and the path would be cut short.
    p.files[1].path = u"/f/jalan pagi&x=1.gpx"_s;
    EXPECT_EQ(directRouteFor(p, std::nullopt),
              u"/activity/import?file=%2Ff%2F0.gpx&file=%2Ff%2Fjalan%20pagi%26x%3D1.gpx"_s);
    // No key set at all lets the direct route through, but a set without the activity key blocks
    // it.
    EXPECT_EQ(directRouteFor(p, QSet<QString>{u"chat"_s}), std::nullopt);
    p.source = u"desktop"_s;
    EXPECT_EQ(directRouteFor(p, std::nullopt), std::nullopt);

    // The prefix without an id behind it names no conversation; "chat_c42" gives "c42".
    p.shortcutId = u"chat_"_s;
    EXPECT_EQ(p.directConversationId(), std::nullopt);
    p.shortcutId = u"chat_c42"_s;
    EXPECT_EQ(p.directConversationId(), u"c42"_s);
}

TEST(ShareManifest, RoundTripKeyOrderAndWrongTypes)
{
    SharePayload p = filesOf(u"pdf"_s, 1, 2048);
    p.text = u"catatan"_s;
    p.shortcutId = u""_s; // an empty id is written as absent once read back
    p.action = u"drive"_s;
    // The time must come back to the millisecond, so the value ends in 123 instead of a full
    // second.
    p.at = QDateTime::fromMSecsSinceEpoch(1767225600123);
    const auto json = SharePayload::fromJson(p.toJson()).toJson();
    // The dump is compared as text, which fixes the order of the keys as well as their values.
    EXPECT_EQ(json.dump(),
              R"({"id":"abcd","source":"desktop","files":[{"path":"/f/0.pdf","name":"0.pdf",)"
              R"("mime":"","size":2048}],"text":"catatan","subject":"","shortcutLabel":"",)"
              R"("skipped":0,"action":"drive","at":1767225600123})");

    // Single bad entries are skipped: the number 3 and the file with an empty path go, one file
    // stays. Fractions are cut, not rounded (7.9 becomes 7, 2.5 becomes 2), the MIME type is
    // lower-cased and a missing source reads as "send".
    const auto read = SharePayload::fromJson(velto::core::Json::parse(
        R"({"files":[3,{"path":"","name":"x"},{"path":"/a","mime":"IMAGE/PNG","size":7.9}],)"
        R"("skipped":2.5,"shortcutId":"","at":1000.7})"));
    EXPECT_EQ(read.source, u"send"_s);
    ASSERT_EQ(read.files.size(), 1u);
    EXPECT_EQ(read.files[0].mime, u"image/png"_s);
    EXPECT_EQ(read.files[0].size, 7);
    EXPECT_EQ(read.skipped, 2);
    EXPECT_EQ(read.shortcutId, std::nullopt);
    EXPECT_EQ(read.at.toMSecsSinceEpoch(), 1000);

    // A value of the wrong type in a known field throws for the whole manifest, unlike a useless
    // entry in the file list, which is only left out.
    for (const char *bad : {R"({"skipped":"2"})", R"({"files":{}})", R"({"at":"now"})",
                            R"({"files":[{"path":"/a","size":"1"}]})"})
        EXPECT_THROW((void)SharePayload::fromJson(velto::core::Json::parse(bad)), std::exception)
            << bad;
}

TEST(ShareManifest, HugeNumbersSaturateInsteadOfWrapping)
{
    // Sizes near the largest integer must not add up to a small total that passes the mail limit.
    const auto read = SharePayload::fromJson(velto::core::Json::parse(
        R"({"files":[{"path":"/a.pdf","size":9223372036854775807},{"path":"/b.pdf","size":1e300},)"
        R"({"path":"/c.pdf","size":18446744073709551615}],"skipped":1e12,"at":-1e300})"));
    ASSERT_EQ(read.files.size(), 3u);
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // 1e300 and the largest unsigned 64-bit number both stop at the signed maximum. Reinterpreted
    // as signed, the latter would be -1.
    EXPECT_EQ(read.files[1].size, kMax);
    EXPECT_EQ(read.files[2].size, kMax);
    // The sum has to stop at the maximum as well: in wrapping 64-bit arithmetic, two such sizes
    // would already give -2.
    EXPECT_EQ(read.totalBytes(), kMax);
    EXPECT_EQ(read.skipped, std::numeric_limits<int>::max());
    // The total rules out e-mail, while the PDF tools stay on offer for three files whatever their
    // size.
    const auto actions = shareActionsFor(read, kAllKeys);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), A::email), 0);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), A::pdfTools), 1);
}

} // namespace
