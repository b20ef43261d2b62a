/*
 * Drives a full story viewing: which story is shown, how far its time has run, and when to move on
 * or close. start() takes the groups and calls show(), which resets the per-story state; photo and
 * video callbacks then mark the story ready. Gestures, focus and media events set flags that
 * sync() turns into a running or halted clock, and tick() calls next() when the time is up.
 * Progress is not stored per frame but derived from a saved fraction plus the time since the clock
 * last started. Once close() has run, most entry points do nothing until start() is called again.
 */
#include "features/chat/stories/story_viewer_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/stories/story_style.h"
#include "features/chat/viewers/media_files.h"

#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

constexpr std::chrono::milliseconds kViewerFrame{16};

// Only a real boolean true counts; a missing key, a number or the text "true" reads as false.
bool viewerFlag(const core::Json &story, const char *key)
{
    const core::Json &value = core::memberOf(story, key);
    return value.is_boolean() && value.get<bool>();
}

QString colorText(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

StoryViewerState::StoryViewerState(QObject *parent) : StoryViewerState(ChatApi::instance(), parent)
{}

StoryViewerState::StoryViewerState(ChatApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_frame(core::Clock::instance().createTimer()),
      m_flashTimer(core::Clock::instance().createTimer())
{
    // An unset or unreadable variable reads as 0, which the clamp turns into 1, normal speed. The
    // factor stretches photo, text, failed-video and flash times, but not the length of a playing
    // video.
    m_slowdown = std::clamp(qEnvironmentVariableIntValue("VELTO_STORY_SLOWDOWN"), 1, 100);
    connect(m_frame.get(), &core::ClockTimer::timeout, this, &StoryViewerState::tick);
    connect(m_flashTimer.get(), &core::ClockTimer::timeout, this, [this] {
        m_flashText.clear();
        Q_EMIT flashChanged();
    });
}

StoryViewerState::~StoryViewerState() = default;

void StoryViewerState::start(Groups groups, int initialGroup)
{
    // Empty groups are dropped first because the code below relies on each group having a first
    // story, and current() on m_i being a valid index.
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [](const auto &group) { return group.empty(); }),
                 groups.end());
    m_groups = std::move(groups);
    // Must come before the close() below, which returns without emitting closeRequested while the
    // viewer still counts as closed.
    m_closed = false;
    if (m_groups.empty()) {
        close();
        return;
    }
    m_g = std::clamp(initialGroup, 0, int(m_groups.size()) - 1);
    m_ownTotal = 0;
    m_ownDeleted = 0;
    for (const auto &group : m_groups) {
        // A group's first story decides whose it is, and an own group counts in full towards the
        // active total.
        if (mineStory(group.front()))
            m_ownTotal += int(group.size());
    }
    m_i = firstUnseen(m_g);
    show();
}

// Without a known user id no story counts as one's own.
bool StoryViewerState::mineStory(const core::Json &story) const
{
    return m_api.myId() && core::stringMember(story, "userId") == *m_api.myId();
}

// Own groups start from the beginning. For others, viewed flags of true, true, false give index 2,
// and a group seen in full starts again at 0.
int StoryViewerState::firstUnseen(int g) const
{
    const auto &group = m_groups[std::size_t(g)];
    if (mineStory(group.front()))
        return 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        if (!viewerFlag(group[i], "viewed"))
            return int(i);
    }
    return 0;
}

const core::Json &StoryViewerState::current() const
{
    // Static so that the reference handed out stays valid; it stands in once the last story has
    // been deleted.
    static const core::Json kNone = core::Json::object();
    if (m_groups.empty())
        return kNone;
    return m_groups[std::size_t(m_g)][std::size_t(m_i)];
}

// Needs a non-empty m_groups, unlike current(): callers check that themselves.
core::Json &StoryViewerState::currentRecord()
{
    return m_groups[std::size_t(m_g)][std::size_t(m_i)];
}

int StoryViewerState::storyCount() const
{
    return m_groups.empty() ? 0 : int(m_groups[std::size_t(m_g)].size());
}

bool StoryViewerState::isMine() const
{
    return !m_groups.empty() && mineStory(current());
}

int StoryViewerState::myActive() const
{
    return m_ownTotal - m_ownDeleted;
}

// A video without an attachment, or one that failed to play, is not treated as a video.
bool StoryViewerState::isVideo() const
{
    const core::Json &s = current();
    return core::stringMember(s, "type") == u"video"_s &&
           !core::stringMember(s, "attachmentId").isEmpty() && !m_videoFailed;
}

