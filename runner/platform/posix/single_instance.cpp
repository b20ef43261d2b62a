#include "runner/platform/posix/single_instance.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace velto::runner {
namespace {

using Clock = std::chrono::steady_clock;

bool isPrivateFolder(const std::string &dir)
{
    struct stat st
    {};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

bool socketAddress(const std::string &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int remainingMs(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for the descriptor to become ready for events; false on time-out or error.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    while (true) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0 && (p.revents & events) != 0;
    }
}

bool readExactly(int fd, void *buffer, size_t size, Clock::time_point deadline)
{
    auto *out = static_cast<uint8_t *>(buffer);
    size_t done = 0;
    while (done < size) {
        if (!waitFor(fd, POLLIN, deadline))
            return false;
        const ssize_t n = ::recv(fd, out + done, size - done, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool writeExactly(int fd, const void *buffer, size_t size, Clock::time_point deadline)
{
    const auto *in = static_cast<const uint8_t *>(buffer);
    size_t done = 0;
    while (done < size) {
        if (!waitFor(fd, POLLOUT, deadline))
            return false;
        const ssize_t n = ::send(fd, in + done, size - done, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool tryForward(const std::string &socketPath, const std::string &message,
                std::chrono::milliseconds timeout)
{
    sockaddr_un address{};
    if (!socketAddress(socketPath, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto deadline = Clock::now() + timeout;
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
              writeExactly(fd, message.data(), message.size(), deadline);
    uint8_t answer = 0;
    ok = ok && readExactly(fd, &answer, 1, deadline);
    ::close(fd);
    return ok;
}

} // namespace

std::optional<InstancePaths> instancePaths(const char *xdgRuntimeDir, const char *tempDir)
{
    std::string dir;
    if (xdgRuntimeDir && xdgRuntimeDir[0] == '/' && isPrivateFolder(xdgRuntimeDir)) {
        dir = xdgRuntimeDir;
    } else {
        // Never a name that another user could have planted: the folder must end up ours, 0700.
        dir = std::string(tempDir && tempDir[0] == '/' ? tempDir : "/tmp") + "/velto-one-" +
              std::to_string(::getuid());
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
        struct stat st
        {};
        if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            return std::nullopt;
        if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0)
            return std::nullopt;
    }
    return InstancePaths{dir, dir + "/VeltoOne.SingleInstance",
                         dir + "/VeltoOne.SingleInstance.lock"};
}

SingleInstance::SingleInstance(InstancePaths paths) : m_paths(std::move(paths)) {}

SingleInstance::~SingleInstance()
{
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(m_paths.socket.c_str());
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

bool SingleInstance::acquire()
{
    if (m_lockFd >= 0)
        return true;
    const int fd = ::open(m_paths.lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

bool SingleInstance::forward(const Launch &launch, const ForwardOptions &options) const
{
    const std::string payload = buildPayload(launch);
    if (payload.size() > kMaxPayloadSize)
        return false;
    std::string message = "VELT";
    const auto size = static_cast<uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i)
        message.push_back(static_cast<char>(size >> (8 * i)));
    message += payload;
    for (int attempt = 0; attempt < options.tries; ++attempt) {
        if (tryForward(m_paths.socket, message, options.timeout))
            return true;
        std::this_thread::sleep_for(options.gap);
    }
    return false;
}

int SingleInstance::listen()
{
    if (m_listenFd >= 0)
        return m_listenFd;
    if (m_lockFd < 0)
        return -1;
    sockaddr_un address{};
    if (!socketAddress(m_paths.socket, address))
        return -1;
    // Holding the lock means any socket left here belongs to an instance that is gone.
    ::unlink(m_paths.socket.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    const mode_t old = ::umask(077);
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::umask(old);
    if (!bound || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    m_listenFd = fd;
    return fd;
}

std::optional<Launch> receiveHandOff(int connection, std::chrono::milliseconds timeout)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 ||
        peer.uid != ::getuid())
        return std::nullopt;
    const auto deadline = Clock::now() + timeout;
    uint8_t header[8];
    if (!readExactly(connection, header, sizeof header, deadline))
        return std::nullopt;
    const uint64_t tag = (uint64_t{header[0]} << 24) | (uint64_t{header[1]} << 16) |
                         (uint64_t{header[2]} << 8) | uint64_t{header[3]};
    const uint32_t size = uint32_t{header[4]} | (uint32_t{header[5]} << 8) |
                          (uint32_t{header[6]} << 16) | (uint32_t{header[7]} << 24);
    if (tag != kHandOffTag || size > kMaxPayloadSize)
        return std::nullopt;
    std::string payload(size, '\0');
    if (!readExactly(connection, payload.data(), size, deadline))
        return std::nullopt;
    Launch launch;
    if (!parseForwardedLaunch(tag, payload.data(), payload.size(), launch))
        return std::nullopt;
    const uint8_t answer = 1;
    if (!writeExactly(connection, &answer, 1, deadline))
        return std::nullopt;
    return launch;
}

} // namespace velto::runner
