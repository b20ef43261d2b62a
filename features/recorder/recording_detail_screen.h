#pragma once

#include "features/recorder/recorder_store.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace velto::core {
class AudioPlayer;
class ClockTimer;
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
    // Told only when the recording changed, so that the sections are not rebuilt by busy labels.
    Q_PROPERTY(QVariantMap minutes READ minutes NOTIFY minutesChanged)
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
    // File names of the exports: the minutes' title (else the recording's) without the
    // characters file names cannot hold.
    [[nodiscard]] static QString safeTitle(const Recording &r);
    // The line above the minutes sent to a chat: when, where and who.
    [[nodiscard]] static QString chatHeader(const Recording &r);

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
    // The picker closed: a pending search is not started and a reply still on its way is dropped.
    Q_INVOKABLE void cancelDirectorySearch();
    Q_INVOKABLE void openMap();
    // "Saran AI": the names heard in the transcript go into review (an AttendeeSuggestionsState),
    // then the confirmed ones are added.
    Q_INVOKABLE void suggestAttendees(QObject *review);
    Q_INVOKABLE void confirmSuggestions(QObject *review);
    // Minutes (recording_detail_actions.cpp).
    Q_INVOKABLE void makeMinutes();
    // "Buat ulang": refuses an empty transcript at once, else asks (remakeConfirmRequested)
    // before the minutes are replaced.
    Q_INVOKABLE void remakeMinutes();
    Q_INVOKABLE void editMinutesSummary(const QString &text);
    // The minutes' discussion points, one "Topik — uraian" per line, and decisions, one per line.
    Q_INVOKABLE void editMinutesPoints(const QString &text);
    Q_INVOKABLE void editMinutesDecisions(const QString &text);
    // The text a section's editor starts with: "ringkasan", "points" or "decisions".
    Q_INVOKABLE [[nodiscard]] QString minutesEditText(const QString &section) const;
    // The action item editor: {title, task, pic, due, isNew, names} for index (-1: a new one).
    Q_INVOKABLE [[nodiscard]] QVariantMap actionItem(int index) const;
    // Stores the item (appended when index is -1); an empty task stores nothing.
    Q_INVOKABLE void saveActionItem(int index, const QString &task, const QString &pic,
                                    const QString &due);
    Q_INVOKABLE void deleteActionItem(int index);
    // Documents and sharing (recording_detail_exports.cpp).
    Q_INVOKABLE void exportPdf();
    Q_INVOKABLE void openDocx();
    // "Simpan ke VelDrive": once the permission is known, driveOptionsRequested shows the options.
    Q_INVOKABLE void saveToDrive();
    // The options' "Simpan": visibility "private" or "workspace".
    Q_INVOKABLE void confirmSaveToDrive(const QString &visibility, bool includeAudio,
                                        bool includeTranscript);
    // The system share of the audio (when present) and a text file of minutes and transcript.
    Q_INVOKABLE void shareFiles();
    // The chat picker: conversationsLoaded, then the rows whose name holds the filter.
    Q_INVOKABLE void loadConversations();
    Q_INVOKABLE [[nodiscard]] QVariantList conversationRows(const QString &filter) const;
    Q_INVOKABLE void sendToChat(const QString &conversationId, const QString &name);
    // The speaker counts offered for a new separation: {label, count}, 0 for automatic.
    Q_INVOKABLE [[nodiscard]] QVariantList rediarizeOptions() const;
    // Separates the speakers again on the server; speakers 0 lets the server count them.
    Q_INVOKABLE void rediarize(int speakers);
    Q_INVOKABLE void deleteRecording();
    // Fills the meetings' follow-up sheet (its state object) with the action items.
    Q_INVOKABLE void openFollowups(QObject *sheetState);

Q_SIGNALS:
    void changed();
    void playerChanged();
    void rowsChanged();
    void minutesChanged();
    void toast(const QString &message, bool bad);
    // The transcript would be replaced: the page asks "Ganti transkrip?".
    void confirmReplaceRequested();
    // The minutes would be replaced: the tab asks "Buat ulang notulen?".
    void remakeConfirmRequested();
    // New minutes are stored: the page shows the "Notulen" tab.
    void minutesMade();
    void conversationsLoaded(const QVariantList &conversations);
    // The follow-up sheet holds the drafts: the page opens it.
    void followupsOpened();
    void deleted();
    // The save to the drive asks its options: {folder, audioAvailable, includeAudio}.
    void driveOptionsRequested(const QVariantMap &options);
    // The picker's rows: {name, initials, subtitle, present}; error is set when the search failed.
    void directoryResults(const QVariantList &rows, const QString &error);
    // A directory search is on its way (the picker shows a thin progress bar).
    void directorySearching(bool searching);
    // The review holds the suggestions: the page opens its sheet.
    void suggestionsOpened();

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
    QCoro::Task<> docxTask();
    QCoro::Task<> driveOptionsTask();
    QCoro::Task<> driveTask(QString visibility, bool includeAudio, bool includeTranscript);
    QCoro::Task<> shareTask();
    // The export permissions, or none after a failure (shown as a toast).
    QCoro::Task<std::optional<Json>> checkedProfile();
    // The DOCX of the minutes downloaded to the private temporary folder; none without minutes,
    // permission or link.
    QCoro::Task<std::optional<QString>> docxFile(RecordingPtr rec);
    QCoro::Task<> chatTask(QString conversationId, QString name);
    QCoro::Task<> conversationsTask();
    QCoro::Task<> deleteTask();
    QCoro::Task<> directoryTask(QString q);
    QCoro::Task<> suggestTask(QPointer<QObject> review);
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
    QVariantList m_conversations;
    int m_directoryQuery = 0;
    // The picker searches once typing pauses for 350 ms, for the text typed by then.
    std::unique_ptr<core::ClockTimer> m_directoryTimer;
    QString m_directoryText;
};

} // namespace velto::recorder
