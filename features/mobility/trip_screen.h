#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::center {
class SearchPickerState;
}

namespace velto::mobility {

// "Mulai perjalanan": the vehicle of the trip, its purpose and origin, and the start that
// creates the trip on the server and hands it to the recorder.
class StartTripState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
    Q_PROPERTY(QString selectedId READ selectedId WRITE setSelectedId NOTIFY changed)
    Q_PROPERTY(QString purpose MEMBER m_purpose NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString originText READ originText NOTIFY changed)
    Q_PROPERTY(QString originAddress READ originAddress NOTIFY changed)
    Q_PROPERTY(bool hasDestination READ hasDestination NOTIFY changed)
    Q_PROPERTY(QString destinationText READ destinationText NOTIFY changed)
    Q_PROPERTY(QString destinationLine READ destinationLine NOTIFY changed)
    Q_PROPERTY(QVariant near READ near NOTIFY changed)
    Q_PROPERTY(QVariantList passengers READ passengers NOTIFY changed)
    Q_PROPERTY(QString driverName READ driverName NOTIFY changed)
    Q_PROPERTY(bool consentAccepted READ consentAccepted NOTIFY changed)
    // The project the trip is for: its name, empty without one.
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)

public:
    explicit StartTripState(QObject *parent = nullptr);

    [[nodiscard]] QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    [[nodiscard]] QVariantList choices() const;
    [[nodiscard]] QString selectedId() const { return m_selected; }
    void setSelectedId(const QString &id);
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString originText() const;
    // The origin's address under its name, when it has both.
    [[nodiscard]] QString originAddress() const;
    [[nodiscard]] bool hasDestination() const { return m_to.is_object(); }
    [[nodiscard]] QString destinationText() const;
    [[nodiscard]] QString destinationLine() const;
    // The last fix as {lat, lng}, to search places near it; null without one.
    [[nodiscard]] QVariant near() const;
    [[nodiscard]] QVariantList passengers() const;
    [[nodiscard]] QString driverName() const;
    [[nodiscard]] bool consentAccepted() const { return m_consent; }
    [[nodiscard]] QString projectName() const { return m_projectName; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void locate();
    // The privacy notice's acceptance was stored just now (by the notice's own sheet, with the
    // notice's version): the start goes on.
    Q_INVOKABLE void consentStored();
    Q_INVOKABLE void submit();
    // A place of the place search ({id, name, address, lat, lng}) becomes the destination.
    Q_INVOKABLE void setDestination(const QVariantMap &place);
    Q_INVOKABLE void clearDestination();
    // A colleague riding along; one already listed is not added twice.
    Q_INVOKABLE void addPassenger(const QString &sub, const QString &name);
    Q_INVOKABLE void removePassenger(const QString &sub);
    // The colleague whose trip the user rides along in ("Nebeng").
    Q_INVOKABLE void setDriver(const QString &sub, const QString &name);
    // The picker of the Center's projects, searched by name, with a clear choice.
    Q_INVOKABLE velto::center::SearchPickerState *projectPicker();
    // A picked row ({id, name}); one without an id (the clear choice) clears the project.
    Q_INVOKABLE void pickProject(const QVariantMap &item);
    // A project typed by hand when the picker cannot open: no id, its trimmed name; an empty
    // text clears the project.
    Q_INVOKABLE void typeProject(const QString &name);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    // The consent is missing: the screen asks for it, then submits again.
    void consentNeeded();
    // The screen closes and the trip with this id opens (empty: nothing to open).
    void done(const QString &tripId);

private:
    [[nodiscard]] std::vector<const core::Json *> choiceRecords() const;
    void selectFirstFree();
    void requestRide();

    QString m_mode = QStringLiteral("own");
    std::vector<core::Json> m_vehicles;
    QString m_selected;
    QString m_purpose;
    bool m_loading = true;
    bool m_busy = false;
    bool m_consent = false;
    core::Json m_origin; // {"label", "address", "lat", "lng"} or null
    core::Json m_fix;    // {"t", "lat", "lng", "acc", "mock"} or null
    core::Json m_to;     // {"label", "address", "lat", "lng"} or null
    std::vector<std::pair<QString, QString>> m_passengers; // sub, name in the order added
    std::optional<std::pair<QString, QString>> m_driver;
    QString m_problem;
    std::optional<QString> m_projectId; // set with a project; empty for a typed one
    QString m_projectName;
    center::SearchPickerState *m_picker = nullptr;
};

