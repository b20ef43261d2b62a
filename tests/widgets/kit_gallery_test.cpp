#include "core/platform/launcher.h"
#include "core/settings/app_settings.h"
#include "widgets/export_flow.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QAccessible>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::ExportFlow;
using velto::test::QmlSmoke;
using velto::test::Responder;

Q_IMPORT_QML_PLUGIN(Velto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Velto_WidgetsPlugin)

namespace {

const QUrl kGallery(u"qrc:/qt/qml/Velto/Widgets/KitGallery.qml"_s);

class KitGalleryTest : public velto::test::ApiTest
{
protected:
    KitGalleryTest() : m_runtime(qgetenv("XDG_RUNTIME_DIR")) { allowSlowAnswers(); }
    ~KitGalleryTest() override
    {
        EXPECT_TRUE(qml.noWarnings());
        velto::core::Launcher::setInstance(nullptr);
        qputenv("XDG_RUNTIME_DIR", m_runtime);
    }

    bool load(QSize size, QVariantMap properties = {})
    {
        return qml.load(kGallery, {size, std::move(properties)});
    }

    void click(const QString &objectName)
    {
        QObject *button = qml.find(objectName);
        ASSERT_NE(button, nullptr) << objectName.toStdString();
        QMetaObject::invokeMethod(button, "clicked");
    }

    QmlSmoke qml;

private:
    QByteArray m_runtime;
};

// Loads the gallery at size and checks what a person sees first.
void expectGallery(velto::test::QmlSmoke &view, QSize size)
{
    ASSERT_TRUE(view.load(kGallery, {size, {}}));
    EXPECT_EQ(view.text(u"appBarTitle"_s), u"Komponen"_s);
    EXPECT_EQ(view.property(u"galleryLastRow"_s, "last").toBool(), true);
    EXPECT_EQ(view.text(u"galleryCountBadge"_s), u"99+"_s);
}

TEST_F(KitGalleryTest, LoadsWide)
{
    expectGallery(qml, QSize(1280, 800));
}

TEST_F(KitGalleryTest, LoadsNarrow)
{
    expectGallery(qml, QSize(360, 720));
}

TEST_F(KitGalleryTest, ErrorPanelsShowTheFriendlyTextAndTheirForm)
{
    ASSERT_TRUE(
        load(QSize(1280, 800),
             {{u"failure"_s, QVariantMap{{u"message"_s, u"Tidak dapat terhubung ke server. Periksa "
                                                        "koneksi Anda."_s}}}}));
    EXPECT_EQ(qml.property(u"galleryErrorState"_s, "title").toString(), u"Anda sedang offline"_s);
    EXPECT_EQ(qml.text(u"errorNoteText"_s),
              u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s);
    // The list body has no data and an error: the error panel with "Coba lagi".
    QObject *body = qml.find(u"galleryDataBody"_s);
    ASSERT_NE(body, nullptr);
    QSignalSpy refresh(body, SIGNAL(refresh()));
    QObject *bodyError = qml.find(u"dataBodyError"_s);
    ASSERT_NE(bodyError, nullptr);
    EXPECT_EQ(bodyError->property("title").toString(), u"Anda sedang offline"_s);
    QMetaObject::invokeMethod(bodyError, "retry");
    EXPECT_EQ(refresh.size(), 1);

    // Each form's title, icon, colour and retry: offline, a switched-off feature (no retry,
    // although one is offered) and any other failure.
    struct Form
    {
        QVariantMap failure;
        QString title, glyph, tone;
        bool retry;
    };
    const Form forms[] = {
        {{{u"message"_s, u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s}},
         u"Anda sedang offline"_s,
         u"wifi_off"_s,
         u"warn"_s,
         true},
        {{{u"message"_s, u"Fitur dimatikan."_s}, {u"code"_s, u"feature_disabled"_s}},
         u"Fitur tidak aktif"_s,
         u"toggle_off"_s,
         u"ink3"_s,
         false},
        {{{u"message"_s, u"Data rusak."_s}}, u"Gagal memuat"_s, u"cloud_off"_s, u"bad"_s, true},
    };
    for (const Form &form : forms) {
        SCOPED_TRACE(form.title.toStdString());
        qml.root()->setProperty("failure", form.failure);
        EXPECT_EQ(qml.property(u"galleryErrorState"_s, "title").toString(), form.title);
        EXPECT_EQ(qml.property(u"galleryErrorState"_s, "glyph").toString(), form.glyph);
        EXPECT_EQ(qml.property(u"galleryErrorState"_s, "tone").value<QColor>(),
                  QQmlExpression(qmlContext(qml.root()), qml.root(), u"VeltoColors."_s + form.tone)
                      .evaluate()
                      .value<QColor>());
        EXPECT_EQ(qml.property(u"galleryErrorState"_s, "hasAction").toBool(), form.retry);
    }
}

TEST_F(KitGalleryTest, FeatureIconsMayBeSvg)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile svg(dir.filePath(u"icon.svg"_s));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">)"
              R"(<circle cx="12" cy="12" r="8" fill="#ffffff"/></svg>)");
    svg.close();
    QObject *badge = qml.find(u"galleryIconBadge"_s);
    ASSERT_NE(badge, nullptr);
    badge->setProperty("iconSource", QUrl::fromLocalFile(svg.fileName()));
    // The image plugin for SVG is present: the icon loads (and shows) instead of failing.
    QQuickItem *image = qml.item(u"appIconImage"_s);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(qml.waitFor([&] { return image->isVisible(); }));
}

