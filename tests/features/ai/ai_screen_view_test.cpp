#include "features/ai/ai_screen_state.h"

#include "core/api/auth_image_provider.h"
#include "core/router/safe_go_router.h"

#include "features/ai/ai_conversation.h"
#include "features/ai/ai_limits.h"
#include "features/ai/ai_mentions.h"
#include "features/ai/ai_message_model.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/features/ai/ai_fixture.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::ai::AiScreenState;
using velto::core::Json;
using velto::test::QmlSmoke;
using velto::test::Responder;

namespace {

const QByteArray kAnswer =
    "event: thread\ndata: {\"threadId\":\"t1\"}\n\n"
    "event: step\ndata: {\"id\":\"s1\",\"tool\":\"search_drive\",\"status\":\"done\"}\n\n"
    "data: {\"text\":\"## Ringkasan\\n\\n| Bulan | Biaya |\\n|---|---|\\n| Jan | 10 |\\n\\n"
    "```sql\\nselect 1;\\n```\\n\"}\n\n"
    "event: source\ndata: {\"kind\":\"web\",\"url\":\"https://contoh.id\",\"title\":\"Contoh\"}\n\n"
    "event: file\ndata: {\"fileId\":\"f1\",\"name\":\"Ringkasan.xlsx\",\"size\":2048}\n\n"
    "event: approval\ndata: {\"approvalId\":\"a1\",\"title\":\"Kirim email\",\"params\":{\"to\":"
    "\"tim@contoh.id\"}}\n\n"
    "event: done\ndata: {\"usage\":{\"credits\":2}}\n\n";

// Whether an item of the window shows text (a Text, a button's label).
bool showsText(QQuickItem *item, const QString &text)
{
    if (!item)
        return false;
    if (item->property("text").toString() == text && item->isVisible())
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem *child) { return showsText(child, text); });
}
bool shows(const QmlSmoke &qml, const QString &text)
{
    return qml.window() && showsText(qml.window()->contentItem(), text);
}

// Every item of the window with this objectName, in tree order.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item)
        return;
    if (item->objectName() == name)
        out.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, name, out);
}
QList<QQuickItem *> all(const QmlSmoke &qml, const QString &name)
{
    QList<QQuickItem *> out;
    if (qml.window())
        collect(qml.window()->contentItem(), name, out);
    return out;
}

const QByteArray kBadge = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 30'>"
                          "<rect width='30' height='30' fill='#c1356f'/></svg>";

// The peak resident memory of this process in MiB since resetPeak() (the kernel's high-water
// mark), and its reset to what is resident now.
qint64 peakMiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return 0;
}
void resetPeak()
{
    QFile refs(u"/proc/self/clear_refs"_s);
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

class AiScreenViewTest : public velto::ai::test::AiFixture
{
protected:
    AiScreenViewTest()
    {
        AiScreenState::useClient(client.get());
        // The app badge comes from the sign-in host, here the fake back-end.
        qputenv("VELTO_SSO_BASE", (backend.baseUrl() + u"/sso/"_s).toUtf8());
        backend.on("GET", u"/sso/brand/apps/velto-ai.svg"_s,
                   [](const auto &, Responder r) { r.bytes(200, kBadge, "image/svg+xml"); });
    }
    // The badge loads through the client's network access, as in the program.
    void withAuthImages(QmlSmoke &qml)
    {
        qml.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    }
    // The workspace opened plainly (no link, no prompt) at a desk's size; state is its state.
    void openWorkspace(QmlSmoke &qml, AiScreenState *&state)
    {
        withAuthImages(qml);
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                             {QSize(1280, 900), {{u"route"_s, QVariantMap()}}}));
        state = qobject_cast<AiScreenState *>(qml.find(u"aiScreenState"_s));
        ASSERT_TRUE(state);
    }
    ~AiScreenViewTest() override
    {
        qunsetenv("VELTO_SSO_BASE");
        AiScreenState::useClient(nullptr);
    }
};

