#pragma once

// A server on its own thread for answers that never end (tests of the client's limits).
#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace velto::test {

// What the loopback sockets of both sides may hold beyond what the client itself has taken in:
// the largest receive buffer the kernel grows a socket to and the largest send buffer (Linux's
// tcp_rmem and tcp_wmem), at least 16 MiB. A client that reads no further than its own buffer
// still lets the server's count run ahead by that much.
inline qint64 loopbackSocketSlack()
{
    const auto largest = [](const char *path) -> qint64 {
        qint64 low = 0, initial = 0, high = 0;
        if (FILE *file = std::fopen(path, "r")) {
            if (std::fscanf(file, "%lld %lld %lld", &low, &initial, &high) != 3)
                high = 0;
            std::fclose(file);
        }
        return high;
    };
    const qint64 kernel =
        largest("/proc/sys/net/ipv4/tcp_rmem") + largest("/proc/sys/net/ipv4/tcp_wmem");
    return std::max<qint64>(16 * 1024 * 1024, kernel);
}

// A server on its own thread that answers one request with a head and then an endless body, as
// fast as the client takes it, and counts the bytes the client's side took in. It stops when the
// client closes, at maxBytes, or when the client has taken nothing for stallLimit (its reading
// stopped). The fake back-end cannot do this: it serves from the test's own thread.
class FloodServer
{
public:
    FloodServer(QByteArray head, qint64 maxBytes, std::chrono::milliseconds stallLimit)
        : m_head(std::move(head)), m_maxBytes(maxBytes), m_stallLimit(stallLimit)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_listener, 1) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("flood server: no port");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FloodServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    [[nodiscard]] QString baseUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1/v1").arg(m_port);
    }
    [[nodiscard]] qint64 sent() const { return m_sent; }
    [[nodiscard]] bool done() const { return m_done; }

private:
    void serve()
    {
        const int peer = ::accept(m_listener, nullptr, nullptr);
        if (peer < 0) {
            m_done = true;
            return;
        }
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(peer, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, n);
        }
        ::send(peer, m_head.constData(), m_head.size(), MSG_NOSIGNAL);
        const QByteArray piece(64 * 1024, ' ');
        while (m_sent < m_maxBytes) {
            pollfd writable{peer, POLLOUT, 0};
            if (::poll(&writable, 1, static_cast<int>(m_stallLimit.count())) <= 0)
                break; // the client stopped taking bytes
            const ssize_t n = ::send(peer, piece.constData(), piece.size(), MSG_NOSIGNAL);
            if (n <= 0)
                break; // the client closed
            m_sent += n;
        }
        ::close(peer);
        m_done = true;
    }

    QByteArray m_head;
    qint64 m_maxBytes;
    std::chrono::milliseconds m_stallLimit;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent = 0;
    std::atomic<bool> m_done = false;
    std::thread m_thread;
};

} // namespace velto::test
