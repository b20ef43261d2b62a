#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::ai {

class AiApi;

// How the memory page reads and writes the server's memory: a list of items under its own key
// (bare texts stay bare) or one free text under its own key.
struct MemoryShape
{
    QString listKey = QStringLiteral("items");
    std::optional<QString> textKey; // set: text mode
    bool plainList = true;
    std::optional<bool> enabled;
    std::vector<core::Json> items; // maps; a bare value became {"text": …, "_plain": true}
    QString text;

    [[nodiscard]] static MemoryShape read(const core::Json &reply, QString formerListKey);
    // The body to write back, in the shape it was read in.
    [[nodiscard]] core::Json body(const QString &text) const;
};
// An item's text ("text", "content", "fact" or "value").
[[nodiscard]] QString memoryItemText(const core::Json &item);

// What Velto AI remembers about the user, edited as items or as one text.
class AiMemoryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool unsupported READ isUnsupported NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // There are changes not saved yet.
    Q_PROPERTY(bool dirty READ isDirty NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // One free text instead of items.
    Q_PROPERTY(bool textMode READ textMode NOTIFY changed)
    // The server offers the memory switch.
    Q_PROPERTY(bool hasSwitch READ hasSwitch NOTIFY changed)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY changed)
    // The items as rows {text, when}.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit AiMemoryState(QObject *parent = nullptr);
    AiMemoryState(AiApi &api, QObject *parent = nullptr);
    ~AiMemoryState() override;

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isUnsupported() const { return m_unsupported; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] bool isDirty() const { return m_dirty; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool textMode() const { return m_shape.textKey.has_value(); }
    [[nodiscard]] bool hasSwitch() const { return m_shape.enabled.has_value(); }
    [[nodiscard]] bool isEnabled() const { return m_shape.enabled.value_or(false); }
    void setEnabled(bool on);
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] const QString &text() const { return m_shape.text; }
    void setText(const QString &text);

    Q_INVOKABLE void reload();
    // Adds the typed item; false when it was only blanks.
    Q_INVOKABLE bool add(const QString &text);
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void save();
    // The user confirmed leaving without saving.
    Q_INVOKABLE void discard();

Q_SIGNALS:
    void changed();
    void textChanged();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> load();
    QCoro::Task<> write();

    AiApi &m_api;
    MemoryShape m_shape;
    bool m_loading = true;
    bool m_unsupported = false;
    bool m_saving = false;
    bool m_dirty = false;
    QString m_error;
};

// A connector as its row shows it: {id, title, description, icon, tone, available, connectUrl
// (only an https link of an unavailable connector), status, statusTone}.
[[nodiscard]] QVariantMap connectorRow(const core::Json &connector);

// The data sources Velto AI may read on the user's behalf.
class AiConnectorsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList connectors READ connectors NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool unsupported READ isUnsupported NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit AiConnectorsState(QObject *parent = nullptr);
    AiConnectorsState(AiApi &api, QObject *parent = nullptr);
    ~AiConnectorsState() override;

    [[nodiscard]] QVariantList connectors() const;
    [[nodiscard]] bool isLoaded() const { return m_list.has_value(); }
    [[nodiscard]] bool isUnsupported() const { return m_unsupported; }
    [[nodiscard]] const QString &error() const { return m_error; }

    Q_INVOKABLE void reload();
    // Opens a connector's https connect link in the browser.
    Q_INVOKABLE void connectSource(const QString &link) const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();

    AiApi &m_api;
    std::optional<std::vector<core::Json>> m_list;
    bool m_unsupported = false;
    QString m_error;
};

// One period of the usage page: {label, used, limitText, callsText, fill, tone, resetText,
// accessibleText}.
[[nodiscard]] QVariantMap usagePeriod(const QString &label, const core::Json &period);
// The grant card's text; empty when there is no grant.
[[nodiscard]] QString usageGrantText(const core::Json &usage);
// A feature's label.
[[nodiscard]] QString usageFeatureLabel(const core::Json &feature);

// The user's credit consumption: today, this month, grants, package, depth and by feature.
class AiUsageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool unsupported READ isUnsupported NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool blocked READ isBlocked NOTIFY changed)
    Q_PROPERTY(QString grantText READ grantText NOTIFY changed)
    // The period cards present, today first.
    Q_PROPERTY(QVariantList periods READ periods NOTIFY changed)
    Q_PROPERTY(QString package READ package NOTIFY changed)
    Q_PROPERTY(QString depth READ depth NOTIFY changed)
    // {label, credits, calls} per feature.
    Q_PROPERTY(QVariantList features READ features NOTIFY changed)

public:
    explicit AiUsageState(QObject *parent = nullptr);
    AiUsageState(AiApi &api, QObject *parent = nullptr);
    ~AiUsageState() override;

    [[nodiscard]] bool isLoaded() const { return m_usage.has_value(); }
    [[nodiscard]] bool isUnsupported() const { return m_unsupported; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool isBlocked() const;
    [[nodiscard]] QString grantText() const;
    [[nodiscard]] QVariantList periods() const;
    [[nodiscard]] QString package() const;
    [[nodiscard]] QString depth() const;
    [[nodiscard]] QVariantList features() const;
    // The AI profile the package label and depth come from first.
    void setProfile(core::Json profile);

    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> load();
    QCoro::Task<> loadProfile();

    AiApi &m_api;
    std::optional<core::Json> m_usage;
    core::Json m_profile = core::Json::object();
    bool m_unsupported = false;
    QString m_error;
};

} // namespace velto::ai