TEST_F(AiScreenViewTest, APromptFromALinkWaitsAndAnAnswerShowsAllItsParts)
{
    backend.onJson("GET", u"/ai/usage/me"_s, 200, {{"today", {{"used", 12}, {"limit", 50}}}});
    backend.on("POST", u"/ai/chat/stream"_s, [](const auto &, Responder r) {
        r.startStream(200);
        r.write(kAnswer);
        r.end();
    });
    QmlSmoke qml;
    withAuthImages(qml);
    QVariantMap route{{u"args"_s, QVariantMap{{u"prompt"_s, u"Ringkas biaya bulan ini"_s}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                         {QSize(1280, 900), {{u"route"_s, route}}}));
    auto *state = qobject_cast<AiScreenState *>(qml.find(u"aiScreenState"_s));
    ASSERT_TRUE(state);
    EXPECT_EQ(qml.item(u"aiComposerField"_s)->property("text"), u"Ringkas biaya bulan ini"_s);
    ASSERT_TRUE(
        qml.waitFor([&] { return state->usageText() == u"Sisa 38 dari 50 kredit hari ini"_s; }));
    EXPECT_EQ(backend.count("POST", u"/ai/chat/stream"_s), 0); // nothing sent by the link
    qml.keepScreenshot(u"ai_empty"_s);

    QMetaObject::invokeMethod(state, "send");
    ASSERT_TRUE(
        qml.waitFor([&] { return !state->isBusy() && state->messages()->rowCount() == 2; }));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"approveApproval"_s); }));
    EXPECT_TRUE(qml.item(u"aiFileCard"_s));
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"copyCode"_s); }));
    EXPECT_TRUE(qml.item(u"sourceChip"_s));
    EXPECT_TRUE(qml.item(u"stepTimelineHeader"_s));
    EXPECT_TRUE(state->composerText().isEmpty());
    qml.keepScreenshot(u"ai_answer"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// "Percakapan baru" waits until there is something for a new conversation to clear: a chosen
// mode is, and a press clears it.
TEST_F(AiScreenViewTest, ANewConversationIsOfferedOnceThereIsSomethingToClear)
{
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    openWorkspace(qml, state);
    QQuickItem *fresh = qml.item(u"aiNewThread"_s);
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(qml.waitFor([&] { return !state->isLoading(); }));
    EXPECT_FALSE(fresh->isEnabled());
    state->setMode(u"document"_s);
    ASSERT_TRUE(qml.waitFor([&] { return fresh->isEnabled(); }));
    ASSERT_TRUE(qml.click(fresh));
    EXPECT_TRUE(qml.waitFor([&] { return !fresh->isEnabled(); }));
    EXPECT_EQ(state->mode(), u"auto"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(AiScreenViewTest, AThreadThatFailsToLoadOffersARetry)
{
    backend.onJson("GET", u"/ai/threads/t9"_s, 500, {{"error", "Server bermasalah"}});
    QmlSmoke qml;
    withAuthImages(qml);
    QVariantMap route{{u"args"_s, QVariantMap{{u"thread"_s, u"t9"_s}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                         {QSize(420, 800), {{u"route"_s, route}}}));
    auto *state = qobject_cast<AiScreenState *>(qml.find(u"aiScreenState"_s));
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return state->loadError() == u"Server bermasalah"_s; }));
    backend.onJson("GET", u"/ai/threads/t9"_s, 200,
                   {{"messages", {{{"role", "user"}, {"content", "Halo"}}}}});
    QMetaObject::invokeMethod(state, "retryLoad");
    ASSERT_TRUE(qml.waitFor([&] { return state->messages()->rowCount() == 1; }));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(AiScreenViewTest, TheJobPagesShowTheListAndOneJobInFull)
{
    backend.onJson("GET", u"/ai/jobs"_s, 200,
                   {{"jobs",
                     {{{"jobId", "j1"}, {"title", "Riset pasar"}, {"status", "running"}},
                      {{"jobId", "j2"}, {"title", "Laporan"}, {"status", "done"}}}}});
    const Json files = Json::array({Json{{"fileId", "f1"}, {"name", "Laporan.docx"}}});
    const Json steps = Json::array({Json{{"tool", "web_search"}, {"status", "done"}}});
    backend.onJson("GET", u"/ai/jobs/j2"_s, 200,
                   {{"title", "Laporan"},
                    {"status", "done"},
                    {"threadId", "t1"},
                    {"steps", steps},
                    {"result", {{"text", "**Selesai.**"}, {"files", files}}}});
    {
        QmlSmoke qml;
        withAuthImages(qml);
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiJobsScreen.qml"_s),
                             {QSize(1280, 800), {{u"route"_s, QVariantMap()}}}));
        ASSERT_TRUE(qml.waitFor([&] { return shows(qml, u"Riset pasar"_s); }));
        EXPECT_TRUE(shows(qml, u"Berjalan"_s));
        EXPECT_TRUE(qml.noWarnings());
    }
    QmlSmoke qml;
    withAuthImages(qml);
    QVariantMap route{{u"args"_s, QVariantMap{{u"id"_s, u"j2"_s}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiJobDetailScreen.qml"_s),
                         {QSize(420, 800), {{u"route"_s, route}}}));
    ASSERT_TRUE(qml.waitFor([&] { return shows(qml, u"Lanjutkan di percakapan"_s); }));
    EXPECT_TRUE(qml.item(u"aiFileCard"_s));
    EXPECT_FALSE(qml.item(u"aiJobCancel"_s)->isVisible());
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(AiScreenViewTest, DepthSheetLocksDepthsAboveThePackageAndFileMenuOffersTheDriveCopy)
{
    backend.onJson("GET", u"/ai/profile"_s, 200,
                   {{"tier", "pejabat"}, {"maxDepth", "standard"}, {"canGenerateDocs", true}});
    backend.on("POST", u"/ai/chat/stream"_s, [](const auto &, Responder r) {
        r.startStream(200);
        r.write("data: {\"text\":\"Sudah.\"}\n\n"
                "event: file\ndata: {\"fileId\":\"f1\",\"name\":\"Rekap.docx\","
                "\"driveFileId\":\"d7\"}\n\n"
                "event: done\ndata: {}\n\n");
        r.end();
    });
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    ASSERT_TRUE(qml.waitFor([&] { return state->profileKnown(); }));
    QMetaObject::invokeMethod(qml.item(u"depthChip"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return shows(qml, u"Kedalaman berpikir"_s); }));
    EXPECT_TRUE(shows(qml, u"Di atas batas paket Anda"_s)); // "deep" is above "standard"
    EXPECT_TRUE(shows(qml, u"Makin dalam, makin teliti — dan makin banyak kredit."_s));
    qml.keepScreenshot(u"ai_depth_sheet"_s);
    state->setDepth(u"standard"_s);
    EXPECT_EQ(state->depthLabel(), velto::ai::depthLabel(u"standard"_s));

    state->setComposerText(u"Buat rekap"_s);
    QMetaObject::invokeMethod(state, "send");
    ASSERT_TRUE(qml.waitFor([&] { return !state->isBusy() && qml.item(u"aiFileMore"_s); }));
    // Both rows were shown as they arrived; built again later they stand at rest.
    EXPECT_FALSE(state->messages()->firstShow(0));
    EXPECT_FALSE(state->messages()->firstShow(1));
    QMetaObject::invokeMethod(qml.item(u"aiFileMore"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return shows(qml, u"Buka di Velto Duz"_s); }));
    EXPECT_TRUE(shows(qml, u"Tersimpan di VelDrive"_s));
    EXPECT_TRUE(shows(qml, u"Bagikan / simpan"_s));
    EXPECT_FALSE(shows(qml, u"Sunting di ONLYOFFICE (browser)"_s)); // no office link
    qml.keepScreenshot(u"ai_file_menu"_s);

    // At a desk the right button over the card opens the same menu (Escape closed it, and the
    // depth sheet under it).
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !shows(qml, u"Buka di Velto Duz"_s); }));
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !shows(qml, u"Kedalaman berpikir"_s); }));
    QQuickItem *card = qml.item(u"aiFileCard"_s);
    const QPointF middle = card->mapToScene(QPointF(card->width() / 3, card->height() / 2));
    QTest::mouseClick(qml.window(), Qt::RightButton, {}, middle.toPoint());
    EXPECT_TRUE(qml.waitFor([&] { return shows(qml, u"Buka di Velto Duz"_s); }));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace

TEST_F(AiScreenViewTest, HeaderBadgeSkeletonPendingCountAndTheFailedThread)
{
    backend.onJson("GET", u"/ai/approvals"_s, 200,
                   {{"approvals",
                     {{{"id", "p1"}, {"title", "Bagikan file"}, {"threadId", "t9"}},
                      {{"id", "p2"}, {"title", "Kirim email"}, {"threadId", "t5"}}}}});
    std::optional<Responder> held;
    backend.on("GET", u"/ai/threads/t5"_s, [&](const auto &, Responder r) { held = r; });
    QmlSmoke qml;
    withAuthImages(qml);
    QVariantMap route{{u"args"_s, QVariantMap{{u"thread"_s, u"t5"_s}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                         {QSize(1280, 900), {{u"route"_s, route}}}));
    auto *state = qobject_cast<AiScreenState *>(qml.find(u"aiScreenState"_s));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->badgeSource(), velto::core::AuthImageProvider::sourceFor(
                                        backend.baseUrl() + u"/sso/brand/apps/velto-ai.svg"_s));
    ASSERT_TRUE(qml.waitFor([&] { return held.has_value(); }));
    // Loading: the four-exchange placeholder named for screen readers, no spinner.
    QQuickItem *skeleton = qml.item(u"aiSkeleton"_s);
    ASSERT_TRUE(skeleton);
    EXPECT_TRUE(skeleton->isVisible());
    QAccessibleInterface *loading = QAccessible::queryAccessibleInterface(skeleton);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->text(QAccessible::Name), u"Memuat percakapan"_s);
    // The pending approvals: a count on the button and its tooltip.
    ASSERT_TRUE(qml.waitFor([&] { return state->pendingCount() == 2; }));
    EXPECT_TRUE(qml.item(u"aiPending"_s)->isVisible());
    EXPECT_EQ(qml.property(u"aiPending"_s, "tooltip").toString(), u"2 aksi menunggu persetujuan"_s);
    EXPECT_EQ(qml.text(u"aiPendingBadge"_s), u"2"_s);
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"appIconImage"_s)->isVisible(); }))
        << "the badge shows the sign-in host's picture";
    qml.keepScreenshot(u"ai_loading"_s);

    held->json(500, {{"error", "Server bermasalah"}});
    ASSERT_TRUE(qml.waitFor([&] { return state->loadError() == u"Server bermasalah"_s; }));
    EXPECT_FALSE(skeleton->isVisible());
    EXPECT_TRUE(qml.item(u"aiLoadError"_s)->isVisible());
    EXPECT_TRUE(shows(qml, u"Percakapan gagal dimuat"_s));
    EXPECT_TRUE(shows(qml, u"Coba lagi"_s));
    qml.keepScreenshot(u"ai_failed"_s);

    // The pending list leads to the conversation of an approval asked elsewhere, and only there.
    QMetaObject::invokeMethod(qml.item(u"aiPending"_s), "clicked");
    QObject *pendingSheet = qml.find(u"aiPendingSheet"_s);
    ASSERT_TRUE(pendingSheet);
    ASSERT_TRUE(qml.waitFor([&] { return pendingSheet->property("opened").toBool(); }));
    QQuickItem *elsewhere = qml.item(u"aiPendingThread-p1"_s);
    ASSERT_TRUE(elsewhere);
    ASSERT_TRUE(qml.waitFor([&] { return elsewhere->isVisible(); }));
    EXPECT_FALSE(qml.item(u"aiPendingThread-p2"_s)->isVisible()) << "p2 belongs to this thread";
    qml.keepScreenshot(u"ai_pending"_s);
    backend.onJson("GET", u"/ai/threads/t9"_s, 200, {{"id", "t9"}, {"messages", Json::array()}});
    QMetaObject::invokeMethod(elsewhere, "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("GET", u"/ai/threads/t9"_s) == 1; }));
    EXPECT_TRUE(qml.waitFor([&] { return !pendingSheet->property("visible").toBool(); }));

    // The overflow menu's entries carry their icons.
    QMetaObject::invokeMethod(qml.item(u"aiMore"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return shows(qml, u"Pekerjaan latar"_s); }));
    const QVariantList entries = qml.property(u"aiMoreMenu"_s, "entries").toList();
    ASSERT_FALSE(entries.isEmpty());
    for (const QVariant &entry : entries)
        EXPECT_FALSE(entry.toMap().value(u"glyph"_s).toString().isEmpty())
            << entry.toMap().value(u"label"_s).toString().toStdString();
    EXPECT_TRUE(qml.noWarnings());
}

