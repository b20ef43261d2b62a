#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace velto::core {
class VovOda;
}

namespace velto::chat {

// The one place where chat talks to the back-end, and who the signed-in chat user is.
class ChatApi final
{
public:
    explicit ChatApi(core::VovOda &api);
    ~ChatApi();

    static ChatApi &instance();

    // The signed-in user's chat user id; nothing until loadMe() succeeded, and after sign-out.
    [[nodiscard]] const std::optional<QString> &myId() const { return m_myId; }
    // Whether the user may use internal features (from the last loadMe()).
    [[nodiscard]] bool isInternal() const { return m_internal; }
    // The signed-in user's chat user object (empty before loadMe()).
    [[nodiscard]] const core::Json &me() const;

    // GET "/chat/api/me": fills me, myId, internal and the apps; returns the user object.
    // Throws ApiException.
    QCoro::Task<core::Json> loadMe();
    // GET "/chat/api/calls/<id>": the call's answer, whose "call" map carries its "status".
    // Throws ApiException (404 or 403 when the call is gone or not the user's).
    QCoro::Task<core::Json> call(QString callId);
    // Sign-out and the end of a session: the chat user id is no longer known.
    void forgetMyId() { m_myId.reset(); }

private:
    struct State;
    core::VovOda &m_api;
    std::unique_ptr<State> m_state;
    std::optional<QString> m_myId;
    bool m_internal = false;
};

} // namespace velto::chat
