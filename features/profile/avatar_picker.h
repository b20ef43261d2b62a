#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::profile {

// The first half of a photo change: the platform's image picker takes or chooses one photo,
// which is shrunk before the crop page gets it.
class AvatarPicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A photo is being picked or shrunk.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool isBusy() const { return m_busy; }

    // "Ambil foto" (camera) or "Pilih dari galeri": picked() follows with the photo's bytes,
    // nothing when the user cancelled, failed() when the source cannot serve.
    Q_INVOKABLE void pick(bool camera);

    // The picked photo as bytes for the crop page: at most 2400 pixels a side from the picker,
    // shrunk towards 1600 a side as JPEG (the file's own bytes when that cannot be decoded);
    // nothing when the user cancelled. The picker's temporary file is gone afterwards.
    static QCoro::Task<std::optional<QByteArray>> pickPhoto(bool camera);

Q_SIGNALS:
    void busyChanged();
    void picked(const QByteArray &bytes);
    void failed(const QString &text);

private:
    QCoro::Task<> pickTask(bool camera);

    bool m_busy = false;
};

} // namespace velto::profile
