/*
 * Converts a video edit to and from the maps that views pass around, writes the JSON stored for
 * playback, and holds the rules for trimming, looping, covers and text overlays. The functions
 * keep no state: callers pass positions and ranges in seconds and get back a value, or nothing
 * when the request is refused. Maps read back are treated as loosely typed, so missing or
 * unreadable overlay numbers fall to defaults, while a result without a file is rejected whole.
 */
#include "features/editor/video_edit.h"

#include "core/format/formatters.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

namespace {

// Tells "no number" apart from zero: an absent key, a null or text that does not parse gives
// nothing, while 0 comes back as 0. Callers rely on this to apply a default only when there is
// really no value.
std::optional<double> videoEditNumber(const QVariant &value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    if (!value.isValid() || value.isNull() || !ok)
        return std::nullopt;
    return n;
}

} // namespace

double roundedTo(double value, int decimals)
{
    // Going through decimal text gives the double nearest to the short form, so 1.23456 at two
    // decimals is serialized as 1.23 without a tail of stray digits.
    return QString::number(value, 'f', decimals).toDouble();
}

QString videoClock(double seconds)
{
    // Rounding to tenths comes before the split, so a carry reaches the minutes: 59.96 becomes 600
    // tenths and shows as "1:00.0", never as "0:60.0".
    const qint64 t = std::llround(seconds * 10);
    return QString::number(t / 600) + u':' +
           QString::number((t / 10) % 60).rightJustified(2, u'0') + u'.' + QString::number(t % 10);
}

core::Json TextOverlay::toJson() const
{
    core::Json out = core::Json::object();
    out["text"] = text.toStdString();
    out["x"] = x;
    out["y"] = y;
    out["size"] = size;
    out["color"] = color.toStdString();
    if (background)
        out["background"] = background->toStdString();
    if (start)
        out["start"] = *start;
    if (end)
        out["end"] = *end;
    return out;
}

// Uses the same keys as toJson(), and fromVariant() reads them back, so a renamed key has to
// change in all three.
QVariantMap TextOverlay::toVariant() const
{
    QVariantMap out{
        {u"text"_s, text}, {u"x"_s, x}, {u"y"_s, y}, {u"size"_s, size}, {u"color"_s, color}};
    if (background)
        out.insert(u"background"_s, *background);
    if (start)
        out.insert(u"start"_s, *start);
    if (end)
        out.insert(u"end"_s, *end);
    return out;
}

TextOverlay TextOverlay::fromVariant(const QVariantMap &map)
{
    TextOverlay o;
    o.text = map.value(u"text"_s).toString();
    // An explicit 0 survives here; the centre position and size 26 apply only when no number can
    // be read. These defaults repeat the member initializers in the header and should stay equal
    // to them.
    o.x = videoEditNumber(map.value(u"x"_s)).value_or(0.5);
    o.y = videoEditNumber(map.value(u"y"_s)).value_or(0.5);
    o.size = videoEditNumber(map.value(u"size"_s)).value_or(26);
    o.color = map.value(u"color"_s, u"#ffffff"_s).toString();
    // A null counts as no background, which keeps the field unset rather than holding an empty
    // colour.
    if (const QVariant bg = map.value(u"background"_s); bg.isValid() && !bg.isNull())
        o.background = bg.toString();
    o.start = videoEditNumber(map.value(u"start"_s));
    o.end = videoEditNumber(map.value(u"end"_s));
    return o;
}

bool TextOverlay::visibleAt(double t) const
{
    // Both ends are inclusive, and an unset end leaves that side open: an overlay with neither is
    // shown throughout.
    return !(start && t < *start) && !(end && t > *end);
}

core::Json VideoEditResult::meta() const
{
    core::Json out = core::Json::object();
    // The two trim keys are written together even if one end moved. With a duration of 10, a range
    // of 0 to 9.9 is stored as trimStart 0 and trimEnd 9.9, while 0 to 9.97 counts as untrimmed.
    if (trimStart > 0.05 || trimEnd < duration - 0.05) {
        out["trimStart"] = roundedTo(trimStart, 2);
        out["trimEnd"] = roundedTo(trimEnd, 2);
    }
    if (muted)
        out["muted"] = true;
    out["coverAt"] = roundedTo(coverAt, 2);
    if (!overlays.empty()) {
        core::Json list = core::Json::array();
        for (const TextOverlay &o : overlays)
            list.push_back(o.toJson());
        out["overlays"] = std::move(list);
    }
    return out;
}

QVariantMap VideoEditResult::toVariant() const
{
    QVariantList list;
    for (const TextOverlay &o : overlays)
        list << o.toVariant();
    // An unset cover travels as a null value, which fromVariant() reads as an empty string and
    // turns back into unset.
    return {{u"file"_s, file},
            {u"duration"_s, duration},
            {u"trimStart"_s, trimStart},
            {u"trimEnd"_s, trimEnd},
            {u"muted"_s, muted},
            {u"coverAt"_s, coverAt},
            {u"cover"_s, cover ? QVariant(*cover) : QVariant()},
            {u"overlays"_s, list},
            {u"width"_s, width},
            {u"height"_s, height}};
}

