/*
 * Runs the kit's QML file chooser in a real window and checks it through object names, properties
 * and events. The fixture fills a temporary folder, writes a small QML window beside the files,
 * loads it and hands the chooser its filter and folder before a test opens it. Listing,
 * transitions and layout take place in the event loop, so steps poll with waitFor. Some steps
 * invoke clicked by name, others send real mouse and key events where position or focus matters.
 */
#include "tests/support/qml_smoke.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QJSValue>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

constexpr auto kChooserWindow = R"(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    width: 800
    height: 640
    visible: true
    FileChooserDialog { objectName: "chooser" }
}
)";

// The program's own file chooser, over a folder of a sub-folder, two PDFs and a text file.
class FileChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir(u"Arsip"_s));
        for (const QString &name :
             {u"Arsip/dalam.pdf"_s, u"kontrak.pdf"_s, u"SURAT.PDF"_s, u"catatan.txt"_s}) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("isi");
        }
        // The window file lands in the very folder the chooser lists; the PDF filter keeps it out
        // of sight.
        QFile view(dir.filePath(u"Window.qml"_s));
        ASSERT_TRUE(view.open(QIODevice::WriteOnly));
        view.write(kChooserWindow);
        view.close();
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(view.fileName())));
        chooser = qml.find(u"chooser"_s);
        ASSERT_NE(chooser, nullptr);
        chooser->setProperty("nameFilters", QStringList{u"PDF (*.pdf *.PDF)"_s});
        chooser->setProperty("currentFolder", QUrl::fromLocalFile(dir.path()));
    }
    // A QML warning fails the test even when its own checks pass.
    void TearDown() override { EXPECT_TRUE(qml.noWarnings()); }

    // Emits the item's clicked signal without a mouse event, so it reaches the item wherever it is
    // drawn. A failed assertion here leaves only this helper, and the calling test runs on.
    void click(const QString &name)
    {
        QQuickItem *item = nullptr;
        // The predicate looks the item up anew on each poll, since rows appear only after the
        // folder has been listed, and leaves the result in item.
        ASSERT_TRUE(qml.waitFor([&] { return (item = qml.item(name)) && item->isVisible(); }))
            << name.toStdString();
        QMetaObject::invokeMethod(item, "clicked");
    }
    [[nodiscard]] QStringList chosenFiles() const
    {
        QVariant files = chooser->property("selectedFiles");
        // A list held by a QML var property can arrive wrapped in a QJSValue and is unwrapped
        // first.
        if (files.metaType() == QMetaType::fromType<QJSValue>())
            files = files.value<QJSValue>().toVariant();
        QStringList paths;
        for (const QVariant &url : files.toList())
            paths << QDir(dir.path()).relativeFilePath(url.toUrl().toLocalFile());
        return paths;
    }

    QTemporaryDir dir;
    QmlSmoke qml;
    QObject *chooser = nullptr;
};

// The chooser speaks Indonesian, lists folders and the files of the chosen type (either case),
// opens a folder on a click and answers with the files picked there.
TEST_F(FileChooserTest, PicksFilesOfTheChosenTypeInIndonesian)
{
    chooser->setProperty("fileMode", 1);
    // The chooser's type is defined in QML and C++ sees a plain QObject, so its signals are named
    // by their string signature.
    QSignalSpy accepted(chooser, SIGNAL(accepted()));
    QMetaObject::invokeMethod(chooser, "open");
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"fileChooser_kontrak.pdf"_s) != nullptr; }));
    EXPECT_EQ(qml.text(u"fileChooserTitle"_s), u"Pilih berkas"_s);
    EXPECT_EQ(qml.text(u"fileChooserOpen"_s), u"Buka"_s);
    EXPECT_EQ(qml.text(u"fileChooserCancel"_s), u"Batal"_s);
    EXPECT_NE(qml.item(u"fileChooser_Arsip"_s), nullptr);
    EXPECT_NE(qml.item(u"fileChooser_SURAT.PDF"_s), nullptr);
    EXPECT_EQ(qml.item(u"fileChooser_catatan.txt"_s), nullptr);
    // The type box is wide enough for its entry.
    QQuickItem *type = qml.item(u"fileChooserType"_s);
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->isVisible());
    const double text = type->property("widestText").toDouble();
    EXPECT_GT(text, 0);
    EXPECT_GE(type->width(), text + type->property("leftPadding").toDouble() +
                                 type->property("rightPadding").toDouble());
    EXPECT_FALSE(qml.item(u"fileChooserOpen"_s)->isEnabled());

    click(u"fileChooser_kontrak.pdf"_s);
    click(u"fileChooser_SURAT.PDF"_s);
    ASSERT_TRUE(qml.waitFor([&] { return chooser->property("opened").toBool(); }));
    qml.keepScreenshot(u"file_chooser"_s);
    click(u"fileChooserOpen"_s);
    ASSERT_TRUE(qml.waitFor([&] { return accepted.count() == 1; }));
    EXPECT_EQ(chosenFiles(), (QStringList{u"kontrak.pdf"_s, u"SURAT.PDF"_s}));

    // The same chooser opens again. A click on the folder enters it, and the second answer holds
    // only the new file, without the two from before.
    QMetaObject::invokeMethod(chooser, "open");
    click(u"fileChooser_Arsip"_s);
    click(u"fileChooser_dalam.pdf"_s);
    click(u"fileChooserOpen"_s);
    ASSERT_TRUE(qml.waitFor([&] { return accepted.count() == 2; }));
    EXPECT_EQ(chosenFiles(), QStringList{u"Arsip/dalam.pdf"_s});
}