TEST_F(KitGalleryTest, OfflineBannerOnlyForCachedData)
{
    const QString cachedAt = env.clock.now().addSecs(-600).toUTC().toString(Qt::ISODate);
    ASSERT_TRUE(load(QSize(1280, 800), {{u"offlineData"_s, QVariantMap{{u"items"_s, 1}}}}));
    EXPECT_FALSE(qml.property(u"galleryOffline"_s, "visible").toBool());
    qml.root()->setProperty("offlineData",
                            QVariantMap{{u"_offline"_s, true}, {u"_cachedAt"_s, cachedAt}});
    EXPECT_EQ(qml.text(u"offlineText"_s),
              u"Tidak ada koneksi. Menampilkan data tersimpan 10 mnt."_s);
    // The box is drawn: it stands in the banner, and the window shows its fill there.
    QQuickItem *bannerItem = qml.item(u"galleryOffline"_s);
    QQuickItem *box = qml.item(u"offlineBox"_s);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentItem(), bannerItem);
    ASSERT_TRUE(qml.waitFor([&] {
        return box->isVisible() && box->height() > 0 && bannerItem->width() > 0 &&
               bannerItem->height() >= box->height();
    }));
    QQmlExpression palette(qmlContext(qml.root()), qml.root(), u"VeltoColors.warnSoft"_s);
    const QColor warnSoft = palette.evaluate().value<QColor>();
    // The banner, drawn as the window draws it (it may lie below the gallery's visible part).
    const QSharedPointer<QQuickItemGrabResult> grab = bannerItem->grabToImage();
    ASSERT_TRUE(grab);
    bool ready = false;
    QObject::connect(grab.data(), &QQuickItemGrabResult::ready, [&] { ready = true; });
    ASSERT_TRUE(qml.waitFor([&] { return ready; }));
    const QImage shot = grab->image();
    EXPECT_EQ(shot.pixelColor(int(box->width()) - 4, int(box->height() / 2)).rgb(), warnSoft.rgb());
    // Announced as it appears, once.
    QAccessibleInterface *banner = QAccessible::queryAccessibleInterface(qml.item(u"offlineBox"_s));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->role(), QAccessible::AlertMessage);
    EXPECT_EQ(banner->text(QAccessible::Name), qml.text(u"offlineText"_s));
    EXPECT_EQ(banner->childCount(), 0);
}

TEST_F(KitGalleryTest, ToastReplacesAndConfirmDismissedIsFalse)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QObject *toast = qml.root()->property("toast").value<QObject *>();
    ASSERT_NE(toast, nullptr);
    const QVariant first(u"Pertama"_s);
    const QVariant failure(QVariantMap{{u"message"_s, u"Exception: Kuota habis."_s}});
    QMetaObject::invokeMethod(toast, "show", Q_ARG(QVariant, first), Q_ARG(bool, false),
                              Q_ARG(QString, QString()), Q_ARG(QVariant, QVariant()));
    EXPECT_EQ(qml.text(u"toastText"_s), u"Pertama"_s);
    EXPECT_EQ(qml.text(u"toastIcon"_s), u"check_circle_outline"_s);
    QMetaObject::invokeMethod(toast, "show", Q_ARG(QVariant, failure), Q_ARG(bool, true),
                              Q_ARG(QString, QString()), Q_ARG(QVariant, QVariant()));
    EXPECT_EQ(qml.text(u"toastText"_s), u"Kuota habis."_s);
    EXPECT_EQ(qml.text(u"toastIcon"_s), u"error_outline"_s);

    QObject *confirm = qml.root()->property("confirm").value<QObject *>();
    ASSERT_NE(confirm, nullptr);
    QSignalSpy answered(confirm, SIGNAL(answered(bool)));
    QMetaObject::invokeMethod(confirm, "open");
    ASSERT_TRUE(qml.waitFor([&] { return confirm->property("opened").toBool(); }));
    // A press outside the dialog closes it.
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(qml.waitFor([&] { return answered.size() == 1; }));
    EXPECT_FALSE(answered.at(0).at(0).toBool());
}

// A sheet on a wide window stands in a centred column of 560; on a narrow one it takes the width.
TEST_F(KitGalleryTest, SheetsAreAtMost560WideAndCentred)
{
    for (const int width : {1280, 420}) {
        SCOPED_TRACE(width);
        QmlSmoke view;
        ASSERT_TRUE(view.load(kGallery, {QSize(width, 800), {}}));
        QObject *sheet = view.find(u"gallerySheet"_s);
        ASSERT_NE(sheet, nullptr);
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_TRUE(view.waitFor([&] { return sheet->property("opened").toBool(); }));
        const double shown = sheet->property("width").toDouble();
        EXPECT_EQ(shown, std::min(width, 560));
        EXPECT_EQ(sheet->property("x").toDouble(), (width - shown) / 2);
        view.keepScreenshot(u"sheet-"_s + QString::number(width));
        EXPECT_TRUE(view.noWarnings());
    }
}

