#pragma once

#include "features/editor/video_edit.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

class QImage;

namespace velto::video {

// The video editor page's state: the chosen range, mute, the cover and the text overlays of one
// video that is never changed itself. The view owns the player; it reports what the player
// says and applies the seeks answered here (milliseconds; -1 for none).
class VideoEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString file READ file WRITE setFile NOTIFY changed)
    Q_PROPERTY(QUrl fileUrl READ fileUrl NOTIFY changed)
    // The longest range allowed in seconds; 0 or less: no limit.
    Q_PROPERTY(double maxSeconds READ maxSecondsValue WRITE setMaxSeconds NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(double duration READ duration NOTIFY changed)
    Q_PROPERTY(double trimStart READ trimStart NOTIFY changed)
    Q_PROPERTY(double trimEnd READ trimEnd NOTIFY changed)
    Q_PROPERTY(double coverAt READ coverAt NOTIFY changed)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY changed)
    Q_PROPERTY(QString cover READ cover NOTIFY changed)
    Q_PROPERTY(QUrl coverUrl READ coverUrl NOTIFY changed)
    Q_PROPERTY(bool capturing READ capturing NOTIFY changed)
    // [{text, x, y, size, color, background?, start?, end?}] in the order they were added.
    Q_PROPERTY(QVariantList overlays READ overlays NOTIFY changed)
    Q_PROPERTY(bool canAddText READ canAddText NOTIFY changed)
    Q_PROPERTY(int dragged READ dragged WRITE setDragged NOTIFY changed)
    Q_PROPERTY(QString trimLine READ trimLine NOTIFY changed)
    Q_PROPERTY(QString textLine READ textLine NOTIFY changed)

public:
    explicit VideoEditorState(QObject *parent = nullptr);

    [[nodiscard]] const QString &file() const { return m_file; }
    void setFile(const QString &file);
    [[nodiscard]] QUrl fileUrl() const { return QUrl::fromLocalFile(m_file); }
    [[nodiscard]] double maxSecondsValue() const { return m_max.value_or(0); }
    void setMaxSeconds(double seconds);
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] double duration() const { return m_duration; }
    [[nodiscard]] double trimStart() const { return m_start; }
    [[nodiscard]] double trimEnd() const { return m_end; }
    [[nodiscard]] double coverAt() const { return m_coverAt; }
    [[nodiscard]] bool muted() const { return m_muted; }
    void setMuted(bool muted);
    [[nodiscard]] QString cover() const { return m_cover.value_or(QString()); }
    [[nodiscard]] QUrl coverUrl() const { return m_cover ? QUrl::fromLocalFile(*m_cover) : QUrl(); }
    [[nodiscard]] bool capturing() const { return m_capturing; }
    [[nodiscard]] QVariantList overlays() const;
    [[nodiscard]] bool canAddText() const;
    [[nodiscard]] int dragged() const { return m_dragged; }
    void setDragged(int index);
    [[nodiscard]] QString trimLine() const;
    [[nodiscard]] QString textLine() const;

    // The player opened the file: its length in milliseconds and its natural size.
    Q_INVOKABLE void opened(qint64 durationMs, double width, double height);
    Q_INVOKABLE void openFailed();
    // The natural size, once the player knows it.
    Q_INVOKABLE void setNaturalSize(double width, double height);
    // On every player change while it plays: where to jump to keep inside the range.
    Q_INVOKABLE [[nodiscard]] qint64 loopSeek(bool playing, qint64 positionMs) const;
    // Pressing play: where to go first.
    Q_INVOKABLE [[nodiscard]] qint64 playSeek(qint64 positionMs) const;
    // The range slider proposes s to e: where to show the frame, or -1 when refused.
    Q_INVOKABLE qint64 setTrim(double s, double e);
    // The cover slider moved: where to show the frame.
    Q_INVOKABLE qint64 setCoverTime(double seconds);
    Q_INVOKABLE [[nodiscard]] static QString clock(double seconds);

    // A frame capture began; the grab result of the video region (or null when there was none).
    Q_INVOKABLE void captureStarted();
    Q_INVOKABLE void captureGrabbed(QObject *grab);
    // The cover picked from the gallery.
    Q_INVOKABLE void pickCover();
    Q_INVOKABLE void removeCover();

    // The overlay sheet's outcome for index (-1: a new overlay).
    Q_INVOKABLE void applyOverlay(int index, const QString &text, const QString &color,
                                  bool darkBox, double size, bool wholeVideo, qint64 positionMs);
    Q_INVOKABLE void deleteOverlay(int index);
    Q_INVOKABLE void dragOverlay(int index, double dx, double dy, double frameWidth,
                                 double frameHeight);
    // Takes the overlay itself, so that a view bound to it follows edits and deletions too.
    Q_INVOKABLE [[nodiscard]] static bool overlayVisible(const QVariantMap &overlay,
                                                         qint64 positionMs);
    // The six text colours: [{value, name}].
    Q_INVOKABLE [[nodiscard]] static QVariantList swatches();

    // "Selesai": the result through finished(), or the reason it cannot finish as a toast.
    Q_INVOKABLE void finish();
    // The captured frame made a cover (a JPEG in the private temporary folder).
    QCoro::Task<> takeFrame(QImage frame);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void finished(const QVariantMap &result);

private:
    QCoro::Task<> pick();
    void captureFailed();
    void endCapture();

    QString m_file;
    std::optional<double> m_max;
    bool m_ready = false;
    bool m_failed = false;
    double m_duration = 0;
    double m_start = 0;
    double m_end = 0;
    double m_coverAt = 0;
    bool m_muted = false;
    std::optional<QString> m_cover;
    bool m_capturing = false;
    std::vector<editor::TextOverlay> m_overlays;
    int m_dragged = -1;
    int m_width = 0;
    int m_height = 0;
};

} // namespace velto::video
