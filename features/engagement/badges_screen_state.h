#pragma once

#include "features/engagement/engage_load.h"

#include <QStringList>
#include <QVariantList>

namespace velto::engage {

// A person's badge collection: the own shelf with statistics, progress and a pull that
// recomputes badges, or another person's earned badges.
class BadgesScreenState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    // A badge id to celebrate once the shelf has loaded (empty: none).
    Q_PROPERTY(QString celebrateId MEMBER m_celebrateId)
    // Whose shelf (empty: one's own).
    Q_PROPERTY(QString sub MEMBER m_sub)
    // "Lencana & Streak", or "Lencana <first name>" for another person.
    Q_PROPERTY(QString title READ title NOTIFY loadChanged)
    Q_PROPERTY(bool own READ own NOTIFY loadChanged)
    // A pull is running.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
public:
    explicit BadgesScreenState(QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] bool own() const;
    [[nodiscard]] bool refreshing() const { return m_refreshing; }

    // The pull: on the own shelf the server recomputes first and new badges are celebrated.
    Q_INVOKABLE void refresh();
    // The overlay has closed.
    Q_INVOKABLE void markSeen(const QStringList &ids);

Q_SIGNALS:
    void refreshingChanged();
    void celebrate(const QVariantList &badges);
    void toast(const QString &message, bool bad);

protected:
    QCoro::Task<QVariant> fetch() override;
    void onLoaded() override;

private:
    QCoro::Task<> runRefresh();

    QString m_celebrateId;
    QString m_sub;
    bool m_mine = false;
    bool m_celebrated = false;
    bool m_refreshing = false;
    QVariantList m_catalog;
};

} // namespace velto::engage
