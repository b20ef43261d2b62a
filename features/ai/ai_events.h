#pragma once

#include "core/api/sse_parser.h"
#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QByteArrayView>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace velto::core {
class StreamResponse;
}

namespace velto::ai {

// One typed piece of an AI answer: answer text ("delta"), a step, a source, a file, an
// approval, the end ("done"), an error; data is always an object.
struct AiEvent
{
    QString type;
    core::Json data;
};

// Receives the events of an answer in order; returns false to stop reading it.
using AiEventSink = std::function<bool(const AiEvent &)>;

// The connection broke while the answer was arriving.
class AiStreamDropped : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The answer's bytes could not be read (not UTF-8, a line beyond its limit, malformed JSON).
class AiStreamUnreadable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Frames a server-sent-events body into AI events, piece by piece as it arrives.
class AiEventReader final
{
public:
    // Appends the events the piece completes to out. Throws AiStreamUnreadable at a malformed
    // line, after appending the events completed before it.
    void feed(QByteArrayView piece, std::vector<AiEvent> &out);
    // Appends the last event of a body that ended without a blank line.
    void finish(std::vector<AiEvent> &out);

private:
    std::vector<AiEvent> convert(std::vector<core::SseEvent> events) const;
    core::SseParser m_parser;
};

// Reads a streamed answer (server-sent events, or one JSON answer when the content type is not
// "text/event-stream") and hands each event to sink as soon as it is complete. Throws
// RequestCancelled after a cancel, AiStreamDropped, AiStreamUnreadable.
QCoro::Task<> parseEvents(core::StreamResponse &response, AiEventSink sink);

// The events a plain JSON answer stands for, in their fixed order, "done" last.
[[nodiscard]] std::vector<AiEvent> eventsFromJson(const core::Json &answer);

// The Indonesian label of one of the AI's tools.
[[nodiscard]] QString toolLabel(const QString &tool);

} // namespace velto::ai
