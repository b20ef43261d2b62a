#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace velto::core {

// What openExternal() did with a link.
enum class LinkOutcome {
    Ignored,           // empty or unreadable: nothing happened
    InApp,             // an invite link, opened inside the program
    Opened,            // handed to the system
    NeedsConfirmation, // a scheme other than http, https, mailto and tel: not opened; ask first
};

// The one way a screen opens a link: invite links of the program open inside it; http, https,
// mailto and tel go to the system; any other scheme (javascript:, file:, custom handlers) is
// handed on only after the user confirmed it, so a link in outside content can never start a
// program or open a local file by itself. When the system opens nothing for a link handed to it
// (no browser), the notice says so: a tap never leads nowhere.
[[nodiscard]] LinkOutcome openExternal(const QString &link, bool confirmed = false);

// The schemes opened without asking.
[[nodiscard]] bool isPlainLinkScheme(const QUrl &url);

// What a person reads when the system opened nothing for a link that went to it: a web address
// names the browser, any other link the missing program.
[[nodiscard]] QString linkNotOpenedText(const QUrl &url);

// Where that text is shown (the window's toast); empty (the default) shows nothing. Set by the
// window at start-up.
void setLinkNotOpenedNotice(std::function<void(const QString &text)> notice);

// Offers a link to the program's own link handling first; returns true when it took the link.
// Empty (the default) takes nothing. Set by the in-app link handling at start-up.
void setInAppLinkHandler(std::function<bool(const QUrl &)> handler);

} // namespace velto::core
