/*
 * Holds the state of a story being composed, from the choice of a file to the finished upload.
 * Setters clamp or refuse values where a range or a set of choices applies, then emit one shared
 * change signal. Text and media mode share the same body, which is the story itself in one and the
 * caption in the other. Counting, picking, decorating and publishing run as detached coroutines
 * that hold a guarded pointer and leave the composer alone once it is gone. Publishing gathers
 * text, style, layout and trim into one JSON object, uploads the file if there is one, and then
 * creates the story with the attachment's id.
 */
#include "features/chat/stories/story_composer_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/stories/story_paint.h"
#include "features/chat/stories/story_style.h"
#include "features/studio/studio_routes.h"

#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

// headerText() spells the 15 out in its texts, so they must change along with this number.
constexpr int kComposerStoryLimit = 15;

// Rounds to one decimal by way of text: 12.3456 becomes 12.3.
double composerRounded(double value)
{
    return QString::number(value, 'f', 1).toDouble();
}

// The last run of 2 to 5 letters or digits after a final ".", else the kind's usual one.
QString uploadExtension(const QString &path, bool video)
{
    static const QRegularExpression ext(u"\\.([A-Za-z0-9]{2,5})$"_s);
    const auto match = ext.match(path);
    if (match.hasMatch())
        return match.captured(1).toLower();
    return video ? u"mp4"_s : u"jpg"_s;
}

// Brings a colour the CSS parser accepts to lower-case #rrggbb without its alpha; text it cannot
// read becomes white.
QString composerHex(const QString &text)
{
    const auto color = parseCssColor(text);
    return color ? color->name(QColor::HexRgb).toLower() : u"#ffffff"_s;
}

} // namespace

StoryComposerState::StoryComposerState(QObject *parent)
    : StoryComposerState(ChatApi::instance(), parent)
{}

StoryComposerState::StoryComposerState(ChatApi &api, QObject *parent) : QObject(parent), m_api(api)
{}

void StoryComposerState::setTextMode(bool on)
{
    // An unchanged mode is skipped because switchMode() also ends caption editing and may change
    // the open tool.
    if (on != m_textMode)
        switchMode(on);
}

void StoryComposerState::setBody(const QString &body)
{
    // The story text holds at most 2,000 characters.
    const QString capped = body.left(2000);
    // Compared after the cut, so typing on at the end of a full text emits nothing.
    if (capped == m_body)
        return;
    m_body = capped;
    Q_EMIT changed();
}

void StoryComposerState::setBackground(const QString &background)
{
    m_background = background;
    Q_EMIT changed();
}

void StoryComposerState::setFontFamily(const QString &family)
{
    if (!fonts().contains(family))
        return;
    m_fontFamily = family;
    Q_EMIT changed();
}

QString StoryComposerState::fontFace() const
{
    return storyFontFace(m_fontFamily);
}

QString StoryComposerState::fontFaceOf(const QString &storedName)
{
    return storyFontFace(storedName);
}

void StoryComposerState::setTextColor(const QString &color)
{
    setColor(color);
}

void StoryComposerState::setAlign(const QString &align)
{
    m_align = align == u"left"_s || align == u"right"_s ? align : u"center"_s;
    Q_EMIT changed();
}

void StoryComposerState::setTextSize(double size)
{
    m_textSize = std::clamp(size, 18.0, 72.0);
    Q_EMIT changed();
}

void StoryComposerState::setCaptionSize(double size)
{
    m_captionSize = std::clamp(size, 18.0, 72.0);
    Q_EMIT changed();
}

void StoryComposerState::setTextBg(const QString &textBg)
{
    if (textBg != u"blur"_s && textBg != u"solid"_s && textBg != u"none"_s)
        return;
    m_textBg = textBg;
    Q_EMIT changed();
}

void StoryComposerState::setTextBgColor(const QString &color)
{
    if (!parseCssColor(color))
        return;
    m_textBgColor = composerHex(color);
    Q_EMIT changed();
}

void StoryComposerState::setTool(const QString &tool)
{
    // Choosing the open tool again closes it; an empty string means that no tool is open.
    m_tool = tool == m_tool ? QString() : tool;
    Q_EMIT changed();
}

