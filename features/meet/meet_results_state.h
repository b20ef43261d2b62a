#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
} // namespace velto::core

namespace velto::meet {

// The transcript card of a transcription status.
[[nodiscard]] QVariantMap meetTranscriptCard(const core::Json &status);
// One recording row: title, state line, dot tone and the file to play.
[[nodiscard]] QVariantMap meetRecordingRow(const core::Json &recording, const QString &slug);
// The action items of minutes (map entries only).
[[nodiscard]] std::vector<core::Json> meetActionItems(const core::Json &minutes);
// The follow-ups card: its line and whether it ends in "Buat tugas".
[[nodiscard]] QVariantMap meetFollowupsCard(const core::Json &minutes);
// The notice after the minutes were made.
[[nodiscard]] QString meetGenerateNotice(const core::Json &reply);

// The results of one meeting: transcription state, AI minutes, follow-ups and recordings,
// reloaded every five seconds while shown.
class MeetResultsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString slug READ slug NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The load failure, shown only while nothing else can be shown.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString markdown READ markdown NOTIFY changed)
    Q_PROPERTY(QString generatedAgo READ generatedAgo NOTIFY changed)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(bool noticeBad READ noticeBad NOTIFY changed)
    // Empty while no status is known.
    Q_PROPERTY(QVariantMap transcript READ transcript NOTIFY changed)
    // Empty while there are no minutes.
    Q_PROPERTY(QVariantMap followups READ followups NOTIFY changed)
    Q_PROPERTY(QVariantList recordings READ recordings NOTIFY changed)
    Q_PROPERTY(QString markdownFileId READ markdownFileId NOTIFY changed)
    Q_PROPERTY(QString docxFileId READ docxFileId NOTIFY changed)
public:
    explicit MeetResultsState(QObject *parent = nullptr);
    ~MeetResultsState() override;

    static constexpr int kReloadMs = 5000;

    [[nodiscard]] QString slug() const { return m_slug; }
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString markdown() const;
    [[nodiscard]] QString generatedAgo() const;
    [[nodiscard]] bool generating() const { return m_generating; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString notice() const { return m_notice; }
    [[nodiscard]] bool noticeBad() const { return m_noticeBad; }
    [[nodiscard]] QVariantMap transcript() const;
    [[nodiscard]] QVariantMap followups() const;
    [[nodiscard]] QVariantList recordings() const;
    [[nodiscard]] QString markdownFileId() const;
    [[nodiscard]] QString docxFileId() const;

    // Opens the results of a meeting and starts the periodic reload.
    Q_INVOKABLE void open(const QString &slug, const QString &title);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void generate();
    Q_INVOKABLE void toggleServer();
    Q_INVOKABLE void transcribe();
    // The follow-up sheet closed.
    Q_INVOKABLE void followupsClosed();

Q_SIGNALS:
    void changed();
    // The follow-up sheet is to open (after minutes that leave items to review).
    void followupsRequested();

private:
    QCoro::Task<> load();
    QCoro::Task<> runGenerate();
    QCoro::Task<> runToggle();
    QCoro::Task<> runTranscribe();
    void setNotice(const QString &text, bool bad);

    QString m_slug;
    QString m_title;
    std::unique_ptr<core::Json> m_minutes; // null: no minutes
    std::vector<core::Json> m_recordings;
    std::unique_ptr<core::Json> m_status; // null: never loaded
    bool m_loaded = false;
    QString m_error;
    bool m_busy = false;
    bool m_generating = false;
    QString m_notice;
    bool m_noticeBad = false;
    std::unique_ptr<core::ClockTimer> m_timer;
};

} // namespace velto::meet
