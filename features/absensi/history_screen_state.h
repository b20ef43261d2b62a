#pragma once

#include "core/json.h"
#include "features/absensi/optional_json.h"
#include "features/absensi/paged_load.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::absensi {

// The employee's own attendance, a month at a time or all of it: month chips, the month's
// counts, pages of 31 records from GET "/absensi/history" and a detail per record.
class HistoryScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The month chips: {label, key ("yyyy-MM", "" for "Semua"), selected}, newest first.
    Q_PROPERTY(QVariantList months READ months NOTIFY changed)
    // The header: the selected month ("MMMM yyyy") or "Seluruh riwayat".
    Q_PROPERTY(QString periodTitle READ periodTitle NOTIFY changed)
    // "<total> catatan kehadiran".
    Q_PROPERTY(QString totalLine READ totalLine NOTIFY changed)
    // The counts of the last answer that had them: [{value, label, key}]; empty without any.
    Q_PROPERTY(QVariantList summary READ summary NOTIFY changed)
    // The records loaded so far as rows.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    // The text of the last load failure ("" when none).
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit HistoryScreenState(QObject *parent = nullptr);
    ~HistoryScreenState() override;

    [[nodiscard]] QVariantList months() const;
    [[nodiscard]] QString periodTitle() const;
    [[nodiscard]] QString totalLine() const;
    [[nodiscard]] QVariantList summary() const;
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] bool isLoading() const { return m_paging.isLoading(); }
    [[nodiscard]] bool hasMore() const { return m_paging.hasMore(); }
    [[nodiscard]] QString error() const { return m_paging.error(); }

    // A month chip ("" for the whole history); reloads, also for the selected chip.
    Q_INVOKABLE void selectMonth(const QString &key);
    // Pull-to-refresh and the error panel's retry.
    Q_INVOKABLE void reload();
    // The next page (the end of the list came near, or the footer's retry).
    Q_INVOKABLE void loadMore();
    // A record's detail sheet: date, label, tone, inTime, outTime, remark, card, attachment,
    // photoIn, photoOut (image sources, "" without a photo).
    Q_INVOKABLE QVariantMap detail(int index) const;

    // The month chips offered on today for the earliest attendance date known.
    [[nodiscard]] static std::vector<std::optional<QDate>>
    monthChoices(const QDate &today, const std::optional<QDate> &firstDate);
    // The image source of a record photo ("" for no file name).
    [[nodiscard]] static QString photoSource(const QString &fileName);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetch();
    [[nodiscard]] QDate today() const;

    std::optional<QDate> m_month;
    std::vector<core::Json> m_records;
    QVariantList m_rows;
    OptionalJson m_summary;
    qint64 m_total = 0;
    std::optional<QDate> m_firstDate;
    PagedLoad m_paging{31};
};

} // namespace velto::absensi