QVariantMap StoryViewerState::story() const
{
    const core::Json &s = current();
    QString type = core::stringMember(s, "type");
    const QString attachment = core::stringMember(s, "attachmentId");
    // An unknown type, or a photo or video without an attachment, is reported as text, in line
    // with the timing show() gives it.
    if ((type != u"image"_s && type != u"video"_s) || attachment.isEmpty())
        type = u"text"_s;
    const bool mine = isMine();
    const int count = storyCount();
    QString position;
    // The second of five stories reads "2/5"; a single story leaves the position empty.
    if (count > 1)
        position = QString::number(m_i + 1) + u'/' + QString::number(count);
    const core::Json &viewCount = core::memberOf(s, "viewCount");
    const QString name = core::stringMember(s, "name");
    return {
        {u"id"_s, core::stringMember(s, "id")},
        {u"userId"_s, core::stringMember(s, "userId")},
        {u"name"_s, name},
        {u"firstName"_s, name.section(u' ', 0, 0)},
        {u"title"_s, mine ? u"Status saya"_s : name},
        {u"type"_s, type},
        {u"body"_s, core::stringMember(s, "body")},
        {u"background"_s, core::stringMember(s, "background")},
        {u"imageUrl"_s, type == u"image"_s ? m_api.attachmentUrl(attachment) : QString()},
        {u"avatarUrl"_s, m_api.avatarUrl(core::stringMember(s, "userId"))},
        {u"hasPhoto"_s, !core::stringMember(s, "avatarUrl").isEmpty()},
        {u"createdAt"_s, core::stringMember(s, "createdAt")},
        {u"reaction"_s, core::stringMember(s, "reaction")},
        {u"viewCount"_s, viewCount.is_number() ? viewCount.get<int>() : 0},
        {u"position"_s, position},
    };
}

QVariantMap StoryViewerState::style() const
{
    const StoryStyle st = StoryStyle::from(core::memberOf(current(), "style"));
    const StoryLayout layout = st.layout.value_or(StoryLayout{});
    // At width 360 the scale factor is 1, so the box is used here only for its fill and shadow,
    // and the font size is passed on unscaled.
    const StoryCaptionBox box = storyCaptionBox(st, 360);
    return {
        {u"face"_s, storyFontFace(st.fontFamily)},
        {u"color"_s, colorText(st.color)},
        {u"align"_s, st.align},
        {u"fontSize"_s, st.fontSize},
        {u"glass"_s, colorText(storyGlassTint(st.overlay))},
        {u"textBg"_s, st.textBg},
        {u"boxColor"_s, box.fill.isValid() ? colorText(box.fill) : u"#00000000"_s},
        {u"shadow"_s, box.shadow},
        {u"hasLayout"_s, st.layout.has_value()},
        {u"x"_s, layout.x},
        {u"y"_s, layout.y},
        {u"scale"_s, layout.scale},
        {u"rotation"_s, layout.rotation},
    };
}

// A story whose media has not arrived counts as paused, so its time does not run while it loads.
bool StoryViewerState::isPaused() const
{
    return m_holding || m_sheetOpen || m_inBackground || m_replyFocused || !m_ready || m_drag > 0;
}

// True only when being in the background is the sole reason for the pause.
bool StoryViewerState::pauseMark() const
{
    return m_inBackground && m_ready && !m_holding && m_drag == 0 && !m_replyFocused &&
           !m_sheetOpen;
}

double StoryViewerState::progress() const
{
    if (!m_running)
        return m_value;
    // With a saved 0.25, a duration of 6000 ms and 1500 ms run since the start, the result is 0.5.
    // The lower limit of 1 on the duration avoids a division by zero.
    const qint64 ran = core::Clock::instance().monotonicMs() - m_runSinceMs;
    return std::min(1.0, m_value + double(ran) / double(std::max(1, m_durationMs)));
}

void StoryViewerState::runProgress()
{
    // Restarting a running clock would reset m_runSinceMs and lose the time not yet saved in
    // m_value.
    if (m_running)
        return;
    m_runSinceMs = core::Clock::instance().monotonicMs();
    m_running = true;
    m_frame->start(kViewerFrame, true);
}

void StoryViewerState::stopProgress()
{
    if (!m_running)
        return;
    // Has to precede the flag change: progress() adds the elapsed time only while m_running is
    // true.
    m_value = progress();
    m_running = false;
    m_frame->stop();
    Q_EMIT progressChanged();
}