void StoryComposerState::setTrimStart(double start)
{
    m_trimStart = std::clamp(start, 0.0, maxStart());
    Q_EMIT changed();
}

QString StoryComposerState::headerText() const
{
    // Empty until beginTask() has counted the stories, and it stays empty when that request fails.
    if (!m_active)
        return u"Aktif selama 24 jam"_s;
    if (*m_active >= kComposerStoryLimit)
        return u"Batas 15 story aktif tercapai"_s;
    return u"Aktif selama 24 jam · %1/15"_s.arg(*m_active);
}

QString StoryComposerState::counterText() const
{
    // Shown from 1,601 on. The size counts UTF-16 units, so an emoji outside the basic plane
    // counts as two, just as it does for the cap in setBody().
    return m_body.size() > 1600 ? QString::number(m_body.size()) + u"/2000"_s : QString();
}

bool StoryComposerState::isDirty() const
{
    return !m_body.trimmed().isEmpty() || !m_filePath.isEmpty();
}

QString StoryComposerState::colorToHex(const QColor &color)
{
    // Masks off the alpha and pads to six digits, so pure blue gives "#0000ff" and not "#ff".
    return u"#%1"_s.arg(color.rgb() & 0xFFFFFF, 6, 16, QChar(u'0'));
}

void StoryComposerState::switchMode(bool text)
{
    m_textMode = text;
    m_editingCaption = false;
    // The background tool belongs to text mode: it opens by itself if no tool is open and closes
    // on the way to media mode, while other tools stay open. Body and file are kept, so changing
    // back and forth loses neither.
    if (text && m_tool.isEmpty())
        m_tool = u"background"_s;
    else if (!text && m_tool == u"background"_s)
        m_tool.clear();
    Q_EMIT changed();
}

void StoryComposerState::removeMedia()
{
    m_filePath.clear();
    m_mime.clear();
    m_video = false;
    m_videoLength = 0;
    Q_EMIT changed();
}

void StoryComposerState::startCaptionEdit()
{
    m_editingCaption = true;
    Q_EMIT changed();
}

void StoryComposerState::endCaptionEdit()
{
    if (!m_editingCaption)
        return;
    m_editingCaption = false;
    Q_EMIT changed();
}

void StoryComposerState::requestClose()
{
    // Dropped without a signal, so the composer is not asked to close in the middle of an upload.
    if (m_publishing)
        return;
    if (isDirty())
        Q_EMIT discardAsked();
    else
        Q_EMIT closeRequested();
}

void StoryComposerState::back()
{
    // The first step back leaves the caption editor; the next one asks to close.
    if (m_editingCaption)
        endCaptionEdit();
    else
        requestClose();
}

bool StoryComposerState::canPublish() const
{
    // An unknown count is taken as 0, so a slow or failed count does not block publishing.
    if (m_publishing || m_active.value_or(0) >= kComposerStoryLimit)
        return false;
    return m_textMode ? !m_body.trimmed().isEmpty() : !m_filePath.isEmpty();
}

QStringList StoryComposerState::colorPresets()
{
    return {u"#ffffff"_s, u"#0b1724"_s, u"#000000"_s, u"#ea4a1f"_s, u"#ff9b56"_s, u"#ffd43b"_s,
            u"#c99a5f"_s, u"#1f8a5b"_s, u"#0bb58e"_s, u"#2e6389"_s, u"#2456a5"_s, u"#6d3bd1"_s,
            u"#c35be8"_s, u"#ec5d7e"_s, u"#c1356f"_s, u"#8b1e3f"_s, u"#5f6368"_s, u"#d9dee5"_s};
}

QStringList StoryComposerState::gradients()
{
    return {
        u"linear-gradient(145deg,#08725f,#0bb58e)"_s, u"linear-gradient(145deg,#10243a,#2e6389)"_s,
        u"linear-gradient(145deg,#ef4b2f,#ff9b56)"_s, u"linear-gradient(145deg,#6d3bd1,#c35be8)"_s,
        u"linear-gradient(145deg,#202124,#5f6368)"_s, u"linear-gradient(145deg,#8b1e3f,#ec5d7e)"_s};
}

QStringList StoryComposerState::solids()
{
    return {u"#0B1724"_s, u"#EA4A1F"_s, u"#1F8A5B"_s, u"#2456A5"_s, u"#6B3FA0"_s,
            u"#C1356F"_s, u"#8F6535"_s, u"#0E7C86"_s, u"#111111"_s};
}

