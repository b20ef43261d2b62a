#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace velto::chat {

// A device file that cannot become the ringtone; the message is for the user.
class RingtoneError : public std::runtime_error
{
public:
    explicit RingtoneError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    [[nodiscard]] const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The user's ringtone for incoming calls: one default and optionally one per conversation,
// kept in the preference store; one audio file copied from the device may serve as a ringtone.
// The desktop plays no ringtone: the choices are kept and shown only.
class Ringtones final
{
public:
    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

    struct CustomFile
    {
        QString name;
        QString path;
    };

    [[nodiscard]] static QString userDefault();
    static void setUserDefault(const QString &key);
    [[nodiscard]] static std::optional<QString> forContact(const QString &conversationId);
    // An absent key makes the conversation follow the default again.
    static void setForContact(const QString &conversationId, const std::optional<QString> &key);
    [[nodiscard]] static QString resolve(const QString &conversationId);
    [[nodiscard]] static QString label(const QString &key, const QString &fileName = {});
    // The copied device file, when it is still there.
    [[nodiscard]] static std::optional<CustomFile> customFile();

    // Rings for an incoming call of the conversation; silences. Nothing sounds on the desktop.
    static void ringFor(const QString &conversationId);
    static void play(const QString &key, bool loop = true);
    static void stop();

    // Copies the picked file into supportDir + "/ringtones", makes it the copied device file
    // (the previous copy goes) and returns its name. Throws RingtoneError.
    static QString adoptDeviceFile(const QString &pickedPath, const QString &supportDir);
};

} // namespace velto::chat
