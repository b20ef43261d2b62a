#pragma once

#include <QString>

#include <functional>

namespace velto::chat {

// What the chat screens ask of the application around them: opening a location through the
// router, and an error toast. The chat's session hooks connect both when the router exists.
struct ChatShell
{
    std::function<void(const QString &location)> open;
    std::function<void(const QString &text)> errorToast;

    static ChatShell &instance();

    void openLocation(const QString &location) const
    {
        if (open)
            open(location);
    }
    void showError(const QString &text) const
    {
        if (errorToast)
            errorToast(text);
    }
};

} // namespace velto::chat
