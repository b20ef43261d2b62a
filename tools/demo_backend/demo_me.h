#pragma once

#include <QString>

#include <string>

namespace velto::demo {

// The signed-in person of one account's world, as the areas that act in her name need her: the
// main API's id ("me.json"), the chat's id ("chat_me.json") and the Center's user id
// ("center_auth_me.json"). A default one is the demo's first account.
struct DemoMe
{
    std::string sub = "demo-user-0001";
    std::string name = "Dewi Contoh";
    std::string email = "dewi.contoh@demo.invalid";
    std::string username = "dewi.contoh";
    std::string position = "Staf Administrasi";
    std::string department = "SDM";
    std::string absensiId = "DEMO-0001";
    std::string chatId = "usr_demo";
    std::string centerId = "101";

    // The first word of the name, as a greeting uses it.
    [[nodiscard]] std::string firstName() const;
};

// The person of the data folder dataDir, read from its own "me.json", "chat_me.json" and
// "center_auth_me.json"; what a folder lacks keeps the default's. Throws std::runtime_error when
// a file is there but no JSON.
[[nodiscard]] DemoMe loadDemoMe(const QString &dataDir);

} // namespace velto::demo
