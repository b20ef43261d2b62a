# The channel's sources, shared by the Linux build and the Windows cross-build of the runner.
set(VELTO_CHANNEL_SOURCES
    method_codec.cpp method_codec.h
    velto_app.h)