// The footer copies the whole answer; a long press on the question, or the right button's menu,
// copies the question.
TEST_F(AiScreenViewTest, AnAnswerAndAQuestionAreCopiedWhole)
{
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    QStringList toasts;
    QObject::connect(state, &AiScreenState::toast,
                     [&](const QString &text, bool) { toasts.append(text); });
    const std::string answer = "## Ringkasan\n\nParagraf satu.\n\n- butir\n\n```\nkode\n```";
    state->conversation().showMessages(
        Json::array({{{"role", "user"}, {"content", "Ringkas rapat"}},
                     {{"role", "assistant"}, {"content", answer}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"aiCopyAnswer"_s); }));
    EXPECT_EQ(qml.item(u"aiCopyAnswer"_s)->property("tooltip").toString(), u"Salin jawaban"_s);
    QMetaObject::invokeMethod(qml.item(u"aiCopyAnswer"_s), "clicked");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(answer));
    EXPECT_EQ(toasts, QStringList{u"Jawaban disalin."_s});

    QQuickItem *question = qml.item(u"aiQuestion"_s);
    ASSERT_TRUE(question);
    QObject *press = nullptr;
    for (QObject *child : question->children())
        if (child->inherits("QQuickTapHandler") &&
            (child->property("acceptedButtons").toInt() & Qt::LeftButton))
            press = child;
    ASSERT_TRUE(press);
    press->setProperty("longPressThreshold", 0.05);
    const QPoint at =
        question->mapToScene(QPointF(question->width() / 2, question->height() / 2)).toPoint();
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(qml.waitFor([&] { return toasts.size() == 2; }));
    QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, at);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Ringkas rapat"_s);
    EXPECT_EQ(toasts.value(1), u"Pesan disalin."_s);

    // At a desk the right button's menu copies the question as well.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(qml.window(), Qt::RightButton, {}, at);
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *copy = qml.item(u"kitMenu_copy"_s);
        return copy && copy->isVisible();
    }));
    ASSERT_TRUE(qml.click(qml.item(u"kitMenu_copy"_s)));
    EXPECT_TRUE(qml.waitFor([&] { return toasts.size() == 3; }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Ringkas rapat"_s);
    EXPECT_EQ(toasts.value(2), u"Pesan disalin."_s);

    // On a wide window a long question stops at 640 and an answer at 720.
    const std::string words(120, 'k');
    state->conversation().showMessages(
        Json::array({{{"role", "user"}, {"content", words + " " + words + " " + words}},
                     {{"role", "assistant"}, {"content", words + " " + words + " " + words}}}));
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *asked = qml.item(u"aiQuestion"_s);
        return asked && asked->width() > 300;
    }));
    EXPECT_DOUBLE_EQ(qml.item(u"aiQuestion"_s)->width(), 640);
    EXPECT_LE(qml.item(u"aiCopyAnswer"_s)->parentItem()->width(), 720);
    EXPECT_TRUE(qml.noWarnings());
}

