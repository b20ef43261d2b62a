#pragma once

#include "core/platform/saf.h"
#include "features/chat/expression/sticker_api.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <utility>
#include <vector>

namespace velto::chat {

// One WebP sticker found by a scan: the local file that holds it (a shared file itself, or a
// copy in the screen's scratch folder), its name (ending in ".webp"), the SHA-1 of its bytes
// (empty for a duplicate of an earlier one of the same scan), its size, modification time and
// whether it is animated, and whether it was imported before.
struct WaCandidate
{
    QString path;
    QString name;
    QString hash;
    qint64 size = 0;
    qint64 modified = 0;
    bool animated = false;
    bool imported = false;
};

// Makes the candidate of one file's bytes: none when they are no WebP sticker; a duplicate of
// a digest in seen gives a candidate with an empty hash. Without existingPath the bytes are
// copied into dir as "<four-digit index>-<sanitised name>".
QCoro::Task<std::optional<WaCandidate>> waCandidate(QByteArray bytes, QString name, qint64 modified,
                                                    QString dir, int index, QSet<QString> *seen,
                                                    QSet<QString> known, QString existingPath);

// Whether the folder is one the import made for its copies: named "wa-stiker-<ms>" and inside
// the program's cache folder. Nothing else is ever removed at close.
[[nodiscard]] bool waIsScratchFolder(const QString &path);

// The digests to store after an import: the known ones followed by the new ones, in order,
// without repeats, cut to the newest 4,000.
[[nodiscard]] QStringList waStoredHashes(const QStringList &known, const QStringList &added);

// The screen that brings WebP stickers into the user's own packs: from files shared into the
// program, or from a folder the user picked once and later only re-reads. It recognises stickers
// imported before by their digest, lets the user choose, and fills the chosen pack and as many
// new ones as the per-pack limit needs.
class WaStickerImportState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The shared files, set before start(); empty: the screen works from a folder.
    Q_PROPERTY(QStringList sharedFiles READ sharedFiles WRITE setSharedFiles NOTIFY changed)
    Q_PROPERTY(bool shared READ shared NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool scanning READ scanning NOTIFY changed)
    Q_PROPERTY(bool importing READ importing NOTIFY changed)
    Q_PROPERTY(bool hasFolder READ hasFolder NOTIFY changed)
    // Done ÷ total of the upload while importing, else of the scan; negative: indeterminate.
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The header's title and subtitle over the grid.
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString subheading READ subheading NOTIFY changed)
    Q_PROPERTY(int candidateCount READ candidateCount NOTIFY changed)
    Q_PROPERTY(int importedCount READ importedCount NOTIFY changed)
    Q_PROPERTY(bool hideImported READ hideImported WRITE setHideImported NOTIFY changed)
    // The candidates shown: [{path, hash, animated, imported}], in scan order.
    Q_PROPERTY(QVariantList visible READ visible NOTIFY visibleChanged)
    // Counts up with every change of the selection, for the tiles' bindings.
    Q_PROPERTY(int selection READ selectionRevision NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)
    // The import button's text.
    Q_PROPERTY(QString importLabel READ importLabel NOTIFY selectionChanged)
    // At least one sticker went into a pack on this screen.
    Q_PROPERTY(bool changedAny READ changedAny NOTIFY changed)

public:
    explicit WaStickerImportState(QObject *parent = nullptr);
    ~WaStickerImportState() override;

    [[nodiscard]] const QStringList &sharedFiles() const { return m_sharedFiles; }
    void setSharedFiles(const QStringList &files);
    [[nodiscard]] bool shared() const { return !m_sharedFiles.isEmpty(); }
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] bool scanning() const { return m_scanning; }
    [[nodiscard]] bool importing() const { return m_importing; }
    [[nodiscard]] bool hasFolder() const { return !m_treeUri.isEmpty(); }
    [[nodiscard]] double progress() const;
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString subheading() const;
    [[nodiscard]] int candidateCount() const { return static_cast<int>(m_candidates.size()); }
    [[nodiscard]] int importedCount() const;
    [[nodiscard]] bool hideImported() const { return m_hideImported; }
    void setHideImported(bool hide);
    [[nodiscard]] QVariantList visible() const;
    [[nodiscard]] int selectionRevision() const { return m_selectionRevision; }
    [[nodiscard]] int selectedCount() const { return static_cast<int>(m_selected.size()); }
    [[nodiscard]] bool allSelected() const;
    [[nodiscard]] QString importLabel() const;
    [[nodiscard]] bool changedAny() const { return m_changed; }
    [[nodiscard]] const std::vector<WaCandidate> &candidates() const { return m_candidates; }
    [[nodiscard]] const QSet<QString> &selected() const { return m_selected; }
    [[nodiscard]] int skipped() const { return m_skipped; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void sync();
    Q_INVOKABLE void forget();
    // Picks a folder for the messaging app ("whatsapp" or "w4b") and scans it.
    Q_INVOKABLE void pick(const QString &waApp);
    Q_INVOKABLE bool isSelected(const QString &hash) const { return m_selected.contains(hash); }
    Q_INVOKABLE void toggle(const QString &hash);
    // Selects every shown candidate, or takes them all out of the selection when all are in.
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void importSelected();
    // The view's answer to targetRequested: a pack id, "__new__", or empty when dismissed.
    Q_INVOKABLE void answerTarget(const QString &target);
    // Deletes the scratch folder; the shared files are left alone.
    Q_INVOKABLE void close();

    QCoro::Task<> init();
    QCoro::Task<> runSync();
    void forgetFolder(bool silent);
    QCoro::Task<> scanEntries(core::SafFolder listing);
    QCoro::Task<> scanShared(QStringList paths);
    QCoro::Task<> runPick(QString waApp);
    QCoro::Task<> runImport();

Q_SIGNALS:
    void changed();
    void visibleChanged();
    void selectionChanged();
    // {title, rows: [{id, name, subtitle, tray}], note}: the pack chooser to show.
    void targetRequested(const QVariantMap &request);
    void targetAnswered(const QString &target);
    // A shared-files import went through whole: the screen closes.
    void finished();

private:
    QCoro::Task<> loadLibrary();
    QCoro::Task<QString> scratch();
    QCoro::Task<std::optional<QString>> chooseTarget(StickerApi::Library library, int count);
    void finishScan(std::vector<WaCandidate> candidates, int skipped);
    [[nodiscard]] qint64 maxBytes() const;
    void setScanProgress(int done, int total);
    void changeSelection();

    QStringList m_sharedFiles;
    StickerApi::Library m_library;
    QString m_treeUri;
    QString m_folderName;
    QSet<QString> m_knownHashes;
    QStringList m_knownOrder;
    std::vector<WaCandidate> m_candidates;
    QSet<QString> m_selected;
    bool m_hideImported = true;
    bool m_scanning = false;
    std::optional<std::pair<int, int>> m_scanProgress;
    bool m_importing = false;
    std::optional<std::pair<int, int>> m_uploadProgress;
    int m_skipped = 0;
    bool m_truncated = false;
    QString m_error;
    bool m_ready = false;
    bool m_started = false;
    QString m_scratchDir;
    int m_scanGen = 0;
    bool m_changed = false;
    int m_selectionRevision = 0;
};

} // namespace velto::chat
