#pragma once

#include "core/json.h"
#include "features/people/people_models.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace velto::chat {
class ChatApi;
}

namespace velto::people {

// What the people screens ask of the application around them: opening a location through the
// router and a toast. By default the program's router and window toast; tests replace both.
struct PeopleShell
{
    std::function<void(const QString &location)> open;
    std::function<void(const QString &text, bool bad)> toast;

    static PeopleShell &instance();

    void push(const QString &location) const;
    void showToast(const QString &text, bool bad = false) const;
};

// The chat facade the contact actions use (tests); nullptr restores the process one.
void setContactChatApi(chat::ChatApi *api);

// The WhatsApp number of a phone text: digits with the country code, a leading 0 or 8 turned
// into 62; nothing for no phone or fewer than 9 characters.
[[nodiscard]] std::optional<QString> waNumber(const std::optional<QString> &raw);
// "tel:" with the phone's digits and "+".
[[nodiscard]] QUrl telUri(const QString &phone);
// WhatsApp's click-to-chat link for a number.
[[nodiscard]] QUrl whatsappUri(const QString &number);
[[nodiscard]] QUrl mailtoUri(const QString &email);
// A LinkedIn text as a web link: http(s) as it stands, anything else behind "https://";
// an invalid result is empty.
[[nodiscard]] QUrl linkedinUri(const QString &text);
// "/chat/<id>", or "/chat/<id>/call?type=<callType>".
[[nodiscard]] QString chatLocation(const QString &conversationId,
                                   const std::optional<QString> &callType);
// The body of the one-hour meeting that starts at now.
[[nodiscard]] core::Json instantMeetingBody(const Person &person, const QString &myName,
                                            const QDateTime &now);

// The dialler for the person's phone; a toast when nothing opened it and screen still exists.
void callPerson(const Person &person, const QPointer<QObject> &screen);
void whatsappPerson(const Person &person, const QPointer<QObject> &screen);
void emailPerson(const Person &person);
// Opens a web link, or tells message when nothing opened it.
void launchOrTell(const QUrl &uri, const QPointer<QObject> &screen, const QString &message);

// The direct conversation with the person's chat account, or nothing when the person has none.
QCoro::Task<std::optional<QString>> directChatId(Person person);
// Opens the direct chat (or a call in it); failures end in an error toast while screen exists.
QCoro::Task<> chatWith(Person person, std::optional<QString> callType, QPointer<QObject> screen);
// Creates a one-hour meeting starting now, invites the person and opens its join page.
QCoro::Task<> instantMeeting(Person person, QString myName, QPointer<QObject> screen);

// The shortcut buttons of the full-screen photo: [{glyph, label, action}] with the actions
// "chat", "audio" and "call".
[[nodiscard]] QVariantList photoActions(const Person &person, bool canChat, bool isMe);

} // namespace velto::people