// A sheet taller than its window stays inside it and scrolls its rows under the heading; one that
// fits does not scroll.
TEST_F(KitGalleryTest, ASheetTallerThanTheWindowScrollsInsideIt)
{
    for (const int height : {800, 100}) {
        SCOPED_TRACE(height);
        QmlSmoke view;
        ASSERT_TRUE(view.load(kGallery, {QSize(420, height), {}}));
        QObject *sheet = view.find(u"gallerySheet"_s);
        ASSERT_NE(sheet, nullptr);
        QMetaObject::invokeMethod(sheet, "open");
        ASSERT_TRUE(view.waitFor([&] { return sheet->property("opened").toBool(); }));
        EXPECT_LE(sheet->property("height").toDouble(), height);
        EXPECT_EQ(view.property(u"sheetScroller"_s, "interactive").toBool(), height < 200);
        EXPECT_TRUE(view.noWarnings());
    }
}

TEST_F(KitGalleryTest, ExportChoosesFormatDownloadsAndOpens)
{
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    qputenv("XDG_RUNTIME_DIR", env.path(u""_s).toLocal8Bit());
    backend.onPrefix("GET", u"/reports/"_s, [](const auto &, Responder r) { r.bytes(200, "a,b"); });
    ExportFlow flow(*client);
    flow.start(
        u"Laporan/Q1:2026"_s,
        [](const QString &key) { return u"/reports/1/export?format="_s + key; },
        u"Ekspor laporan"_s);
    ASSERT_TRUE(load(QSize(1280, 800), {{u"exportFlow"_s, QVariant::fromValue(&flow)}}));
    // The choice sheet opens by itself; picking "CSV" closes it with that key.
    QObject *choice = qml.find(u"exportChoice"_s);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return choice->property("opened").toBool(); }));
    EXPECT_EQ(choice->property("title").toString(), u"Ekspor laporan"_s);
    QMetaObject::invokeMethod(choice, "closeWith", Q_ARG(QVariant, QVariant(u"csv"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return flow.phase() == ExportFlow::Phase::Ready; }));
    EXPECT_EQ(backend.requests().front().query.queryItemValue(u"format"_s), u"csv"_s);
    EXPECT_EQ(qml.text(u"toastText"_s), u"Menyiapkan file…"_s);
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.text(u"exportFileName"_s) == u"Laporan Q1 2026.csv"_s; }));
    click(u"exportOpen"_s);
    ASSERT_TRUE(qml.waitFor([&] { return flow.phase() == ExportFlow::Phase::Idle; }));
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_TRUE(launcher.opened.front().toLocalFile().endsWith(u"/Laporan Q1 2026.csv"_s));
}

// A row with a subtitle grows to hold both lines: its divider runs below the subtitle, and the
// row reaches below the divider, at every width the gallery is shown.
TEST_F(KitGalleryTest, MenuRowDividerRunsBelowItsSubtitle)
{
    for (const QSize size : {QSize(1280, 800), QSize(360, 720)}) {
        ASSERT_TRUE(load(size));
        QQuickItem *row = qml.item(u"galleryProfileRow"_s);
        ASSERT_NE(row, nullptr);
        QQuickItem *subtitle = QmlSmoke::findItem(row, u"menuRowSubtitle"_s);
        QQuickItem *line = QmlSmoke::findItem(row, u"menuRowLine"_s);
        ASSERT_NE(subtitle, nullptr);
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(qml.waitFor([&] { return subtitle->height() > 0; }));
        const qreal subtitleBottom = subtitle->mapToItem(row, QPointF(0, subtitle->height())).y();
        const qreal lineTop = line->mapToItem(row, QPointF(0, 0)).y();
        EXPECT_GE(lineTop, subtitleBottom) << size.width();
        EXPECT_LE(lineTop + line->height(), row->height()) << size.width();
    }
}

// The pill chips report any tapped chip, chosen or not, and draw only the chosen one filled; the
// segmented control keeps exactly one segment chosen.
TEST_F(KitGalleryTest, ChipsAndSegmentsChooseOneValue)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QObject *choices = qml.find(u"galleryChoices"_s);
    ASSERT_NE(choices, nullptr);
    QQuickItem *all = qml.item(u"chip_all"_s);
    QQuickItem *unread = qml.item(u"chip_unread"_s);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(all->property("chosen").toBool());
    EXPECT_FALSE(unread->property("chosen").toBool());
    QObject *chips = qml.find(u"galleryChips"_s);
    QSignalSpy picked(chips, SIGNAL(selected(QVariant)));
    QMetaObject::invokeMethod(unread, "clicked");
    QMetaObject::invokeMethod(unread, "clicked");
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[1][0].toString(), u"unread"_s);
    EXPECT_TRUE(unread->property("chosen").toBool());
    EXPECT_FALSE(all->property("chosen").toBool());

    const auto chosenSegments = [&] {
        QStringList chosen;
        for (const char *value : {"team", "all", "mine"})
            if (qml.item(u"segment_"_s + QLatin1String(value))->property("chosen").toBool())
                chosen << QLatin1String(value);
        return chosen;
    };
    EXPECT_EQ(chosenSegments(), QStringList{u"team"_s});
    QMetaObject::invokeMethod(qml.item(u"segment_mine"_s), "clicked");
    EXPECT_EQ(chosenSegments(), QStringList{u"mine"_s});
    EXPECT_EQ(choices->property("segment").toString(), u"mine"_s);
}

