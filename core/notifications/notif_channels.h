#pragma once

#include "core/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace velto::core {

// Importance of a notification channel.
enum class NotifLevel { Low, Normal, High, Max };

// One kind of notification: what the preferences screen lists and the server mutes by id.
struct NotifChannelDef
{
    QString id;
    QString label;
    QString group;
    QString description;
    NotifLevel level;
    bool alwaysOn = false;
    // Set for channels that a phone's incoming-call facility creates itself.
    std::optional<QString> callChannelId;
};

// One group of channels on the preferences screen.
struct NotifGroupDef
{
    QString id;
    QString title;
};

enum class NotifImportance { Low, Default, High, Max };

// A channel as the operating system would register it.
struct NotifSystemChannel
{
    QString id;
    QString name;
    QString description;
    NotifImportance importance;
};

// The table of notification channels and groups, and the classification of pushed messages.
class NotifChannels final
{
public:
    NotifChannels() = delete;

    // All 26 channels in display order.
    [[nodiscard]] static const std::vector<NotifChannelDef> &all();
    // The five groups in display order.
    [[nodiscard]] static const std::vector<NotifGroupDef> &groups();
    // The channel with this id, or null.
    [[nodiscard]] static const NotifChannelDef *byId(const QString &id);
    // "general".
    [[nodiscard]] static const NotifChannelDef &fallback();
    // The channels the program creates itself (all but the two call channels), in table order.
    [[nodiscard]] static const std::vector<const NotifChannelDef *> &owned();
    // The channel of a pushed message; never null.
    [[nodiscard]] static const NotifChannelDef &forPush(const Json &message);
    // The operating-system description of a channel.
    [[nodiscard]] static NotifSystemChannel describe(const NotifChannelDef &channel);
};

} // namespace velto::core