bool StoryComposerState::isLayoutMoved() const
{
    // These numbers must agree with StoryLayout{}, which resetLayout() assigns; otherwise a reset
    // layout would still read as moved.
    return m_caption.x != 0.5 || m_caption.y != 0.8 || m_caption.scale != 1 ||
           m_caption.rotation != 0;
}

int StoryComposerState::sizeReadout() const
{
    // A caption of size 24 at scale 1.5 reads 36, while publishTask() sends the unscaled 24 as
    // "fontSize".
    return int(std::lround(m_textMode ? m_textSize : m_captionSize * m_caption.scale));
}

double StoryComposerState::maxStart() const
{
    // The window has to end within the video and within its first 600 seconds: for a 700 second
    // video and a 30 second window the latest start is min(670, 570) = 570. A video shorter than
    // the window, or of unknown length, gives 0.
    return std::max(0.0, std::min(m_videoLength - m_trimLength, 600 - m_trimLength));
}

double StoryComposerState::lengthMax() const
{
    // The added 0.01 keeps the maximum above lengthMin() for a very short span, so the range does
    // not collapse.
    return std::max(lengthMin() + 0.01, std::min(trimSpan(), 30.0));
}

QString StoryComposerState::secs(double seconds)
{
    // The seconds are padded to four characters: 65.2 gives "1:05.2".
    const int minutes = int(seconds / 60);
    return QString::number(minutes) + u':' +
           QString::number(seconds - minutes * 60, 'f', 1).rightJustified(4, u'0');
}

QString StoryComposerState::trimHeader() const
{
    return secs(m_trimStart) + u" – "_s + secs(std::min(trimSpan(), m_trimStart + m_trimLength));
}

QString StoryComposerState::publishingText() const
{
    // publish() sets -1, and a text story stays there because it uploads nothing. At 1 the file
    // has been sent and the rest of the work is still under way.
    if (m_uploadProgress < 0)
        return u"Membagikan…"_s;
    if (m_uploadProgress >= 1)
        return u"Memproses…"_s;
    return u"Mengunggah %1%"_s.arg(std::lround(m_uploadProgress * 100));
}

void StoryComposerState::tapTrim(double fraction)
{
    // Centres the window on the tapped point: with a 100 second video and a 30 second window, a
    // tap at 0.5 starts at 35, and one at 0.05 gives -10, which is clamped to 0.
    m_trimStart = std::clamp(fraction * trimSpan() - m_trimLength / 2, 0.0, maxStart());
    Q_EMIT changed();
}

void StoryComposerState::dragTrim(double fraction)
{
    // The fraction is the movement since the last call, not a position, as it is added to the
    // current start.
    m_trimStart = std::clamp(m_trimStart + fraction * trimSpan(), 0.0, maxStart());
    Q_EMIT changed();
}

void StoryComposerState::setTrimLength(double length)
{
    m_trimLength = composerRounded(length);
    // Must follow the new length, on which maxStart() depends. In a 60 second video starting at
    // 50, a length of 20 moves the start back to 40.
    m_trimStart = std::clamp(m_trimStart, 0.0, maxStart());
    Q_EMIT changed();
}

void StoryComposerState::captionGestureStart(bool onCaption, int fingers)
{
    // One finger has to begin on the caption, two may begin anywhere; a blank caption cannot be
    // moved.
    m_capActive = !m_body.trimmed().isEmpty() && (fingers >= 2 || onCaption);
    if (m_capActive) {
        // Updates bring scale and rotation relative to the start of the gesture, so the starting
        // values are kept. Movement comes in steps and is added up instead.
        m_capStartScale = m_caption.scale;
        m_capStartRotation = m_caption.rotation;
        m_capRawX = m_caption.x;
    }
    Q_EMIT changed();
}

