/*
 * Builds the addresses behind a person's contact buttons and carries the actions out: phone,
 * WhatsApp and mail go to the platform launcher, chats and meetings through server calls and then
 * the router. The coroutines take their arguments by value, since the caller's objects may be gone
 * when a reply arrives, and look at the screen pointer again before they show or open anything.
 * Toasts and navigation pass through PeopleShell, whose two callbacks replace the program's own
 * when set.
 */
#include "features/people/contact_actions.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/platform/launcher.h"
#include "core/router/safe_go_router.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/meet/meet_api.h"
#include "features/meet/meet_screen_state.h"
#include "features/people/people_log.h"
#include "widgets/velto_one_app_state.h"

#include <nlohmann/json.hpp>

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

using core::Json;

namespace {

// Borrowed, not owned: whoever sets it keeps the object alive until it is replaced.
chat::ChatApi *g_chat = nullptr;

chat::ChatApi &chatApi()
{
    return g_chat ? *g_chat : chat::ChatApi::instance();
}

QString keepDialable(const QString &text)
{
    // Only the ASCII digits and "+" stay, so "+62 812-3456" becomes "+628123456".
    QString out;
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || c == u'+')
            out.append(c);
    return out;
}

QString firstWord(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

// The text of a failure as a toast shows it.
QString failureText(const std::exception &e)
{
    // An ApiException already carries a text for the user; other exceptions have to be translated
    // first.
    if (const auto *api = dynamic_cast<const core::ApiException *>(&e))
        return api->message();
    return core::friendlyError(e);
}

// Logs outside the coroutines: GCC 12 cannot build a function-name logger inside one.
void logFailure(const char *what, const std::exception &e)
{
    qCWarning(lcPeople) << what << "failed:" << e.what();
}

// The meeting of a creation reply: its "meeting" member, else the reply itself; anything but an
// object is a failure.
Json meetingOf(const Json &reply)
{
    // contains() is false for a reply that is not an object, so an array or a text falls through
    // to the check below. It also has to come first, because reading a missing key of a const Json
    // is undefined.
    const Json &meeting = reply.contains("meeting") ? reply["meeting"] : reply;
    if (!meeting.is_object())
        throw core::ApiException(0, u"Respons server tidak valid. Periksa koneksi Anda."_s);
    return meeting;
}

QString slugOf(const Json &meeting)
{
    return core::memberText(meeting, "slug", QString());
}

void logInvitationFailure(const std::exception &e)
{
    logFailure("meeting invitation", e);
}

// Tells how the invitation went and opens the created meeting's join page.
void openCreatedMeeting(const Person &person, const Json &meeting, bool invited)
{
    const PeopleShell &shell = PeopleShell::instance();
    if (invited)
        shell.showToast(u"Undangan meeting dikirim ke "_s + person.email());
    else
        shell.showToast(
            u"Meeting dibuat, tetapi undangan ke "_s + person.email() + u" gagal dikirim."_s, true);
    // The url wins over the slug; a meeting with neither ends with the toast alone.
    const QString url = core::memberText(meeting, "url", QString());
    const QString slug = core::memberText(meeting, "slug", QString());
    if (!url.isEmpty())
        shell.push(meet::meetJoinRoute(url));
    else if (!slug.isEmpty())
        shell.push(meet::meetJoinRoute(slug));
}

} // namespace

PeopleShell &PeopleShell::instance()
{
    static PeopleShell shell;
    return shell;
}

void PeopleShell::push(const QString &location) const
{
    // A callback that is set takes the location alone; the router is then not asked. Without a
    // callback and without a router the call does nothing.
    if (open) {
        open(location);
        return;
    }
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(location);
}

void PeopleShell::showToast(const QString &text, bool bad) const
{
    if (toast) {
        toast(text, bad);
        return;
    }
    // Only this default path rewrites an error text; a toast callback gets the text as it was
    // passed.
    core::VeltoOneAppState::instance().showToast(bad ? core::friendlyError(text) : text, bad);
}

void setContactChatApi(chat::ChatApi *api)
{
    g_chat = api;
}