// Every cell of a column is one width, the header stands over its body and the rows follow one
// another without gaps.
TEST_F(AiScreenViewTest, ATablesColumnsAreAlignedAndItsRowsClose)
{
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    state->conversation().showMessages(Json::array(
        {{{"role", "user"}, {"content", "Rekap"}},
         {{"role", "assistant"},
          {"content", "| Bulan | Keterangan | Biaya |\n|---|:---:|---:|\n"
                      "| Januari | Sewa gedung dan perawatan pendingin ruangan lantai dua yang "
                      "rusak sejak akhir tahun | 12.500.000 |\n"
                      "| Feb | **Listrik** | 3 |\n| Maret |  | 1.250 |\n"}}}));
    ASSERT_TRUE(qml.waitFor([&] {
        const auto laid = all(qml, u"aiTableCell"_s);
        return laid.size() == 12 && laid[1]->width() == 220;
    }));
    const QList<QQuickItem *> rows = all(qml, u"aiTableRow"_s);
    const QList<QQuickItem *> cells = all(qml, u"aiTableCell"_s);
    ASSERT_EQ(rows.size(), 4);
    for (int c = 0; c < 3; ++c) {
        for (int r = 1; r < 4; ++r) {
            QQuickItem *top = cells[c], *below = cells[r * 3 + c];
            EXPECT_DOUBLE_EQ(below->width(), top->width()) << "column " << c << " row " << r;
            EXPECT_DOUBLE_EQ(below->mapToScene({0, 0}).x(), top->mapToScene({0, 0}).x());
        }
        EXPECT_LE(cells[c]->width(), 220);
    }
    EXPECT_DOUBLE_EQ(cells[1]->width(), 220) << "the long text wraps in a column of 220";
    EXPECT_LT(cells[0]->width(), 220);
    // A short cell fits on one line: its column is as wide as its widest text.
    for (const int at : {3, 5, 6, 8, 9, 11}) {
        const auto texts = cells[at]->childItems();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_LE(texts.front()->implicitWidth(), cells[at]->width() + 0.5) << "cell " << at;
    }
    for (int r = 1; r < 4; ++r) {
        EXPECT_DOUBLE_EQ(rows[r]->y(), rows[r - 1]->y() + rows[r - 1]->height()) << r;
        EXPECT_DOUBLE_EQ(rows[r]->width(), rows[0]->width());
    }
    EXPECT_GT(rows[1]->height(), rows[2]->height()) << "the wrapped row is taller";
    qml.keepScreenshot(u"ai_table"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// An ordinary answer, one of every kind of block, is one group: all of its blocks are made at
// once, in their order, the text blocks each a text of its own.
TEST_F(AiScreenViewTest, AnOrdinaryAnswerShowsEveryBlockAtOnce)
{
    QmlSmoke qml;
    withAuthImages(qml);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                         {QSize(1280, 1400), {{u"route"_s, QVariantMap()}}}));
    auto *state = qobject_cast<AiScreenState *>(qml.find(u"aiScreenState"_s));
    ASSERT_TRUE(state);
    const std::string answer = "# Rencana\n\nTeks **tebal**, *miring*, `kode` dan "
                               "[tautan](https://contoh.id).\n\n## Langkah\n\n- satu\n  - "
                               "dua\n1. pertama\n2. kedua\n- [x] selesai\n- [ ] belum\n\n"
                               "> kutipan\n\n---\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n"
                               "```sql\nselect 1;\n```\n";
    state->conversation().showMessages(Json::array({{{"role", "user"}, {"content", "Rencana"}},
                                                    {{"role", "assistant"}, {"content", answer}}}));
    // Two headings, a paragraph, six list items and a quote.
    ASSERT_TRUE(qml.waitFor([&] {
        return all(qml, u"aiMarkdownText"_s).size() == 10 && qml.item(u"aiMarkdownTable"_s) &&
               qml.item(u"copyCode"_s);
    }));
    const auto texts = all(qml, u"aiMarkdownText"_s);
    for (qsizetype i = 1; i < texts.size(); ++i)
        EXPECT_GT(texts[i]->mapToScene({0, 0}).y(), texts[i - 1]->mapToScene({0, 0}).y()) << i;
    EXPECT_TRUE(texts[1]->property("text").toString().contains(u"href=\"https://contoh.id\""_s));
    EXPECT_EQ(all(qml, u"aiMarkdownBlocks"_s).last()->property("count").toInt(), 13);
    // Pictured once the answer has come in.
    EXPECT_TRUE(qml.waitFor([&] {
        for (QQuickItem *item = texts[0]; item; item = item->parentItem()) {
            if (item->opacity() < 1)
                return false;
        }
        return true;
    }));
    qml.keepScreenshot(u"ai_every_block"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// Outside a list (a job's result, the briefing) a long text makes all of its blocks, a few
// groups a frame rather than all before the window draws again.
TEST_F(AiScreenViewTest, ALongTextOutsideAListIsMadeOverSeveralFrames)
{
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource("import QtQuick\nimport Velto.Ai\nFlickable {\n"
                               "    width: 800; height: 600; contentHeight: text.height\n"
                               "    AiMarkdown { id: text; objectName: \"text\"; width: 760 }\n"
                               "}\n"));
    QObject *text = qml.find(u"text"_s);
    ASSERT_TRUE(text);
    std::string source;
    for (int i = 0; i < 150; ++i)
        source += "Paragraf " + std::to_string(i) + " " + std::string(1500, 'k') + "\n\n";
    std::vector<qsizetype> perFrame;
    QObject::connect(qml.window(), &QQuickWindow::frameSwapped, qml.window(),
                     [&] { perFrame.push_back(all(qml, u"aiMarkdownText"_s).size()); });
    text->setProperty("blocks", velto::ai::blocksFor(QString::fromStdString(source), false));
    ASSERT_TRUE(qml.waitFor([&] { return all(qml, u"aiMarkdownText"_s).size() == 150; }));
    EXPECT_TRUE(std::any_of(perFrame.begin(), perFrame.end(), [](qsizetype n) {
        return n > 0 && n < 75;
    })) << "some frame showed a part of the text";
    EXPECT_TRUE(qml.noWarnings());
}

// Markdown no answer should hold still renders: lists nested far deeper than the answer is wide
// keep their words in view, and endless lines, an unclosed fence, runs of marks and stray
// control characters are laid out without a hang or a warning.
TEST_F(AiScreenViewTest, BrokenMarkdownRendersWithinTheAnswer)
{
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource("import QtQuick\nimport Velto.Ai\nFlickable {\n"
                               "    width: 800; height: 600; contentHeight: text.height\n"
                               "    AiMarkdown { id: text; objectName: \"text\"; width: 760 }\n"
                               "}\n"));
    QObject *text = qml.find(u"text"_s);
    ASSERT_TRUE(text);
    QString source;
    for (int depth = 0; depth < 60; ++depth)
        source += QString(depth * 2, u' ') + u"- tingkat %1\n"_s.arg(depth);
    source += QString(4000, u' ') + u"- jauh sekali di kanan\n"_s;
    source += QString(4000, u'\t') + u"1. bernomor jauh\n\n"_s;
    source += QString(20000, u'x') + u"\n\n"_s;
    source += QString(u"**"_s).repeated(3000) + u"\n\n"_s;
    source += u"a"_s + QChar(0) + u"b "_s + QChar(0xD800) + u" \u202Eterbalik\r\rc\n\n"_s;
    source += u"[tautan](https://contoh.id/"_s + QString(5000, u'(') + u")\n\n"_s;
    source += u"```"_s + QString(300, u'j') + u"\n"_s + QString(30000, u'k');
    QElapsedTimer clock;
    clock.start();
    text->setProperty("blocks", velto::ai::blocksFor(source, false));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"copyCode"_s); }));
    QTest::qWait(200);
    EXPECT_LT(clock.elapsed(), 10000);
    const auto texts = all(qml, u"aiMarkdownText"_s);
    ASSERT_GE(texts.size(), 62);
    const auto *answer = qobject_cast<QQuickItem *>(text);
    for (QQuickItem *item : texts) {
        EXPECT_GE(item->width(), 120) << item->property("text").toString().right(40).toStdString();
        const QRectF box = item->mapRectToItem(answer, item->boundingRect());
        // A word that cannot be broken may stand out by a few pixels of its last glyph.
        EXPECT_LE(box.right(), answer->width() + 8)
            << item->property("text").toString().right(40).toStdString();
    }
    // The picture shows the deepest items and what follows them.
    qml.root()->setProperty("contentY", texts[40]->mapToItem(answer, QPointF()).y());
    QTest::qWait(100);
    qml.keepScreenshot(u"ai_malformed_markdown"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// A sideways bar is made only for a table or code wider than the answer.
TEST_F(AiScreenViewTest, OnlyAWideTableOrCodeGetsASidewaysBar)
{
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    const auto answer = [](const std::string &table) {
        return Json::array({{{"role", "user"}, {"content", "Tabel"}},
                            {{"role", "assistant"}, {"content", table}}});
    };
    state->conversation().showMessages(answer("| a | b |\n|---|---|\n| 1 | 2 |\n"));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"aiMarkdownTable"_s); }));
    EXPECT_FALSE(qml.item(u"aiTableScrollBar"_s));

    std::string head = "|", rule = "|", row = "|";
    for (int i = 0; i < 12; ++i) {
        head += " Kolom yang panjang sekali " + std::to_string(i) + " |";
        rule += "---|";
        row += " isi sel yang juga panjang " + std::to_string(i) + " |";
    }
    state->conversation().showMessages(answer(head + "\n" + rule + "\n" + row + "\n"));
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"aiTableScrollBar"_s); }));

    state->conversation().showMessages(answer("```sql\nselect 1;\n```\n"));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"copyCode"_s); }));
    EXPECT_FALSE(qml.item(u"aiCodeScrollBar"_s));
    state->conversation().showMessages(
        answer("```sql\nselect " + std::string(400, 'k') + " from t;\n```\n"));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"aiCodeScrollBar"_s); }));
    // The bar moves the code sideways, as a person drags it.
    QQuickItem *codeBar = qml.item(u"aiCodeScrollBar"_s);
    QMetaObject::invokeMethod(codeBar, "increase");
    EXPECT_TRUE(qml.waitFor([&] { return codeBar->property("position").toDouble() > 0; }));
    EXPECT_TRUE(qml.noWarnings());
}

