#include "core/api/auth_image_provider.h"
#include "core/session_scope.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_screen_state.h"
#include "features/chat/expression/sticker_api.h"
#include "features/chat/expression/sticker_bytes.h"
#include "features/chat/expression/sticker_panel_state.h"
#include "features/chat/expression/sticker_screens.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/image_bytes.h"
#include "tests/support/qml_errors.h"
#include "tests/support/qml_smoke.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace sticker_views_test {

class StickerViewsTest : public velto::chat::test::ChatFixture
{
protected:
    // The pack screen as its address opens it.
    static bool loadPack(QmlSmoke &view, const QString &id)
    {
        return view.load(QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StickerPackScreen.qml"_s),
                         {QSize(420, 760),
                          {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, id}}}}}}});
    }
    StickerViewsTest()
    {
        velto::core::SessionScope::instance().reset();
        velto::chat::StickerApi::setInstance(&stickers);
        // The sticker's picture is served: one that can never load would warn from the image
        // whenever a slow run is still showing the screen.
        backend.on("GET", u"/stickers/s1.png"_s, [](const auto &, velto::test::Responder r) {
            r.bytes(200, velto::test::solidImageBytes(8, 8, Qt::yellow, QImage::Format_ARGB32),
                    "image/png");
        });
        backend.onJson(
            "GET", u"/chat/api/sticker-packs"_s, 200,
            {{"packs",
              {{{"id", "p/1"},
                {"name", "Punya saya"},
                {"editable", true},
                {"mine", true},
                {"stickers",
                 {{{"id", "s1"},
                   {"url", (backend.baseUrl() + u"/stickers/s1.png"_s).toStdString()}}}}},
               {{"id", "p2"}, {"name", "Tim"}, {"shared", true}}}},
             {"gifs", {{"configured", true}, {"provider", "giphy"}}}});
        backend.onJson("GET", u"/chat/api/gifs"_s, 200, {{"items", Json::array()}});
    }
    ~StickerViewsTest() override
    {
        velto::chat::StickerApi::setInstance(nullptr);
        velto::chat::ChatShell::instance() = {};
    }

    velto::chat::StickerApi stickers{*client, *api, [] { return u"u1"_s; }};
};

TEST_F(StickerViewsTest, TheManagerListsPacksBySectionAndThePackPageItsStickers)
{
    QmlSmoke manager;
    ASSERT_TRUE(manager.load(QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StickerManagerScreen.qml"_s),
                             {QSize(420, 760), {}}));
    ASSERT_TRUE(manager.waitFor([&] { return manager.item(u"stickerPack_p/1"_s) != nullptr; }));
    EXPECT_NE(manager.item(u"stickerPack_p2"_s), nullptr);
    EXPECT_TRUE(manager.noWarnings());

    QmlSmoke pack;
    ASSERT_TRUE(loadPack(pack, u"p/1"_s));
    QQuickItem *grid = pack.item(u"stickerPackGrid"_s);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(pack.waitFor([&] { return grid->property("count").toInt() == 1; }));
    EXPECT_TRUE(pack.property(u"stickerPackStudio"_s, "visible").toBool());
    EXPECT_TRUE(pack.noWarnings());

    // A pack the library no longer holds says so.
    QmlSmoke gone;
    ASSERT_TRUE(loadPack(gone, u"lama"_s));
    ASSERT_TRUE(
        gone.waitFor([&] { return gone.property(u"stickerPackMissing"_s, "visible").toBool(); }));
    EXPECT_EQ(gone.property(u"stickerPackMissing"_s, "message").toString(),
              u"Paket ini mungkin sudah dihapus."_s);
    EXPECT_TRUE(gone.noWarnings());
}

// A first load that fails, also without a word from the server, turns the skeleton into the
// error panel with its retry.
TEST_F(StickerViewsTest, TheManagersFirstLoadFailingShowsTheErrorPanel)
{
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 500, {{"error", ""}});
    QmlSmoke manager;
    ASSERT_TRUE(manager.load(QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StickerManagerScreen.qml"_s),
                             {QSize(420, 760), {}}));
    EXPECT_TRUE(manager.waitFor(
        [&] { return manager.property(u"stickerManagerError"_s, "visible").toBool(); }));
    EXPECT_TRUE(manager.noWarnings());
}

