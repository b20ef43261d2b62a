#pragma once

#include "features/engagement/engage_load.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace velto::engage {

// "05-17" as "17 Mei"; "—" for none or a text shorter than five characters.
[[nodiscard]] QString monthDayLabel(const QString &text);

// The engagement privacy settings. Each change shows at once and is saved with a one-key patch;
// saves run one after another, and a failed save takes back only its own key.
class EngageSettingsState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
public:
    explicit EngageSettingsState(QObject *parent = nullptr);
    ~EngageSettingsState() override;

    [[nodiscard]] bool saving() const { return !m_pending.isEmpty(); }

    Q_INVOKABLE void setLeaderboardShown(bool shown);
    Q_INVOKABLE void setCelebrated(bool celebrated);
    // A birthday from the dialog ("MM-DD").
    Q_INVOKABLE void setBirthday(const QString &monthDay);
    Q_INVOKABLE void clearBirthday();
    // The dialog's start: {month, day} from the stored birthday, 1 and 1 otherwise.
    Q_INVOKABLE [[nodiscard]] QVariantMap birthdayStart() const;
    // The days of a month (February 29).
    Q_INVOKABLE [[nodiscard]] static int daysIn(int month);
    // "MM-DD" with the day clamped to the month.
    Q_INVOKABLE [[nodiscard]] static QString monthDay(int month, int day);

Q_SIGNALS:
    void savingChanged();
    void toast(const QString &message, bool bad);

protected:
    QCoro::Task<QVariant> fetch() override;

private:
    struct Change
    {
        QString key;
        QVariant value;
    };
    void change(const QString &key, const QVariant &value);
    void show();
    [[nodiscard]] QVariantMap shownMap() const;
    QCoro::Task<> drain();

    QVariantMap m_confirmed; // the server's last word: {leaderboardOptOut, ..., birthday, source}
    QList<Change> m_pending;
    bool m_draining = false;
};

} // namespace velto::engage
