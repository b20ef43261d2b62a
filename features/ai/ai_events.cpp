/*
 * Turns an AI answer into one ordered run of typed events, whichever form the server sent it in.
 * parseEvents picks the path from the content type: an event stream goes piece by piece through
 * AiEventReader, while another body is collected whole and handed to eventsFromJson. Both paths
 * deliver to the same sink and stop once it returns false. The reader keeps parser state between
 * pieces, so feed needs them in arrival order and finish belongs after the last one.
 */
#include "features/ai/ai_events.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda.h"
#include "core/json_parse.h"
#include "features/ai/ai_json.h"
#include "features/ai/ai_models.h"

#include <nlohmann/json.hpp>

#include <QHash>

#include <algorithm>
#include <exception>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

using core::Json;
using json::at;

namespace {

// The data of one event block: an object as it is, any other JSON value under "value", text
// that is not JSON under "text"; nothing for JSON nested too deeply, whose event is dropped.
std::optional<Json> dataOf(const QString &text)
{
    bool tooDeep = false;
    Json parsed = core::parseJson(text.toUtf8(), &tooDeep);
    if (tooDeep)
        return std::nullopt;
    if (parsed.is_discarded())
        return Json{{"text", text.toStdString()}};
    if (parsed.is_object())
        return parsed;
    // The inner braces make nlohmann build an object with one member, not an array: 42 becomes
    // {"value": 42}.
    return Json{{"value", std::move(parsed)}};
}

// Reads a value the answer may give itself or inside its "result".
const Json &ownOrResult(const Json &answer, const Json &result, const char *key)
{
    // A null counts as not given, so {"steps": null, "result": {"steps": [...]}} reads the inner
    // list. An empty list is a value and hides the inner one. The returned reference may point
    // into either argument, so both must outlive its use.
    const Json &own = at(answer, key);
    return own.is_null() ? at(result, key) : own;
}

} // namespace

void AiEventReader::feed(QByteArrayView piece, std::vector<AiEvent> &out)
{
    // The parser is given one line at a time: a malformed line fails only itself, and the events
    // the lines before it completed, in the same network piece, are kept.
    while (!piece.isEmpty()) {
        const auto end =
            std::find_if(piece.begin(), piece.end(), [](char c) { return c == '\n' || c == '\r'; });
        // The terminator stays with its line, hence the + 1; a tail without one is passed on as it
        // is and completed by a later piece. "data: a\n\nda" is fed as 8, 1 and 2 bytes. The
        // length is at least 1, so the loop always advances.
        const qsizetype length =
            end == piece.end() ? piece.size() : qsizetype(end - piece.begin()) + 1;
        try {
            for (AiEvent &event : convert(m_parser.feed(piece.first(length))))
                out.push_back(std::move(event));
        } catch (const core::SseError &e) {
            // Callers see only this module's exception type. The rest of the piece after the bad
            // line is not read.
            throw AiStreamUnreadable(e.what());
        }
        piece = piece.sliced(length);
    }
}

void AiEventReader::finish(std::vector<AiEvent> &out)
{
    // A line end closes a last line without one, a blank line dispatches what is pending; after
    // a CR the first LF only completes its CRLF.
    feed("\n\n", out);
}

// Gives each parser event a type and object data, and drops those that carry no data or nest too
// deeply. It touches no parser state, so its result depends on the passed events alone.
std::vector<AiEvent> AiEventReader::convert(std::vector<core::SseEvent> events) const
{
    std::vector<AiEvent> out;
    out.reserve(events.size());
    for (core::SseEvent &event : events) {
        // An empty "data:" line adds no line break while the buffer is still empty: the lines
        // before the first one with text count for nothing.
        qsizetype lead = 0;
        // For the data "\n\nhi" lead ends at 2 and only "hi" is read. Data made of line breaks
        // alone ends with lead equal to its size and is skipped below.
        while (lead < event.data.size() && event.data.at(lead) == u'\n')
            ++lead;
        // An "event" line without data is no event, and its name does not carry over.
        if (lead == event.data.size())
            continue;
        std::optional<Json> parsed = dataOf(event.data.mid(lead));
        if (!parsed)
            continue;
        Json data = std::move(*parsed);
        QString type = event.event;
        // A specific event name wins over the data. Without one, or with the protocol's default
        // name "message", the data's own "type" decides, and "delta" is the last resort: a bare
        // "data: Hi" becomes a "delta" with {"text": "Hi"}.
        if (type.isEmpty() || type == u"message"_s)
            type = json::text(at(data, "type")).value_or(u"delta"_s);
        out.push_back({std::move(type), std::move(data)});
    }
    return out;
}

