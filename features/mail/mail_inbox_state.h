#pragma once

#include "features/mail/mail_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::mail {

class MailListModel;

// The filter a route's "filter" value opens: one of the ten keys ("perlu_dibalas" is
// "needs_reply"), else "all".
[[nodiscard]] QString inboxFilterOf(const QString &argument);

// The inbox: one merged inbox over the user's mailboxes (or one of them) by AI category or
// triage filter, searched, paged by 30, synced, with several mails marked as spam at once.
class MailInboxState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The current filter key.
    Q_PROPERTY(QString filter READ filter NOTIFY changed)
    // The filter chips: [{key, label, icon, color, chosen}]; empty while they are hidden.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // The app bar: {line, picker, mailboxes: [{id, title, chosen}], search, accounts, more}.
    Q_PROPERTY(QVariantMap bar READ bar NOTIFY changed)
    // "disabled", "skeleton", "error", "connect", "list" or "empty".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    // The empty panel: {glyph, title, message, action, actionGlyph, tone, kind}.
    Q_PROPERTY(QVariantMap panel READ panel NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The rows shown.
    Q_PROPERTY(velto::mail::MailListModel *model READ model CONSTANT)
    // More pages exist (the list ends in placeholder rows), else the footer's "<n> email".
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    // How many tiles are selected; the selection bar shows while it is above 0.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(bool marking READ marking NOTIFY changed)
    Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY changed)
    // A refresh (sync and reload) is on its way.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

public:
    explicit MailInboxState(QObject *parent = nullptr);
    ~MailInboxState() override;

    static constexpr int kPageSize = 30;

    [[nodiscard]] QString filter() const { return m_filter; }
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QVariantMap bar() const;
    [[nodiscard]] QString view() const;
    [[nodiscard]] QVariantMap panel() const;
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] MailListModel *model() const { return m_model; }
    [[nodiscard]] bool hasMore() const;
    [[nodiscard]] QString footer() const;
    [[nodiscard]] int selectedCount() const { return int(m_selected.size()); }
    [[nodiscard]] bool marking() const { return m_marking; }
    [[nodiscard]] bool searchOpen() const { return m_searchOpen; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] const std::optional<std::vector<MailAccount>> &accounts() const
    {
        return m_accounts;
    }
    [[nodiscard]] std::optional<QString> account() const { return m_account; }
    [[nodiscard]] QString query() const { return m_query; }

    // Starts the screen with the route's "filter" and "account" and loads the first page.
    Q_INVOKABLE void start(const QString &filter, const QString &account);
    // The first page again; quiet keeps the list as it is until the answer replaces it.
    Q_INVOKABLE void load(bool quiet = false);
    // The next page, when the list is near its end.
    Q_INVOKABLE void more();
    // Syncs the shown mailboxes, reloads and tells how many mails came.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setFilter(const QString &key);
    // "" for all mailboxes merged.
    Q_INVOKABLE void chooseMailbox(const QString &id);
    Q_INVOKABLE void openSearch();
    // Every change of the search field; the query follows 400 ms after the last one.
    Q_INVOKABLE void typeSearch(const QString &text);
    Q_INVOKABLE void closeSearch();
    // A tile tapped: opens it, or toggles it while a selection exists.
    Q_INVOKABLE void tap(const QString &id);
    // The list is about to make way for a page of the same area (a mail opened beside it): the
    // inbox that page starts without arguments takes over this one's filter, mailbox, search,
    // mails and the places the list and the chip row were scrolled to.
    // reload: the closing page changed the mail, so the list is asked again once taken over.
    Q_INVOKABLE void handOver(double listY, double chipX, bool reload = false);
    // What a taken-over inbox restores in its view, once: {listY, chipX, typed}; empty otherwise.
    Q_INVOKABLE QVariantMap takeRestore();
    // A long press or right click on a tile.
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void clearSelection();
    // Marks the selection as spam, or as not spam in the "spam" filter.
    Q_INVOKABLE void markSelected();
    Q_INVOKABLE void openAccounts(bool connect = false);
    // The empty panel's action.
    Q_INVOKABLE void panelAction();
    // The mailboxes as the rules sheet takes them.
    Q_INVOKABLE [[nodiscard]] QVariantList accountList() const;
    // The mailbox the cleanup sheet works on ("" for all).
    Q_INVOKABLE [[nodiscard]] QString cleanupAccount() const
    {
        return m_account.value_or(QString());
    }

Q_SIGNALS:
    // The view is asked for the places it is scrolled to, for handOver.
    void handOverWanted();
    void changed();
    void toast(const QString &text, bool bad);
    // Opens a location: as a detail beside the list (detail) or pushed on top.
    void openLocation(const QString &location, bool detail);
    // The search field is to be emptied.
    void searchCleared();

private:
    static QCoro::Task<> runLoad(QPointer<MailInboxState> self, bool quiet);
    static QCoro::Task<> runMore(QPointer<MailInboxState> self);
    static QCoro::Task<> runRefresh(QPointer<MailInboxState> self);
    static QCoro::Task<> runMark(QPointer<MailInboxState> self, QStringList ids, bool spam);
    void applySelection();
    [[nodiscard]] bool showMailbox() const;

    MailListModel *m_model;
    QString m_filter = QStringLiteral("all");
    std::optional<QString> m_account;
    int m_total = 0;
    std::optional<std::vector<MailAccount>> m_accounts;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_refreshing = false;
    std::optional<QString> m_error;
    bool m_disabled = false;
    int m_generation = 0;
    QSet<QString> m_selected;
    bool m_marking = false;
    bool m_searchOpen = false;
    QString m_query;
    QString m_typed;
    bool m_openedAccounts = false;
    std::unique_ptr<core::ClockTimer> m_debounce;
    QVariantMap m_restore;
};

} // namespace velto::mail
