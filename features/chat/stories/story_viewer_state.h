#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

class ChatApi;
class StatusStripState;

// The full-screen story player: one person's stories after another, then the next person's;
// progress on the injectable clock, held by any pause reason; views reported, replies, reactions,
// the own story's viewers and deletion. The view's media player reports to it and follows
// videoShouldPlay and seekRequested.
class StoryViewerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The current story for the view: {id, userId, name, type, body, background, imageUrl,
    // createdAt, hasPhoto, reaction, viewCount, title, position}.
    Q_PROPERTY(QVariantMap story READ story NOTIFY storyChanged)
    // The current story's style for the painters: {face, color, align, fontSize, overlay,
    // glass, textBg, boxColor, hasLayout, x, y, scale, rotation}.
    Q_PROPERTY(QVariantMap style READ style NOTIFY storyChanged)
    Q_PROPERTY(int storyIndex READ storyIndex NOTIFY storyChanged)
    Q_PROPERTY(int storyCount READ storyCount NOTIFY storyChanged)
    Q_PROPERTY(bool mine READ isMine NOTIFY storyChanged)
    // The own stories still active (the limit pill).
    Q_PROPERTY(int myActive READ myActive NOTIFY storyChanged)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY stateChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY stateChanged)
    Q_PROPERTY(bool imageFailed READ imageFailed NOTIFY stateChanged)
    Q_PROPERTY(bool videoFailed READ videoFailed NOTIFY stateChanged)
    Q_PROPERTY(bool videoLoaded READ videoLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY stateChanged)
    Q_PROPERTY(bool muted READ isMuted NOTIFY stateChanged)
    Q_PROPERTY(bool holding READ isHolding WRITE setHolding NOTIFY stateChanged)
    Q_PROPERTY(bool sheetOpen READ isSheetOpen WRITE setSheetOpen NOTIFY stateChanged)
    Q_PROPERTY(bool inBackground READ isInBackground WRITE setInBackground NOTIFY stateChanged)
    Q_PROPERTY(bool replyFocused READ isReplyFocused WRITE setReplyFocused NOTIFY stateChanged)
    // Downward drag of the page in logical pixels, never negative.
    Q_PROPERTY(double drag READ drag NOTIFY stateChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY stateChanged)
    // The pause mark: paused only because the app is in the background.
    Q_PROPERTY(bool pauseMark READ pauseMark NOTIFY stateChanged)
    // The current story's share of its time, 0..1.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int durationMs READ durationMs NOTIFY stateChanged)
    // What the view's player plays; empty without a video.
    Q_PROPERTY(QUrl videoSource READ videoSource NOTIFY storyChanged)
    Q_PROPERTY(bool videoShouldPlay READ videoShouldPlay NOTIFY stateChanged)
    Q_PROPERTY(QString flashText READ flashText NOTIFY flashChanged)
    // The emoji of the running burst, and a count that restarts the burst.
    Q_PROPERTY(QString burstEmoji READ burstEmoji NOTIFY burstChanged)
    Q_PROPERTY(int burstSerial READ burstSerial NOTIFY burstChanged)
    Q_PROPERTY(bool sending READ isSending NOTIFY stateChanged)
    // The viewers sheet: loading, its error, [{userId, name, viewedAt, emoji, avatarUrl}] and
    // [{emoji, count}] in the order of first appearance.
    Q_PROPERTY(bool viewersLoading READ viewersLoading NOTIFY viewersChanged)
    Q_PROPERTY(QString viewersError READ viewersError NOTIFY viewersChanged)
    Q_PROPERTY(QVariantList viewers READ viewers NOTIFY viewersChanged)
    Q_PROPERTY(QVariantList tally READ tally NOTIFY viewersChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closeRequested)

