#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// "Atur foto profil": frames a picked picture in a square (pan and zoom within the picture's
// centred square) and saves what the square shows as a 512 × 512 PNG for the chat profile photo.
class AvatarCropScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The picked picture's local path.
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    // The picture as an address the view can load.
    Q_PROPERTY(QUrl source READ source NOTIFY pathChanged)
    // "Simpan" is under way.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    static constexpr int kSide = 512;
    static constexpr double kMaxZoom = 6.0;

    using QObject::QObject;

    [[nodiscard]] const QString &path() const { return m_path; }
    void setPath(const QString &path);
    [[nodiscard]] QUrl source() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // Saves the framed square: left and top of the visible part and its side, each as a fraction
    // of the picture's centred square (the side is 1 at no zoom). On success finished() carries
    // the file; on failure an error toast shows and the user can try again.
    Q_INVOKABLE void done(double left, double top, double side);

    // What the square shows: the part of the picture's centred square given in fractions, drawn
    // at side × side pixels. Fractions outside what the square can show are brought back in.
    [[nodiscard]] static QImage cropSquare(const QImage &picture, QRectF part, int side = kSide);

Q_SIGNALS:
    void pathChanged();
    void busyChanged();
    // The cropped PNG was written to path.
    void finished(const QString &path);

private:
    [[nodiscard]] QString write(double left, double top, double side) const;

    QString m_path;
    bool m_busy = false;
};

} // namespace velto::chat
