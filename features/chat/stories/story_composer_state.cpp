#include "features/chat/stories/story_composer_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/stories/story_paint.h"
#include "features/chat/stories/story_style.h"

#include <QColor>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

constexpr int kComposerStoryLimit = 15;

double composerRounded(double value)
{
    return QString::number(value, 'f', 1).toDouble();
}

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
    if (on == m_textMode)
        return;
    m_textMode = on;
    m_tool = on ? u"background"_s : QString();
    Q_EMIT changed();
}

void StoryComposerState::setBody(const QString &body)
{
    if (body == m_body)
        return;
    m_body = body;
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

void StoryComposerState::setTextColor(const QString &color)
{
    if (!parseCssColor(color))
        return;
    m_textColor = composerHex(color);
    Q_EMIT changed();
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

void StoryComposerState::setTool(const QString &tool)
{
    m_tool = tool == m_tool ? QString() : tool;
    Q_EMIT changed();
}

void StoryComposerState::setTrimStart(double start)
{
    m_trimStart = std::clamp(start, 0.0, std::max(0.0, m_videoLength - m_trimLength));
    Q_EMIT changed();
}

QString StoryComposerState::headerText() const
{
    if (!m_active)
        return u"Aktif selama 24 jam"_s;
    if (*m_active >= kComposerStoryLimit)
        return u"Batas 15 story aktif tercapai"_s;
    return u"Aktif selama 24 jam · %1/15"_s.arg(*m_active);
}

QString StoryComposerState::counterText() const
{
    return m_body.size() > 1600 ? QString::number(m_body.size()) + u"/2000"_s : QString();
}

bool StoryComposerState::canPublish() const
{
    if (m_publishing || m_active.value_or(0) >= kComposerStoryLimit)
        return false;
    return m_textMode ? !m_body.trimmed().isEmpty() : !m_filePath.isEmpty();
}

QStringList StoryComposerState::backgrounds() const
{
    return {u"linear-gradient(145deg,#08725f,#0bb58e)"_s,
            u"linear-gradient(160deg,#ff451a,#ffb347)"_s,
            u"linear-gradient(135deg,#1a73e8,#8e24aa)"_s,
            u"linear-gradient(180deg,#141414,#37474f)"_s,
            u"#8e24aa"_s,
            u"#c0341f"_s};
}

QStringList StoryComposerState::fonts() const
{
    return {u"Inter"_s, u"Manrope"_s, u"Georgia"_s, u"Courier New"_s, u"Trebuchet MS"_s};
}

bool StoryComposerState::looksVideo(const QString &path, const QString &mime)
{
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
    setTextMode(text || (!initialText.isNull() && initialText.trimmed().size() > 0 &&
                         initialPath.isEmpty()));
    m_tool = m_textMode ? u"background"_s : QString();
    const QString trimmed = initialText.trimmed();
    if (!trimmed.isEmpty())
        m_body = trimmed.left(700);
    Q_EMIT changed();
    if (!initialPath.isEmpty())
        setFile(initialPath);
    core::detach(beginTask(), lcChat(), "story composer count");
}

QCoro::Task<> StoryComposerState::beginTask()
{
    const QPointer<StoryComposerState> self(this);
    ChatApi &api = m_api;
    const std::vector<core::Json> stories = co_await api.stories();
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
    m_filePath = info.absoluteFilePath();
    m_mime = core::AppFiles::mimeOf(path);
    m_video = looksVideo(path, m_mime);
    m_textMode = false;
    m_error.clear();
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
    const double e = s + m_trimLength - 0.05;
    const double p = double(positionMs) / 1000;
    if (ended || p >= e || p < s - 0.5)
        return qint64(std::round(s * 1000));
    return -1;
}

void StoryComposerState::applyHue(double hue)
{
    const QColor current(m_textColor);
    const double s = std::max(double(current.hslSaturationF()), 0.75);
    const double l = std::clamp(double(current.lightnessF()), 0.25, 0.75);
    m_textColor =
        QColor::fromHslF(float(std::clamp(hue, 0.0, 359.9) / 360), float(s), float(l)).name();
    Q_EMIT changed();
}

void StoryComposerState::applyLightness(double lightness)
{
    const QColor current(m_textColor);
    const float hue = current.hslHueF() < 0 ? 0 : current.hslHueF();
    m_textColor =
        QColor::fromHslF(hue, current.hslSaturationF(), float(std::clamp(lightness, 0.0, 1.0)))
            .name();
    Q_EMIT changed();
}

void StoryComposerState::pickFromGallery(bool video)
{
    core::detach(pickTask(video), lcChat(), "story pick");
}

QCoro::Task<> StoryComposerState::pickTask(bool video)
{
    const QPointer<StoryComposerState> self(this);
    std::optional<QString> picked;
    QString failure;
    try {
        if (video) {
            core::FilePickRequest request;
            request.title = u"Pilih video"_s;
            request.filters.push_back(
                {u"Video"_s, {u"mp4"_s, u"mov"_s, u"m4v"_s, u"webm"_s, u"mkv"_s, u"3gp"_s}});
            const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
            if (!paths.isEmpty())
                picked = paths.front();
        } else {
            core::ImagePickRequest request;
            request.maxWidth = 1600;
            request.maxHeight = 1600;
            request.quality = 85;
            picked = co_await core::FilePicker::instance().pickImage(request);
        }
    } catch (const std::exception &e) {
        failure = chat::errorText(e);
    }
    if (self)
        self->takePicked(picked, failure, u"Tidak dapat membuka galeri: "_s);
}

void StoryComposerState::pickFromCamera(bool video)
{
    core::detach(cameraTask(video), lcChat(), "story camera");
}

QCoro::Task<> StoryComposerState::cameraTask(bool video)
{
    const QPointer<StoryComposerState> self(this);
    std::optional<QString> picked;
    QString failure;
    try {
        if (video) {
            picked = co_await core::FilePicker::instance().recordVideo(30);
        } else {
            core::ImagePickRequest request;
            request.source = core::ImageSource::Camera;
            request.maxWidth = 1600;
            request.quality = 85;
            picked = co_await core::FilePicker::instance().pickImage(request);
        }
    } catch (const std::exception &e) {
        failure = chat::errorText(e);
    }
    if (self)
        self->takePicked(picked, failure, u"Tidak dapat membuka kamera: "_s);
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

void StoryComposerState::moveTrimStart(double start)
{
    const double end = m_trimStart + m_trimLength;
    const double lowest = std::max(0.0, end - 30);
    const double highest = std::max(lowest, end - 1);
    m_trimStart = std::clamp(start, lowest, highest);
    m_trimLength = end - m_trimStart;
    Q_EMIT changed();
}

void StoryComposerState::moveTrimEnd(double end)
{
    // A clip shorter than a second still gets a window of one.
    const double videoEnd = std::max(m_videoLength, m_trimStart + 1);
    const double lowest = m_trimStart + 1;
    const double highest = std::max(lowest, std::min(videoEnd, m_trimStart + 30));
    m_trimLength = std::clamp(end, lowest, highest) - m_trimStart;
    Q_EMIT changed();
}

void StoryComposerState::moveCaption(double dx, double dy)
{
    m_caption.x = std::clamp(m_caption.x + dx, 0.0, 1.0);
    m_caption.y = std::clamp(m_caption.y + dy, 0.0, 1.0);
    Q_EMIT changed();
}

void StoryComposerState::transformCaption(double scale, double rotation)
{
    m_caption.scale = std::clamp(scale, 0.3, 4.0);
    m_caption.rotation = std::clamp(rotation, -180.0, 180.0);
    Q_EMIT changed();
}

void StoryComposerState::publish()
{
    if (!canPublish())
        return;
    m_publishing = true;
    m_error.clear();
    Q_EMIT changed();
    core::detach(publishTask(), lcChat(), "story publish");
}

QCoro::Task<> StoryComposerState::publishTask()
{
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
            style["textBgColor"] = "#ffffff";
    }
    style["trimStart"] = composerRounded(m_trimStart);
    style["trimEnd"] = composerRounded(m_trimStart + m_trimLength);
    if (!m_textMode && m_video &&
        (m_trimStart > 0.05 ||
         (m_videoLength > 0 && m_trimStart + m_trimLength < m_videoLength - 0.05)))
        style["trimPending"] = true;
    story["style"] = style;
    const QString path = m_filePath;
    const bool withFile = !m_textMode && !path.isEmpty();
    QString failure;
    try {
        if (withFile) {
            const QString name = u"status_"_s +
                                 QString::number(QDateTime::currentMSecsSinceEpoch()) + u'.' +
                                 QFileInfo(path).suffix().toLower();
            const core::Json attachment = co_await api.upload(path, name);
            story["attachmentId"] = core::utf8(core::stringMember(attachment, "id"));
        }
        co_await api.createStory(story);
    } catch (const std::exception &e) {
        failure = chat::errorText(e);
    }
    if (!self)
        co_return;
    m_publishing = false;
    if (!failure.isEmpty()) {
        m_error = u"Gagal membagikan: "_s + failure;
        Q_EMIT changed();
        co_return;
    }
    Q_EMIT changed();
    Q_EMIT published();
}

} // namespace velto::chat

#include "moc_story_composer_state.cpp"
