/*
 * Exercises the assistant's markdown parser and renderer, the chat state and the document
 * generation state. The stateful tests run against a fake backend whose replies are scripted by
 * method and path; the fixture signs in and registers two conversations before the test body runs.
 * A test then creates its own state object, calls it and waits with until for the asynchronous
 * reply to show in that object. A reply has to be registered before the call that asks for it, and
 * registering the same path again replaces the earlier reply. Where a test must act while a
 * request is pending, it keeps the responder and answers by hand.
 */
#include "features/drive/drive_ai_markdown.h"
#include "features/drive/drive_ai_screen.h"
#include "features/drive/drive_generate_screen.h"

#include "core/platform/launcher.h"
#include "tests/features/drive/drive_fixture.h"
#include "tests/support/manual_clock.h"

#include <nlohmann/json.hpp>

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::drive::DriveAiBlock;
using velto::drive::DriveAiRun;
using velto::drive::DriveAiState;
using velto::drive::DriveGenerateState;

namespace {

class DriveAiTest : public velto::drive::test::DriveTest
{
protected:
    DriveAiTest()
    {
        // The role and id are loaded and awaited here, so a test body starts with an editor
        // already signed in rather than with the load still running.
        backend.onJson("GET", u"/drive/api/auth/me"_s, 200,
                       {{"user", {{"role", "editor"}, {"id", "me"}}}});
        velto::test::await(api->loadMe());
        // s1 comes first and is the conversation that opens by itself. s2 has neither title nor
        // count, which makes the state supply its own wording for the row.
        backend.onJson("GET", u"/drive/api/ai/sessions"_s, 200, Json::parse(R"({"sessions": [
            {"id": "s1", "title": "Kontrak", "messageCount": 2},
            {"id": "s2"}]})"));
        // The source has an id and a name but no caption, so the caption expected under it has to
        // come from the state.
        backend.onJson("GET", u"/drive/api/ai/sessions/s1/messages"_s, 200,
                       Json::parse(R"({"messages": [
            {"role": "user", "content": "Kontrak mana?"},
            {"role": "assistant", "content": "Ini **dia**", "sources": [{"id": "f1", "name": "Kontrak.pdf"}]}]})"));
    }

    Json lastChat()
    {
        // Parsing the recorded body drops whitespace, so the expected JSON can be written with
        // spaces. It reads the latest request, so call it after the reply has been waited for.
        return Json::parse(last("POST", u"/drive/api/ai/chat"_s).body.toStdString());
    }

    static QVariantMap fileMap(const char *id, const char *name)
    {
        // start, setScope and setTemplate take picked files in this shape. The ids end up in the
        // request, while the template's name is also shown again by templateName.
        return {{u"id"_s, QString::fromLatin1(id)}, {u"name"_s, QString::fromLatin1(name)}};
    }
};

