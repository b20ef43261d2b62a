/*
 * Turns raw HTTP/1.x bytes into requests for the fake back-end and takes apart the headers and
 * bodies of requests it has recorded. parseRequest finds the blank line, has parseHead split what
 * precedes it, then lets the framing headers choose between a chunked and a counted body. No state
 * is kept between calls, so after an Incomplete result the caller adds bytes to the same buffer
 * and parses again from its start. Header parameters come back in the same list type as headers,
 * which lets RecordedRequest look up both with findHeader.
 */
#include "tests/support/http_wire.h"

#include "tests/support/fake_backend.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::test::http {
namespace {

// Both bounds are needed because char may be signed or not: a byte of 0x80 or above is either
// negative and fails the first, or fails the second.
bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        static const QByteArray separators("()<>@,;:\\\"/[]?={}");
        return c > 32 && c < 127 && !separators.contains(c);
    });
}

// Decodes a chunked body starting at start; sets end to the first byte after it.
Parse parseChunked(const QByteArray &buffer, qsizetype start, QByteArray &body, qsizetype &end)
{
    // For "4\r\nWiki\r\n0\r\n\r\n" with start 0, the size line ends at 1, the data fills bytes 3
    // to 6, pos moves to 9, the zero chunk's line ends at 10, and end becomes 14.
    qsizetype pos = start;
    body.clear();
    while (true) {
        const auto lineEnd = buffer.indexOf("\r\n", pos);
        // A size line with no CRLF after 1024 bytes is refused, so an endless one is not waited
        // for.
        if (lineEnd < 0)
            return buffer.size() - pos > 1024 ? Parse::Bad : Parse::Incomplete;
        QByteArray sizeText = buffer.mid(pos, lineEnd - pos);
        // Chunk extensions are ignored: "1a;x=y" counts as 1a, which is 26 bytes.
        if (const auto semicolon = sizeText.indexOf(';'); semicolon >= 0)
            sizeText.truncate(semicolon);
        bool ok = false;
        const qint64 size = sizeText.trimmed().toLongLong(&ok, 16);
        // The digit limit is tested before the sum: 15 hex digits stay below 2^60, so the addition
        // cannot overflow. The sum holds the whole decoded body, not just this chunk, to the
        // limit. toLongLong accepts a minus sign, hence the test for a negative size.
        if (!ok || size < 0 || sizeText.trimmed().size() > 15 || body.size() + size > kMaxBodyBytes)
            return Parse::Bad;
        pos = lineEnd + 2;
        if (size == 0) {
            // Optional trailer fields, then the closing blank line.
            if (buffer.size() - pos < 2)
                return Parse::Incomplete;
            // Without trailers a single CRLF follows the zero chunk's line, which the search for a
            // double CRLF below would not match.
            if (buffer.mid(pos, 2) == "\r\n") {
                end = pos + 2;
                return Parse::Complete;
            }
            const auto trailerEnd = buffer.indexOf("\r\n\r\n", pos);
            if (trailerEnd < 0)
                return Parse::Incomplete;
            end = trailerEnd + 4;
            return Parse::Complete;
        }
        // Waits for the chunk's closing CRLF as well, so that a missing one can be told from one
        // still on its way.
        if (buffer.size() - pos < size + 2)
            return Parse::Incomplete;
        if (buffer.mid(pos + size, 2) != "\r\n")
            return Parse::Bad;
        body += buffer.mid(pos, size);
        pos += size + 2;
    }
}

} // namespace

QByteArray reasonPhrase(int status)
{
    static const std::pair<int, const char *> phrases[] = {{100, "Continue"},
                                                           {101, "Switching Protocols"},
                                                           {200, "OK"},
                                                           {201, "Created"},
                                                           {202, "Accepted"},
                                                           {204, "No Content"},
                                                           {206, "Partial Content"},
                                                           {301, "Moved Permanently"},
                                                           {302, "Found"},
                                                           {304, "Not Modified"},
                                                           {400, "Bad Request"},
                                                           {401, "Unauthorized"},
                                                           {403, "Forbidden"},
                                                           {404, "Not Found"},
                                                           {405, "Method Not Allowed"},
                                                           {408, "Request Timeout"},
                                                           {409, "Conflict"},
                                                           {410, "Gone"},
                                                           {413, "Content Too Large"},
                                                           {422, "Unprocessable Content"},
                                                           {429, "Too Many Requests"},
                                                           {431, "Request Header Fields Too Large"},
                                                           {500, "Internal Server Error"},
                                                           {501, "Not Implemented"},
                                                           {502, "Bad Gateway"},
                                                           {503, "Service Unavailable"},
                                                           {504, "Gateway Timeout"}};
    for (const auto &[code, phrase] : phrases) {
        if (code == status)
            return phrase;
    }
    return "Status";
}

