/*
 * Supplies the scanner's shared values: outline geometry, the texts and numbers behind each
 * setting, page identity and output names. The geometry functions rely on the clockwise corner
 * order of Quad::points(), so an index means the same corner throughout. The setting lookups are
 * plain switches with a fallback for values outside the enum. A ScanPage takes its id from a
 * process-wide counter, and its invalidate() discards derived data while raising a generation
 * number.
 */
#include "features/scanner/scan_models.h"

#include <QRegularExpression>

#include <atomic>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

namespace {
// Atomic, so pages created on different threads still get distinct ids. It starts again at zero
// with each run of the program, so ids are unique within one run and not across runs.
std::atomic<quint64> scanPageCounter{0};
}

QString ScanPoint::toString() const
{
    return u"("_s + QString::number(x, 'f', 3) + u", "_s + QString::number(y, 'f', 3) + u")"_s;
}

Quad Quad::whole()
{
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

Quad Quad::inset()
{
    return {{0.05, 0.05}, {0.95, 0.05}, {0.95, 0.95}, {0.05, 0.95}};
}

std::array<ScanPoint, 4> Quad::points() const
{
    return {topLeft, topRight, bottomRight, bottomLeft};
}

double Quad::area() const
{
    const auto p = points();
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        const ScanPoint &a = p[i];
        const ScanPoint &b = p[(i + 1) % 4];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::abs(sum / 2);
}

// Checks that the outline turns the same way at each of the four corners, which also rules out
// crossed sides. Either winding passes. Coinciding corners or three in a line give a turn near 0
// and fail.
bool Quad::isConvex() const
{
    const auto p = points();
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const ScanPoint &a = p[i];
        const ScanPoint &b = p[(i + 1) % 4];
        const ScanPoint &c = p[(i + 2) % 4];
        const double turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // Written so that a corner that is not a number fails too.
        if (!(std::abs(turn) >= 1e-9))
            return false;
        const int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

// Moves each corner a fixed 40 % of the way to the other outline: 0.1 towards 0.6 becomes 0.3.
// Repeated calls close in gradually, with about 8 % of the distance left after five.
Quad Quad::lerp(const Quad &other) const
{
    const auto mix = [](ScanPoint a, ScanPoint b) {
        return ScanPoint{a.x + (b.x - a.x) * 0.4, a.y + (b.y - a.y) * 0.4};
    };
    return {mix(topLeft, other.topLeft), mix(topRight, other.topRight),
            mix(bottomRight, other.bottomRight), mix(bottomLeft, other.bottomLeft)};
}

// Compares corners of equal index and returns the largest shift, so one corner that jumped isn't
// averaged away by three that stayed.
double Quad::maxDistance(const Quad &other) const
{
    const auto a = points();
    const auto b = other.points();
    double best = 0;
    for (int i = 0; i < 4; ++i)
        best = std::max(best, std::hypot(a[i].x - b[i].x, a[i].y - b[i].y));
    return best;
}

// Returns a changed copy and leaves this outline alone. The index follows points(); any other
// value, such as -1, gives an unchanged copy.
Quad Quad::withPoint(int index, ScanPoint point) const
{
    Quad q = *this;
    switch (index) {
    case 0:
        q.topLeft = point;
        break;
    case 1:
        q.topRight = point;
        break;
    case 2:
        q.bottomRight = point;
        break;
    case 3:
        q.bottomLeft = point;
        break;
    default:
        break;
    }
    return q;
}

QString Quad::toString() const
{
    return u"Quad("_s + topLeft.toString() + u", "_s + topRight.toString() + u", "_s +
           bottomRight.toString() + u", "_s + bottomLeft.toString() + u")"_s;
}

QString scanFilterLabel(ScanFilter filter)
{
    switch (filter) {
    case ScanFilter::original:
        return u"Asli"_s;
    case ScanFilter::magic:
        return u"Ajaib"_s;
    case ScanFilter::bw:
        return u"Hitam-putih"_s;
    case ScanFilter::grayscale:
        return u"Grayscale"_s;
    case ScanFilter::inkSaver:
        return u"Hemat tinta"_s;
    case ScanFilter::photo:
        return u"Foto"_s;
    }
    // Reached just for a value outside the enum. The switch has no default, so compilers can warn
    // when a new filter lacks a label.
    return {};
}

QString scanModeLabel(ScanMode mode)
{
    switch (mode) {
    case ScanMode::document:
        return u"Dokumen"_s;
    case ScanMode::idCard:
        return u"KTP/Kartu"_s;
    case ScanMode::book:
        return u"Buku"_s;
    case ScanMode::qr:
        return u"QR/Barcode"_s;
    }
    return {};
}

QString scanQualityLabel(ScanQuality quality)
{
    switch (quality) {
    case ScanQuality::small:
        return u"Kecil"_s;
    case ScanQuality::balanced:
        return u"Seimbang"_s;
    case ScanQuality::high:
        return u"Tinggi"_s;
    }
    return {};
}

QString scanQualityDescription(ScanQuality quality)
{
    switch (quality) {
    case ScanQuality::small:
        return u"Ringan untuk chat/email"_s;
    case ScanQuality::balanced:
        return u"Disarankan"_s;
    case ScanQuality::high:
        return u"Untuk arsip & cetak"_s;
    }
    return {};
}

int scanQualityMaxSide(ScanQuality quality)
{
    switch (quality) {
    case ScanQuality::small:
        return 1600;
    case ScanQuality::balanced:
        return 2200;
    case ScanQuality::high:
        return 3000;
    }
    // Same as the balanced case, so an unknown value is treated alike here, in scanQualityJpeg and
    // in scanQualityName.
    return 2200;
}

int scanQualityJpeg(ScanQuality quality)
{
    switch (quality) {
    case ScanQuality::small:
        return 70;
    case ScanQuality::balanced:
        return 80;
    case ScanQuality::high:
        return 90;
    }
    return 80;
}

QString scanQualityName(ScanQuality quality)
{
    switch (quality) {
    case ScanQuality::small:
        return u"small"_s;
    case ScanQuality::balanced:
        return u"balanced"_s;
    case ScanQuality::high:
        return u"high"_s;
    }
    return u"balanced"_s;
}

// The comparison is exact and case-sensitive, so "Small" or an empty string also ends up as
// balanced.
ScanQuality scanQualityFromName(const QString &name)
{
    if (name == u"small"_s)
        return ScanQuality::small;
    if (name == u"high"_s)
        return ScanQuality::high;
    return ScanQuality::balanced;
}

// The counter is raised before use, so the first page is "s1". Turns, size and recognised text
// keep their defaults from the struct.
ScanPage::ScanPage(QString path_, ScanPageOptions options)
    : id(u"s"_s + QString::number(++scanPageCounter)), path(std::move(path_)), quad(options.quad),
      filter(options.filter), composite(options.composite)
{}

void ScanPage::invalidate()
{
    processed.reset();
    ocrWords.clear();
    ocrText.clear();
    // Must be reset along with the words; otherwise the emptied lists would look like a finished
    // reading that found no text.
    ocrDone = false;
    ++generation;
}

QString applyScanName(const QString &pattern, const QString &docType, int pages, int seq,
                      const QDateTime &at)
{
    // Decided on the untouched pattern, before the placeholder is gone. One date followed by an
    // underscore switches all dates in the name to year-first order.
    const bool isoDate = pattern.contains(u"{tanggal}_"_s);
    QString out = pattern;
    // Placeholders are filled one after another, so one contained in docType is expanded by the
    // later steps too.
    out.replace(u"{jenis}"_s, docType);
    out.replace(u"{tanggal}"_s, at.toString(isoDate ? u"yyyy-MM-dd"_s : u"dd-MM-yyyy"_s));
    // The dot matters: a colon would be turned into a dash by the character filter below.
    out.replace(u"{jam}"_s, at.toString(u"HH.mm"_s));
    // Pads to three digits: 7 becomes "007", while 1234 stays as it is.
    out.replace(u"{nomor}"_s, QStringLiteral("%1").arg(seq, 3, 10, QLatin1Char('0')));
    out.replace(u"{halaman}"_s, QString::number(pages) + u" hal"_s);
    static const QRegularExpression forbidden(uR"([\\/:*?"<>|])"_s);
    // Runs after the placeholders are filled, so characters brought in by docType are replaced as
    // well: "A/B" becomes "A-B".
    out.replace(forbidden, u"-"_s);
    // Unicode white space too: a no-break space typed into the pattern is a space.
    static const QRegularExpression spaces(u"\\s+"_s,
                                           QRegularExpression::UseUnicodePropertiesOption);
    out.replace(spaces, u" "_s);
    // A pattern of nothing but white space ends up empty here.
    return out.trimmed();
}

} // namespace velto::scanner
