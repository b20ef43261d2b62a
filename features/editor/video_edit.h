#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace velto::editor {

// One text placed over a video. Positions are fractions of the frame (0.05 to 0.95 once
// dragged); the size is for a frame 360 logical pixels wide.
struct TextOverlay
{
    QString text;
    double x = 0.5;
    double y = 0.5;
    double size = 26;
    QString color = QStringLiteral("#ffffff");
    std::optional<QString> background;
    std::optional<double> start;
    std::optional<double> end;

    // The overlay as players read it, keys in their fixed order; the optional keys only when set.
    [[nodiscard]] core::Json toJson() const;
    [[nodiscard]] QVariantMap toVariant() const;
    [[nodiscard]] static TextOverlay fromVariant(const QVariantMap &map);
    // Shown at t seconds: not before its start, not after its end.
    [[nodiscard]] bool visibleAt(double t) const;
    bool operator==(const TextOverlay &) const = default;
};

// A video editor's answer: the unedited file and the edit data applied when it is played.
struct VideoEditResult
{
    QString file;
    double duration = 0;
    double trimStart = 0;
    double trimEnd = 0;
    bool muted = false;
    double coverAt = 0;
    std::optional<QString> cover;
    std::vector<TextOverlay> overlays;
    int width = 0;
    int height = 0;

    // The edit metadata stored with the post's media, keys in order: the trim only when the
    // range leaves out more than 0.05 s at either end, "muted" only when muted, "coverAt"
    // always, "overlays" only when there are any.
    [[nodiscard]] core::Json meta() const;
    [[nodiscard]] QVariantMap toVariant() const;
    // The map toVariant() made, as it comes back from a view or a route; nothing without a file.
    [[nodiscard]] static std::optional<VideoEditResult> fromVariant(const QVariantMap &map);
};

// The number written with the given decimals and read back, so it travels as a number.
[[nodiscard]] double roundedTo(double value, int decimals);
// "m:ss.t", from the time rounded to tenths: 0 → "0:00.0", 65.34 → "1:05.3".
[[nodiscard]] QString videoClock(double seconds);

// A proposed trim range, kept to the rules: a range longer than maxSeconds keeps its length
// with the other thumb following the one moved more, a range under one second is refused.
struct TrimChange
{
    double start = 0;
    double end = 0;
    double coverAt = 0;
    // Where the player goes: the thumb being moved.
    double seekTo = 0;
};
[[nodiscard]] std::optional<TrimChange> proposeTrim(double start, double end, double s, double e,
                                                    double duration, double coverAt,
                                                    std::optional<double> maxSeconds);
// During playback: the range start when the position has left the range, else nothing.
[[nodiscard]] std::optional<double> loopBack(bool playing, double position, double start,
                                             double end);
// Whether pressing play first goes back to the range start.
[[nodiscard]] bool playRestarts(double position, double start, double end);

// Whether RGBA bytes are a blank frame: fewer than 2 % of about 2,000 sampled pixels brighter
// than near-black (alpha ignored); no sample at all counts as blank.
[[nodiscard]] bool isBlankFrame(const uchar *rgba, qsizetype bytes);

// The overlay sheet's outcome as a fresh overlay: nothing when the trimmed text is empty. A
// timed overlay starts at the player's position and lasts three seconds.
[[nodiscard]] std::optional<TextOverlay> overlayFromSheet(const QString &text, const QString &color,
                                                          bool darkBox, double size,
                                                          bool wholeVideo, qint64 positionMs,
                                                          double x, double y);
// A position moved by a drag of delta pixels across a frame of extent pixels, kept inside.
[[nodiscard]] double draggedPosition(double value, double delta, double extent);

inline constexpr qint64 kVideoUploadLimit = 104'857'600;
inline constexpr int kMaxTextOverlays = 5;
// Why "Selesai" cannot finish yet, or empty when it can.
[[nodiscard]] QString videoFinishError(qint64 fileBytes, std::optional<double> maxSeconds,
                                       double start, double end);

} // namespace velto::editor
