#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velto::core {

// How Qt Quick is asked to draw in this process, set before the application object exists. The
// program's start and the benchmarks that measure its screens share it, so that a measured frame
// is drawn as the program draws it. A value already in the environment wins, so that a
// measurement can try another.
//
// Qt Quick sizes its texture atlas for small images by the window (2048 x 1024 pixels, 8 MiB, for
// the first window) and allocates all of it for the first small image. The small images of a
// screen (avatars, thumbnails, drawn indicators) fit in 256 x 256 (256 KiB; another one is made
// when it is full), and images over 128 pixels get textures of their own: a 512 x 512 atlas wrote
// a whole mebibyte for the few small images of the splash and the login.
//
// Where the window system does not pace frames itself (X11 without a compositor's frame sync), Qt
// holds every update request back 5 ms to gather more events first. Drawn with OpenGL, the
// window's frames are paced by its swap already, and the events that come meanwhile are taken
// while the render thread draws, so the pause only came on top of every change (under software GL
// a plain window's frame took 8 ms with it and 2 without); it is set to nothing here, and
// chooseSceneGraph gives the pause back where the software renderer draws (see there).
void setRenderEnvironment();

// Whether an OpenGL renderer string names a rasteriser that runs on the processor.
[[nodiscard]] bool isSoftwareRasterizer(const QString &renderer);

struct SceneGraphChoice
{
    bool software = false; // Qt Quick's software renderer was chosen
    QString renderer;      // the OpenGL renderer string read, if one was read
    QString reason;        // why, for the log
    qint64 probeMs = 0;    // what reading the renderer (or its kept answer) cost
    bool cached = false;   // the renderer string came from an earlier start's answer
};

// The renderer string an earlier start read, kept in a file under the identity of the OpenGL it
// was read from; an answer kept under another identity is no answer.
struct RenderChoiceRecord
{
    QString renderer; // empty: the platform offered no OpenGL
};
[[nodiscard]] std::optional<RenderChoiceRecord> readRenderChoice(const QString &file,
                                                                 const QString &identity);
void writeRenderChoice(const QString &file, const QString &identity,
                       const RenderChoiceRecord &record);

// What decides which OpenGL a new window gets, read without opening one: the platform, the
// variables that steer the GL loader, the GPUs present, the GL libraries installed, and the
// display server's own socket (a new display server, as a new login or a fresh virtual display
// brings, is asked again). root: the file system's root, another folder for a test.
[[nodiscard]] QString glIdentity(const QString &root = QString());

// Chooses how Qt Quick draws, once the application object exists and before the first window:
// where the platform's OpenGL is a software rasteriser, Qt Quick's software renderer. A backend
// set in the environment (QT_QUICK_BACKEND, QSG_RHI_BACKEND) wins. With the software renderer the
// update pause setRenderEnvironment took away is Qt's again: that renderer draws on the main
// thread as soon as an update is asked for and nothing paces it, so a running animator, which asks
// for the next frame from each frame, drew hundreds of empty frames in a row (the login screen's
// loading spinner: about 500 in its first 50 ms, the main thread's whole time).
SceneGraphChoice chooseSceneGraph();

// Whether the last choice drew the program's windows with Qt Quick's software renderer (false
// before any choice, as in programs that make none).
[[nodiscard]] bool drawsInSoftware();

} // namespace velto::core
