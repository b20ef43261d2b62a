#pragma once

#include "core/auth/me.h"

#include <QString>

#include <optional>
#include <utility>

namespace velto::core {

// Where sign-in stands; the router and the screens go by it.
enum class AuthStatus {
    Loading,   // the session is being restored at start
    SignedOut, // no account: the login screen shows
    SigningIn, // a sign-in request runs, or the browser sign-in waits for its link
    SignedIn,  // an account is loaded
};

// The sign-in state: its status, the signed-in account and a message for the login screen.
struct AuthState
{
    AuthStatus status = AuthStatus::Loading;
    std::optional<Me> me;
    std::optional<QString> error;

    // Another status with the same account and no message.
    [[nodiscard]] AuthState copyWith(AuthStatus next) const { return {next, me, std::nullopt}; }

    [[nodiscard]] static AuthState loading() { return {}; }
    [[nodiscard]] static AuthState signedOut(std::optional<QString> text = std::nullopt)
    {
        return {AuthStatus::SignedOut, std::nullopt, std::move(text)};
    }
    [[nodiscard]] static AuthState signedIn(Me me)
    {
        return {AuthStatus::SignedIn, std::move(me), std::nullopt};
    }
};

} // namespace velto::core
