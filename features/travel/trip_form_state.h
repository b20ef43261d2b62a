#pragma once

#include "core/json.h"
#include "features/center/form/form_field.h"
#include "features/center/search/search_picker_state.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace velto::center {
class CenterApi;
class SearchPickerState;
} // namespace velto::center

namespace velto::travel {

class TravelApi;

// The digits of a budget amount as rupiah (0 when none), and a quantity clamped to 1..365.
[[nodiscard]] qint64 budgetAmount(const QString &text);
[[nodiscard]] int budgetQuantity(const QString &text);
// Sorts itinerary entries by "date time" as text: undated first, untimed first within a day.
void sortItinerary(QVariantList &entries);

// The business-trip request form: the destination, dates, budget lines, companions and
// itinerary it gathers, the checks before sending, and the request itself.
// Not final: QML derives from the types it creates.
class TripFormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tripId READ tripId WRITE setTripId NOTIFY changed)
    Q_PROPERTY(QString locationId READ locationId WRITE setLocationId NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The text inputs as the form last loaded them: {title, purpose, destinationName, ...}.
    Q_PROPERTY(QVariantMap loaded READ loaded NOTIFY loadedChanged)
    // true: a project location; false: another place.
    Q_PROPERTY(bool projectMode READ projectMode WRITE setProjectMode NOTIFY changed)
    Q_PROPERTY(QVariantMap location READ location NOTIFY changed)
    // The chosen project: {id, name, subtitle}; empty when none.
    Q_PROPERTY(QVariantMap project READ project NOTIFY changed)
    // The place search tile's line: the coordinates once a place was found on the map.
    Q_PROPERTY(QString placeLine READ placeLine NOTIFY changed)
    Q_PROPERTY(QString transportMode READ transportMode WRITE setTransportMode NOTIFY changed)
    Q_PROPERTY(QString startDate READ startDate NOTIFY changed)
    Q_PROPERTY(QString endDate READ endDate NOTIFY changed)
    Q_PROPERTY(QString datesTitle READ datesTitle NOTIFY changed)
    Q_PROPERTY(QString datesSubtitle READ datesSubtitle NOTIFY changed)
    // [{category, description, amount, quantity, subtotal}]
    Q_PROPERTY(QVariantList budgetRows READ budgetRows NOTIFY changed)
    Q_PROPERTY(QString total READ total NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants NOTIFY changed)
    Q_PROPERTY(QVariantList itinerary READ itinerary NOTIFY changed)
    Q_PROPERTY(QVariantList transportModes READ transportModes CONSTANT)
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)

public:
    explicit TripFormState(QObject *parent = nullptr);
    TripFormState(center::CenterApi &center, TravelApi &api, QObject *parent = nullptr);
    ~TripFormState() override;

    [[nodiscard]] QString tripId() const { return m_tripId; }
    void setTripId(const QString &id);
    [[nodiscard]] QString locationId() const { return m_locationId; }
    void setLocationId(const QString &id);
    [[nodiscard]] bool editing() const { return !m_tripId.isEmpty(); }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantMap loaded() const { return m_loaded; }
    [[nodiscard]] bool projectMode() const { return m_projectMode; }
    void setProjectMode(bool on);
    [[nodiscard]] QVariantMap location() const;
    [[nodiscard]] QVariantMap project() const;
    [[nodiscard]] QString placeLine() const;
    [[nodiscard]] QString transportMode() const { return m_transport; }
    void setTransportMode(const QString &mode);
    [[nodiscard]] QString startDate() const;
    [[nodiscard]] QString endDate() const;
    [[nodiscard]] QString datesTitle() const;
    [[nodiscard]] QString datesSubtitle() const;
    [[nodiscard]] QVariantList budgetRows() const;
    [[nodiscard]] QString total() const;
    [[nodiscard]] QVariantList participants() const;
    [[nodiscard]] QVariantList itinerary() const { return m_itinerary; }
    [[nodiscard]] static QVariantList transportModes();
    [[nodiscard]] static QVariantList categories();

    // Helpers of the date and time pickers: a day is "yyyy-MM-dd", a time "HH:mm".
    Q_INVOKABLE static bool isDay(const QString &text);
    Q_INVOKABLE static QString dayLabel(const QString &day);
    Q_INVOKABLE static QString today();
    Q_INVOKABLE static QString tomorrow(int days);
    // The pickers offer 1 January of last year to 1 January of the year after next; a day
    // outside that window (an old trip) opens the picker at the nearest end.
    Q_INVOKABLE static QString firstPickable();
    Q_INVOKABLE static QString lastPickable();
    Q_INVOKABLE static QString clampDay(const QString &day);
    // Where the time picker opens for a stored time: 09:00 unless it is "h:m".
    Q_INVOKABLE static QString pickerTime(const QString &time);
    Q_INVOKABLE static QString hhmm(int hour, int minute);
    // The entry the itinerary sheet saves: a copy of item (its other keys kept) with the sheet's
    // {title, place, notes, time, date}; empty when the title is blank.
    Q_INVOKABLE static QVariantMap itineraryEntry(const QVariantMap &item,
                                                  const QVariantMap &fields);
    // What an itinerary row shows: {day, month, title, subtitle, toggleLabel}.
    Q_INVOKABLE static QVariantMap itineraryLook(const QVariantMap &entry, bool toggleable);

    Q_INVOKABLE void setDates(const QString &start, const QString &end);
    Q_INVOKABLE void addBudgetRow();
    Q_INVOKABLE void removeBudgetRow(int index);
    Q_INVOKABLE void setBudgetField(int index, const QString &key, const QString &value);
    // Adds (index < 0) or replaces an itinerary entry, then keeps the list in order.
    Q_INVOKABLE void putItinerary(const QVariantMap &entry, int index);
    Q_INVOKABLE void removeItinerary(int index);
    Q_INVOKABLE velto::center::SearchPickerState *locationPicker();
    Q_INVOKABLE void pickLocation(const QVariantMap &item);
    Q_INVOKABLE velto::center::SearchPickerState *projectPicker();
    // A chosen project (an empty id clears it); its location fills an empty project location.
    Q_INVOKABLE void pickProject(const QVariantMap &item);
    Q_INVOKABLE void clearProject();
    Q_INVOKABLE velto::center::SearchPickerState *placePicker();
    // A place found on the map: its name and address reach the inputs through placePicked.
    Q_INVOKABLE void pickPlace(const QVariantMap &item);
    Q_INVOKABLE velto::center::SearchPickerState *peoplePicker();
    Q_INVOKABLE void addParticipant(const QVariantMap &item);
    Q_INVOKABLE void removeParticipant(int index);
    // The text inputs: {title, purpose, destinationName, destinationAddress, transportNotes,
    // accommodation, accommodationNotes}.
    Q_INVOKABLE void save(const QVariantMap &inputs, bool submit);

    // The first rule the inputs break, or "" when none.
    [[nodiscard]] QString validate(const QVariantMap &inputs) const;
    [[nodiscard]] core::Json body(const QVariantMap &inputs, bool submit) const;

Q_SIGNALS:
    void changed();
    void loadedChanged();
    // The request went through: the trip's id.
    void saved(const QString &id);
    void invalid();
    // The place search chose a place: the inputs take its name and address.
    void placePicked(const QString &name, const QString &address);
    // The request went through: what the page says before it closes.
    void toast(const QString &message, bool bad);

private:
    struct BudgetRow
    {
        QString category;
        QString description;
        QString amount;
        QString quantity;
    };

    QCoro::Task<> load();
    QCoro::Task<> prefillLocation();
    QCoro::Task<> send(core::Json body, bool submit);
    center::SearchPickerState *picker(std::shared_ptr<center::PickerSpec> spec);

    center::CenterApi &m_center;
    TravelApi &m_api;
    QString m_tripId;
    QString m_locationId;
    bool m_loading = false;
    bool m_saving = false;
    QString m_error;
    QVariantMap m_loaded;
    bool m_projectMode = true;
    std::optional<center::PickItem> m_location;
    std::optional<center::PickItem> m_project;
    std::optional<double> m_lat;
    std::optional<double> m_lng;
    QString m_city;
    QDate m_start;
    QDate m_end;
    QString m_transport = QStringLiteral("pesawat");
    std::vector<BudgetRow> m_rows;
    std::vector<center::PickItem> m_participants;
    QVariantList m_itinerary;
    QPointer<center::SearchPickerState> m_picker;
    std::shared_ptr<const center::PickerSpec> m_spec;
};

} // namespace velto::travel
