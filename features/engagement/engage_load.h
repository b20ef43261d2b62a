#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>

namespace velto::engage {

struct EngageContext;

// What a screen's body shows for the value it cannot do without: "data" once it has it, "error"
// after a failure while it has none, else "loading".
[[nodiscard]] QString loadView(bool loaded, const QString &error);

// Loads the engagement context (audiences, templates, rights) into a form that holds it in
// context and its failure in error, both members of owner: a success replaces the context,
// clears the failure and runs loaded; a failure keeps its text. changed runs after either.
// Nothing is touched once the owner is gone.
void loadFormContext(QObject *owner, std::unique_ptr<EngageContext> &context, QString &error,
                     std::function<void()> loaded, std::function<void()> changed, const char *what);

// The loader of every engagement screen that loads one value and shows it: the value stays until
// a newer one replaces it, a failure is kept beside it, and only the newest of overlapping loads
// counts (an older answer that arrives last is dropped).
class EngageLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A base of the engagement screen states.")
    // The loaded value for the view; invalid until the first success.
    Q_PROPERTY(QVariant data READ data NOTIFY loadChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY loadChanged)
    // The failure of the last load, shown while nothing is loaded; empty after a success.
    Q_PROPERTY(QString error READ error NOTIFY loadChanged)
    // "loading", "error" or "data", what the body shows.
    Q_PROPERTY(QString view READ view NOTIFY loadChanged)
public:
    explicit EngageLoader(QObject *parent = nullptr);

    [[nodiscard]] QVariant data() const { return m_data; }
    [[nodiscard]] bool hasData() const { return m_data.isValid(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString view() const;

    // Loads again; the shown value and a shown failure stay until the answer arrives.
    Q_INVOKABLE void reload();
    // Clears the failure (back to the skeleton) and loads again.
    Q_INVOKABLE void retry();
    // Awaitable load, for pulls that wait for the end.
    QCoro::Task<> load();

Q_SIGNALS:
    void loadChanged();

protected:
    // The value for the view; throws what the request throws.
    virtual QCoro::Task<QVariant> fetch() = 0;
    // After each successful load; may throw.
    virtual void onLoaded() {}
    // Replaces the value shown (a change applied in place).
    void setData(const QVariant &value);

private:
    QVariant m_data;
    QString m_error;
    quint64 m_generation = 0;
};

} // namespace velto::engage
