/*
 * Parses the profile answer into a session that answers permission questions, and turns failures
 * of Center calls into sentences and panels. fromJson() fills the fields once, and the other
 * methods only read them. errorPanel() picks a panel by the kind of failure and takes the wording
 * of the not-linked and generic ones from errorText(), so toasts and panels agree there.
 */
#include "features/center/core/center_session.h"

#include "core/features/feature_registry.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/center/core/center_api.h"

#include <QUrl>

#include <nlohmann/json.hpp>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center {
namespace {

// The text forms of a list's elements; a missing or null value gives none.
QSet<QString> permissionSet(const Json &json, const char *key)
{
    QSet<QString> set;
    // A value that is not an object takes the end() path and gives an empty set; find() runs on
    // objects only.
    const auto it = json.is_object() ? json.find(key) : json.end();
    if (it == json.end() || it->is_null())
        return set;
    if (!it->is_array())
        throw std::invalid_argument(std::string(key) + " is not a list");
    // An element that is not a string is kept as its JSON text, so the number 7 becomes "7".
    for (const auto &element : *it)
        set.insert(element.is_string() ? QString::fromStdString(element.get<std::string>())
                                       : QString::fromStdString(element.dump()));
    return set;
}

} // namespace

CenterSession CenterSession::fromJson(const Json &json)
{
    CenterSession session;
    // contains() is asked first because operator[] on a const Json requires the key to exist.
    const Json user =
        CenterApi::map(json.is_object() && json.contains("user") ? json["user"] : Json());
    session.m_id = core::memberText(user, "id", {});
    session.m_name = core::memberText(user, "full_name", {});
    session.m_permissions = permissionSet(json, "permissions");
    const Json roles = CenterApi::map(
        json.is_object() && json.contains("module_roles") ? json["module_roles"] : Json());
    for (const auto &[module, entry] : roles.items()) {
        if (entry.is_object() && entry.contains("role_name"))
            session.m_roleNames.insert(QString::fromStdString(module),
                                       core::memberText(entry, "role_name", {}));
    }
    const auto super = json.is_object() ? json.find("is_super_admin") : json.end();
    // Only a JSON true counts: 1 or "true" leaves the flag false, so a malformed answer does not
    // widen the rights.
    session.m_superAdmin = super != json.end() && super->is_boolean() && super->get<bool>();
    session.m_restricted = permissionSet(json, "restricted_permissions");
    return session;
}

bool CenterSession::can(const QString &permission) const
{
    // An explicit grant is tested first and so beats a restriction. For a super admin with "a"
    // restricted and no explicit grants, can("a") is false and can("b") is true.
    if (m_permissions.contains(permission))
        return true;
    return m_superAdmin && !m_restricted.contains(permission);
}

bool CenterSession::canAny(const QStringList &permissions) const
{
    // An empty list gives false, even for a super admin.
    for (const QString &permission : permissions) {
        if (can(permission))
            return true;
    }
    return false;
}

QString CenterSession::name() const
{
    return m_name;
}

QString CenterSession::id() const
{
    return m_id;
}

QString CenterSession::roleName(const QString &module) const
{
    return m_roleNames.value(module);
}

QString centerWebUrl()
{
    return core::FeatureRegistry::centerWebUrl();
}

QString centerWebHost()
{
    return QUrl(centerWebUrl()).host();
}

// Rethrows the failure to recover its type, then takes the first case that fits. The pointer must
// hold an exception, since rethrowing a null one is undefined.
QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CenterError &e) {
        if (e.isNotLinked())
            return u"Akun VELTO ID Anda belum terhubung ke pengguna Velto Center. Masuk sekali ke "_s +
                   centerWebHost() + u" lewat VELTO ID atau hubungi admin."_s;
        if (e.isForbidden())
            return QString::fromUtf16(CenterText::kForbidden);
        // A 404 that carries a code does not count as a missing service; if no earlier case took
        // it, it ends at the general sentence below.
        if (e.status() == 404 && !e.code())
            return QString::fromUtf16(CenterText::kNotAvailable);
        if (e.status() == 0)
            return QString::fromUtf16(core::FriendlyText::kNoConnection);
        // A refusal (a submit, an approval or a save the server turned down) says why in its
        // own words; the user cannot act on "error while loading" for a request that was sent.
        // An answer without words of its own carries only the client's status line, which tells
        // the user nothing: it gets the general sentence.
        const QString words = e.message().trimmed();
        // With status 422, "Stok kurang" is shown as it is, while "Permintaan gagal (422)" or
        // blank words give the general sentence. The comparison relies on that status line being
        // spelled exactly like this.
        const bool ownWords =
            !words.isEmpty() && words != u"Permintaan gagal (%1)"_s.arg(e.status());
        if ((e.status() == 400 || e.status() == 409 || e.status() == 422) && ownWords)
            return words;
        return QString::fromUtf16(core::FriendlyText::kLoadFailed);
    } catch (...) {
        return core::friendlyError(std::current_exception());
    }
}

CenterErrorPanel errorPanel(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CenterError &e) {
        if (e.isForbidden())
            return {CenterErrorPanel::Kind::Forbidden,
                    u"Akses terbatas"_s,
                    u"Peran Anda di Velto Center belum mencakup fitur ini. Hubungi admin bila "
                    u"Anda memerlukannya."_s,
                    {},
                    false};
        if (e.isNotLinked())
            return {CenterErrorPanel::Kind::NotLinked, u"Belum terhubung ke Velto Center"_s,
                    errorText(error), u"Buka "_s + centerWebHost(), false};
        if (e.status() == 404 && !e.code())
            return {CenterErrorPanel::Kind::ComingSoon, u"Segera hadir"_s,
                    u"Fitur Velto Center di aplikasi sedang disiapkan. Sementara itu gunakan "
                    u"versi web."_s,
                    u"Buka versi web"_s, false};
    } catch (...) {
    }
    // Reached by a CenterError without a panel of its own and by other exceptions, which the empty
    // handler lets through to here. It is the only panel that offers a retry.
    return {CenterErrorPanel::Kind::Generic, {}, errorText(error), {}, true};
}

} // namespace velto::center
