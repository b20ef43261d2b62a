/*
 * Reads participant metadata and room messages, and decides which kinds of message a sender may
 * have acted on. Metadata passes through meetRoleOf() and meetSenderOf() to a sender class, a
 * payload through meetParseRoomData() to its kind, and meetAcceptsRoomData() judges the two
 * together. The functions share no state.
 */
#include "features/meet/room/meet_room_data.h"

#include "core/json_parse.h"

#include <QStringDecoder>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::meet {

// role is the bare role name, not the metadata JSON, and is ignored when no participant sent the
// message.
MeetSender meetSenderOf(bool fromParticipant, const QString &role)
{
    if (!fromParticipant)
        return MeetSender::Server;
    return meetIsModeratorRole(role) ? MeetSender::Moderator : MeetSender::Participant;
}

QString meetRoleOf(const QString &metadata)
{
    const QByteArray text = metadata.isEmpty() ? QByteArray("{}") : metadata.toUtf8();
    const core::Json json = core::parseJson(text);
    if (!json.is_object())
        return u"member"_s;
    const auto it = json.find("role");
    if (it == json.end() || it->is_null())
        return u"member"_s;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // A role that is not text becomes its JSON form, such as 5 to "5", and so never matches a
    // moderator role.
    return QString::fromStdString(it->dump());
}

bool meetIsModeratorRole(const QString &role)
{
    return role == u"host"_s || role == u"moderator"_s;
}

std::optional<core::Json> meetParseRoomData(const QByteArray &payload)
{
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    // Converting to QString runs the decoder, so hasError() means something only after this line.
    const QString text = decoder(payload);
    if (decoder.hasError())
        return std::nullopt;
    const QByteArray utf8 = text.toUtf8();
    core::Json json = core::parseJson(utf8);
    if (!json.is_object())
        return std::nullopt;
    const auto kind = json.find("kind");
    if (kind == json.end() || !kind->is_string())
        return std::nullopt;
    return json;
}

bool meetAcceptsRoomData(const QString &kind, MeetSender sender)
{
    const bool trusted = sender != MeetSender::Participant;
    if (kind == u"reaction"_s || kind == u"transcript"_s || kind == u"chat-updated"_s)
        return true;
    // A raised hand must belong to a participant, so the server class is refused here.
    if (kind == u"hand"_s)
        return sender != MeetSender::Server;
    if (kind == u"spotlight"_s || kind == u"recording"_s || kind == u"meeting-ended"_s)
        return trusted;
    if (kind == u"transcription"_s || kind == u"media-request"_s || kind == u"moderator"_s)
        return sender == MeetSender::Server;
    return false;
}

QByteArray meetRoomDataBytes(const core::Json &message)
{
    return QByteArray::fromStdString(message.dump());
}

} // namespace velto::meet