TEST(DriveAiMarkdownTest, BlocksAndInlineMarksAsTheRendererDrawsThem)
{
    using Kind = DriveAiBlock::Kind;
    using Style = DriveAiRun::Style;
    // One line gives one block. Blanks around a heading are dropped, five hashes are too many for
    // a heading, and " #x" lacks the space after the hash, so both stay paragraphs with their text
    // untouched. The empty line becomes a Gap, the three bullet signs share one marker, and "2)"
    // is rewritten as "2.".
    const auto blocks = velto::drive::driveAiBlocks(
        u"  ## Judul  \n### Kecil\n##### lima\n #x\n\n- satu\n* dua\n• tiga\n2) empat\n10. lima"_s);
    struct Row
    {
        Kind kind;
        int level;
        QString marker;
        QString text;
    };
    const std::vector<Row> want = {{Kind::Heading, 2, {}, u"Judul"_s},
                                   {Kind::Heading, 3, {}, u"Kecil"_s},
                                   {Kind::Paragraph, 0, {}, u"##### lima"_s},
                                   {Kind::Paragraph, 0, {}, u" #x"_s},
                                   {Kind::Gap, 0, {}, {}},
                                   {Kind::Item, 0, u"•"_s, u"satu"_s},
                                   {Kind::Item, 0, u"•"_s, u"dua"_s},
                                   {Kind::Item, 0, u"•"_s, u"tiga"_s},
                                   {Kind::Item, 0, u"2."_s, u"empat"_s},
                                   {Kind::Item, 0, u"10."_s, u"lima"_s}};
    // The loop below indexes blocks by the length of want, so a differing size has to end the test
    // here.
    ASSERT_EQ(blocks.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i].kind, want[i].kind);
        EXPECT_EQ(blocks[i].level, want[i].level);
        EXPECT_EQ(blocks[i].marker, want[i].marker);
        // Runs are joined again, so this table checks the block's text alone; how a line is split
        // into runs is checked separately below.
        QString text;
        for (const DriveAiRun &r : blocks[i].runs)
            text += r.text;
        EXPECT_EQ(text, want[i].text);
    }
    // A mark counts only when it is closed. The last "**" has no partner, so it stays literal and
    // shares one plain run with the blank before it, giving " **e".
    EXPECT_EQ(velto::drive::driveAiRuns(u"a **b** `c` *d* **e"_s),
              (std::vector<DriveAiRun>{{Style::Plain, u"a "_s},
                                       {Style::Bold, u"b"_s},
                                       {Style::Plain, u" "_s},
                                       {Style::Code, u"c"_s},
                                       {Style::Plain, u" "_s},
                                       {Style::Italic, u"d"_s},
                                       {Style::Plain, u" **e"_s}}));
    // Text made of blanks alone gives no blocks at all, not a Gap for each line.
    EXPECT_TRUE(velto::drive::driveAiBlocks(u" \n\t "_s).empty());
    // The answer's text never becomes markup of its own: it is written as runs with formats.
    QTextDocument document;
    // The style carries the marker colour, the code background and the base size of 14 pixels. The
    // tags are put both inside and outside the bold marks, so each way of writing text must keep
    // them literal.
    velto::drive::renderDriveAi(document, u"**<img src=x>** & <b>tebal</b>\n- `kode`"_s,
                                {QColor(0xC1356F), QColor(0xEEEEEE), 14});
    ASSERT_EQ(document.blockCount(), 2);
    EXPECT_EQ(document.firstBlock().text(), u"<img src=x> & <b>tebal</b>"_s);
    // The marker is followed by two no-break spaces, so the item's own text starts at offset 3,
    // where the code format is read below.
    EXPECT_EQ(document.lastBlock().text(), u"•\u00a0\u00a0kode"_s);
    const auto formatAt = [&](const QTextBlock &block, int at) {
        QTextCursor cursor(block);
        // QTextCursor::charFormat describes the character before the cursor, hence the extra 1:
        // offset 0 needs the cursor after the first character.
        cursor.setPosition(block.position() + at + 1);
        return cursor.charFormat();
    };
    EXPECT_EQ(formatAt(document.firstBlock(), 0).fontWeight(), 700);
    // "<img src=x>" takes offsets 0 to 10, so offset 13 lies past the bold run, on the blank after
    // "&".
    EXPECT_NE(formatAt(document.firstBlock(), 13).fontWeight(), 700);
    const QTextCharFormat marker = formatAt(document.lastBlock(), 0);
    EXPECT_EQ(marker.foreground().color(), QColor(0xC1356F));
    const QTextCharFormat code = formatAt(document.lastBlock(), 3);
    EXPECT_EQ(code.fontWeight(), 600);
    EXPECT_EQ(code.property(QTextFormat::FontPixelSize).toInt(), 13);
    EXPECT_EQ(code.background().color(), QColor(0xEEEEEE));
    // A negative indent pulls the first line, which holds the marker, to the left of the lines
    // that wrap below it.
    EXPECT_EQ(document.lastBlock().blockFormat().textIndent(), -20);
}

TEST_F(DriveAiTest, WithoutFilesTheNewestConversationOpensWithFilesANewOne)
{
    DriveAiState plain;
    plain.start({});
    // Both conditions are needed before reading on: the two messages must be there and the load
    // must have ended.
    ASSERT_TRUE(until([&] { return plain.messages().size() == 2 && !plain.loading(); }));
    EXPECT_EQ(plain.title(), u"Kontrak"_s);
    EXPECT_EQ(plain.sessionId(), u"s1"_s);
    const QVariantMap answer = plain.messages()[1].toMap();
    EXPECT_FALSE(answer.value(u"mine"_s).toBool());
    EXPECT_EQ(answer.value(u"sources"_s).toList()[0].toMap().value(u"line"_s),
              u"Ketuk untuk membuka"_s);
    // s2 came without a title, so its row shows the general word instead of an empty line.
    EXPECT_EQ(plain.sessions()[1].toMap().value(u"title"_s), u"Percakapan"_s);
    EXPECT_EQ(plain.sessionsCount(), u"2 sesi"_s);

    DriveAiState scoped;
    scoped.start({fileMap("f1", "Kontrak.pdf")});
    // Waiting for the history first gives the empty message list its meaning: the conversations
    // have arrived and still none was opened.
    ASSERT_TRUE(until([&] { return scoped.sessions().size() == 2; }));
    EXPECT_TRUE(scoped.messages().isEmpty());
    EXPECT_EQ(scoped.hint(), u"Tanya tentang 1 file terpilih…"_s);
    scoped.removeScope(u"f1"_s);
    EXPECT_EQ(scoped.hint(), u"Tanya apa saja tentang dokumen…"_s);
    // The single request for messages belongs to plain; scoped asked for none, even after its last
    // file was removed.
    EXPECT_EQ(backend.count("GET", u"/drive/api/ai/sessions/s1/messages"_s), 1);
}