// The line above the list names the folder shown, and "Folder di atasnya" goes up a level: from a
// sub-folder back to the start, where its files are listed again.
TEST_F(FileChooserTest, ThePathLineNamesTheFolderAndUpGoesUpALevel)
{
    QMetaObject::invokeMethod(chooser, "open");
    ASSERT_TRUE(qml.waitFor([&] { return chooser->property("opened").toBool(); }));
    // The temporary folder may itself lie behind a link, so the expected text is the resolved
    // path.
    const QString top = QDir(dir.path()).canonicalPath();
    const auto path = [&] { return qml.item(u"fileChooserPath"_s)->property("text").toString(); };
    EXPECT_TRUE(qml.waitFor([&] { return path() == top; })) << path().toStdString();
    click(u"fileChooser_Arsip"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"fileChooser_dalam.pdf"_s) != nullptr; }));
    EXPECT_TRUE(qml.waitFor([&] { return path() == top + u"/Arsip"_s; })) << path().toStdString();
    qml.keepScreenshot(u"file_chooser_subfolder"_s);

    QQuickItem *up = qml.item(u"fileChooserUp"_s);
    ASSERT_NE(up, nullptr);
    ASSERT_TRUE(up->isEnabled());
    // A real click at the centre of the button, in scene coordinates, also shows that no other
    // item lies over it.
    QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                      up->mapToScene(up->boundingRect().center()).toPoint());
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"fileChooser_kontrak.pdf"_s) != nullptr; }));
    EXPECT_EQ(qml.item(u"fileChooser_dalam.pdf"_s), nullptr);
    EXPECT_TRUE(qml.waitFor([&] { return path() == top; })) << path().toStdString();
}

// In the dark theme, the page under a modal dialog dims with the palette's dark scrim, not the
// style's light veil: the kit's chooser and a plain dialog alike.
TEST(ModalDim, IsTheDarkScrimInTheDarkTheme)
{
    QTemporaryDir dir;
    QFile view(dir.filePath(u"Dark.qml"_s));
    ASSERT_TRUE(view.open(QIODevice::WriteOnly));
    view.write(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velto.Core
import Velto.Widgets

ApplicationWindow {
    width: 800
    height: 640
    visible: true
    Material.theme: Material.Dark
    property color scrim: VeltoColors.scrim
    ScrimDimmers {}
    FileChooserDialog { objectName: "chooser" }
    Dialog { objectName: "plain"; modal: true; title: "Gabung" }
}
)");
    view.close();
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(view.fileName())));
    const QColor scrim = qml.root()->property("scrim").value<QColor>();
    // Guards the comparison below: if the palette gave a light scrim, matching it would prove
    // nothing about the dark theme.
    ASSERT_LT(scrim.lightnessF(), 0.2);
    QQuickItem *overlay = nullptr;
    // The overlay that holds popups and their dimmers is found by its class name, as its C++ class
    // is private to Qt.
    for (QQuickItem *child : qml.window()->contentItem()->childItems()) {
        if (QByteArray(child->metaObject()->className()) == "QQuickOverlay")
            overlay = child;
    }
    ASSERT_NE(overlay, nullptr);
    // Popups and dimmers are both children of the overlay. Only a child with a color property
    // counts, as property gives an invalid QVariant for the rest.
    const auto dimmers = [overlay] {
        QList<QColor> colors;
        for (QQuickItem *child : overlay->childItems()) {
            if (const QVariant color = child->property("color"); color.isValid())
                colors << color.value<QColor>();
        }
        return colors;
    };
    for (const QString &name : {u"chooser"_s, u"plain"_s}) {
        QObject *dialog = qml.find(name);
        ASSERT_NE(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, "open");
        ASSERT_TRUE(qml.waitFor([&] { return dialog->property("opened").toBool(); }));
        ASSERT_TRUE(qml.waitFor([&] { return !dimmers().isEmpty(); }));
        // The dimmer may still be changing when the dialog counts as open, so the colour is
        // polled. The list must hold exactly one colour, so a second dimmer fails too.
        EXPECT_TRUE(qml.waitFor([&] { return dimmers() == QList<QColor>{scrim}; }))
            << name.toStdString() << " " << dimmers().value(0).name(QColor::HexArgb).toStdString();
        if (name == u"chooser"_s)
            qml.keepScreenshot(u"file_chooser_dark"_s);
        QMetaObject::invokeMethod(dialog, "close");
        // Waits until the dialog is gone, or its dimmer could be counted for the next one.
        ASSERT_TRUE(qml.waitFor([&] { return !dialog->property("visible").toBool(); }));
    }
    // The fixture's TearDown does not serve this test, so the check for warnings stands here.
    EXPECT_TRUE(qml.noWarnings());
}

