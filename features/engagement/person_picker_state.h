#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::engage {

// The colleague sheet's search: typing waits 300 ms for a pause, and only the answer of the
// newest search counts, whatever order the answers arrive in.
class PersonPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Ids never listed (already chosen, the user).
    Q_PROPERTY(QStringList exclude MEMBER m_exclude NOTIFY changed)
    // "loading", "error", "empty" or "data".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The people found minus the excluded ones, as person maps.
    Q_PROPERTY(QVariantList people READ people NOTIFY changed)
public:
    static constexpr int kDebounceMs = 300;

    explicit PersonPickerState(QObject *parent = nullptr);

    [[nodiscard]] QString view() const;
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList people() const;
    [[nodiscard]] int requests() const { return m_counter; }

    // The first search, with an empty text.
    Q_INVOKABLE void start();
    // The field's text changed.
    Q_INVOKABLE void setQuery(const QString &text);
    // Searches the current text now (the retry of the error note).
    Q_INVOKABLE void searchNow();

Q_SIGNALS:
    void changed();

private:
    void search(const QString &text);

    QStringList m_exclude;
    QString m_query;
    QTimer m_debounce;
    int m_counter = 0;
    bool m_answered = false;
    QVariantList m_people;
    QString m_error;
};

} // namespace velto::engage
