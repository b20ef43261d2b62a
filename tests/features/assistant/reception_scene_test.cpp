#include "features/assistant/desk/assistant_desk.h"
#include "features/assistant/desk/reception_painters.h"
#include "features/assistant/desk/reception_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;
using namespace velto::assistant;

namespace {

// Centre x, height and bottom of a figure's rectangle, in fractions of the scene.
struct Place
{
    double centreX, height, bottom;
};

void expectPlace(const QRectF &r, const Place &want, QSizeF size, const std::string &what)
{
    EXPECT_NEAR(r.center().x(), want.centreX * size.width(), 1e-9) << what;
    EXPECT_NEAR(r.height(), want.height, 1e-9) << what;
    EXPECT_NEAR(r.width(), 0.8 * want.height, 1e-9) << what;
    EXPECT_NEAR(r.bottom(), want.bottom, 1e-9) << what;
}

TEST(ReceptionLayout, RectanglesAndDrawOrderByCompanions)
{
    const QSizeF size(1000, 800);
    const double H = 800;
    struct Case
    {
        QStringList companions;
        std::vector<std::pair<QString, Place>> places;
        QStringList order;
    };
    const double active = 0.58 * H;
    const Case cases[] = {
        {{},
         {{u"tirsa"_s, {0.5, active, 0.73 * H - 0.712 * active + active}},
          {u"bramu"_s, {0.14, 0.2 * H, 0.385 * H}},
          {u"lenai"_s, {0.38, 0.2 * H, 0.385 * H}},
          {u"ekdan"_s, {0.62, 0.2 * H, 0.385 * H}},
          {u"jovra"_s, {0.86, 0.2 * H, 0.385 * H}}},
         {u"bramu"_s, u"lenai"_s, u"ekdan"_s, u"jovra"_s, u"tirsa"_s}},
        {{u"ekdan"_s},
         {{u"tirsa"_s, {0.36, active, 0.73 * H + 0.288 * active}},
          {u"ekdan"_s, {0.76, 0.52 * H, 0.73 * H + 0.3 * 0.52 * H}},
          {u"jovra"_s, {0.62, 0.2 * H, 0.385 * H}}},
         {u"bramu"_s, u"lenai"_s, u"jovra"_s, u"ekdan"_s, u"tirsa"_s}},
        {{u"lenai"_s, u"bramu"_s},
         {{u"tirsa"_s, {0.5, active, 0.73 * H + 0.288 * active}},
          {u"lenai"_s, {0.84, 0.46 * H, 0.73 * H + 0.3 * 0.46 * H}},
          {u"bramu"_s, {0.16, 0.46 * H, 0.73 * H + 0.3 * 0.46 * H}},
          {u"ekdan"_s, {0.14, 0.2 * H, 0.385 * H}},
          {u"jovra"_s, {0.38, 0.2 * H, 0.385 * H}}},
         {u"ekdan"_s, u"jovra"_s, u"bramu"_s, u"lenai"_s, u"tirsa"_s}},
    };
    for (const Case &c : cases) {
        const ReceptionCast cast{u"tirsa"_s, c.companions};
        EXPECT_EQ(receptionDrawOrder(cast), c.order);
        for (const auto &[id, place] : c.places)
            expectPlace(receptionRectFor(id, cast, size), place, size,
                        (id + u" with "_s + c.companions.join(u',')).toStdString());
    }
    // A narrow scene: the width limits the heights, the desk line still holds.
    const QSizeF narrow(300, 800);
    const QRectF front = receptionRectFor(u"tirsa"_s, {u"tirsa"_s, {}}, narrow);
    EXPECT_NEAR(front.height(), 1.05 * 300, 1e-9);
    EXPECT_NEAR(front.top(), 0.73 * 800 - 0.712 * 315, 1e-9);
    // Companions at their shares of a narrow width would reach past its edges: each slides in
    // just far enough to stand whole, keeping its height.
    for (const QStringList &companions : {QStringList{u"lenai"_s}, {u"lenai"_s, u"ekdan"_s}}) {
        const ReceptionCast cast{u"tirsa"_s, companions};
        for (const QString &id : companions) {
            const QRectF r = receptionRectFor(id, cast, QSizeF(420, 680));
            EXPECT_GE(r.left(), 0) << id.toStdString();
            EXPECT_LE(r.right(), 420) << id.toStdString();
            EXPECT_NEAR(r.height(), companions.size() == 1 ? 0.52 * 680 : 0.46 * 680, 1e-9);
        }
    }
    const QRectF right =
        receptionRectFor(u"lenai"_s, {u"tirsa"_s, {u"lenai"_s, u"ekdan"_s}}, QSizeF(420, 680));
    EXPECT_NEAR(right.right(), 420, 1e-9) << "the right-hand companion stands at the edge";
}

TEST(ReceptionLayout, WalksWhoseRectanglesChange)
{
    AssistantDesk desk;
    ReceptionLayout layout;
    layout.setDesk(&desk);
    layout.setActiveId(u"tirsa"_s);
    layout.setSize({1000, 800});
    layout.relayout();
    for (const QString &id : desk.ids()) {
        EXPECT_EQ(desk.controller(id)->background(), id != u"tirsa"_s) << id.toStdString();
        EXPECT_EQ(desk.controller(id)->walking(), 0) << "the first layout never walks";
    }
    layout.setActiveId(u"lenai"_s);
    layout.relayout();
    const std::pair<const char16_t *, bool> walks[] = {
        {u"lenai", true}, {u"tirsa", true}, {u"bramu", true}, {u"ekdan", false}, {u"jovra", false}};
    for (const auto &[id, walking] : walks) {
        AvatarController *c = desk.controller(QString::fromUtf16(id));
        EXPECT_EQ(c->walking(), walking ? 1.0 : 0.0) << QString::fromUtf16(id).toStdString();
        EXPECT_EQ(c->lookAt(), walking ? u"samping"_s : QString());
    }
    EXPECT_FALSE(desk.controller(u"lenai"_s)->background());
    EXPECT_TRUE(desk.controller(u"tirsa"_s)->background());

    // With reduced motion nobody walks, even on a resize.
    AssistantDesk still;
    ReceptionLayout quiet;
    quiet.setDesk(&still);
    quiet.setActiveId(u"tirsa"_s);
    quiet.setReduceMotion(true);
    quiet.setSize({1000, 800});
    quiet.relayout();
    quiet.setSize({600, 800});
    quiet.relayout();
    for (const QString &id : still.ids())
        EXPECT_EQ(still.controller(id)->walking(), 0);
}

TEST(AssistantDesk, CallGreetsAndTapStops)
{
    AssistantDesk desk;
    desk.setReduceMotion(true); // the greeting follows at once
    desk.callSpecialist(u"tirsa"_s);
    EXPECT_TRUE(desk.caption().isEmpty()) << "calling the active character does nothing";

    desk.callSpecialist(u"ekdan"_s);
    EXPECT_EQ(desk.activeId(), u"ekdan"_s);
    AvatarController *ekdan = desk.controller(u"ekdan"_s);
    EXPECT_EQ(ekdan->emotion(), u"senang"_s);
    ekdan->tick(1.0 / 60);
    EXPECT_EQ(ekdan->pose().gesture, u"melambai"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(desk.caption(), u"Selamat datang di VELTO. Saya Ekdan, pemandu Anda."_s);
    EXPECT_TRUE(ekdan->speaking());

    desk.stopSpeech();
    EXPECT_TRUE(desk.caption().isEmpty());
    EXPECT_FALSE(ekdan->speaking());
    desk.callSpecialist(u"nobody"_s);
    EXPECT_EQ(desk.activeId(), u"ekdan"_s);

    // A call overtaken by another before its greeting greets only the last one.
    desk.setReduceMotion(false);
    desk.callSpecialist(u"bramu"_s);
    desk.callSpecialist(u"jovra"_s);
    desk.setReduceMotion(true);
    EXPECT_TRUE(desk.caption().isEmpty());
    EXPECT_FALSE(desk.controller(u"bramu"_s)->speaking());
}

TEST(ReceptionPainters, LampOnlyInTheDarkAndParallaxMovesTheDesk)
{
    const QSizeF size(800, 600);
    const auto paintDesk = [&](bool dark, double parallax) {
        QImage img(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        paintReceptionDesk(p, size, parallax, QColor(0x6B, 0x3F, 0xA0), dark);
        return img;
    };
    // The lamp's head stands at (0.2W + 20, D - 50).
    const QPoint lampHead(180, static_cast<int>(0.73 * 600 - 50));
    EXPECT_GT(qAlpha(paintDesk(true, 0).pixel(lampHead)), 100);
    EXPECT_EQ(qAlpha(paintDesk(false, 0).pixel(lampHead)), 0);
    // The desk layer follows the whole parallax: the sign moves 10 px.
    const QImage still = paintDesk(false, 0);
    const QImage moved = paintDesk(false, 10);
    const int signY = static_cast<int>(0.73 * 600 + 46);
    EXPECT_EQ(still.pixel(340, signY), moved.pixel(350, signY));

    QImage lobby(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&lobby);
    paintLobby(p, size, 0, false);
    p.end();
    EXPECT_EQ(qAlpha(lobby.pixel(400, 590)), 255) << "the lobby fills the scene";
}

TEST(ReceptionPainters, TheKeptLayersPaintWhatTheRoomPaintsAndFollowTheTheme)
{
    const QSize size(640, 400);
    const QColor accent(0xC9, 0x9A, 0x5F);
    const auto blank = [&] {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        return img;
    };
    const auto differing = [](const QImage &a, const QImage &b) {
        int off = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb u = a.pixel(x, y);
                const QRgb v = b.pixel(x, y);
                off +=
                    std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                              std::abs(qBlue(u) - qBlue(v)), std::abs(qAlpha(u) - qAlpha(v))}) > 2
                        ? 1
                        : 0;
            }
        }
        return off;
    };
    ReceptionBackdrop lobby;
    ReceptionBackdrop desk;
    // Whole-pixel moves of every layer (depths 0.2, 0.35, 0.5 and 1 of 20), then back to none.
    for (const double parallax : {20.0, 0.0}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(parallax);
            SCOPED_TRACE(dark);
            QImage painted = blank();
            QImage kept = blank();
            {
                QPainter p(&painted);
                paintLobby(p, size, parallax, dark);
                paintReceptionDesk(p, size, parallax, accent, dark);
            }
            {
                QPainter p(&kept);
                lobby.paint(p, kLobbyLayers, size, parallax, {}, dark);
                desk.paint(p, kDeskLayers, size, parallax, accent, dark);
            }
            EXPECT_EQ(differing(painted, kept), 0);
        }
    }
    // A new accent reaches the kept desk.
    QImage before = blank();
    QImage after = blank();
    {
        QPainter p(&before);
        desk.paint(p, kDeskLayers, size, 0, accent, false);
    }
    {
        QPainter p(&after);
        desk.paint(p, kDeskLayers, size, 0, QColor(0x6B, 0x3F, 0xA0), false);
    }
    EXPECT_GT(differing(before, after), 100);
}

} // namespace