// A chip with the keyboard is chosen with Return, Enter or Space, as a click chooses it.
TEST_F(KitGalleryTest, AFocusedChipIsChosenWithReturnEnterOrSpace)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QObject *chips = qml.find(u"galleryChips"_s);
    ASSERT_NE(chips, nullptr);
    QSignalSpy picked(chips, SIGNAL(selected(QVariant)));
    QQuickItem *unread = qml.item(u"chip_unread"_s);
    QQuickItem *all = qml.item(u"chip_all"_s);
    ASSERT_NE(unread, nullptr);
    ASSERT_NE(all, nullptr);
    struct Press
    {
        QQuickItem *chip;
        Qt::Key key;
        const char16_t *value;
    };
    for (const Press &press :
         {Press{unread, Qt::Key_Return, u"unread"}, Press{all, Qt::Key_Enter, u"all"},
          Press{unread, Qt::Key_Space, u"unread"}}) {
        SCOPED_TRACE(press.key);
        press.chip->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(press.chip->hasActiveFocus());
        const qsizetype before = picked.size();
        QTest::keyClick(qml.window(), press.key);
        ASSERT_TRUE(qml.waitFor([&] { return picked.size() == before + 1; }));
        EXPECT_EQ(picked.last()[0].toString(), QString::fromUtf16(press.value));
        EXPECT_TRUE(press.chip->property("chosen").toBool());
    }
}

// One dialog picks both days: the first tap the start, the next the end; a tap before the start
// starts over; a start alone is a one-day range; cancelling picks nothing.
TEST_F(KitGalleryTest, RangePickerTakesStartThenEnd)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QObject *choices = qml.find(u"galleryChoices"_s);
    QObject *picker = qml.find(u"galleryRangePicker"_s);
    ASSERT_NE(picker, nullptr);
    const auto tap = [&](const QString &day) {
        QQuickItem *cell = nullptr;
        EXPECT_TRUE(
            qml.waitFor([&] { return (cell = qml.item(u"rangeDay_"_s + day)) != nullptr; }));
        if (cell)
            QMetaObject::invokeMethod(cell, "clicked");
    };
    struct Case
    {
        std::vector<QString> taps;
        QString range;
    };
    const Case cases[] = {
        {{}, u"2026-03-02 – 2026-03-06"_s},
        {{u"2026-03-10"_s, u"2026-03-12"_s}, u"2026-03-10 – 2026-03-12"_s},
        {{u"2026-03-10"_s}, u"2026-03-10 – 2026-03-10"_s},
        {{u"2026-03-10"_s, u"2026-03-08"_s}, u"2026-03-08 – 2026-03-08"_s},
        {{u"2026-03-10"_s, u"2026-03-08"_s, u"2026-03-20"_s}, u"2026-03-08 – 2026-03-20"_s},
    };
    for (const Case &c : cases) {
        click(u"galleryRangeButton"_s);
        ASSERT_TRUE(qml.waitFor([&] { return picker->property("visible").toBool(); }));
        EXPECT_EQ(qml.text(u"rangeMonth"_s), u"Maret 2026"_s);
        for (const QString &day : c.taps)
            tap(day);
        click(u"rangeOk"_s);
        EXPECT_EQ(choices->property("range").toString(), c.range) << c.taps.size();
        ASSERT_TRUE(qml.waitFor([&] { return !picker->property("visible").toBool(); }));
    }
    choices->setProperty("range", QString());
    click(u"galleryRangeButton"_s);
    ASSERT_TRUE(qml.waitFor([&] { return picker->property("visible").toBool(); }));
    tap(u"2026-03-11"_s);
    click(u"rangeCancel"_s);
    EXPECT_EQ(choices->property("range").toString(), QString());
}

// A caller that sets the range and calls open() (not openOn) still sees the month its range
// starts in, kept inside the days it may pick, and the heading writes the days in Indonesian;
// the month buttons are off where no month with a day to pick lies that way.
TEST_F(KitGalleryTest, RangePickerOpenedPlainlyShowsItsRange)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QObject *picker = qml.find(u"galleryRangePicker"_s);
    ASSERT_NE(picker, nullptr);
    struct Case
    {
        QString firstDay, lastDay, start, end;
        QString month, heading, enabledDay;
        bool earlier, later;
    };
    const Case cases[] = {
        {u"2026-01-01"_s, u"2026-12-31"_s, u"2026-12-30"_s, u"2026-12-31"_s, u"Desember 2026"_s,
         u"30 Des 2026 – 31 Des 2026"_s, u"2026-12-30"_s, true, false},
        {u"2026-01-01"_s, u"2026-12-31"_s, u"2026-08-17"_s, QString(), u"Agustus 2026"_s,
         u"17 Agu 2026 – 17 Agu 2026"_s, u"2026-08-17"_s, true, true},
        // No range yet: today's month, moved into the allowed months.
        {u"2019-01-01"_s, u"2019-06-30"_s, QString(), QString(), u"Juni 2019"_s, u"— – —"_s,
         u"2019-06-15"_s, true, false},
        // A range before the allowed days opens on the first allowed month.
        {u"2020-05-10"_s, u"2020-12-31"_s, u"2019-03-01"_s, u"2019-03-02"_s, u"Mei 2020"_s,
         u"1 Mar 2019 – 2 Mar 2019"_s, u"2020-05-10"_s, false, true},
    };
    for (const Case &c : cases) {
        picker->setProperty("firstDay", c.firstDay);
        picker->setProperty("lastDay", c.lastDay);
        picker->setProperty("start", c.start);
        picker->setProperty("end", c.end);
        QMetaObject::invokeMethod(picker, "open");
        ASSERT_TRUE(qml.waitFor([&] { return picker->property("visible").toBool(); }));
        EXPECT_EQ(qml.text(u"rangeMonth"_s), c.month) << c.month.toStdString();
        EXPECT_EQ(qml.text(u"rangeText"_s), c.heading);
        for (const auto &[name, on] :
             {std::pair{u"rangePrevMonth"_s, c.earlier}, std::pair{u"rangeNextMonth"_s, c.later}}) {
            QQuickItem *button = qml.item(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            EXPECT_EQ(button->isEnabled(), on)
                << c.month.toStdString() << " " << name.toStdString();
        }
        QQuickItem *cell = nullptr;
        EXPECT_TRUE(qml.waitFor(
            [&] { return (cell = qml.item(u"rangeDay_"_s + c.enabledDay)) != nullptr; }));
        if (cell) {
            EXPECT_TRUE(cell->isEnabled()) << c.enabledDay.toStdString();
        }
        if (qml.waitFor([&] { return picker->property("opened").toBool(); }))
            qml.keepScreenshot(u"range-"_s + c.month);
        click(u"rangeCancel"_s);
        ASSERT_TRUE(qml.waitFor([&] { return !picker->property("visible").toBool(); }));
    }
}

