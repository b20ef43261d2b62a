/*
 * Covers the chat look from its stored JSON to the screen that edits it: decoding, loading and
 * saving through the store, the palette worked out from a record, the dot pattern and the QML
 * page. The store is one shared object backed by the preferences, and the screen state writes each
 * choice through it. The tests therefore read results back from the store and start from a reset
 * one.
 */
#include "features/chat/chat_appearance.h"

#include "core/prefs.h"
#include "features/chat/chat_appearance_screen_state.h"
#include "features/chat/chat_shell.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::ChatAppearance;
using velto::chat::ChatAppearanceScreenState;
using velto::chat::ChatAppearanceStore;
using velto::chat::ChatPalette;
using velto::core::Json;

namespace {

const QString kKey = QString::fromLatin1(ChatAppearanceStore::kKey);

class ChatAppearanceTest : public velto::test::EnvTest
{
protected:
    // The store outlives each test, so it is reset both before and after; otherwise a look loaded
    // by one test would show up in the next.
    ChatAppearanceTest() { ChatAppearanceStore::instance().resetForTest(); }
    ~ChatAppearanceTest() override
    {
        ChatAppearanceStore::instance().resetForTest();
        // One test puts a toast handler into the shell that refers to its own local variable; a
        // fresh shell drops that handler.
        velto::chat::ChatShell::instance() = {};
    }

    static const ChatAppearance &current() { return *ChatAppearanceStore::instance().current(); }

    // Stores text under the key and loads it into a fresh store.
    static const ChatAppearance &loaded(const QString &stored)
    {
        // The order matters: the text must be in place and the store reset before load, since a
        // store that has already loaded does not read the preferences again.
        velto::core::Prefs::instance().setText(kKey, stored);
        ChatAppearanceStore::instance().resetForTest();
        ChatAppearanceStore::instance().load();
        return current();
    }

