/*
 * Presses the options form of the tool screen with mouse and key events, then checks what the form
 * shows against what the state object behind it holds. A test calls open() first, since option(),
 * shown(), slide() and type() work on the window and state it sets. Input goes in through slide(),
 * type() or a click; the outcome is read back as a stored value through option() and as a visible
 * label through shown(). Because the form may catch up later, many checks wait for a value before
 * comparing the rest.
 */
#include "features/pdf_tools/pdf_tool_screen_state.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include "core/platform/file_picker.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;
using namespace velto::pdf_tools;

// The options form pressed as a person presses it: chips, sliders dragged to their ends, typed
// numbers, the password's show button and the watermark's picture.
namespace {

// The shown item below from whose text is text.
QQuickItem *shownWithText(QQuickItem *from, const QString &text)
{
    // A hidden item ends the search for its whole subtree, so a label that exists but is not on
    // screen counts as absent.
    if (!from || !from->isVisible())
        return nullptr;
    // An item without a text property gives an empty string here, so it is passed over as long as
    // the wanted text is not empty.
    if (from->property("text").toString() == text)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = shownWithText(child, text))
            return found;
    }
    return nullptr;
}

class PdfToolOptionsFormTest : public velto::test::ApiTest
{
protected:
    PdfToolOptionsFormTest()
    {
        allowSlowAnswers();
        signIn();
        api = std::make_unique<PdfToolsApi>(*client);
        PdfToolsApi::setInstance(api.get());
        velto::core::FilePicker::setInstance(&picker);
        backend.onJson("GET", u"/pdf/capabilities"_s, 200, {{"ops", {{"watermark", true}}}});
    }
    ~PdfToolOptionsFormTest() override
    {
        // The body runs before the members are destroyed, so both instance pointers are cleared
        // while the objects they point to still exist.
        velto::core::FilePicker::setInstance(nullptr);
        PdfToolsApi::setInstance(nullptr);
    }

