#pragma once

#include <QObject>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::home {

// The places on Home that other features fill with a view of their own: each feature's install
// function gives the QML file's address; an empty address leaves the place empty (or, for the
// search entry, Home's own pill).
class HomeSlots final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The banner carousel, under the search entry.
    Q_PROPERTY(QUrl banners READ banners NOTIFY changed)
    // The search entry; it gets a signal-free item and opens search itself.
    Q_PROPERTY(QUrl searchEntry READ searchEntry NOTIFY changed)
    // The engagement card of the day and the important polls, among Home's cards.
    Q_PROPERTY(QUrl engageToday READ engageToday NOTIFY changed)
    Q_PROPERTY(QUrl pinnedPolls READ pinnedPolls NOTIFY changed)
    // The mail card, after the quick actions, for users whose features hold "mail".
    Q_PROPERTY(QUrl mailEntry READ mailEntry NOTIFY changed)
    // The next-holiday line under the greeting, for users whose features hold "calendar".
    Q_PROPERTY(QUrl holidayLine READ holidayLine NOTIFY changed)
    // The renewals card, after the polls, for users whose features hold "contract_reminders".
    Q_PROPERTY(QUrl renewals READ renewals NOTIFY changed)

public:
    static HomeSlots &instance();
    static HomeSlots *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] QUrl banners() const { return m_banners; }
    [[nodiscard]] QUrl searchEntry() const { return m_searchEntry; }
    void setBanners(const QUrl &view);
    void setSearchEntry(const QUrl &view);
    [[nodiscard]] QUrl engageToday() const { return m_engageToday; }
    [[nodiscard]] QUrl pinnedPolls() const { return m_pinnedPolls; }
    void setEngageToday(const QUrl &view);
    void setPinnedPolls(const QUrl &view);
    [[nodiscard]] QUrl mailEntry() const { return m_mailEntry; }
    void setMailEntry(const QUrl &view);
    [[nodiscard]] QUrl holidayLine() const { return m_holidayLine; }
    void setHolidayLine(const QUrl &view);
    [[nodiscard]] QUrl renewals() const { return m_renewals; }
    void setRenewals(const QUrl &view);
    // Home's refresh-all: the placed views load again.
    Q_INVOKABLE void refreshAll() { Q_EMIT refreshRequested(); }

Q_SIGNALS:
    void changed();
    void refreshRequested();

private:
    HomeSlots() = default;
    QUrl m_banners;
    QUrl m_searchEntry;
    QUrl m_engageToday;
    QUrl m_pinnedPolls;
    QUrl m_mailEntry;
    QUrl m_holidayLine;
    QUrl m_renewals;
};

} // namespace velto::home
