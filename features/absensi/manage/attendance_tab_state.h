#pragma once

#include "core/json.h"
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

namespace velto::absensi {
class AbsensiFiles;
}

namespace velto::absensi::manage {

class ManageMeta;

// The attendance records of a period, page by page, filtered by project and a name or code
// search; each record's sheet corrects or deletes it; the same selection exports to Excel.
class AttendanceTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/absensi/manage/manage_meta.h")
    Q_MOC_INCLUDE("features/absensi/absensi_files.h")
    Q_PROPERTY(velto::absensi::manage::ManageMeta *meta READ meta WRITE setMeta NOTIFY changed)
    // The period as the filter button shows it, and its ends ("yyyy-MM-dd").
    Q_PROPERTY(QString rangeLabel READ rangeLabel NOTIFY changed)
    Q_PROPERTY(QString from READ from NOTIFY changed)
    Q_PROPERTY(QString to READ to NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    // Only an attendance admin chooses the project.
    Q_PROPERTY(bool canPickProject READ canPickProject NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    // "<total> catatan".
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    // The records loaded so far as rows.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit AttendanceTabState(QObject *parent = nullptr);
    ~AttendanceTabState() override;

    [[nodiscard]] ManageMeta *meta() const { return m_meta; }
    void setMeta(ManageMeta *meta);
    [[nodiscard]] QString rangeLabel() const;
    [[nodiscard]] QString from() const;
    [[nodiscard]] QString to() const;
    [[nodiscard]] QString projectName() const;
    [[nodiscard]] bool canPickProject() const;
    [[nodiscard]] QString search() const { return m_filters.search; }
    void setSearch(const QString &text);
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] bool isLoading() const { return m_paging.isLoading(); }
    [[nodiscard]] bool hasMore() const { return m_paging.hasMore(); }
    [[nodiscard]] QString error() const { return m_paging.error(); }

    // Starts the list again from page 1 (refresh, retry, any filter change).
    Q_INVOKABLE void reload();
    // The next page (the end of the list came near, or the footer's retry).
    Q_INVOKABLE void loadMore();
    // A period chosen in the range picker.
    Q_INVOKABLE void setRange(const QString &from, const QString &to);
    // A project chosen in the picker ("" for all projects).
    Q_INVOKABLE void setProject(const QString &id);
    // A record's sheet: name, label, tone, dateLine, timesLine, remark, hasCard, card, photoIn,
    // photoOut, canDelete, deleteMessage, and the correction's arguments.
    Q_INVOKABLE QVariantMap detail(int index) const;
    // "Hapus" confirmed: deletes the record, then reloads.
    Q_INVOKABLE void remove(int index);
    // "Excel": the selection as an Excel file, offered through files.
    Q_INVOKABLE void exportExcel(velto::absensi::AbsensiFiles *files);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> fetch();
    QCoro::Task<> removeRecord(core::Json id);

    QPointer<ManageMeta> m_meta;
    PagedFilters m_filters;
    std::vector<core::Json> m_records;
    QVariantList m_rows;
    qint64 m_total = 0;
    PagedLoad m_paging{30};
};

} // namespace velto::absensi::manage
