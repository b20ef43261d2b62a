#pragma once

#include "core/json.h"
#include "features/careers/poster_templates.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace velto::careers {

// The poster studio of one job posting: texts derived from the posting and edited with a live
// preview, a template, format and palette, the AI's texts, and the picture saved, shared or
// attached to the posting.
class PosterStudioState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The posting as the job page had it.
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY changed)
    // Whether "Lampirkan" is offered.
    Q_PROPERTY(bool canManage READ canManage WRITE setCanManage NOTIFY changed)
    Q_PROPERTY(QString templateId READ templateId WRITE setTemplateId NOTIFY changed)
    Q_PROPERTY(QString formatId READ formatId WRITE setFormatId NOTIFY changed)
    Q_PROPERTY(QString paletteId READ paletteId WRITE setPaletteId NOTIFY changed)
    // A save, share or attach is running.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool aiBusy READ isAiBusy NOTIFY changed)
    // The AI's warnings, each with its reminder.
    Q_PROPERTY(QStringList warnings READ warnings NOTIFY changed)
    // "<hint> · <template> · <palette>" under the preview.
    Q_PROPERTY(QString infoLine READ infoLine NOTIFY changed)
    // "Pratinjau poster: <headline>".
    Q_PROPERTY(QString previewName READ previewName NOTIFY changed)
    // The aspect ratio (height / width) of the format.
    Q_PROPERTY(double aspect READ aspect NOTIFY changed)
    // {templates: [{id, name, description}], formats: [{id, label, hint}],
    //  palettes: [{id, name, background, accent}]}
    Q_PROPERTY(QVariantMap choices READ choices CONSTANT)
    // Bumped when the state itself rewrites the texts (the AI).
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit PosterStudioState(QObject *parent = nullptr);

    [[nodiscard]] QVariantMap record() const;
    void setRecord(const QVariantMap &record);
    void setJob(core::Json job);
    [[nodiscard]] bool canManage() const { return m_canManage; }
    void setCanManage(bool canManage);
    [[nodiscard]] QString templateId() const { return m_template; }
    void setTemplateId(const QString &id);
    [[nodiscard]] QString formatId() const { return m_format; }
    void setFormatId(const QString &id);
    [[nodiscard]] QString paletteId() const { return m_palette; }
    void setPaletteId(const QString &id);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isAiBusy() const { return m_aiBusy; }
    [[nodiscard]] QStringList warnings() const;
    [[nodiscard]] QString infoLine() const;
    [[nodiscard]] QString previewName() const;
    [[nodiscard]] double aspect() const;
    [[nodiscard]] QVariantMap choices() const;
    [[nodiscard]] int revision() const { return m_revision; }

    // The six texts: "kicker", "headline", "tagline", "highlights", "cta", "location".
    Q_INVOKABLE [[nodiscard]] QString field(const QString &key) const;
    Q_INVOKABLE void setField(const QString &key, const QString &text);
    Q_INVOKABLE void save();
    Q_INVOKABLE void share();
    Q_INVOKABLE void attach();
    Q_INVOKABLE void copyCaption();
    Q_INVOKABLE void aiFill();

    // What the poster says now.
    [[nodiscard]] PosterData data() const;
    [[nodiscard]] QString caption() const;
    // The PNG of the poster at the format's size; empty when it could not be drawn.
    [[nodiscard]] QByteArray png() const;
    // "poster-<slug>-<format>-<palette>.png", the slug reduced to letters, digits and dashes.
    [[nodiscard]] QString fileName() const;
    [[nodiscard]] static QString firstSentence(const QString &summary);
    [[nodiscard]] static QString registerNumber(const QString &id, const QString &createdAt);

Q_SIGNALS:
    void changed();
    void revisionChanged();
    // The poster was attached: the page closes with true.
    void attached();

private:
    using Action = std::function<QCoro::Task<>()>;
    void run(Action action);
    QCoro::Task<> runGuarded(Action action);
    QCoro::Task<QString> writeFile(bool persistent);
    QCoro::Task<> runSave();
    QCoro::Task<> runShare();
    QCoro::Task<> runAttach();
    QCoro::Task<> runAi();
    [[nodiscard]] QString jobLink() const;

    core::Json m_job = core::Json::object();
    bool m_canManage = false;
    QString m_template = QStringLiteral("editorial");
    QString m_format = QStringLiteral("ig");
    QString m_palette = QStringLiteral("ink");
    QHash<QString, QString> m_fields;
    QStringList m_warnings;
    bool m_busy = false;
    bool m_aiBusy = false;
    int m_revision = 0;
};

} // namespace velto::careers
