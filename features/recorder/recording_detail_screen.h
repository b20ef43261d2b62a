#pragma once

#include "features/recorder/recorder_store.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <functional>
#include <memory>

namespace velto::core {
class AudioPlayer;
} // namespace velto::core

namespace velto::recorder {

// One stored recording: the player, the transcript with its speakers and markers, the server
// transcription card, the minutes, the details and every action on the recording.
class RecordingDetailScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString recordingId READ recordingId WRITE setRecordingId NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // No recording has this id (or the id is not one).
    Q_PROPERTY(bool missing READ missing NOTIFY changed)
    // The minutes' title when there is one, else the recording's.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The label of the long operation in progress; empty when none.
    Q_PROPERTY(QString busy READ busy NOTIFY changed)
    // 0..1 of an upload in progress; negative: indeterminate.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The player card: {ready, playing, position, total, fraction, waveform, markers}.
    Q_PROPERTY(QVariantMap player READ player NOTIFY playerChanged)
    Q_PROPERTY(QList<qreal> waveform READ waveform NOTIFY changed)
    Q_PROPERTY(QList<qreal> markerFractions READ markerFractions NOTIFY changed)
    // The banner of a cut-off recording: {visible, title, text}.
    Q_PROPERTY(QVariantMap interrupted READ interrupted NOTIFY changed)
    // The server transcription card (see serverCard()).
    Q_PROPERTY(QVariantMap serverCard READ serverCard NOTIFY changed)
    // The transcript's rows: markers and segments as shown under the search.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList speakers READ speakers NOTIFY changed)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY rowsChanged)
    Q_PROPERTY(QString matchLine READ matchLine NOTIFY rowsChanged)
    Q_PROPERTY(bool hasSegments READ hasSegments NOTIFY changed)
    // {title, message} of the empty transcript.
    Q_PROPERTY(QVariantMap emptyTranscript READ emptyTranscript NOTIFY changed)
    // The minutes as the tab shows them, or an empty map.
    Q_PROPERTY(QVariantMap minutes READ minutes NOTIFY changed)
    // The details tab: {title, when, duration, audioTitle, audioText, location, attendees, ...}.
    Q_PROPERTY(QVariantMap info READ info NOTIFY changed)
public:
    explicit RecordingDetailScreenState(QObject *parent = nullptr);
    ~RecordingDetailScreenState() override;

    [[nodiscard]] QString recordingId() const { return m_id; }
    void setRecordingId(const QString &id);
    [[nodiscard]] bool loaded() const { return m_rec != nullptr; }
    [[nodiscard]] bool missing() const { return m_missing; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString busy() const { return m_busy; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QVariantMap player() const;
    [[nodiscard]] QList<qreal> waveform() const;
    [[nodiscard]] QList<qreal> markerFractions() const;
    [[nodiscard]] QVariantMap interrupted() const;
    [[nodiscard]] QVariantMap serverCard() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QVariantList speakers() const;
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] QString matchLine() const;
    [[nodiscard]] bool hasSegments() const;
    [[nodiscard]] QVariantMap emptyTranscript() const;
    [[nodiscard]] QVariantMap minutes() const;
    [[nodiscard]] QVariantMap info() const;

    // Player.
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void seekMs(double ms);
    Q_INVOKABLE void skip(double deltaMs);
    Q_INVOKABLE void seekFraction(double fraction);
    // Server transcription; confirmReplace asks "Ganti transkrip?" first when needed.
    Q_INVOKABLE void startServerTranscription(bool restart);
    Q_INVOKABLE void confirmServerTranscription();
    Q_INVOKABLE void finishInterrupted();
    // Transcript and speakers.
    Q_INVOKABLE void renameSpeaker(const QString &speakerId, const QString &name, bool addAttendee);
    Q_INVOKABLE [[nodiscard]] QVariantMap speakerDialog(const QString &speakerId) const;
    // index -1 adds text at the play position; an empty text deletes the segment.
    Q_INVOKABLE void editSegment(int index, const QString &text);
    Q_INVOKABLE [[nodiscard]] QString segmentText(int index) const;
    // An empty label deletes the marker.
    Q_INVOKABLE void editMarker(int index, const QString &label);
    Q_INVOKABLE [[nodiscard]] QString markerLabel(int index) const;
    // Details.
    Q_INVOKABLE void editTitle(const QString &title);
    Q_INVOKABLE void editNotes(const QString &notes);
    Q_INVOKABLE void editPlaceName(const QString &name);
    Q_INVOKABLE void refreshPlace();
    Q_INVOKABLE void clearProject();
    Q_INVOKABLE void removeAttendee(int index);
    // The attendee picker: directory users matching q (directoryResults), then one chosen
    // (a directory row by its index, or a guest by name).
    Q_INVOKABLE void searchDirectory(const QString &q);
    Q_INVOKABLE void addDirectoryAttendee(int index);
    Q_INVOKABLE void addGuest(const QString &name);
    Q_INVOKABLE void openMap();
    // Minutes (recording_detail_actions.cpp).
    Q_INVOKABLE void makeMinutes();
    Q_INVOKABLE void editMinutesSummary(const QString &text);
    Q_INVOKABLE void copyMinutes();
    Q_INVOKABLE void exportPdf();
    Q_INVOKABLE void sendToChat(const QString &conversationId);
    Q_INVOKABLE void loadConversations();
    Q_INVOKABLE void rediarize(int speakers);
    Q_INVOKABLE void deleteRecording();
    // Fills the meetings' follow-up sheet (its state object) with the action items.
    Q_INVOKABLE void openFollowups(QObject *sheetState);

Q_SIGNALS:
    void changed();
    void playerChanged();
    void rowsChanged();
    void toast(const QString &message, bool bad);
    // The transcript would be replaced: the page asks "Ganti transkrip?".
    void confirmReplaceRequested();
    void conversationsLoaded(const QVariantList &conversations);
    // The follow-up sheet holds the drafts: the page opens it.
    void followupsOpened();
    void deleted();
    // The picker's rows: {name, initials, subtitle, present}; error is set when the search failed.
    void directoryResults(const QVariantList &rows, const QString &error);

private:
    void load();
    void onStoreChange();
    QCoro::Task<> loadAudio(RecordingPtr recording, QString path);
    QCoro::Task<> resolveOnOpen(RecordingPtr recording);
    // The busy wrapper: one label, one error toast.
    QCoro::Task<bool> run(QString label, std::function<QCoro::Task<>()> action);
    void save();
    void requestJob(bool restart);
    QCoro::Task<> minutesTask();
    QCoro::Task<> pdfTask();
    QCoro::Task<> chatTask(QString conversationId);
    QCoro::Task<> conversationsTask();
    QCoro::Task<> deleteTask();
    QCoro::Task<> directoryTask(QString q);
    void bump();

    QString m_id;
    RecordingPtr m_rec;
    bool m_missing = false;
    QString m_busy;
    double m_progress = -1;
    std::unique_ptr<core::AudioPlayer> m_player;
    bool m_audioReady = false;
    int m_activeSeg = -1;
    QString m_query;
    QString m_lastStatus;
    int m_running = 0;
    std::vector<Json> m_directory;
    int m_directoryQuery = 0;
};

} // namespace velto::recorder