// An answer's words can be selected and copied, and are read out as plain words.
TEST_F(AiScreenViewTest, AnAnswersTextIsSelectedAndCopied)
{
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    state->conversation().showMessages(
        Json::array({{{"role", "user"}, {"content", "Sapa"}},
                     {{"role", "assistant"}, {"content", "Halo **dunia** yang cerah"}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"aiMarkdownText"_s); }));
    QQuickItem *text = qml.item(u"aiMarkdownText"_s);
    EXPECT_TRUE(text->property("selectByMouse").toBool());
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), u"Halo dunia yang cerah"_s)
        << "read out as words, not markup";
    QMetaObject::invokeMethod(text, "selectAll");
    EXPECT_EQ(text->property("selectedText").toString(), u"Halo dunia yang cerah"_s);
    QMetaObject::invokeMethod(text, "copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"Halo dunia yang cerah"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// The right button's menu over an answer copies what is selected, and with nothing selected
// offers no copy but selects the whole block.
TEST_F(AiScreenViewTest, TheRightButtonsMenuCopiesTheSelectionOrSelectsAll)
{
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    state->conversation().showMessages(
        Json::array({{{"role", "user"}, {"content", "Sapa"}},
                     {{"role", "assistant"}, {"content", "Halo **dunia** yang cerah"}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"aiMarkdownText"_s); }));
    QQuickItem *text = qml.item(u"aiMarkdownText"_s);
    ASSERT_TRUE(qml.waitFor([&] { return text->width() > 0 && text->height() > 0; }));
    // The answer's blocks, which hold the menu once it was first asked for.
    QQuickItem *blocks = text->parentItem();
    while (blocks && blocks->metaObject()->indexOfProperty("copyMenu") < 0)
        blocks = blocks->parentItem();
    ASSERT_TRUE(blocks);
    // The right button over the answer's first word, once the thread has stopped moving.
    const auto rightClick = [&] {
        QPointF last(-1, -1), now;
        qml.waitFor([&] {
            now = text->mapToScene(QPointF(4, text->height() / 2));
            const bool still = now == last;
            last = now;
            return still;
        });
        QTest::mouseClick(qml.window(), Qt::RightButton, {}, now.toPoint());
    };
    // The menu's entries, once it has opened (its entries stand still).
    const auto opened = [&] {
        const auto *menu = blocks->property("copyMenu").value<QObject *>();
        return menu && menu->property("opened").toBool();
    };
    const auto entry = [&](const QString &action) { return qml.item(u"kitMenu_"_s + action); };
    const auto click = [&](QQuickItem *row) { ASSERT_TRUE(qml.click(row)); };

    QGuiApplication::clipboard()->clear();
    QMetaObject::invokeMethod(text, "select", Q_ARG(int, 0), Q_ARG(int, 4));
    rightClick();
    ASSERT_TRUE(qml.waitFor(opened));
    EXPECT_GT(entry(u"copy"_s)->opacity(), 0.9) << "a selection can be copied";
    click(entry(u"copy"_s));
    EXPECT_TRUE(qml.waitFor([] { return QGuiApplication::clipboard()->text() == u"Halo"_s; }))
        << QGuiApplication::clipboard()->text().toStdString();

    QMetaObject::invokeMethod(text, "deselect");
    ASSERT_TRUE(qml.waitFor([&] { return !opened(); }));
    rightClick();
    ASSERT_TRUE(qml.waitFor(opened));
    EXPECT_LT(entry(u"copy"_s)->opacity(), 0.9) << "nothing selected, nothing to copy";
    click(entry(u"selectAll"_s));
    EXPECT_TRUE(qml.waitFor(
        [&] { return text->property("selectedText").toString() == u"Halo dunia yang cerah"_s; }));
}

// A long answer that arrives whole is drawn over several frames: no frame makes all of its
// blocks, and in the end every one has joined. Only the blocks near the part on screen hold a
// view (each of the others would keep its laid-out text, and the scene graph would draw and
// upload its glyphs, clipped or not: hundreds of MB for an answer at its bound); the others keep
// the height they had when made, so the list does not shrink, and a block scrolled to is made
// again.
TEST_F(AiScreenViewTest, ALongAnswerJoinsOverSeveralFramesAndOnlyWhatIsNearTheScreenIsMade)
{
    QmlSmoke qml;
    withAuthImages(qml);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                         {QSize(1280, 900), {{u"route"_s, QVariantMap()}}}));
    auto *state = qobject_cast<AiScreenState *>(qml.find(u"aiScreenState"_s));
    auto *list = qml.find(u"aiMessages"_s);
    ASSERT_TRUE(state && list);
    // 60 paragraphs of about 2,000 characters.
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "Paragraf " + std::to_string(i) + " " + std::string(2000, 'k') + "\n\n";
    std::function<void(QQuickItem *, QStringList &)> collectTexts = [&](QQuickItem *item,
                                                                        QStringList &out) {
        if (item->objectName() == u"aiMarkdownText"_s)
            out.append(item->property("text").toString());
        for (QQuickItem *child : item->childItems())
            collectTexts(child, out);
    };
    auto texts = [&] {
        QStringList out;
        collectTexts(qml.window()->contentItem(), out);
        return out;
    };
    auto shows = [&](const char *paragraph) {
        const QStringList made = texts();
        return std::any_of(made.begin(), made.end(), [&](const QString &t) {
            return t.contains(QLatin1String(paragraph) + u" k"_s);
        });
    };
    auto answerBlocks = [&]() -> QQuickItem * {
        const auto repeaters = all(qml, u"aiMarkdownBlocks"_s);
        return repeaters.isEmpty() ? nullptr : repeaters.last();
    };
    auto blocks = [&] { return answerBlocks() ? answerBlocks()->property("count").toInt() : 0; };
    std::vector<int> perFrame;
    QObject::connect(qml.window(), &QQuickWindow::frameSwapped, qml.window(),
                     [&] { perFrame.push_back(static_cast<int>(texts().size())); });
    state->conversation().showMessages(Json::array(
        {{{"role", "user"}, {"content", "Panjang"}}, {{"role", "assistant"}, {"content", text}}}));
    ASSERT_TRUE(qml.waitFor([&] { return blocks() == 60 && shows("Paragraf 59"); }));
    EXPECT_TRUE(std::any_of(perFrame.begin(), perFrame.end(), [](int n) {
        return n > 0 && n < 60;
    })) << "some frame showed a part of the answer";
    // At the end of the list: the last paragraphs, not the first ones.
    QTest::qWait(200);
    EXPECT_LT(texts().size(), 30);
    EXPECT_FALSE(shows("Paragraf 0"));
    // The answer's blocks, made or not, stand one under another: the ones never made at a
    // guessed height.
    EXPECT_GT(answerBlocks()->parentItem()->height(), 60 * 300.0);
    // Scrolled to its start as a person does, a screenful at a time, the first paragraph is made
    // and the last one given up. (A person's scroll ends the list's following of the answer's
    // end.)
    auto toStart = [&] {
        for (int step = 0; step < 1000 && !list->property("atYBeginning").toBool(); ++step) {
            list->setProperty("contentY", std::max(list->property("originY").toDouble(),
                                                   list->property("contentY").toDouble() - 800));
            QCoreApplication::processEvents();
        }
    };
    list->setProperty("followEnd", false);
    toStart();
    EXPECT_TRUE(qml.waitFor([&] { return shows("Paragraf 0") && !shows("Paragraf 59"); }));
    // Every block has been made once: given up, each keeps its height, and the answer is as tall
    // at its end and back at its start again.
    const double height = answerBlocks()->parentItem()->height();
    ASSERT_TRUE(qml.waitFor([&] {
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        return list->property("atYEnd").toBool() && shows("Paragraf 59");
    }));
    EXPECT_NEAR(answerBlocks()->parentItem()->height(), height, 1.0);
    toStart();
    EXPECT_TRUE(qml.waitFor([&] { return shows("Paragraf 0") && !shows("Paragraf 59"); }));
    EXPECT_NEAR(answerBlocks()->parentItem()->height(), height, 1.0);
    EXPECT_TRUE(qml.noWarnings());
}

