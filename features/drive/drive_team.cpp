/*
 * Keeps the storage's members and invitations for an administrator and sends changes to them. One
 * request fills both lists, which stay as JSON; the getters filter and format them on each read. A
 * change starts in memberMenu, whose entries carry a key; choose takes that key back and either
 * asks for confirmation or goes on to apply, which sends it and loads the lists again. An
 * invitation takes its own path and ends in invited() or in an error toast. The coroutines hold a
 * QPointer and check it after each wait, because the object may be destroyed meanwhile.
 */
#include "features/drive/drive_team.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

// The storage's roles in the order every list shows them.
constexpr const char16_t *kTeamRoles[] = {u"admin", u"editor", u"viewer"};

bool teamMemberSuspended(const Json &member)
{
    return core::memberText(member, "status", {}) == u"suspended"_s;
}

// An invitation stays pending as long as its usedAt is null; invites() leaves out the others.
bool teamInvitePending(const Json &invite)
{
    return core::memberOf(invite, "usedAt").is_null();
}

} // namespace

DriveTeamState::DriveTeamState(QObject *parent) : QObject(parent) {}

QString DriveTeamState::roleLabel(const QString &role)
{
    if (role == u"admin"_s)
        return u"Admin"_s;
    if (role == u"editor"_s)
        return u"Editor"_s;
    if (role == u"viewer"_s)
        return u"Viewer"_s;
    return role;
}

void DriveTeamState::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    // members() filters when it is read, so storing the text and sending the signal is the whole
    // search.
    m_search = search;
    Q_EMIT searchChanged();
}

QString DriveTeamState::membersHeader() const
{
    // Shows 0 until the first load has succeeded.
    return u"Anggota ("_s + QString::number(m_members ? m_members->size() : 0) + u")"_s;
}

QVariantList DriveTeamState::members() const
{
    QVariantList out;
    if (!m_members)
        return out;
    const QString needle = m_search.toLower();
    for (const Json &m : *m_members) {
        const QString name = core::memberText(m, "name", {});
        const QString email = core::memberText(m, "email", {});
        // The search runs over name and e-mail joined by a space, without regard to case: "ANA b"
        // finds name "Ana" with e-mail "budi@...". An empty search lets everyone through.
        if (!needle.isEmpty() && !(name + u' ' + email).toLower().contains(needle))
            continue;
        QString subtitle = email;
        // The activity part is added only when the member has a lastSeenAt value.
        if (const auto seen = core::memberText(m, "lastSeenAt"))
            subtitle += u" · aktif "_s + core::relativeTime(driveIso(seen).value_or(QString()));
        const QString role = core::memberText(m, "role", {});
        out << QVariantMap{{u"id"_s, core::memberText(m, "id", {})},
                           {u"name"_s, name},
                           {u"initials"_s, initialsOf(name)},
                           {u"subtitle"_s, subtitle},
                           {u"role"_s, role},
                           {u"roleLabel"_s, roleLabel(role)},
                           {u"suspended"_s, teamMemberSuspended(m)}};
    }
    return out;
}

QString DriveTeamState::emptyMessage() const
{
    // Depends on the search text alone, not on whether the list is empty, so the view has to
    // decide when the note shows.
    if (m_search.isEmpty())
        return u"Undang anggota tim untuk mulai berbagi file."_s;
    return u"Tidak ada anggota yang cocok dengan \""_s + m_search + u"\"."_s;
}

QVariantList DriveTeamState::invites() const
{
    QVariantList out;
    for (const Json &i : m_invites) {
        if (!teamInvitePending(i))
            continue;
        QString title = core::memberText(i, "email", {});
        // An invitation without an e-mail address is titled by its phone number.
        if (title.isEmpty())
            title = core::memberText(i, "whatsappPhone", {});
        const auto expires = core::memberText(i, "expiresAt");
        out << QVariantMap{
            {u"title"_s, title},
            {u"subtitle"_s, roleLabel(core::memberText(i, "role", {})) + u" · berlaku s.d. "_s +
                                core::formatDate(driveIso(expires).value_or(QString()))}};
    }
    return out;
}

void DriveTeamState::load()
{
    core::detach(loadTask(), lcDrive(), "drive team load");
}

