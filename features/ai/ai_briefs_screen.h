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

namespace velto::core {
class VovOda;
}

namespace velto::ai {

// A brief as its card shows it: {project, title, global, content, footer, accessibleLabel}.
[[nodiscard]] QVariantMap briefCard(const core::Json &brief);

// The project briefs Velto AI answers from: list, write, and delete by saving empty content.
class BriefsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList briefs READ briefs NOTIFY changed)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // A save is on its way.
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)

public:
    explicit BriefsState(QObject *parent = nullptr);
    BriefsState(core::VovOda &api, QObject *parent = nullptr);
    ~BriefsState() override;

    [[nodiscard]] QVariantList briefs() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isEmpty() const { return !m_briefs || m_briefs->empty(); }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool isSaving() const { return m_saving; }

    Q_INVOKABLE void reload();
    // Saves the sheet's texts; the sheet stays open with them until saved() says it may close.
    Q_INVOKABLE void save(const QString &project, const QString &content);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // The brief was written: the sheet closes.
    void saved();
    // Saving failed: the sheet keeps what was typed and shows why.
    void saveFailed(const QString &text);

private:
    QCoro::Task<> load();
    QCoro::Task<> put(core::Json body);

    core::VovOda &m_api;
    std::optional<std::vector<core::Json>> m_briefs;
    bool m_loading = true;
    bool m_saving = false;
    QString m_error;
};

} // namespace velto::ai