std::optional<QString> waNumber(const std::optional<QString> &raw)
{
    if (!raw)
        return std::nullopt;
    // "0812-345-678" becomes "0812345678" and then "62812345678". "+62812345678" and "812345678"
    // end as the same number, so the three spellings reach one account.
    QString digits = keepDialable(*raw);
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    if (digits.startsWith(u'0'))
        digits.replace(0, 1, u"62"_s);
    else if (digits.startsWith(u'8'))
        digits.prepend(u"62"_s);
    // Counted after the country code is added: "0812345" has grown to "62812345", 8 characters,
    // and is still refused.
    if (digits.size() <= 8)
        return std::nullopt;
    return digits;
}

QUrl telUri(const QString &phone)
{
    QUrl uri;
    uri.setScheme(u"tel"_s);
    // Unlike waNumber(), this keeps a leading 0 or "+", as the dialler takes the number in its
    // local form too.
    uri.setPath(keepDialable(phone));
    return uri;
}

QUrl whatsappUri(const QString &number)
{
    QUrl uri(QStringLiteral(VELTO_WHATSAPP_LINK));
    // The slash is needed: a QUrl with a host is invalid when its path does not begin with one.
    uri.setPath(u"/"_s + number);
    return uri;
}

QUrl mailtoUri(const QString &email)
{
    QUrl uri;
    uri.setScheme(u"mailto"_s);
    // setPath() takes decoded text, so a "?" in the address is encoded and cannot begin a query of
    // mail headers.
    uri.setPath(email);
    return uri;
}

QUrl linkedinUri(const QString &text)
{
    const QString lower = text.toLower();
    const bool web = lower.startsWith(u"http://"_s) || lower.startsWith(u"https://"_s);
    // Only web addresses leave the program: "javascript:", "file:" and the like get
    // "https://" in front and so become a (harmless) web address.
    QUrl uri(web ? text : u"https://"_s + text, QUrl::StrictMode);
    if (!uri.isValid() || uri.host().isEmpty())
        return {};
    return uri;
}

QString chatLocation(const QString &conversationId, const std::optional<QString> &callType)
{
    // Without a call type the location is the conversation itself; with one it is the call page
    // below it.
    if (!callType)
        return core::apiPath({u"chat"_s, conversationId});
    QUrlQuery query;
    query.addQueryItem(u"type"_s, *callType);
    return core::apiPath({u"chat"_s, conversationId, u"call"_s}) + u"?"_s +
           query.toString(QUrl::FullyEncoded);
}

Json instantMeetingBody(const Person &person, const QString &myName, const QDateTime &now)
{
    // For "A B" and "C D" the title is "Meeting A & C".
    const QString title = u"Meeting "_s + firstWord(myName) + u" & "_s + firstWord(person.name());
    // Both times come from the one now, so they are exactly an hour apart. They are sent in UTC:
    // 09:00 at UTC+7 gives 02:00 to 03:00.
    return {{"title", core::utf8(title)},
            {"description", "Dibuat dari profil Karyawan VELTO"},
            {"startsAt", core::utf8(now.toUTC().toString(Qt::ISODateWithMs))},
            {"endsAt", core::utf8(now.addSecs(3600).toUTC().toString(Qt::ISODateWithMs))},
            {"moderatorEmails", Json::array()},
            {"guestAllowed", false}};
}

void launchOrTell(const QUrl &uri, const QPointer<QObject> &screen, const QString &message)
{
    // An exception from the launcher is logged and then counts as not opened, so both kinds of
    // failure reach the same toast.
    bool opened = false;
    try {
        opened = core::Launcher::instance().openUrl(uri);
    } catch (const std::exception &e) {
        logFailure("launcher", e);
    }
    if (!opened && screen)
        PeopleShell::instance().showToast(message, true);
}

void callPerson(const Person &person, const QPointer<QObject> &screen)
{
    const auto phone = person.phone();
    if (!phone)
        return;
    // The toast repeats the number as stored, so that it can be dialled on another device.
    launchOrTell(telUri(*phone), screen, u"Perangkat ini tidak bisa menelepon. Nomor: "_s + *phone);
}

void whatsappPerson(const Person &person, const QPointer<QObject> &screen)
{
    // A phone text that gives no WhatsApp number ends the action without a toast.
    const auto number = waNumber(person.phone());
    if (!number)
        return;
    launchOrTell(whatsappUri(*number), screen, u"WhatsApp tidak bisa dibuka di perangkat ini."_s);
}

