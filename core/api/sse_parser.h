#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>
#include <vector>

namespace velto::core {

// One Server-Sent Event: its type ("event:" line, empty when none was given), its data lines
// joined with "\n", and its id.
struct SseEvent
{
    QString event;
    QString data;
    QString id;
    // The data as JSON (depth-limited like every outside JSON); discarded when it is none.
    [[nodiscard]] Json json() const;
    friend bool operator==(const SseEvent &, const SseEvent &) = default;
};

// The stream broke the rules: a line that is not UTF-8, or a line or event that outgrows its
// limit. The stream must be cut; the parser keeps no more of it.
class SseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Splits a Server-Sent-Events byte stream into events, whatever the pieces it arrives in: lines
// end with CR, LF or CRLF (also a CR at the end of one piece and the LF at the start of the
// next), and text is decoded strictly as UTF-8 line by line, so a character split between
// pieces is joined first.
class SseParser final
{
public:
    // maxEventBytes bounds the data of one event, however many "data:" lines it is made of.
    explicit SseParser(qsizetype maxLineBytes = 1024 * 1024,
                       qsizetype maxEventBytes = 4 * 1024 * 1024);

    // Feeds the next piece; returns the events it completes. Throws SseError.
    [[nodiscard]] std::vector<SseEvent> feed(QByteArrayView piece);

private:
    void line(QByteArrayView bytes, std::vector<SseEvent> &out);

    qsizetype m_maxLineBytes;
    qsizetype m_maxEventBytes;
    qsizetype m_dataBytes = 0;
    QByteArray m_partial;
    bool m_afterCr = false;
    bool m_started = false;
    QString m_event;
    QString m_data;
    QString m_id;
    bool m_hasData = false;
};

} // namespace velto::core
