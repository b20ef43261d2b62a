#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

#include <utility>
#include <vector>

namespace velto::notes {

class Note;
class NoteColumnModel;

// What a note card shows of a note, for QML.
[[nodiscard]] QVariantMap noteCard(const Note &note, bool pending, const QString &imageSource);
// Every label of the stored notes (archived ones too), the most used first.
[[nodiscard]] QStringList noteLabels();
// The stored notes that are (not) archived: pinned first, then the most recently updated.
[[nodiscard]] std::vector<Note> listedNotes(bool archived);
// Whether the notes list shows a note for a search (trimmed) and a label filter (empty: none).
[[nodiscard]] bool matchesNote(const Note &note, const QString &query, const QString &label);
// A card's estimated height: 60, 20 for each body line (8 at the most), 110 with a picture and 26
// with labels.
[[nodiscard]] int estimatedHeight(const Note &note);
// The two columns of a masonry of notes (indices into notes, in order), placed by an estimated
// height: each goes to the left unless the left column is already taller.
[[nodiscard]] std::pair<std::vector<int>, std::vector<int>> masonry(const std::vector<Note> &notes);

// The notes list: the search, the label filter, the active or archived view, the notes in two
// columns with the pinned ones first, and the quick actions of a card.
class NotesScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("features/notes/note_column_model.h")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    // The label shown alone, or empty for every note.
    Q_PROPERTY(QString labelFilter READ labelFilter WRITE setLabelFilter NOTIFY changed)
    // The archived notes are shown (else the active ones).
    Q_PROPERTY(bool archived READ isArchived WRITE setArchived NOTIFY changed)
    // The page's title.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Every label, the most used first.
    Q_PROPERTY(QStringList labels READ labels NOTIFY changed)
    // The cards of the pinned and the other notes, each as [left column, right column].
    Q_PROPERTY(QVariantList pinned READ pinned NOTIFY changed)
    Q_PROPERTY(QVariantList others READ others NOTIFY changed)
    // The same columns as models, which the view draws from: a change makes again only the cards
    // that differ.
    Q_PROPERTY(velto::notes::NoteColumnModel *pinnedLeft READ pinnedLeft CONSTANT)
    Q_PROPERTY(velto::notes::NoteColumnModel *pinnedRight READ pinnedRight CONSTANT)
    Q_PROPERTY(velto::notes::NoteColumnModel *othersLeft READ othersLeft CONSTANT)
    Q_PROPERTY(velto::notes::NoteColumnModel *othersRight READ othersRight CONSTANT)
    // Whether the sections have cards (the "LAINNYA" heading shows only under pinned ones).
    Q_PROPERTY(bool hasPinned READ hasPinned NOTIFY changed)
    Q_PROPERTY(bool hasOthers READ hasOthers NOTIFY changed)
    // The empty state when no note is listed: {glyph, title, message, action, kind}.
    Q_PROPERTY(QVariantMap empty READ empty NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY changed)
    Q_PROPERTY(bool offline READ isOffline NOTIFY changed)
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY changed)
    // More notes are listed than drawn yet (they are drawn as the list is scrolled down).
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)

public:
    // The cards drawn at first and added with each step down the list.
    static constexpr int kCardsStep = 60;

    explicit NotesScreenState(QObject *parent = nullptr);
    ~NotesScreenState() override;

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &text);
    [[nodiscard]] QString labelFilter() const { return m_label; }
    void setLabelFilter(const QString &label);
    [[nodiscard]] bool isArchived() const { return m_archived; }
    void setArchived(bool archived);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList labels() const { return m_labels; }
    [[nodiscard]] QVariantList pinned() const { return m_pinned; }
    [[nodiscard]] QVariantList others() const { return m_others; }
    [[nodiscard]] NoteColumnModel *pinnedLeft() const { return m_columns[0].get(); }
    [[nodiscard]] NoteColumnModel *pinnedRight() const { return m_columns[1].get(); }
    [[nodiscard]] NoteColumnModel *othersLeft() const { return m_columns[2].get(); }
    [[nodiscard]] NoteColumnModel *othersRight() const { return m_columns[3].get(); }
    [[nodiscard]] bool hasPinned() const { return !m_pinned.isEmpty(); }
    [[nodiscard]] bool hasOthers() const { return !m_others.isEmpty(); }
    [[nodiscard]] QVariantMap empty() const;
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] int pendingCount() const;
    [[nodiscard]] bool isOffline() const;
    [[nodiscard]] bool isSyncing() const;
    [[nodiscard]] bool hasMore() const { return m_hasMore; }

    // Takes the route's "label" as the filter and loads the store (and syncs it).
    Q_INVOKABLE void start(const QString &location = {});
    // The list was scrolled near its end: the next cards are drawn.
    Q_INVOKABLE void showMore();
    // Syncs the whole store again (pull down).
    Q_INVOKABLE void refresh();
    // A label chip: filters by it, or shows every note when it was the filter.
    Q_INVOKABLE void pickLabel(const QString &label);
    // Where "Catatan baru" leads: "/notes/new", with the filter as its label.
    Q_INVOKABLE QString newNoteRoute() const;
    // The quick actions of a card; each stores the note stamped now. One the device refuses is
    // not made, and failed() tells of it; remove() answers whether the note is gone.
    Q_INVOKABLE void setColor(const QString &id, const QString &color);
    Q_INVOKABLE void togglePin(const QString &id);
    Q_INVOKABLE void toggleArchive(const QString &id);
    Q_INVOKABLE bool remove(const QString &id);
    // The quick-action sheet of a card: {title, color, pinned, archived}.
    Q_INVOKABLE QVariantMap actionsFor(const QString &id) const;

Q_SIGNALS:
    void changed();
    void failed(const QString &text);

private:
    void rebuild();
    void putOrSay(const Note &note);

    QString m_query;
    QString m_label;
    bool m_archived = false;
    QStringList m_labels;
    QVariantList m_pinned;
    QVariantList m_others;
    // Each column's cards' estimated tops, then the column's estimated height.
    QList<int> m_tops[4];
    std::unique_ptr<NoteColumnModel> m_columns[4];
    int m_shown = kCardsStep;
    bool m_hasMore = false;
};

} // namespace velto::notes