QCoro::Task<> DriveTeamState::loadTask()
{
    QPointer<DriveTeamState> self(this);
    try {
        // Not const, so that the two lists can be moved out of the reply instead of copied.
        Json reply = co_await DriveApi::instance().adminUsers();
        if (!self)
            co_return;
        std::vector<Json> users = DriveApi::rows(std::move(reply["users"]));
        std::vector<Json> invites = DriveApi::rows(std::move(reply["invites"]));
        // Both lists are unpacked before either member is replaced, so an exception while
        // unpacking leaves the old members and invitations together.
        m_members = std::move(users);
        m_invites = std::move(invites);
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    Q_EMIT changed();
    // The members and emptyMessage properties notify through searchChanged; with changed() alone
    // the view would keep the old member list.
    Q_EMIT searchChanged();
}

// Gives null before the first load and for an unknown id. The result points into m_members and is
// valid only until the next load replaces the vector, so it must not be kept across a co_await.
const Json *DriveTeamState::member(const QString &id) const
{
    if (!m_members)
        return nullptr;
    for (const Json &m : *m_members)
        if (core::memberText(m, "id", {}) == id)
            return &m;
    return nullptr;
}

QVariantMap DriveTeamState::memberMenu(const QString &id) const
{
    const Json *m = member(id);
    if (!m)
        return {};
    const QString role = core::memberText(*m, "role", {});
    QVariantList entries;
    // Each role gets an entry, the member's present one marked as current. A role outside the list
    // leaves all three unmarked.
    for (const char16_t *r : kTeamRoles) {
        const QString value = QString::fromUtf16(r);
        entries << QVariantMap{
            {u"key"_s, u"role:"_s + value},
            {u"label"_s, u"Jadikan "_s + roleLabel(value)},
            {u"glyph"_s, value == role ? u"radio_button_checked"_s : u"radio_button_unchecked"_s},
            {u"current"_s, value == role},
            {u"tone"_s, value == role ? u"accent"_s : QString()}};
    }
    // Administrators change their own role like anyone's, but never lock themselves out.
    if (DriveApi::instance().myId() != id) {
        const bool suspended = teamMemberSuspended(*m);
        // The entry offers the opposite of the present state: a suspended member gets
        // "status:active", any other "status:suspended".
        entries << QVariantMap{
            {u"key"_s, suspended ? u"status:active"_s : u"status:suspended"_s},
            {u"label"_s, suspended ? u"Aktifkan kembali"_s : u"Nonaktifkan akun"_s},
            {u"glyph"_s, suspended ? u"check_circle"_s : u"block"_s},
            {u"current"_s, false},
            {u"tone"_s, suspended ? u"ok"_s : u"bad"_s}};
    }
    const QString name = core::memberText(*m, "name", {});
    return {{u"name"_s, name},
            {u"email"_s, core::memberText(*m, "email", {})},
            {u"initials"_s, initialsOf(name)},
            {u"entries"_s, entries}};
}

void DriveTeamState::choose(const QString &id, const QString &key)
{
    const Json *m = member(id);
    // A reload may have removed the member while the sheet was open; then nothing is sent.
    if (!m)
        return;
    // The one choice that waits for the user. The signal carries id and key unchanged, so the view
    // can pass both to apply after the confirmation.
    if (key == u"status:suspended"_s) {
        const QString name = core::memberText(*m, "name", u"Pengguna ini"_s);
        Q_EMIT confirmRequested(
            id, key, name + u" tidak bisa masuk ke VelDrive sampai diaktifkan kembali."_s);
        return;
    }
    apply(id, key);
}

void DriveTeamState::apply(const QString &id, const QString &key)
{
    core::detach(applyTask(id, key), lcDrive(), "drive team update");
}

// Splits the key at its first colon: "role:editor" gives kind "role" and value "editor". A key
// without a colon or with another kind ends here without a request or a toast. The strings are
// taken by value because the coroutine outlives the caller's references.
QCoro::Task<> DriveTeamState::applyTask(QString id, QString key)
{
    const qsizetype colon = key.indexOf(u':');
    if (colon < 0)
        co_return;
    const QString kind = key.left(colon);
    const QString value = key.mid(colon + 1);
    // Exactly one of the two gets a value; the empty one tells the request apart from a change of
    // the other kind.
    std::optional<QString> role;
    std::optional<QString> status;
    if (kind == u"role"_s)
        role = value;
    else if (kind == u"status"_s)
        status = value;
    else
        co_return;
    QPointer<DriveTeamState> self(this);
    try {
        co_await DriveApi::instance().updateUser(id, role, status);
        if (!self)
            co_return;
        Q_EMIT toast(u"Pengguna diperbarui"_s, false);
        // Reads the lists again instead of editing m_members here. This load runs on its own, so
        // its failure lands in m_error and not in a toast.
        load();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveTeamState::invite(const QString &email, const QString &phone, const QString &role,
                            int days)
{
    // A day count of 0 or below becomes 7; any positive number passes as it is.
    core::detach(inviteTask(email.trimmed(), phone.trimmed(), role, days > 0 ? days : 7), lcDrive(),
                 "drive team invite");
}

QCoro::Task<> DriveTeamState::inviteTask(QString email, QString phone, QString role, int days)
{
    QPointer<DriveTeamState> self(this);
    try {
        // The order of arguments differs from this method's own: days comes second, before phone
        // and role.
        const Json reply = co_await DriveApi::instance().invite(email, days, phone, role);
        if (!self)
            co_return;
        // Only a boolean true counts as sent; a value of any other type reads as false. Capturing
        // reply by reference is fine because the lambda is used up before the coroutine ends.
        const auto flag = [&reply](const char *key) {
            const Json &v = core::memberOf(reply, key);
            return v.is_boolean() && v.get<bool>();
        };
        // A failed e-mail does not fail the invitation: invited() still goes out with the link,
        // next to the error text, so the link can be passed on by hand.
        const QString emailError = core::memberText(reply, "emailError", {});
        Q_EMIT invited(
            {{u"url"_s, core::memberText(core::memberOf(reply, "invite"), "url", {})},
             {u"emailSent"_s, flag("emailSent")},
             {u"emailError"_s, emailError.isEmpty()
                                   ? QString()
                                   : u"Email gagal dikirim. "_s + core::friendlyError(emailError)},
             {u"whatsappSent"_s, flag("whatsappSent")}});
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
}

void DriveTeamState::copyLink(const QString &url)
{
    QGuiApplication::clipboard()->setText(url);
    Q_EMIT toast(u"Tautan disalin"_s, false);
}

void DriveTeamState::shareLink(const QString &url)
{
    QGuiApplication::clipboard()->setText(u"Undangan VelDrive: "_s + url);
    Q_EMIT toast(u"Tautan disalin"_s, false);
}

} // namespace velto::drive

#include "moc_drive_team.cpp"
