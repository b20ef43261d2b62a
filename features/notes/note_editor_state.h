#pragma once

#include "features/notes/note.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::core {
class ClockTimer;
class VovOda;
} // namespace velto::core

namespace velto::notes {

// The note being edited: its texts saved while the user types, its images uploaded and removed,
// and the switch between writing and reading.
class NoteEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The note's id.
    Q_PROPERTY(QString noteId READ noteId NOTIFY changed)
    // The title and body as typed.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString body READ body WRITE setBody NOTIFY changed)
    // The note's colour key and image ids (the server's list, in order).
    Q_PROPERTY(QString color READ color NOTIFY changed)
    Q_PROPERTY(QStringList images READ images NOTIFY changed)
    // Opened for a note the store has not loaded yet: nothing is saved until it is filled in.
    Q_PROPERTY(bool waitingForLoad READ isWaitingForLoad NOTIFY changed)
    // An image is on its way to the server.
    Q_PROPERTY(bool uploading READ isUploading NOTIFY changed)
    // The body is being written (else it is shown for reading).
    Q_PROPERTY(bool editing READ isEditing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(bool pinned READ isPinned NOTIFY changed)
    Q_PROPERTY(bool archived READ isArchived NOTIFY changed)
    Q_PROPERTY(QStringList labels READ labels NOTIFY changed)
    // The note asked for is not in the loaded store (deleted elsewhere).
    Q_PROPERTY(bool notFound READ isNotFound NOTIFY changed)
    // "Diubah 2 Mar 2026 · 09.00", with " · menunggu sinkron" while the store still has a change
    // of this note to send.
    Q_PROPERTY(QString footer READ footer NOTIFY footerChanged)
    // The label row of the more sheet: the labels, or its invitation.
    Q_PROPERTY(QString labelsSubtitle READ labelsSubtitle NOTIFY changed)
    // The chat is offered for sharing (else the text is copied).
    Q_PROPERTY(bool chatAvailable READ isChatAvailable NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kSaveDelay{500};
    // The next try after the device's storage refused a save.
    static constexpr std::chrono::milliseconds kRetryDelay{3000};

    explicit NoteEditorState(QObject *parent = nullptr);
    ~NoteEditorState() override;

    [[nodiscard]] QString noteId() const { return m_note.id; }
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString body() const { return m_body; }
    void setBody(const QString &body);
    [[nodiscard]] QString color() const { return m_note.color; }
    [[nodiscard]] QStringList images() const { return m_note.images; }
    [[nodiscard]] bool isWaitingForLoad() const { return m_waitingForLoad; }
    [[nodiscard]] bool isUploading() const { return m_uploading; }
    [[nodiscard]] bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    [[nodiscard]] bool isPinned() const { return m_note.pinned; }
    [[nodiscard]] bool isArchived() const { return m_note.archived; }
    [[nodiscard]] QStringList labels() const { return m_note.labels; }
    [[nodiscard]] bool isNotFound() const;
    [[nodiscard]] QString footer() const;
    [[nodiscard]] QString labelsSubtitle() const;
    [[nodiscard]] static bool isChatAvailable();
    [[nodiscard]] const Note &note() const { return m_note; }

    // Opens a stored note by id, waiting for the store when it has not loaded it yet.
    Q_INVOKABLE void open(const QString &id);
    // Starts a new note, with the label when given and as a checklist when asked.
    Q_INVOKABLE void openNew(const QString &label = {}, bool checklist = false);
    // Saves what was typed when it differs from the stored note (a new note only once it holds
    // something).
    Q_INVOKABLE void flush();
    // "Selesai": saves and shows the body for reading.
    Q_INVOKABLE void finish();
    // A checklist item ticked in the reading view: the new body, saved at once.
    Q_INVOKABLE void tick(const QString &body);
    // Attaches a picture from "camera" or "gallery": the note is synced first, then the picture
    // uploaded; a failure comes as toast.
    Q_INVOKABLE void pickImage(const QString &source);
    // Pin, colour, labels and archive: stored at once, stamped now. toggleArchive() answers
    // whether the note is archived now.
    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void setColor(const QString &color);
    Q_INVOKABLE void setLabels(const QStringList &labels);
    Q_INVOKABLE bool toggleArchive();
    // Deletes the note; nothing is saved afterwards. False (and a toast) when the device refused
    // the deletion: the note stays, and so does the editor.
    Q_INVOKABLE bool deleteNote();
    // The label sheet's choices: every label, the most used first, then this note's others.
    Q_INVOKABLE QStringList labelChoices() const;
    // The note as it is typed, as plain text for sharing (after saving it).
    Q_INVOKABLE QString shareText();
    // Deletes one of the note's images on the server.
    Q_INVOKABLE void removeImage(const QString &imageId);
    // The picture of one of the note's images through the image provider (bearer for the API).
    Q_INVOKABLE QString imageSource(const QString &imageId) const;

    // The client the editor talks through (the process client unless set; tests).
    static void setClient(core::VovOda *client);

    // Equal length and equal elements at every position.
    [[nodiscard]] static bool listEq(const QStringList &a, const QStringList &b);

Q_SIGNALS:
    void changed();
    void footerChanged();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> runPickImage(QString source);
    QCoro::Task<> runRemoveImage(QString imageId);
    void adopt(const Note &server);
    void update(const Note &note);
    bool store(const Note &note);
    void fillFromStore();

    Note m_note;
    QString m_title;
    QString m_body;
    bool m_waitingForLoad = false;
    bool m_uploading = false;
    bool m_editing = true;
    bool m_deleted = false;
    // The last save was refused by the device's storage: the next flush stores again.
    bool m_unsaved = false;
    std::unique_ptr<core::ClockTimer> m_saveTimer;
};

} // namespace velto::notes
