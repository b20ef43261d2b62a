#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <optional>

namespace velto::recorder {

// The page of the capture in progress: clock, live level, place, markers and the controls.
class RecordingLiveScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasRecording READ hasRecording NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // "MENYIAPKAN…", "DIJEDA", "DIJEDA · PANGGILAN — LANJUT OTOMATIS" or "MEREKAM".
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(QString clock READ clock NOTIFY changed)
    // The recent input levels, newest last.
    Q_PROPERTY(QList<qreal> levels READ levels NOTIFY changed)
    Q_PROPERTY(QString placeText READ placeText NOTIFY changed)
    Q_PROPERTY(int markerCount READ markerCount NOTIFY changed)
    // The five newest markers, newest first: {time, label}.
    Q_PROPERTY(QVariantList recentMarkers READ recentMarkers NOTIFY changed)
    // The server row of the status panel: {glyph, title, text, warn}.
    Q_PROPERTY(QVariantMap serverRow READ serverRow NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(bool stopping READ stopping NOTIFY changed)
    // The message of the page without a recording.
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
public:
    explicit RecordingLiveScreenState(QObject *parent = nullptr);

    [[nodiscard]] bool hasRecording() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString statusLine() const;
    [[nodiscard]] bool paused() const;
    [[nodiscard]] QString clock() const;
    [[nodiscard]] QList<qreal> levels() const;
    [[nodiscard]] QString placeText() const;
    [[nodiscard]] int markerCount() const;
    [[nodiscard]] QVariantList recentMarkers() const;
    [[nodiscard]] QVariantMap serverRow() const;
    [[nodiscard]] bool starting() const;
    [[nodiscard]] bool stopping() const;
    [[nodiscard]] QString emptyMessage() const;

    Q_INVOKABLE void togglePause();
    // A marker now; markerAdded with the toast's text.
    Q_INVOKABLE void addMarker();
    // Renames the marker made last.
    Q_INVOKABLE void renameMarker(const QString &label);
    // Ends the capture; finished with the recording's id, or closed when nothing ran.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void editTitle(const QString &title);
    // The place's name, or a "Lokasi: " line in the notes before any position is known.
    Q_INVOKABLE void editPlace(const QString &name);
    // The place name to start the place prompt with.
    Q_INVOKABLE [[nodiscard]] QString placeName() const;
    Q_INVOKABLE [[nodiscard]] QString lastMarkerLabel() const;

Q_SIGNALS:
    void changed();
    void markerAdded(const QString &text);
    void toast(const QString &text);
    void finished(const QString &id);
    void closed();

private:
    QCoro::Task<> stopTask();
    void saveQuietly();

    std::optional<qint64> m_lastMarkerAt;
    bool m_stopping = false;
};

} // namespace velto::recorder
