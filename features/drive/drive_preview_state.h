#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::drive {

class DriveApi;

// The preview of one stored file: its kind told from the map or, when unknown, from a probe of
// the service; PDFs and videos downloaded once to a private temporary copy named by id and
// version; images shown from the preview address; any other file as a card.
class DrivePreviewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "image", "pdf", "video", "office", "error" or "other".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Whether the dark viewer look is used (PDFs and videos).
    Q_PROPERTY(bool darkViewer READ darkViewer NOTIFY changed)
    // The download's fraction while it runs, 0 otherwise.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // "Mengunduh <n>%" or "Memuat…".
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The local copy of a PDF or video, as a file address.
    Q_PROPERTY(QString localUrl READ localUrl NOTIFY changed)
    // The image source of an image (through the signed-in image provider).
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY changed)
    // "<size> · <KIND>" and the summary of the card for other files.
    Q_PROPERTY(QString sizeLine READ sizeLine NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

public:
    explicit DrivePreviewState(QObject *parent = nullptr);

    [[nodiscard]] QString view() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool darkViewer() const;
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString loadingText() const;
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QString localUrl() const;
    [[nodiscard]] QString imageSource() const;
    [[nodiscard]] QString sizeLine() const;
    [[nodiscard]] QString summary() const;

    // Starts with a storage file map.
    Q_INVOKABLE void open(const QVariantMap &file);
    Q_INVOKABLE void retry();
    // Opens the file with the computer's program, or (share) shows it to pass on.
    Q_INVOKABLE void openExternally(bool share);

    // The temporary copy of a file: "drive_<id>_<version>.<ext>" in the private folder.
    [[nodiscard]] static QString previewPath(const core::Json &file);
    [[nodiscard]] bool isImage() const;
    [[nodiscard]] bool isPdf() const;
    [[nodiscard]] bool isVideo() const;
    [[nodiscard]] bool typeKnown() const;
    [[nodiscard]] QString typeLabel() const;

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> start(bool resolve);
    QCoro::Task<> fetch();
    [[nodiscard]] DriveApi &api() const;
    [[nodiscard]] QString id() const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString mime() const;
    [[nodiscard]] QString ext() const;

    core::Json m_file;
    bool m_resolving = false;
    bool m_fetching = false;
    double m_progress = 0;
    QString m_error;
    QString m_local;
};

} // namespace velto::drive
