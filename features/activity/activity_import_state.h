#pragma once

#include "features/activity/activity_files.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::activity {

// The files the import screen lists, and importing them: a track without any times becomes a
// favourite route, everything else an activity through the outbox.
class ActivityImportState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {name, error, info, sport (index in the seven sports), message, ok, done, viewId}.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(int importable READ importable NOTIFY changed)
    Q_PROPERTY(bool importing READ isImporting NOTIFY changed)
    // True while files handed in or picked are still being read.
    Q_PROPERTY(bool reading READ isReading NOTIFY changed)
    // The seven sports' labels, in the drop-down's order.
    Q_PROPERTY(QStringList sportLabels READ sportLabels CONSTANT)

public:
    struct Pending
    {
        QString name;
        std::optional<ParsedActivity> parsed;
        // The line under the file's name, made once where the file is read: it walks every point.
        QString info;
        QString clientId;
        QString error;
        Sport sport = Sport::Run;
        QString message;
        std::optional<QString> status;
    };

    explicit ActivityImportState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] int importable() const;
    [[nodiscard]] bool isImporting() const { return m_importing; }
    [[nodiscard]] bool isReading() const { return m_reading > 0; }
    // The largest file read: a track of a whole day at one point a second is a few megabytes.
    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
    [[nodiscard]] static QStringList sportLabels();
    [[nodiscard]] const std::vector<Pending> &pending() const { return m_items; }

    // Local paths handed in by the program's own launch or its share intake, read in order.
    Q_INVOKABLE void loadPaths(const QStringList &paths);
    // Files chosen in the program's file dialog.
    Q_INVOKABLE void pick();
    Q_INVOKABLE void setSport(int row, int sportIndex);
    // Imports every importable item (after the privacy consent, which the view asks).
    Q_INVOKABLE void importAll();
    // Appends one file's item (parsed on the calling thread).
    void add(const QString &name, const QByteArray &bytes);
    // One file's item, from its bytes or read from its path; safe on any thread.
    [[nodiscard]] static Pending parsedItem(const QString &name, const QByteArray &bytes);
    [[nodiscard]] static Pending readItem(const QString &path);

Q_SIGNALS:
    void changed();

private:
    void readAll(QStringList paths);

    std::vector<Pending> m_items;
    bool m_importing = false;
    int m_reading = 0;
};

// The manual entry form: one activity typed in and posted at once. The form keeps one client
// id, so a save tried again after a lost answer does not make the activity twice.
class ActivityManualState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int sport READ sport WRITE setSport NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // {key, label, icon}.
    Q_PROPERTY(QVariantList sports READ sports CONSTANT)

public:
    explicit ActivityManualState(QObject *parent = nullptr);

    [[nodiscard]] int sport() const { return m_sport; }
    void setSport(int sport);
    [[nodiscard]] QDateTime start() const { return m_start; }
    void setStart(const QDateTime &start);
    [[nodiscard]] QString startText() const;
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] static QVariantList sports();

    // The start from the date picker (a "yyyy-MM-dd" day) and the time picker (-1: kept).
    Q_INVOKABLE void pickStart(const QString &day, int hour, int minute);
    // saved(location) follows a success.
    Q_INVOKABLE void save(const QString &title, const QString &hours, const QString &minutes,
                          const QString &distanceKm, const QString &calories, const QString &avgHr);

    // The draft the form's fields make (no request).
    [[nodiscard]] std::optional<ActivityDraft>
    draft(const QString &title, const QString &hours, const QString &minutes,
          const QString &distanceKm, const QString &calories, const QString &avgHr) const;

Q_SIGNALS:
    void changed();
    void saved(const QString &location);

private:
    int m_sport = 0;
    QDateTime m_start;
    QString m_clientId;
    bool m_saving = false;
};

} // namespace velto::activity
