#pragma once

#include "core/json.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::notes {

class Note;

// What a note card shows of a note, for QML.
[[nodiscard]] QVariantMap noteCard(const Note &note, bool pending, const QString &imageSource);

// The notes store as the notes screen's parts read it: the cards of the notes shown and the
// store's sync state.
class NotesCards final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The cards of the notes that are not archived, pinned first, then the newest.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)
    Q_PROPERTY(bool offline READ isOffline NOTIFY changed)
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY changed)

public:
    static NotesCards &instance();
    static NotesCards *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] QVariantList cards() const;
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] int pendingCount() const;
    [[nodiscard]] bool isOffline() const;
    [[nodiscard]] bool isSyncing() const;

    // Loads the store (and syncs it).
    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();

private:
    NotesCards();
};

} // namespace velto::notes
