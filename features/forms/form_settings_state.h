#pragma once

#include "core/json.h"
#include "features/engagement/engage_people.h"
#include "features/forms/forms_model.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velto::forms {

class FormBuilderState;

// "Pengaturan formulir": a working copy of the form's settings, the audience chosen on this page,
// the slug and the collaborators (sent at once); saving sends the settings and hands the saved
// form back to the builder.
class FormSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The builder whose form is configured; setting it starts the page.
    Q_PROPERTY(velto::forms::FormBuilderState *builder READ builder WRITE setBuilder NOTIFY started)
    // The working settings as the controls show them (see settingsView).
    Q_PROPERTY(QVariantMap settings READ settings NOTIFY changed)
    // The initial texts of the fields: confirm, pdp, limit, slug.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY started)
    // "Saat ini: …" and the chips of the audience.
    Q_PROPERTY(QString audienceLabel READ audienceLabel NOTIFY changed)
    Q_PROPERTY(QString audienceType READ audienceType NOTIFY changed)
    Q_PROPERTY(QVariantList people READ people NOTIFY changed)
    Q_PROPERTY(QString peopleChip READ peopleChip NOTIFY changed)
    Q_PROPERTY(QVariantList audienceOptions READ audienceOptions NOTIFY changed)
    // {owner, collaborators [person], canManage, exclude [subs]}.
    Q_PROPERTY(QVariantMap team READ team NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString slugPrefix READ slugPrefix CONSTANT)
public:
    explicit FormSettingsState(QObject *parent = nullptr);

    [[nodiscard]] FormBuilderState *builder() const { return m_builder; }
    void setBuilder(FormBuilderState *builder);
    // Starts from a form (the builder's, or a test's).
    void start(const FormDoc &doc);
    [[nodiscard]] QVariantMap settings() const;
    [[nodiscard]] QVariantMap texts() const;
    [[nodiscard]] QString audienceLabel() const { return m_audienceLabel; }
    [[nodiscard]] QString audienceType() const;
    [[nodiscard]] QVariantList people() const;
    [[nodiscard]] QString peopleChip() const;
    [[nodiscard]] QVariantList audienceOptions() const;
    [[nodiscard]] QVariantMap team() const;
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] static QString slugPrefix();

    Q_INVOKABLE void setAccess(const QString &access);
    Q_INVOKABLE void setCollectEmail(const QString &value);
    // "onePerEmail", "onePerUser", "allowEdit", "notifyOwner", "showProgress".
    Q_INVOKABLE void setFlag(const QString &name, bool on);
    // "opensAt" or "closesAt"; an invalid moment clears it.
    Q_INVOKABLE void setMoment(const QString &which, const QDateTime &when);
    // The picker's start and first day for a date row.
    Q_INVOKABLE QDateTime pickStart(const QString &which) const;
    Q_INVOKABLE QDateTime pickFirst() const;
    Q_INVOKABLE void setTheme(const QString &key);
    Q_INVOKABLE void pickHeader();
    Q_INVOKABLE void clearHeader();
    // The default notice text ("Gunakan teks bawaan").
    Q_INVOKABLE static QString defaultNotice();
    // The notice field holds only blanks when access becomes public: it gets the default.
    Q_INVOKABLE QString noticeFor(const QString &access, const QString &current) const;
    Q_INVOKABLE void setAudienceAll();
    Q_INVOKABLE void chooseAudience(const QVariantMap &audience);
    Q_INVOKABLE void addPerson(const QVariantMap &person);
    Q_INVOKABLE void removePerson(const QString &sub);
    Q_INVOKABLE void addCollaborator(const QVariantMap &person);
    Q_INVOKABLE void removeCollaborator(const QString &sub);
    Q_INVOKABLE void save(const QString &limit, const QString &confirm, const QString &pdp,
                          const QString &slug);

    // The save body for these field texts; none (with the toast) when the quota is refused.
    [[nodiscard]] std::optional<core::Json> saveBody(const QString &limit, const QString &confirm,
                                                     const QString &pdp, const QString &slug);

Q_SIGNALS:
    void started();
    void changed();
    void toast(const QString &text, bool bad);
    // The page closes; saved is true when the settings were saved.
    void closed(bool saved);

private:
    QCoro::Task<> loadContext();
    QCoro::Task<> send(core::Json body);
    QCoro::Task<> header();
    QCoro::Task<> collaborator(QString sub, bool add);
    void setAudience(std::optional<core::Json> audience, const QString &label);
    void failure(const std::exception_ptr &error);

    QPointer<FormBuilderState> m_builder;
    FormDoc m_doc;
    FSettings m_s;
    std::optional<engage::EngageContext> m_context;
    bool m_audienceChanged = false;
    std::optional<core::Json> m_audience;
    QString m_audienceLabel;
    QList<engage::EPerson> m_people;
    bool m_saving = false;
};

} // namespace velto::forms
