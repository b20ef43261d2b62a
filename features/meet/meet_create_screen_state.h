#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ClockTimer;
} // namespace velto::core

namespace velto::meet {

// t with its minute raised to the next multiple of five and no seconds.
[[nodiscard]] QDateTime meetRoundUp(const QDateTime &t);
// The end badge: "—", "<m> mnt", "<h> jam" or "<h> jam <m> mnt" from whole minutes.
[[nodiscard]] QString meetDurationLabel(qint64 minutes);
// A duration chip's label: "30 mnt", "1 jam", "1,5 jam".
[[nodiscard]] QString meetChipLabel(int minutes);
// The link field's text as a slug: lower case, blanks as "-", nothing else but a-z, 0-9 and "-".
[[nodiscard]] QString meetCleanLinkInput(const QString &text);
// The addresses in a typed list: split at commas, semicolons and blanks, keeping parts with "@".
[[nodiscard]] QStringList meetSplitEmails(const QString &text);

// The scheduling form: title, time, custom link with its availability check, access, and the
// create request.
class MeetCreateScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool startNow READ startNow NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    Q_PROPERTY(QDateTime start READ start NOTIFY changed)
    Q_PROPERTY(QDateTime end READ end NOTIFY changed)
    // The end row's badge.
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY changed)
    // [{minutes, label, selected}]
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool guestAllowed READ guestAllowed WRITE setGuestAllowed NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // "", "checking", "available" or "taken".
    Q_PROPERTY(QString slugState READ slugState NOTIFY changed)
    // The line under the link field.
    Q_PROPERTY(QString slugLine READ slugLine NOTIFY changed)
    Q_PROPERTY(QString meetHost READ meetHost CONSTANT)
public:
    explicit MeetCreateScreenState(QObject *parent = nullptr);
    ~MeetCreateScreenState() override;

    static constexpr int kSlugPauseMs = 350;

    [[nodiscard]] bool startNow() const { return m_startNow; }
    [[nodiscard]] QDateTime start() const { return m_start; }
    [[nodiscard]] QDateTime end() const { return m_end; }
    [[nodiscard]] QString startText() const;
    [[nodiscard]] QString endText() const;
    [[nodiscard]] QString durationLabel() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] bool guestAllowed() const { return m_guestAllowed; }
    void setGuestAllowed(bool on);
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString error() const { return m_error.value_or(QString()); }
    [[nodiscard]] QString slugState() const { return m_slugState; }
    [[nodiscard]] QString slugLine() const;
    [[nodiscard]] static QString meetHost();
    // The minutes between the effective start and the end, now.
    [[nodiscard]] qint64 durationMinutes() const;

    // "Mulai sekarang" (true) or "Jadwalkan" (false).
    Q_INVOKABLE void chooseStartNow(bool now);
    Q_INVOKABLE void chooseDuration(int minutes);
    // A picked start keeps the meeting's length; a picked end is taken as it is.
    Q_INVOKABLE void pickStart(const QDateTime &start);
    Q_INVOKABLE void pickEnd(const QDateTime &end);
    // The date picker's bounds and values ("yyyy-MM-dd", "HH:mm") for the start or the end row.
    Q_INVOKABLE QString pickerFirstDay(bool forEnd) const;
    Q_INVOKABLE QString pickerLastDay() const;
    Q_INVOKABLE QString dayOf(bool end) const;
    Q_INVOKABLE QString timeOf(bool end) const;
    // A day and time chosen in the pickers, for the start or the end row.
    Q_INVOKABLE void pickAt(bool end, const QString &day, int hour, int minute);
    // The link field changed; returns the cleaned text the field should hold.
    Q_INVOKABLE QString onSlug(const QString &text);
    // Checks the form and creates the meeting.
    Q_INVOKABLE void submit(const QString &title, const QString &description, const QString &slug,
                            const QString &pin, const QString &moderators);

Q_SIGNALS:
    void changed();
    // The meeting was created: the screen closes with it.
    void created(const QVariantMap &meeting, const QString &pin, bool startNow);

private:
    [[nodiscard]] QDateTime now() const;
    [[nodiscard]] QDateTime effectiveStart() const;
    QCoro::Task<> checkSlug(QString slug, int seq);
    QCoro::Task<> create(core::Json body, QString typedPin, bool startNow);

    bool m_startNow = true;
    QDateTime m_start;
    QDateTime m_end;
    bool m_guestAllowed = true;
    bool m_busy = false;
    std::optional<QString> m_error;
    QString m_slugState;
    std::optional<QString> m_slugNote;
    QString m_pendingSlug;
    int m_slugSeq = 0;
    std::unique_ptr<core::ClockTimer> m_slugTimer;
};

} // namespace velto::meet
