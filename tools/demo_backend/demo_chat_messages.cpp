#include "tools/demo_backend/demo_chat_messages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

using velto::core::Json;

namespace velto::demo {

Json demoPage(const Json &list, const QString &before)
{
    std::vector<Json> older;
    for (const Json &message : list) {
        if (before.isEmpty() || message.value("createdAt", "") < before.toStdString())
            older.push_back(message);
    }
    // A page ends where its oldest message's time is the next page's cursor, so pages are cut
    // in time order: the data files' order is not, once today's times still ahead of now have
    // been moved back by whole hours, and a message older in the file but later in time would
    // fall between two pages and never be served.
    std::stable_sort(older.begin(), older.end(), [](const Json &a, const Json &b) {
        return a.value("createdAt", "") < b.value("createdAt", "");
    });
    const size_t from = older.size() > 30 ? older.size() - 30 : 0;
    Json page = Json::array();
    for (size_t i = from; i < older.size(); ++i)
        page.push_back(older[i]);
    return {{"messages", page}, {"hasMore", from > 0}};
}

std::optional<std::string> demoVote(Json &message, const std::string &voter, const Json &option)
{
    if (message.value("type", "") != "poll" || message.contains("deletedAt"))
        return "Pesan ini bukan jajak pendapat";
    const Json metadata = message.value("metadata", Json::object());
    const Json options = metadata.is_object() ? metadata.value("options", Json()) : Json();
    const auto count = options.is_array() ? static_cast<long long>(options.size()) : 0LL;
    if (!option.is_number_integer() || option.get<long long>() < 0 ||
        option.get<long long>() >= count)
        return "Pilihan tidak valid";
    Json votes = Json::array();
    const Json earlier = message.value("pollVotes", Json::array());
    for (const Json &vote : earlier.is_array() ? earlier : Json::array())
        if (!vote.is_object() || vote.value("userId", "") != voter)
            votes.push_back(vote);
    votes.push_back({{"userId", voter}, {"optionIndex", option}});
    message["pollVotes"] = std::move(votes);
    return std::nullopt;
}

} // namespace velto::demo
