#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace velto::core {

// The hosts that serve meeting links: VELTO_MEET_HOST (several separated by commas, each "host"
// or "host:port"), else "meet.veltoduz.internal". The first one is the host shown to users.
[[nodiscard]] QStringList meetHosts();

// Whether url is a link of our own meeting service: https on one of meetHosts() (plain http only
// for a loopback host, as a development back-end uses), the port checked where the setting names
// one. Links from elsewhere never lead into a meeting.
[[nodiscard]] bool isMeetLink(const QUrl &url);

} // namespace velto::core