void emailPerson(const Person &person)
{
    if (!person.email().isEmpty())
        core::Launcher::instance().openUrl(mailtoUri(person.email()));
}

QCoro::Task<std::optional<QString>> directChatId(Person person)
{
    const QString email = person.email();
    // Chosen before the wait: a conditional inside a co_await operand is miscompiled by GCC 12.
    const QString search = email.isEmpty() ? person.name() : email;
    // users stays in the coroutine's frame to the end, which keeps the chosen pointer into it
    // valid.
    const std::vector<chat::ChatUser> users = co_await chatApi().users(search);
    const chat::ChatUser *chosen = nullptr;
    // The search may return several accounts, so with an email only an equal address counts,
    // whatever its case. Without an email a name is weak evidence: the search must return exactly
    // one account, and its name must be the same.
    if (!email.isEmpty()) {
        for (const chat::ChatUser &user : users) {
            if (user.email().value_or(QString()).toLower() == email.toLower()) {
                chosen = &user;
                break;
            }
        }
    } else if (users.size() == 1 &&
               users.front().name().trimmed().toLower() == person.name().trimmed().toLower()) {
        chosen = &users.front();
    }
    // Leaving here means that no conversation is created for a person without a matching account.
    if (!chosen)
        co_return std::nullopt;
    co_return co_await chatApi().createDirect(chosen->id());
}

QCoro::Task<> chatWith(Person person, std::optional<QString> callType, QPointer<QObject> screen)
{
    try {
        const auto id = co_await directChatId(person);
        // The screen may have closed during the wait; the conversation then exists but is not
        // opened.
        if (!screen)
            co_return;
        if (!id) {
            PeopleShell::instance().showToast(person.name() + u" belum memakai VeChat."_s, true);
            co_return;
        }
        PeopleShell::instance().push(chatLocation(*id, callType));
    } catch (const std::exception &e) {
        if (screen)
            PeopleShell::instance().showToast(failureText(e), true);
    }
}

QCoro::Task<> instantMeeting(Person person, QString myName, QPointer<QObject> screen)
{
    // Declared outside the try block because the steps after creation still need it.
    Json meeting;
    try {
        // meetingOf() throws for an unusable reply, so that case ends in the same toast as a
        // failed request.
        meeting = meetingOf(co_await meet::MeetApi::instance().create(
            instantMeetingBody(person, myName, QDateTime::currentDateTime())));
    } catch (const std::exception &e) {
        if (screen)
            PeopleShell::instance().showToast(failureText(e), true);
        co_return;
    }
    const QString slug = slugOf(meeting);
    bool invited = true;
    // The invitation needs both the slug and an address. The screen is not checked before it, so
    // the person is still invited when the user has left the page.
    if (!slug.isEmpty() && !person.email().isEmpty()) {
        try {
            // One address, appended: a braced list in a coroutine trips GCC 12.
            QStringList emails;
            emails.append(person.email());
            co_await meet::MeetApi::instance().invite(slug, emails);
        } catch (const std::exception &e) {
            // The meeting stands; the user learns that the invitation did not go out.
            logInvitationFailure(e);
            invited = false;
        }
    }
    // Only the toast and the jump to the join page depend on the screen.
    if (screen)
        openCreatedMeeting(person, meeting, invited);
}

QVariantList photoActions(const Person &person, bool canChat, bool isMe)
{
    if (isMe)
        return {};
    // Chat comes before the phone: "audio" is offered together with "chat", and "call" appears
    // only when the person cannot be reached by chat.
    if (canChat)
        return {QVariantMap{{u"glyph"_s, u"chat_bubble_outline"_s},
                            {u"label"_s, u"Kirim pesan"_s},
                            {u"action"_s, u"chat"_s}},
                QVariantMap{{u"glyph"_s, u"call"_s},
                            {u"label"_s, u"Panggil"_s},
                            {u"action"_s, u"audio"_s}}};
    if (person.phone())
        return {QVariantMap{
            {u"glyph"_s, u"call"_s}, {u"label"_s, u"Telepon"_s}, {u"action"_s, u"call"_s}}};
    return {};
}

} // namespace velto::people
