#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <optional>

namespace velto::insights {

class InsightsApi;

// Which radar notifications the user receives, and for a source manager the defaults of the
// team. Nothing changes on screen before the server has stored it: each save answers with the
// whole settings, which replace the shown ones.
// Not final: QML derives from the types it creates.
class TenderNotifySettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasSettings READ hasSettings NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // The sections: [{scope, title, note, switches: [{key, title, subtitle, on}], minScore}],
    // "me" first, "team" only for a source manager; minScore is the rounded score as text.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)

public:
    explicit TenderNotifySettingsState(QObject *parent = nullptr);
    TenderNotifySettingsState(InsightsApi &api, QObject *parent = nullptr);
    ~TenderNotifySettingsState() override;

    [[nodiscard]] bool hasSettings() const { return m_settings.has_value(); }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] bool isSaving() const { return m_saving > 0; }
    [[nodiscard]] QVariantList sections() const;

    Q_INVOKABLE void load();
    // scope "team" changes the team defaults, any other the user's own preferences.
    Q_INVOKABLE void setSwitch(const QString &scope, const QString &key, bool on);
    Q_INVOKABLE void setMinScore(const QString &scope, int score);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> saveTask(QString scope, core::Json changes);

    InsightsApi &m_api;
    std::optional<core::Json> m_settings;
    std::exception_ptr m_error;
    int m_saving = 0;
};

} // namespace velto::insights
