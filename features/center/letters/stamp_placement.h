#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velto::center {
class CenterApi;
}

// Company stamps while signing: who may use them, where a stamp lands by default beside the
// signer's box, and how the placement screen moves, scales and turns it.
namespace velto::center::letters::stamps {

// A number of a stamp record or placement: a number as it is, a text parsed, else fallback.
[[nodiscard]] double num(const core::Json &value, double fallback = 0);
[[nodiscard]] QString shapeLabel(const QString &shape);

// Where a stamp goes: page (1-based); x, w in percent of the page width; y, h in percent of the
// page height from the top left corner; rotation in degrees, clockwise.
struct Placement
{
    int page = 1;
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double rotation = 0;

    // The record with its six keys in order.
    [[nodiscard]] core::Json toJson() const;
    [[nodiscard]] static Placement fromJson(const core::Json &record);
    bool operator==(const Placement &) const = default;
};

// The default place of a stamp of a x b mm turned by rotation beside the signer's box S, on a
// page of pageMm (the opened PDF's page; A4 portrait when unknown): its centre 0.06 b below the
// middle of the box, towards its left third, kept 10 mm from every edge.
[[nodiscard]] Placement defaultPlacement(const core::Json &signerBox, double a, double b,
                                         double rotation, QSizeF pageMm = {210, 297});

// The stamp box scaled to s (0.6 .. 1.4) of its designed size about its centre; rotation, when
// given, in half degrees.
[[nodiscard]] Placement scaled(const Placement &p, double scale, std::optional<double> rotation,
                               QSizeF pageMm, double stampW, double stampH);
// The stamp box moved by (dx, dy) pixels at k pixels per millimetre, kept on the page.
[[nodiscard]] Placement moved(const Placement &p, double dx, double dy, double k, QSizeF pageMm);
// The scale of the box against the designed width.
[[nodiscard]] double scaleOf(const Placement &p, QSizeF pageMm, double stampW);
// The top left corner (mm) of the 120 x 74.4 mm window of the page around the signer's box.
[[nodiscard]] QPointF canvasWindow(QSizeF pageMm, const core::Json &signerBox);
constexpr double kWindowW = 120;
constexpr double kWindowH = 74.4;

// The stamp fields of the sign request, in order: none without a stamp; else stamp_id,
// stamp_confirmed and, with a placement, stamp_placement as JSON text.
[[nodiscard]] std::vector<std::pair<QString, QString>>
fields(const std::optional<core::Json> &stamp, bool confirmed,
       const std::optional<Placement> &placement);

[[nodiscard]] bool canUseStamps(const CenterApi &api);
[[nodiscard]] bool canManageStamps(const CenterApi &api);
// The active stamps the user may apply; none (and no request) without the right.
QCoro::Task<std::vector<core::Json>> loadUsableStamps(CenterApi &api);
// The server-rendered preview of a stamp (version 0: the latest).
[[nodiscard]] QString stampPreviewUrl(const CenterApi &api, const QString &id, int version = 0);

} // namespace velto::center::letters::stamps
