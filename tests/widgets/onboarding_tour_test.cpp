/*
 * Checks which pages the onboarding tour has, how it is walked and how its view looks.
 * buildTourPages chooses pages from feature keys and the kind of user; OnboardingTour opens them,
 * keeps the position and records the tour as done in AppSettings. The tour object is process-wide,
 * so TourTest lends it settings of its own and closes it afterwards. The view tests load a host
 * window first, then call show, and let the closing animation finish before the QML engine is
 * destroyed.
 */
#include "widgets/onboarding_tour.h"

#include "core/settings/app_settings.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QFile>
#include <QQuickItem>

using namespace Qt::Literals::StringLiterals;
using velto::core::buildTourPages;
using velto::core::OnboardingTour;

namespace {

// Reduces the pages to their titles, so one comparison checks both which pages are there and their
// order.
QStringList titles(const QSet<QString> &keys, bool internal)
{
    QStringList out;
    for (const auto &page : buildTourPages(keys, internal))
        out << page.title;
    return out;
}

TEST(TourPages, DependOnTheUsersKindAndFeatures)
{
    const QString welcome = u"Selamat datang di Velto Duz"_s;
    const QString absen = u"Absen langsung dari Beranda"_s;
    const QString search = u"Beranda & Cari Semua"_s;
    const QString work = u"Tab Kerja: semua yang perlu tindakan"_s;
    const QString meet = u"Meeting sekarang"_s;
    const QString learn = u"Belajar & Asesmen Kearsipan"_s;
    const QString assistant = u"Resepsionis siap membantu"_s;
    // Has a key for each of the four optional pages, so a page absent below is left out because of
    // the user's kind, not a lacking key.
    const QSet<QString> all{u"absensi"_s, u"meet"_s, u"assessment"_s, u"assistant"_s};

    // The attendance page is for external users and the meeting page for internal ones, so the
    // same keys give six pages either way.
    EXPECT_EQ(titles(all, false), QStringList({welcome, absen, search, work, learn, assistant}));
    EXPECT_EQ(titles(all, true), QStringList({welcome, search, work, meet, learn, assistant}));
    // Either "meet" or "meet_now" is enough for the meeting page.
    EXPECT_EQ(titles({u"meet_now"_s}, true), QStringList({welcome, search, work, meet}));
    EXPECT_EQ(titles({}, false), QStringList({welcome, search, work}));
    EXPECT_EQ(titles({}, true), QStringList({welcome, search, work}));

    // The welcome and work texts follow the kind of user.
    EXPECT_TRUE(buildTourPages({}, true)[0].body.startsWith(u"Satu aplikasi"_s));
    EXPECT_TRUE(buildTourPages({}, false)[0].body.startsWith(u"Semua kebutuhan"_s));
}

class TourTest : public velto::test::EnvTest
{
protected:
    // The constructor body runs once the members exist, so the address handed over is that of a
    // finished object.
    TourTest() { velto::core::AppSettings::setInstance(&settings); }
    ~TourTest() override
    {
        // Closes the tour while the settings are still installed, then clears the pointer: the
        // settings member dies right after this body, and the shared pointer would dangle.
        OnboardingTour::instance().close();
        velto::core::AppSettings::setInstance(nullptr);
    }