// The response is held by reference across every suspension, so the caller must keep it alive
// until the task has finished. The sink is taken by value and lives as long as the coroutine.
QCoro::Task<> parseEvents(core::StreamResponse &response, AiEventSink sink)
{
    // Searched for inside the header, so a parameter after the type, as in "text/event-stream;
    // charset=utf-8", does not matter.
    const bool sse = response.header("content-type").contains("text/event-stream");
    // The capture lives in the lambda object, not in the coroutine it starts, so the lambda is a
    // named local that outlives each awaited read. Only ApiException is translated; other
    // exceptions, a cancel among them, pass through unchanged.
    auto readPiece = [&response]() -> QCoro::Task<QByteArray> {
        try {
            co_return co_await response.read();
        } catch (const core::ApiException &e) {
            throw AiStreamDropped(e.what());
        }
    };
    if (!sse) {
        QByteArray body;
        // An empty piece marks the end of the body. The limit is tested after each piece, so the
        // buffer exceeds it by one piece at most before reading fails.
        for (QByteArray piece = co_await readPiece(); !piece.isEmpty();
             piece = co_await readPiece()) {
            body += piece;
            if (body.size() > core::VovOda::kMaxJsonBytes)
                throw AiStreamUnreadable("answer too large");
        }
        const QString text = QString::fromUtf8(body).trimmed();
        // Stays an empty object for a blank body and for valid JSON that is no object, such as
        // [1]. The answer is then not an error: eventsFromJson still closes it with "done".
        Json answer = Json::object();
        if (!text.isEmpty()) {
            Json parsed = core::parseJson(body);
            if (parsed.is_discarded())
                throw AiStreamUnreadable("answer is not JSON");
            if (parsed.is_object())
                answer = std::move(parsed);
        }
        for (const AiEvent &event : eventsFromJson(answer)) {
            if (!sink(event))
                co_return;
        }
        co_return;
    }
    AiEventReader reader;
    std::vector<AiEvent> events;
    for (;;) {
        const QByteArray piece = co_await readPiece();
        // The end runs through the same steps as a piece, so the events finish() completes get the
        // same delivery and the same failure handling.
        const bool ended = piece.isEmpty();
        events.clear();
        // The events before a malformed line are delivered before its failure ends the stream.
        std::exception_ptr fault;
        try {
            if (ended)
                reader.finish(events);
            else
                reader.feed(piece, events);
        } catch (const AiStreamUnreadable &) {
            fault = std::current_exception();
        }
        for (const AiEvent &event : events) {
            // A refusal by the sink wins over a fault found in the same piece: the task then ends
            // normally and the fault is never thrown.
            if (!sink(event)) {
                response.abort();
                co_return;
            }
        }
        if (fault) {
            response.abort();
            std::rethrow_exception(fault);
        }
        // Nothing is added at the end: a stream that sent no "done" ends without one, unlike a
        // plain JSON answer.
        if (ended)
            co_return;
    }
}

