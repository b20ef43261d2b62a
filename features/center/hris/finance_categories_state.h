#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class FormPageState;
} // namespace velto::center

namespace velto::center::hris {

// The finance book's categories: income first, then expenses, each with its form; built-in ones
// cannot be changed.
// Not final: QML derives from the types it creates.
class FinanceCategoriesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "failed" (no list yet) or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // [{label, empty, rows: [{id, name, builtin, tone, tappable}]}], income first.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The user manages categories: the add button shows.
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)

public:
    explicit FinanceCategoriesState(QObject *parent = nullptr);
    explicit FinanceCategoriesState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] bool canManage() const;

    Q_INVOKABLE void reload();
    // The name of a category, the title of its sheet and the message of its deletion.
    Q_INVOKABLE QString nameOf(const QString &id) const;
    Q_INVOKABLE void create();
    Q_INVOKABLE void edit(const QString &id);
    // Deletes the category (the page has asked for confirmation).
    Q_INVOKABLE void remove(const QString &id);

Q_SIGNALS:
    void changed();
    void formRequested(velto::center::FormPageState *form);
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> load();
    QCoro::Task<> removeTask(QString id);
    void openForm(std::optional<core::Json> category);
    [[nodiscard]] const core::Json *find(const QString &id) const;

    CenterApi &m_api;
    std::optional<std::vector<core::Json>> m_rows;
    QVariantMap m_failure;
    quint64 m_sequence = 0;
    QPointer<FormPageState> m_form;
    // Categories whose delete is on its way: a second confirmation sends nothing.
    QSet<QString> m_removing;
};

} // namespace velto::center::hris