// A pack made, renamed and deleted reaches the open manager and sticker browser without a
// reload of their own.
TEST_F(StickerViewsTest, TheManagerAndTheBrowserFollowEveryPackChange)
{
    velto::chat::StickerManagerState manager;
    velto::chat::StickerBrowserState browser;
    manager.refresh();
    browser.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.hasLibrary() && browser.hasLibrary(); }));
    // The names of the manager's own packs, and the names on the browser's pack tabs.
    const auto names = [&] {
        QStringList own;
        for (const QVariant &pack : manager.sections().front().toMap().value(u"packs"_s).toList())
            own << pack.toMap().value(u"name"_s).toString();
        QStringList tabs;
        for (const QVariant &tab : browser.tabs())
            if (tab.toMap().value(u"id"_s).toString().startsWith(u"pack:"_s))
                tabs << tab.toMap().value(u"tooltip"_s).toString();
        return std::pair{own, tabs};
    };
    ASSERT_EQ(names(),
              std::pair(QStringList{u"Punya saya"_s}, QStringList{u"Punya saya"_s, u"Tim"_s}));

    backend.onJson(
        "POST", u"/chat/api/sticker-packs"_s, 200,
        {{"pack", {{"id", "p3"}, {"name", "Rapat"}, {"mine", true}, {"editable", true}}}});
    velto::test::await(stickers.createPack(u"Rapat"_s, QString(), false));
    EXPECT_EQ(names(), std::pair(QStringList{u"Punya saya"_s, u"Rapat"_s},
                                 QStringList{u"Punya saya"_s, u"Tim"_s, u"Rapat"_s}));
    backend.onJson("PATCH", u"/chat/api/sticker-packs/p3"_s, 200,
                   {{"pack", {{"id", "p3"}, {"name", "Rapat tim"}, {"mine", true}}}});
    velto::test::await(stickers.updatePack(u"p3"_s, u"Rapat tim"_s, QString()));
    EXPECT_EQ(names(), std::pair(QStringList{u"Punya saya"_s, u"Rapat tim"_s},
                                 QStringList{u"Punya saya"_s, u"Tim"_s, u"Rapat tim"_s}));
    backend.onJson("DELETE", u"/chat/api/sticker-packs/p3"_s, 200, {{"ok", true}});
    velto::test::await(stickers.deletePack(u"p3"_s));
    EXPECT_EQ(names(),
              std::pair(QStringList{u"Punya saya"_s}, QStringList{u"Punya saya"_s, u"Tim"_s}));
}

TEST_F(StickerViewsTest, APackOpenedByItsAddressBeforeAnyOtherScreenReadsTheLibraryItself)
{
    QmlSmoke pack;
    ASSERT_TRUE(loadPack(pack, u"p/1"_s));
    QQuickItem *grid = pack.item(u"stickerPackGrid"_s);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(pack.waitFor([&] { return grid->property("count").toInt() == 1; }));
    EXPECT_EQ(backend.count("GET", u"/chat/api/sticker-packs"_s), 1);
    EXPECT_TRUE(pack.noWarnings());
}

