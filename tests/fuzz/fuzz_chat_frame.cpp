// One frame of the chat socket as the server sends it, read as the socket's handler reads it,
// and a message it carries read as the conversation reads a live message.
#include "features/chat/chat_models.h"
#include "features/chat/chat_realtime_frame.h"
#include "tests/fuzz/fuzz_target.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

void readMessage(const velto::core::Json &json)
{
    const velto::chat::ChatMessage message(json);
    try {
        (void)message.id();
        (void)message.conversationId();
        (void)message.senderId();
        (void)message.senderName();
        (void)message.body();
        (void)message.type();
        (void)message.created();
        (void)message.editedAt();
        (void)message.deletedAt();
        (void)message.deleted();
        (void)message.attachmentId();
        (void)message.hasAttachment();
        (void)message.attachmentName();
        (void)message.attachmentMime();
        (void)message.attachmentSize();
        (void)message.metadata();
        (void)message.clientId();
        (void)message.reply();
        (void)message.reactionGroups();
        (void)message.pollVotes();
        (void)message.tick();
        (void)message.isPoll();
        (void)message.isSystem();
        (void)message.previewText();
    } catch (const velto::chat::ChatTypeError &) {
        // A member of another type than a message's: the record's own refusal.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto frame = velto::chat::readRealtimeFrame(bytes);
    if (!frame)
        return 0;
    // Whatever the socket passes on is an object: every screen reads its members.
    if (!frame->event.is_object())
        std::abort();
    const auto message = frame->event.find("message");
    if (message != frame->event.end() && message->is_object())
        readMessage(*message);
    if (frame->delivered)
        (void)frame->delivered->dump();
    return 0;
}
