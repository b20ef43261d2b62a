#pragma once

#include "features/engagement/engage_load.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::engage {

struct EngageEvent;

// The colours of events that the theme does not carry.
class EventTones : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The team building purple of the light or the dark palette.
    Q_INVOKABLE [[nodiscard]] static QColor purple(bool dark);
};

// One list tab of the events screen: the events to come, the past ones or the user's own, as
// the server orders them.
class EventListState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    // "upcoming", "past" or "mine".
    Q_PROPERTY(QString range MEMBER m_range)
    // The empty state's title for this tab, and whether it offers "Buat acara".
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(bool emptyAction READ emptyAction CONSTANT)
public:
    using EngageLoader::EngageLoader;
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] bool emptyAction() const { return m_range != u"past"; }

protected:
    QCoro::Task<QVariant> fetch() override;

private:
    QString m_range = QStringLiteral("upcoming");
};

// The calendar tab: one month of events on a Monday-first grid, a day to narrow the list to,
// and only the newest of overlapping month loads applied.
class EventCalendarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "Desember 2026".
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY changed)
    // The grid's weeks (see eventMonthGrid).
    Q_PROPERTY(QVariantList weeks READ weeks NOTIFY changed)
    // Events of the month are loaded (false while the month's first load runs).
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The failure of the last load, shown above what was loaded before; empty when none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // "Semua acara bulan ini" or the selected day in words.
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    // The tiles of the selected day, or of the whole month (see eventCardValue).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
public:
    explicit EventCalendarState(QObject *parent = nullptr);
    ~EventCalendarState() override;

    [[nodiscard]] QString monthTitle() const;
    [[nodiscard]] QVariantList weeks() const;
    [[nodiscard]] bool loaded() const { return m_events != nullptr; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] QDate month() const { return m_month; }
    [[nodiscard]] QDate selected() const { return m_selected; }

    // Loads the shown month; only the newest load's answer counts.
    Q_INVOKABLE void load();
    // The previous (-1) or next (+1) month: the selection and the events go, then it loads.
    Q_INVOKABLE void shift(int step);
    // A tap on a day ("yyyy-MM-dd"): selects it, or clears the selection when it was selected.
    Q_INVOKABLE void tapDay(const QString &key);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> runLoad();

    QDate m_month;
    QDate m_selected;
    std::unique_ptr<QList<EngageEvent>> m_events;
    QString m_error;
    quint64 m_generation = 0;
};

} // namespace velto::engage
