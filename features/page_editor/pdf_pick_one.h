#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::page_editor {

// Asks the device for the one PDF a page tool works on (a stored one comes through the editors'
// storage picker and download dialog).
class PdfPickOneState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PdfPickOneState(QObject *parent = nullptr);

    Q_INVOKABLE void pickDevice();

Q_SIGNALS:
    // The chosen PDF as an EditorSource map.
    void picked(const QVariant &source);
    // Nothing was chosen (cancelled, or the file could not be had).
    void nothing();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> device();
};

} // namespace velto::page_editor
