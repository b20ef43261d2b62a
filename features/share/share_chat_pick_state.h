#pragma once

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::share {

// The chat pick sheet: the conversations the user may write to, a search, the picked ones in
// picking order and the caption that goes with the share.
class ShareChatPickState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The failure of the list's load, as the user reads it; empty when none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The shown rows: {"id", "name", "subtitle", "initial", "picked"}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(int pickedCount READ pickedCount NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    // The payload carries files: the caption may be empty.
    Q_PROPERTY(bool hasFiles READ hasFiles WRITE setHasFiles NOTIFY changed)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY changed)

public:
    explicit ShareChatPickState(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] int pickedCount() const { return int(m_picked.size()); }
    [[nodiscard]] QString sendLabel() const;
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] bool hasFiles() const { return m_hasFiles; }
    void setHasFiles(bool on);
    [[nodiscard]] QString caption() const { return m_caption; }
    void setCaption(const QString &text);

    // Opens the sheet's state afresh: the caption, and a conversation picked in advance.
    Q_INVOKABLE void start(const QString &caption, bool hasFiles, const QString &preselect,
                           const QString &name);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void toggle(const QString &id);
    // The picked conversations in picking order.
    Q_INVOKABLE [[nodiscard]] QVariantList picked() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    bool m_loading = false;
    QString m_error;
    QVariantList m_all;
    QList<QVariantMap> m_picked;
    QString m_query;
    QString m_caption;
    bool m_hasFiles = false;
    int m_generation = 0;
};

} // namespace velto::share
