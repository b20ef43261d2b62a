/*
 * Runs the stamp placement screen: it opens a PDF, then keeps one current placement that gestures
 * and sliders change. Setting the arguments starts an asynchronous open, which ends in setup or in
 * the failed phase. The rectangles are recalculated from the placement, the page size and the
 * canvas width on each read, so one changed signal refreshes them together. A pinch needs begin
 * before it and is ignored after end, whereas drags and sliders work at any time. The placement
 * given at opening is kept apart so that reset can restore it.
 */
#include "features/center/letters/stamp_placement_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json_variant.h"
#include "features/center/letters/letters_common.h"

#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

StampPlacementState::StampPlacementState(QObject *parent) : QObject(parent) {}

// There is no equality check, so assigning the same map opens the PDF again. The phase is
// announced as "opening" before the work starts.
void StampPlacementState::setArgs(const QVariantMap &args)
{
    m_args = args;
    m_phase = u"opening"_s;
    Q_EMIT changed();
    core::detach(open(args), lcLetters(), "stamp placement: open");
}

QCoro::Task<> StampPlacementState::open(QVariantMap args)
{
    QPointer<StampPlacementState> self(this);
    // Each opening takes its own number. If a second one starts while the first is still waiting,
    // m_openings is 2 when the first resumes with 1, and the first stops without touching the
    // screen. self has to be tested before m_openings, since a deleted object has no member to
    // read.
    const int generation = ++m_openings;
    std::optional<PdfPages> pages;
    QString failed = u"PDF tidak dapat dibuka."_s;
    try {
        pages = co_await openPdf(args.value(u"pdfPath"_s).toString());
    } catch (const std::exception &e) {
        // The reason in the reader's own words: missing, locked, refused or without a page.
        failed = core::friendlyError(e);
    }
    // Gone, or given other arguments meanwhile.
    if (!self || generation != m_openings)
        co_return;
    // On failure the pages, boxes and placement keep their earlier values; only the phase and the
    // failure map change.
    if (!pages) {
        m_phase = u"failed"_s;
        m_failure = {{u"kind"_s, 3},
                     {u"title"_s, QString()},
                     {u"message"_s, failed},
                     {u"button"_s, u"Coba lagi"_s}};
        Q_EMIT changed();
        co_return;
    }
    setup(std::move(*pages), core::fromVariant(args.value(u"signerBox"_s)),
          core::fromVariant(args.value(u"stamp"_s)),
          stamps::Placement::fromJson(core::fromVariant(args.value(u"initial"_s))));
}

void StampPlacementState::setup(PdfPages pages, core::Json signerBox, core::Json stamp,
                                stamps::Placement initial)
{
    m_pages = std::move(pages);
    // Anything but an object is replaced by an empty one, because the readers call value() on
    // these boxes and that throws on other JSON types. Missing sizes then fall back to their
    // defaults.
    m_signerBox = signerBox.is_object() ? std::move(signerBox) : core::Json::object();
    m_stamp = stamp.is_object() ? std::move(stamp) : core::Json::object();
    m_initial = initial;
    m_p = initial;
    m_phase = u"open"_s;
    Q_EMIT changed();
}

void StampPlacementState::setCanvasWidth(double width)
{
    // A zero width would make k() zero, and drag divides by it. The last usable width is kept
    // instead.
    if (width <= 0)
        return;
    m_canvasWidth = width;
    Q_EMIT changed();
}

int StampPlacementState::pageIndex() const
{
    // Turns the 1-based page into a valid 0-based index: page 9 of a 3-page PDF shows index 2, and
    // no pages gives 0. m_p.page itself is left alone, so result still returns the page it was
    // given.
    return std::clamp(m_p.page - 1, 0, std::max(0, m_pages.pageCount() - 1));
}

QSizeF StampPlacementState::pageMm() const
{
    return m_pages.pageMm(pageIndex());
}

QPointF StampPlacementState::window() const
{
    return stamps::canvasWindow(pageMm(), m_signerBox);
}

// The page is shifted so that the window's corner lands on the canvas origin. With a 360 pixel
// canvas k() is 3, and a window at (75, 215.25) mm puts an A4 page at (-225, -645.75), 630 x 891
// pixels large.
QRectF StampPlacementState::pageRect() const
{
    const QPointF w = window();
    const QSizeF mm = pageMm();
    return {-w.x() * k(), -w.y() * k(), mm.width() * k(), mm.height() * k()};
}

