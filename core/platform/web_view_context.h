#pragma once

namespace velto::core {

// Makes, once, the OpenGL context that a web view's engine shares its textures through: in the
// share group of the program's window, so that the window draws what the engine renders. Called
// before the first web view is loaded; the program creates no such context at start (it costs a
// whole GL context before the first frame). Does nothing where the window draws without OpenGL.
void prepareWebViewContext();

} // namespace velto::core
