#pragma once

#include "core/json.h"
#include "features/drive/drive_listing_model.h"
#include "features/drive/drive_upload_queue.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::drive {

class DriveApi;

// One answer the view owes the browser (a prompt, a confirmation, a folder, share options): each
// request waits on its own reply, so that one answer reaches exactly one waiting action.
class DriveDialogReply : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void answered(const QVariant &value);
};

// The storage browser: the listing of one scope (workspace or private space) or its trash, the
// open folder path, search and filters, the selection and its bulk actions, the file and folder
// actions, share links and the upload queue. Dialogs are asked of the view through the *Requested
// signals and answered through the answer* invokables.
class DriveScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The storage role allows adding and changing files.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY roleChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY roleChanged)
    // A full load runs and nothing is listed yet: the placeholder shows.
    Q_PROPERTY(bool loading READ loading NOTIFY listingChanged)
    // The friendly text of the last failed full load, empty when none.
    Q_PROPERTY(QString error READ error NOTIFY listingChanged)
    // The listed files as rows of the list view, and the folders then the files as the cards.
    Q_PROPERTY(velto::drive::DriveListingModel *fileModel READ fileModel CONSTANT)
    Q_PROPERTY(velto::drive::DriveListingModel *cardModel READ cardModel CONSTANT)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY listingChanged)
    // The folders of the open folder, as rows for the view.
    Q_PROPERTY(QVariantList childFolders READ childFolders NOTIFY listingChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY listingChanged)
    // "<n> folder · <total> file[ cocok]".
    Q_PROPERTY(QString countLine READ countLine NOTIFY listingChanged)
    // The empty panel of the listing: glyph, title, message, action ("" or "clear"/"upload").
    Q_PROPERTY(QVariantMap emptyPanel READ emptyPanel NOTIFY listingChanged)
    // The open folder path: [{id, name}].
    Q_PROPERTY(QVariantList crumbs READ crumbs NOTIFY listingChanged)
    Q_PROPERTY(bool atHome READ atHome NOTIFY listingChanged)
    Q_PROPERTY(bool grid READ grid WRITE setGrid NOTIFY viewChanged)
    Q_PROPERTY(bool trash READ trash NOTIFY viewChanged)
    Q_PROPERTY(bool isPrivate READ isPrivate NOTIFY viewChanged)
    // The search text as typed.
    Q_PROPERTY(QString query READ query NOTIFY filtersChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY listingChanged)
    Q_PROPERTY(QString category READ category NOTIFY filtersChanged)
    Q_PROPERTY(QString ext READ ext NOTIFY filtersChanged)
    Q_PROPERTY(QString rangeStart READ rangeStart NOTIFY filtersChanged)
    Q_PROPERTY(QString rangeEnd READ rangeEnd NOTIFY filtersChanged)
    Q_PROPERTY(bool recursive READ recursive NOTIFY filtersChanged)
    Q_PROPERTY(int filterCount READ filterCount NOTIFY filtersChanged)
    // The removable chips of the sheet's filters: [{key, label}].
    Q_PROPERTY(QVariantList activeFilters READ activeFilters NOTIFY filtersChanged)
    // The storage strip: loaded, first and second line.
    Q_PROPERTY(bool statsLoaded READ statsLoaded NOTIFY statsChanged)
    Q_PROPERTY(QString statsLine READ statsLine NOTIFY statsChanged)
    Q_PROPERTY(QString statsDetail READ statsDetail NOTIFY statsChanged)
    // Selected file ids as {id: true}.
    Q_PROPERTY(QVariantMap selected READ selected NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    // "Lepas untuk mengunggah ke …" and "Tambah ke …".
    Q_PROPERTY(QString placeName READ placeName NOTIFY listingChanged)
    // The upload queue and its panel.
    Q_PROPERTY(velto::drive::DriveUploadQueue *uploads READ uploads CONSTANT)
    // The status of local text reading under its dialog; empty while none runs.
    Q_PROPERTY(QString ocrStatus READ ocrStatus NOTIFY ocrStatusChanged)

public:
    explicit DriveScreenState(QObject *parent = nullptr);
    ~DriveScreenState() override;

    // The client of screens made by QML: the process one, or the test's.
    static void useApi(DriveApi *api);

    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool isAdmin() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    // Every listed file's row (the models make them as they are shown).
    [[nodiscard]] QVariantList files() const;
    [[nodiscard]] DriveListingModel *fileModel() const { return m_fileModel; }
    [[nodiscard]] DriveListingModel *cardModel() const { return m_cardModel; }
    [[nodiscard]] int fileCount() const { return static_cast<int>(m_files.size()); }
    [[nodiscard]] QVariantList childFolders() const;
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] QVariantMap emptyPanel() const;
    [[nodiscard]] QVariantList crumbs() const;
    [[nodiscard]] bool atHome() const;
    [[nodiscard]] bool grid() const { return m_grid; }
    void setGrid(bool grid);
    [[nodiscard]] bool trash() const { return m_trash; }
    [[nodiscard]] bool isPrivate() const { return m_private; }
    [[nodiscard]] QString query() const { return m_search; }
    [[nodiscard]] QString searchHint() const;
    [[nodiscard]] QString category() const { return m_category; }
    [[nodiscard]] QString ext() const { return m_ext; }
    [[nodiscard]] QString rangeStart() const { return m_rangeStart; }
    [[nodiscard]] QString rangeEnd() const { return m_rangeEnd; }
    [[nodiscard]] bool recursive() const { return m_recursive; }
    [[nodiscard]] int filterCount() const;
    [[nodiscard]] QVariantList activeFilters() const;
    [[nodiscard]] bool statsLoaded() const { return m_stats.has_value(); }
    [[nodiscard]] QString statsLine() const;
    [[nodiscard]] QString statsDetail() const;
    [[nodiscard]] QVariantMap selected() const;
    [[nodiscard]] int selectedCount() const { return static_cast<int>(m_selected.size()); }
    [[nodiscard]] bool allSelected() const;
    [[nodiscard]] QString placeName() const;
    [[nodiscard]] DriveUploadQueue *uploads() const { return m_uploads; }
    [[nodiscard]] QString ocrStatus() const { return m_ocrStatus; }
    // The open folder's id, "/" at the top level.
    [[nodiscard]] QString folderId() const;

    // --- Start, loading and navigation
    // Loads the role, the statistics and the first listing, then opens file (an id) if given.
    Q_INVOKABLE void open(const QString &file);
    // Opens another file id handed to the open browser.
    Q_INVOKABLE void openDeepLink(const QString &file);
    Q_INVOKABLE void reload();
    // Pull to refresh: the statistics at the top level, then a quiet reload.
    Q_INVOKABLE void refresh();
    // The next page (the view asks when its last row shows).
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void openFolder(const QString &id);
    // Cuts the path after index (-1: the top level) and reloads.
    Q_INVOKABLE void goTo(int index);
    Q_INVOKABLE void browseTree();
    Q_INVOKABLE void setScope(bool isPrivate);
    Q_INVOKABLE void toggleTrash();

    // --- Search and filters
    // Each change starts a search 450 ms after the typing pauses.
    Q_INVOKABLE void setQuery(const QString &text);
    Q_INVOKABLE void submitSearch();
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void setCategory(const QString &key);
    // Applies the filter sheet's draft.
    Q_INVOKABLE void applyFilters(const QString &ext, const QString &rangeStart,
                                  const QString &rangeEnd, bool recursive);
    Q_INVOKABLE void removeFilter(const QString &key);
    Q_INVOKABLE void clearFilters();
    // The typed extension as the filter keeps it: letters and digits, lower case.
    Q_INVOKABLE [[nodiscard]] QString cleanExt(const QString &typed) const;
    // The start of a preset of days back from today, "yyyy-MM-dd".
    Q_INVOKABLE [[nodiscard]] QString daysBack(int days) const;
    Q_INVOKABLE [[nodiscard]] QString today() const;
    // "d MMM yyyy – d MMM yyyy" of a range, or "Pilih rentang tanggal".
    Q_INVOKABLE [[nodiscard]] QString rangeLabel(const QString &start, const QString &end) const;

    // --- Selection and bulk actions
    Q_INVOKABLE void toggleSelect(const QString &id);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void bulkTrash();
    Q_INVOKABLE void bulkRestore();
    Q_INVOKABLE void bulkPermanent();
    Q_INVOKABLE void bulkMove();

    // --- Menus and actions
    // The file's sheet: header {title, subtitle, glyph, tone, thumb}, tiles and rows
    // [{key, label, glyph, subtitle, tone}].
    Q_INVOKABLE [[nodiscard]] QVariantMap fileMenu(const QString &id) const;
    Q_INVOKABLE [[nodiscard]] QVariantMap folderMenu(const QString &id) const;
    Q_INVOKABLE void fileAction(const QString &id, const QString &key);
    Q_INVOKABLE void folderAction(const QString &id, const QString &key);
    // Opens a listed file (preview or the office viewer).
    Q_INVOKABLE void openFile(const QString &id);
    // Opens a stored file that another storage screen lists (its file map).
    Q_INVOKABLE void openStoredFile(const QVariantMap &file);
    Q_INVOKABLE void createFolder(const QString &parentId);
    Q_INVOKABLE void toastAction(int action);
    // A page or sheet over the browser closed; changed: the listing is reloaded quietly.
    Q_INVOKABLE void sideClosed(bool changed);
    // "Baru": checks the role, then the view shows its sheet.
    Q_INVOKABLE void newSheet();
    Q_INVOKABLE void newChoice(const QString &key);
    // Files dropped on the browser or picked in a dialog.
    Q_INVOKABLE void uploadPaths(const QStringList &paths);
    Q_INVOKABLE void uploadDirectory(const QString &path);
    Q_INVOKABLE void copyText(const QString &text, const QString &confirmation);
    Q_INVOKABLE void openLink(const QString &address);

    // --- Answers of the view's dialogs (undefined: dismissed)
    Q_INVOKABLE void answerPrompt(const QVariant &text);
    Q_INVOKABLE void answerConfirm(bool yes);
    Q_INVOKABLE void answerFolderTree(const QVariant &id);
    Q_INVOKABLE void answerShare(const QVariant &options);

    // The listed file map of an id; null when not listed.
    [[nodiscard]] const core::Json *fileById(const QString &id) const;
    // The whole folder list of the scope.
    [[nodiscard]] const std::vector<core::Json> &folderList() const { return m_folders; }
    // The last listing request's files of the server, unchanged.
    [[nodiscard]] const std::vector<core::Json> &fileList() const { return m_files; }
    [[nodiscard]] DriveApi &api() const;
    // Runs the silent reload and the statistics after an upload run.
    QCoro::Task<> refreshTask();
    // After a change to the stored files: the storage figures (which count the whole scope, not
    // the open folder) are read again beside the quiet reload of the listing.
    QCoro::Task<> reloadCounted();
    QCoro::Task<> load(bool more = false, bool silent = false);
    // Applies a listing's answer: its files (added after the listed ones for a next page) and the
    // folder list of the scope.
    void showListing(core::Json reply, std::vector<core::Json> folders, bool more);
    // Asks the view for a line of text; nothing when cancelled.
    QCoro::Task<std::optional<QString>> prompt(QString title, QString initial,
                                               QString action = QStringLiteral("Simpan"),
                                               QString hint = {});
    QCoro::Task<bool> confirm(QString title, QString message, QString confirmLabel);
    // Shows a toast; action > 0 adds "actionLabel" whose press comes back through toastAction.
    void showToast(const QString &message, bool bad = false, const QString &actionLabel = {},
                   std::function<void()> action = {});