QRectF StampPlacementState::signerRect() const
{
    const QPointF w = window();
    const QSizeF mm = pageMm();
    const auto f = [this](const char *key) {
        return stamps::num(m_signerBox.value(key, core::Json()));
    };
    return {(f("x") / 100 * mm.width() - w.x()) * k(), (f("y") / 100 * mm.height() - w.y()) * k(),
            f("w") / 100 * mm.width() * k(), f("h") / 100 * mm.height() * k()};
}

// This is the box before turning; the angle is exposed separately through rotation.
QRectF StampPlacementState::stampRect() const
{
    const QPointF w = window();
    const QSizeF mm = pageMm();
    return {(m_p.x / 100 * mm.width() - w.x()) * k(), (m_p.y / 100 * mm.height() - w.y()) * k(),
            m_p.w / 100 * mm.width() * k(), m_p.h / 100 * mm.height() * k()};
}

double StampPlacementState::scale() const
{
    return stamps::scaleOf(m_p, pageMm(), stamps::num(m_stamp.value("width_mm", core::Json()), 40));
}

QString StampPlacementState::sizeLabel() const
{
    // Width alone is shown: a 40 mm stamp enlarged to 56 mm reads "Ukuran 140% · 56.0 mm".
    const double wMm = m_p.w / 100 * pageMm().width();
    return u"Ukuran %1% · %2 mm"_s.arg(std::lround(scale() * 100))
        .arg(QString::number(wMm, 'f', 1));
}

QString StampPlacementState::rotationLabel() const
{
    return u"Rotasi "_s + QString::number(m_p.rotation, 'f', 1) + u"°"_s;
}

void StampPlacementState::begin()
{
    Q_EMIT haptic(u"selection"_s);
    m_start = m_p;
}

void StampPlacementState::drag(double dx, double dy)
{
    // The step is added to the current placement, not to m_start, so dx and dy must be increments
    // since the last call.
    m_p = stamps::moved(m_p, dx, dy, k(), pageMm());
    Q_EMIT changed();
}

void StampPlacementState::pinch(double scaleFactor, double rotationDelta)
{
    if (!m_start)
        return;
    const double stampW = stamps::num(m_stamp.value("width_mm", core::Json()), 40);
    const double stampH = stamps::num(m_stamp.value("height_mm", core::Json()), 40);
    const double startScale = stamps::scaleOf(*m_start, pageMm(), stampW);
    // Scale and angle are measured from m_start because the arguments are totals for the gesture,
    // while the centre comes from m_p, so drags made during the same gesture survive. A start
    // scale of 1.2 with factor 1.5 asks for 1.8, which scaled limits to 1.4; a start angle of 20
    // plus 15 stops at 30.
    m_p = stamps::scaled(m_p, startScale * scaleFactor,
                         std::clamp(m_start->rotation + rotationDelta, -30.0, 30.0), pageMm(),
                         stampW, stampH);
    Q_EMIT changed();
}

void StampPlacementState::end()
{
    m_start.reset();
}

void StampPlacementState::setScaleValue(double scale)
{
    // The value is absolute, not a factor on the current size, and nullopt leaves the rotation as
    // it is.
    m_p = stamps::scaled(m_p, scale, std::nullopt, pageMm(),
                         stamps::num(m_stamp.value("width_mm", core::Json()), 40),
                         stamps::num(m_stamp.value("height_mm", core::Json()), 40));
    Q_EMIT changed();
}

void StampPlacementState::setRotationValue(double degrees)
{
    // Rounds to half degrees: 12.3 becomes 12.5. The limits are themselves half-degree steps, so
    // rounding cannot leave the range.
    m_p.rotation = std::round(std::clamp(degrees, -30.0, 30.0) * 2) / 2;
    Q_EMIT changed();
}

void StampPlacementState::reset()
{
    m_p = m_initial;
    Q_EMIT changed();
}

QVariantMap StampPlacementState::result() const
{
    // The keys match those Placement::fromJson reads, so this map can be given back as "initial".
    // Percentages are not rounded here.
    return {{u"page"_s, m_p.page}, {u"x"_s, m_p.x}, {u"y"_s, m_p.y},
            {u"w"_s, m_p.w},       {u"h"_s, m_p.h}, {u"rotation"_s, m_p.rotation}};
}

} // namespace velto::center::letters