// Stops before writing, because stopProgress() itself overwrites m_value, then restarts so that
// time is counted from now.
void StoryViewerState::setProgressValue(double value)
{
    const bool running = m_running;
    stopProgress();
    m_value = value;
    if (running)
        runProgress();
    Q_EMIT progressChanged();
}

void StoryViewerState::tick()
{
    if (!m_running)
        return;
    Q_EMIT progressChanged();
    if (progress() < 1)
        return;
    // The full value also keeps sync() from starting the clock again for a finished story.
    m_value = 1;
    m_running = false;
    m_frame->stop();
    next();
}

void StoryViewerState::changed()
{
    Q_EMIT stateChanged();
}

// Five seconds plus 40 ms per character: 100 characters give 9000 ms. Up to 25 characters the
// lower bound of 6000 applies, from 225 on the upper bound of 14000.
int StoryViewerState::textDurationMs(const QString &body)
{
    return std::clamp(5000 + 40 * int(body.size()), 6000, 14000);
}

StoryViewerState::VideoRange StoryViewerState::videoRange(double d) const
{
    const StoryStyle st = StoryStyle::from(core::memberOf(current(), "style"));
    VideoRange range;
    range.start = std::clamp(st.trimStart.value_or(0), 0.0, std::max(d - 0.2, 0.0));
    range.end = st.trimEnd.value_or(d);
    if (d > 0)
        range.end = std::min(range.end, d);
    if (!(range.end > range.start))
        range.end = d > range.start ? d : range.start + 1;
    return range;
}

void StoryViewerState::show()
{
    // The previous story's media goes first.
    m_videoSource.clear();
    m_videoLoaded = false;
    m_videoPlaying = false;
    m_buffering = false;
    m_videoShouldPlay = false;
    m_ready = false;
    m_advancing = false;
    m_videoFailed = false;
    m_imageFailed = false;
    // Saves the elapsed time into m_value, so the reset to 0 has to follow it.
    stopProgress();
    m_value = 0;
    core::Json &s = currentRecord();
    m_currentId = core::stringMember(s, "id");
    // Reported once per record, one's own never.
    if (!mineStory(s) && !viewerFlag(s, "viewed")) {
        // Marked before the request is sent, so coming back to this story does not report it again
        // and firstUnseen() skips it.
        s["viewed"] = true;
        core::detach(m_api.viewStory(m_currentId), lcChat(), "story view");
    }
    const QString type = core::stringMember(s, "type");
    const QString attachment = core::stringMember(s, "attachmentId");
    if (type == u"video"_s && !attachment.isEmpty()) {
        // Neither duration nor readiness is set for a video: videoReady() supplies both, or
        // videoError() if it cannot play. A photo has its duration but waits for photoLoaded() or
        // photoFailed(), while text is ready at once.
        m_videoSource = authedMediaUrl(m_api.attachmentUrl(attachment));
    } else if (type == u"image"_s && !attachment.isEmpty()) {
        m_durationMs = 6000 * m_slowdown;
    } else {
        m_durationMs = textDurationMs(core::stringMember(s, "body")) * m_slowdown;
        m_ready = true;
    }
    Q_EMIT storyChanged();
    Q_EMIT progressChanged();
    sync();
    changed();
}

// The one place where the pause flags take effect on the clock and the player; it has to be called
// after a change to anything isPaused() reads.
void StoryViewerState::sync()
{
    if (isPaused()) {
        stopProgress();
        m_videoShouldPlay = false;
        return;
    }
    if (m_videoLoaded) {
        m_videoShouldPlay = true;
        // While buffering only the clock stops. m_videoShouldPlay stays true, so playback is still
        // wanted once data arrives.
        if (m_buffering) {
            stopProgress();
            return;
        }
    }
    if (!m_running && m_value < 1)
        runProgress();
}

void StoryViewerState::next()
{
    if (m_advancing || m_closed || m_groups.empty())
        return;
    // Blocks a repeated call and late video events during the change; show() clears it for the new
    // story. It stays set when the last story closes the viewer.
    m_advancing = true;
    if (m_i < storyCount() - 1) {
        ++m_i;
    } else if (m_g < int(m_groups.size()) - 1) {
        ++m_g;
        m_i = firstUnseen(m_g);
    } else {
        close();
        return;
    }
    show();
}

// Stepping back into the previous group lands on its last story. On the very first story nothing
// moves, and show() restarts it.
void StoryViewerState::prev()
{
    if (m_closed || m_groups.empty())
        return;
    if (m_i > 0) {
        --m_i;
    } else if (m_g > 0) {
        --m_g;
        m_i = storyCount() - 1;
    }
    show();
}