TEST_F(DriveAiTest, TheFirstAnswerNamesTheConversationAndLaterQuestionsCarryIt)
{
    // The id arrives as a number and the answer under "text". The state must read both, and it
    // keeps the id as text, "77".
    backend.onJson("POST", u"/drive/api/ai/chat"_s, 200,
                   {{"sessionId", 77}, {"text", "Jawaban lama"}});
    DriveAiState ai;
    ai.start({fileMap("f1", "a.pdf"), fileMap("f2", "b.pdf")});
    // The title is cut to the first 60 characters plus an ellipsis, so a question of 75 shows the
    // cut. The blanks added when sending must reach neither the title nor the request.
    const QString question = QString(75, u'x');
    ai.send(u"  "_s + question + u" "_s);
    // This call comes before the first reply and is dropped, not queued: the list ends at two
    // messages and the last request still holds the first question.
    ai.send(u"kedua selagi menunggu"_s); // one question at a time
    ASSERT_TRUE(until([&] { return ai.messages().size() == 2 && !ai.sending(); }));
    // The first request has no sessionId, since the server names the conversation in its reply.
    EXPECT_EQ(lastChat(), Json::parse(R"({"message": ")" + question.toStdString() +
                                      R"(", "fileIds": ["f1", "f2"]})"));
    EXPECT_EQ(ai.messages()[1].toMap().value(u"text"_s), u"Jawaban lama"_s);
    EXPECT_EQ(ai.title(), QString(60, u'x') + u"…"_s);
    EXPECT_EQ(ai.sessionId(), u"77"_s);
    // The history loads again so the new conversation shows there.
    EXPECT_TRUE(until([&] { return backend.count("GET", u"/drive/api/ai/sessions"_s) == 2; }));

    ai.setScope({});
    // An empty reply still adds an answer, with empty text, so every question in this test adds
    // two messages: 2, then 4, then 6. Without files in scope the request leaves out fileIds.
    backend.onJson("POST", u"/drive/api/ai/chat"_s, 200, Json::object());
    ai.send(u"lagi"_s);
    ASSERT_TRUE(until([&] { return ai.messages().size() == 4; }));
    EXPECT_EQ(lastChat(), Json::parse(R"({"message": "lagi", "sessionId": "77"})"));
    EXPECT_EQ(ai.messages()[3].toMap().value(u"text"_s), QString());

    // A failed question stays in the conversation, followed by a message flagged as an error that
    // carries the server's words. The conversation id survives it.
    backend.onJson("POST", u"/drive/api/ai/chat"_s, 500, {{"error", "AI sedang sibuk"}});
    ai.send(u"gagal"_s);
    ASSERT_TRUE(until([&] { return ai.messages().size() == 6; }));
    const QVariantMap failed = ai.messages()[5].toMap();
    EXPECT_TRUE(failed.value(u"error"_s).toBool());
    EXPECT_EQ(failed.value(u"text"_s), u"AI sedang sibuk"_s);
    EXPECT_EQ(ai.sessionId(), u"77"_s);
}