public:
    using Groups = std::vector<std::vector<core::Json>>;

    explicit StoryViewerState(QObject *parent = nullptr);
    StoryViewerState(ChatApi &api, QObject *parent = nullptr);
    ~StoryViewerState() override;

    // Opens on these groups at that one (clamped); the groups are the viewer's own copies.
    void start(Groups groups, int initialGroup);
    // The groups as they now stand (tests, and the opener after deletions).
    [[nodiscard]] const Groups &groups() const { return m_groups; }
    [[nodiscard]] int groupIndex() const { return m_g; }

    [[nodiscard]] QVariantMap story() const;
    [[nodiscard]] QVariantMap style() const;
    [[nodiscard]] int storyIndex() const { return m_i; }
    [[nodiscard]] int storyCount() const;
    [[nodiscard]] bool isMine() const;
    [[nodiscard]] int myActive() const;
    [[nodiscard]] bool isVideo() const;
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] bool imageFailed() const { return m_imageFailed; }
    [[nodiscard]] bool videoFailed() const { return m_videoFailed; }
    [[nodiscard]] bool videoLoaded() const { return m_videoLoaded; }
    [[nodiscard]] bool isBuffering() const { return m_buffering; }
    [[nodiscard]] bool isMuted() const { return m_muted; }
    [[nodiscard]] bool isHolding() const { return m_holding; }
    void setHolding(bool holding);
    [[nodiscard]] bool isSheetOpen() const { return m_sheetOpen; }
    void setSheetOpen(bool open);
    [[nodiscard]] bool isInBackground() const { return m_inBackground; }
    void setInBackground(bool background);
    [[nodiscard]] bool isReplyFocused() const { return m_replyFocused; }
    void setReplyFocused(bool focused);
    [[nodiscard]] double drag() const { return m_drag; }
    [[nodiscard]] bool isPaused() const;
    [[nodiscard]] bool pauseMark() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] int durationMs() const { return m_durationMs; }
    [[nodiscard]] const QUrl &videoSource() const { return m_videoSource; }
    [[nodiscard]] bool videoShouldPlay() const { return m_videoShouldPlay; }
    [[nodiscard]] const QString &flashText() const { return m_flashText; }
    [[nodiscard]] const QString &burstEmoji() const { return m_burstEmoji; }
    [[nodiscard]] int burstSerial() const { return m_burstSerial; }
    [[nodiscard]] bool isSending() const { return m_sending; }
    [[nodiscard]] bool viewersLoading() const { return m_viewersLoading; }
    [[nodiscard]] const QString &viewersError() const { return m_viewersError; }
    [[nodiscard]] const QVariantList &viewers() const { return m_viewers; }
    [[nodiscard]] const QVariantList &tally() const { return m_tally; }
    [[nodiscard]] bool isClosed() const { return m_closed; }

    // Gestures: a tap at that share of the width; a vertical drag step and its end with the
    // velocity (downward positive); a horizontal fling's velocity.
    Q_INVOKABLE void tap(double xFraction);
    Q_INVOKABLE void dragBy(double dy);
    Q_INVOKABLE void dragEnd(double velocity);
    Q_INVOKABLE void fling(double velocity);
    Q_INVOKABLE void next();
    Q_INVOKABLE void prev();
    Q_INVOKABLE void nextGroup();
    Q_INVOKABLE void prevGroup();
    // Leaves the viewer; "add" asks the opener for the composer.
    Q_INVOKABLE void close(const QString &result = {});
    Q_INVOKABLE void toggleMute();
    // The "Tambah story" pill: closes with "add", or says the limit is reached.
    Q_INVOKABLE void addStory();

    // The view's photo and player report here.
    Q_INVOKABLE void photoLoaded();
    Q_INVOKABLE void photoFailed();
    Q_INVOKABLE void videoReady(qint64 durationMs);
    // The length became known after the player was ready (a stream read as it arrives).
    Q_INVOKABLE void videoDuration(qint64 durationMs);
    Q_INVOKABLE void videoPosition(qint64 positionMs);
    Q_INVOKABLE void videoPlaying(bool playing);
    Q_INVOKABLE void videoBuffering(bool buffering);
    Q_INVOKABLE void videoEnded();
    Q_INVOKABLE void videoError();

    // Footer actions.
    Q_INVOKABLE void sendReply(const QString &text);
    Q_INVOKABLE void react(const QString &emoji);
    // Opens the own story's viewers (pauses; closeViewers resumes).
    Q_INVOKABLE void openViewers();
    Q_INVOKABLE void closeViewers();
    // Deletes the current own story (after the view asked "Hapus story?").
    Q_INVOKABLE void deleteCurrent();

    // The frame timer's step: moves the progress on and completes the story.
    void tick();

    // The range to play, in seconds, for a video of that length under the current style.
    struct VideoRange
    {
        double end = 0;
        double start = 0;
    };
    [[nodiscard]] VideoRange videoRange(double durationSeconds) const;
    // The progress time of a text story with that body.
    [[nodiscard]] static int textDurationMs(const QString &body);