// An absent header and one with an empty value give the same result, so parseRequest treats an
// empty Content-Length as none. The comparison is byte for byte: lowerName must already be
// lower-case.
QByteArray findHeader(const HeaderList &headers, const QByteArray &lowerName)
{
    for (const auto &[name, value] : headers) {
        if (name == lowerName)
            return value;
    }
    return {};
}

// Splitting at LF and dropping a CR before it means that a bare LF also ends a line inside the
// head. On false, head may already hold the lines before the malformed one.
bool parseHead(const QByteArray &data, Head &head)
{
    const auto lines = data.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (i == 0) {
            const auto parts = line.split(' ');
            // Every single space splits, so a doubled space yields an extra empty part and the
            // request line is refused.
            if (parts.size() != 3 || !isToken(parts[0]) || parts[1].isEmpty() ||
                !parts[2].startsWith("HTTP/1."))
                return false;
            head.method = parts[0];
            head.target = parts[1];
            head.version = parts[2];
            continue;
        }
        const auto colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        const QByteArray name = line.left(colon).toLower();
        // The name is not trimmed first, so "Host : x" or a continuation line starting with a
        // space makes the whole head malformed.
        if (!isToken(name))
            return false;
        head.headers.emplace_back(name, line.mid(colon + 1).trimmed());
    }
    return !head.method.isEmpty();
}

// An Incomplete result whose head has been parsed already carries head and expectContinue, so the
// caller can act on them before the body arrives. consumed stays 0 unless the request is Complete.
Parsed parseRequest(const QByteArray &buffer)
{
    Parsed parsed;
    const auto headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() > kMaxHeadBytes) {
            parsed.status = Parse::Bad;
            parsed.errorStatus = 431;
        }
        return parsed;
    }
    if (!parseHead(buffer.left(headEnd), parsed.head)) {
        parsed.status = Parse::Bad;
        return parsed;
    }
    const qsizetype bodyStart = headEnd + 4;
    const QByteArray encoding = findHeader(parsed.head.headers, "transfer-encoding").toLower();
    const QByteArray length = findHeader(parsed.head.headers, "content-length");
    parsed.expectContinue = findHeader(parsed.head.headers, "expect").toLower() == "100-continue";
    if (!encoding.isEmpty()) {
        // Chunks mark their own end, so a Content-Length beside them would give the body two
        // possible ends: that gets 400. Another coding without a length, such as "gzip, chunked",
        // gets 501.
        if (!length.isEmpty() || encoding != "chunked") {
            parsed.status = Parse::Bad;
            parsed.errorStatus = length.isEmpty() ? 501 : 400;
            return parsed;
        }
        qsizetype end = 0;
        parsed.status = parseChunked(buffer, bodyStart, parsed.body, end);
        parsed.consumed = end;
        return parsed;
    }
    qint64 size = 0;
    if (!length.isEmpty()) {
        bool ok =
            std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The digits test refuses "+5" and "-1", which toLongLong would accept. A number too large
        // for qint64 clears ok and gets 400; one that fits but exceeds kMaxBodyBytes gets 413.
        size = ok ? length.toLongLong(&ok) : 0;
        if (!ok || size > kMaxBodyBytes) {
            parsed.status = Parse::Bad;
            parsed.errorStatus = ok ? 413 : 400;
            return parsed;
        }
    }
    // size is still 0 when no length was given, so such a request is complete at its blank line.
    if (buffer.size() - bodyStart < size)
        return parsed;
    parsed.body = buffer.mid(bodyStart, size);
    // With a 38-byte head and "Content-Length: 2", bodyStart is 42 and consumed 44. Bytes beyond
    // that belong to the next request.
    parsed.consumed = bodyStart + size;
    parsed.status = Parse::Complete;
    return parsed;
}

QByteArray targetPath(const QByteArray &target, QByteArray *query)
{
    QByteArray rest = target;
    if (rest.startsWith("http://") || rest.startsWith("https://")) {
        const auto slash = rest.indexOf('/', rest.indexOf("//") + 2);
        rest = slash < 0 ? QByteArray("/") : rest.mid(slash);
    }
    // The fragment is cut first, so a "?" inside it does not start a query.
    if (const auto hash = rest.indexOf('#'); hash >= 0)
        rest.truncate(hash);
    const auto question = rest.indexOf('?');
    if (query)
        *query = question < 0 ? QByteArray() : rest.mid(question + 1);
    return question < 0 ? rest : rest.left(question);
}

