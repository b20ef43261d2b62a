/*
 * Turns one recorded activity, held as JSON, into a picture, a caption, a feed post, a public link
 * or a GPX file. The card's content is gathered first, with the private parts of the route cut
 * out, and one routine then draws it in a space 300 units wide; the exported image and the
 * on-screen preview both scale that space, so they share one layout. The studio reads its current
 * activity either from the detail or from a newer record that an action brought back. Its sharing
 * actions pass through one busy gate, so a second one is dropped while the first runs. The studio
 * can be destroyed during a co_await, so code that needs it afterwards checks a QPointer first.
 */
#include "features/activity/activity_share.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "core/theme/velto_theme.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_detail_state.h"
#include "features/activity/activity_display.h"
#include "features/activity/activity_models.h"
#include "features/mobility/mobility_logic.h"
#include "features/social/social_api.h"
#include "widgets/velto_one_app_state.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextLayout>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {
namespace {

Q_LOGGING_CATEGORY(lcShare, "velto.activity")

struct ShPalette
{
    // The gradient runs from the top left corner (from) to the bottom right one (to).
    QColor from;
    QColor to;
    // Colours the route line. A white accent also turns the brand name white.
    QColor accent;
};

// Indexed by the palette number, 0 to 3. The last entry is the pale one, and paintShareCard()
// picks dark ink for it by its index, so reordering the table means changing that test too.
const ShPalette kShPalettes[] = {
    {QColor(0x1C344F), QColor(0x0B1724), QColor(0xEA4A1F)},
    {QColor(0xEA4A1F), QColor(0x7A1F3D), QColor(Qt::white)},
    {QColor(0x1F8A5B), QColor(0x0B3B2A), QColor(0xFFD27A)},
    {QColor(0xF5F1EA), QColor(0xE6DCCB), QColor(0xEA4A1F)},
};

// The folder lives in a function static and is shared by all studios. While it is empty,
// saveImage() writes to the gallery.
QString &shPictures()
{
    static QString folder;
    return folder;
}

// Gives an empty text for a map that is not an object, a missing key or a null. Other values that
// are not strings come out as their JSON text, so an id sent as the number 42 reads "42".
QString shText(const core::Json &map, const char *key)
{
    if (!map.is_object())
        return {};
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

// The object check comes first because value() throws on any other JSON type.
double shNum(const core::Json &map, const char *key)
{
    return map.is_object() ? numberOf(map.value(key, core::Json())) : 0.0;
}

void shToast(const QString &text, bool bad)
{
    core::VeltoOneAppState::instance().showToast(text, bad);
}

// Pace and time are listed for every activity, distance and climb only when above zero, so the
// card has two to four figures.
QList<QPair<QString, QString>> shStats(const core::Json &a)
{
    const Sport sport = sportOf(shText(a, "sport"));
    const double distance = shNum(a, "distanceM");
    const double moving = shNum(a, "movingS");
    const double gain = shNum(a, "elevGain");
    const PrimaryPace pace = primaryPace(sport, moving, distance);
    QList<QPair<QString, QString>> out;
    if (distance > 0)
        out.append({u"Jarak"_s, fmtKmUnit(distance)});
    // A dash means there is no pace to show, and it stands without a unit.
    out.append({pace.label, pace.value == u"—"_s ? pace.value : pace.value + u' ' + pace.unit});
    out.append({u"Waktu"_s, fmtClock(moving)});
    if (gain > 0)
        out.append({u"Tanjakan"_s, fmtInt(gain) + u" m"_s});
    return out;
}

// The drawing of a text with an optional shadow (the sticker lies on any photo).
void shDrawText(QPainter &p, const QRectF &rect, int flags, const QString &text, const QColor &ink,
                bool shadow)
{
    if (shadow) {
        // Three offset copies at 60 % black (153 of 255) overlap into a soft edge. They are drawn
        // before the ink so that the text itself ends up on top.
        QColor black(0, 0, 0, 153);
        p.setPen(black);
        for (const QPointF offset : {QPointF(0, 1), QPointF(1, 1), QPointF(0, 2)})
            p.drawText(rect.translated(offset), flags, text);
    }
    p.setPen(ink);
    p.drawText(rect, flags, text);
}

} // namespace

// Every layout is 1080 pixels wide and only the height differs; renderShare() takes its scale from
// that width. The sticker leaves the switch and gets the square at the end.
QSize shareSize(ShareLayout layout)
{
    switch (layout) {
    case ShareLayout::Post:
        return {1080, 1350};
    case ShareLayout::Story:
        return {1080, 1920};
    case ShareLayout::Sticker:
        break;
    }
    return {1080, 1080};
}

QString shareLayoutName(ShareLayout layout)
{
    switch (layout) {
    case ShareLayout::Post:
        return u"post"_s;
    case ShareLayout::Story:
        return u"story"_s;
    case ShareLayout::Sticker:
        break;
    }
    return u"sticker"_s;
}

// The route is used exactly as handed in, so its private parts must already be gone; card() sees
// to that with sharedRoute(). An activity without a title is named after its sport.
ShareCard shareCardOf(const core::Json &activity, Route route)
{
    const Sport sport = sportOf(shText(activity, "sport"));
    const QString title = shText(activity, "title");
    return {title.isEmpty() ? sportLabel(sport) : title,
            core::formatDate(shText(activity, "startedAt"), true), sportGlyph(sport),
            std::move(route), shStats(activity)};
}

// Lays out from both ends: the header goes down from the top, the figures are measured up from the
// bottom, and the route gets the space between. Font sizes and margins are in the box's units,
// which suit a width of 300, so callers scale the painter rather than enlarge the box.
void paintShareCard(QPainter &p, QSizeF box, const ShareCard &card, ShareLayout layout, int palette)
{
    const bool sticker = layout == ShareLayout::Sticker;
    const ShPalette &pal = kShPalettes[std::clamp(palette, 0, 3)];
    const QColor ink =
        sticker ? QColor(Qt::white) : (palette == 3 ? QColor(0x0B1724) : QColor(Qt::white));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The sticker gets no background and keeps what is already under it, which is why its texts
    // are drawn with a shadow.
    if (!sticker) {
        QLinearGradient gradient(QPointF(0, 0), QPointF(box.width(), box.height()));
        gradient.setColorAt(0, pal.from);
        gradient.setColorAt(1, pal.to);
        p.fillRect(QRectF(QPointF(0, 0), box), gradient);
    }
    const double m = 18;
    const double w = box.width() - 2 * m;
    double y = m;
    QFont brand = QGuiApplication::font();
    brand.setPixelSize(12);
    brand.setWeight(QFont::Black);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(brand);
    // The palette with the white accent starts its gradient in this same orange, right where the
    // brand name stands, so the name has to be white there to be seen.
    const QColor brandInk =
        sticker || pal.accent == QColor(Qt::white) ? QColor(Qt::white) : QColor(0xEA4A1F);
    shDrawText(p, QRectF(m, y, w, 18), Qt::AlignLeft | Qt::AlignVCenter, u"VELTO"_s, brandInk,
               sticker);
    // The second word starts where the first one ends. The measured width includes the letter
    // spacing, and the gap comes from the space at the start of the second text.
    const double brandWidth = QFontMetricsF(brand).horizontalAdvance(u"VELTO"_s);
    QFont duz = QGuiApplication::font();
    duz.setPixelSize(12);
    duz.setWeight(QFont::DemiBold);
    p.setFont(duz);
    shDrawText(p, QRectF(m + brandWidth, y, w - brandWidth, 18), Qt::AlignLeft | Qt::AlignVCenter,
               u" Duz"_s, ink, sticker);
    QFont icon(core::VeltoTheme::iconFamily());
    icon.setPixelSize(18);
    p.setFont(icon);
    shDrawText(p, QRectF(m, y, w, 18), Qt::AlignRight | Qt::AlignVCenter, card.sportIcon, ink,
               sticker);
    y += 18;
    // The sticker carries neither title nor date, so its route starts higher up.
    if (!sticker) {
        y += 10;
        QFont title = QGuiApplication::font();
        title.setPixelSize(20);
        title.setWeight(QFont::Black);
        p.setFont(title);
        const QFontMetricsF fm(title);
        // Cuts the title to about two lines' worth of text. One average character is held back
        // because word wrap leaves some of the first line unused.
        const QString shown =
            fm.elidedText(card.title, Qt::ElideRight, w * 2 - fm.averageCharWidth());
        // boundingRect() measures with the painter's current font, so the title font must be set
        // before this. A one-line title takes just its own height, and the cap of 44 keeps a long
        // one from pushing the date and the route further down.
        const QRectF titleBox = p.boundingRect(QRectF(m, y, w, 2 * 22), Qt::TextWordWrap, shown);
        shDrawText(p, QRectF(m, y, w, std::min(titleBox.height(), 44.0)),
                   Qt::AlignLeft | Qt::TextWordWrap, shown, ink, false);
        y += std::min(titleBox.height(), 44.0);
        QFont when = QGuiApplication::font();
        when.setPixelSize(11);
        p.setFont(when);
        QColor soft = ink;
        soft.setAlphaF(0.7f);
        shDrawText(p, QRectF(m, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter, card.when, soft,
                   false);
        y += 16;
    }
    // The figures at the bottom, laid out first so the route takes what is left.
    QFont label = QGuiApplication::font();
    label.setPixelSize(9);
    label.setBold(true);
    label.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    label.setCapitalization(QFont::AllUppercase);
    QFont value = QGuiApplication::font();
    value.setPixelSize(19);
    value.setWeight(QFont::Black);

    // A label row of 12 with a value row of 22 below it.
    const double statHeight = 12 + 22;
    // Places are relative to the block of figures, each with the index of its figure. They can be
    // moved to their final position only when the number of lines, and so the top of the block, is
    // known.
    QList<QPair<QRectF, int>> places;
    double x = 0;
    int lines = 1;
    for (int i = 0; i < card.stats.size(); ++i) {
        const double width =
            std::max(QFontMetricsF(label).horizontalAdvance(card.stats[i].first.toUpper()),
                     QFontMetricsF(value).horizontalAdvance(card.stats[i].second));
        // Wraps when the next figure would pass the right edge. With w = 264 and widths 90, 90 and
        // 80, the figures start at 0, 108 and 216; 216 + 80 is 296, so the third opens a second
        // line. The test x > 0 keeps a figure wider than the card from leaving an empty line
        // before it.
        if (x > 0 && x + width > w) {
            x = 0;
            ++lines;
        }
        places.append({QRectF(x, (lines - 1) * (statHeight + 8), width, statHeight), i});
        x += width + 18;
    }
    const double statsHeight = lines * statHeight + (lines - 1) * 8;
    const double statsTop = box.height() - m - statsHeight;
    // Leaves 8 units free above and below the route. On a 300 by 300 sticker with two lines of
    // figures, statsTop is 300 - 18 - 76 = 206 and y is 36, so the route gets 206 - 36 - 16 = 154.
    // The max keeps the height from going negative when the texts fill the card.
    const QRectF routeBox(m, y + 8, w, std::max(0.0, statsTop - y - 16));
    if (!card.route.isEmpty()) {
        // paintRoute() is given a size but no position, so the origin is moved to the route's
        // corner and put back afterwards.
        p.save();
        p.translate(routeBox.topLeft());
        paintRoute(p, routeBox.size(), card.route, sticker ? QColor(Qt::white) : pal.accent, 5, 16,
                   sticker ? std::optional<QColor>(QColor(0, 0, 0, 102)) : std::nullopt);
        p.restore();
    } else {
        // Without a route, which is also the case when privacy rules hold it back, the sport's
        // icon fills the place at half strength.
        QFont big(core::VeltoTheme::iconFamily());
        big.setPixelSize(64);
        p.setFont(big);
        QColor soft = ink;
        soft.setAlphaF(0.5f);
        shDrawText(p, routeBox, Qt::AlignCenter, card.sportIcon, soft, sticker);
    }
    QColor labelInk = ink;
    labelInk.setAlphaF(0.75f);
    for (const auto &[rect, i] : places) {
        // The rows below are 40 units wider than measured, so a small difference between measuring
        // and drawing does not cut a text off.
        const QRectF at = rect.translated(m, statsTop);
        p.setFont(label);
        shDrawText(p, QRectF(at.left(), at.top(), at.width() + 40, 12),
                   Qt::AlignLeft | Qt::AlignVCenter, card.stats[i].first, labelInk, sticker);
        p.setFont(value);
        shDrawText(p, QRectF(at.left(), at.top() + 12, at.width() + 40, 22),
                   Qt::AlignLeft | Qt::AlignVCenter, card.stats[i].second, ink, sticker);
    }
    p.restore();
}

// Maps the 300 units to the picture's pixels: 1080 / 300 gives a scale of 3.6, so a post is 375
// units high and a sticker 300.
QImage renderShare(const ShareCard &card, ShareLayout layout, int palette)
{
    const QSize size = shareSize(layout);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the sticker paints no background over them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const double scale = size.width() / 300.0;
    painter.scale(scale, scale);
    paintShareCard(painter, QSizeF(300, size.height() / scale), card, layout, palette);
    painter.end();
    return image;
}

// Builds the title line, the figures and the fixed line, then the public link if there is one.
// feedCaption() takes the link out again by its exact text, so it must be added unchanged. Unlike
// on the card, a missing pace is left out rather than shown as a dash.
QString shareCaption(const core::Json &a)
{
    const Sport sport = sportOf(shText(a, "sport"));
    const QString title = shText(a, "title");
    const double distance = shNum(a, "distanceM");
    const double moving = shNum(a, "movingS");
    const PrimaryPace pace = primaryPace(sport, moving, distance);
    QStringList figures;
    if (distance > 0)
        figures << fmtKmUnit(distance);
    figures << fmtClock(moving);
    if (pace.value != u"—"_s)
        figures << pace.label + u' ' + pace.value + u' ' + pace.unit;
    QStringList lines{(title.isEmpty() ? sportLabel(sport) : title) + u" 💪"_s,
                      figures.join(u" · "_s), u"Direkam dengan Velto Duz #VELTObergerak"_s};
    if (const QString url = shText(a, "publicUrl"); !url.isEmpty())
        lines << url;
    return lines.join(u'\n');
}

// Characters outside the permitted set are dropped, not replaced, and each space becomes a hyphen:
// "Lari Pagi, 5 km!" gives "lari-pagi-5-km.gpx".
QString gpxFileName(const QString &title)
{
    QString name = title.isEmpty() ? u"aktivitas"_s : title;
    name.remove(QRegularExpression(u"[^A-Za-z0-9_\\- ]+"_s));
    name = name.trimmed().replace(u' ', u'-').toLower();
    return name + u".gpx"_s;
}

// Prefers the route the server has already cut for the public. Otherwise it cuts the full route
// here, which needs the privacy zones, and when they are unknown it returns no route rather than
// an uncut one.
Route sharedRoute(const core::Json &activity, const std::optional<core::Json> &zones)
{
    if (activity.is_object()) {
        const auto pub = activity.find("publicRoute");
        if (pub != activity.end() && !pub->is_null())
            return parseSegments(*pub);
    }
    // No value means the zones could not be read, which differs from an empty list: with an empty
    // list the route is still shown, less its two ends.
    if (!zones || !zones->is_array())
        return {};
    struct Zone
    {
        double lat, lng, radius;
    };
    QList<Zone> circles;
    for (const auto &z : *zones) {
        const auto lat = z.find("lat");
        const auto lng = z.find("lng");
        // A zone whose centre the client does not know cannot be cut out here: show no route.
        if (!z.is_object() || lat == z.end() || lng == z.end() || !lat->is_number() ||
            !lng->is_number())
            return {};
        // A negative radius would match nothing; raised to 0 it still covers the centre itself.
        circles.append({lat->get<double>(), lng->get<double>(),
                        std::max(numberOf(z.value("radiusM", core::Json())), 0.0)});
    }
    const Route own =
        activity.is_object() ? parseSegments(activity.value("route", core::Json())) : Route();
    // Distance along the whole route at each point, to cut the first and last 200 m.
    double total = 0;
    // Has the same shape as the route, so along[s][i] belongs to own[s][i]. The distances need a
    // pass of their own because the cut at the far end depends on the total.
    QList<QList<double>> along;
    QPointF previous;
    bool first = true;
    for (const auto &segment : own) {
        QList<double> marks;
        for (const QPointF &p : segment) {
            // Points hold the longitude in x and the latitude in y, while haversine() takes the
            // latitude first. Only the very first point of the route is skipped, so the gap
            // between two segments counts too: if one ends at 1000 m and the next begins 50 m
            // away, that one starts at 1050.
            if (!first)
                total += mobility::haversine(previous.y(), previous.x(), p.y(), p.x());
            first = false;
            previous = p;
            marks.append(total);
        }
        along.append(marks);
    }
    Route out;
    for (qsizetype s = 0; s < own.size(); ++s) {
        RouteSegment kept;
        for (qsizetype i = 0; i < own[s].size(); ++i) {
            const QPointF p = own[s][i];
            const double d = along[s][i];
            // On a route of 1000 m this keeps the points from 200 to 800 m. A route shorter than
            // 400 m disappears completely, since each of its points is within 200 m of one end.
            bool hidden = d < 200 || total - d < 200;
            for (const Zone &z : circles)
                hidden = hidden || mobility::haversine(z.lat, z.lng, p.y(), p.x()) <= z.radius;
            // A hidden point closes the current piece, so no line is drawn across the hidden
            // stretch. A piece of a single point is dropped because it makes no line.
            if (hidden) {
                if (kept.size() > 1)
                    out.append(kept);
                kept.clear();
                continue;
            }
            kept.append(p);
        }
        if (kept.size() > 1)
            out.append(kept);
    }
    return out;
}

// Starts reading the privacy zones at once. Until they arrive, and also if reading fails, only a
// route the server has cut itself can appear on the card. The lambda captures nothing and takes
// the studio as a parameter, because parameters live in the coroutine's frame while the lambda
// object is gone once the constructor returns.
ShareStudioState::ShareStudioState(QObject *parent) : QObject(parent)
{
    auto run = [](QPointer<ShareStudioState> self) -> QCoro::Task<> {
        std::optional<core::Json> zones;
        try {
            auto loading = ActivityApi::instance().settings();
            const core::Json answer = co_await std::move(loading);
            if (answer.is_object() && answer.contains("zones"))
                zones = answer["zones"];
        } catch (const std::exception &e) {
            qCWarning(lcShare) << "the privacy zones could not be read:" << e.what();
        }
        if (!self)
            co_return;
        // Set after a failure too, with no zones in it; sharedRoute() then keeps holding back the
        // uncut route. The signal makes a connected preview repaint.
        self->m_zones = std::move(zones);
        self->m_zonesRead = true;
        Q_EMIT self->changed();
    };
    core::detach(run(this), lcShare(), "read the privacy zones");
}

void ShareStudioState::setDetail(ActivityDetailState *detail)
{
    m_detail = detail;
    // The record belongs to the previous activity and would otherwise hide the new detail, as
    // activity() looks at it first.
    m_record.reset();
    Q_EMIT changed();
}

// A record brought back by an action wins over the detail, so a new link or feed post shows
// without the detail being loaded again. With neither, callers get an empty object and can still
// look up keys.
core::Json ShareStudioState::activity() const
{
    if (m_record)
        return *m_record;
    return m_detail ? m_detail->activity() : core::Json::object();
}

void ShareStudioState::setLayout(int layout)
{
    // An index out of range goes to the nearest end: 5 becomes 2, -1 becomes 0.
    m_layout = static_cast<ShareLayout>(std::clamp(layout, 0, 2));
    Q_EMIT changed();
}

void ShareStudioState::setPalette(int palette)
{
    m_palette = std::clamp(palette, 0, 3);
    Q_EMIT changed();
}

// Only a JSON true counts; a missing key, a number or a text reads as not mine.
bool ShareStudioState::isMine() const
{
    const core::Json a = activity();
    const auto it = a.find("mine");
    return it != a.end() && it->is_boolean() && it->get<bool>();
}

bool ShareStudioState::isPosted() const
{
    return !shText(activity(), "feedPostId").isEmpty();
}

QString ShareStudioState::publicUrl() const
{
    return shText(activity(), "publicUrl");
}

// Height divided by width: 1350 / 1080 = 1.25 for a post, 1 for a sticker.
double ShareStudioState::aspect() const
{
    const QSize size = shareSize(m_layout);
    return static_cast<double>(size.height()) / size.width();
}

// The link is the caption's last line, so removing it leaves a line break at the end, which the
// trimming takes away.
QString ShareStudioState::feedCaption() const
{
    QString caption = shareCaption(activity());
    if (const QString url = publicUrl(); !url.isEmpty())
        caption.remove(url);
    return caption.trimmed();
}

ShareCard ShareStudioState::card() const
{
    const core::Json a = activity();
    return shareCardOf(a, m_zonesRead ? sharedRoute(a, m_zones) : sharedRoute(a, std::nullopt));
}

void ShareStudioState::setPicturesFolder(const QString &folder)
{
    shPictures() = folder;
}

// An empty or unusable answer is ignored, so it cannot blank out the activity on show.
void ShareStudioState::take(core::Json record)
{
    if (record.is_object() && !record.empty()) {
        m_record = std::move(record);
        Q_EMIT changed();
    }
}

// Runs one action at a time. A call made while another is running is dropped without a message,
// not queued. Exceptions are caught inside the task, so the busy flag is cleared after a failed
// action as well as a successful one.
void ShareStudioState::run(const char *what, std::function<QCoro::Task<>()> action)
{
    if (m_busy)
        return;
    m_busy = true;
    Q_EMIT changed();
    // The action is passed by value so that it lives in this coroutine's frame. The actions are
    // coroutine lambdas that read their captures from that object after each suspension, so it has
    // to outlast them.
    auto task = [](QPointer<ShareStudioState> self,
                   std::function<QCoro::Task<>()> action) -> QCoro::Task<> {
        try {
            auto acting = action();
            co_await std::move(acting);
        } catch (const std::exception &e) {
            if (self)
                shToast(core::friendlyError(e), true);
        }
        if (!self)
            co_return;
        self->m_busy = false;
        Q_EMIT self->changed();
    };
    core::detach(task(this, std::move(action)), lcShare(), what);
}

// Card and palette are read, and the picture encoded, before the co_await, so the studio is not
// touched after it. PNG keeps the sticker's transparency, and the time in milliseconds gives
// repeated exports different names.
QCoro::Task<QString> ShareStudioState::file(ShareLayout layout) const
{
    const QImage image = renderShare(card(), layout, m_palette);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString name = u"velto-aktivitas-"_s + shareLayoutName(layout) + u'-' +
                         QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) +
                         u".png"_s;
    co_return co_await core::AppFiles::fromBytes(bytes, name);
}

// Layout and caption are fixed at the press, so changes made in the view while the picture is
// being written do not mix into it. The caption goes along only with the post layout.
void ShareStudioState::shareImage()
{
    const ShareLayout layout = m_layout;
    const QString caption = shareCaption(activity());
    run("share the picture", [this, layout, caption]() -> QCoro::Task<> {
        QPointer<ShareStudioState> self(this);
        auto making = file(layout);
        const QString path = co_await std::move(making);
        if (!self || path.isEmpty())
            co_return;
        auto sharing = core::AppFiles::shareTold({path}, {u"image/png"_s}, {},
                                                 layout == ShareLayout::Post ? caption : QString());
        const core::AppFiles::Told told = co_await std::move(sharing);
        if (!told.note.isEmpty())
            shToast(told.note, told.failed());
    });
}

void ShareStudioState::saveImage()
{
    const ShareLayout layout = m_layout;
    run("save the picture", [this, layout]() -> QCoro::Task<> {
        QPointer<ShareStudioState> self(this);
        auto making = file(layout);
        const QString path = co_await std::move(making);
        if (!self || path.isEmpty())
            co_return;
        bool saved = false;
        QString target;
        if (!shPictures().isEmpty()) {
            // A folder set for tests stands in for the user's shPictures.
            QDir().mkpath(shPictures());
            target = QDir(shPictures()).filePath(core::AppFiles::basename(path));
            // QFile::copy() does not overwrite: it returns false if the target exists, and the
            // user then gets the failure toast.
            saved = QFile::copy(path, target);
        } else {
            auto saving = core::AppFiles::saveToGallery(path, u"Velto Duz"_s);
            saved = co_await std::move(saving);
            target = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                         .filePath(u"Velto Duz/"_s + core::AppFiles::basename(path));
        }
        if (!self)
            co_return;
        // The saved path changes only on success, so after a failure it still names the last
        // picture that was stored.
        if (saved) {
            self->m_savedPath = target;
            Q_EMIT self->changed();
        }
        shToast(saved ? u"Tersimpan di galeri"_s : u"Gagal menyimpan"_s, !saved);
    });
}

// Uploads the picture, creates the post, then records the post's id on the activity. A failure in
// the first two steps ends in the error toast of run(). A failure in the third is only logged,
// because the post already exists by then and the success toast still holds.
void ShareStudioState::postFeed(const QString &caption)
{
    // A transparent sticker is never posted: it goes as the post format; a story goes with its
    // own size, so the feed shows it as it was made.
    const ShareLayout layout = m_layout == ShareLayout::Sticker ? ShareLayout::Post : m_layout;
    const QString id = shText(activity(), "id");
    const QString text = caption.trimmed();
    run("post to the feed", [this, layout, id, text]() -> QCoro::Task<> {
        QPointer<ShareStudioState> self(this);
        auto making = file(layout);
        const QString path = co_await std::move(making);
        if (!self || path.isEmpty())
            co_return;
        auto uploading = social::SocialApi::instance().upload(path, core::AppFiles::basename(path));
        const core::Json upload = co_await std::move(uploading);
        const QSize size = shareSize(layout);
        core::Json media = core::Json::object();
        media["attachmentId"] = shText(upload, "id").toStdString();
        media["type"] = "image";
        media["width"] = size.width();
        media["height"] = size.height();
        core::Json body = core::Json::object();
        body["kind"] = "post";
        body["caption"] = text.toStdString();
        body["audience"] = "internal";
        body["commentsEnabled"] = true;
        body["media"] = core::Json::array({media});
        auto creating = social::SocialApi::instance().create(body);
        const core::Json post = co_await std::move(creating);
        try {
            core::Json changes = core::Json::object();
            // The answer may hold the post under "post" or be the post itself; the fallback value
            // covers the second form.
            changes["feedPostId"] =
                shText(ActivityApi::obj(post.value("post", post)), "id").toStdString();
            auto updating = ActivityApi::instance().update(id, changes);
            core::Json record = co_await std::move(updating);
            if (self)
                self->take(std::move(record));
        } catch (const std::exception &e) {
            qCWarning(lcShare) << "the feed post was not recorded on the activity:" << e.what();
        }
        if (self)
            shToast(u"Diposting ke Feed VELTO"_s, false);
    });
}

// An existing link is copied again without asking the server; only an activity without one calls
// share().
void ShareStudioState::publicLink()
{
    const core::Json a = activity();
    const QString id = shText(a, "id");
    const QString existing = shText(a, "publicUrl");
    const QString title = shText(a, "title");
    run("make the public link", [this, id, existing, title, a]() -> QCoro::Task<> {
        QPointer<ShareStudioState> self(this);
        QString link = existing;
        if (link.isEmpty()) {
            auto sharing = ActivityApi::instance().share(id);
            const core::Json answer = co_await std::move(sharing);
            link = shText(answer, "url");
            core::Json record =
                ActivityApi::obj(ActivityApi::obj(answer).value("activity", core::Json()));
            // If the answer brings no activity, the copy taken at the press gets the new link, so
            // publicUrl() shows it all the same.
            if (record.empty()) {
                record = a;
                record["publicUrl"] = link.toStdString();
            }
            if (self)
                self->take(std::move(record));
        }
        if (!self)
            co_return;
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(link);
        shToast(u"Tautan disalin"_s, false);
        Q_UNUSED(title);
    });
}

// The link disappears from the view through the record the server sends back. take() ignores an
// empty answer, and the old link then stays on show.
void ShareStudioState::revoke()
{
    const QString id = shText(activity(), "id");
    run("revoke the public link", [this, id]() -> QCoro::Task<> {
        QPointer<ShareStudioState> self(this);
        auto unsharing = ActivityApi::instance().unshare(id);
        core::Json record = co_await std::move(unsharing);
        if (!self)
            co_return;
        self->take(std::move(record));
        shToast(u"Tautan publik dicabut"_s, false);
    });
}

// The action captures just the id and the file name and never goes back to the studio, so it needs
// no QPointer.
void ShareStudioState::gpx()
{
    const QString id = shText(activity(), "id");
    const QString name = gpxFileName(shText(activity(), "title"));
    run("export the GPX file", [id, name]() -> QCoro::Task<> {
        auto loading = ActivityApi::instance().gpx(id);
        const QByteArray bytes = co_await std::move(loading);
        auto saving = core::AppFiles::saveBytes(bytes, name, u"application/gpx+xml"_s);
        co_await std::move(saving);
    });
}

SharePreview::SharePreview(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SharePreview::setStudio(ShareStudioState *studio)
{
    // Without this the previous studio would go on triggering repaints of this item.
    if (m_studio)
        disconnect(m_studio, nullptr, this, nullptr);
    m_studio = studio;
    if (m_studio)
        connect(m_studio, &ShareStudioState::changed, this, [this] { update(); });
    Q_EMIT studioChanged();
    update();
}

// Draws the same 300 units as renderShare(), so an item 600 wide uses a scale of 2. The height
// comes from the item itself: the preview matches the exported picture only if the item keeps the
// ratio given by aspect().
void SharePreview::paint(QPainter *painter)
{
    if (!m_studio || width() <= 0)
        return;
    const double scale = width() / 300.0;
    painter->save();
    painter->scale(scale, scale);
    paintShareCard(*painter, QSizeF(300, height() / scale), m_studio->card(),
                   static_cast<ShareLayout>(m_studio->layout()), m_studio->palette());
    painter->restore();
}

} // namespace velto::activity

#include "moc_activity_share.cpp"
