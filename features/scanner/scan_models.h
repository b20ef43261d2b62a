#pragma once

#include "features/pdf_tools/searchable_pdf.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace velto::scanner {

// A point; fractions of the image outside the corner detector, pixels inside it.
struct ScanPoint
{
    double x = 0;
    double y = 0;

    [[nodiscard]] QString toString() const;
    friend bool operator==(const ScanPoint &, const ScanPoint &) = default;
};

// The outline of a page, corners clockwise on screen starting top-left.
struct Quad
{
    ScanPoint topLeft;
    ScanPoint topRight;
    ScanPoint bottomRight;
    ScanPoint bottomLeft;

    [[nodiscard]] static Quad whole();
    [[nodiscard]] static Quad inset();

    [[nodiscard]] std::array<ScanPoint, 4> points() const;
    [[nodiscard]] double area() const;
    [[nodiscard]] bool isConvex() const;
    [[nodiscard]] Quad lerp(const Quad &other) const;
    [[nodiscard]] double maxDistance(const Quad &other) const;
    [[nodiscard]] Quad withPoint(int index, ScanPoint point) const;
    [[nodiscard]] QString toString() const;
    friend bool operator==(const Quad &, const Quad &) = default;
};

enum class ScanFilter { original, magic, bw, grayscale, inkSaver, photo };
enum class ScanMode { document, idCard, book, qr };
enum class ScanQuality { small, balanced, high };

[[nodiscard]] QString scanFilterLabel(ScanFilter filter);
[[nodiscard]] QString scanModeLabel(ScanMode mode);
[[nodiscard]] QString scanQualityLabel(ScanQuality quality);
[[nodiscard]] QString scanQualityDescription(ScanQuality quality);
[[nodiscard]] int scanQualityMaxSide(ScanQuality quality);
[[nodiscard]] int scanQualityJpeg(ScanQuality quality);
// The stored name of a quality ("small", "balanced", "high"), and back (balanced when unknown).
[[nodiscard]] QString scanQualityName(ScanQuality quality);
[[nodiscard]] ScanQuality scanQualityFromName(const QString &name);

// A text stamp on a page; position and width are fractions of the page.
struct ScanStamp
{
    QString kind;
    QString text;
    double x = 0;
    double y = 0;
    double size = 0.38;
    double angle = 0;
    quint32 color = 0xFFC62828;
};

struct ScanPageOptions
{
    Quad quad = Quad::whole();
    ScanFilter filter = ScanFilter::magic;
    bool composite = false;
};

// One page of a scan: the untouched photo plus the user's choices, and the rendering cache.
struct ScanPage
{
    explicit ScanPage(QString path, ScanPageOptions options = {});

    QString id;
    QString path;
    Quad quad;
    int turns = 0;
    ScanFilter filter = ScanFilter::magic;
    std::optional<QByteArray> processed;
    int width = 0;
    int height = 0;
    std::vector<pdf_tools::OcrBox> ocrWords;
    QString ocrText;
    bool ocrDone = false;
    std::vector<ScanStamp> stamps;
    bool composite = false;
    // Bumped by invalidate(): a rendering started before must not land on the changed page.
    quint64 generation = 0;

    // Drops the rendering and what was read from it; geometry, size and stamps stay.
    void invalidate();
};

// The output name of a scan from the user's pattern, at the given moment.
[[nodiscard]] QString applyScanName(const QString &pattern, const QString &docType, int pages,
                                    int seq, const QDateTime &at = QDateTime::currentDateTime());

} // namespace velto::scanner