// One trip: live while it is recorded (through the recorder only when the recorder's trip is
// this trip), with pause, resume and finish; afterwards the settled distance, its costs and
// its extra costs.
class TripScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tripId READ tripId WRITE setTripId NOTIFY changed)
    Q_PROPERTY(QVariantMap trip READ trip NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(bool recordingHere READ recordingHere NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The failure of the last load that was not quiet, while no trip is shown.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // A load that is not quiet is on its way (the pull-to-refresh indicator spins).
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    // The owner's trip menu: {id, label, danger} in the order it is offered.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries NOTIFY changed)
    // The receipt being shown: a picture's data URL, or empty for a receipt that is no picture.
    Q_PROPERTY(QString receiptSource READ receiptSource NOTIFY receiptChanged)
    Q_PROPERTY(QString distanceText READ distanceText NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY changed)
    Q_PROPERTY(QString warning READ warning NOTIFY changed)
    Q_PROPERTY(QVariantList costRows READ costRows NOTIFY changed)
    Q_PROPERTY(QVariantList expenseRows READ expenseRows NOTIFY changed)
    // Everything else the screen shows, built afresh from the trip and the recorder.
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)

public:
    explicit TripScreenState(QObject *parent = nullptr);
    ~TripScreenState() override;

    [[nodiscard]] QString tripId() const { return m_id; }
    void setTripId(const QString &id);
    [[nodiscard]] QVariantMap trip() const;
    [[nodiscard]] bool live() const;
    [[nodiscard]] bool recordingHere() const;
    [[nodiscard]] bool paused() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool refreshing() const { return m_refreshing > 0; }
    [[nodiscard]] QVariantList menuEntries() const;
    [[nodiscard]] QString receiptSource() const { return m_receipt; }
    [[nodiscard]] QString distanceText() const;
    [[nodiscard]] QString elapsedText() const;
    [[nodiscard]] QString warning() const;
    [[nodiscard]] QVariantList costRows() const;
    [[nodiscard]] QVariantList expenseRows() const;
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] bool owner() const;

    Q_INVOKABLE void load(bool quiet = false);
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();
    Q_INVOKABLE void finish();
    // Posts one extra cost from the expense sheet and shows the trip the server returns.
    Q_INVOKABLE void addExpense(const QString &kind, double amount, const QString &note,
                                const QString &photo);
    Q_INVOKABLE void addPassenger(const QString &sub, const QString &name);
    Q_INVOKABLE void removePassenger(const QString &sub);
    // The automatic pause of the recorder: on or off, and after how many minutes of standing
    // still (1, 2, 3, 5 or 10).
    Q_INVOKABLE void setAutoPauseEnabled(bool enabled);
    Q_INVOKABLE void setAutoPauseMinutes(int minutes);

    // The trip menu's entries. Each reloads the trip quietly once it is over.
    // Stops the recording and cancels the trip; the screen closes once it is cancelled.
    Q_INVOKABLE void cancelTrip();
    // The distance the owner corrects to, in kilometres as typed ("23,4" or "23.4"); a text
    // that is no number sends nothing.
    Q_INVOKABLE void correctDistance(const QString &kilometres, const QString &reason);
    Q_INVOKABLE void restoreAutomaticDistance();
    Q_INVOKABLE void recompute();
    Q_INVOKABLE void changePurpose(const QString &purpose);
    Q_INVOKABLE void deleteTrip();
    // Ends a menu entry that asked something and was left without an answer.
    Q_INVOKABLE void menuDismissed();
    // A colleague's request to ride along, accepted or declined.
    Q_INVOKABLE void answerRide(const QString &sub, bool accept);
    Q_INVOKABLE void deleteExpense(const QString &expenseId);
    // A passenger leaves the trip; the screen closes once the server has them out.
    Q_INVOKABLE void leave();
    // Fetches a cost's receipt; receiptReady follows when it has come.
    Q_INVOKABLE void showReceipt(const QString &expenseId);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void receiptChanged();
    // The receipt is here (receiptSource is empty when it is no picture, such as a PDF).
    void receiptReady();
    // The trip is gone for this viewer (cancelled, deleted or left): the screen goes back.
    void closeRequested();

private:
    // Pauses (or resumes) the trip, one action at a time.
    void hold(bool pausing);
    // Runs one change of the trip: success shows text (when not empty), a returned trip
    // replaces the shown one, and a quiet reload follows whatever came of it. close: the screen
    // goes back after a success.
    void change(QCoro::Task<core::Json> (*call)(QString id, core::Json arg), core::Json arg,
                QString success, const char *what, bool close = false);

    QString m_id;
    core::Json m_trip;
    bool m_busy = false;
    bool m_loaded = false;
    QString m_error;
    int m_refreshing = 0;
    QString m_receipt;
    std::unique_ptr<core::ClockTimer> m_refresh;
    std::unique_ptr<core::ClockTimer> m_tick;
};

} // namespace velto::mobility
