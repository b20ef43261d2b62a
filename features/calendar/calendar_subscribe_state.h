#pragma once

#include "features/calendar/calendar_models.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace velto::calendar {

// The calendar's feed links: the categories to put in a new link, the link just made, the
// active links, and the two-way link with Google (re-read whenever the program comes back to
// the foreground, as after the Google sign-in in the browser).
class CalendarSubscribeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The feed list has loaded; its last load failed, with the server's message (empty for any
    // other failure, which the error panel words itself).
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The categories a link can hold: [{key, label, chosen, warning}].
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    // The active links: [{id, title, subtitle}].
    Q_PROPERTY(QVariantList feeds READ feeds NOTIFY changed)
    // The link just made: {url, webcal, google} or empty.
    Q_PROPERTY(QVariantMap freshLink READ freshLink NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The Google card: shown at all, its state ("error", "loading", "connected", "off") and texts.
    Q_PROPERTY(bool googleOffered READ isGoogleOffered NOTIFY changed)
    Q_PROPERTY(QVariantMap google READ google NOTIFY changed)
    // Whether the user's own Google events are to show in the calendar (sent when connecting).
    Q_PROPERTY(bool readGoogle READ readGoogle WRITE setReadGoogle NOTIFY changed)

public:
    explicit CalendarSubscribeState(QObject *parent = nullptr);
    ~CalendarSubscribeState() override;

    [[nodiscard]] bool isLoaded() const { return m_list.has_value(); }
    [[nodiscard]] bool hasFailed() const { return m_error.has_value(); }
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QVariantList feeds() const;
    [[nodiscard]] QVariantMap freshLink() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isGoogleOffered() const;
    [[nodiscard]] QVariantMap google() const;
    [[nodiscard]] bool readGoogle() const { return m_readGoogle; }
    void setReadGoogle(bool on);
    [[nodiscard]] const QSet<QString> &chosen() const { return m_chosen; }
    [[nodiscard]] const std::optional<GoogleStatus> &googleStatus() const { return m_google; }

    // Loads the feed list, then the Google status.
    Q_INVOKABLE void load();
    // Loads the Google status (when the feature set offers the link).
    Q_INVOKABLE void loadGoogle();
    // Ticks or unticks a category for the next link.
    Q_INVOKABLE void choose(const QString &key, bool on);
    // Makes a link of the chosen categories.
    Q_INVOKABLE void createFeed();
    // Copies the fresh link's address and says so.
    Q_INVOKABLE void copyLink();
    // Opens one of the fresh link's addresses ("google" or "webcal") outside the program.
    Q_INVOKABLE void openLink(const QString &which);
    // Revokes an active link (the view has asked first); the link just made goes with it.
    Q_INVOKABLE void revoke(const QString &id);
    // Connects Google: the sign-in page opens in the browser.
    Q_INVOKABLE void connectGoogle();
    // Ends the link with Google (no question asked).
    Q_INVOKABLE void disconnectGoogle();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runLoadGoogle();
    QCoro::Task<> runCreate();
    QCoro::Task<> runRevoke(QString id);
    QCoro::Task<> runConnect();
    QCoro::Task<> runDisconnect();

    std::optional<FeedList> m_list;
    std::optional<QString> m_error;
    QSet<QString> m_chosen;
    std::optional<CalendarFeed> m_fresh;
    bool m_busy = false;
    std::optional<GoogleStatus> m_google;
    std::optional<QString> m_googleError;
    bool m_readGoogle = false;
};

// The holiday administration of one year with the proposals to review.
class HolidayAdminState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // Nothing is shown and the last load failed, with the server's message (empty for a failure
    // that carries none, which the error panel words itself).
    Q_PROPERTY(bool failed READ hasFailed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The review cards: [{id, title, text}].
    Q_PROPERTY(QVariantList reviews READ reviews NOTIFY changed)
    // The year's holidays, hidden ones too: [{id, name, subtitle, glyph, tone, hidden, override}].
    Q_PROPERTY(QVariantList holidays READ holidays NOTIFY changed)
    // "12 hari libur" (the ones that count) and the line on the automatic updates.
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString syncLine READ syncLine NOTIFY changed)

public:
    explicit HolidayAdminState(QObject *parent = nullptr);

    [[nodiscard]] int year() const { return m_year; }
    [[nodiscard]] bool isLoaded() const { return m_data.has_value(); }
    [[nodiscard]] bool hasFailed() const { return !m_data && m_error; }
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QVariantList reviews() const;
    [[nodiscard]] QVariantList holidays() const;
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString syncLine() const;

    Q_INVOKABLE void load();
    // Another year: its data is cleared and loaded.
    Q_INVOKABLE void setYear(int year);
    // Applies or dismisses a proposal.
    Q_INVOKABLE void decide(const QString &id, bool apply);
    // The form for a holiday of the list (id), or for a new company holiday (empty id):
    // {title, name, day, dayText, type, hidden, editing, overrideLine, canDelete}.
    Q_INVOKABLE QVariantMap form(const QString &id) const;
    // The form's day as its button shows it ("Senin, 17 Agustus 2026").
    Q_INVOKABLE QString longDay(const QString &day) const;
    // Saves the form: false (nothing sent) for a blank name.
    Q_INVOKABLE bool save(const QString &id, const QString &name, const QString &day,
                          const QString &type, bool hidden);
    // Deletes an administrator's company holiday.
    Q_INVOKABLE void removeHoliday(const QString &id);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> run(QCoro::Task<> action, QString message);
    [[nodiscard]] const AdminHoliday *holiday(const QString &id) const;

    int m_year;
    std::optional<HolidayAdminData> m_data;
    std::optional<QString> m_error;
};

// What a review card says: {title, text}.
[[nodiscard]] QVariantMap reviewCard(const HolidayReview &review);

} // namespace velto::calendar