TEST_F(DriveAiTest, AnAnswerArrivingAfterTheUserMovedOnStaysWithItsOwnConversation)
{
    std::vector<velto::test::Responder> held;
    // Keeping the responder leaves the request pending until the test answers it, which opens the
    // gap in which the user moves on.
    backend.on("POST", u"/drive/api/ai/chat"_s,
               [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    DriveAiState ai;
    ai.start({});
    ASSERT_TRUE(until([&] { return ai.messages().size() == 2 && !ai.loading(); }));
    ai.send(u"Pertanyaan di s1"_s);
    ASSERT_TRUE(until([&] { return held.size() == 1; }));
    EXPECT_TRUE(ai.typing());
    ai.newChat();
    // typing concerns the conversation on screen, sending the request under way. After newChat the
    // first is false while the second stays true until the reply comes.
    EXPECT_FALSE(ai.typing());
    EXPECT_TRUE(ai.sending());
    held.front().json(200, {{"sessionId", "s1"}, {"answer", "Untuk s1"}});
    // sending drops once the reply has been handled, so the checks below see its full effect and
    // not the state before it.
    ASSERT_TRUE(until([&] { return !ai.sending(); }));
    // The new conversation is left as it was: no stray answer, no borrowed id, its own title.
    EXPECT_TRUE(ai.messages().isEmpty());
    EXPECT_EQ(ai.sessionId(), std::nullopt);
    EXPECT_EQ(ai.title(), u"Percakapan baru"_s);
}

TEST_F(DriveAiTest, DeletingTheOpenConversationStartsANewOneAndAFailureKeepsTheRow)
{
    // s2 is not the open conversation and its deletion is refused; s1 is open and its deletion
    // succeeds.
    backend.onJson("DELETE", u"/drive/api/ai/sessions/s2"_s, 500, {{"error", "Gagal menghapus"}});
    backend.onJson("DELETE", u"/drive/api/ai/sessions/s1"_s, 200, Json::object());
    DriveAiState ai;
    QSignalSpy toasts(&ai, &DriveAiState::toast);
    ai.start({});
    ASSERT_TRUE(until([&] { return ai.messages().size() == 2 && !ai.loading(); }));
    ai.deleteSession(u"s2"_s);
    ASSERT_TRUE(until([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts[0][0], u"Gagal menghapus"_s);
    EXPECT_EQ(ai.sessions().size(), 2);
    ai.deleteSession(u"s1"_s);
    // The scripted history still lists both conversations, so a size of 1 comes from the state
    // taking the row out of its own list.
    ASSERT_TRUE(until([&] { return ai.sessions().size() == 1; }));
    EXPECT_TRUE(ai.messages().isEmpty());
    EXPECT_EQ(ai.title(), u"Percakapan baru"_s);
}

class DriveGenerateTest : public DriveAiTest
{
protected:
    QStringList stepTexts(const DriveGenerateState &gen)
    {
        QStringList out;
        for (const QVariant &s : gen.steps())
            out << s.toMap().value(u"text"_s).toString();
        return out;
    }
    // As a member it is built after the base class, so signing in is over before the manual clock
    // takes effect. Steps then advance only when a test moves the clock.
    velto::test::ScopedManualClock time;
};

TEST_F(DriveGenerateTest, StepsAdvanceOnTheClockButOnlyTheReplyFinishesThem)
{
    std::vector<velto::test::Responder> held;
    // The reply is held back so the clock can be moved while the run is still waiting for it.
    backend.on("POST", u"/drive/api/ai/generate-document"_s,
               [&held](const auto &, velto::test::Responder r) { held.push_back(r); });
    DriveGenerateState gen;
    gen.setType(u"pptx"_s);
    gen.setWebResearch(true);
    gen.setTemplate({fileMap("t1", "Contoh.docx")});
    gen.generate(u"  Profil perusahaan  "_s, u"  Profil  "_s);
    ASSERT_TRUE(until([&] { return held.size() == 1; }));
    const QStringList steps = stepTexts(gen);
    // These choices give two steps more than the plain run of five in the next test. They come
    // before the design step, which moves from index 2 to index 4.
    ASSERT_EQ(steps.size(), 7);
    EXPECT_EQ(steps[4], u"Mendesain slide presentasi"_s);
    EXPECT_EQ(gen.progressLabel(), u"Langkah 1 dari 7: Memahami arahan dan struktur dokumen"_s);
    EXPECT_EQ(Json::parse(last("POST", u"/drive/api/ai/generate-document"_s).body.toStdString()),
              Json::parse(R"({"instruction": "Profil perusahaan", "type": "pptx",
                             "filename": "Profil", "templateFileId": "t1", "webResearch": true})"));
    // Long after the timer would have passed it, the run waits on saving.
    time.clock.advance(std::chrono::milliseconds(DriveGenerateState::kTickMs * 20));
    // step counts from zero and the label from one, so 5 reads as "Langkah 6 dari 7". After the
    // reply step equals the number of steps, 7, meaning none is left.
    EXPECT_EQ(gen.step(), 5);
    EXPECT_EQ(gen.progressLabel(), u"Langkah 6 dari 7: Menyimpan ke VelDrive"_s);
    // 2048 bytes become "2 KB" in the result line. A research entry without a title shows its
    // address, and one without an address keeps an empty url.
    held.front().json(200, Json::parse(R"({"file": {"id": "n1", "name": "Profil.pptx",
        "size": 2048}, "research": [{"url": "https://contoh.invalid/a"}, {"title": "Tanpa alamat"}]})"));
    ASSERT_TRUE(until([&] { return gen.hasResult(); }));
    EXPECT_EQ(gen.step(), 7);
    EXPECT_EQ(gen.progressLabel(), u"Dokumen selesai dibuat"_s);
    EXPECT_EQ(gen.result().value(u"line"_s), u"2 KB · Velto AI"_s);
    const QVariantList research = gen.research();
    EXPECT_EQ(research[0].toMap().value(u"title"_s), u"https://contoh.invalid/a"_s);
    EXPECT_EQ(research[1].toMap().value(u"url"_s), QString());
    // "Buat lagi" keeps the choices.
    gen.again();
    EXPECT_FALSE(gen.hasResult());
    EXPECT_TRUE(gen.steps().isEmpty());
    EXPECT_EQ(gen.type(), u"pptx"_s);
    EXPECT_EQ(gen.templateName(), u"Contoh.docx"_s);
}

TEST_F(DriveGenerateTest, ShortInstructionsAndFailuresAndTheRunOfFiveSteps)
{
    backend.onJson("POST", u"/drive/api/ai/generate-document"_s, 502,
                   {{"error", "Layanan dokumen tidak tersedia"}});
    DriveGenerateState gen;
    QSignalSpy toasts(&gen, &DriveGenerateState::toast);
    // Length is measured after trimming: 13 characters with blanks, 9 without, one short of the
    // minimum. The toast is there as soon as generate returns, and no step list is made.
    gen.generate(u"  123456789  "_s, QString());
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0], u"Jelaskan isi dokumen minimal 10 karakter."_s);
    EXPECT_TRUE(gen.steps().isEmpty());
    // Exactly 10 characters pass. The file name is blank once trimmed, so it is left out of the
    // request, as is the template that was not chosen.
    gen.generate(u"1234567890"_s, u"   "_s);
    ASSERT_TRUE(until([&] { return !gen.error().isEmpty(); }));
    EXPECT_EQ(
        Json::parse(last("POST", u"/drive/api/ai/generate-document"_s).body.toStdString()),
        Json::parse(R"({"instruction": "1234567890", "type": "docx", "webResearch": false})"));
    const QStringList steps = stepTexts(gen);
    ASSERT_EQ(steps.size(), 5);
    EXPECT_EQ(steps[2], u"Menerapkan format dan kop VELTO"_s);
    EXPECT_EQ(gen.error(), u"Layanan dokumen tidak tersedia"_s);
    EXPECT_EQ(gen.progressLabel(), u"Gagal membuat dokumen"_s);
    // The clock has not moved, so the run was still on its first step, and that is the one marked
    // as failed.
    EXPECT_EQ(gen.steps()[0].toMap().value(u"state"_s), u"failed"_s);
    EXPECT_FALSE(gen.generating());
}

TEST_F(DriveGenerateTest, ResearchLinksOpenOnlyAsWebPages)
{
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    DriveGenerateState gen;
    // The first five must be dropped: other schemes, a path without a scheme, and "https:", which
    // names no host. The last two must be opened in the order given.
    for (const QString &link : {u"javascript:alert(1)"_s, u"file:///etc/passwd"_s,
                                u"velto://drive?file=1"_s, u"/drive/gallery"_s, u"https:"_s,
                                u"https://sumber.invalid/laporan"_s, u"http://arsip.invalid"_s})
        gen.openSource(link);
    // The launcher is a local object, so the global pointer is cleared before the checks; a
    // failing ASSERT returns at once and would leave it pointing at a destroyed object.
    velto::core::Launcher::setInstance(nullptr);
    ASSERT_EQ(launcher.opened.size(), 2u);
    EXPECT_EQ(launcher.opened[0], QUrl(u"https://sumber.invalid/laporan"_s));
    EXPECT_EQ(launcher.opened[1], QUrl(u"http://arsip.invalid"_s));
}

} // namespace
