#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <optional>
#include <vector>

namespace velto::insights {

class InsightsApi;

// The month calendar of compliance deadlines: the days coloured by their most urgent item, a
// picked day narrowing the list, and the month's items grouped by day.
// Not final: QML derives from the types it creates.
class ComplianceCalendarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The category filter of the list screen ("" for all).
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    // The grid: [{day, key, count, tone, selected, today, label}], "day" 0 for an empty cell.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(QString selectedDay READ selectedDay NOTIFY changed)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY changed)
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The list under the grid: [{caption, items: [item]}].
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    // The same list one item a row, for a list that makes only the rows in view:
    // [{caption, first, item}], "first" on the first item of its day.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)

public:
    explicit ComplianceCalendarState(QObject *parent = nullptr);
    ComplianceCalendarState(InsightsApi &api, QDate today, QObject *parent = nullptr);
    ~ComplianceCalendarState() override;

    [[nodiscard]] QString category() const { return m_category; }
    void setCategory(const QString &category);
    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] QVariantList cells() const { return m_cells; }
    [[nodiscard]] QString selectedDay() const { return m_selected; }
    [[nodiscard]] QString selectedLabel() const;
    [[nodiscard]] bool hasItems() const { return m_items.has_value(); }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QVariantList days() const { return m_days; }
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] QDate month() const { return m_month; }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void shift(int delta);
    // A day with items was tapped: it is picked, or unpicked when it already was.
    Q_INVOKABLE void select(const QString &key);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> loadTask();
    [[nodiscard]] std::vector<core::Json> filtered() const;
    [[nodiscard]] QVariantList makeCells(const std::vector<core::Json> &filtered) const;
    [[nodiscard]] QVariantList makeDays(const std::vector<core::Json> &filtered) const;
    // Works out the grid and the lists again from what they are made of, then tells of the
    // change: QML reads them element by element, each read asking this object for the whole list
    // again, so they are made once per change rather than once per read.
    void update();

    InsightsApi &m_api;
    QDate m_today;
    QDate m_month;
    QString m_category;
    std::optional<std::vector<core::Json>> m_items;
    std::exception_ptr m_error;
    QString m_selected;
    quint64 m_counter = 0;
    QVariantList m_cells;
    QVariantList m_days;
    QVariantList m_rows;
};

} // namespace velto::insights