void StoryViewerState::nextGroup()
{
    if (m_closed || m_groups.empty())
        return;
    if (m_g >= int(m_groups.size()) - 1) {
        close();
        return;
    }
    ++m_g;
    m_i = firstUnseen(m_g);
    show();
}

void StoryViewerState::prevGroup()
{
    if (m_closed || m_groups.empty())
        return;
    // On the first group the index stays, and show() restarts the current story.
    if (m_g > 0) {
        --m_g;
        m_i = firstUnseen(m_g);
    }
    show();
}

void StoryViewerState::close(const QString &result)
{
    if (m_closed)
        return;
    stopProgress();
    m_videoShouldPlay = false;
    // Set before the signals go out, so a listener that calls back into close() or the navigation
    // methods has no effect.
    m_closed = true;
    changed();
    Q_EMIT closeRequested(result);
}

void StoryViewerState::addStory()
{
    if (myActive() < 15)
        close(u"add"_s);
    else
        flash(u"Maksimal 15 story aktif. Hapus salah satu dulu."_s);
}

void StoryViewerState::tap(double xFraction)
{
    // While a reply is being typed, a tap only asks for the focus to be dropped and does not
    // navigate.
    if (m_replyFocused) {
        Q_EMIT replyBlurRequested();
        return;
    }
    if (xFraction < 0.3)
        prev();
    else
        next();
}

void StoryViewerState::dragBy(double dy)
{
    if (m_replyFocused)
        return;
    // Upward movement cannot push the value below 0, and only a value above 0 pauses the story.
    m_drag = std::max(0.0, m_drag + dy);
    sync();
    changed();
}

void StoryViewerState::dragEnd(double velocity)
{
    if (m_replyFocused)
        return;
    // A long pull closes at any speed, a short one only when fast: 30 at velocity 900 closes, 30
    // at 500 drops back to 0.
    if (m_drag > 140 || (velocity > 800 && m_drag > 10)) {
        close();
        return;
    }
    // Judged before m_drag is reset, since it needs the distance. A swipe up opens the viewers of
    // an own story or the reply field of someone else's.
    const bool swipeUp = m_drag < 8 && velocity < -450;
    m_drag = 0;
    sync();
    changed();
    if (!swipeUp)
        return;
    if (isMine())
        Q_EMIT viewersRequested();
    else
        Q_EMIT replyFocusRequested();
}

// Velocities from -350 to 350 are ignored.
void StoryViewerState::fling(double velocity)
{
    if (velocity < -350)
        nextGroup();
    else if (velocity > 350)
        prevGroup();
}

// Like the three setters after it, ignores an unchanged value and runs sync() before changed(), so
// listeners see the clock and player flags already adjusted.
void StoryViewerState::setHolding(bool holding)
{
    if (holding == m_holding)
        return;
    m_holding = holding;
    sync();
    changed();
}

void StoryViewerState::setSheetOpen(bool open)
{
    if (open == m_sheetOpen)
        return;
    m_sheetOpen = open;
    sync();
    changed();
}

void StoryViewerState::setInBackground(bool background)
{
    if (background == m_inBackground)
        return;
    m_inBackground = background;
    sync();
    changed();
}

void StoryViewerState::setReplyFocused(bool focused)
{
    if (focused == m_replyFocused)
        return;
    m_replyFocused = focused;
    sync();
    changed();
}

void StoryViewerState::toggleMute()
{
    // Needs no sync(), as sound does not affect timing. show() leaves it alone, so the choice
    // carries over to the next story.
    m_muted = !m_muted;
    changed();
}

void StoryViewerState::photoLoaded()
{
    // A late photo signal must not mark a video as ready, and text stories are ready already.
    if (m_closed || m_ready || m_videoSource.isValid())
        return;
    m_ready = true;
    sync();
    changed();
}

void StoryViewerState::photoFailed()
{
    if (m_closed || m_videoSource.isValid() || m_imageFailed)
        return;
    m_imageFailed = true;
    // A failed photo still counts as ready, so its time runs and the viewer moves on instead of
    // waiting forever.
    m_ready = true;
    sync();
    changed();
}

