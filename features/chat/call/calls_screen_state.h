#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::chat {

class ChatApi;

// The signed-in user's recent one-to-one calls, one row each: who the other party was, the
// direction (missed, outgoing or incoming), the kind and time, and where calling back goes.
class CallsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Rows as maps: "name", "avatar", "direction" ("missed", "outgoing", "incoming"),
    // "directionLabel", "subtitle", "video", "callBackLabel", "callBack" (a location, or empty
    // when the record names no conversation).
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)
    // Nothing has loaded yet (the first load runs or failed).
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The text of the last failed load; empty after a successful one.
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit CallsScreenState(QObject *parent = nullptr);
    explicit CallsScreenState(ChatApi &api, QObject *parent = nullptr);
    ~CallsScreenState() override;

    // Tests hand in their own facade for screens made from QML; nullptr restores the real one.
    static void setApi(ChatApi *api);

    [[nodiscard]] const QVariantList &calls() const { return m_rows; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString &error() const { return m_error; }

    // One history row of a call record, for the user with id me (absent: not known).
    [[nodiscard]] static QVariantMap row(const ChatApi &api, const QVariantMap &record,
                                         const std::optional<QString> &me);

    // Loads the history: when the screen opens, on pull-to-refresh and from retry. A failure
    // keeps the rows shown.
    Q_INVOKABLE void load();
    QCoro::Task<> reload();
    // The call-back action of a row: places a new call of the same kind.
    Q_INVOKABLE void callBack(const QString &location);
    Q_INVOKABLE void openChats();

Q_SIGNALS:
    // Only when the rows change, so that the list is not rebuilt as a load starts or fails.
    void callsChanged();
    void changed();

private:
    ChatApi &m_api;
    QVariantList m_rows;
    bool m_loaded = false;
    bool m_loading = false;
    QString m_error;
};

} // namespace velto::chat