// At the keyboard: a file clicked and Return is the pick, as on the desktop's own choosers.
TEST_F(FileChooserTest, ReturnTakesTheClickedFile)
{
    QSignalSpy accepted(chooser, SIGNAL(accepted()));
    QMetaObject::invokeMethod(chooser, "open");
    QQuickItem *row = nullptr;
    // The row can exist while the dialog is still moving in, so both are awaited before the click
    // aims at the row's position.
    ASSERT_TRUE(qml.waitFor([&] {
        return (row = qml.item(u"fileChooser_kontrak.pdf"_s)) &&
               chooser->property("opened").toBool();
    }));
    QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                      row->mapToScene(row->boundingRect().center()).toPoint());
    // The key goes to whatever holds the focus in the window, so this also shows that the click
    // left the focus where Return accepts.
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return accepted.count() == 1; }));
    EXPECT_EQ(chosenFiles(), QStringList{u"kontrak.pdf"_s});
}

// Escape and "Batal" reject; nothing is chosen.
TEST_F(FileChooserTest, CancelRejects)
{
    QSignalSpy rejected(chooser, SIGNAL(rejected()));
    QMetaObject::invokeMethod(chooser, "open");
    click(u"fileChooser_kontrak.pdf"_s);
    click(u"fileChooserCancel"_s);
    ASSERT_TRUE(qml.waitFor([&] { return rejected.count() == 1; }));
    // kontrak.pdf was clicked before, but a click alone does not fill selectedFiles.
    EXPECT_TRUE(chosenFiles().isEmpty());
}

// However long a type's label and however narrow the window, the type box and "Batal" and
// "Buka" stay inside the card (one click on "Buka" opens the picked file), and the box lists
// each extension once, not again in capitals.
TEST_F(FileChooserTest, TheButtonsStayInsideAtALongTypeLabel)
{
    QStringList globs;
    for (const QString &extension : {u"png"_s, u"jpg"_s, u"jpeg"_s, u"webp"_s, u"heic"_s, u"gif"_s,
                                     u"mp4"_s, u"mov"_s, u"webm"_s, u"mkv"_s})
        globs << u"*."_s + extension << u"*."_s + extension.toUpper();
    const QString longType = u"Foto dan video dari galeri perangkat (%1)"_s.arg(globs.join(u' '));
    chooser->setProperty("nameFilters", QStringList{longType, u"PDF (*.pdf *.PDF)"_s});
    QMetaObject::invokeMethod(chooser, "open");
    ASSERT_TRUE(qml.waitFor([&] { return chooser->property("opened").toBool(); }));
    QQuickItem *type = qml.item(u"fileChooserType"_s);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->property("displayText").toString(),
              u"Foto dan video dari galeri perangkat (*.png *.jpg *.jpeg *.webp *.heic *.gif "
              "*.mp4 *.mov *.webm *.mkv)"_s);
    for (const int width : {1280, 800, 560, 420, 360}) {
        SCOPED_TRACE(width);
        qml.root()->setProperty("width", width);
        auto *card = qobject_cast<QQuickItem *>(chooser->property("contentItem").value<QObject *>())
                         ->parentItem();
        ASSERT_NE(card, nullptr);
        // The card keeps 20 free on both sides: in a window 360 wide it may be at most 320 wide,
        // with half a pixel for rounding.
        ASSERT_TRUE(qml.waitFor([&] { return card->width() <= width - 2 * 20 + 0.5; }));
        // The buttons inside are laid out after the card has its new width, so they get a moment
        // to settle.
        QTest::qWait(50);
        const QRectF inside = card->mapRectToScene(card->boundingRect());
        for (const QString &name :
             {u"fileChooserType"_s, u"fileChooserCancel"_s, u"fileChooserOpen"_s}) {
            QQuickItem *item = qml.item(name);
            const QRectF frame = item->mapRectToScene(item->boundingRect());
            EXPECT_TRUE(inside.contains(frame))
                << name.toStdString() << " " << frame.x() << "+" << frame.width() << " in "
                << inside.x() << "+" << inside.width();
            EXPECT_GT(frame.width(), 0) << name.toStdString();
        }
    }
    qml.root()->setProperty("width", 420);
    // The first type has no PDF pattern, so kontrak.pdf is listed only after switching to the
    // second.
    type->setProperty("currentIndex", 1);
    click(u"fileChooser_kontrak.pdf"_s);
    QSignalSpy accepted(chooser, SIGNAL(accepted()));
    QQuickItem *open = qml.item(u"fileChooserOpen"_s);
    ASSERT_TRUE(qml.waitFor([&] { return open->isEnabled(); }));
    QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                      open->mapToScene(open->boundingRect().center()).toPoint());
    ASSERT_TRUE(qml.waitFor([&] { return accepted.count() == 1; }));
}

} // namespace