void StoryComposerState::captionGestureUpdate(double dx, double dy, double scale, double rotation,
                                              int fingers)
{
    if (!m_capActive)
        return;
    // The raw x goes on following the finger while the caption is held at the centre. From a raw
    // 0.51 a step of 0.01 gives 0.52 and lets go; added to the held 0.5 it would give 0.51, and
    // slow moves would never get away.
    m_capRawX = std::clamp(m_capRawX + dx, 0.02, 0.98);
    const bool held = std::abs(m_capRawX - 0.5) < 0.018;
    double raw = m_capStartRotation + rotation;
    // Brings the angle into -180 to 180 so that it can be compared with the snap angles: 200
    // becomes -160.
    while (raw > 180)
        raw -= 360;
    while (raw < -180)
        raw += 360;
    std::optional<double> snap;
    for (const double angle : {0.0, 90.0, -90.0, 180.0, -180.0}) {
        // Less than 4 degrees away snaps: 87 becomes 90, 86 stays as it is.
        if (std::abs(raw - angle) < 4) {
            snap = angle;
            break;
        }
    }
    // The selection click of a snap is left to the platform: the desktop has none.
    m_snappedX = held;
    m_snappedRotation = snap.has_value();
    m_caption.x = held ? 0.5 : m_capRawX;
    m_caption.y = std::clamp(m_caption.y + dy, 0.03, 0.97);
    // One finger moves the caption without scaling or turning it. A snap to -180 is stored as 180,
    // which is the same turn.
    if (fingers >= 2) {
        m_caption.scale = std::clamp(m_capStartScale * scale, 0.3, 4.0);
        m_caption.rotation = snap ? (std::abs(*snap) == 180 ? 180 : *snap) : raw;
    }
    Q_EMIT changed();
}

void StoryComposerState::captionGestureEnd()
{
    if (!m_capActive)
        return;
    m_capActive = false;
    m_snappedX = false;
    m_snappedRotation = false;
    Q_EMIT changed();
}

void StoryComposerState::resetLayout()
{
    m_caption = StoryLayout{};
    Q_EMIT changed();
}

void StoryComposerState::cycleAlign()
{
    m_align = m_align == u"left"_s ? u"center"_s : m_align == u"center"_s ? u"right"_s : u"left"_s;
    Q_EMIT changed();
}

void StoryComposerState::setColor(const QString &color)
{
    const auto parsed = parseCssColor(color);
    if (!parsed)
        return;
    m_textColor = colorToHex(*parsed);
    m_hexText = m_textColor.mid(1);
    Q_EMIT changed();
}

void StoryComposerState::typeHex(const QString &digits)
{
    // Keeps the digits just as typed, and the colour follows once there are six that parse. Going
    // through setColor() would rewrite the text under the user's hands, for instance "FF00AA" to
    // "ff00aa".
    m_hexText = digits;
    if (digits.size() == 6) {
        if (const auto parsed = parseCssColor(u"#"_s + digits))
            m_textColor = colorToHex(*parsed);
    }
    Q_EMIT changed();
}

void StoryComposerState::chooseTextBgColor(const QString &color)
{
    const auto box = parseCssColor(color);
    if (!box)
        return;
    m_textBgColor = colorToHex(*box);
    Q_EMIT changed();
    // The text colour is replaced just when it equals the box colour and would vanish in it; any
    // other choice is left alone.
    if (m_textColor != m_textBgColor)
        return;
    // Relative luminance of the sRGB box colour: text on a light box turns black, else white.
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Mid grey #808080 comes to about 0.22 and so gets white text.
    const double luminance = 0.2126 * linear(box->redF()) + 0.7152 * linear(box->greenF()) +
                             0.0722 * linear(box->blueF());
    setColor(luminance > 0.5 ? u"#000000"_s : u"#ffffff"_s);
}

void StoryComposerState::decoratePhoto()
{
    if (m_filePath.isEmpty() || m_video || m_decorating)
        return;
    endCaptionEdit();
    // Set before the task starts, so a second call is turned away until the studio has returned.
    m_decorating = true;
    Q_EMIT changed();
    core::detach(decorateTask(), lcChat(), "story decorate");
}

QCoro::Task<> StoryComposerState::decorateTask()
{
    const QPointer<StoryComposerState> self(this);
    const QString path = m_filePath;
    std::optional<studio::PhotoStudioResult> result;
    try {
        result =
            co_await studio::PhotoStudio::instance().open(path, studio::PhotoStudioMode::Decorate);
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "story decorate failed:" << e.what();
    }
    if (!self)
        co_return;
    // Cleared after a result, a failure or an unedited return alike, since decoratePhoto() refuses
    // to run while it is set.
    m_decorating = false;
    if (result && result->edited && !result->path.isEmpty()) {
        m_filePath = result->path;
        m_mime = result->png ? u"image/png"_s : u"image/jpeg"_s;
    }
    Q_EMIT changed();
}

