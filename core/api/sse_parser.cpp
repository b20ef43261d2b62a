/*
 * Turns the bytes of an event stream into finished events in two stages. feed() cuts each piece
 * into lines and holds an unfinished one in m_partial; line() reads a whole line and gathers type,
 * data and id until an empty line closes the event. This state outlives a call, so a parser serves
 * one stream, its pieces fed in order.
 */
#include "core/api/sse_parser.h"

#include "core/json_parse.h"

#include <QStringDecoder>

#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

QString strictUtf8(QByteArrayView bytes)
{
    // Stateless makes a character cut off at the end of bytes an error, not something held back
    // for a next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw SseError("event stream is not valid UTF-8");
    return text;
}

} // namespace

Json SseEvent::json() const
{
    return parseJsonText(data);
}

SseParser::SseParser(qsizetype maxLineBytes, qsizetype maxEventBytes)
    : m_maxLineBytes(maxLineBytes), m_maxEventBytes(maxEventBytes)
{}

std::vector<SseEvent> SseParser::feed(QByteArrayView piece)
{
    std::vector<SseEvent> out;
    const char *p = piece.data();
    const char *end = p + piece.size();
    if (m_afterCr && p < end) {
        m_afterCr = false;
        if (*p == '\n')
            ++p; // the LF of a CRLF split between two pieces
    }
    while (p < end) {
        // Lines end at the first CR or LF; both bytes are ASCII and never part of a multi-byte
        // character, so splitting bytes before decoding is safe.
        const char *eol = p;
        while (eol < end && *eol != '\n' && *eol != '\r')
            ++eol;
        if (eol == end) {
            // Checked before appending: with a limit of 10 and 8 bytes held, 2 more fit and 3
            // throw.
            if (m_partial.size() + (end - p) > m_maxLineBytes) {
                m_partial.clear();
                throw SseError("event stream line too long");
            }
            m_partial.append(p, end - p);
            break;
        }
        if (m_partial.isEmpty()) {
            if (eol - p > m_maxLineBytes)
                throw SseError("event stream line too long");
            line(QByteArrayView(p, eol - p), out);
        } else {
            if (m_partial.size() + (eol - p) > m_maxLineBytes) {
                m_partial.clear();
                throw SseError("event stream line too long");
            }
            m_partial.append(p, eol - p);
            // Emptied before line() runs, so a throw there leaves no old bytes to join the next
            // line; whole keeps the viewed bytes alive.
            const QByteArray whole = std::exchange(m_partial, QByteArray());
            line(whole, out);
        }
        if (*eol == '\r') {
            if (eol + 1 < end) {
                if (eol[1] == '\n')
                    ++eol;
            } else {
                m_afterCr = true;
            }
        }
        p = eol + 1;
    }
    return out;
}

void SseParser::line(QByteArrayView bytes, std::vector<SseEvent> &out)
{
    if (!m_started) {
        m_started = true;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3); // a byte-order mark may open the stream
    }
    // An event without data is dropped with its type. m_id stays, so later events carry it until
    // another id line replaces it.
    if (bytes.isEmpty()) {
        if (m_hasData)
            out.push_back({m_event, m_data, m_id});
        m_event.clear();
        m_data.clear();
        m_dataBytes = 0;
        m_hasData = false;
        return;
    }
    if (bytes.front() == ':')
        return; // comment
    // Without a colon the whole line is the field name and the value is empty. Only one leading
    // space goes: "data:  x" gives " x".
    const auto colon = bytes.indexOf(':');
    QByteArrayView field = colon < 0 ? bytes : bytes.first(colon);
    QByteArrayView value = colon < 0 ? QByteArrayView() : bytes.sliced(colon + 1);
    if (value.startsWith(' '))
        value = value.sliced(1);
    if (field == "data") {
        // The extra 1 stands for the joining newline, so empty data lines count too: "ab" and "cd"
        // make 6.
        m_dataBytes += value.size() + 1;
        if (m_dataBytes > m_maxEventBytes) {
            m_data.clear();
            m_dataBytes = 0;
            m_hasData = false;
            throw SseError("event stream event too large");
        }
        if (m_hasData)
            m_data += u'\n';
        m_data += strictUtf8(value);
        m_hasData = true;
    } else if (field == "event") {
        m_event = strictUtf8(value);
    } else if (field == "id") {
        if (!value.contains('\0'))
            m_id = strictUtf8(value);
    }
    // "retry" and unknown fields are ignored.
}

} // namespace velto::core
