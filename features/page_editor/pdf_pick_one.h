#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::page_editor {

// Asks for the one PDF a page tool works on: a file of the device, or a stored file downloaded
// with its progress shown.
class PdfPickOneState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A stored file is being downloaded: its name and the fraction done (below 0: unknown).
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed)
    Q_PROPERTY(QString downloadName READ downloadName NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)

public:
    explicit PdfPickOneState(QObject *parent = nullptr);

    Q_INVOKABLE void pickDevice();
    // A file map chosen in the storage's picker.
    Q_INVOKABLE void pickDrive(const QVariant &file);

    [[nodiscard]] bool downloading() const { return m_downloading; }
    [[nodiscard]] QString downloadName() const { return m_name; }
    [[nodiscard]] double progress() const { return m_progress; }

Q_SIGNALS:
    void changed();
    // The chosen PDF as an EditorSource map.
    void picked(const QVariant &source);
    // Nothing was chosen (cancelled, or the file could not be had).
    void nothing();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> device();
    QCoro::Task<> drive(core::Json file);

    bool m_downloading = false;
    QString m_name;
    double m_progress = -1;
};

} // namespace velto::page_editor