    // A picture file of the given width in the test folder.
    QString picture(const QString &name, int width)
    {
        // The height is half the width, so a width of 2400 gives a 2400 by 1200 picture, wide
        // enough to be scaled down.
        QImage image(width, width / 2, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = env.path(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

TEST_F(ChatAppearanceTest, DecodesTheStoredForm)
{
    struct Case
    {
        const char *stored;
        const char *mode;
        const char *wallpaper;
        double fontSize;
        std::optional<quint32> bubble;
    };
    // A stored "light" counts only with a version number beside it: 1 and 2 keep it, while a
    // missing or null version turns it into "auto". Unknown modes and wallpapers fall back to
    // their defaults. The font size is held within 12 to 20, so 30 becomes 20 and 9 becomes 12,
    // and null gives 15. The integer 4292476371 is 0xFFD9FDD3 written in decimal.
    const Case cases[] = {
        {R"({"mode":"light"})", "auto", "dots", 15, {}},
        {R"({"v":2,"mode":"light"})", "light", "dots", 15, {}},
        {R"({"v":1,"mode":"light"})", "light", "dots", 15, {}},
        {R"({"v":null,"mode":"light"})", "auto", "dots", 15, {}},
        {R"({"v":2,"mode":"dark"})", "dark", "dots", 15, {}},
        {R"({"mode":"sepia"})", "auto", "dots", 15, {}},
        {R"({"wallpaper":"stars"})", "auto", "dots", 15, {}},
        {R"({"wallpaper":"soft"})", "auto", "soft", 15, {}},
        {R"({})", "auto", "dots", 15, {}},
        {R"({"fontSize":30})", "auto", "dots", 20, {}},
        {R"({"fontSize":9})", "auto", "dots", 12, {}},
        {R"({"fontSize":16})", "auto", "dots", 16, {}},
        {R"({"fontSize":null})", "auto", "dots", 15, {}},
        // A real is not a colour; an integer is.
        {R"({"bubbleColor":4292476371.0})", "auto", "dots", 15, {}},
        {R"({"bubbleColor":4292476371})", "auto", "dots", 15, 0xFFD9FDD3},
        {R"({"bubbleColor":"4292476371"})", "auto", "dots", 15, {}},
    };
    for (const auto &c : cases) {
        // Names the stored text in each failure, as the checks below would not tell which row they
        // belong to.
        SCOPED_TRACE(c.stored);
        const ChatAppearance a = ChatAppearance::fromJson(Json::parse(c.stored));
        EXPECT_EQ(a.mode, QString::fromLatin1(c.mode));
        EXPECT_EQ(a.wallpaper, QString::fromLatin1(c.wallpaper));
        EXPECT_DOUBLE_EQ(a.fontSize, c.fontSize);
        EXPECT_EQ(a.bubbleColor, c.bubble);
    }
    // A field of the wrong kind makes the whole record unusable.
    EXPECT_THROW((void)ChatAppearance::fromJson(Json::parse(R"({"fontSize":"16"})")),
                 std::invalid_argument);
    EXPECT_THROW((void)ChatAppearance::fromJson(Json::parse(R"({"wallpaperPath":5})")),
                 std::invalid_argument);
}

TEST_F(ChatAppearanceTest, LoadsOnceKeepsDefaultsOnBadDataAndStoresVersionTwo)
{
    EXPECT_EQ(loaded(uR"({"v":2,"mode":"dark","fontSize":18})"_s).mode, u"dark"_s);
    // The whole stored value is ignored when one field is of the wrong kind, or it is no JSON.
    EXPECT_EQ(loaded(uR"({"v":2,"mode":"dark","fontSize":"16"})"_s).mode, u"auto"_s);
    // The valid "dark" beside the bad size was dropped as well: nothing is taken from a half-good
    // record.
    EXPECT_DOUBLE_EQ(current().fontSize, 15);
    EXPECT_EQ(loaded(u"{mode"_s).mode, u"auto"_s);
    // Valid JSON that is not an object is treated like broken text.
    EXPECT_EQ(loaded(u"[1]"_s).mode, u"auto"_s);

    // A second load does not read again.
    EXPECT_EQ(loaded(uR"({"v":2,"mode":"dark"})"_s).mode, u"dark"_s);
    velto::core::Prefs::instance().setText(kKey, uR"({"v":2,"mode":"light"})"_s);
    ChatAppearanceStore::instance().load();
    EXPECT_EQ(current().mode, u"dark"_s);

    int notified = 0;
    // The listener is the context of the connection and is destroyed before the counter, so the
    // shared store cannot call into a test that has ended.
    QObject listener;
    QObject::connect(&ChatAppearanceStore::instance(), &ChatAppearanceStore::changed, &listener,
                     [&] { ++notified; });
    ChatAppearance next;
    next.wallpaperPath = u"/x/w.jpg"_s;
    next.bubbleColor = 0xFF08725F;
    ChatAppearanceStore::instance().save(next);
    EXPECT_EQ(notified, 1); // listeners ran before save returned
    // The text is compared whole, which fixes the key order, the version 2 and the colour as a
    // plain integer. Unset fields are written as null and not left out, as the defaults below
    // show.
    EXPECT_EQ(
        velto::core::Prefs::instance().text(kKey).value_or(QString()),
        uR"({"v":2,"mode":"auto","wallpaper":"dots","wallpaperPath":"/x/w.jpg","fontSize":15.0,"bubbleColor":4278743647})"_s);
    EXPECT_EQ(
        ChatAppearanceStore::defaults()->toJson().dump(),
        R"({"v":2,"mode":"auto","wallpaper":"dots","wallpaperPath":null,"fontSize":15.0,"bubbleColor":null})");
}

TEST_F(ChatAppearanceTest, CopyWithReplacesKeepsAndResets)
{
    ChatAppearance a;
    a.bubbleColor = 0xFFC43A13;
    a.wallpaperPath = u"/w.jpg"_s;
    // A field left unset in a Change keeps its old value, so only the wallpaper differs in the
    // copy.
    ChatAppearance::Change plain;
    plain.wallpaper = u"plain"_s;
    const auto b = a.copyWith(plain);
    EXPECT_EQ(b.wallpaper, u"plain"_s);
    EXPECT_EQ(b.wallpaperPath, u"/w.jpg"_s);
    EXPECT_EQ(b.bubbleColor, 0xFFC43A13u);
    // When one Change holds both a new colour and the reset flag, the reset wins and no colour is
    // left.
    ChatAppearance::Change reset;
    reset.bubbleColor = 0xFF5B3E8F;
    reset.resetBubble = true;
    EXPECT_FALSE(b.copyWith(reset).bubbleColor);
}

TEST_F(ChatAppearanceTest, ResolvesThePalette)
{
    ChatAppearance a;
    EXPECT_FALSE(ChatPalette::resolve(a, false).dark);
    EXPECT_TRUE(ChatPalette::resolve(a, true).dark); // auto follows the application theme
    a.mode = u"light"_s;
    EXPECT_FALSE(ChatPalette::resolve(a, true).dark);
    // An unknown mode resolves to the light set even when the application is dark. Only "auto"
    // looks at the second argument.
    a.mode = u"sepia"_s;
    EXPECT_FALSE(ChatPalette::resolve(a, true).dark);

    a.mode = u"dark"_s;
    const auto dark = ChatPalette::resolve(a, false);
    EXPECT_EQ(dark.background.rgba(), 0xFF121212u);
    EXPECT_EQ(dark.bubbleMine.rgba(), 0xFF3A3836u);
    EXPECT_EQ(dark.line.rgba(), 0xFF34322Fu);
    a.mode = u"light"_s;
    const auto light = ChatPalette::resolve(a, false);
    EXPECT_EQ(light.bubbleMine.rgba(), 0xFF242424u);
    EXPECT_EQ(light.chip, QColor(255, 255, 255, 235));

    // A light own colour is darkened 62 % towards black in the dark set only.
    struct Case
    {
        const char *mode;
        quint32 colour;
        quint32 mine;
    };
    // The second row shows that a colour that is already dark passes through unchanged in the dark
    // set; the third shows that the light set leaves a light colour alone.
    const Case cases[] = {
        {"dark", 0xFFD9FDD3, 0xFF526050}, // 217, 253, 211 × 0.38, fractions dropped
        {"dark", 0xFF08725F, 0xFF08725F},
        {"light", 0xFFD9FDD3, 0xFFD9FDD3},
    };
    for (const auto &c : cases) {
        a.mode = QString::fromLatin1(c.mode);
        a.bubbleColor = c.colour;
        EXPECT_EQ(ChatPalette::resolve(a, false).bubbleMine.rgba(), c.mine) << c.mode;
    }
    a.fontSize = 18;
    EXPECT_DOUBLE_EQ(ChatPalette::resolve(a, false).fontSize, 18);

    // The text colour is chosen against the background: near-white on a dark one, near-black on a
    // light one.
    EXPECT_EQ(ChatPalette::fgOn(QColor::fromRgba(0xFF242424)).rgba(), 0xFFF5F3EFu);
    EXPECT_EQ(ChatPalette::fgOn(QColor::fromRgba(0xFFFFFFFF)).rgba(), 0xFF242424u);
    EXPECT_TRUE(ChatPalette::isDarkColor(QColor::fromRgba(0xFFC43A13)));
    EXPECT_FALSE(ChatPalette::isDarkColor(QColor::fromRgba(0xFFD4EDF5)));
}

TEST_F(ChatAppearanceTest, LaysOutTheDots)
{
    // Dots stand 22 apart from 6 on, and the second row is shifted by 11. At width 100 the first
    // row holds 6 to 94, five dots, and the second 17 to 83, four dots. A third row would fall at
    // y 50, which is no longer inside the height, so there are 9.
    const auto dots = velto::chat::wallpaperDots(100, 50);
    ASSERT_EQ(dots.size(), 9u);
    const double xs[] = {6, 28, 50, 72, 94, 17, 39, 61, 83};
    for (std::size_t i = 0; i < dots.size(); ++i) {
        EXPECT_DOUBLE_EQ(dots[i].x, xs[i]) << i;
        EXPECT_DOUBLE_EQ(dots[i].y, i < 5 ? 6 : 28) << i;
        EXPECT_DOUBLE_EQ(dots[i].radius, i < 5 ? 1.6 : 1.1) << i;
    }
    // At 30 by 80 the rows hold 2, 1, 2 and 1 dots, so index 5 is the single dot at y 72. It is
    // large although its row is shifted like the small-dotted row 1, so the size does not simply
    // alternate.
    EXPECT_DOUBLE_EQ(velto::chat::wallpaperDots(30, 80)[5].radius, 1.6); // row 3
}

TEST_F(ChatAppearanceTest, TheScreenSavesEachChoice)
{
    ChatAppearanceScreenState screen;
    EXPECT_EQ(screen.wallpaper(), u"dots"_s);
    screen.setMode(u"dark"_s);
    EXPECT_TRUE(screen.isDark());
    screen.chooseBubble(1); // "Klasik"
    EXPECT_EQ(current().bubbleColor, 0xFFD9FDD3u);
    const auto swatches = screen.swatches();
    ASSERT_EQ(swatches.size(), 9);
    EXPECT_TRUE(swatches[1].toMap()[u"selected"_s].toBool());
    // The swatch shows the colour as stored; the bubble is darkened.
    EXPECT_EQ(swatches[1].toMap()[u"color"_s].value<QColor>().rgba(), 0xFFD9FDD3u);
    // Swatch 0 stands for no own colour and shows the default bubble of the dark set chosen above.
    EXPECT_EQ(swatches[0].toMap()[u"color"_s].value<QColor>().rgba(), 0xFF3A3836u);
    // The check mark must stay visible on its swatch: dark on the light colour 1, light on colour
    // 6.
    EXPECT_EQ(swatches[1].toMap()[u"checkColor"_s].value<QColor>().rgba(), 0xFF242424u);
    EXPECT_EQ(swatches[6].toMap()[u"checkColor"_s].value<QColor>().rgba(), 0xFFF5F3EFu);
    // Choosing swatch 0 clears the stored colour instead of saving the one it shows.
    screen.chooseBubble(0);
    EXPECT_FALSE(current().bubbleColor);
    EXPECT_TRUE(screen.swatches()[0].toMap()[u"selected"_s].toBool());

    // Each whole size the slider passes is saved.
    QStringList saved;
    QObject::connect(&ChatAppearanceStore::instance(), &ChatAppearanceStore::changed, &screen,
                     [&] { saved << QString::number(current().fontSize); });
    // The size starts at 15, so 15.2 rounds to the current size and saves nothing. 15.6 saves 16,
    // 16.4 is 16 again, 17.0 saves 17, and the last two values add a single save of 18.
    for (const double v : {15.2, 15.6, 16.4, 17.0, 17.5, 18.0})
        screen.setFontSize(v);
    EXPECT_EQ(saved, (QStringList{u"16"_s, u"17"_s, u"18"_s}));
    EXPECT_EQ(screen.fontSize(), 18);
}

TEST_F(ChatAppearanceTest, PickingAPictureReplacesTheOldFileAndResetKeepsIt)
{
    ChatAppearanceScreenState screen;
    ASSERT_TRUE(screen.useWallpaperFile(picture(u"a.png"_s, 2400)));
    const QString first = screen.wallpaperPath();
    EXPECT_TRUE(first.endsWith(u".jpg"_s));
    EXPECT_EQ(QImage(first).width(), 1600); // scaled down to the wallpaper width
    EXPECT_EQ(screen.wallpaper(), u"custom"_s);
    EXPECT_TRUE(screen.hasWallpaperPicture());

    // The manual clock is moved so that the two picks do not share one instant; their files must
    // get different names.
    env.clock.advance(5ms);
    ASSERT_TRUE(screen.useWallpaperFile(picture(u"b.png"_s, 400)));
    const QString second = screen.wallpaperPath();
    EXPECT_NE(second, first);
    // Picking a new picture deletes the one it replaces, so unused copies do not pile up.
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));

    screen.setWallpaper(u"plain"_s); // the picture stays remembered
    EXPECT_EQ(screen.wallpaperPath(), second);
    // A reset forgets the path but leaves the file on disk, unlike a new pick.
    screen.resetDefaults();
    EXPECT_EQ(screen.wallpaper(), u"dots"_s);
    EXPECT_TRUE(screen.wallpaperPath().isEmpty());
    EXPECT_TRUE(QFile::exists(second));

    // A file that is no picture changes nothing and says so.
    QString toast;
    velto::chat::ChatShell::instance().errorToast = [&](const QString &text) { toast = text; };
    QFile bad(env.path(u"bad.png"_s));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("bukan gambar");
    bad.close();
    EXPECT_FALSE(screen.useWallpaperFile(bad.fileName()));
    EXPECT_TRUE(toast.startsWith(u"Gagal memakai foto. "_s)) << toast.toStdString();
    EXPECT_EQ(screen.wallpaper(), u"dots"_s);

    // A picture removed behind the program is not drawn.
    ASSERT_TRUE(screen.useWallpaperFile(picture(u"c.png"_s, 100)));
    // The path is still set after this, so hasWallpaperPicture has to look at the disk as well.
    QFile::remove(screen.wallpaperPath());
    EXPECT_FALSE(screen.hasWallpaperPicture());
}

TEST_F(ChatAppearanceTest, TheScreenLoadsWithoutWarnings)
{
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Chat/ChatAppearanceScreen.qml"_s),
                         {QSize(420, 900), {}}));
    EXPECT_EQ(qml.text(u"appearanceTitle"_s), u"Tampilan chat"_s);
    auto *state = qobject_cast<ChatAppearanceScreenState *>(qml.find(u"chatAppearanceState"_s));
    ASSERT_NE(state, nullptr);
    // The size is changed on the C++ state, not in QML, so the label is right only if it follows
    // the change signal.
    state->setFontSize(18);
    EXPECT_EQ(qml.text(u"fontSizeLabel"_s), u"18px"_s);
    qml.keepScreenshot(u"chat-appearance"_s);