// Answers a faulty server may stream, a piece every 2 ms, one after another in one thread: a
// text that never ends (cut at the answer's bound), a table of 300 rows and 200 columns, 680 KB
// of links that never close. Each grows past what is read on the main thread, so its blocks are
// read on the worker pool while the answer's row is shown; a read that ends before it is awaited
// must not change the row while the view's binding of its blocks reads it (a binding loop, which
// the harness fails). The race is the pool's: the test meets it often under load, not always.
TEST_F(AiScreenViewTest, HostileAnswersStreamWithoutABindingLoop)
{
    const QString words = QString(u"kata biasa "_s).repeated(372);
    const QString row = u"|"_s + QString(u" sel |"_s).repeated(200) + u"\n"_s;
    const QString head = u"|"_s + QString(u" k |"_s).repeated(200) + u"\n|"_s +
                         QString(u"---|"_s).repeated(200) + u"\n"_s;
    const QString links = QString(u"[a](https://x.id/"_s).repeated(240);
    auto delta = [](const QString &text) {
        return "data: " + QByteArray::fromStdString(Json{{"text", text.toStdString()}}.dump()) +
               "\n\n";
    };
    std::map<std::string, std::vector<QByteArray>> answers;
    for (int i = 0; i < 90; ++i)
        answers["teks"].push_back(delta(words));
    answers["tabel"].push_back(delta(head));
    for (int i = 0; i < 300; i += 4)
        answers["tabel"].push_back(delta(row.repeated(4)));
    for (int kb = 0; kb < 680; kb += 4)
        answers["tautan"].push_back(delta(links));
    for (auto &[name, pieces] : answers)
        pieces.push_back("event: done\ndata: {\"usage\":{\"credits\":1}}\n\n");
    backend.on("POST", u"/ai/chat/stream"_s, [&](const auto &req, Responder r) {
        const auto &pieces = answers[req.json().value("message", std::string())];
        r.startStream(200);
        auto next = std::make_shared<std::function<void(Responder, size_t)>>();
        *next = [next, &pieces](Responder r, size_t at) {
            if (!r.isOpen() || at >= pieces.size()) {
                if (r.isOpen())
                    r.end();
                *next = nullptr;
                return;
            }
            r.write(pieces[at]);
            r.after(std::chrono::milliseconds(2), [next, at](Responder r) {
                if (*next)
                    (*next)(r, at + 1);
            });
        };
        (*next)(r, 0);
    });
    QmlSmoke qml;
    withAuthImages(qml);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                         {QSize(1280, 800), {{u"route"_s, QVariantMap()}}}));
    auto *state = qobject_cast<AiScreenState *>(qml.find(u"aiScreenState"_s));
    ASSERT_TRUE(state);
    int rows = 0;
    for (const char *question : {"teks", "tabel", "tautan"}) {
        state->setProperty("composerText", QString::fromLatin1(question));
        QMetaObject::invokeMethod(state, "send");
        rows += 2;
        ASSERT_TRUE(
            qml.waitFor([&] { return !state->isBusy() && state->messages()->rowCount() == rows; },
                        std::chrono::milliseconds(60000)));
        QTest::qWait(500);
        qml.keepScreenshot(u"ai_hostile_"_s + QString::fromLatin1(question));
        EXPECT_TRUE(qml.noWarnings()) << question;
    }
}

// The header's "Percakapan baru": over an open thread it empties the page, keeps the typed
// question and puts the caret in the field; on a page that is a new conversation already it
// still gives the same reset as the history's "Baru" (the mode back to "Otomatis", background
// work off).
TEST_F(AiScreenViewTest, TheNewConversationButtonEmptiesThePageAndFocusesTheComposer)
{
    backend.onJson("GET", u"/ai/threads/t1"_s, 200,
                   {{"messages", {{{"role", "user"}, {"content", "Halo"}}}}});
    backend.onJson("GET", u"/ai/profile"_s, 200, {{"tier", "internal"}, {"canGenerateDocs", true}});
    QmlSmoke qml;
    withAuthImages(qml);
    QVariantMap route{{u"args"_s, QVariantMap{{u"thread"_s, u"t1"_s}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                         {QSize(1280, 900), {{u"route"_s, route}}}));
    auto *state = qobject_cast<AiScreenState *>(qml.find(u"aiScreenState"_s));
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return state->messages()->rowCount() == 1; }));
    QQuickItem *button = qml.item(u"aiNewThread"_s);
    QQuickItem *field = qml.item(u"aiComposerField"_s);
    ASSERT_TRUE(button && field);
    state->setComposerText(u"Ringkas rapat"_s);
    EXPECT_TRUE(button->isEnabled());
    button->forceActiveFocus();
    ASSERT_FALSE(field->hasActiveFocus());
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(state->messages()->rowCount(), 0);
    EXPECT_TRUE(state->isEmpty());
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(state->composerText(), u"Ringkas rapat"_s);

    ASSERT_TRUE(qml.waitFor([&] { return state->profileKnown(); }));
    state->setMode(u"document"_s);
    state->setBackground(true);
    EXPECT_TRUE(button->isEnabled());
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(state->mode(), u"auto"_s);
    EXPECT_FALSE(state->background());
    EXPECT_EQ(state->composerText(), u"Ringkas rapat"_s);
    EXPECT_TRUE(qml.noWarnings());
}

