#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::pdf_tools {

// A PDF chosen on the device for a tool screen that was opened without one.
class PdfSourcePick : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE void pickDevice();

Q_SIGNALS:
    // The chosen file as an editor source map.
    void picked(const QVariantMap &source);
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> pick();
};

} // namespace velto::pdf_tools
