#pragma once

#include "core/json.h"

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

// The master data of attendance (projects, positions, schedules, roles) as the access meta
// carries it, and its changes: each is posted, and a success asks for a fresh meta.
class MasterTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/absensi/manage/manage_meta.h")
    Q_PROPERTY(velto::absensi::manage::ManageMeta *meta READ meta WRITE setMeta NOTIFY changed)
    // "proyek", "jabatan", "jadwal" or "role".
    Q_PROPERTY(QString section READ section NOTIFY changed)
    // The section tiles: [{key, label, glyph, count, selected}].
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // Whether the actor may change master data.
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY changed)
    // The project search is offered (more than six projects).
    Q_PROPERTY(bool showSearch READ showSearch NOTIFY changed)
    // The rows of the section: [{index, title, subtitle, ended}] (index: the entry's place in
    // the meta's list).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The empty note's text of the section.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // The add button and its label ("" when there is none).
    Q_PROPERTY(QString addLabel READ addLabel NOTIFY changed)
    // A change is on its way.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit MasterTabState(QObject *parent = nullptr);
    ~MasterTabState() override;

    [[nodiscard]] ManageMeta *meta() const { return m_meta; }
    void setMeta(ManageMeta *meta);
    [[nodiscard]] QString section() const { return m_section; }
    [[nodiscard]] QVariantList tiles() const;
    [[nodiscard]] bool canWrite() const;
    [[nodiscard]] bool showSearch() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] QString addLabel() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // A section tile: selects it and clears the project search.
    Q_INVOKABLE void selectSection(const QString &key);
    // Each change of the project search.
    Q_INVOKABLE void setFilter(const QString &text);

    // The checks of the form fields ("" when the value passes).
    Q_INVOKABLE static QString required(const QString &text);
    Q_INVOKABLE static QString coordinates(const QString &text);
    Q_INVOKABLE static QString radius(const QString &text);
    // The time picker of a schedule field: where it starts, and the picked time as "HH:mm".
    Q_INVOKABLE static int pickerHour(const QString &time);
    Q_INVOKABLE static int pickerMinute(const QString &time);
    Q_INVOKABLE static QString timeText(int hour, int minute);
    // A day as a project date field shows it ("—" for none), and the day its picker opens on.
    Q_INVOKABLE static QString dateLabel(const QString &day);
    Q_INVOKABLE QString pickerDay(const QString &day) const;

    // The form values of an entry of the section's meta list; index -1 for a new one.
    // Projects: nama, lokasi, longla, radius, mulai, berakhir; positions: kode, nama, inUse;
    // schedules: nama, masuk, batas, pulang, maps; roles: nama, core.
    Q_INVOKABLE QVariantMap formValues(const QString &section, int index) const;
    // The project action sheet's header: {title, subtitle}.
    Q_INVOKABLE QVariantMap projectHeader(int index) const;
    // "Simpan" of a form sheet with its values; saved() closes the sheet.
    Q_INVOKABLE void save(const QString &section, int index, const QVariantMap &values);
    // A confirmed delete of an entry.
    Q_INVOKABLE void remove(const QString &section, int index);
    // The project form over a project handed in whole (the team day's project) rather than an
    // entry of the meta's list: its values, and "Simpan" as an update of it.
    Q_INVOKABLE static QVariantMap projectFormValues(const QVariantMap &project);
    Q_INVOKABLE void saveProject(const QVariantMap &project, const QVariantMap &values);

Q_SIGNALS:
    void changed();
    // A short message for the tab's toast; bad: a failure.
    void toast(const QString &message, bool bad);
    // A save or delete succeeded: the open sheet closes.
    void saved();
    // The server's master data changed: the management screen loads its meta again.
    void metaStale();

private:
    QCoro::Task<> post(QString path, core::Json body, QString message);
    [[nodiscard]] std::vector<core::Json> entries(const QString &section) const;
    [[nodiscard]] core::Json entry(const QString &section, int index) const;
    [[nodiscard]] bool isAdmin() const;

    QPointer<ManageMeta> m_meta;
    QString m_section = QStringLiteral("proyek");
    QString m_filter;
    bool m_busy = false;
};

} // namespace velto::absensi::manage
