#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi::manage {

class ManageMeta;

// The attendance management screen: the access meta it hands to every tab, the pending count on
// the review tab, and the tab the route asked for.
class ManageScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/absensi/manage/manage_meta.h")
    // The access meta; null until the first successful load, then replaced by each later one.
    Q_PROPERTY(velto::absensi::manage::ManageMeta *meta READ meta NOTIFY metaChanged)
    // The text of the last meta failure ("" when none).
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // Exceptions waiting for review, shown on the "Tinjauan" tab.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    // The subtitle: "Admin Diradiv · <name>" or "Projek Leader · <name>".
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY metaChanged)

public:
    explicit ManageScreenState(QObject *parent = nullptr);
    ~ManageScreenState() override;

    [[nodiscard]] ManageMeta *meta() const { return m_meta; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] int pendingCount() const { return m_pending; }
    [[nodiscard]] QString subtitle() const;

    // Loads the meta (start, the retry, and the employees and master tabs after a change).
    Q_INVOKABLE void loadMeta();
    // The review tab's count after each page it loaded.
    Q_INVOKABLE void setPendingCount(int count);
    // The tab a route's "tab" value opens: its label without regard to case, else 0.
    Q_INVOKABLE static int tabIndexFor(const QString &tab);

Q_SIGNALS:
    void metaChanged();
    void errorChanged();
    void pendingCountChanged();

private:
    QCoro::Task<> fetchMeta();
    QCoro::Task<> fetchPending();

    QPointer<ManageMeta> m_meta;
    QString m_error;
    int m_pending = 0;
};

} // namespace velto::absensi::manage