// The list view's stand-ins for its rows, one at a time, and the count under loaded rows.
TEST_F(KitGalleryTest, ListViewShowsOneStateAtATime)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QObject *choices = qml.find(u"galleryChoices"_s);
    struct Case
    {
        const char *state;
        const char *shown;
    };
    const Case cases[] = {
        {"", "listCount"},
        {"skeleton", "listSkeleton"},
        {"empty", "listEmpty"},
        {"error", "listError"},
    };
    const QStringList all = {u"listCount"_s, u"listSkeleton"_s, u"listEmpty"_s, u"listError"_s};
    for (const Case &c : cases) {
        choices->setProperty("listState", QString::fromLatin1(c.state));
        for (const QString &name : all) {
            QQuickItem *item = qml.item(name);
            ASSERT_NE(item, nullptr) << name.toStdString();
            EXPECT_EQ(item->isVisible(), name == QLatin1String(c.shown))
                << c.state << " " << name.toStdString();
        }
    }
    choices->setProperty("listState", QString());
    EXPECT_EQ(qml.text(u"listCount"_s), u"3 dari 3"_s);
}

// A summary over the rows that grows or shrinks once its data is there leaves the list at its
// top, the summary whole, instead of scrolled into it.
TEST_F(KitGalleryTest, ListViewStaysAtItsTopWhenItsHeaderChanges)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QObject *choices = qml.find(u"galleryChoices"_s);
    QQuickItem *list = qml.item(u"galleryList"_s);
    ASSERT_NE(list, nullptr);
    const auto atTop = [&] {
        return qFuzzyCompare(1 + list->property("contentY").toReal(),
                             1 + list->property("originY").toReal());
    };
    ASSERT_TRUE(qml.waitFor(atTop));
    for (const qreal height : {180.0, 40.0, 260.0}) {
        choices->setProperty("listSummaryHeight", height);
        // The header is laid out again on the next polish: wait for the list to take its height.
        ASSERT_TRUE(qml.waitFor([&] { return list->property("originY").toReal() <= -height; }))
            << height;
        EXPECT_TRUE(atTop()) << height;
    }
}

// The next page's spinner stays hidden and still while the list's end is below the view, where
// each of its frames would redraw the window for nothing seen; scrolled to the end it shows
// turning, and scrolled away it stops again.
TEST_F(KitGalleryTest, ListSpinnerTurnsOnlyWhileTheEndIsInView)
{
    QTemporaryDir dir;
    QFile host(dir.filePath(u"SpinnerHost.qml"_s));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write("import QtQuick\nimport Velto.Widgets\nItem {\n"
               "    KitListView { objectName: \"spinnerList\"; anchors.fill: parent\n"
               "        model: 200; footerState: \"spinner\"\n"
               "        delegate: Rectangle { width: 300; height: 40; color: \"#dddddd\" }\n"
               "    }\n}\n");
    host.close();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host.fileName()), {QSize(420, 600), {}}));
    QQuickItem *list = qml.item(u"spinnerList"_s);
    QQuickItem *spinner = qml.item(u"listMoreSpinner"_s);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(spinner, nullptr);
    const auto shownTurning = [&] {
        return spinner->isVisible() && spinner->property("running").toBool();
    };
    const auto hiddenStill = [&] {
        return !spinner->isVisible() && !spinner->property("running").toBool();
    };
    EXPECT_TRUE(hiddenStill());
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    EXPECT_TRUE(qml.waitFor(shownTurning));
    // At the end, the spinner shows only while a page is on its way.
    list->setProperty("footerState", u"count"_s);
    EXPECT_TRUE(qml.waitFor(hiddenStill));
    list->setProperty("footerState", u"spinner"_s);
    EXPECT_TRUE(qml.waitFor(shownTurning));
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    EXPECT_TRUE(qml.waitFor(hiddenStill));
}

