#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::engage {

struct EngageContext;

// The kudos composer: up to ten recipients, a card template, a message of up to 500 characters,
// up to three values, the audience and sharing to the feed.
class KudosComposerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error" or "data".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // Recipients as person maps, in the order chosen.
    Q_PROPERTY(QVariantList recipients READ recipients NOTIFY changed)
    Q_PROPERTY(bool canAddRecipient READ canAddRecipient NOTIFY changed)
    // The context's templates and values, and the allowed audiences.
    Q_PROPERTY(QVariantList templates READ templates NOTIFY changed)
    Q_PROPERTY(QStringList values READ values NOTIFY changed)
    Q_PROPERTY(QVariantList audiences READ audiences NOTIFY changed)
    Q_PROPERTY(bool internal READ internal NOTIFY changed)
    // The choices.
    Q_PROPERTY(QString templateId READ templateId WRITE setTemplateId NOTIFY changed)
    Q_PROPERTY(QStringList chosenValues READ chosenValues NOTIFY changed)
    Q_PROPERTY(QVariantMap audience READ audience WRITE setAudience NOTIFY changed)
    Q_PROPERTY(bool shareToFeed MEMBER m_shareToFeed NOTIFY changed)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
    // The preview card's template and sender.
    Q_PROPERTY(QVariantMap previewTemplate READ previewTemplate NOTIFY changed)
    Q_PROPERTY(QVariantMap sender READ sender NOTIFY changed)
    Q_PROPERTY(QString recipientsLabel READ recipientsLabel NOTIFY changed)
    // The ids the person picker leaves out (the user and those already chosen).
    Q_PROPERTY(QStringList excluded READ excluded NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
public:
    static constexpr int kMaxRecipients = 10;
    static constexpr int kMaxValues = 3;
    static constexpr int kMaxMessage = 500;

    explicit KudosComposerState(QObject *parent = nullptr);
    ~KudosComposerState() override;

    [[nodiscard]] QString view() const;
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList recipients() const { return m_recipients; }
    [[nodiscard]] bool canAddRecipient() const { return m_recipients.size() < kMaxRecipients; }
    [[nodiscard]] QVariantList templates() const;
    [[nodiscard]] QStringList values() const;
    [[nodiscard]] QVariantList audiences() const;
    [[nodiscard]] bool internal() const;
    [[nodiscard]] QString templateId() const { return m_templateId; }
    void setTemplateId(const QString &id);
    [[nodiscard]] QStringList chosenValues() const { return m_values; }
    [[nodiscard]] QVariantMap audience() const { return m_audience; }
    void setAudience(const QVariantMap &audience);
    [[nodiscard]] QString message() const { return m_message; }
    void setMessage(const QString &message);
    [[nodiscard]] QVariantMap previewTemplate() const;
    [[nodiscard]] QVariantMap sender() const;
    [[nodiscard]] QString recipientsLabel() const;
    [[nodiscard]] QStringList excluded() const;
    [[nodiscard]] bool sending() const { return m_sending; }

    // Starts with a recipient from the route ("to", "name"; an empty "to" is none).
    Q_INVOKABLE void start(const QString &to, const QString &name);
    Q_INVOKABLE void retry();
    // Adds a person chosen in the picker (a person map); refused past ten.
    Q_INVOKABLE void addRecipient(const QVariantMap &person);
    // Tells the view to open the picker, or refuses past ten.
    Q_INVOKABLE void askRecipient();
    Q_INVOKABLE void removeRecipient(const QString &sub);
    // Selects or deselects a value; a fourth is refused.
    Q_INVOKABLE void toggleValue(const QString &value);
    Q_INVOKABLE void send();
    // The celebration of the badges this send earned has closed.
    Q_INVOKABLE void markSeen(const QStringList &ids);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void pickPerson();
    // Badges earned by this send, to celebrate before leaving.
    void celebrate(const QVariantList &badges);
    // Sent: the location of the new kudos, or empty to close.
    void sent(const QString &location);

private:
    void load();

    std::unique_ptr<EngageContext> m_context;
    QString m_error;
    QVariantList m_recipients;
    QStringList m_values;
    QString m_templateId;
    QVariantMap m_audience;
    QString m_message;
    bool m_shareToFeed = true;
    bool m_sending = false;
};

} // namespace velto::engage
