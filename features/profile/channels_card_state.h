#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <utility>

namespace velto::profile {

class OtpLinkSheetState;
class ProfileApi;
class WebAuth;

// "Akun tertaut": every way the account signs in (e-mail, WhatsApp, Telegram, Google, passkeys,
// password) with its state, and linking, changing, verifying and unlinking where allowed. After
// each change the account and the profile are reloaded through the change callback.
class ChannelsCardState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the profile editor")
    // The six rows: [{key, glyph, tone, title, subtitle, action, actionEnabled, verified, busy}];
    // tone names a palette colour, or "telegram" / "google" for the fixed brand colours.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // The Telegram dialog is open, with the code to pick in the bot.
    Q_PROPERTY(bool telegramDialogOpen READ isTelegramDialogOpen NOTIFY telegramChanged)
    Q_PROPERTY(QString telegramCode READ telegramCode NOTIFY telegramChanged)
    // The e-mail or WhatsApp sheet while it is open; null otherwise.
    Q_PROPERTY(velto::profile::OtpLinkSheetState *sheet READ sheet NOTIFY sheetChanged)

public:
    ChannelsCardState(ProfileApi &api, WebAuth &web, QObject *parent = nullptr);
    ~ChannelsCardState() override;

    // The document's "channels" and "security" objects and the profile's e-mail.
    void setDocument(const core::Json &channels, const core::Json &security, QString email);
    // Awaited after every successful change (reloads the account and the profile).
    void setOnChange(std::function<QCoro::Task<>()> onChange) { m_onChange = std::move(onChange); }

    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool isTelegramDialogOpen() const { return m_telegramDialog; }
    [[nodiscard]] QString telegramCode() const { return m_telegramCode; }
    [[nodiscard]] OtpLinkSheetState *sheet() const { return m_sheet; }
    [[nodiscard]] bool isTelegramBusy() const { return m_telegramBusy; }
    [[nodiscard]] bool isGoogleBusy() const { return m_googleBusy; }

    // The trailing button of a row ("email", "whatsapp", "telegram", "google"). Unlinking Google
    // asks first: unlinkConfirmRequested follows instead.
    Q_INVOKABLE void activate(const QString &key);
    // The user confirmed "Putuskan tautan Google?".
    Q_INVOKABLE void unlinkGoogle();
    // "Buka Telegram" in the dialog opens the bot again; "Batal" ends the attempt quietly.
    Q_INVOKABLE void openTelegram();
    Q_INVOKABLE void cancelTelegram();
    // The sheet was closed without success (dragged away, tapped outside).
    Q_INVOKABLE void closeSheet();

    // The bot link must be an https address on Telegram's short-link host.
    [[nodiscard]] static bool isTelegramBotLink(const QString &link);

Q_SIGNALS:
    void rowsChanged();
    void telegramChanged();
    void sheetChanged();
    void toast(const QString &text, bool bad);
    // Ask before unlinking Google; on yes, call unlinkGoogle().
    void unlinkConfirmRequested(const QString &message);
    // "Google tertaut" with its text.
    void googleLinked(const QString &text);

private:
    [[nodiscard]] core::Json channel(const char *key) const;
    void openSheet(const QString &kind, bool verifyCurrent);
    QCoro::Task<> linkGoogleTask();
    QCoro::Task<> unlinkGoogleTask(QString value);
    QCoro::Task<> linkTelegramTask();
    // Whether the bot confirmed before the deadline, and the server's reason when it stopped.
    QCoro::Task<std::pair<bool, QString>> pollTelegram(QString token, qint64 deadlineMs);
    QCoro::Task<> sheetVerified(QString kind);
    QCoro::Task<> changed();
    void setTelegramBusy(bool on);
    void setGoogleBusy(bool on);
    void setTelegramDialog(bool open);

    ProfileApi &m_api;
    WebAuth &m_web;
    std::unique_ptr<core::Json> m_channels;
    std::unique_ptr<core::Json> m_security;
    QString m_email;
    std::function<QCoro::Task<>()> m_onChange;
    bool m_telegramBusy = false;
    bool m_googleBusy = false;
    bool m_telegramDialog = false;
    bool m_telegramCancelled = false;
    QString m_telegramCode;
    QString m_botLink;
    OtpLinkSheetState *m_sheet = nullptr;
};

} // namespace velto::profile
