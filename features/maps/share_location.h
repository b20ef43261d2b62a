#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace velto::chat {
class ChatApi;
class Conversation;
} // namespace velto::chat

namespace velto::maps {

// A place to share: a point with a name and an address, either may be empty.
struct SharedLocation
{
    double lat = 0;
    double lng = 0;
    QString label;
    QString address;

    // {"lat", "lng", "label", "address"}, the numbers as numbers.
    [[nodiscard]] core::Json metadata() const;
    // The place as text for another program: the pin line, the address, the web-map link.
    [[nodiscard]] QString fallbackText() const;
};

// The location share sheet: the place sent to a chat conversation as a location message, handed
// as text to another program, or its coordinates copied. One send at a time.
class ShareLocationSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The map screen opens the sheet for its place.")
    // The heading: the label, or "Bagikan lokasi".
    Q_PROPERTY(QString title READ title CONSTANT)
    // The address, or the point with 6 decimals.
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The failed conversation list's message; empty otherwise.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The conversations offered: id, name, initial, subtitle, sending.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool sending READ isSending NOTIFY changed)
    // The note shown when no conversation is offered.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    ShareLocationSheetState(SharedLocation location, QObject *parent = nullptr);
    ~ShareLocationSheetState() override;

    // The client the sheets use (tests); null: the process one.
    static void setChatApi(chat::ChatApi *api);

    [[nodiscard]] const SharedLocation &location() const { return m_location; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool isSending() const { return m_sendingTo.has_value(); }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;

    // The list is requested once, when it is first shown.
    Q_INVOKABLE void load();
    // The search field's text.
    Q_INVOKABLE void setSearch(const QString &text);
    // A tap on a conversation row.
    Q_INVOKABLE void send(const QString &conversationId);
    // "Aplikasi lain".
    Q_INVOKABLE void shareOther() const;
    // "Salin koordinat".
    Q_INVOKABLE void copy() const;

Q_SIGNALS:
    void changed();
    // Sent: the sheet closes.
    void done();

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> sendTask(QString conversationId, QString name);
    [[nodiscard]] chat::ChatApi &api() const;

    SharedLocation m_location;
    bool m_requested = false;
    // Until the list has come, the sheet shows its placeholder.
    bool m_loading = true;
    QString m_error;
    std::vector<chat::Conversation> m_conversations;
    QString m_search;
    std::optional<QString> m_sendingTo;
};

} // namespace velto::maps