// Without packs and recent stickers the browser opens on the favourites' note; the recent tab
// welcomes with its two buttons side by side, one above the other where they do not fit.
TEST_F(StickerViewsTest, AnEmptyLibraryOpensOnItsFavouritesAndWelcomesOnTheRecentTab)
{
    backend.onJson("GET", u"/chat/api/sticker-packs"_s, 200,
                   {{"packs", Json::array()}, {"gifs", {{"configured", false}}}});
    for (const int width : {640, 260}) {
        QmlSmoke library;
        ASSERT_TRUE(
            library.load(QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StudioStickerLibrary.qml"_s),
                         {QSize(width, 560), {}}));
        QObject *browser = library.find(u"stickerBrowserState"_s);
        ASSERT_TRUE(browser);
        const auto note = [&] { return browser->property("empty").toMap(); };
        // The first browser opens on the favourites; the next one on the tab chosen last.
        if (width == 640) {
            ASSERT_TRUE(library.waitFor(
                [&] { return note().value(u"title"_s).toString() == u"Belum ada favorit"_s; }));
            EXPECT_EQ(note().value(u"glyph"_s).toString(), u"star_border"_s);
            EXPECT_TRUE(library.item(u"stickerTab_fav"_s)->property("selected").toBool());
        }
        QMetaObject::invokeMethod(library.item(u"stickerTab_recent"_s), "clicked");
        ASSERT_TRUE(library.waitFor(
            [&] { return note().value(u"title"_s).toString() == u"Belum ada paket stiker"_s; }));
        QQuickItem *make = library.item(u"stickerWelcomeMake"_s);
        QQuickItem *import = library.item(u"stickerWelcomeImport"_s);
        ASSERT_TRUE(make && import);
        if (width == 640)
            EXPECT_EQ(make->y(), import->y()) << "side by side";
        else
            EXPECT_GT(import->y(), make->y()) << "one above the other";
        library.keepScreenshot(u"sticker-welcome-"_s + QString::number(width));
        EXPECT_TRUE(library.noWarnings());
    }
}

TEST_F(StickerViewsTest, TheStudiosLibraryOffersGifsAndTheStickerStudioShowsThePhoto)
{
    QmlSmoke library;
    ASSERT_TRUE(library.load(QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StudioStickerLibrary.qml"_s),
                             {QSize(420, 560), {}}));
    ASSERT_TRUE(library.waitFor([&] { return library.item(u"stickerTab_gif"_s) != nullptr; }));
    EXPECT_TRUE(library.noWarnings());

    const QString photo = env.path(u"foto.png"_s);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(photo));
    QmlSmoke studio;
    ASSERT_TRUE(studio.load(
        QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StickerStudioScreen.qml"_s),
        {QSize(420, 760),
         {{u"route"_s,
           QVariantMap{{u"args"_s, QVariantMap{{u"path"_s, photo}, {u"pack"_s, u"p2"_s}}}}}}}));
    QQuickItem *preview = studio.item(u"stickerStudioPreview"_s);
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(studio.waitFor([&] { return !preview->property("source").toUrl().isEmpty(); }));
    // "Tim" is not editable: the user's own pack with room is proposed.
    QQuickItem *target = studio.item(u"stickerStudioTarget"_s);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(studio.waitFor(
        [&] { return target->property("currentText").toString() == u"Punya saya · 1/120"_s; }));
    EXPECT_NE(studio.item(u"stickerStudioEdit"_s), nullptr);
    EXPECT_TRUE(studio.noWarnings());
}

TEST_F(StickerViewsTest, TheImportScreenShowsTheSharedStickersAllChosen)
{
    QStringList paths;
    for (const auto colour : {Qt::red, Qt::blue}) {
        const QString path = env.path(u"stiker-%1.webp"_s.arg(paths.size()));
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(path, "webp"));
        paths << path;
    }
    QmlSmoke screen;
    ASSERT_TRUE(screen.load(
        QUrl(u"qrc:/qt/qml/Velto/Chat/expression/WaStickerImportScreen.qml"_s),
        {QSize(420, 760),
         {{u"route"_s,
           QVariantMap{
               {u"args"_s, QVariantMap{{u"extra"_s, QVariantMap{{u"paths"_s, paths}}}}}}}}}));
    QQuickItem *grid = screen.item(u"waStickerGrid"_s);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(screen.waitFor([&] { return grid->property("count").toInt() == 2; }));
    QQuickItem *button = screen.item(u"waStickerImportButton"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("text").toString(), u"Impor (2)"_s);
    EXPECT_TRUE(screen.noWarnings());
}