// A search box in the list's header keeps the keyboard while the rows it asks for arrive: no row
// is current, so none takes the focus from the box each time the list fills again.
TEST_F(KitGalleryTest, HeaderFieldKeepsTheKeyboardWhenRowsArrive)
{
    // A paged state answers a reload by resetting its rows, as this model does.
    QStringListModel rows({u"x"_s, u"y"_s});
    QmlSmoke::Options options{QSize(420, 600), {}};
    options.initialProperties = {{u"rows"_s, QVariant::fromValue(static_cast<QObject *>(&rows))}};
    ASSERT_TRUE(qml.loadSource(R"(import QtQuick
import Velto.Widgets

Item {
    required property var rows

    KitListView {
        objectName: "searchList"
        anchors.fill: parent
        model: rows
        headerContent: TextInput {
            objectName: "searchField"
            width: 200
            height: 30
        }
        delegate: Rectangle {
            width: 300
            height: 40
            activeFocusOnTab: true
        }
    }
}
)",
                               options));
    QQuickItem *list = qml.item(u"searchList"_s);
    ASSERT_NE(list, nullptr);
    QQuickItem *field = nullptr;
    ASSERT_TRUE(qml.waitFor([&] { return (field = qml.item(u"searchField"_s)) != nullptr; }));
    field->forceActiveFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field->hasActiveFocus());
    for (const QStringList &page :
         {QStringList{u"a"_s, u"b"_s, u"c"_s}, QStringList{}, QStringList{u"d"_s, u"e"_s}}) {
        rows.setStringList(page);
        ASSERT_TRUE(qml.waitFor([&] { return list->property("count").toInt() == page.size(); }));
        QTest::keyClick(qml.window(), Qt::Key_A);
        EXPECT_TRUE(field->hasActiveFocus()) << page.size();
    }
    EXPECT_EQ(field->property("text").toString(), u"aaa"_s);
}

// The kit's switch: Space and a click on the row toggle it and report it; the thumb stands at
// the track's end while on; the text wraps before the track, never under it; without text the
// switch is only its track.
TEST_F(KitGalleryTest, SwitchTogglesFromKeyboardAndPointerAndKeepsItsTextBesideTheTrack)
{
    ASSERT_TRUE(load(QSize(420, 800)));
    QQuickItem *row = qml.item(u"gallerySwitch"_s);
    ASSERT_NE(row, nullptr);
    // The focus ring scrolls the focused row into the window, where the pointer reaches it.
    row->forceActiveFocus(Qt::TabFocusReason);
    QQuickItem *track = QmlSmoke::findItem(row, u"kitSwitchTrack"_s);
    QQuickItem *thumb = QmlSmoke::findItem(row, u"kitSwitchThumb"_s);
    ASSERT_NE(track, nullptr);
    ASSERT_NE(thumb, nullptr);
    QSignalSpy toggled(row, SIGNAL(toggled()));
    EXPECT_FALSE(row->property("checked").toBool());

    QTest::keyClick(qml.window(), Qt::Key_Space);
    EXPECT_TRUE(row->property("checked").toBool());
    ASSERT_EVENTUALLY_EQ(thumb->x() + thumb->width() + (track->height() - thumb->height()) / 2,
                         track->width());

    // A click on the text toggles it as well.
    const auto onText = [&] {
        return row->mapToScene(QPointF(row->width() / 4, row->height() / 2));
    };
    ASSERT_EVENTUALLY_TRUE(onText().y() > 0 && onText().y() < qml.window()->height());
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, onText().toPoint());
    EXPECT_FALSE(row->property("checked").toBool());
    EXPECT_EQ(toggled.size(), 2);

    // The text's lines end before the track, with the switch's spacing between.
    const QRectF trackBox = track->mapRectToItem(row, track->boundingRect());
    EXPECT_NEAR(trackBox.right(), row->width() - row->property("rightPadding").toReal(), 0.5);
    for (QQuickItem *line : row->property("contentItem").value<QQuickItem *>()->childItems()) {
        const QRectF box = line->mapRectToItem(row, line->boundingRect());
        EXPECT_LE(box.right() + row->property("spacing").toReal(), trackBox.left() + 0.5);
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Pengingat harian"_s);
    EXPECT_TRUE(accessible->state().checkable);

    QQuickItem *bare = qml.item(u"galleryThemeSwitch"_s);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->implicitWidth(), 52);
}

