#pragma once

#include "core/json.h"
#include "features/center/core/paged_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class PagedListModel;
} // namespace velto::center

namespace velto::center::letters {

// One list of letter rows loaded whole (an inbox): placeholder rows while the first load runs,
// the Center failure panel when it fails without rows, and the rows otherwise. A reload keeps
// the old rows until the new ones arrive; an answer overtaken by a newer load is dropped.
class LetterRowsState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The letters screen owns its inboxes")
    // "loading", "error" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The dispositions inbox: open ones only ("Belum selesai") or all.
    Q_PROPERTY(bool openOnly READ openOnly WRITE setOpenOnly NOTIFY changed)

public:
    LetterRowsState(CenterApi &api, QString path, bool withOpenOnly, QObject *parent = nullptr);

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] const std::vector<core::Json> &records() const { return m_rows; }
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool openOnly() const { return m_openOnly; }
    void setOpenOnly(bool openOnly);

    Q_INVOKABLE void reload();
    QCoro::Task<> load();

Q_SIGNALS:
    void changed();

private:
    CenterApi &m_api;
    QString m_path;
    bool m_withOpenOnly;
    bool m_openOnly = true;
    bool m_loaded = false;
    std::vector<core::Json> m_rows;
    QVariantMap m_failure;
    quint64 m_sequence = 0;
};

// One letter list tab: paged letters of a direction with search, status, type and date filters.
class LetterListState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The letters screen owns its lists")
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY changed)
    Q_PROPERTY(bool hasType READ hasType NOTIFY changed)
    Q_PROPERTY(QString rangeLabel READ rangeLabel NOTIFY changed)
    Q_PROPERTY(bool hasRange READ hasRange NOTIFY changed)
    Q_PROPERTY(QString rangeFrom READ rangeFrom NOTIFY changed)
    Q_PROPERTY(QString rangeTo READ rangeTo NOTIFY changed)
    // The status chips: {value, label}.
    Q_PROPERTY(QVariantList statusOptions READ statusOptions CONSTANT)

public:
    static constexpr int kPerPage = 20;
    LetterListState(CenterApi &api, QString direction, QObject *parent = nullptr);

    [[nodiscard]] PagedListModel *list() const { return m_list; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString typeLabel() const;
    [[nodiscard]] bool hasType() const { return !m_typeId.isEmpty(); }
    [[nodiscard]] QString rangeLabel() const;
    [[nodiscard]] bool hasRange() const { return !m_from.isEmpty(); }
    [[nodiscard]] QString rangeFrom() const { return m_from; }
    [[nodiscard]] QString rangeTo() const { return m_to; }
    [[nodiscard]] static QVariantList statusOptions();
    // The query of page n as it is sent (blank values left out by the client).
    [[nodiscard]] std::vector<std::pair<QString, core::Json>> query(int page) const;
    // The types this tab offers of the loaded ones, in order.
    [[nodiscard]] std::vector<core::Json> typesForTab(const std::vector<core::Json> &types) const;

    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setStatus(const QString &key);
    // Loads the types once and asks the view for the sheet (typeSheet).
    Q_INVOKABLE void pickType();
    // The sheet's answer: "" for "Semua jenis", else a type id.
    Q_INVOKABLE void chooseType(const QString &id);
    Q_INVOKABLE void clearType();
    Q_INVOKABLE void setRange(const QString &from, const QString &to);
    Q_INVOKABLE void clearRange();
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();
    // The type sheet's rows: {id, label, subtitle, icon, selected}.
    void typeSheet(const QVariantList &rows);
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> loadTypes();

    CenterApi &m_api;
    QString m_direction;
    QString m_search;
    QString m_status;
    QString m_typeId;
    QString m_typeName;
    QString m_from;
    QString m_to;
    std::optional<std::vector<core::Json>> m_types;
    bool m_loadingTypes = false;
    PagedListModel *m_list;
};

// The letters screen: the tabs the user's permissions give, the badges of letters to sign and
// open dispositions, the two inboxes and the three letter lists.
class LettersScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {key, label, badge, tone} per shown tab, in order.
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    // The keys of those tabs: what the tab bar and its pages are made from, so that a new badge
    // relabels a tab without making the bar and its pages anew.
    Q_PROPERTY(QStringList tabKeys READ tabKeys NOTIFY changed)
    Q_PROPERTY(int signingCount READ signingCount NOTIFY changed)
    Q_PROPERTY(int dispositionsCount READ dispositionsCount NOTIFY changed)
    // The floating "Surat" button shows.
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(velto::center::letters::LetterRowsState *signing READ signing CONSTANT)
    Q_PROPERTY(velto::center::letters::LetterRowsState *dispositions READ dispositions CONSTANT)
    Q_PROPERTY(velto::center::letters::LetterListState *outgoing READ outgoing CONSTANT)
    Q_PROPERTY(velto::center::letters::LetterListState *incoming READ incoming CONSTANT)
    Q_PROPERTY(velto::center::letters::LetterListState *all READ all CONSTANT)

public:
    explicit LettersScreenState(QObject *parent = nullptr);
    explicit LettersScreenState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantList tabs() const;
    [[nodiscard]] QStringList tabKeys() const;
    [[nodiscard]] int signingCount() const { return m_signingCount; }
    [[nodiscard]] int dispositionsCount() const { return m_dispositionsCount; }
    [[nodiscard]] bool canCreate() const;
    [[nodiscard]] LetterRowsState *signing() const { return m_signing; }
    [[nodiscard]] LetterRowsState *dispositions() const { return m_dispositions; }
    [[nodiscard]] LetterListState *outgoing() const { return m_outgoing; }
    [[nodiscard]] LetterListState *incoming() const { return m_incoming; }
    [[nodiscard]] LetterListState *all() const { return m_all; }

    // The index of the tab to open with: the tab whose key is given, else the first.
    Q_INVOKABLE int tabIndexOf(const QString &key) const;
    // Loads a tab's content the first time it is shown.
    Q_INVOKABLE void showTab(const QString &key);
    // Recounts the badges (errors are swallowed).
    Q_INVOKABLE void recount();
    // Recounts and reloads every tab built so far.
    Q_INVOKABLE void refreshAll();
    // A letter opened from a tab was closed: that tab reloads and the badges are recounted.
    Q_INVOKABLE void returnedTo(const QString &key);
    // The choices of the "Buat surat" sheet: {id, label, subtitle, icon, tone}.
    Q_INVOKABLE static QVariantList createChoices();
    // The due marker of a disposition row: {text, overdue}, or an empty map without a due date.
    Q_INVOKABLE static QVariantMap dueMarker(const QString &dueDate, const QString &status);

    QCoro::Task<> counts();

Q_SIGNALS:
    void changed();

private:
    CenterApi &m_api;
    int m_signingCount = 0;
    int m_dispositionsCount = 0;
    QStringList m_built;
    LetterRowsState *m_signing;
    LetterRowsState *m_dispositions;
    LetterListState *m_outgoing;
    LetterListState *m_incoming;
    LetterListState *m_all;
};

} // namespace velto::center::letters
