#pragma once

#include "features/engagement/engage_load.h"

#include <QStringList>
#include <QVariantList>

namespace velto::engage {

// The engagement hub: the week's figures, the newest badges, the tiles, and the one celebration
// of unseen badges per visit.
class EngageHubState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    // The quiz bank tile shows only to engagement administrators.
    Q_PROPERTY(bool canAdmin READ canAdmin NOTIFY canAdminChanged)
    // The tiles in order: {title, subtitle, route, icon, accent}.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY canAdminChanged)
public:
    explicit EngageHubState(QObject *parent = nullptr);

    [[nodiscard]] bool canAdmin() const { return m_canAdmin; }
    [[nodiscard]] QVariantList tiles() const;

    // Loads the summary and the context.
    Q_INVOKABLE void start();
    // The overlay has closed: the celebrated badges are reported seen (a failure is ignored).
    Q_INVOKABLE void markSeen(const QStringList &ids);

Q_SIGNALS:
    void canAdminChanged();
    // Unseen badges to celebrate (once per visit), as badge maps.
    void celebrate(const QVariantList &badges);

protected:
    QCoro::Task<QVariant> fetch() override;
    void onLoaded() override;

private:
    QCoro::Task<> loadContext();

    bool m_canAdmin = false;
    bool m_celebrated = false;
    QVariantList m_unseen;
};

} // namespace velto::engage
