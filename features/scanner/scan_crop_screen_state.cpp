/*
 * Edits the four crop corners of a photo and its number of quarter turns, then hands both over
 * through applied(). Corners are kept as fractions of the photo, while grab() and drag() take
 * positions together with the view's size, so the view may change size between calls. start()
 * fills the state, grab() has to pick a corner before drag() can move it, and release() lets it
 * go.
 */
#include "features/scanner/scan_crop_screen_state.h"

#include "core/async.h"
#include "features/scanner/scan_pipeline.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

namespace {
Q_LOGGING_CATEGORY(lcScanCrop, "velto.scanner")
}

ScanCropScreenState::ScanCropScreenState(QObject *parent) : QObject(parent) {}

QVariantList ScanCropScreenState::quad() const
{
    QVariantList out;
    for (const ScanPoint &p : m_quad.points())
        out << p.x << p.y;
    return out;
}

QString ScanCropScreenState::turnNote() const
{
    return m_turns == 0
               ? QString()
               : u"Hasil diputar "_s + QString::number(m_turns * 90) + u"° searah jarum jam"_s;
}

void ScanCropScreenState::start(const QString &path, const QVariantList &quad, int turns)
{
    m_path = path;
    if (quad.size() == 8) {
        const auto at = [&](int i) {
            return ScanPoint{quad[i * 2].toDouble(), quad[i * 2 + 1].toDouble()};
        };
        m_quad = {at(0), at(1), at(2), at(3)};
    }
    // The mask keeps the count within 0 to 3 for negative input too: 5 becomes 1 and -1 becomes 3.
    m_turns = turns & 3;
    Q_EMIT changed();
}

void ScanCropScreenState::grab(double x, double y, double w, double h)
{
    m_active = -1;
    // Only a corner nearer than 48 is picked, and the nearest wins. In a 400 by 600 view the
    // corner (0.5, 0.5) lies at (200, 300), so a press at (230, 340) is 50 away and picks none.
    double best = 48;
    const auto pts = m_quad.points();
    for (int i = 0; i < 4; ++i) {
        const double d = std::hypot(pts[i].x * w - x, pts[i].y * h - y);
        if (d < best) {
            best = d;
            m_active = i;
        }
    }
    Q_EMIT changed();
}

void ScanCropScreenState::drag(double x, double y, double w, double h)
{
    if (m_active < 0 || w <= 0 || h <= 0)
        return;
    m_quad = m_quad.withPoint(m_active, {std::clamp(x / w, 0.0, 1.0), std::clamp(y / h, 0.0, 1.0)});
    Q_EMIT changed();
}

void ScanCropScreenState::release()
{
    m_active = -1;
    Q_EMIT changed();
}

void ScanCropScreenState::wholePhoto()
{
    m_quad = Quad::whole();
    Q_EMIT changed();
}

void ScanCropScreenState::turnLeft()
{
    // Three steps right equal one step left without going below zero: from 0 this gives 3, which
    // turnNote() shows as 270°.
    m_turns = (m_turns + 3) % 4;
    Q_EMIT changed();
}

void ScanCropScreenState::turnRight()
{
    m_turns = (m_turns + 1) % 4;
    Q_EMIT changed();
}

void ScanCropScreenState::autoDetect()
{
    if (!m_detecting)
        core::detach(detect(), lcScanCrop(), "crop detect");
}

QCoro::Task<> ScanCropScreenState::detect()
{
    QPointer<ScanCropScreenState> self(this);
    m_detecting = true;
    Q_EMIT changed();
    const std::optional<Quad> found = co_await detectOnPhoto(m_path);
    if (!self || m_closed)
        co_return;
    m_detecting = false;
    if (found)
        m_quad = *found;
    else
        Q_EMIT toast(u"Tepi dokumen tidak terdeteksi. Seret sudut secara manual."_s, false);
    Q_EMIT changed();
}

void ScanCropScreenState::apply()
{
    if (!m_quad.isConvex()) {
        Q_EMIT toast(u"Bentuk potongan tidak valid — sudut saling bersilangan."_s, true);
        return;
    }
    // A detection still under way must not move the corners after this.
    m_closed = true;
    Q_EMIT applied(quad(), m_turns);
}

} // namespace velto::scanner
