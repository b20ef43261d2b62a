#pragma once

#include "core/json.h"
#include "features/absensi/optional_json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi {
class AbsensiFiles;
}

namespace velto::absensi::manage {

class ManageMeta;

// The monthly performance report of the management screen: one month and one project (or all),
// each employee's lateness bucket, filtered and sorted on the device, and its Excel export.
class ReportTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/absensi/manage/manage_meta.h")
    Q_MOC_INCLUDE("features/absensi/absensi_files.h")
    // The access meta (set by the management screen).
    Q_PROPERTY(velto::absensi::manage::ManageMeta *meta READ meta WRITE setMeta NOTIFY metaChanged)
    // "Desember 2026".
    Q_PROPERTY(QString monthLabel READ monthLabel NOTIFY changed)
    // Whether "Bulan berikutnya" is offered (not for the current month).
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed)
    // The project line, and whether it opens the picker (admins).
    Q_PROPERTY(QString projectLabel READ projectLabel NOTIFY changed)
    Q_PROPERTY(bool canPickProject READ canPickProject NOTIFY changed)
    // The projects the picker offers.
    Q_PROPERTY(QVariantList projects READ projects NOTIFY changed)
    // The report of the month and project in the header is on screen.
    Q_PROPERTY(bool hasReport READ hasReport NOTIFY changed)
    // A report of any month arrived once: the tab shows its header from then on.
    Q_PROPERTY(bool started READ started NOTIFY changed)
    // [{bucket, count, label, tone}] for bagus, cukup, buruk.
    Q_PROPERTY(QVariantList figures READ figures NOTIFY changed)
    // The rows after the bucket filter and the sort: name, initials, sub, label, tone, fill,
    // metrics [{label, value}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // "semua", "bagus", "cukup", "buruk".
    Q_PROPERTY(QString bucket READ bucket WRITE setBucket NOTIFY changed)
    // "nama", "telat", "hadir".
    Q_PROPERTY(QString sort READ sort WRITE setSort NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    // The text of the last load failure ("" when none).
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The downloads of the export.
    Q_PROPERTY(velto::absensi::AbsensiFiles *files READ files CONSTANT)

public:
    explicit ReportTabState(QObject *parent = nullptr);
    ~ReportTabState() override;

    [[nodiscard]] ManageMeta *meta() const { return m_meta; }
    void setMeta(ManageMeta *meta);
    [[nodiscard]] QString monthLabel() const;
    [[nodiscard]] bool canNext() const;
    [[nodiscard]] QString projectLabel() const;
    [[nodiscard]] bool canPickProject() const;
    [[nodiscard]] QVariantList projects() const;
    [[nodiscard]] bool hasReport() const;
    [[nodiscard]] bool started() const { return m_report.has_value(); }
    [[nodiscard]] QVariantList figures() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString bucket() const { return m_bucket; }
    void setBucket(const QString &bucket);
    [[nodiscard]] QString sort() const { return m_sort; }
    void setSort(const QString &sort);
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] AbsensiFiles *files() const { return m_files; }
    [[nodiscard]] QDate month() const { return m_month; }

    // The bucket of a lateness percentage: below 2 "bagus", up to 5 "cukup", above "buruk".
    [[nodiscard]] static QString bucketOf(double lateness);
    // "12%" or "12.5%".
    [[nodiscard]] static QString percentText(double lateness);

    // "Bulan sebelumnya" and "Bulan berikutnya".
    Q_INVOKABLE void previousMonth();
    Q_INVOKABLE void nextMonth();
    // A project from the picker ("" for all projects).
    Q_INVOKABLE void selectProject(const QString &id);
    // Pull-to-refresh and the retries.
    Q_INVOKABLE void reload();
    // "Export Excel".
    Q_INVOKABLE void exportExcel();

Q_SIGNALS:
    void changed();
    void metaChanged();

private:
    QCoro::Task<> fetch(int generation, QString key);
    [[nodiscard]] QString key() const;
    [[nodiscard]] QDate today() const;

    QPointer<ManageMeta> m_meta;
    QDate m_month;
    QString m_project;
    QString m_bucket = QStringLiteral("semua");
    QString m_sort = QStringLiteral("nama");
    OptionalJson m_report;
    QString m_reportKey;
    bool m_loading = false;
    QString m_error;
    int m_generation = 0;
    AbsensiFiles *m_files;
};

} // namespace velto::absensi::manage
