#pragma once

#include "core/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace velto::core {

// The account's user record as every company app shares it. Readers never fail: a missing or
// mistyped member gives the empty text, nothing or false.
class DidIzer final
{
public:
    DidIzer() = default;
    [[nodiscard]] static DidIzer fromJson(const Json &json);
    // The eleven members under their keys, in order; absent members as null.
    [[nodiscard]] Json toJson() const;

    // Up to two initials of the name, in upper case ("Ayu Lestari" gives "AL").
    [[nodiscard]] QString initials() const;

    QString sub; // the account's id; per-user data is keyed by it
    QString name;
    QString email;
    QString username;
    std::optional<QString> phone;
    std::optional<QString> picture; // address of the photo
    std::optional<QString> position;
    std::optional<QString> department;
    std::optional<QString> absensiId; // the attendance id; empty or absent is none
    bool internal = false;
    bool admin = false;
};

// One client app that the account may open.
class OneApp final
{
public:
    [[nodiscard]] static OneApp fromJson(const Json &json);
    // The eight members under their keys, in order; absent members as null.
    [[nodiscard]] Json toJson() const;

    QString clientId;
    QString name;
    QString description;
    QString homeUrl;
    std::optional<QString> role;
    std::optional<QString> color;
    std::optional<QString> iconUrl;
    std::optional<QString> module;
};

// One company service listed for the account.
class OneService final
{
public:
    [[nodiscard]] static OneService fromJson(const Json &json);

    QString key;
    QString name;
    QString description;
    QString url;
    std::optional<QString> color;
    std::optional<QString> iconUrl;
};

// The signed-in account as "/me" returns it: the user, the apps, the services and a tier.
class Me final
{
public:
    [[nodiscard]] static Me fromJson(const Json &json);

    // Whether one of the account's apps has exactly this client id.
    [[nodiscard]] bool has(const QString &clientId) const;

    DidIzer user;
    QList<OneApp> apps;
    QList<OneService> services;
    std::optional<QString> tier;
};

} // namespace velto::core
