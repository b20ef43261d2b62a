#pragma once

#include "features/center/form/form_field.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

namespace velto::center {

// The state of a search picker sheet: runs a search for each query, applies only the newest
// one's result, keeps the last rows while a newer search runs, and shows a failure until the
// next search succeeds.
class SearchPickerState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A picker is opened by the field or screen that searches")
    // The sheet's title.
    Q_PROPERTY(QString title READ title CONSTANT)
    // "Kosongkan" is offered: it picks nothing.
    Q_PROPERTY(bool allowClear READ allowClear CONSTANT)
    // What the result area shows.
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    // The rows of the last successful search: {id, name, subtitle, initials}.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // The failure panel of the last failed search (empty when it did not fail).
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)

public:
    enum class Phase { Loading, Failed, Empty, Items };
    Q_ENUM(Phase)

    explicit SearchPickerState(std::shared_ptr<const PickerSpec> spec, QObject *parent = nullptr);

    [[nodiscard]] QString title() const { return m_spec->title; }
    [[nodiscard]] bool allowClear() const { return m_spec->allowClear; }
    [[nodiscard]] Phase phase() const;
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] const std::vector<PickItem> &rows() const { return m_items; }

    // Runs a search for the query (trimmed by the search box); the first runs with "".
    Q_INVOKABLE void search(const QString &query);
    // The picked row by its place in items, as {id, name, subtitle, raw}.
    Q_INVOKABLE QVariantMap itemAt(int index) const;
    // The row that "Kosongkan" gives: no id, the name "Tidak ada".
    Q_INVOKABLE static QVariantMap clearItem();

    [[nodiscard]] static QVariantMap toMap(const PickItem &item);
    [[nodiscard]] static PickItem fromMap(const QVariantMap &map);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> run(QString query, quint64 sequence);

    std::shared_ptr<const PickerSpec> m_spec;
    std::optional<std::vector<PickItem>> m_loaded;
    std::vector<PickItem> m_items;
    QVariantMap m_failure;
    quint64 m_sequence = 0;
};

class CenterApi;

// The pickers the Center's forms and screens use.
namespace pickers {

// HR employees through "/hris/employees/lookup"; a user without an HR record gets one made first
// when ensure is set, else the choice is refused with a toast (through toast).
[[nodiscard]] std::shared_ptr<const PickerSpec> employee(CenterApi &api, QString title,
                                                         bool allowClear, bool ensure,
                                                         QString status,
                                                         std::function<void(QString)> toast);
// The Center users that can be assigned, filtered here by every word of the query.
[[nodiscard]] std::shared_ptr<const PickerSpec> user(CenterApi &api, QString title,
                                                     bool allowClear);
// One lookup row as a picker row.
[[nodiscard]] PickItem employeeItem(const core::Json &row);
[[nodiscard]] PickItem userItem(const core::Json &row);

} // namespace pickers
} // namespace velto::center
