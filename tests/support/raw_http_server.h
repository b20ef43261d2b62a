#pragma once

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace velto::test {

// A plain HTTP server on 127.0.0.1 with a thread of its own for each connection, for answers
// Qt's own server side cannot give at the pace of a hostile peer (an endless chunked answer, a
// huge picture): what it sends is not held up by the client's thread and costs the process that
// measures it only the sockets' buffers. The answer is called once for each request head read
// ("GET /tiles/16/3/1.png HTTP/1.1" and its header lines, without the blank line) and says
// whether the connection stays open for the next request.
class RawHttpServer
{
public:
    using Answer = std::function<bool(RawHttpServer &server, int client, const QByteArray &head)>;

    explicit RawHttpServer(Answer answer) : m_answer(std::move(answer))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) ||
            ::listen(m_listener, 16) ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length))
            throw std::runtime_error("no listening socket");
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { accept(); });
    }
    ~RawHttpServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_acceptor.join();
        const std::lock_guard lock(m_mutex);
        // A client keeps idle connections open: their threads wait in recv until shut.
        for (const int client : m_clients)
            ::shutdown(client, SHUT_RDWR);
        for (std::thread &t : m_connections)
            t.join();
        for (const int client : m_clients)
            ::close(client);
        ::close(m_listener);
    }
    RawHttpServer(const RawHttpServer &) = delete;
    RawHttpServer &operator=(const RawHttpServer &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }
    // Connections the server has finished with, by its answer or by the client going.
    [[nodiscard]] int closed() const { return m_closed; }
    // Sends all of bytes; false once the client has gone or the server is being torn down.
    bool sendAll(int client, const QByteArray &bytes)
    {
        qsizetype at = 0;
        while (at < bytes.size() && !m_stop) {
            const ssize_t n =
                ::send(client, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            at += n;
        }
        return !m_stop;
    }

private:
    void accept()
    {
        for (;;) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            const std::lock_guard lock(m_mutex);
            m_clients.push_back(client);
            m_connections.emplace_back([this, client] {
                serve(client);
                ::shutdown(client, SHUT_RDWR);
                ++m_closed;
            });
        }
    }

    void serve(int client)
    {
        QByteArray pending;
        char buffer[4096];
        for (;;) {
            qsizetype end = -1;
            while ((end = pending.indexOf("\r\n\r\n")) < 0) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    return;
                pending.append(buffer, n);
            }
            const QByteArray head = pending.left(end);
            pending.remove(0, end + 4);
            if (!m_answer(*this, client, head))
                return;
        }
    }

    Answer m_answer;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::list<std::thread> m_connections;
    std::vector<int> m_clients;
    std::atomic<int> m_closed{0};
    std::atomic<bool> m_stop{false};
};

} // namespace velto::test
