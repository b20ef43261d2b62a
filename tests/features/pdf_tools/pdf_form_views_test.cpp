/*
 * Drives the real form screen in QML with simulated clicks and keys, against a backend whose
 * inspect reply each test sets. A test fills in the fields or the status, loads the screen, then
 * finds items by object name or by visible text. The fill handler records the options it gets and
 * refuses each save, so one test can check both what was sent and what the screen does after a
 * failure. The handlers read the fixture's members when a request arrives, so these must be set
 * before the load or the retry that uses them.
 */
#include "features/pdf_tools/pdf_form_state.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <nlohmann/json.hpp>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::QmlSmoke;
using velto::test::RecordedRequest;
using velto::test::Responder;
using namespace velto::pdf_tools;

// "Isi formulir" as a person fills it: the inputs typed into and moved between with Tab, the
// states before there is anything to fill, and a save the server refuses.
namespace {

// Walks depth first and stops at a hidden item, so a hit is text that is really on show and not,
// say, the label of a closed panel. An item without a text property reads as an empty string and
// is passed over. The whole text must match.
QQuickItem *formShownWithText(QQuickItem *from, const QString &text)
{
    if (!from || !from->isVisible())
        return nullptr;
    if (from->property("text").toString() == text)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = formShownWithText(child, text))
            return found;
    }
    return nullptr;
}

// Sends one key click per char, so the text must be plain ASCII.
void typeInto(QWindow *window, const char *text)
{
    for (const char *c = text; *c != 0; ++c)
        QTest::keyClick(window, *c);
}

class PdfFormViewsTest : public velto::test::ApiTest
{
protected:
    PdfFormViewsTest()
    {
        allowSlowAnswers();
        signIn();
        api = std::make_unique<PdfToolsApi>(*client);
        PdfToolsApi::setInstance(api.get());
        // The status and the fields are looked up per request, which lets a test change them
        // between a failed load and its retry.
        backend.on("POST", u"/pdf/inspect"_s, [this](const RecordedRequest &, Responder r) {
            ++inspections;
            if (inspectStatus != 200)
                return r.json(inspectStatus, {{"error", "server_error"}});
            r.json(200, {{"fields", fields}});
        });
        // The options are stored before the refusal goes out, so sent is filled although the save
        // fails.
        backend.on("POST", u"/pdf/run/fill_form"_s,
                   [this](const RecordedRequest &req, Responder r) {
                       for (const auto &part : req.multipart()) {
                           if (part.name == "options")
                               sent = Json::parse(part.data.toStdString());
                       }
                       r.json(500, {{"error", "server_error"}});
                   });
    }
    ~PdfFormViewsTest() override { PdfToolsApi::setInstance(nullptr); }

    // Returns a bool so that the test itself can stop with ASSERT_TRUE. Loading also ends when the
    // inspection fails, so true means the load is over, not that there are fields.
    bool open()
    {
        const QVariantMap source{{u"path"_s, velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s},
                                 {u"name"_s, u"laporan.pdf"_s}};
        if (!qml.load(QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfFormScreen.qml"_s),
                      {QSize(600, 1000), {{u"source"_s, source}}}))
            return false;
        form = qobject_cast<PdfFormState *>(qml.find(u"pdfFormState"_s));
        return form && qml.waitFor([&] { return !form->loading(); });
    }
    QQuickItem *shown(const QString &text) const
    {
        return formShownWithText(qml.window()->contentItem(), text);
    }

    // Declared before qml and so destroyed after it: the loaded screen is gone before the API
    // object it used.
    std::unique_ptr<PdfToolsApi> api;
    Json fields = Json::array();
    int inspectStatus = 200;
    int inspections = 0;
    // Null until the first fill request arrives, which is what the save test waits on.
    Json sent;
    QmlSmoke qml;
    // Found inside the loaded scene and not owned here; it stays null in a test that doesn't go
    // through open().
    PdfFormState *form = nullptr;
};