    // Opens the tool's screen in a window of its own.
    bool open(const char *tool)
    {
        // A second open() in one test destroys the earlier QmlSmoke, so item pointers taken from
        // it must be fetched again.
        qml = std::make_unique<QmlSmoke>();
        if (!qml->load(QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfToolScreen.qml"_s),
                       {QSize(600, 1400), {{u"toolId"_s, QString::fromLatin1(tool)}}}))
            return false;
        // The cast gives null for a missing object or one of another type; open() then returns
        // false and the caller's ASSERT stops the test before option() uses state.
        state = qobject_cast<PdfToolScreenState *>(qml->find(u"pdfToolState"_s));
        return state != nullptr;
    }
    // A key that is not there gives an invalid QVariant, which reads as 0 or as empty text.
    QVariant option(const QString &key) const { return state->options().value(key); }
    QQuickItem *shown(const QString &text) const
    {
        return shownWithText(qml->window()->contentItem(), text);
    }
    // Drags the slider's handle to the fraction of its track (beyond 0..1: past its ends).
    void slide(const QString &name, double fraction)
    {
        QQuickItem *slider = qml->item(name);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(slider);
        auto *handle = qvariant_cast<QQuickItem *>(slider->property("handle"));
        ASSERT_TRUE(handle);
        // The drag starts at the middle of the handle wherever it now stands, so slides can follow
        // one another in a test.
        const QPoint from =
            handle->mapToScene({handle->width() / 2, handle->height() / 2}).toPoint();
        // The track is the width without both paddings: at width 300 with 10 on each side it is
        // 280, and fraction 0.5 gives x = 10 + 140 = 150.
        const double left = slider->property("leftPadding").toDouble();
        const double track = slider->width() - left - slider->property("rightPadding").toDouble();
        const QPoint to =
            slider->mapToScene({left + track * fraction, slider->height() / 2}).toPoint();
        QTest::mousePress(qml->window(), Qt::LeftButton, {}, from);
        // Multiplying before dividing makes step 8 land exactly on the target; over 100 pixels the
        // first moves are 13 and 25.
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(qml->window(), from + (to - from) * step / 8, 16);
        QTest::mouseRelease(qml->window(), Qt::LeftButton, {}, to);
    }
    void type(const QString &name, const QString &text)
    {
        QQuickItem *field = qml->item(name);
        ASSERT_TRUE(qml->click(field));
        // Key events are sent to the window, which hands them to the focused item, so typing
        // before the focus arrives would miss the field.
        ASSERT_TRUE(qml->waitFor([&] { return field->hasActiveFocus(); }));
        // Over what the field held.
        QTest::keyClick(qml->window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            QTest::keyClick(qml->window(), c.toLatin1());
    }

    // Members are destroyed in reverse order, so the window in qml goes before the picker and the
    // API.
    std::unique_ptr<PdfToolsApi> api;
    velto::core::FakeFilePicker picker;
    std::unique_ptr<QmlSmoke> qml;
    PdfToolScreenState *state = nullptr;
};

TEST_F(PdfToolOptionsFormTest, WatermarkSlidersReadTheirValuesAndStopAtTheirEnds)
{
    ASSERT_TRUE(open("watermark"));
    EXPECT_TRUE(shown(u"Transparansi 82%"_s));
    EXPECT_TRUE(shown(u"Kemiringan 45°"_s));
    // The label shows transparency while the option stores opacity, its complement: 0.05 reads as
    // 95% and 0.8 as 20%. Dragging left therefore raises the percentage.
    slide(u"option_opacity"_s, -0.5);
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"Transparansi 95%"_s) != nullptr; }));
    EXPECT_DOUBLE_EQ(option(u"opacity"_s).toDouble(), 0.05);
    slide(u"option_opacity"_s, 1.5);
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"Transparansi 20%"_s) != nullptr; }));
    EXPECT_DOUBLE_EQ(option(u"opacity"_s).toDouble(), 0.8);
    // Between its ends the transparency is kept to two decimals.
    slide(u"option_opacity"_s, 0.37);
    ASSERT_TRUE(qml->waitFor([&] { return option(u"opacity"_s).toDouble() < 0.8; }));
    const double opacity = option(u"opacity"_s).toDouble();
    // A value such as 0.33 equals its own rounding; 0.3275 would round to 0.33 and fail.
    EXPECT_DOUBLE_EQ(opacity, std::round(opacity * 100) / 100);

    slide(u"option_rotation"_s, -1);
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"Kemiringan -90°"_s) != nullptr; }));
    slide(u"option_rotation"_s, 0.6);
    ASSERT_TRUE(qml->waitFor([&] { return option(u"rotation"_s).toInt() != -90; }));
    // The remainder is 0 for negative multiples too (-45 % 15), so the check holds on both sides
    // of level.
    EXPECT_EQ(option(u"rotation"_s).toInt() % 15, 0) << option(u"rotation"_s).toInt();
    // toInt() would also accept a double, so the stored type is checked on its own.
    EXPECT_EQ(option(u"rotation"_s).typeId(), QMetaType::LongLong);
    EXPECT_TRUE(qml->noWarnings());
}

TEST_F(PdfToolOptionsFormTest, TheImageKindNamesItsPictureAndTheTextComesBack)
{
    ASSERT_TRUE(open("watermark"));
    ASSERT_TRUE(qml->click(qml->item(u"chip_image"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return option(u"kind"_s) == u"image"_s; }));
    EXPECT_EQ(qml->text(u"watermarkImageName"_s), u"Belum ada gambar"_s);
    EXPECT_FALSE(qml->item(u"option_text"_s)->isVisible());
    // Queued before the press, because the press is what asks the picker for a file.
    picker.answers.push_back({u"/tmp/logo kantor.png"_s});
    ASSERT_TRUE(qml->click(shown(u"Pilih"_s)));
    ASSERT_TRUE(
        qml->waitFor([&] { return qml->text(u"watermarkImageName"_s) == u"logo kantor.png"_s; }));
    qml->keepScreenshot(u"pdf-options-watermark-image"_s);
    ASSERT_TRUE(qml->click(qml->item(u"chip_text"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"option_text"_s)->isVisible(); }));
    // Switching to the picture only hid the text option; its value and the colour are still there
    // on return.
    EXPECT_EQ(qml->text(u"option_text"_s), u"RAHASIA"_s);
    EXPECT_EQ(option(u"color"_s), u"#C63D2A"_s);
    EXPECT_TRUE(qml->noWarnings());
}