Q_SIGNALS:
    void roleChanged();
    void listingChanged();
    void viewChanged();
    void filtersChanged();
    void statsChanged();
    void selectionChanged();
    void ocrStatusChanged();
    void toast(const QString &message, bool bad, const QString &actionLabel, int action);
    void promptRequested(const QString &title, const QString &initial, const QString &action,
                         const QString &hint);
    void confirmRequested(const QString &title, const QString &message,
                          const QString &confirmLabel);
    void folderTreeRequested(const QVariantList &folders, const QString &rootLabel,
                             const QString &title, const QString &currentId);
    // The share options sheet for an item; publicAllowed for administrators.
    void shareRequested(const QString &name, bool publicAllowed);
    // The created link: url, emailSent, emailError, shareText, whatsapp, telegram, name.
    void shareReady(const QVariantMap &result);
    // The view opens the preview of a file map.
    void previewRequested(const QVariantMap &file);
    // The view shows the "Baru" sheet.
    void newSheetRequested();
    // The view asks for files (multiple) to upload.
    void filePickRequested();
    // The view shows the details page of a listed file.
    void detailsRequested(const QString &id);
    // The view shows the access sheet of a file or folder.
    void accessRequested(const QString &id, const QString &name, bool folder);
    // The view shows a side screen that is not part of this build yet.
    void unavailableRequested(const QString &title);
    // The storage AI, its questions limited to files (storage file maps; empty: all).
    void aiRequested(const QVariantList &files);
    // The AI's document generation.
    void generateRequested();
    // An office document in the office viewer.
    void officeRequested(const QVariantMap &file);

