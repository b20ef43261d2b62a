#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// The HTTP/1.1 wire format as the fake back-end reads it: request heads, bodies (with a length
// or chunked), targets and header parameters. Everything here tolerates hostile input.
namespace velto::test::http {

using HeaderList = std::vector<std::pair<QByteArray, QByteArray>>;

inline constexpr qsizetype kMaxHeadBytes = 64 * 1024;
inline constexpr qint64 kMaxBodyBytes = qint64(1) << 30;

[[nodiscard]] QByteArray reasonPhrase(int status);
// The first value of a header (names lower-cased); empty when absent.
[[nodiscard]] QByteArray findHeader(const HeaderList &headers, const QByteArray &lowerName);

// The request line and headers of one request.
struct Head
{
    QByteArray method;
    QByteArray target;
    QByteArray version;
    HeaderList headers; // names lower-cased, in order
};

// Parses a head (without its closing blank line); false when it is malformed.
[[nodiscard]] bool parseHead(const QByteArray &data, Head &head);

enum class Parse { Incomplete, Complete, Bad };

struct Parsed
{
    Parse status = Parse::Incomplete;
    int errorStatus = 400;  // the answer to a Bad request
    qsizetype consumed = 0; // bytes of the buffer the request took
    Head head;
    QByteArray body;
    bool expectContinue = false;
};

// Parses the first request in buffer.
[[nodiscard]] Parsed parseRequest(const QByteArray &buffer);

// The path of a request target ("/v1/me?x=1" or "http://host/v1/me"), percent-encoding kept;
// query receives what follows "?".
[[nodiscard]] QByteArray targetPath(const QByteArray &target, QByteArray *query);
// Whether fullPath lies under the base path "/v1"; inner receives the path after it.
[[nodiscard]] bool underBase(const QString &fullPath, QString &inner);

// Parameters of a header value such as `form-data; name="a"; filename="b"`: names lower-cased,
// quoted values unescaped.
[[nodiscard]] HeaderList headerParams(const QByteArray &value);

} // namespace velto::test::http
