#pragma once

#include "core/load_slot.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::usage {

// The data of one usage screen: the user's own screen time ("me"), the administrators' overview
// ("overview") or one user's usage ("user"). Each change of the screen's choices loads the answer
// for the new choice; an answer that arrives after a newer request is dropped.
class UsageScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY changed)
    // The overview's filters: "" (all), "internal" or "project"; "" , "android" or "web".
    Q_PROPERTY(QString segment READ segment WRITE setSegment NOTIFY changed)
    Q_PROPERTY(QString platform READ platform NOTIFY changed)
    // The user the per-user page shows.
    Q_PROPERTY(QString sub READ sub WRITE setSub NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The server's answer as QML reads it.
    Q_PROPERTY(QVariantMap data READ data NOTIFY changed)
    // The per-user page is for super admins only.
    Q_PROPERTY(bool allowed READ isAllowed NOTIFY changed)
    Q_PROPERTY(bool deleting READ isDeleting NOTIFY changed)

public:
    explicit UsageScreenState(QObject *parent = nullptr);

    [[nodiscard]] const QString &kind() const { return m_kind; }
    void setKind(const QString &kind);
    [[nodiscard]] int days() const { return m_days; }
    void setDays(int days);
    [[nodiscard]] const QString &segment() const { return m_segment; }
    void setSegment(const QString &segment);
    [[nodiscard]] const QString &platform() const { return m_platform; }
    [[nodiscard]] const QString &sub() const { return m_sub; }
    void setSub(const QString &sub);
    [[nodiscard]] bool isLoading() const { return m_load.loading; }
    [[nodiscard]] QString error() const
    {
        return m_load.failure.value(QStringLiteral("message")).toString();
    }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    [[nodiscard]] const QVariantMap &data() const { return m_data; }
    [[nodiscard]] bool isAllowed() const;
    [[nodiscard]] bool isDeleting() const { return m_deleting; }

    // The request path of the current choice.
    [[nodiscard]] QString requestPath() const;

    // Loads the current choice's data.
    Q_INVOKABLE void load();
    // The screen-time page first sends what the tracker holds, then loads.
    Q_INVOKABLE void refresh();
    // The platform chip: choosing the chosen one clears the filter.
    Q_INVOKABLE void togglePlatform(const QString &platform);
    // Deletes the user's usage data on the server and loads again.
    Q_INVOKABLE void deleteMine();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> flushThenLoad();
    QCoro::Task<> removeMine();

    QString m_kind = QStringLiteral("me");
    int m_days = 7;
    QString m_segment;
    QString m_platform;
    QString m_sub;
    QVariantMap m_data;
    bool m_loaded = false;
    bool m_deleting = false;
    core::LoadSlot m_load{false};
};

} // namespace velto::usage