// The kit's prompt: a required answer with a minimum stays open with the reason; the trimmed
// text is answered once; asked with a callback, Enter on one line confirms and the callback gets
// the text, while Escape answers nothing and calls nothing; a paragraph takes Enter as a line.
TEST_F(KitGalleryTest, PromptKeepsItsReasonThenAnswersTheTrimmedText)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QObject *prompt = qml.root()->property("prompt").value<QObject *>();
    ASSERT_NE(prompt, nullptr);
    QSignalSpy answered(prompt, SIGNAL(answered(QVariant)));
    QMetaObject::invokeMethod(prompt, "open");
    ASSERT_EVENTUALLY_TRUE(prompt->property("opened").toBool());
    QQuickItem *field = qml.item(u"promptField"_s);
    ASSERT_NE(field, nullptr);
    const struct
    {
        QString typed;
        QString error;
    } refused[] = {{u"   "_s, u"Wajib diisi"_s}, {u"  enamhu  "_s, u"Minimal 10 karakter"_s}};
    for (const auto &row : refused) {
        field->setProperty("text", row.typed);
        QMetaObject::invokeMethod(prompt, "confirm");
        EXPECT_EQ(qml.text(u"promptError"_s), row.error) << row.typed.toStdString();
        EXPECT_TRUE(prompt->property("visible").toBool());
    }
    field->setProperty("text", u" alasan yang cukup "_s);
    QMetaObject::invokeMethod(qml.item(u"promptOk"_s), "clicked");
    ASSERT_EVENTUALLY_TRUE(!prompt->property("visible").toBool());
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered[0][0].toString(), u"alasan yang cukup"_s);

    const auto typeText = [&](const char *text) {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(qml.window(), *c);
    };
    const auto ask = [&](int lines) {
        QQmlExpression expression(qmlContext(prompt), prompt,
                                  u"ask('Nama penanda', 'lama', 'mis. Keputusan', %1, "
                                  u"answer => objectName = 'jawab:' + answer)"_s.arg(lines));
        expression.evaluate();
        ASSERT_FALSE(expression.hasError()) << expression.error().toString().toStdString();
        ASSERT_EVENTUALLY_TRUE(prompt->property("opened").toBool());
    };
    prompt->setProperty("required", false);
    prompt->setProperty("minLength", 0);
    ask(1);
    EXPECT_EQ(field->property("text").toString(), u"lama"_s);
    EXPECT_EQ(field->property("selectedText").toString(), u"lama"_s);
    EXPECT_EQ(field->property("placeholderText").toString(), u"mis. Keputusan"_s);
    typeText("Keputusan anggaran");
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_EVENTUALLY_TRUE(!prompt->property("visible").toBool());
    EXPECT_EQ(prompt->objectName(), u"jawab:Keputusan anggaran"_s);

    prompt->setObjectName(u"galleryPrompt"_s);
    ask(1);
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_EVENTUALLY_TRUE(!prompt->property("visible").toBool());
    EXPECT_EQ(prompt->objectName(), u"galleryPrompt"_s);
    ASSERT_EQ(answered.size(), 3);
    EXPECT_EQ(answered[2][0].toString(), QString());

    ask(6);
    QQuickItem *area = qml.item(u"promptArea"_s);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_End);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    typeText("baris dua");
    EXPECT_TRUE(prompt->property("visible").toBool());
    QMetaObject::invokeMethod(qml.item(u"promptOk"_s), "clicked");
    ASSERT_EVENTUALLY_TRUE(!prompt->property("visible").toBool());
    EXPECT_EQ(prompt->objectName(), u"jawab:lama\nbaris dua"_s);
}

} // namespace

// A swiped row uncovers its end actions over the share of its width their number gives; each
// action carries its icon and label in its middle, and a press closes the row and runs it.
TEST_F(KitGalleryTest, SwipeActionsFillTheirPaneAndCloseTheRowWhenPressed)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QQuickItem *row = qml.item(u"gallerySwipeRow"_s);
    ASSERT_NE(row, nullptr);
    auto *swipe = row->property("swipe").value<QObject *>();
    ASSERT_NE(swipe, nullptr);
    QQmlExpression open(qmlContext(row), row, u"swipe.open(SwipeDelegate.Right)"_s);
    open.evaluate();
    ASSERT_FALSE(open.hasError()) << open.error().toString().toStdString();
    ASSERT_TRUE(qml.waitFor([&] { return swipe->property("complete").toBool(); }));

    auto *pane = swipe->property("rightItem").value<QQuickItem *>();
    ASSERT_NE(pane, nullptr);
    EXPECT_NEAR(pane->width(), row->width() * 0.44, 0.5);
    QList<QQuickItem *> buttons = pane->childItems();
    buttons.removeIf([](QQuickItem *item) { return item->objectName() != u"swipeAction"_s; });
    ASSERT_EQ(buttons.size(), 2);
    QQuickItem *read = nullptr;
    for (QQuickItem *button : buttons) {
        EXPECT_NEAR(button->width(), pane->width() / 2, 0.5);
        auto *holder = button->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->childItems().size(), 1);
        QQuickItem *content = holder->childItems().constFirst();
        const QRectF box = content->mapRectToItem(button, content->boundingRect());
        EXPECT_NEAR(box.center().y(), button->height() / 2, 1.0);
        auto *action = button->property("modelData").value<QObject *>();
        ASSERT_NE(action, nullptr);
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->text(QAccessible::Name), action->property("label").toString());
        EXPECT_EQ(element->childCount(), 0);
        if (action->property("label").toString() == u"Dibaca"_s)
            read = button;
    }
    ASSERT_NE(read, nullptr);
    QSignalSpy triggered(read->property("modelData").value<QObject *>(), SIGNAL(triggered()));
    ASSERT_TRUE(qml.click(read));
    EXPECT_EQ(triggered.size(), 1);
    EXPECT_TRUE(qml.waitFor([&] { return swipe->property("position").toReal() == 0.0; }));
}