// Every way a sticker's picture can fail ends on the broken picture: nothing is left waiting on
// the placeholder, and a good picture comes from the cached file at the width it is shown.
TEST_F(StickerViewsTest, AStickerThatCannotBeShownEndsBrokenAndNoneIsLeftWaiting)
{
    backend.on("GET", u"/stickers/rusak.png"_s, [](const auto &, velto::test::Responder r) {
        r.bytes(200, "<html>bukan gambar</html>", "image/png");
    });
    backend.on("GET", u"/stickers/baik.png"_s, [](const auto &, velto::test::Responder r) {
        r.bytes(200, velto::test::solidImageBytes(8, 8, Qt::green), "image/png");
    });
    // Refused to the cache once, then served: read straight from its address.
    int askedLater = 0;
    backend.on("GET", u"/stickers/nanti.png"_s, [&](const auto &, velto::test::Responder r) {
        if (askedLater++ == 0)
            return r.bytes(500, "sibuk", "text/plain");
        r.bytes(200, velto::test::solidImageBytes(8, 8, Qt::blue), "image/png");
    });
    const QString base = backend.baseUrl();
    // The garbage is refused by the cache, so no image ever tries to decode it; only the local
    // address, which the cache does not fetch, fails to open.
    const velto::test::ExpectedQmlFaults expected({u"Cannot open"_s});
    QmlSmoke view;
    view.engine().addImageProvider(u"auth"_s, new velto::core::AuthImageProvider(*client));
    ASSERT_TRUE(view.loadSource(
        u"import QtQuick\nimport Velto.Chat\nFlow {\n  width: 500; height: 500; spacing: 8\n"
        "  StickerImage { objectName: \"empty\"; width: 20; height: 20; pixelRatio: 1.5 }\n"
        "  StickerImage { objectName: \"wide\"; width: 400; height: 40; pixelRatio: 2 }\n"
        "  StickerImage { objectName: \"local\"; width: 40; height: 40;"
        " url: \"file:///tidak/ada/stiker.png\" }\n"
        "  StickerImage { objectName: \"garbage\"; width: 40; height: 40;"
        " url: \"%1/stickers/rusak.png\" }\n"
        "  StickerImage { objectName: \"good\"; width: 100; height: 100; pixelRatio: 1.5;"
        " url: \"%1/stickers/baik.png\" }\n"
        "  StickerImage { objectName: \"later\"; width: 40; height: 40;"
        " url: \"%1/stickers/nanti.png\" }\n}\n"_s.arg(base)
            .toUtf8()));
    const auto at = [&](const char *name) { return view.item(QString::fromLatin1(name)); };
    for (const char *name : {"empty", "wide", "local", "garbage", "good", "later"})
        ASSERT_NE(at(name), nullptr) << name;

    // No address: broken at once, nothing asked of the cache.
    EXPECT_TRUE(at("empty")->property("broken").toBool());
    EXPECT_FALSE(at("empty")->property("waiting").toBool());
    // The decode width is the side times the pixel ratio, held between 64 and 512.
    EXPECT_EQ(at("empty")->property("decodeWidth").toInt(), 64);
    EXPECT_EQ(at("wide")->property("decodeWidth").toInt(), 512);
    EXPECT_EQ(at("good")->property("decodeWidth").toInt(), 150);
    // An address the cache refuses at once is loaded straight from itself, not waited on.
    EXPECT_FALSE(at("local")->property("waiting").toBool());
    EXPECT_EQ(at("local")->property("shown").toUrl(), QUrl(u"file:///tidak/ada/stiker.png"_s));

    for (const char *name : {"local", "garbage"})
        EXPECT_TRUE(view.waitFor([&] {
            return at(name)->property("broken").toBool() && !at(name)->property("waiting").toBool();
        })) << name;
    ASSERT_TRUE(view.waitFor([&] {
        return at("good")->property("shown").toUrl().isLocalFile() &&
               !at("good")->property("broken").toBool();
    }));
    EXPECT_EQ(backend.count("GET", u"/stickers/baik.png"_s), 1);
    // What the cache could not fetch is read through the loader that bounds what it reads.
    ASSERT_TRUE(view.waitFor([&] {
        return at("later")->property("shown").toString().startsWith(u"image://auth/"_s) &&
               !at("later")->property("waiting").toBool();
    }));
    EXPECT_TRUE(view.waitFor([&] { return askedLater == 2; }));
    EXPECT_FALSE(at("later")->property("broken").toBool());
    // Refused garbage is not asked of its address again.
    EXPECT_TRUE(at("garbage")->property("refused").toBool());
    EXPECT_EQ(at("garbage")->property("shown").toUrl(), QUrl());
    EXPECT_EQ(backend.count("GET", u"/stickers/rusak.png"_s), 1);
    view.keepScreenshot(u"sticker-image-states"_s);
    for (const QString &message : view.messages())
        EXPECT_TRUE(message.contains(u"Cannot open"_s)) << message.toStdString();
}