std::vector<AiEvent> eventsFromJson(const Json &answer)
{
    std::vector<AiEvent> events;
    const Json result = json::map(at(answer, "result"));
    // The lambda returns its list by value, so the loops below can move entries out of it and
    // leave the answer untouched.
    auto listed = [&](const char *key) { return json::maps(ownOrResult(answer, result, key)); };

    auto threadId = json::str(at(answer, "threadId"));
    if (!threadId)
        threadId = json::str(at(result, "threadId"));
    if (threadId)
        events.push_back({u"thread"_s, Json{{"threadId", threadId->toStdString()}}});

    int index = 0;
    // Each entry goes through AiStep and back to JSON, which gives every "step" event the same
    // five keys, with "detail" null when the step has none.
    for (const Json &entry : listed("steps")) {
        const AiStep step = AiStep::fromJson(entry, index++);
        Json data{{"id", step.id.toStdString()},
                  {"tool", step.tool.toStdString()},
                  {"label", step.label.toStdString()},
                  // A finished answer has no running steps.
                  {"status", step.status == u"running"_s ? "done" : step.status.toStdString()},
                  {"detail", nullptr}};
        if (step.detail)
            data["detail"] = step.detail->toStdString();
        events.push_back({u"step"_s, std::move(data)});
    }
    for (Json &entry : listed("sources"))
        events.push_back({u"source"_s, std::move(entry)});

    // Three keys are tried at the top level in this order, but only "text" inside "result". The
    // text follows steps and sources and comes before files and approvals.
    auto text = json::firstStr(answer, {"answer", "text", "reply"});
    if (!text)
        text = json::str(at(result, "text"));
    if (text)
        events.push_back({u"delta"_s, Json{{"text", text->toStdString()}}});

    for (Json &entry : listed("files"))
        events.push_back({u"file"_s, std::move(entry)});
    for (Json &entry : listed("approvals"))
        events.push_back({u"approval"_s, std::move(entry)});
    // A single "approval" is added after the listed ones, so an answer with both forms gives
    // events for both.
    if (at(answer, "approval").is_object())
        events.push_back({u"approval"_s, at(answer, "approval")});
    if (json::str(at(answer, "jobId")))
        events.push_back({u"job"_s, Json{{"jobId", at(answer, "jobId")}}});

    // Sent even for an empty answer, with null for what is missing, so a consumer can wait for
    // "done" to close the answer. Only the thread id is also looked up inside "result".
    Json done{{"threadId", nullptr},
              {"depth", at(answer, "depth")},
              {"model", at(answer, "model")},
              {"usage", at(answer, "usage")},
              {"status", at(answer, "status")}};
    if (threadId)
        done["threadId"] = threadId->toStdString();
    events.push_back({u"done"_s, std::move(done)});
    return events;
}

QString toolLabel(const QString &tool)
{
    // Built once, on the first call, and shared by later ones.
    static const QHash<QString, QString> labels{
        {u"search_knowledge"_s, u"Mencari pengetahuan VELTO"_s},
        {u"search_drive"_s, u"Mencari di VelDrive"_s},
        {u"get_drive_file_text"_s, u"Membaca dokumen"_s},
        {u"read_drive_file"_s, u"Membaca dokumen"_s},
        {u"list_templates"_s, u"Melihat templat VELTO"_s},
        {u"get_template"_s, u"Mempelajari templat"_s},
        {u"create_document"_s, u"Menyusun dokumen"_s},
        {u"edit_document"_s, u"Menyunting dokumen"_s},
        {u"create_letter_draft"_s, u"Membuat draf surat"_s},
        {u"get_my_attendance"_s, u"Memeriksa absensi"_s},
        {u"web_search"_s, u"Mencari di web"_s},
        {u"web_fetch"_s, u"Membaca halaman web"_s},
        {u"search_center"_s, u"Mencari di Velto Center"_s},
        {u"generate_image"_s, u"Membuat gambar"_s},
        {u"plan"_s, u"Menyusun rencana"_s},
        {u"memory"_s, u"Mengingat preferensi"_s},
        {u"remember"_s, u"Mengingat preferensi"_s},
        {u"forget"_s, u"Melupakan catatan"_s},
        {u"find_drive_file"_s, u"Mencari file asli"_s},
        {u"attach_drive_file"_s, u"Menyiapkan file"_s},
        {u"find_contact"_s, u"Mencari kontak"_s},
        {u"send_drive_file_to_chat"_s, u"Mengirim file ke VeChat"_s},
        {u"send_chat_message"_s, u"Mengirim pesan VeChat"_s},
        {u"list_conversations"_s, u"Melihat percakapan VeChat"_s},
        {u"share_drive_link"_s, u"Membuat tautan berbagi"_s},
        {u"mail_send"_s, u"Mengirim email"_s},
        {u"mail_list"_s, u"Membuka kotak masuk"_s},
        {u"create_reminder"_s, u"Membuat pengingat"_s},
        {u"list_reminders"_s, u"Melihat pengingat"_s},
    };
    if (tool.isEmpty())
        return u"Memproses"_s;
    // An unlisted tool shows its own name with spaces: "send_fax" reads "send fax". The
    // replacement works on a copy because replace() changes the string in place.
    return labels.value(tool, QString(tool).replace(u'_', u' '));
}

} // namespace velto::ai