void StoryViewerState::videoReady(qint64 durationMs)
{
    if (m_closed || m_videoSource.isEmpty() || m_videoLoaded)
        return;
    m_range = videoRange(double(durationMs) / 1000);
    // A length of 0 or less gives a provisional range that videoDuration() replaces when the real
    // one arrives.
    m_lengthUnknown = durationMs <= 0;
    if (m_range.start > 0)
        Q_EMIT seekRequested(qint64(std::round(m_range.start * 1000)));
    // A range from 2 to 5 seconds gives 3000 ms. Limiting the value before the conversion keeps it
    // within what an int can hold.
    m_durationMs =
        int(std::clamp(std::round((m_range.end - m_range.start) * 1000), 500.0, 600000.0));
    m_videoLoaded = true;
    m_ready = true;
    sync();
    changed();
}

void StoryViewerState::videoDuration(qint64 durationMs)
{
    if (!m_videoLoaded || !m_lengthUnknown || durationMs <= 0 || m_closed)
        return;
    m_lengthUnknown = false;
    // Read before the duration changes, because a running progress() divides by it. The same
    // fraction is then set again, so the bar does not jump when 1000 ms becomes 8000.
    const double f = progress();
    m_range = videoRange(double(durationMs) / 1000);
    m_durationMs =
        int(std::clamp(std::round((m_range.end - m_range.start) * 1000), 500.0, 600000.0));
    setProgressValue(f);
    changed();
}

void StoryViewerState::videoPosition(qint64 positionMs)
{
    if (!m_videoLoaded || m_advancing || m_closed)
        return;
    const double pos = double(positionMs) / 1000;
    // Ends the story at its trim end, where the file itself may go on. With an unknown length the
    // end is only provisional, so it is not tested.
    if (!m_lengthUnknown && pos >= m_range.end - 0.04) {
        videoEnded();
        return;
    }
    const double length = m_range.end - m_range.start;
    const double f = std::clamp((pos - m_range.start) / length, 0.0, 1.0);
    // Corrects the clock only when it is more than 0.35 seconds off, so small differences do not
    // make the bar jitter. On a range of 2 to 12, position 7 means 0.5: progress of 0.47 is left
    // alone, 0.46 is replaced.
    if (std::abs(f - progress()) * length > 0.35)
        setProgressValue(f);
    if (m_buffering || !m_videoPlaying)
        stopProgress();
    else if (!isPaused() && !m_running && m_value < 1)
        runProgress();
    changed();
}

void StoryViewerState::videoPlaying(bool playing)
{
    if (playing == m_videoPlaying)
        return;
    m_videoPlaying = playing;
    // Before the video is loaded the flag is only recorded; the clock is not touched.
    if (m_videoLoaded && !m_advancing) {
        if (!playing)
            stopProgress();
        else if (!isPaused() && !m_running && m_value < 1)
            runProgress();
    }
    changed();
}

void StoryViewerState::videoBuffering(bool buffering)
{
    if (buffering == m_buffering)
        return;
    m_buffering = buffering;
    // Before loading, the flag just waits for the sync() in videoReady().
    if (m_videoLoaded)
        sync();
    changed();
}

void StoryViewerState::videoEnded()
{
    if (!m_videoLoaded || m_advancing || m_closed)
        return;
    m_videoShouldPlay = false;
    changed();
    const QString id = m_currentId;
    // After the player's own event has been handled, and only for the story that ended.
    QTimer::singleShot(0, this, [this, id] {
        // Reaching the trim end and the player's own end can both queue this. After the first call
        // show() has cleared m_videoLoaded, so the second does not skip a story.
        if (m_currentId == id && m_videoLoaded)
            next();
    });
}

void StoryViewerState::videoError()
{
    if (m_videoSource.isEmpty() || m_closed)
        return;
    // With the source empty and the loaded flag cleared, later ready, position and end events for
    // this video are ignored.
    m_videoSource.clear();
    m_videoLoaded = false;
    m_videoShouldPlay = false;
    m_videoFailed = true;
    stopProgress();
    // The failed story stays for five seconds at normal speed, then tick() moves on as with any
    // other.
    m_durationMs = 5000 * m_slowdown;
    m_value = 0;
    m_ready = true;
    Q_EMIT storyChanged();
    Q_EMIT progressChanged();
    sync();
    changed();
}

void StoryViewerState::flash(const QString &text)
{
    // Stopping first gives a new message its full 1800 ms instead of what was left of the previous
    // one's.
    m_flashTimer->stop();
    m_flashText = text;
    Q_EMIT flashChanged();
    m_flashTimer->start(std::chrono::milliseconds(1800 * m_slowdown));
}

} // namespace velto::chat

#include "moc_story_viewer_state.cpp"
