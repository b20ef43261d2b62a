#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velto::core {

// Why the web engine cannot run in this process.
enum class WebEngineRefusal {
    None,
    // Run as the administrator with the engine's sandbox on: the engine ends the whole process.
    RunAsRoot,
    // The engine's helper program is not installed: the engine ends the whole process.
    NoHelper,
    // Qt Quick draws in software (no GPU): the engine's pictures need OpenGL, and a view made in
    // such a window ends the whole process.
    SoftwareScene,
    // The engine started in this process for other pages, and takes the hosts its pages may reach
    // only as it starts: this page's host is kept for the next start of the program.
    OtherHost,
};

// The one way the program's web views start the web engine. Before any view is made it sets the
// engine's own switches (no WebRTC out of the process, no connection to any host but the page's),
// prepares the GL context the engine shares its pictures through, and checks that the engine will
// not end the process as it starts; a view whose start is refused shows why and the rest of the
// program goes on. pageOrigin is the web origin of the view's pages (empty for pages of the
// program's own scheme); the engine reads its switches once, so the hosts it lets through are the
// first start's and those earlier starts of the program asked for. Safe to call again.
[[nodiscard]] WebEngineRefusal startWebEngine(const QUrl &pageOrigin = {});

// The script every frame of a web view runs before the page's own: it takes WebRTC away (peer
// connections, data channels, camera and microphone), whose connections pass no request guard.
[[nodiscard]] QString noWebRtcScript();

// The script for a view's userScripts in QML: WebPageScripts.noWebRtc, injected at document
// creation, in the main world, on every frame.
class WebPageScripts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString noWebRtc READ script CONSTANT)

public:
    using QObject::QObject;
    [[nodiscard]] static QString script() { return noWebRtcScript(); }
};

} // namespace velto::core
