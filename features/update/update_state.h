#pragma once

#include "core/update/app_update_service.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::update {

// The change entries an offer shows under "Yang baru": its "changes", else one entry of its
// version and notes; each {heading ("Versi x" when there is more than one, else ""), lines}.
[[nodiscard]] QVariantList changeEntries(const core::AppUpdateInfo &info);
// Release notes as bullet lines: trimmed, without empty lines and leading "-", "•" or "*".
[[nodiscard]] QStringList noteLines(const QString &text);

// The update panel: starts, rejoins and follows the download, check and installation of one
// offer and gives each step's texts and buttons.
class UpdatePanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The offer, as the update service hands it over (its answer and the running version).
    Q_PROPERTY(QVariantMap info READ info WRITE setInfo NOTIFY infoChanged)
    Q_PROPERTY(QString version READ version NOTIFY infoChanged)
    Q_PROPERTY(QString currentLine READ currentLine NOTIFY infoChanged)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY infoChanged)
    // The stage of the last step ("" before any), as the service names it.
    Q_PROPERTY(QString stage READ stage NOTIFY progressChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY progressChanged)
    // The bar's value: -1 while it runs without one.
    Q_PROPERTY(double barValue READ barValue NOTIFY progressChanged)
    Q_PROPERTY(QString percentText READ percentText NOTIFY progressChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY progressChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY progressChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY progressChanged)
    Q_PROPERTY(bool buttonInstalls READ buttonInstalls NOTIFY progressChanged)

public:
    explicit UpdatePanelState(QObject *parent = nullptr);
    ~UpdatePanelState() override;

    [[nodiscard]] QVariantMap info() const { return m_infoMap; }
    void setInfo(const QVariantMap &info);
    [[nodiscard]] QString version() const { return m_info.version(); }
    [[nodiscard]] QString currentLine() const;
    [[nodiscard]] QVariantList entries() const { return changeEntries(m_info); }

    [[nodiscard]] QString stage() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] double barValue() const;
    [[nodiscard]] int percent() const;
    [[nodiscard]] QString percentText() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString buttonText() const;
    [[nodiscard]] bool buttonInstalls() const;

    // Rejoins the job of the offer when there is one.
    Q_INVOKABLE void resume();
    // The main button.
    Q_INVOKABLE void start();

    // The service the panel works with (tests); the program's by default.
    void setService(core::AppUpdateService *service) { m_service = service; }

Q_SIGNALS:
    void infoChanged();
    void progressChanged();

private:
    enum class Source { Follow, Download, Install };
    void listen(Source source, bool autoInstall = false);
    void onApplicationState(Qt::ApplicationState state);
    [[nodiscard]] core::AppUpdateService &service() const;
    [[nodiscard]] bool isStage(core::UpdateStage stage) const;

    core::AppUpdateService *m_service = nullptr;
    QVariantMap m_infoMap;
    core::AppUpdateInfo m_info;
    std::optional<core::UpdateProgress> m_progress;
    // The stream followed: values of an older one are ignored and end it.
    int m_subscription = 0;
};

// The update screen: the installed version, the beta channel, the manual check and its answer.
class AppUpdateScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(bool beta READ isBeta NOTIFY channelChanged)
    Q_PROPERTY(bool checking READ isChecking NOTIFY answerChanged)
    Q_PROPERTY(bool answered READ isAnswered NOTIFY answerChanged)
    Q_PROPERTY(bool reached READ isReached NOTIFY answerChanged)
    Q_PROPERTY(bool update READ hasUpdate NOTIFY answerChanged)
    Q_PROPERTY(bool mandatory READ isMandatory NOTIFY answerChanged)
    Q_PROPERTY(QString offerTitle READ offerTitle NOTIFY answerChanged)
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY answerChanged)
    Q_PROPERTY(QVariantMap info READ info NOTIFY answerChanged)

public:
    explicit AppUpdateScreenState(QObject *parent = nullptr);
    ~AppUpdateScreenState() override;

    [[nodiscard]] QString versionLine() const;
    [[nodiscard]] bool isBeta() const { return m_channel == QStringLiteral("beta"); }
    [[nodiscard]] bool isChecking() const { return m_checking; }
    [[nodiscard]] bool isAnswered() const { return m_answered; }
    [[nodiscard]] bool isReached() const { return m_info.has_value(); }
    [[nodiscard]] bool hasUpdate() const { return m_info && m_info->update(); }
    [[nodiscard]] bool isMandatory() const { return m_info && m_info->mandatory(); }
    [[nodiscard]] QString offerTitle() const;
    [[nodiscard]] QString sizeText() const;
    [[nodiscard]] QVariantMap info() const;

    Q_INVOKABLE void check();
    Q_INVOKABLE void setBeta(bool on);

    void setService(core::AppUpdateService *service) { m_service = service; }

Q_SIGNALS:
    void channelChanged();
    void answerChanged();

private:
    [[nodiscard]] core::AppUpdateService &service() const;

    core::AppUpdateService *m_service = nullptr;
    QString m_channel = QStringLiteral("stable");
    std::optional<core::AppUpdateInfo> m_info;
    bool m_checking = false;
    bool m_answered = false;
};

// The offer as QML holds it, and back.
[[nodiscard]] QVariantMap infoToMap(const core::AppUpdateInfo &info);
[[nodiscard]] core::AppUpdateInfo infoFromMap(const QVariantMap &map);

} // namespace velto::update