TEST_F(PdfFormViewsTest, TabMovesBetweenTheInputsAndTheTypedValuesAreSent)
{
    // One required field, one of several lines with a value already in it, and one limited to
    // three characters: each takes the keys below differently.
    fields = {{{"name", "pemohon.nama_lengkap"}, {"type", "text"}, {"required", true}, {"page", 0}},
              {{"name", "alamat"}, {"type", "text"}, {"multiline", true}, {"value", "Jl. Lama"}},
              {{"name", "kode"}, {"type", "text"}, {"maxLength", 3}}};
    ASSERT_TRUE(open());
    EXPECT_TRUE(shown(u"3 isian ditemukan. Kolom bertanda * wajib."_s));
    EXPECT_TRUE(shown(u"Nama lengkap *"_s));
    EXPECT_TRUE(shown(u"hal. 1"_s));
    QQuickItem *name = qml.item(u"formInput-pemohon.nama_lengkap"_s);
    ASSERT_TRUE(name);
    ASSERT_TRUE(qml.click(name));
    ASSERT_TRUE(qml.waitFor([&] { return name->hasActiveFocus(); }));
    // A line break has no place in a one-line field: dropped, the typing goes on after it.
    typeInto(qml.window(), "Bu");
    QTest::keyClick(qml.window(), Qt::Key_Return);
    typeInto(qml.window(), "di");
    // Tab goes on to the next input instead of writing a tab into this one.
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    QQuickItem *address = qml.item(u"formInput-alamat"_s);
    ASSERT_TRUE(qml.waitFor([&] { return address->hasActiveFocus(); }));
    // "Bu" and "di" have joined into one word, with neither the Return nor the Tab left in the
    // text.
    EXPECT_EQ(name->property("text").toString(), u"Budi"_s);
    // A field of several lines takes Enter as a new line.
    QTest::keyClick(qml.window(), Qt::Key_End, Qt::ControlModifier);
    // The cursor was just moved to the end of the old value, so the new line and the typing are
    // appended: "Jl. Lama", a line break, "No. 5".
    QTest::keyClick(qml.window(), Qt::Key_Return);
    typeInto(qml.window(), "No. 5");
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    QQuickItem *code = qml.item(u"formInput-kode"_s);
    ASSERT_TRUE(qml.waitFor([&] { return code->hasActiveFocus(); }));
    // Past its limit a field keeps what came first.
    typeInto(qml.window(), "ABCDE");
    EXPECT_EQ(code->property("text").toString(), u"ABC"_s);
    qml.keepScreenshot(u"pdf-form-filled"_s);

    // The spy must be connected before the click, or a quick failure could be missed.
    QSignalSpy toasts(form, &PdfFormState::toast);
    ASSERT_TRUE(qml.click(qml.item(u"pdfFormSave"_s)));
    // Both conditions are needed: sent is set when the server handles the request, while saving()
    // ends only once the refusal is back. Waiting on saving() alone could pass before the save has
    // begun.
    ASSERT_TRUE(qml.waitFor([&] { return !sent.is_null() && !form->saving(); }));
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Formulir gagal disimpan."_s);
    // The second argument marks the toast as an error.
    EXPECT_TRUE(toasts[0][1].toBool());
    // The values are keyed by the full field names, not by the labels shown, and they follow the
    // order of the form.
    EXPECT_EQ(sent["values"].dump(),
              R"({"pemohon.nama_lengkap":"Budi","alamat":"Jl. Lama\nNo. 5","kode":"ABC"})");
    EXPECT_EQ(sent["flatten"], false);
    // Refused, the values stay for another try.
    EXPECT_EQ(name->property("text").toString(), u"Budi"_s);
    EXPECT_TRUE(qml.item(u"pdfFormSave"_s)->isEnabled());
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PdfFormViewsTest, OnlyButtonsAndSignaturesShowTheEmptyPanelWithoutSave)
{
    // The inspection succeeds, but neither type can be filled in, so the screen must treat the
    // form as empty, not as failed.
    fields = {{{"name", "kirim"}, {"type", "button"}}, {{"name", "ttd"}, {"type", "signature"}}};
    ASSERT_TRUE(open());
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"pdfFormEmpty"_s)->isVisible(); }));
    EXPECT_TRUE(shown(u"Tidak ada isian formulir"_s));
    EXPECT_TRUE(shown(u"Buka di editor"_s));
    EXPECT_FALSE(qml.item(u"pdfFormSave"_s)->isVisible());
    qml.keepScreenshot(u"pdf-form-empty"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// "Buka di editor" puts the PDF editor in the form screen's place, its annotator open on the
// first page.
TEST_F(PdfFormViewsTest, WithoutFieldsTheEditorTakesTheScreensPlace)
{
    const QString path = velto::test::demoDataDir() + u"/pdf/laporan.pdf"_s;
    // The editor replaces the screen inside a StackView, so the scene has to supply one. The raw
    // string is split in two to let the path in.
    const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Velto.PdfTools

StackView {
    width: 900
    height: 900
    initialItem: PdfFormScreen {
        source: ({ "path": ")" +
                             path.toUtf8() + R"(", "name": "laporan.pdf" })
    }
}
)";
    ASSERT_TRUE(qml.loadSource(scene, {QSize(900, 900), {}}));
    // This scene doesn't go through open(), so the wait looks the panel up afresh each time and
    // allows for it not being there yet.
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *empty = qml.item(u"pdfFormEmpty"_s);
        return empty && empty->isVisible();
    }));
    // The search starts at the empty panel, so only a button inside it can be the one clicked.
    ASSERT_TRUE(qml.click(formShownWithText(qml.item(u"pdfFormEmpty"_s), u"Buka di editor"_s)));
    ASSERT_TRUE(qml.waitFor([&] {
        QObject *annotator = qml.find(u"pdfAnnotateState"_s);
        return annotator && annotator->property("title").toString() == u"Halaman 1 / 3"_s;
    }));
    auto *stack = qobject_cast<QQuickItem *>(qml.root());
    // A depth of 1 shows that the form screen was replaced; an editor pushed on top of it would
    // make 2.
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    EXPECT_TRUE(qml.waitFor([&] { return !qml.item(u"pdfFormScreen"_s)->isVisible(); }));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(PdfFormViewsTest, AFailedInspectionShowsTheErrorPanelAndItsRetryLoadsAgain)
{
    inspectStatus = 500;
    ASSERT_TRUE(open());
    ASSERT_TRUE(qml.waitFor([&] { return shown(u"Gagal memuat"_s) != nullptr; }));
    EXPECT_FALSE(qml.item(u"pdfFormSave"_s)->isVisible());
    EXPECT_FALSE(qml.item(u"pdfFormEmpty"_s)->isVisible());
    qml.keepScreenshot(u"pdf-form-error"_s);
    // Set only after the error panel is up, so the first inspection has already failed and the
    // next one succeeds.
    inspectStatus = 200;
    fields = {{{"name", "setuju"}, {"type", "checkbox"}, {"value", false}}};
    ASSERT_TRUE(qml.click(shown(u"Coba lagi"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return form->fieldCount() == 1; }));
    // One failed inspection and one from the retry button: the screen doesn't repeat the request
    // by itself.
    EXPECT_EQ(inspections, 2);
    EXPECT_TRUE(qml.item(u"pdfFormSave"_s)->isVisible());
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