QStringList StoryComposerState::fonts() const
{
    return {u"Inter"_s, u"Manrope"_s, u"Georgia"_s, u"Courier New"_s, u"Trebuchet MS"_s};
}

bool StoryComposerState::looksVideo(const QString &path, const QString &mime)
{
    // The MIME type decides when it names a video or an image; the file name is consulted for
    // other or empty types.
    if (mime.startsWith(u"video/"_s))
        return true;
    if (mime.startsWith(u"image/"_s))
        return false;
    static const QRegularExpression videoName(u"\\.(mp4|mov|m4v|3gp|3gpp|webm|mkv|avi)$"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    return videoName.match(path).hasMatch();
}

void StoryComposerState::begin(bool text, const QString &initialPath, const QString &initialText)
{
    // Text that comes with a file is its caption, so text by itself selects text mode just when
    // there is no path.
    setTextMode(text || (!initialText.isNull() && initialText.trimmed().size() > 0 &&
                         initialPath.isEmpty()));
    // Set outright, because setTextMode() does nothing when the mode is already right and would
    // leave an earlier tool open.
    m_tool = m_textMode ? u"background"_s : QString();
    const QString trimmed = initialText.trimmed();
    if (!trimmed.isEmpty())
        m_body = trimmed.left(700);
    Q_EMIT changed();
    // Comes after the mode is chosen: an accepted file switches to media mode itself, while a
    // refused one leaves the mode set above.
    if (!initialPath.isEmpty())
        setFile(initialPath);
    core::detach(beginTask(), lcChat(), "story composer count");
}

QCoro::Task<> StoryComposerState::beginTask()
{
    const QPointer<StoryComposerState> self(this);
    ChatApi &api = m_api;
    const std::vector<core::Json> stories = co_await api.stories();
    // Without the own id the user's stories cannot be told from others, so the count stays unknown
    // instead of becoming 0.
    if (!self || !api.myId())
        co_return;
    m_active = int(std::count_if(stories.begin(), stories.end(), [&api](const core::Json &s) {
        return core::stringMember(s, "userId") == *api.myId();
    }));
    Q_EMIT changed();
}

void StoryComposerState::setFile(const QString &path)
{
    const QFileInfo info(path);
    // A length that cannot be read says nothing about the file: it is refused, not taken as 0.
    if (!info.isFile() || !info.isReadable()) {
        m_error = u"Berkas tidak dapat dibaca."_s;
        Q_EMIT changed();
        return;
    }
    if (info.size() > kMaxBytes) {
        m_error = u"Ukuran maksimum 100 MB. Pilih video yang lebih pendek."_s;
        Q_EMIT changed();
        return;
    }
    // Nothing has been assigned up to here but the error, so a refused file leaves the earlier one
    // and its trim in place.
    m_filePath = info.absoluteFilePath();
    m_mime = core::AppFiles::mimeOf(path);
    m_video = looksVideo(path, m_mime);
    m_textMode = false;
    m_editingCaption = false;
    m_error.clear();
    // Unknown until videoLoaded(); maxStart() is 0 until then, so the trim window cannot be moved.
    m_videoLength = 0;
    m_trimStart = 0;
    m_trimLength = 30;
    if (m_tool == u"background"_s)
        m_tool.clear();
    Q_EMIT changed();
}

void StoryComposerState::videoLoaded(qint64 durationMs)
{
    if (!m_video)
        return;
    const double d = double(durationMs) / 1000;
    // A length of 0 or less is taken as 30 seconds. The window then covers the video up to 30
    // seconds: 12 gives 12, and 0.4 gives the minimum of 1.
    m_videoLength = d > 0 ? d : 30;
    m_trimLength = std::clamp(m_videoLength, 1.0, 30.0);
    Q_EMIT changed();
}

void StoryComposerState::videoFailed()
{
    m_error = u"Video story tidak dapat dibaca."_s;
    Q_EMIT changed();
}

qint64 StoryComposerState::loopSeek(qint64 positionMs, bool ended) const
{
    const double s = m_trimStart;
    // The result is the position to seek to in milliseconds, or -1 to play on. The window ends
    // 0.05 seconds early, and half a second of slack before its start keeps a seek that lands a
    // little early from causing another. With start 10 and length 5, 14.96 gives 10000, 9.7 gives
    // -1 and 9.4 gives 10000.
    const double e = s + m_trimLength - 0.05;
    const double p = double(positionMs) / 1000;
    if (ended || p >= e || p < s - 0.5)
        return qint64(std::round(s * 1000));
    return -1;
}

void StoryComposerState::applyHue(double hue)
{
    const QColor current(m_textColor);
    // White, black and greys would show no change of hue, so saturation is raised to at least 0.75
    // and lightness is held between 0.25 and 0.75.
    const double s = std::max(double(current.hslSaturationF()), 0.75);
    const double l = std::clamp(double(current.lightnessF()), 0.25, 0.75);
    setColor(QColor::fromHslF(float(std::clamp(hue, 0.0, 359.9) / 360), float(s), float(l)).name());
}

void StoryComposerState::applyLightness(double lightness)
{
    const QColor current(m_textColor);
    // A colour without a hue reports -1, and 0 stands in for it. At lightness 0 or 1 the result is
    // plain black or white, and since the next call starts from the stored colour, the earlier hue
    // is lost.
    const float hue = current.hslHueF() < 0 ? 0 : current.hslHueF();
    setColor(QColor::fromHslF(hue, current.hslSaturationF(), float(std::clamp(lightness, 0.0, 1.0)))
                 .name());
}

void StoryComposerState::pick(const QString &source)
{
    core::detach(pickTask(source), lcChat(), "story pick");
}

QCoro::Task<> StoryComposerState::pickTask(QString source)
{
    const QPointer<StoryComposerState> self(this);
    std::optional<QString> picked;
    QString failure;
    core::ImagePickRequest shrink;
    shrink.maxWidth = 1600;
    shrink.quality = 85;
    try {
        core::FilePicker &picker = core::FilePicker::instance();
        if (source == u"video"_s) {
            picked = co_await picker.recordVideo(30);
        } else if (source == u"photo"_s) {
            shrink.source = core::ImageSource::Camera;
            picked = co_await picker.pickImage(shrink);
        } else {
            core::FilePickRequest request;
            request.title = u"Pilih foto atau video"_s;
            QStringList extensions = core::FilePicker::imageExtensions();
            extensions << u"mp4"_s << u"mov"_s << u"m4v"_s << u"3gp"_s << u"3gpp"_s << u"webm"_s
                       << u"mkv"_s << u"avi"_s;
            request.filters.push_back({u"Foto dan video"_s, extensions});
            const QStringList paths = co_await picker.pickFiles(request);
            // No choice leaves picked empty, and takePicked() then changes nothing.
            if (!paths.isEmpty()) {
                const QString path = paths.front();
                // A video is handed on as it was picked; an image is shrunk first, with a height
                // limit added to the width limit.
                if (looksVideo(path, core::AppFiles::mimeOf(path))) {
                    picked = path;
                } else {
                    shrink.maxHeight = 1600;
                    picked = co_await core::FilePicker::shrinkImage(path, shrink);
                }
            }
        }
    } catch (const std::exception &e) {
        failure = chat::errorText(e);
    }
    if (self)
        self->takePicked(picked, failure,
                         source == u"gallery"_s ? u"Tidak dapat membuka galeri: "_s
                                                : u"Tidak dapat membuka kamera: "_s);
}

void StoryComposerState::clearError()
{
    m_error.clear();
    Q_EMIT changed();
}

bool StoryComposerState::hitsCaption(double x, double y, double cx, double cy, double w, double h,
                                     double scale, double rotation)
{
    if (w <= 0 || h <= 0 || scale <= 0)
        return false;
    // Into the box's own coordinates: undo the turn about its centre, then the scale.
    const double turn = -rotation * M_PI / 180;
    const double dx = x - cx;
    const double dy = y - cy;
    const double lx = (dx * std::cos(turn) - dy * std::sin(turn)) / scale;
    const double ly = (dx * std::sin(turn) + dy * std::cos(turn)) / scale;
    // The margin is in the box's unscaled units, so it stays 18 as drawn: at scale 2 it is 9
    // units. Below scale 0.5 it stops growing at 36 units, which at 0.3 is drawn as 10.8.
    const double margin = 18 / std::max(scale, 0.5);
    return std::abs(lx) <= w / 2 + margin && std::abs(ly) <= h / 2 + margin;
}

void StoryComposerState::takePicked(const std::optional<QString> &picked, const QString &failure,
                                    const QString &prefix)
{
    if (!failure.isEmpty()) {
        m_error = prefix + failure;
        Q_EMIT changed();
        return;
    }
    if (picked)
        setFile(*picked);
}

void StoryComposerState::publish()
{
    if (!canPublish())
        return;
    m_editingCaption = false;
    // canPublish() tests this flag, so setting it before the task starts turns a second call away.
    m_publishing = true;
    m_error.clear();
    m_uploadProgress = -1;
    Q_EMIT changed();
    core::detach(publishTask(), lcChat(), "story publish");
}

QCoro::Task<> StoryComposerState::publishTask()
{
    // The JSON and the path are completed before the first wait, so later edits do not reach the
    // story being sent, and members are touched after it just when self is still there.
    const QPointer<StoryComposerState> self(this);
    ChatApi &api = m_api;
    core::Json story = core::Json::object();
    story["type"] = m_textMode ? "text" : (m_video ? "video" : "image");
    story["body"] = core::utf8(m_body);
    story["background"] = core::utf8(m_background);
    core::Json style = core::Json::object();
    style["fontFamily"] = core::utf8(m_fontFamily);
    style["color"] = core::utf8(composerHex(m_textColor));
    style["align"] = core::utf8(m_align);
    style["fontSize"] = int(std::lround(m_textMode ? m_textSize : m_captionSize));
    style["overlay"] = "rgba(0,0,0,.24)";
    if (!m_textMode) {
        style["layout"] = m_caption.toJson();
        style["textBg"] = core::utf8(m_textBg);
        if (m_textBg == u"solid"_s)
            style["textBgColor"] = core::utf8(m_textBgColor);
    }
    style["trimStart"] = composerRounded(m_trimStart);
    style["trimEnd"] = composerRounded(m_trimStart + m_trimLength);
    // Marks a video whose window really cuts something off, with 0.05 seconds of tolerance at both
    // ends: 0 to 12 of a 12 second video is not marked, 0 to 30 of a 40 second one is.
    if (m_video && !m_filePath.isEmpty() &&
        (m_trimStart > 0.05 ||
         (m_videoLength > 0 && m_trimStart + m_trimLength < m_videoLength - 0.05)))
        style["trimPending"] = true;
    story["style"] = style;
    const QString path = m_filePath;
    const bool withFile = !m_textMode && !path.isEmpty();
    const QString name = u"status_"_s + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                         u'.' + uploadExtension(path, m_video);
    QString failure;
    try {
        if (withFile) {
            // Holds the guarded pointer by value, because the upload may report progress after the
            // composer is gone.
            const std::function<void(double)> progress = [self](double sent) {
                if (!self)
                    return;
                self->m_uploadProgress = sent;
                Q_EMIT self->changed();
            };
            const core::Json attachment = co_await api.upload(path, name, progress);
            const QString id = core::stringMember(attachment, "id");
            // Thrown so that an answer without an id ends like a failed request, before any story
            // is created.
            if (id.isEmpty())
                throw std::runtime_error("Unggahan gagal.");
            story["attachmentId"] = core::utf8(id);
        }
        co_await api.createStory(story);
    } catch (const std::exception &e) {
        failure = chat::errorText(e);
        if (failure.isEmpty())
            failure = u"Story gagal dipublikasikan."_s;
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        // Lets the user try again; a new attempt uploads the file anew, as the attachment's id is
        // not kept.
        m_publishing = false;
        m_uploadProgress = -1;
        m_error = failure;
        Q_EMIT changed();
        co_return;
    }
    // Publishing stays set until the page is gone, so nothing can be changed or sent twice.
    Q_EMIT published();
}

} // namespace velto::chat

#include "moc_story_composer_state.cpp"
