#pragma once

// GStreamer is set up once, by whichever media object comes first: recording, playback, calls or
// rooms. Only media sources include this (it pulls in the GStreamer header).

#include <gst/gst.h>

#include <mutex>

namespace velto::core {

inline void initGstreamer()
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

} // namespace velto::core
