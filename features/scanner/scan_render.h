#pragma once

#include "features/scanner/scan_models.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace velto::scanner {

// A decoded image: width × height pixels, three bytes each (R, G, B), rows packed.
struct ScanRgb
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// What a worker needs to render one page: only values, so it can be copied into the worker.
struct ScanProcessRequest
{
    QByteArray bytes;
    Quad quad = Quad::whole();
    int turns = 0;
    ScanFilter filter = ScanFilter::magic;
    int maxSide = 2200;
    int jpegQuality = 80;
};

// The page as JPEG at the request's size and quality; throws a readable message when the photo
// cannot be decoded or the corners are degenerate.
[[nodiscard]] QByteArray processScan(const ScanProcessRequest &request);
// A small JPEG for the filter choices.
[[nodiscard]] QByteArray previewScan(const ScanProcessRequest &request);
[[nodiscard]] QByteArray renderScan(const ScanProcessRequest &request, int maxSide, int quality);

// Throws "Gambar tidak dapat dibaca" when nothing can be decoded; EXIF orientation applied.
[[nodiscard]] ScanRgb scanDecode(const QByteArray &bytes);
[[nodiscard]] QByteArray scanEncode(const ScanRgb &rgb, int quality);
// RGBA bytes (alpha ignored) as JPEG.
[[nodiscard]] QByteArray scanEncodeRgba(const QByteArray &rgba, int width, int height, int quality);

[[nodiscard]] ScanRgb scanWarp(const ScanRgb &rgb, const Quad &quad, int outW, int outH);
[[nodiscard]] ScanRgb scanRotate(const ScanRgb &rgb, int turns);
[[nodiscard]] ScanRgb scanCrop(const ScanRgb &rgb, int fromX, int toX);
[[nodiscard]] ScanRgb scanBoxDownRgb(const ScanRgb &rgb, int factor);
void scanApplyFilter(ScanRgb &rgb, ScanFilter filter);

// Filter stages, exposed for the book and card modes and for tests.
void scanFlatten(std::vector<std::uint8_t> &buffer, int w, int h, int channels);
void scanGridFilter(std::vector<float> &grid, int gw, int gh, bool takeMax);
void scanLevels(std::vector<std::uint8_t> &buffer, double low, double high);
void scanSaturate(std::vector<std::uint8_t> &rgb, double factor);
void scanSharpen(std::vector<std::uint8_t> &rgb, int w, int h);
[[nodiscard]] std::vector<std::uint8_t> scanInkMask(const std::vector<std::uint8_t> &grey, int w,
                                                    int h, double k);
[[nodiscard]] std::vector<std::uint8_t> scanGray(const ScanRgb &rgb);
[[nodiscard]] std::vector<std::uint8_t> scanGrayToRgb(const std::vector<std::uint8_t> &grey);

} // namespace velto::scanner