    velto::core::AppSettings settings{nullptr};
    OnboardingTour &tour = OnboardingTour::instance();
};

TEST_F(TourTest, CountsAsDoneBeforeItShowsAndWalksItsPages)
{
    // No keys and an internal user give the three basic pages, hence "1 / 3" below.
    tour.show({}, true, u"u1"_s);
    // Recorded on show rather than at the end, so a tour left midway counts as done too, and for
    // this user id only.
    EXPECT_TRUE(settings.tourDone(u"u1"_s));
    EXPECT_FALSE(settings.tourDone(u"u2"_s));
    EXPECT_TRUE(tour.isOpen());
    EXPECT_EQ(tour.counter(), u"1 / 3"_s);
    EXPECT_FALSE(tour.previous()); // Left arrow on the first page is not handled
    tour.next();
    tour.next();
    EXPECT_TRUE(tour.isLast());
    EXPECT_EQ(tour.indicatorLabel(), u"Halaman 3 dari 3"_s);
    EXPECT_TRUE(tour.previous());
    // The index counts from 0 while the counter and label count from 1: index 1 is page 2 of 3.
    EXPECT_EQ(tour.index(), 1);
    tour.next();
    tour.next(); // Enter on the last page finishes
    EXPECT_FALSE(tour.isOpen());
}

TEST_F(TourTest, ViewShowsTheCounterSkipAndTheLastButton)
{
    // The tour covers a window: a small one holds it here.
    QFile host(env.path(u"TourHost.qml"_s));
    ASSERT_TRUE(host.open(QIODevice::WriteOnly));
    host.write("import QtQuick\nimport QtQuick.Controls\nimport Velto.Widgets\n"
               "ApplicationWindow { width: 900; height: 700; visible: true; "
               "OnboardingTourView {} }\n");
    host.close();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host.fileName())));
    // One key for an external user gives welcome, attendance, search and work: four pages, the
    // last at index 3.
    tour.show({u"absensi"_s}, false, u"u1"_s);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"tourNext"_s) != nullptr; }));
    EXPECT_EQ(qml.text(u"tourCounter"_s), u"1 / 4"_s);
    EXPECT_EQ(qml.text(u"tourNext"_s), u"Lanjut"_s);
    EXPECT_TRUE(qml.item(u"tourSkip"_s)->isVisible());
    qml.keepScreenshot(u"tour-first"_s);
    tour.setIndex(3);
    EXPECT_EQ(qml.text(u"tourNext"_s), u"Mulai pakai Velto Duz"_s);
    EXPECT_FALSE(qml.item(u"tourSkip"_s)->isVisible());
    tour.close();
    // As below: the closing animation ends before the page's engine does.
    EXPECT_TRUE(qml.waitFor([&] {
        const QQuickItem *shown = qml.item(u"tourCounter"_s);
        return !shown || !shown->isVisible();
    }));
    EXPECT_TRUE(qml.noWarnings());
}

// The header keeps the counter at the left and "Lewati" at the right edge, on a narrow window as
// on a wide one, the first time the tour shows in a run as at a replay.
TEST_F(TourTest, HeaderKeepsCounterAndSkipApartAtEveryWidth)
{
    // The second round shows the tour to a user already marked done by the first, so it also
    // stands for a replay: show does not refuse a finished tour.
    for (const int width : {420, 1280}) {
        SCOPED_TRACE(width);
        QFile host(env.path(u"TourHost%1.qml"_s.arg(width)));
        ASSERT_TRUE(host.open(QIODevice::WriteOnly));
        host.write(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Velto.Widgets\n"
                                  "ApplicationWindow { width: %1; height: 800; visible: true; "
                                  "OnboardingTourView {} }\n")
                       .arg(width)
                       .toUtf8());
        host.close();
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host.fileName())));
        tour.show({}, true, u"u1"_s);
        // Positions mean something only after layout, so wait for a real width and not just for
        // the item to exist.
        ASSERT_TRUE(qml.waitFor([&] {
            const QQuickItem *skip = qml.item(u"tourSkip"_s);
            return skip && skip->isVisible() && skip->width() > 0;
        }));
        const QQuickItem *counter = qml.item(u"tourCounter"_s);
        const QQuickItem *skip = qml.item(u"tourSkip"_s);
        const QRectF counterBox = counter->mapRectToScene(counter->boundingRect());
        const QRectF skipBox = skip->mapRectToScene(skip->boundingRect());
        // Uses the width the counter's text needs, not the item's own, which a layout may stretch
        // or squeeze.
        EXPECT_LE(counterBox.left() + counter->implicitWidth(), skipBox.left());
        // At 420 the right edge must lie beyond 315 and at 1280 beyond 960, yet still inside the
        // window.
        EXPECT_GT(skipBox.right(), width * 0.75);
        EXPECT_LE(skipBox.right(), width);
        if (width == 420)
            qml.keepScreenshot(u"tour-narrow"_s);
        tour.close();
        // The page's closing animation ends before its engine does: an animation still running
        // would write into the destroyed page.
        EXPECT_TRUE(qml.waitFor([&] {
            const QQuickItem *shown = qml.item(u"tourCounter"_s);
            return !shown || !shown->isVisible();
        }));
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace
