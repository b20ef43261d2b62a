#pragma once

#include "features/chat/expression/sticker_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <utility>
#include <vector>

namespace velto::chat {

// A picked file: its path and the last segment of it.
using PickedFile = std::pair<QString, QString>;

// The extension of a path's last segment in lower case; empty when it has none.
[[nodiscard]] QString stickerExt(const QString &path);
// Picked paths as (path, name) pairs, in the picker's order.
[[nodiscard]] std::vector<PickedFile> pickedStickerPaths(const QStringList &paths);
// Whether the extension is one of the picture types a sticker may be.
[[nodiscard]] bool isStickerPicture(const QString &ext);
// The files that fit: none larger than maxBytes, at most room of them; and the notes saying
// what was left out.
[[nodiscard]] std::pair<std::vector<StickerFile>, QStringList>
filterStickerFiles(const std::vector<StickerFile> &files, qint64 maxBytes, int room);
// The one message after adding files: how many were added, how many failed (with the first
// failure) and the notes; bad when nothing was added.
[[nodiscard]] std::pair<QString, bool> stickerSummary(const StickerAddResult &result,
                                                      const QStringList &notes);
// Loose picked pictures as sticker files: the accepted types sorted by path, PNGs left out when
// there is a WebP.
[[nodiscard]] std::vector<StickerFile> looseStickerFiles(const std::vector<PickedFile> &picked);

// The work behind the user's own packs, shared by the sticker screens: adding picked files to a
// pack with a progress dialog and one summary, renaming and deleting a pack after asking,
// making a new pack, importing a sticker archive into a new pack, and opening the studio and the
// manager. The view answers its form and question requests.
class StickerActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The upload dialog is shown.
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)
    // Done ÷ total of the upload; the text under the bar.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    // A pack is being created or the library is read for an action.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)

public:
    explicit StickerActions(QObject *parent = nullptr);
    ~StickerActions() override;

    [[nodiscard]] bool uploading() const { return m_uploading; }
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] bool busy() const { return m_busy; }

    // A pack menu's entry ("studio", "files", "edit", "delete") for the pack with this id.
    Q_INVOKABLE void packAction(const QString &action, const QString &packId);
    // Asks for a name and makes a new pack of the user's.
    Q_INVOKABLE void newPack();
    // Imports a picked sticker archive or loose pictures into a new pack.
    Q_INVOKABLE void importStickers();
    // Asks where the photo comes from ("gallery" or "camera") and opens the studio with it.
    Q_INVOKABLE void openStudio(const QString &source, const QString &packId);
    Q_INVOKABLE void openManager();
    // Opens one pack's page.
    Q_INVOKABLE void openPack(const QString &packId);
    // Closes the page shown.
    Q_INVOKABLE void closePage();
    // The view's answers to formRequested and confirmRequested.
    Q_INVOKABLE void answerForm(bool ok, const QString &name, const QString &publisher,
                                bool shared);
    Q_INVOKABLE void answerConfirm(bool yes);

    QCoro::Task<> addFilesToPack(QString packId);
    // The pack limit first, then the pack form, then the new pack.
    QCoro::Task<> makePack();
    QCoro::Task<> importFiles();
    // Uploads the files into the pack with the progress dialog; a failure as a whole becomes a
    // result with that one failure.
    QCoro::Task<StickerAddResult> uploadWithProgress(QString packId,
                                                     std::vector<StickerFile> files);

Q_SIGNALS:
    void changed();
    // {title, name, publisher, shared, canShare, note, action}: the pack form to show.
    void formRequested(const QVariantMap &form);
    void formAnswered(bool ok);
    // A question with "Batal" and "Hapus".
    void confirmRequested(const QString &title, const QString &message);
    void confirmAnswered(bool yes);
    // The pack shown was deleted.
    void packDeleted();

private:
    struct Form
    {
        QString name;
        QString publisher;
        bool shared = false;
    };
    QCoro::Task<std::optional<Form>> askForm(QVariantMap form);
    // The view's yes or no to a question; no at once while another question is open.
    QCoro::Task<bool> askConfirm(QString title, QString message);
    QCoro::Task<> runAction(QString action, QString packId);
    QCoro::Task<> studio(QString source, QString packId);
    void report(const StickerAddResult &result, const QStringList &notes);

    bool m_uploading = false;
    int m_done = 0;
    int m_total = 0;
    bool m_busy = false;
    Form m_form;
    // A form or a question is open: one answer can only be for one of them, so a second action
    // that would ask stops instead of waiting beside the first.
    bool m_asking = false;
};

} // namespace velto::chat
