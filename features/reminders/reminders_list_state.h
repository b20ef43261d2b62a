#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::reminders {

// The reminders list: the open reminders and bills by urgency (or the done ones), the filter,
// the bills summary, and completing with its undo.
class RemindersListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The store has loaded.
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    // The filter: 0 all, 1 bills, 2 plain reminders, 3 done.
    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY changed)
    // The sections shown: [{title, danger, count, tiles}].
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The summary card over all open reminders.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    // Changes not yet on the server, and whether the last sync got no answer.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY changed)
    Q_PROPERTY(bool offline READ isOffline NOTIFY changed)
    // The line under the filter while offline or with changes waiting, else empty.
    Q_PROPERTY(QString syncText READ syncText NOTIFY changed)
    // The empty state of the segment: {glyph, title, message, action, actionGlyph, kind}.
    Q_PROPERTY(QVariantMap empty READ empty NOTIFY changed)

public:
    explicit RemindersListState(QObject *parent = nullptr);

    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] int segment() const { return m_segment; }
    void setSegment(int segment);
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QVariantMap summary() const;
    [[nodiscard]] int pendingCount() const;
    [[nodiscard]] bool isSyncing() const;
    [[nodiscard]] bool isOffline() const;
    [[nodiscard]] QString syncText() const;
    [[nodiscard]] QVariantMap empty() const;

    // Loads the store (and keeps the notifications planned from it); then opens what the
    // location's "new", "kind" or "id" asks for (editRequested).
    Q_INVOKABLE void start(const QString &location = {});
    // Syncs the whole store again (pull down).
    Q_INVOKABLE void refresh();
    // Marks the reminder done (a repeating one moves on); doneShown carries the toast.
    Q_INVOKABLE void done(const QString &id);
    // Takes back the last completion of the reminder as the store holds it now; nothing when it
    // was deleted meanwhile.
    Q_INVOKABLE void undo(const QString &id);

Q_SIGNALS:
    void changed();
    // After a completion: the toast's text and the reminder to undo.
    void doneShown(const QString &text, const QString &id);
    // A completion or its undo that the device's storage refused: the error toast's text.
    void failed(const QString &text);
    // The editor for the stored reminder with the id, or for a new one of kind (id empty).
    void editRequested(const QString &id, const QString &kind);

private:
    QCoro::Task<> runStart(QString location);

    int m_segment = 0;
};

} // namespace velto::reminders
