#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::careers {

// The job editor's form over a local copy of one posting (or a new one): its texts, choices,
// locations, project and dates, the completeness checks, the inclusive-language hints, the
// assistant's context and the save as a draft or published. The caller's record never changes.
class JobEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The posting as the job page had it; empty for a new posting.
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY changed)
    Q_PROPERTY(bool isNew READ isNew NOTIFY changed)
    // Whether "Simpan & tayangkan" is offered (a new or unpublished posting).
    Q_PROPERTY(bool canPublish READ canPublish NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // Something was edited since opening (leaving asks first).
    Q_PROPERTY(bool dirty READ isDirty NOTIFY changed)
    // Bumped whenever the state itself rewrites texts (a record, the assistant), so the fields
    // read theirs again.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    // {employment, workMode, salaryType, project}: the index each drop-down shows.
    Q_PROPERTY(QVariantMap choices READ choices NOTIFY changed)
    // {employment, workMode, salaryType, projects}: [{value, label}] of the drop-downs
    // (projects start with "— Tidak terkait projek —"; empty when the meta lists none).
    Q_PROPERTY(QVariantMap options READ options NOTIFY changed)
    // {departments, levels}: the suggestion chips.
    Q_PROPERTY(QVariantMap suggestions READ suggestions NOTIFY changed)
    Q_PROPERTY(QStringList locations READ locations NOTIFY changed)
    // {opensAt, closesAt, opensLabel, closesLabel}
    Q_PROPERTY(QVariantMap dates READ dates NOTIFY changed)
    // [{done, text}] and the badge "<done>/<total>" with allDone.
    Q_PROPERTY(QVariantList checks READ checks NOTIFY formChanged)
    Q_PROPERTY(QString checksBadge READ checksBadge NOTIFY formChanged)
    Q_PROPERTY(bool allChecksDone READ allChecksDone NOTIFY formChanged)
    // The inclusive-language messages of the texts.
    Q_PROPERTY(QStringList issues READ issues NOTIFY formChanged)

public:
    explicit JobEditorState(QObject *parent = nullptr);

    [[nodiscard]] QVariantMap record() const;
    void setRecord(const QVariantMap &record);
    void setJob(core::Json job);
    [[nodiscard]] bool isNew() const { return !m_j.contains("id"); }
    [[nodiscard]] bool canPublish() const;
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool isDirty() const { return m_dirty; }
    [[nodiscard]] int revision() const { return m_revision; }
    [[nodiscard]] QVariantMap choices() const;
    [[nodiscard]] QVariantMap options() const;
    [[nodiscard]] QVariantMap suggestions() const;
    [[nodiscard]] QStringList locations() const { return m_locations; }
    [[nodiscard]] QVariantMap dates() const;
    [[nodiscard]] QVariantList checks() const;
    [[nodiscard]] QString checksBadge() const;
    [[nodiscard]] bool allChecksDone() const;
    [[nodiscard]] QStringList issues() const;

    // The text of a field ("title", "summary", ... as the record names them).
    Q_INVOKABLE [[nodiscard]] QString field(const QString &key) const;
    // A field's text as typed.
    Q_INVOKABLE void setField(const QString &key, const QString &text);
    Q_INVOKABLE void setEmployment(const QString &key);
    Q_INVOKABLE void setWorkMode(const QString &key);
    Q_INVOKABLE void setSalaryType(const QString &key);
    // The new-location field's text; true when the field should be cleared.
    Q_INVOKABLE bool addLocation(const QString &text);
    Q_INVOKABLE void removeLocation(int index);
    // A project entry by its index in options.projects (0: none).
    Q_INVOKABLE void chooseProject(int index);
    // {initial, first, last} of the date picker for "opens" or "closes".
    Q_INVOKABLE [[nodiscard]] QVariantMap datePicker(const QString &which) const;
    Q_INVOKABLE void setDate(const QString &which, const QString &day);
    Q_INVOKABLE void clearDate(const QString &which);
    // "Simpan draf" / "Simpan" (no publish choice) and "Simpan & tayangkan".
    Q_INVOKABLE void saveDraft();
    Q_INVOKABLE void savePublish();
    // Checks the title, then asks for the assistant (aiRequested).
    Q_INVOKABLE void openAi();
    // The assistant's chosen texts.
    Q_INVOKABLE void applyAi(const QVariantMap &result);
    // "Buang": the edits are dropped.
    Q_INVOKABLE void discard();

    // The request body; publish is left out when none is given.
    [[nodiscard]] core::Json payload(std::optional<bool> publish) const;
    // The assistant's context: the body with labels for type and mode, and "existing".
    [[nodiscard]] core::Json aiContext() const;
    // "EEEE, d MMMM yyyy" of a date text in Indonesian; any other text unchanged.
    [[nodiscard]] static QString longDate(const QString &text);
    // The first 10 characters of a date text.
    [[nodiscard]] static QString dateOnly(const QString &text);
    // The digits of a text.
    [[nodiscard]] static QString digits(const QString &text);

Q_SIGNALS:
    void changed();
    void formChanged();
    void revisionChanged();
    void aiRequested();
    // The posting was saved: its id.
    void saved(const QString &id);

private:
    void touch();
    void save(std::optional<bool> publish);
    QCoro::Task<> runSave(std::optional<bool> publish);
    [[nodiscard]] QVariantList projectOptions() const;
    [[nodiscard]] int descriptionLength() const;

    core::Json m_j = core::Json::object();
    QHash<QString, QString> m_fields;
    QStringList m_locations;
    QString m_employment = QStringLiteral("CONTRACTOR");
    QString m_workMode = QStringLiteral("onsite");
    QString m_salaryType = QStringLiteral("bulanan");
    std::optional<qint64> m_projectId;
    QString m_opensAt;
    QString m_closesAt;
    bool m_dirty = false;
    bool m_saving = false;
    int m_revision = 0;
};

} // namespace velto::careers