namespace {

// Answers a server may stream that are long in blocks or in one block, a piece every 2 ms: a
// list of 5,000 items (20 KB), 20,000 short paragraphs, one list item, heading and quote of
// 200 KB, and 200 KB of code. While each streams, and while it is scrolled to its start and
// back, the window keeps drawing and takes no more memory than a few screens' worth: only the
// blocks near the view are made, and the answer's ground is not drawn as one layer as tall as
// the answer.
TEST_F(AiScreenViewTest, LongAnswersNeverHoldTheWindow)
{
    const QString words = u"kata **tebal** dan *miring* `kode` "_s.repeated(200'000 / 35);
    QString items;
    for (int i = 0; i < 5'000; ++i)
        items += u"- butir %1\n"_s.arg(i, 4, 10, QChar(u'0'));
    // Each answer arrives in pieces of the given size: the list a word at a time, as the
    // service writes it.
    const std::tuple<const char *, QString, qsizetype> cases[] = {
        {"5,000 list items", items, 400},
        {"20,000 paragraphs", u"paragraf\n\n"_s.repeated(20'000), 100},
        {"list item", u"- "_s + words, 400},
        {"heading", u"## "_s + words, 400},
        {"quote", u"> "_s + words, 400},
        {"code", u"```\n"_s + u"x = 1;\n"_s.repeated(200'000 / 7) + u"```"_s, 400},
    };
    std::map<std::string, std::vector<QByteArray>> answers;
    for (const auto &[name, text, size] : cases) {
        auto &pieces = answers[name];
        for (qsizetype at = 0; at < text.size(); at += size)
            pieces.push_back(
                "data: " +
                QByteArray::fromStdString(Json{{"text", text.mid(at, size).toStdString()}}.dump()) +
                "\n\n");
        pieces.push_back("event: done\ndata: {\"usage\":{\"credits\":1}}\n\n");
    }
    backend.on("POST", u"/ai/chat/stream"_s, [&](const auto &req, Responder r) {
        const auto &pieces = answers[req.json().value("message", std::string())];
        r.startStream(200);
        auto next = std::make_shared<std::function<void(Responder, size_t)>>();
        *next = [next, &pieces](Responder r, size_t at) {
            if (!r.isOpen() || at >= pieces.size()) {
                if (r.isOpen())
                    r.end();
                *next = nullptr;
                return;
            }
            r.write(pieces[at]);
            r.after(std::chrono::milliseconds(2), [next, at](Responder r) {
                if (*next)
                    (*next)(r, at + 1);
            });
        };
        (*next)(r, 0);
    });
    for (const auto &[name, text, size] : cases) {
        SCOPED_TRACE(name);
        QmlSmoke qml;
        withAuthImages(qml);
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Ai/AiScreen.qml"_s),
                             {QSize(1280, 800), {{u"route"_s, QVariantMap()}}}));
        auto *state = qobject_cast<AiScreenState *>(qml.find(u"aiScreenState"_s));
        auto *list = qobject_cast<QQuickItem *>(qml.find(u"aiMessages"_s));
        ASSERT_TRUE(state && list);
        const qint64 before = velto::test::residentMiB();
        resetPeak();
        const velto::test::LoopProbe probe;
        // The program's clock runs as time passes: the answer is drawn as often as it would be.
        QTimer time;
        QElapsedTimer passed;
        qint64 moved = 0;
        QObject::connect(&time, &QTimer::timeout, [&] {
            env.clock.advance(std::chrono::milliseconds(passed.elapsed() - moved));
            moved = passed.elapsed();
        });
        passed.start();
        time.start(10);
        state->setProperty("composerText", QString::fromLatin1(name));
        QMetaObject::invokeMethod(state, "send");
        ASSERT_TRUE(qml.waitFor([&] { return state->isBusy(); }));
        ASSERT_TRUE(qml.waitFor([&] { return !state->isBusy(); }, std::chrono::seconds(300)));
        // To the start a screenful at a time, as a person scrolls, then to the end at once.
        list->setProperty("followEnd", false);
        for (int step = 0; step < 2000 && !list->property("atYBeginning").toBool(); ++step) {
            list->setProperty("contentY", std::max(list->property("originY").toDouble(),
                                                   list->property("contentY").toDouble() - 700));
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(list->property("atYBeginning").toBool());
        const QString shot =
            u"ai_long_"_s + QString::fromLatin1(name).remove(u',').replace(u' ', u'_');
        qml.keepScreenshot(shot + u"_start"_s);
        ASSERT_TRUE(qml.waitFor([&] {
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
            return list->property("atYEnd").toBool();
        }));
        time.stop();
        qml.keepScreenshot(shot + u"_end"_s);
        // The whole answer was shown.
        EXPECT_GT(list->property("contentHeight").toDouble(), 3000.0);
        const qint64 longest = probe.longestGapMs();
        const qint64 grown = peakMiB() - before;
        std::printf("%s: longest gap %lld ms, peak %lld MiB above the %lld MiB before\n", name,
                    static_cast<long long>(longest), static_cast<long long>(grown),
                    static_cast<long long>(before));
        EXPECT_LE(longest, velto::test::gapBoundMs(100));
        EXPECT_LT(grown, velto::test::growthBoundMiB(300));
        EXPECT_TRUE(qml.noWarnings());
    }
}

// Messages stand 4 px under one of their own side and 12 px under the other side's, the first
// at the top; an answer's footer names credits above zero only, written the Indonesian way.
TEST_F(AiScreenViewTest, MessagesSitApartBySideAndTheFooterCountsCreditsAboveZero)
{
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    const auto answer = [](const char *text, Json meta) {
        return Json{{"role", "assistant"}, {"content", text}, {"meta", std::move(meta)}};
    };
    state->conversation().showMessages(
        Json::array({{{"role", "user"}, {"content", "Satu"}},
                     answer("Jawab satu", {{"depth", "deep"}, {"usage", {{"credits", 1234.5}}}}),
                     answer("Tambahan", {{"usage", {{"credits", 0}}}}),
                     {{"role", "user"}, {"content", "Dua"}},
                     {{"role", "user"}, {"content", "Tiga"}},
                     answer("Jawab tiga", {{"depth", "light"}, {"usage", {{"credits", -2}}}})}));
    auto *model = state->messages();
    ASSERT_EQ(model->rowCount(), 6);
    const auto role = [&](int row, int r) { return model->data(model->index(row), r); };
    using M = velto::ai::AiMessageModel;
    std::vector<int> gaps;
    for (int row = 0; row < 6; ++row)
        gaps.push_back(role(row, M::TopGapRole).toInt());
    EXPECT_EQ(gaps, (std::vector<int>{0, 12, 4, 12, 4, 12}));
    EXPECT_EQ(role(1, M::MetaRole).toString(), u"Mendalam · 1.234,5 kredit"_s);
    EXPECT_EQ(role(2, M::MetaRole).toString(), QString()) << "no credits at 0";
    EXPECT_EQ(role(5, M::MetaRole).toString(), u"Ringan"_s) << "none below 0";

    // On screen, the bubbles stand that far apart.
    QList<QQuickItem *> bubbles;
    ASSERT_TRUE(qml.waitFor([&] {
        bubbles = all(qml, u"aiQuestion"_s) + all(qml, u"aiAnswer"_s);
        return bubbles.size() == 6 && std::all_of(bubbles.begin(), bubbles.end(),
                                                  [](QQuickItem *b) { return b->height() > 0; });
    }));
    std::sort(bubbles.begin(), bubbles.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    for (int row = 1; row < 6; ++row) {
        const QQuickItem *above = bubbles[row - 1];
        const double bottom = above->mapToScene({0, above->height()}).y();
        EXPECT_NEAR(bubbles[row]->mapToScene({0, 0}).y() - bottom, gaps[size_t(row)], 0.5)
            << "row " << row;
    }
    qml.keepScreenshot(u"ai_gaps"_s);

    // A short question widens to show the document it mentions, cut by the window (190 px
    // here), not by the question's own width.
    state->conversation().showMessages(Json::array({{{"role", "user"},
                                                     {"content", "Ringkas"},
                                                     {"sources",
                                                      {{{"kind", "drive"},
                                                        {"name", "Notulen Rapat Tim Mingguan.txt"},
                                                        {"mentioned", true}}}}}}));
    QQuickItem *chip = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        chip = qml.item(u"sourceChip"_s);
        return chip && chip->width() > 0;
    }));
    QQuickItem *question = qml.item(u"aiQuestion"_s);
    EXPECT_GE(question->width(), chip->width() + 2 * 16);
    EXPECT_GT(chip->width(), 150) << "the name is not cut at 80 px";
    EXPECT_TRUE(qml.noWarnings());
}

// A failed answer offers "Coba lagi" only while nothing streams: a turn that runs takes the
// offer away from every older answer, and its end gives it back.
TEST_F(AiScreenViewTest, RetryIsOfferedOnlyWhileNoTurnRuns)
{
    std::optional<Responder> held;
    int asked = 0;
    backend.on("POST", u"/ai/chat/stream"_s, [&](const auto &, Responder r) {
        if (++asked == 1) {
            r.json(500, {{"error", "Server bermasalah"}});
            return;
        }
        r.startStream(200);
        r.write("data: {\"text\":\"Sebagian\"}\n\n");
        held = r;
    });
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    auto *model = state->messages();
    const auto retryOf = [&](int row) {
        return model->data(model->index(row), velto::ai::AiMessageModel::RetryRole).toString();
    };
    state->setComposerText(u"Pertama"_s);
    QMetaObject::invokeMethod(state, "send");
    ASSERT_TRUE(qml.waitFor([&] { return !state->isBusy() && qml.item(u"aiRetry"_s); }));
    EXPECT_EQ(retryOf(1), u"Pertama"_s);
    EXPECT_TRUE(qml.item(u"aiRetry"_s)->isVisible());

    state->setComposerText(u"Kedua"_s);
    QMetaObject::invokeMethod(state, "send");
    ASSERT_TRUE(qml.waitFor([&] { return held.has_value() && state->isBusy(); }));
    EXPECT_EQ(retryOf(1), QString());
    EXPECT_TRUE(qml.waitFor([&] { return !qml.item(u"aiRetry"_s); }));
    held->write("event: done\ndata: {}\n\n");
    held->end();
    ASSERT_TRUE(qml.waitFor([&] { return !state->isBusy(); }));
    EXPECT_EQ(retryOf(1), u"Pertama"_s);
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"aiRetry"_s) != nullptr; }));
    EXPECT_TRUE(qml.noWarnings());
}

