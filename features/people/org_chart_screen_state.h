#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>

namespace velto::people {

class PeopleDirectory;

// The department chart: the internal, active people grouped by department, each card with its
// head and member count, opening to list them. Recomputed from the shared directory on every
// change; only the set of open cards is the screen's own.
class OrgChartScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The department asked for: shown first and open.
    Q_PROPERTY(QString requested READ requested WRITE setRequested NOTIFY changed)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // "<n> karyawan internal · <m> departemen".
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    // The heads do not come from the Center's HR records: a note says so.
    Q_PROPERTY(bool centerNote READ hasCenterNote NOTIFY changed)
    // No department and nobody without one.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    // The cards: [{key, name, description, line, open, head, members, stack, more}].
    Q_PROPERTY(QVariantList nodes READ nodes NOTIFY changed)
    // The keys of the open cards. A toggle changes only these (and the cards' "open" in place), so
    // the cards stay the same items and can slide open.
    Q_PROPERTY(QStringList openKeys READ openKeys NOTIFY openChanged)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)

public:
    enum class Phase { Loading, Failed, Ready };
    Q_ENUM(Phase)

    explicit OrgChartScreenState(QObject *parent = nullptr);
    ~OrgChartScreenState() override;

    [[nodiscard]] QString requested() const { return m_requested; }
    void setRequested(const QString &name);
    [[nodiscard]] Phase phase() const;
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] QString headerLine() const { return m_headerLine; }
    [[nodiscard]] bool hasCenterNote() const;
    [[nodiscard]] bool isEmpty() const { return m_empty; }
    [[nodiscard]] QVariantList nodes() const { return m_nodes; }
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    [[nodiscard]] QStringList openKeys() const;

    // Opens or closes a card by its key.
    Q_INVOKABLE void toggle(const QString &key);
    Q_INVOKABLE void openPerson(const QString &id);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void changed();
    void openChanged();

private:
    void rebuild();

    QString m_requested;
    QSet<QString> m_open;
    bool m_openSeeded = false;
    std::shared_ptr<const PeopleDirectory> m_directory;
    QString m_headerLine;
    bool m_empty = false;
    QVariantList m_nodes;
    bool m_refreshing = false;
};

} // namespace velto::people