std::optional<VideoEditResult> VideoEditResult::fromVariant(const QVariantMap &map)
{
    VideoEditResult r;
    r.file = map.value(u"file"_s).toString();
    if (r.file.isEmpty())
        return std::nullopt;
    r.duration = map.value(u"duration"_s).toDouble();
    r.trimStart = map.value(u"trimStart"_s).toDouble();
    r.trimEnd = map.value(u"trimEnd"_s).toDouble();
    r.muted = map.value(u"muted"_s).toBool();
    r.coverAt = map.value(u"coverAt"_s).toDouble();
    if (const QString cover = map.value(u"cover"_s).toString(); !cover.isEmpty())
        r.cover = cover;
    for (const QVariant &o : map.value(u"overlays"_s).toList())
        r.overlays.push_back(TextOverlay::fromVariant(o.toMap()));
    r.width = map.value(u"width"_s).toInt();
    r.height = map.value(u"height"_s).toInt();
    return r;
}

std::optional<TrimChange> proposeTrim(double start, double end, double s, double e, double duration,
                                      double coverAt, std::optional<double> maxSeconds)
{
    // The range slides instead of shrinking. With a limit of 10 and a range of 0 to 10, dragging
    // the end to 12 moves the start to 2. When both thumbs moved equally far, the start follows
    // the end.
    if (maxSeconds && e - s > *maxSeconds) {
        if (std::abs(s - start) > std::abs(e - end))
            e = s + *maxSeconds;
        else
            s = e - *maxSeconds;
    }
    if (e - s < 1.0)
        return std::nullopt;
    TrimChange change;
    change.seekTo = std::abs(s - start) > 0.01 ? s : e;
    // The upper bound is raised to at least 0 because std::clamp needs ordered bounds; a duration
    // that is not known yet could otherwise break that.
    change.start = std::clamp(s, 0.0, std::max(duration, 0.0));
    change.end = std::clamp(e, 0.0, std::max(duration, 0.0));
    // The cover must lie inside the kept range: a cover at 1 with a new range of 3 to 8 moves to
    // 3. It uses the already clamped ends, so this comes last.
    change.coverAt = std::clamp(coverAt, change.start, std::max(change.start, change.end));
    return change;
}

std::optional<double> loopBack(bool playing, double position, double start, double end)
{
    // Playback turns back 0.05 s before the end. The 0.3 s of slack before the start lets a seek
    // that lands slightly early play on instead of triggering another seek.
    if (playing && (position >= end - 0.05 || position < start - 0.3))
        return start;
    return std::nullopt;
}

bool playRestarts(double position, double start, double end)
{
    // The margin at the end is wider than in loopBack(): for a range of 2 to 8, pressing play at
    // 7.92 starts over rather than playing a sliver.
    return position < start || position >= end - 0.1;
}

bool isBlankFrame(const uchar *rgba, qsizetype bytes)
{
    if (!rgba || bytes <= 0)
        return true;
    // The step is a multiple of 4, so each sample begins at a red byte. A 1280 by 720 frame has
    // 921,600 pixels, giving a step of 460 pixels (1,840 bytes) and 2,004 samples; frames under
    // 4,000 pixels are read pixel by pixel.
    const qsizetype step = 4 * std::max<qsizetype>(1, (bytes / 4) / 2000);
    qsizetype samples = 0;
    qsizetype lit = 0;
    for (qsizetype p = 0; p + 2 < bytes; p += step) {
        ++samples;
        if (rgba[p] > 16 || rgba[p + 1] > 16 || rgba[p + 2] > 16)
            ++lit;
    }
    // One bright channel is enough to count as lit. With 2,004 samples the limit is 40.08, so 40
    // lit samples are still blank and 41 are not.
    return samples == 0 || static_cast<double>(lit) < 0.02 * static_cast<double>(samples);
}

std::optional<TextOverlay> overlayFromSheet(const QString &text, const QString &color, bool darkBox,
                                            double size, bool wholeVideo, qint64 positionMs,
                                            double x, double y)
{
    // Trimming comes before the cut, so leading spaces do not use up the 200 UTF-16 units.
    const QString trimmed = text.trimmed().left(200);
    if (trimmed.isEmpty())
        return std::nullopt;
    TextOverlay o;
    o.text = trimmed;
    o.x = x;
    o.y = y;
    o.size = static_cast<double>(std::llround(size));
    o.color = color;
    if (darkBox)
        o.background = u"#000000aa"_s;
    // For the whole video both times stay unset, which visibleAt() treats as always shown.
    // Otherwise 12,340 ms gives a start of 12.3 and an end of 15.3.
    if (!wholeVideo) {
        const double at = static_cast<double>(positionMs) / 1000.0;
        o.start = roundedTo(at, 1);
        o.end = roundedTo(at + 3, 1);
    }
    return o;
}

double draggedPosition(double value, double delta, double extent)
{
    // Pixels become a fraction of the frame: 36 pixels across 360 move 0.5 to 0.6. The minimum
    // extent of 1 avoids dividing by zero while the frame has no size.
    return std::clamp(value + delta / std::max(extent, 1.0), 0.05, 0.95);
}

QString videoFinishError(qint64 fileBytes, std::optional<double> maxSeconds, double start,
                         double end)
{
    // Size is checked first, so a file that breaks both rules reports only its size. A file of
    // exactly the limit passes.
    if (fileBytes > kVideoUploadLimit)
        return u"Video "_s + core::formatBytes(static_cast<double>(fileBytes)) +
               u" melebihi batas unggah 100 MB. Pilih video yang lebih pendek/kecil."_s;
    // The 0.4 s of tolerance absorbs small inaccuracies in the range: with a limit of 30, a range
    // of 30.3 s passes and one of 30.5 s does not.
    if (maxSeconds && end - start > *maxSeconds + 0.4)
        return u"Potong video menjadi maksimal "_s + QString::number(std::llround(*maxSeconds)) +
               u" detik"_s;
    return {};
}

} // namespace velto::editor