// When a sticker's bytes are wanted (the studio's sticker library), one the cache could not fetch
// is fetched once more from its address, but one the cache refused is not: the refusal stands.
TEST_F(StickerViewsTest, TheBytesOfARefusedStickerAreNotFetchedAgain)
{
    backend.on("GET", u"/stickers/bukan.png"_s, [](const auto &, velto::test::Responder r) {
        r.bytes(200, "<html>bukan gambar</html>", "image/png");
    });
    struct Case
    {
        const char *name;
        int fetches;
    };
    for (const Case &c : {Case{"bukan.png", 1}, Case{"hilang.png", 2}}) {
        SCOPED_TRACE(c.name);
        const QString path = u"/stickers/"_s + QString::fromLatin1(c.name);
        bool done = false;
        bool threw = false;
        const auto attempt = [&]() -> QCoro::Task<> {
            try {
                (void)co_await velto::chat::stickerBytes(backend.baseUrl() + path);
            } catch (const std::exception &) {
                threw = true;
            }
            done = true;
        };
        auto task = attempt();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10'000));
        EXPECT_TRUE(threw);
        EXPECT_EQ(backend.count("GET", path), c.fetches);
    }
}

// A sticker's address comes from the server: one that names a local file is not read, picture
// or not.
TEST_F(StickerViewsTest, AStickerAtALocalFileAddressIsNeverRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"rahasia.png"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(velto::test::solidImageBytes(8, 8, Qt::red, QImage::Format_ARGB32));
    file.close();

    bool done = false;
    QByteArray bytes;
    const auto attempt = [&]() -> QCoro::Task<> {
        try {
            bytes = co_await velto::chat::stickerBytes(QUrl::fromLocalFile(path).toString());
        } catch (const std::exception &) {
        }
        done = true;
    };
    auto task = attempt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10'000));
    EXPECT_TRUE(bytes.isEmpty());
}

// A two-frame animated GIF of one pixel, black then white, looping for ever.
QByteArray twoFrameGif()
{
    QByteArray gif = "GIF89a"_ba;
    gif += QByteArray::fromHex("01000100800000000000ffffff");
    gif += "\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"_ba;
    for (const char *pixel : {"02024401", "02024c01"}) {
        gif += QByteArray::fromHex("21f904000a000000");
        gif += QByteArray::fromHex("2c000000000100010000");
        gif += QByteArray::fromHex(QByteArray(pixel) + "00");
    }
    gif += '\x3b';
    return gif;
}

TEST_F(StickerViewsTest, AnAnimatedStickerKeepsPlayingFromItsCachedFile)
{
    backend.on("GET", u"/stickers/gerak.gif"_s, [](const auto &, velto::test::Responder r) {
        r.bytes(200, twoFrameGif(), "image/gif");
    });
    QmlSmoke view;
    ASSERT_TRUE(view.loadSource(u"import QtQuick\nimport Velto.Chat\nStickerImage {\n"
                                "  width: 64; height: 64; animated: true\n"
                                "  url: \"%1/stickers/gerak.gif\"\n}\n"_s.arg(backend.baseUrl())
                                    .toUtf8()));
    QQuickItem *movie = view.item(u"stickerMovie"_s);
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(view.waitFor([&] { return movie->property("frameCount").toInt() == 2; }));
    EXPECT_TRUE(movie->property("source").toUrl().isLocalFile());
    // Past the last frame it starts again: its frames are read again from the file.
    int changes = 0;
    int last = movie->property("currentFrame").toInt();
    EXPECT_TRUE(view.waitFor([&] {
        const int now = movie->property("currentFrame").toInt();
        changes += now != last ? 1 : 0;
        last = now;
        return changes >= 3;
    }));
    EXPECT_TRUE(view.noWarnings());
}

} // namespace sticker_views_test
