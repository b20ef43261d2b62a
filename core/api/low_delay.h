#pragma once

class QNetworkReply;
class QUrl;

namespace velto::core::api {

// Qt hands a request body of more than 16 KiB to the socket in several writes, and its HTTP
// sockets keep Nagle's algorithm on, with no way to switch it off: each later write then waits
// for the server's delayed acknowledgement of the first, about 40 ms on Linux, for every such
// request. Once the reply reports its first bytes sent, this switches Nagle off on the
// connections to the request's server, which also sends at once whatever it holds back; later
// requests on the same connection have it off from the start.
void sendBodyWithoutDelay(QNetworkReply &reply);

// Switches Nagle's algorithm off on this process's TCP connections to the port of address (and,
// when its host is a literal address, to that address alone). Returns how many it switched.
int lowDelayConnectionsTo(const QUrl &address);

} // namespace velto::core::api