Q_SIGNALS:
    void storyChanged();
    void stateChanged();
    void progressChanged();
    void flashChanged();
    void burstChanged();
    void viewersChanged();
    // The player is to seek to that position.
    void seekRequested(qint64 positionMs);
    // The viewer is done; the view closes with that result.
    void closeRequested(const QString &result);
    // The reply field has to take the focus (a swipe up on another person's story).
    void replyFocusRequested();
    // The viewers sheet is to open (a swipe up on one's own story).
    void viewersRequested();
    // The reply field is to lose the focus (a tap while typing).
    void replyBlurRequested();
    // The reply went out: the field is to be emptied and lose the focus.
    void replySent();

private:
    [[nodiscard]] const core::Json &current() const;
    [[nodiscard]] core::Json &currentRecord();
    [[nodiscard]] int firstUnseen(int g) const;
    [[nodiscard]] bool mineStory(const core::Json &story) const;
    void show();
    void sync();
    void runProgress();
    void stopProgress();
    void setProgressValue(double value);
    void flash(const QString &text);
    void changed();
    QCoro::Task<> replyTask(QString storyId, QString text);
    QCoro::Task<> reactTask(QString storyId, QString emoji);
    QCoro::Task<> viewersTask(QString storyId);
    QCoro::Task<> deleteTask(QString storyId);

    ChatApi &m_api;
    Groups m_groups;
    int m_g = 0;
    int m_i = 0;
    int m_ownTotal = 0;
    int m_ownDeleted = 0;
    QString m_currentId;
    bool m_ready = false;
    bool m_advancing = false;
    bool m_imageFailed = false;
    bool m_videoFailed = false;
    bool m_videoLoaded = false;
    bool m_videoPlaying = false;
    bool m_buffering = false;
    bool m_videoShouldPlay = false;
    bool m_muted = false;
    bool m_holding = false;
    bool m_sheetOpen = false;
    bool m_inBackground = false;
    bool m_replyFocused = false;
    bool m_sending = false;
    bool m_closed = false;
    double m_drag = 0;
    QUrl m_videoSource;
    VideoRange m_range;
    // The player told no length when it was ready: the end comes from the player alone.
    bool m_lengthUnknown = false;
    // Progress: the value when it last stopped or started, and since when it runs.
    int m_durationMs = 6000;
    // How many times longer still stories and the viewer's notes last than designed: 1, unless
    // VELTO_STORY_SLOWDOWN asks more, for a walk whose screen reader is slower than a story.
    int m_slowdown = 1;
    double m_value = 0;
    bool m_running = false;
    qint64 m_runSinceMs = 0;
    std::unique_ptr<core::ClockTimer> m_frame;
    std::unique_ptr<core::ClockTimer> m_flashTimer;
    QString m_flashText;
    QString m_burstEmoji;
    int m_burstSerial = 0;
    bool m_viewersLoading = false;
    QString m_viewersError;
    QVariantList m_viewers;
    QVariantList m_tally;
};

} // namespace velto::chat