    // The wallpapers and the bubble colours are chosen with the mouse or, once reached with Tab,
    // with Space or Enter; the chosen one is told as selected.
    ASSERT_TRUE(qml.click(qml.item(u"wallpaperTile_soft"_s)));
    EXPECT_EQ(state->wallpaper(), u"soft"_s);
    QQuickItem *plain = qml.item(u"wallpaperTile_plain"_s);
    ASSERT_NE(plain, nullptr);
    // Key events go to the item with focus, so the tile must be focused before the key is sent.
    plain->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Space);
    EXPECT_EQ(state->wallpaper(), u"plain"_s);
    QQuickItem *ocean = qml.item(u"bubbleSwatch_4"_s);
    ASSERT_NE(ocean, nullptr);
    ocean->forceActiveFocus(Qt::TabFocusReason);
    // Qt Quick Controls sets visualFocus only for focus gained by keyboard, which is why the Tab
    // reason is passed.
    EXPECT_TRUE(ocean->property("visualFocus").toBool());
    QTest::keyClick(qml.window(), Qt::Key_Return);
    // The selected state is polled, and the interface asked for anew each time, since it may
    // follow the key press later and may be null.
    EXPECT_TRUE(qml.waitFor([&] {
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(ocean);
        return told && told->state().selected;
    }));
    // The same swatch keeps the keyboard after the choice.
    EXPECT_EQ(qml.item(u"bubbleSwatch_4"_s), ocean);
    EXPECT_TRUE(ocean->hasActiveFocus());
    // Checked last so that warnings raised by the clicks and keys count too, not only those from
    // loading.
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
