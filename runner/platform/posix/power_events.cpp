#include "runner/platform/posix/power_events.h"

#include <cstring>
#include <dbus/dbus.h>
#include <string>

namespace velto::runner {
namespace {

constexpr const char *kLogin1 = "org.freedesktop.login1";

// The unique name that owns logind's well-known name right now, or empty.
std::string login1Owner(DBusConnection *connection)
{
    DBusMessage *call = dbus_message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner");
    if (!call)
        return {};
    const char *name = kLogin1;
    dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusMessage *reply = dbus_connection_send_with_reply_and_block(connection, call, 2000, nullptr);
    dbus_message_unref(call);
    std::string owner;
    const char *text = nullptr;
    if (reply &&
        dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) && text)
        owner = text;
    if (reply)
        dbus_message_unref(reply);
    return owner;
}

} // namespace

SleepWatcher::~SleepWatcher()
{
    if (m_connection) {
        dbus_connection_close(m_connection);
        dbus_connection_unref(m_connection);
    }
}

bool SleepWatcher::open()
{
    DBusError error;
    dbus_error_init(&error);
    m_connection = dbus_bus_get_private(DBUS_BUS_SYSTEM, &error);
    if (!m_connection) {
        dbus_error_free(&error);
        return false;
    }
    dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
    dbus_bus_add_match(m_connection,
                       "type='signal',sender='org.freedesktop.login1',"
                       "interface='org.freedesktop.login1.Manager',member='PrepareForSleep'",
                       &error);
    if (dbus_error_is_set(&error)) {
        dbus_error_free(&error);
        return false;
    }
    return true;
}

int SleepWatcher::fd() const
{
    int fd = -1;
    if (!m_connection || !dbus_connection_get_unix_fd(m_connection, &fd))
        return -1;
    return fd;
}

void SleepWatcher::process(const std::function<void()> &onResume)
{
    if (!m_connection)
        return;
    dbus_connection_read_write(m_connection, 0);
    while (DBusMessage *message = dbus_connection_pop_message(m_connection)) {
        dbus_bool_t sleeping = TRUE;
        if (dbus_message_is_signal(message, "org.freedesktop.login1.Manager", "PrepareForSleep") &&
            dbus_message_get_args(message, nullptr, DBUS_TYPE_BOOLEAN, &sleeping,
                                  DBUS_TYPE_INVALID) &&
            !sleeping) {
            // The match rule already filters by sender; the check here does not trust the bus.
            const char *sender = dbus_message_get_sender(message);
            if (sender && login1Owner(m_connection) == sender)
                onResume();
        }
        dbus_message_unref(message);
    }
}

} // namespace velto::runner