bool underBase(const QString &fullPath, QString &inner)
{
    if (fullPath == "/v1"_L1) {
        inner = u"/"_s;
        return true;
    }
    if (!fullPath.startsWith("/v1/"_L1))
        return false;
    // Dropping three characters keeps the slash: "/v1/me" becomes "/me". The prefix test includes
    // that slash, so "/v1x" is not under the base.
    inner = fullPath.mid(3);
    return true;
}

// The text before the first ";" is skipped, being the value itself. Repeated names are all kept,
// and findHeader then picks the first.
HeaderList headerParams(const QByteArray &value)
{
    HeaderList params;
    qsizetype i = value.indexOf(';');
    if (i < 0)
        return params;
    const qsizetype n = value.size();
    while (i < n) {
        while (i < n && (value[i] == ';' || value[i] == ' ' || value[i] == '\t'))
            ++i;
        const qsizetype nameStart = i;
        while (i < n && value[i] != '=' && value[i] != ';')
            ++i;
        const QByteArray name = value.mid(nameStart, i - nameStart).trimmed().toLower();
        QByteArray paramValue;
        if (i < n && value[i] == '=') {
            ++i;
            while (i < n && value[i] == ' ')
                ++i;
            if (i < n && value[i] == '"') {
                ++i;
                while (i < n && value[i] != '"') {
                    // A backslash makes the next character literal, so an escaped quote does not
                    // end the value. As the last byte it stands for itself.
                    if (value[i] == '\\' && i + 1 < n)
                        ++i;
                    paramValue += value[i];
                    ++i;
                }
                // If the closing quote is missing, i becomes n + 1, so the loops must test i < n
                // and not i != n.
                ++i; // the closing quote
                while (i < n && value[i] != ';')
                    ++i;
            } else {
                const qsizetype start = i;
                while (i < n && value[i] != ';')
                    ++i;
                paramValue = value.mid(start, i - start).trimmed();
            }
        }
        if (!name.isEmpty())
            params.emplace_back(name, paramValue);
    }
    return params;
}

} // namespace velto::test::http

namespace velto::test {

// The parts of a recorded request that read the wire format.

QByteArray RecordedRequest::header(const QByteArray &lowerName) const
{
    return http::findHeader(headers, lowerName);
}

core::Json RecordedRequest::json() const
{
    return core::Json::parse(body.constBegin(), body.constEnd());
}

// With boundary "b", the body "--b\r\n\r\nhi\r\n--b--" has its data at 7 and its next delimiter at
// 9, giving one part "hi"; pos becomes 14, where "--" ends the loop.
std::vector<RecordedRequest::Part> RecordedRequest::multipart() const
{
    std::vector<Part> parts;
    const QByteArray boundary =
        http::findHeader(http::headerParams(header("content-type")), "boundary");
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary;
    // A delimiter counts at the very start or after a CRLF; text before the first one is skipped.
    qsizetype pos = body.startsWith(delimiter) ? 0 : body.indexOf("\r\n" + delimiter);
    if (pos < 0)
        return parts;
    pos = body.indexOf(delimiter, pos) + delimiter.size();
    while (pos < body.size() && body.mid(pos, 2) != "--") {
        const auto headStart = body.indexOf("\r\n", pos);
        const auto headEnd = body.indexOf("\r\n\r\n", pos);
        if (headStart < 0 || headEnd < 0)
            break;
        const auto dataStart = headEnd + 4;
        // The CRLF before a delimiter belongs to the delimiter, so it is left out of the part's
        // data.
        const auto next = body.indexOf("\r\n" + delimiter, dataStart);
        if (next < 0)
            break; // a truncated body: its last part is incomplete
        Part part;
        // In a part without headers the delimiter line's CRLF is also the start of the blank line,
        // so both positions are equal and the head is empty.
        const QByteArray partHead =
            headEnd > headStart ? body.mid(headStart + 2, headEnd - headStart - 2) : QByteArray();
        for (const auto &line : partHead.split('\n')) {
            const auto colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-type") {
                part.contentType = value;
            } else if (name == "content-disposition") {
                const auto params = http::headerParams(value);
                part.name = http::findHeader(params, "name");
                part.filename = http::findHeader(params, "filename");
            }
        }
        part.data = body.mid(dataStart, next - dataStart);
        parts.push_back(std::move(part));
        pos = next + 2 + delimiter.size();
    }
    return parts;
}

} // namespace velto::test
