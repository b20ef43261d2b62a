#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace velto::chat {

// What the chat screens ask of the application around them: opening a location through the
// router, and an error toast. The chat's session hooks connect both when the router exists.
struct ChatShell
{
    std::function<void(const QString &location)> open;
    // Opens location in place of the page shown (it leaves the back stack).
    std::function<void(const QString &location)> replace;
    std::function<void(const QString &text)> errorToast;
    std::function<void(const QString &text)> infoToast;
    // Closes the page shown.
    std::function<void()> close;
    // Goes to location in place of the whole stack of pages.
    std::function<void(const QString &location)> go;
    // Opens a detail: beside its list when the window has room for both, else on top.
    std::function<void(const QString &location)> detail;

    static ChatShell &instance();

    void openLocation(const QString &location) const
    {
        if (open)
            open(location);
    }
    void openDetail(const QString &location) const
    {
        if (detail)
            detail(location);
        else
            openLocation(location);
    }
    void replaceLocation(const QString &location) const
    {
        if (replace)
            replace(location);
        else
            openLocation(location);
    }
    void goTo(const QString &location) const
    {
        if (go)
            go(location);
        else
            openLocation(location);
    }
    void closePage() const
    {
        if (close)
            close();
    }
    void showError(const QString &text) const
    {
        if (errorToast)
            errorToast(text);
    }
    void showInfo(const QString &text) const
    {
        if (infoToast)
            infoToast(text);
    }
};

// The text of a failure as the chat shows it: an API failure's message, else the error's text.
[[nodiscard]] QString errorText(const std::exception &e);

} // namespace velto::chat
