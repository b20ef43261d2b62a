#pragma once

#include "core/json.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>

namespace velto::center {

// The signed-in user's Center profile: who the user is in the Center and which permission
// strings the Center grants. Permissions compare exactly (no wildcard, no prefix).
class CenterSession final
{
public:
    // Reads the answer of "/auth/me". Throws std::invalid_argument when "permissions" or
    // "restricted_permissions" is present but not a list.
    [[nodiscard]] static CenterSession fromJson(const core::Json &json);

    // A super admin gets every permission but the restricted ones it is not given explicitly.
    [[nodiscard]] bool can(const QString &permission) const;
    [[nodiscard]] bool canAny(const QStringList &permissions) const;
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString id() const;
    // The role name of a module ("operational", "hris", ...); "" when there is none.
    [[nodiscard]] QString roleName(const QString &module) const;
    [[nodiscard]] bool isSuperAdmin() const { return m_superAdmin; }
    [[nodiscard]] const QSet<QString> &permissions() const { return m_permissions; }

private:
    QString m_id;
    QString m_name;
    QSet<QString> m_permissions;
    QHash<QString, QString> m_roleNames; // modules whose entry is an object with a role name
    bool m_superAdmin = false;
    QSet<QString> m_restricted;
};

// The texts of the Center's failure panel and sentences.
namespace CenterText {
inline constexpr char16_t kForbidden[] = u"Anda tidak memiliki izin untuk fitur ini.";
inline constexpr char16_t kNotAvailable[] =
    u"Layanan Velto Center belum tersedia di aplikasi. Coba lagi nanti.";
} // namespace CenterText

// The Center web application's address (the deployment's setting).
[[nodiscard]] QString centerWebUrl();
// Its host name, as the not-linked sentence and button name it.
[[nodiscard]] QString centerWebHost();

// The one sentence shown for a failure of a Center call (toasts, inline notes).
[[nodiscard]] QString errorText(const std::exception_ptr &error);

// How the failure panel of a page shows a failure.
struct CenterErrorPanel
{
    enum class Kind { Forbidden, NotLinked, ComingSoon, Generic };
    Kind kind = Kind::Generic;
    QString title;      // empty for Generic (the inline error strip has none)
    QString message;    // the panel's sentence
    QString button;     // the label of the button that opens the web application; empty: none
    bool retry = false; // a "Coba lagi" button is offered (when the page gives a retry)
};
[[nodiscard]] CenterErrorPanel errorPanel(const std::exception_ptr &error);

} // namespace velto::center
