#pragma once

#include "core/json.h"

#include <string>

namespace velto::demo {

struct DemoWorld;

// One answer of the demo's AI, written from the world's records the question is about: the text
// (markdown, with a table where the records are a list), the tools it used, the records it
// cites, and the rich parts a question calls for (an approval to send mail, a team composition).
struct DemoAiAnswer
{
    std::string text;
    core::Json steps = core::Json::array();   // {tool, detail}
    core::Json sources = core::Json::array(); // as the "source" event carries them
    core::Json file;                          // a file made for the answer, or null
    core::Json approval;                      // {title, summary, params}, or null
    bool composition = false;                 // whether the team composition card belongs
};

// `fileIds` are the storage's documents the question mentions; a question with some is about
// them.
[[nodiscard]] DemoAiAnswer demoAiAnswer(const DemoWorld &world, const std::string &question,
                                        const core::Json &fileIds);

// A short spoken answer of the assistant desk from the same records, with the screen it offers
// and what it hands over; an empty text when the question is about none of them.
struct DemoDeskReply
{
    std::string text;
    core::Json navigate; // {label, route, icon, reason}, or null
    core::Json file;     // {name, format, url, size}, or null
    core::Json approval; // {title, summary, params}, or null
};

[[nodiscard]] DemoDeskReply demoDeskReply(const DemoWorld &world, const std::string &question);

// Today's briefing of the signed-in user from the same records: {summary, text, data} with her
// name, today's meetings, the tasks due or overdue, her reminders and her attendance.
[[nodiscard]] core::Json demoBriefing(const DemoWorld &world);

// The briefing's first line as the morning's message says it ("Selamat pagi, Dewi! ...").
[[nodiscard]] std::string demoBriefingMessage(const DemoWorld &world);

} // namespace velto::demo