// At a desk: a pointer drag opens the row as a finger does, and its actions are also in its
// right-click menu and behind the menu key and Shift+F10, each entry running its action.
TEST_F(KitGalleryTest, SwipeActionsAreReachedWithTheMouseAndTheKeyboard)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QQuickItem *row = qml.item(u"gallerySwipeRow"_s);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return row->isVisible() && row->width() > 0; }));
    auto *swipe = row->property("swipe").value<QObject *>();
    ASSERT_NE(swipe, nullptr);
    QQuickWindow *window = qml.window();

    // A plain click is still the row's own.
    QSignalSpy clicked(row, SIGNAL(clicked()));
    QTest::mouseClick(window, Qt::LeftButton, {},
                      row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    EXPECT_EQ(clicked.size(), 1);

    // Dragged to the left with the button held, the row follows and stays open.
    const QPoint start = row->mapToScene(QPointF(row->width() * 0.8, row->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(window, start - QPoint(int(row->width() * 0.05 * step), 0), 16);
    EXPECT_TRUE(qml.waitFor([&] { return swipe->property("position").toReal() < -0.3; }));
    QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(int(row->width() * 0.6), 0), 16);
    EXPECT_TRUE(qml.waitFor([&] { return swipe->property("complete").toBool(); }))
        << swipe->property("position").toReal();
    QQmlExpression close(qmlContext(row), row, u"swipe.close()"_s);
    close.evaluate();
    ASSERT_TRUE(qml.waitFor([&] { return swipe->property("position").toReal() == 0.0; }));

    const auto menuEntries = [&] {
        QStringList labels;
        QObject *menu = row->findChild<QObject *>(u"swipeRowMenu"_s);
        if (!menu || !menu->property("opened").toBool())
            return labels;
        for (const QVariant &entry : menu->property("entries").toList())
            labels << entry.toMap().value(u"label"_s).toString();
        return labels;
    };
    const QStringList both{u"Hapus"_s, u"Dibaca"_s};
    QList<QObject *> actions;
    for (const QVariant &action : row->property("allActions").toList())
        actions << action.value<QObject *>();
    ASSERT_EQ(actions.size(), 2);
    QSignalSpy removed(actions[0], SIGNAL(triggered()));
    QSignalSpy read(actions[1], SIGNAL(triggered()));

    // A right click offers the row's actions; choosing one runs it.
    QTest::mouseClick(window, Qt::RightButton, {},
                      row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    ASSERT_TRUE(qml.waitFor([&] { return menuEntries() == both; }))
        << menuEntries().join(u',').toStdString();
    qml.keepScreenshot(u"swipe_row_menu"_s);
    QQuickItem *entry = qml.item(u"kitMenu_1"_s);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(qml.click(entry));
    ASSERT_TRUE(qml.waitFor([&] { return read.size() == 1; }));
    EXPECT_EQ(removed.size(), 0);
    ASSERT_TRUE(
        qml.waitFor([&] { return row->findChild<QObject *>(u"swipeRowMenu"_s) == nullptr; }));

    // With the keyboard on the row: the menu key, then Shift+F10; Return takes the first entry.
    row->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(row->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Menu);
    ASSERT_TRUE(qml.waitFor([&] { return menuEntries() == both; }));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(
        qml.waitFor([&] { return row->findChild<QObject *>(u"swipeRowMenu"_s) == nullptr; }));
    EXPECT_EQ(removed.size() + read.size(), 1);
    row->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(qml.waitFor([&] { return menuEntries() == both; }));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(qml.waitFor([&] { return removed.size() == 1; }));
    EXPECT_EQ(read.size(), 1);

    // Return and Enter on the focused row press it, as Space does.
    ASSERT_TRUE(
        qml.waitFor([&] { return row->findChild<QObject *>(u"swipeRowMenu"_s) == nullptr; }));
    row->forceActiveFocus(Qt::TabFocusReason);
    clicked.clear();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(window, key);
    EXPECT_EQ(clicked.size(), 3);
}

// The loading placeholder is read out once, as "Memuat", and not card by card.
TEST_F(KitGalleryTest, SkeletonListIsOneElementReadAsMemuat)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QAccessibleInterface *list =
        QAccessible::queryAccessibleInterface(qml.item(u"gallerySkeletons"_s));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), u"Memuat"_s);
    EXPECT_EQ(list->childCount(), 0);
}

// A shortcut tile and a figure tile are each read out as one element, by their whole label; the
// texts they show are not read out again on their own.
TEST_F(KitGalleryTest, TilesAreReadOutOnceByTheirWholeLabel)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    struct Tile
    {
        const char16_t *name;
        QString label;
        QStringList shown;
    };
    const Tile tiles[] = {
        {u"galleryQuickAction", u"Surat, 3 baru"_s, {u"Surat"_s}},
        {u"galleryStatTile", u"Dokumen: 1.234.567"_s, {u"Dokumen"_s, u"1.234.567"_s}},
    };
    for (const Tile &tile : tiles) {
        QAccessibleInterface *element =
            QAccessible::queryAccessibleInterface(qml.item(QString::fromUtf16(tile.name)));
        ASSERT_NE(element, nullptr) << tile.label.toStdString();
        EXPECT_EQ(element->text(QAccessible::Name), tile.label);
        for (int i = 0; i < element->childCount(); ++i)
            EXPECT_FALSE(tile.shown.contains(element->child(i)->text(QAccessible::Name)))
                << tile.label.toStdString() << ": "
                << element->child(i)->text(QAccessible::Name).toStdString();
    }
}

// The shimmer sweeps while motion is allowed, and its band is gone once motion is reduced.
TEST_F(KitGalleryTest, SkeletonShimmerSweepsUnlessMotionIsReduced)
{
    ASSERT_TRUE(load(QSize(1280, 800)));
    QQuickItem *bar = qml.item(u"skeletonFirstBar"_s);
    ASSERT_NE(bar, nullptr);
    auto *band = bar->findChild<QQuickItem *>(u"skeletonBand"_s);
    ASSERT_NE(band, nullptr);
    const qreal start = band->x();
    EXPECT_TRUE(band->isVisible());
    EXPECT_TRUE(qml.waitFor([&] { return band->x() != start; }));

    velto::core::AppSettings::instance().setReduceMotion(true);
    EXPECT_FALSE(band->isVisible());
    velto::core::AppSettings::instance().setReduceMotion(false);
}
