#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::editor {

// The download of a stored file behind a modal dialog: its name, the share received, and the
// local source it becomes.
class EditorDownloadState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The dialog is shown: a download runs.
    Q_PROPERTY(bool active READ active NOTIFY changed)
    // "Mengunduh " and the file's name.
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // The share received, 0..1; the bar runs without an end while it is not strictly between.
    Q_PROPERTY(double progress READ progress NOTIFY changed)

public:
    explicit EditorDownloadState(QObject *parent = nullptr);

    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] double progress() const { return m_progress; }

    // Downloads the stored file (its map) into a new temporary file; ends with done. A download
    // already running makes this do nothing.
    Q_INVOKABLE void start(const QVariantMap &file);

Q_SIGNALS:
    void changed();
    // The local file as an editor source (path, name, driveFile), or null after a failure.
    void done(const QVariant &source);
    // A message bar; bad for failures.
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> run(QVariantMap file);

    bool m_active = false;
    QString m_text;
    double m_progress = 0;
};

} // namespace velto::editor
