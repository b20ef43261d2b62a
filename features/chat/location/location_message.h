#pragma once

#include <QUrl>

#include <functional>

#include "core/json.h"

#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
class VovOda;
struct GeoPosition;
} // namespace velto::core

namespace velto::chat {

// What the reverse look-up found for a point; the empty place has neither.
struct Place
{
    std::optional<QString> name;
    std::optional<QString> address;
};

// The place of a point ("/recorder/places/reverse"): the project's name before the place's, the
// place's address. Never fails: any failure gives the empty place.
QCoro::Task<Place> reversePlace(core::VovOda &api, double latitude, double longitude);

// The device's position for sharing, with the toasts that say why there is none.
QCoro::Task<std::optional<core::GeoPosition>> positionToShare();

// The body and metadata of a location message. liveMinutes: a live share of that length from
// nowUtc.
struct LocationShare
{
    QString body;
    QString metadataJson; // the metadata map, members in the order sent
};
[[nodiscard]] LocationShare locationShare(double latitude, double longitude, double accuracy,
                                          const Place &place, std::optional<int> liveMinutes,
                                          const QDateTime &nowUtc);

// Where the in-program map of a point is ("/maps?lat=…&lng=…&label=…").
[[nodiscard]] QString mapLocation(double latitude, double longitude, const QString &label);
// A coordinate as the shortest decimal text that reads back as the same number; a whole number
// keeps one zero decimal ("-6.2", "107.0").
[[nodiscard]] QString shortestCoordinate(double value);
// The platform's "geo:" link of a point, with the label in brackets when there is one.
[[nodiscard]] QUrl geoLink(double latitude, double longitude, const QString &label);
// Whether the desktop has a program for "geo:" links, asked without holding up the window;
// replaceable (tests).
void setGeoHandlerCheck(std::function<QCoro::Task<bool>()> check);

// The client the location pieces made by QML use (tests); null: the process one.
void setLocationClient(core::VovOda *api);

// The sheet that confirms what is shared: the position is fixed first (open turns true), the
// place is looked up while it shows; sending hands the message to the conversation.
class LocationSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(bool locating READ isLocating NOTIFY changed)
    Q_PROPERTY(double latitude READ latitude NOTIFY changed)
    Q_PROPERTY(double longitude READ longitude NOTIFY changed)
    Q_PROPERTY(QString placeLine READ placeLine NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString accuracyText READ accuracyText NOTIFY changed)

public:
    explicit LocationSheetState(QObject *parent = nullptr);
    ~LocationSheetState() override;

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] bool isLocating() const { return m_locating; }
    [[nodiscard]] double latitude() const { return m_latitude; }
    [[nodiscard]] double longitude() const { return m_longitude; }
    [[nodiscard]] QString placeLine() const;
    [[nodiscard]] QString address() const;
    [[nodiscard]] QString accuracyText() const;

    // Fixes the position and opens the sheet (nothing opens without a position).
    Q_INVOKABLE void start();
    // "Kirim lokasi saat ini" (minutes 0) or a live share of minutes.
    Q_INVOKABLE void send(int minutes);
    Q_INVOKABLE void dismiss();

    // Opens the sheet on a known position (start() after the fix; tests).
    QCoro::Task<> showAt(double latitude, double longitude, double accuracy);

Q_SIGNALS:
    void changed();
    // type "location", the body and the metadata as JSON text.
    void chosen(const QString &body, const QString &metadataJson);

private:
    QCoro::Task<> startTask();

    bool m_open = false;
    bool m_locating = false;
    double m_latitude = 0;
    double m_longitude = 0;
    double m_accuracy = 0;
    std::optional<Place> m_place;
    int m_generation = 0;
};

// The content of a location message: map, place, live status with its end and the stop of the
// user's own live share. It keeps its own live share running while it is shown.
class LocationBubbleState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString messageId READ messageId WRITE setMessageId NOTIFY changed)
    Q_PROPERTY(QVariantMap metadata READ metadata WRITE setMetadata NOTIFY changed)
    Q_PROPERTY(bool mine READ isMine WRITE setMine NOTIFY changed)
    Q_PROPERTY(bool hasPoint READ hasPoint NOTIFY changed)
    Q_PROPERTY(double latitude READ latitude NOTIFY changed)
    Q_PROPERTY(double longitude READ longitude NOTIFY changed)
    Q_PROPERTY(bool live READ isLive NOTIFY changed)
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString labelLine READ labelLine NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    Q_PROPERTY(QString updatedText READ updatedText NOTIFY changed)
    Q_PROPERTY(bool showStop READ showStop NOTIFY changed)
    Q_PROPERTY(bool stopping READ isStopping NOTIFY changed)

public:
    static constexpr int kRedrawMs = 30'000;

    explicit LocationBubbleState(QObject *parent = nullptr);
    ~LocationBubbleState() override;

    [[nodiscard]] const QString &messageId() const { return m_id; }
    void setMessageId(const QString &id);
    [[nodiscard]] const QVariantMap &metadata() const { return m_metadata; }
    void setMetadata(const QVariantMap &metadata);
    [[nodiscard]] bool isMine() const { return m_mine; }
    void setMine(bool mine);

    [[nodiscard]] bool hasPoint() const;
    [[nodiscard]] double latitude() const;
    [[nodiscard]] double longitude() const;
    [[nodiscard]] bool isLive() const;
    [[nodiscard]] std::optional<QDateTime> until() const;
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString labelLine() const;
    [[nodiscard]] QString address() const;
    [[nodiscard]] QString updatedText() const;
    [[nodiscard]] bool showStop() const;
    [[nodiscard]] bool isStopping() const { return m_stopping; }

    // The live status and stop colours of the palette that suits a bubble whose text is ink
    // (a light ink: a dark bubble), and the map pin's colour.
    Q_INVOKABLE [[nodiscard]] static QColor infoColour(const QColor &ink);
    Q_INVOKABLE [[nodiscard]] static QColor stopColour(const QColor &ink);

    // The map's tap: the in-program map of the point.
    Q_INVOKABLE void openMap() const;
    // "Hentikan berbagi".
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void changed();

private:
    void update();
    QCoro::Task<> stopTask();

    QString m_id;
    QVariantMap m_metadata;
    bool m_mine = false;
    bool m_stopping = false;
    QString m_ensured;
    std::unique_ptr<core::ClockTimer> m_redraw;
};

} // namespace velto::chat
