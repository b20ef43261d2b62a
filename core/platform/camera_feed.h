#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>

namespace velto::core {

// A live picture that a view shows and the application reads (the asset scanner): the default
// camera, or a recorded clip in its place, into the view's video output. The system's comes from
// the media part (core/media/media_part.h).
class CameraFeed : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // "" while the picture can run; otherwise "noCamera" or "genericError".
    [[nodiscard]] virtual QString errorCode() const = 0;
    [[nodiscard]] virtual bool torchAvailable() const = 0;
    [[nodiscard]] virtual bool torchOn() const = 0;
    // More than one camera to switch between.
    [[nodiscard]] virtual bool canSwitch() const = 0;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void toggleTorch() = 0;
    // Between the front and the back camera (or the next one there is).
    virtual void switchCamera() = 0;

    // Asked as each frame arrives: a frame is turned into an image, and sent with frame(), only
    // when this says yes (a frame's conversion costs more than most readers want 30 times a
    // second). Unset: none is.
    std::function<bool()> wantsFrame;

Q_SIGNALS:
    void changed();
    void frame(const QImage &image);
};

} // namespace velto::core