TEST_F(PdfToolOptionsFormTest, TheStartNumberKeepsTheLastWholeNumberTyped)
{
    ASSERT_TRUE(open("page_numbers"));
    EXPECT_EQ(qml->text(u"option_start"_s), u"1"_s);
    type(u"option_start"_s, u"12a"_s);
    // The trailing letter makes no whole number, so the 12 reached after two keys stays.
    EXPECT_EQ(option(u"start"_s).toLongLong(), 12);
    EXPECT_EQ(option(u"start"_s).typeId(), QMetaType::LongLong);
    // Cleared, the field keeps the number; a new one replaces it.
    QTest::keyClick(qml->window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(qml->window(), Qt::Key_Backspace);
    EXPECT_EQ(qml->text(u"option_start"_s), QString());
    EXPECT_EQ(option(u"start"_s).toLongLong(), 12);
    QTest::keyClick(qml->window(), Qt::Key_7);
    EXPECT_EQ(option(u"start"_s), QVariant(qint64(7)));
    EXPECT_TRUE(qml->noWarnings());
}

TEST_F(PdfToolOptionsFormTest, FontSizeSlidersSpanTheirToolsRange)
{
    struct Case
    {
        const char *tool;
        int to;
        const char *label;
    };
    // The labels hold the default sizes, 10 and 9, before the slider is touched; to is the upper
    // end, which differs between the tools.
    for (const Case &c : {Case{"page_numbers", 20, "Ukuran huruf: 10"},
                          Case{"header_footer", 16, "Ukuran huruf: 9"}}) {
        ASSERT_TRUE(open(c.tool));
        QQuickItem *slider = qml->item(u"option_size"_s);
        ASSERT_TRUE(slider);
        EXPECT_EQ(slider->property("from").toInt(), 7) << c.tool;
        EXPECT_EQ(slider->property("to").toInt(), c.to) << c.tool;
        EXPECT_EQ(slider->property("stepSize").toInt(), 1) << c.tool;
        EXPECT_TRUE(shown(QString::fromUtf8(c.label))) << c.tool;
        slide(u"option_size"_s, 2);
        ASSERT_TRUE(qml->waitFor([&] { return option(u"size"_s).toInt() == c.to; })) << c.tool;
        EXPECT_TRUE(shown(u"Ukuran huruf: "_s + QString::number(c.to))) << c.tool;
        EXPECT_TRUE(qml->noWarnings()) << c.tool;
    }
}

TEST_F(PdfToolOptionsFormTest, ChipsSwitchesAndThePasswordsShowButton)
{
    ASSERT_TRUE(open("to_docx"));
    // The spy is made after the screen has loaded, so the count of 1 below comes from the press
    // alone.
    QSignalSpy changed(state, &PdfToolScreenState::optionsChanged);
    // The chosen chip pressed again stays chosen and still reports a change.
    ASSERT_TRUE(qml->click(qml->item(u"chip_auto"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return changed.count() == 1; }));
    EXPECT_EQ(option(u"ai"_s), u"auto"_s);
    EXPECT_TRUE(qml->item(u"chip_auto"_s)->property("chosen").toBool());
    ASSERT_TRUE(qml->click(qml->item(u"chip_off"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"Tanpa AI — tercepat."_s) != nullptr; }));
    EXPECT_FALSE(qml->item(u"chip_auto"_s)->property("chosen").toBool());
    EXPECT_TRUE(qml->noWarnings());
}

TEST_F(PdfToolOptionsFormTest, TheScreensOcrHasNoDeviceSwitch)
{
    ASSERT_TRUE(open("ocr"));
    EXPECT_TRUE(shown(u"Indonesia + Inggris"_s));
    EXPECT_TRUE(shown(u"Simpan sebagai PDF/A-2b (arsip)"_s));
    // The two labels found above show that the form is up, so this one's absence is not just a
    // screen still empty.
    EXPECT_FALSE(shown(u"Proses di perangkat (offline)"_s));
    EXPECT_TRUE(qml->noWarnings());
}

TEST_F(PdfToolOptionsFormTest, ShowingThePasswordRevealsAllThreeFields)
{
    ASSERT_TRUE(open("protect"));
    const QStringList fields{u"option_password"_s, u"option_confirm"_s, u"option_ownerPassword"_s};
    for (const QString &name : fields)
        EXPECT_EQ(qml->property(name, "echoMode").toInt(), 2) << name.toStdString();
    ASSERT_TRUE(qml->click(qml->item(u"protectReveal"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return qml->text(u"protectReveal"_s) == u"Sembunyikan"_s; }));
    for (const QString &name : fields)
        EXPECT_EQ(qml->property(name, "echoMode").toInt(), 0) << name.toStdString();
    type(u"option_password"_s, u"abc"_s);
    EXPECT_EQ(option(u"password"_s), u"abc"_s);
    EXPECT_TRUE(qml->noWarnings());
}

} // namespace
