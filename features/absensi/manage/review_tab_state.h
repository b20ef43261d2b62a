#pragma once

#include "core/json.h"
#include "features/absensi/manage/manage_meta.h"
#include "features/absensi/manage/paged_filters.h"
#include "features/absensi/paged_load.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::absensi::manage {

class ManageMeta;

// The team's attendance exceptions for review: status and type chips, period, project and
// search, pages of cards, a detail sheet, and the decision with its note.
class ReviewTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/absensi/manage/manage_meta.h")
    Q_PROPERTY(velto::absensi::manage::ManageMeta *meta READ meta WRITE setMeta NOTIFY changed)
    // The status chips {key, label, selected} with their counts, and the type chips.
    Q_PROPERTY(QVariantList statusChips READ statusChips NOTIFY changed)
    Q_PROPERTY(QVariantList typeChips READ typeChips NOTIFY changed)
    Q_PROPERTY(QString rangeLabel READ rangeLabel NOTIFY changed)
    Q_PROPERTY(QString from READ from NOTIFY changed)
    Q_PROPERTY(QString to READ to NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    Q_PROPERTY(bool canPickProject READ canPickProject NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ canPickProject NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    // "<total> pengecualian".
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    // The cards: {index, name, accessible, dateLine, times, badges, reason, missedLine,
    // attachment, canReview}.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The empty note's title and message for the status filter.
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    explicit ReviewTabState(QObject *parent = nullptr);
    ~ReviewTabState() override;

    [[nodiscard]] ManageMeta *meta() const { return m_meta; }
    void setMeta(ManageMeta *meta);
    [[nodiscard]] QVariantList statusChips() const;
    [[nodiscard]] QVariantList typeChips() const;
    [[nodiscard]] QString rangeLabel() const;
    [[nodiscard]] QString from() const;
    [[nodiscard]] QString to() const;
    [[nodiscard]] QString projectName() const;
    [[nodiscard]] bool canPickProject() const;
    [[nodiscard]] QString search() const { return m_filters.search; }
    void setSearch(const QString &text);
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] bool isLoading() const { return m_paging.isLoading(); }
    [[nodiscard]] bool hasMore() const { return m_paging.hasMore(); }
    [[nodiscard]] QString error() const { return m_paging.error(); }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyMessage() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void setStatus(const QString &status);
    Q_INVOKABLE void setType(const QString &type);
    Q_INVOKABLE void setRange(const QString &from, const QString &to);
    Q_INVOKABLE void setProject(const QString &id);
    // A record's detail sheet: name, dateLine, timesLine, remark, card, photoIn, photoOut,
    // canReview, ownNote.
    Q_INVOKABLE QVariantMap detail(int index) const;
    // The decision dialog of a record: title, message, noteLabel, hint, confirm, reject.
    Q_INVOKABLE QVariantMap decision(int index, const QString &decision) const;
    // Whether the confirm button takes this note: a rejection needs five characters.
    Q_INVOKABLE static bool noteAccepted(const QString &decision, const QString &note);
    // Sends the decision with its note.
    Q_INVOKABLE void decide(int index, const QString &decision, const QString &note);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // After every page: the pending count for the screen's tab.
    void pendingCounted(int count);

private:
    QCoro::Task<> fetch();
    QCoro::Task<> send(core::Json record, QString decision, QString note);
    [[nodiscard]] QVariantMap card(int index) const;

    QPointer<ManageMeta> m_meta;
    PagedFilters m_filters;
    QString m_status = QStringLiteral("pending");
    QString m_type = QStringLiteral("all");
    std::vector<core::Json> m_records;
    qint64 m_total = 0;
    qint64 m_pending = 0;
    qint64 m_approved = 0;
    qint64 m_rejected = 0;
    PagedLoad m_paging{20};
};

} // namespace velto::absensi::manage
