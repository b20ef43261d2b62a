#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace velto::core {
class VovOda;
} // namespace velto::core

namespace velto::meet {

// A meetings reply whose unwrapped key holds a value of the wrong kind.
class MeetTypeError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The one client of the meeting service: every meeting operation as a path and a JSON body on
// the main API client. It keeps nothing between calls and lets every failure reach the caller.
class MeetApi final
{
public:
    explicit MeetApi(core::VovOda &api) : m_api(api) {}

    // The process facade, on the process API client (or on the client given to useClient()).
    static MeetApi &instance();
    // Screens made by QML talk through client (tests); nullptr restores the process client.
    static void useClient(core::VovOda *client);

    [[nodiscard]] core::VovOda &client() const { return m_api; }

    // The user's meetings: {"upcoming": [...], "past": [...]}, possibly from the offline copy.
    QCoro::Task<core::Json> meetings();
    // {"meeting", "pin"?}; body is sent unchanged.
    QCoro::Task<core::Json> create(core::Json body);
    QCoro::Task<core::Json> instant(std::optional<QString> conversationId = {});
    QCoro::Task<core::Json> meeting(QString slug);
    QCoro::Task<core::Json> join(QString slug, QString displayName = {});
    QCoro::Task<core::Json> presence(QString slug);
    // action: "end" or "cancel".
    QCoro::Task<core::Json> action(QString slug, QString word);
    QCoro::Task<core::Json> remove(QString slug);
    QCoro::Task<core::Json> invite(QString slug, QStringList emails, QString pin = {});
    QCoro::Task<core::Json> slugAvailable(QString candidate);
    QCoro::Task<std::vector<core::Json>> waiting(QString slug);
    QCoro::Task<core::Json> waitingAction(QString slug, QString guestId, QString word);
    QCoro::Task<core::Json> moderate(QString slug, QString word,
                                     std::optional<QString> identity = {});
    QCoro::Task<std::vector<core::Json>> messages(QString slug);
    QCoro::Task<core::Json> sendMessage(QString slug, QString text, QString recipient = {});
    QCoro::Task<std::vector<core::Json>> recordings(QString slug);
    QCoro::Task<core::Json> startRecording(QString slug, QString mode);
    QCoro::Task<core::Json> stopRecording(QString slug, std::optional<QString> recordingId = {});
    QCoro::Task<core::Json> recordingStatus(QString slug);
    QCoro::Task<core::Json> transcriptionStatus(QString slug);
    QCoro::Task<core::Json> setTranscription(QString slug, bool enabled);
    QCoro::Task<core::Json> reportClientTranscription(QString slug, QString state,
                                                      std::optional<QString> detail,
                                                      QString platform);
    QCoro::Task<core::Json> transcript(QString slug, QString text);
    QCoro::Task<core::Json> transcribeRecording(QString slug);
    // The "minutes" object, or nothing when the reply holds none.
    QCoro::Task<std::optional<core::Json>> minutes(QString slug);
    QCoro::Task<core::Json> generateMinutes(QString slug);
    QCoro::Task<core::Json> followups(QString slug);
    QCoro::Task<core::Json> createFollowupTasks(QString slug, core::Json items,
                                                std::optional<QString> projectId,
                                                std::optional<QString> projectName,
                                                bool sendSummary);
    QCoro::Task<core::Json> sendSummary(QString slug);

private:
    core::VovOda &m_api;
};

} // namespace velto::meet