// At a desk the document picker answers the keys: the first document found is marked, the
// arrows move the mark, Enter takes the marked one (not the question), Escape closes the picker
// and leaves the typed text. A chip pressed shows its document.
TEST_F(AiScreenViewTest, TheKeyboardPicksAMentionAndAChipShowsItsDocument)
{
    backend.onJson("GET", u"/ai/profile"_s, 200, {{"tier", "internal"}, {"canMentionFiles", true}});
    backend.onJson("GET", u"/drive/api/files"_s, 200,
                   {{"files",
                     {{{"id", "d1"}, {"name", "Notulen.txt"}, {"mime", "text/plain"}},
                      {{"id", "d2"},
                       {"name", "Anggaran.xlsx"},
                       {"mime", "application/vnd."
                                "ms-excel"}}}}});
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    ASSERT_TRUE(qml.waitFor([&] { return state->mentions()->isEnabled(); }));
    QQuickItem *field = qml.item(u"aiComposerField"_s);
    ASSERT_TRUE(field);
    field->forceActiveFocus();
    const auto typeAt = [&](qsizetype found) {
        QTest::keyClick(qml.window(), '@');
        env.clock.advance(std::chrono::milliseconds(250)); // the pause before the search
        return qml.waitFor([&] { return state->mentions()->results().size() == found; });
    };
    ASSERT_TRUE(typeAt(2));
    QQuickItem *picker = qml.item(u"aiMentionPicker"_s);
    ASSERT_TRUE(picker && picker->isVisible());
    EXPECT_EQ(picker->property("marked").toInt(), 0);
    QTest::keyClick(qml.window(), Qt::Key_Down);
    QTest::keyClick(qml.window(), Qt::Key_Down); // stays on the last
    EXPECT_EQ(picker->property("marked").toInt(), 1);
    QTest::keyClick(qml.window(), Qt::Key_Up);
    QTest::keyClick(qml.window(), Qt::Key_Down);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_EQ(state->conversation().mentions().size(), 1u);
    EXPECT_EQ(state->conversation().mentions().front().value("id", ""), "d2");
    EXPECT_FALSE(state->mentions()->isOpen());
    EXPECT_EQ(state->composerText(), QString());
    EXPECT_EQ(backend.count("POST", u"/ai/chat/stream"_s), 0) << "Enter picked, sent nothing";
    EXPECT_TRUE(field->hasActiveFocus());

    ASSERT_TRUE(typeAt(1)); // the one attached is not offered again
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_FALSE(state->mentions()->isOpen());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(state->composerText(), u"@"_s);
    EXPECT_EQ(state->conversation().mentions().size(), 1u);

    // Tab leaves the field for the next control and types nothing.
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_EQ(state->composerText(), u"@"_s);

    // The chip of the spreadsheet opens it in the office viewer, as a drive source.
    QVariantMap opened;
    QObject::connect(state, &AiScreenState::driveFileRequested,
                     [&](const QVariantMap &file) { opened = file; });
    QQuickItem *chip = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        chip = qml.item(u"aiMentionChip"_s);
        return chip && chip->isVisible() && chip->width() > 0;
    }));
    ASSERT_TRUE(qml.click(chip));
    EXPECT_TRUE(qml.waitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.value(u"id"_s).toString(), u"d2"_s);
    EXPECT_EQ(opened.value(u"name"_s).toString(), u"Anggaran.xlsx"_s);
    EXPECT_TRUE(opened.value(u"office"_s).toBool());
    EXPECT_EQ(state->conversation().mentions().size(), 1u) << "pressing is not removing";
    qml.keepScreenshot(u"ai_mention_chip"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// Closing the usage page reads the credits again, closing the connectors page the connectors;
// closing the memory page reads nothing.
TEST_F(AiScreenViewTest, ClosingTheUsageOrConnectorsPageReadsItsStateAgain)
{
    velto::core::SafeGoRouter router([](const QUrl &) { return std::optional<QString>(); },
                                     [](const QString &, const QString &) {});
    AiScreenState::useRouter(&router);
    router.go(u"/ai"_s);
    AiScreenState state;
    state.open({});
    const auto reads = [&] {
        return std::pair(backend.count("GET", u"/ai/usage/me"_s),
                         backend.count("GET", u"/ai/connectors"_s));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads() == std::pair(1, 1); }, 5000));
    struct Case
    {
        const char *page;
        std::pair<int, int> after;
    };
    for (const Case &c :
         {Case{"memory", {1, 1}}, Case{"usage", {2, 1}}, Case{"connectors", {2, 2}}}) {
        const auto before = reads();
        state.openMenu(QString::fromLatin1(c.page));
        ASSERT_EQ(router.topLocation(), u"/ai/"_s + QString::fromLatin1(c.page));
        QTest::qWait(50);
        EXPECT_EQ(reads(), before) << c.page << ": nothing is read while the page shows";
        ASSERT_TRUE(router.pop());
        ASSERT_EQ(router.topLocation(), u"/ai"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return reads() == c.after; }, 5000)) << c.page;
    }
    // Once back, another page opened and closed some other way reads nothing more.
    ASSERT_TRUE(router.push(u"/ai/memory"_s));
    ASSERT_TRUE(router.pop());
    QTest::qWait(50);
    EXPECT_EQ(reads(), std::pair(2, 2));
    AiScreenState::useRouter(nullptr);
}

// Scrolled well above the end, the list offers "Ke pesan terbaru", which goes back to the end;
// at the end it is gone.
TEST_F(AiScreenViewTest, TheJumpButtonShowsAboveTheEndAndReturnsThere)
{
    QmlSmoke qml;
    AiScreenState *state = nullptr;
    ASSERT_NO_FATAL_FAILURE(openWorkspace(qml, state));
    Json thread = Json::array();
    for (int i = 0; i < 8; ++i) {
        thread.push_back({{"role", "user"}, {"content", "Pertanyaan " + std::to_string(i)}});
        std::string answer;
        for (int p = 0; p < 8; ++p)
            answer += "Paragraf " + std::to_string(p) + " jawaban " + std::to_string(i) + ".\n\n";
        thread.push_back({{"role", "assistant"}, {"content", answer}});
    }
    state->conversation().showMessages(thread);
    QQuickItem *list = qml.item(u"aiMessages"_s);
    QQuickItem *jump = qml.item(u"aiJumpToEnd"_s);
    ASSERT_TRUE(list && jump);
    ASSERT_TRUE(qml.waitFor([&] {
        return state->messages()->hiddenCount() == 0 && list->property("atYEnd").toBool();
    }));
    EXPECT_FALSE(jump->isVisible()) << "at the end there is nowhere to jump";

    // The person scrolls up (the list stops following the end).
    list->setProperty("followEnd", false);
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    ASSERT_TRUE(qml.waitFor([&] { return jump->isVisible() && jump->scale() == 1.0; }));
    EXPECT_EQ(jump->property("tooltip").toString(), u"Ke pesan terbaru"_s);
    ASSERT_TRUE(qml.click(jump));
    EXPECT_TRUE(qml.waitFor([&] { return list->property("atYEnd").toBool(); }));
    EXPECT_TRUE(qml.waitFor([&] { return !jump->isVisible(); }));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
