#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <utility>
#include <vector>

namespace velto::insights {

// The radar's detailed filters, key to value text, in the order they were set: the chips show
// them in that order and presets keep it.
using TenderFilters = std::vector<std::pair<QString, QString>>;
// The filters as they cross QML (a map there would sort its keys): [{key, value}].
[[nodiscard]] QVariantList filterList(const TenderFilters &filters);
[[nodiscard]] TenderFilters filtersOf(const QVariantList &list);

// The radar's detailed filters being edited: chips change the map at once, the four text fields
// are read only when the filters are applied. Keys the sheet does not know pass through.
// Not final: QML derives from the types it creates.
class TenderFilterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The filters to start from, [{key, value}]; setting them starts the editing over.
    Q_PROPERTY(QVariantList start READ startList WRITE setStartList NOTIFY changed)
    // The chip sections: [{title, key, multi, chips: [{value, label, selected}]}].
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The texts the fields start with.
    Q_PROPERTY(QString agency READ agency NOTIFY changed)
    Q_PROPERTY(QString region READ region NOTIFY changed)
    Q_PROPERTY(QString minValue READ minValue NOTIFY changed)
    Q_PROPERTY(QString maxValue READ maxValue NOTIFY changed)

public:
    explicit TenderFilterState(QObject *parent = nullptr);

    [[nodiscard]] const TenderFilters &start() const { return m_start; }
    void setStart(TenderFilters filters);
    [[nodiscard]] QVariantList startList() const { return filterList(m_start); }
    void setStartList(const QVariantList &filters) { setStart(filtersOf(filters)); }
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QString agency() const;
    [[nodiscard]] QString region() const;
    [[nodiscard]] QString minValue() const;
    [[nodiscard]] QString maxValue() const;
    // A fixed day for the fiscal-year chips; without one they follow the clock.
    void setToday(QDate today) { m_today = today; }

    // A chip was tapped: a multi-choice value comes or goes, a single-choice key is set or
    // cleared.
    Q_INVOKABLE void tap(const QString &key, const QString &value);
    // The filters to apply, with the four fields' texts: [{key, value}] in their order.
    Q_INVOKABLE QVariantList result(const QString &agency, const QString &region,
                                    const QString &minimum, const QString &maximum) const;
    [[nodiscard]] TenderFilters resultFilters(const QString &agency, const QString &region,
                                              const QString &minimum, const QString &maximum) const;

    // A rupiah value as whole millions ("" when it is no number).
    [[nodiscard]] static QString juta(const QVariant &value);
    [[nodiscard]] QStringList chosen(const QString &key) const;
    // The (value, label) chips of a section key ("source", "method_preset", "sector", ...).
    [[nodiscard]] static std::vector<std::pair<QString, QString>> options(const QString &key);

Q_SIGNALS:
    void changed();

private:
    TenderFilters m_start;
    TenderFilters m_filters;
    [[nodiscard]] QDate today() const;

    QDate m_today;
};

} // namespace velto::insights
