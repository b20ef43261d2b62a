#pragma once

// One running instance per user session on Linux. The first instance holds an exclusive lock on
// "VeltoOne.SingleInstance.lock" and listens on the local socket "VeltoOne.SingleInstance" in
// the user's private runtime folder; a later start sends its launch over that socket. A message
// is the tag "VELT" (four bytes, first letter first), the payload length as a 32-bit little-endian
// number and the payload bytes; the receiver answers one byte once it has queued the launch.

#include "runner/launch_payload.h"

#include <chrono>
#include <optional>
#include <string>

namespace velto::runner {

struct InstancePaths
{
    std::string dir;
    std::string socket;
    std::string lock;
};

// The private folder for the lock and the socket: $XDG_RUNTIME_DIR when it is an absolute folder
// of this user that nobody else can enter, else "velto-one-<uid>" in the system's temporary
// folder, created with mode 0700 and refused when it is a link or not this user's own.
[[nodiscard]] std::optional<InstancePaths> instancePaths(const char *xdgRuntimeDir,
                                                         const char *tempDir = "/tmp");

class SingleInstance final
{
public:
    explicit SingleInstance(InstancePaths paths);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // Takes the lock; true when this process is the first instance (it keeps the lock until it
    // is destroyed or exits).
    bool acquire();
    [[nodiscard]] bool isFirst() const { return m_lockFd >= 0; }

    struct ForwardOptions
    {
        int tries = 100;
        std::chrono::milliseconds gap{100};
        std::chrono::milliseconds timeout{5000};
    };
    // Hands launch to the running instance; true once one try was answered.
    [[nodiscard]] bool forward(const Launch &launch, const ForwardOptions &options) const;
    [[nodiscard]] bool forward(const Launch &launch) const { return forward(launch, {}); }

    // Binds and listens on the socket (first instance only); returns the listening descriptor or
    // -1. The descriptor belongs to this object.
    int listen();

private:
    InstancePaths m_paths;
    int m_lockFd = -1;
    int m_listenFd = -1;
};

// Reads one hand-off from an accepted connection and answers it. Refuses (nullopt, no answer) a
// peer of another user, a wrong tag, a payload over kMaxPayloadSize and a connection that stalls
// longer than timeout.
[[nodiscard]] std::optional<Launch> receiveHandOff(int connection,
                                                   std::chrono::milliseconds timeout);

} // namespace velto::runner