private:
    QCoro::Task<> init(QString file);
    QCoro::Task<> loadStats();
    QCoro::Task<> openDeepLinkTask(QString file);
    QCoro::Task<> browseTreeTask();
    QCoro::Task<> bulk(QString verb, int operation, QString target = {});
    QCoro::Task<> bulkConfirmed(int operation);
    QCoro::Task<> bulkMoveTask();
    QCoro::Task<> fileActionTask(QString id, QString key);
    QCoro::Task<> folderActionTask(QString id, QString key);
    QCoro::Task<> moveFile(core::Json file);
    QCoro::Task<> shareDialog(QString id, QString name, bool folder);
    QCoro::Task<> ocr(core::Json file);
    QCoro::Task<> createFolderTask(QString parentId);
    QCoro::Task<> pickFiles();
    // A local folder from the platform's folder picker, uploaded whole.
    QCoro::Task<> pickDirectory();
    QCoro::Task<std::optional<QString>> pickFolderFromTree(QString title, QString currentId,
                                                           std::vector<core::Json> folders);
    QVariantMap fileRow(const core::Json &file) const;
    QVariantMap folderRow(const core::Json &folder) const;
    // The rows are made anew (all of them, or only the added page).
    void rebuildRows(bool appended = false);
    // Waits for the view's answer to the request just made; undefined when it never comes.
    QCoro::Task<QVariant> awaitAnswer(QPointer<DriveDialogReply> &pending);
    static void answer(QPointer<DriveDialogReply> &pending, const QVariant &value);
    void setFullState(bool silent);
    void startLoad();
    [[nodiscard]] std::vector<const core::Json *> selectedFiles() const;
    [[nodiscard]] QString rootLabel() const;
    [[nodiscard]] bool ownsFile(const core::Json &file) const;
    [[nodiscard]] bool canModify(const core::Json &file) const;
    [[nodiscard]] bool ownsFolder(const core::Json &folder) const;
    void openFileMap(const core::Json &file);

    std::vector<core::Json> m_files;
    std::vector<core::Json> m_folders;
    std::vector<std::pair<QString, QString>> m_crumbs;
    QVariantList m_folderRows;
    DriveListingModel *m_fileModel = nullptr;
    DriveListingModel *m_cardModel = nullptr;
    std::optional<core::Json> m_stats;
    int m_total = 0;
    bool m_hasMore = false;
    bool m_loading = true;
    bool m_loadingMore = false;
    bool m_grid = false;
    bool m_trash = false;
    bool m_private = false;
    QString m_search;
    QString m_category;
    QString m_ext;
    QString m_rangeStart;
    QString m_rangeEnd;
    bool m_recursive = false;
    QString m_error;
    QSet<QString> m_selected;
    int m_loadSeq = 0;
    std::optional<QString> m_lastDeepLink;
    std::unique_ptr<core::ClockTimer> m_debounce;
    DriveUploadQueue *m_uploads = nullptr;
    QString m_ocrStatus;
    int m_nextAction = 1;
    QHash<int, std::function<void()>> m_actions;
    QPointer<DriveDialogReply> m_prompt;
    QPointer<DriveDialogReply> m_confirm;
    QPointer<DriveDialogReply> m_tree;
    QPointer<DriveDialogReply> m_share;
};

} // namespace velto::drive
