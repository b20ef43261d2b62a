#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::core {
class VovOda;
}

namespace velto::ai {

class AiConversation;
class AiThreads;

// The history sheet of the AI workspace: the user's stored conversations, to open one, delete
// one or start a new one.
class AiHistory final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the AI workspace's state")
    // The conversations: {id, title, subtitle, current}, in the server's order.
    Q_PROPERTY(QVariantList threads READ threads NOTIFY changed)
    // Nothing has arrived yet and no load has failed: the sheet shows its skeleton.
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // Why the list could not be loaded, while no conversation is known.
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    AiHistory(AiConversation &conversation, AiThreads &threads, core::VovOda &client,
              QObject *parent = nullptr);

    [[nodiscard]] QVariantList threads() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString error() const;

    // Loads a fresh list (opening the sheet, its retry).
    Q_INVOKABLE void refresh();
    // Deletes a conversation the user confirmed; the open one gives way to a new conversation.
    Q_INVOKABLE void remove(const QString &id);
    // The sheet opened or closed: a deletion's outcome is said only while the sheet shows.
    Q_INVOKABLE void setShown(bool shown) { m_shown = shown; }

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> load();
    QCoro::Task<> removeThread(QString id);

    AiConversation &m_conversation;
    AiThreads &m_threads;
    core::VovOda &m_client;
    QVariantList m_rows;
    bool m_loading = false;
    QString m_error;
    quint64 m_generation = 0;
    bool m_shown = true;
};

} // namespace velto::ai
