#pragma once

#include "features/scanner/scan_models.h"
#include "features/scanner/scan_render.h"

#include <QByteArray>
#include <QCoroTask>

#include <memory>
#include <utility>
#include <vector>

namespace velto::scanner {

// The ID-card sheet: A4 at 200 pixels per inch with both sides of an ID-1 card one above the
// other.
inline constexpr int kIdSheetWidth = 1654;
inline constexpr int kIdSheetHeight = 2339;
inline constexpr int kIdCardWidth = 992;
inline constexpr int kIdCardHeight = 626;
inline constexpr int kIdCardLeft = 331;
inline constexpr int kIdCardTop = 234;
inline constexpr int kIdCardGap = 140;
// A card's rounded corner on the sheet: 3.18 mm of its 85.6 mm width.
inline constexpr double kIdCardCornerRadius = kIdCardWidth * 3.18 / 85.6;
inline constexpr int kScanModeJpeg = 88;
// How far into a book page (a share of its width or height) dark edge lines are cut away.
inline constexpr double kBookEdgeShare = 0.06;

// The gutter of an open book (the darkest vertical band near the middle) as a fraction of the
// width; 0.5 when there is none or the image cannot be read.
[[nodiscard]] double detectBookGutter(const QByteArray &bytes);
// The image without the dark lines (a desk, a shadow) along its edges, looked for within maxShare
// of each side.
[[nodiscard]] ScanRgb trimDarkEdges(const ScanRgb &rgb, double maxShare);
// The left and the right page of a spread as JPEGs.
[[nodiscard]] std::pair<QByteArray, QByteArray> splitBookPages(const QByteArray &bytes,
                                                               double gutter);
// The sheet holding the front and (when given) the back of a card, as JPEG.
[[nodiscard]] QByteArray composeIdCard(const QByteArray &front, const QByteArray &back);

// One rendered book page as two new combined pages, left first.
QCoro::Task<std::vector<std::unique_ptr<ScanPage>>> splitBookPage(ScanPage *page);
// Front and back as one new combined page.
QCoro::Task<std::unique_ptr<ScanPage>> composeIdPage(ScanPage *front, ScanPage *back);

} // namespace velto::scanner
