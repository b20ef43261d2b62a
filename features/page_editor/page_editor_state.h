#pragma once

#include "core/json.h"
#include "features/editor/pdf_engine_async.h"
#include "features/page_editor/edit_history.h"
#include "features/page_editor/page_editor_model.h"
#include "features/page_editor/page_plan.h"

#include <nlohmann/json.hpp>

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::page_editor {

// The user cancelled the password prompt of a locked PDF.
class PdfPasswordCancelled : public std::runtime_error
{
public:
    PdfPasswordCancelled();
};

// Whether a finished file may be opened with the system's program: PDF and ZIP only, never a
// file the server named as something else.
[[nodiscard]] bool pageOutputOpens(const QString &name);

// One finished output file of the page editor.
struct PageOut
{
    QString path;
    QString name;
    int pageCount = 0;
};

// The page editor: the pages of one PDF (and of the PDFs and pictures added to it) as a grid
// that the user selects, reorders, turns, deletes, duplicates, cuts into files and undoes, and
// finally writes as one or several new PDFs, on the server or on the device.
class PageEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The grid's tiles, one per page in output order.
    Q_PROPERTY(QObject *tiles READ tiles CONSTANT)
    // The working mode: 0 organise, 1 split, 2 extract.
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY changed)
    // The top bar's title and second line.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The PDF is being opened; why it could not be ("password", "broken" or "").
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    // A long operation runs: its status line and upload progress (below 0: none).
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString busyLabel READ busyLabel NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The number of selected pages, and whether the selection shows in the bars.
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(bool selecting READ selecting NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY changed)
    // How the split cuts: 0 at cut marks, 1 every N pages, 2 typed ranges; N; the range error.
    Q_PROPERTY(int splitMode READ splitMode WRITE setSplitMode NOTIFY changed)
    Q_PROPERTY(int every READ every NOTIFY changed)
    Q_PROPERTY(QString rangeError READ rangeError NOTIFY changed)
    Q_PROPERTY(int cutCount READ cutCount NOTIFY changed)
    // A mouse is in use: the hint speaks of clicks and drags start at once.
    Q_PROPERTY(bool pointerMode READ pointerMode WRITE setPointerMode NOTIFY changed)
    // The texts of the band above the grid and of the bottom bar.
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(bool summaryBad READ summaryBad NOTIFY changed)
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
    Q_PROPERTY(bool mainEnabled READ mainEnabled NOTIFY changed)
    // The output-file chips of a split: {label, color}.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    // The page being dragged, and whether the drag carries the whole selection.
    Q_PROPERTY(QString dragId READ dragId NOTIFY changed)
    Q_PROPERTY(bool blockDrag READ blockDrag NOTIFY changed)
    // The finished files of the last build: {name, pages, saved}.
    Q_PROPERTY(QVariantList outputs READ outputs NOTIFY outputsChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY outputsChanged)

public:
    enum Mode { Organize = 0, Split = 1, Extract = 2 };

    explicit PageEditorState(QObject *parent = nullptr);
    ~PageEditorState() override;

    // How a PDF tool opens the editor: {mode, hint}; empty for a tool the editor does not serve.
    Q_INVOKABLE static QVariantMap toolOpening(const QString &toolId);
    // Whether a value is an EditorSource map with a file.
    Q_INVOKABLE static bool hasFile(const QVariant &source);
    // Opens the source (an EditorSource map) in a mode, with the organise hint of a tool.
    Q_INVOKABLE void start(const QVariant &source, int mode, const QString &hint = {});
    // "Masukkan sandi": opens the PDF again after a cancelled password.
    Q_INVOKABLE void retryOpen();
    Q_INVOKABLE void answerPassword(const QString &password);
    Q_INVOKABLE void cancelPassword();

    // A tap on the tile at a position, with Shift held or not; true when it asks for the zoom.
    Q_INVOKABLE bool tap(int position, bool shift);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void invertSelection();
    Q_INVOKABLE void clearSelection();
    // Turns the selection (or the page at position) by delta quarter turns.
    Q_INVOKABLE void rotate(int delta, int position = -1);
    // Deletes the selection (or the page at position).
    Q_INVOKABLE void remove(int position = -1);
    Q_INVOKABLE void duplicate();
    // "Pindah ke…": the selection before page number (a text; no number does nothing).
    Q_INVOKABLE void moveTo(const QString &number);
    Q_INVOKABLE void insertBlank();
    Q_INVOKABLE void insertDevicePdf();
    Q_INVOKABLE void insertDrivePdf(const QVariant &file);
    Q_INVOKABLE void insertImages();
    // "Pilih rentang…" answered with text.
    Q_INVOKABLE void pickRange(const QString &text);
    Q_INVOKABLE void changeEvery(int delta);
    Q_INVOKABLE void setRangeText(const QString &text);
    Q_INVOKABLE void cutEveryPage();
    Q_INVOKABLE void clearCuts();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    // Whether leaving asks first; discard() forgets the changes before leaving.
    Q_INVOKABLE bool dirty() const { return m_history.canUndo(); }
    Q_INVOKABLE void discard() { m_history.clear(); }

    // Drags: the page id carried; a single drag moves live over a tile; a block is placed on drop.
    Q_INVOKABLE void dragStart(const QString &id);
    Q_INVOKABLE void dragOver(const QString &id, int target);
    Q_INVOKABLE void dropBlock(int target);
    Q_INVOKABLE void dragEnd();
    Q_INVOKABLE bool isBlockDrag(const QString &id) const;
    // The auto-scroll step for a pointer at y in a grid of height h (pixels per tick).
    Q_INVOKABLE static double scrollSpeedFor(double y, double height);
    // The document, page index and turns of the page with an id (for the dragged picture).
    Q_INVOKABLE QVariant docOf(const QString &id) const;
    Q_INVOKABLE int indexOf(const QString &id) const;
    Q_INVOKABLE int turnsOf(const QString &id) const;
    // The colour of output file g (the eight colours repeat).
    Q_INVOKABLE static QColor groupColor(int g);
    // Grid layout for a width: {columns, tileWidth, tileHeight}.
    Q_INVOKABLE static QVariantMap gridFor(double width);
    // The offset from its new cell at which a tile moved from one position to another starts
    // sliding (zero: drawn in its cell at once), given the columns at its last placement, the
    // grid now and the tile's displacement when it moved.
    Q_INVOKABLE static QPointF slideStart(int from, int to, int columnsBefore, int columns,
                                          double colStep, double rowStep, QPointF drawn);

    // The main button: builds the output files.
    Q_INVOKABLE void finish();
    Q_INVOKABLE void openOutput(int index);
    Q_INVOKABLE void shareAll();
    Q_INVOKABLE void saveAll();
    Q_INVOKABLE void stopSaving();
    Q_INVOKABLE void answerFolder(const QString &folderId);

    [[nodiscard]] QObject *tiles() const { return m_tiles; }
    [[nodiscard]] int mode() const { return m_mode; }
    void setMode(int mode);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString loadError() const { return m_loadError; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString busyLabel() const { return m_busyLabel; }
    [[nodiscard]] double progress() const { return m_progress.value_or(-1); }
    [[nodiscard]] int selectedCount() const { return static_cast<int>(m_selected.size()); }
    [[nodiscard]] bool selecting() const { return !m_selected.isEmpty() && m_mode != Split; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pages.size()); }
    [[nodiscard]] bool canUndo() const { return m_history.canUndo(); }
    [[nodiscard]] bool canRedo() const { return m_history.canRedo(); }
    [[nodiscard]] int splitMode() const { return static_cast<int>(m_splitMode); }
    void setSplitMode(int mode);
    [[nodiscard]] int every() const { return m_every; }
    [[nodiscard]] QString rangeError() const { return m_rangeError.value_or(QString()); }
    [[nodiscard]] int cutCount() const { return static_cast<int>(m_cuts.size()); }
    [[nodiscard]] bool pointerMode() const { return m_pointerMode; }
    void setPointerMode(bool on);
    [[nodiscard]] QString hint() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] bool summaryBad() const;
    [[nodiscard]] QString mainLabel() const;
    [[nodiscard]] bool mainEnabled() const;
    [[nodiscard]] QVariantList chips() const;
    [[nodiscard]] QString dragId() const { return m_dragId; }
    [[nodiscard]] bool blockDrag() const { return !m_dragId.isEmpty() && isBlockDrag(m_dragId); }
    [[nodiscard]] QVariantList outputs() const;
    [[nodiscard]] bool saving() const { return m_saving; }

    // For the output and for tests.
    [[nodiscard]] const std::vector<EdPage> &pages() const { return m_pages; }
    [[nodiscard]] const std::vector<EdSource> &sources() const { return m_sources; }
    [[nodiscard]] PagePlan groups() const;
    [[nodiscard]] std::vector<int> selectedPositions() const;
    [[nodiscard]] QStringList names(const PagePlan &groups) const;
    [[nodiscard]] const EditHistory<PageSnap> &history() const { return m_history; }
    // The organise options sent to the server for a plan.
    [[nodiscard]] core::Json organizeOptions(const PagePlan &groups, const QStringList &names,
                                             const std::optional<QString> &password,
                                             std::vector<editor::EditorSource> &files) const;
    // Whether the build goes to the server, given its offer and the sources' total size.
    [[nodiscard]] bool usesServer(const PagePlan &groups, bool hasOrganize, int maxFileMb,
                                  qint64 totalBytes) const;
    // Adopts an opened document as the editor's source (tests and the opening step).
    void adopt(EdSource source);

Q_SIGNALS:
    void changed();
    void outputsChanged();
    void toast(const QString &text, bool bad, bool undoAction);
    void passwordRequested(const QString &name, bool retry);
    void passwordAnswered(const QVariant &password);
    // One file was made: the export sheet takes it.
    void exportRequested(const QString &path, const QString &name, const QVariant &source);
    // Several files were made: the results sheet lists them.
    void resultsReady();
    void folderRequested(const QVariantList &folders);
    void folderAnswered(const QString &folderId);

private:
    friend class PageEditorOutput;
    QCoro::Task<> open();
    QCoro::Task<std::optional<EdSource>> openInteractive(editor::EditorSource source);
    QCoro::Task<> insertPdf(std::optional<editor::EditorSource> source);
    QCoro::Task<> insertPictures();
    QCoro::Task<> build();
    QCoro::Task<std::vector<PageOut>> buildPages(PagePlan groups, QStringList names);
    QCoro::Task<std::vector<PageOut>> buildServer(PagePlan groups, QStringList names,
                                                  std::optional<QString> password);
    QCoro::Task<> saveEvery();
    QCoro::Task<std::vector<PageOut>> buildDevice(PagePlan groups, QStringList names);
    void beginBusy(const QString &label);
    void endBusy();
    void failBusy(const std::exception_ptr &error);
    void record();
    void restore(PageSnap snap);
    [[nodiscard]] PageSnap snap() const;
    [[nodiscard]] int insertionPoint() const;
    [[nodiscard]] std::vector<int> targets(int position) const;
    // Brings the tiles to the pages and tells everyone of the change.
    void refresh(RowPlacing placing = RowPlacing::FollowPages);
    // Brings the tiles to the pages only.
    void syncTiles(RowPlacing placing);
    // The drag is over: its start goes into the history when the order changed.
    void endDrag();

    PageTilesModel *m_tiles = nullptr;
    std::optional<editor::EditorSource> m_source;
    QString m_hintText;
    std::vector<EdSource> m_sources;
    std::vector<editor::PdfDocPtr> m_extraDocs;
    // Raised when the editor closes: its running composition stops.
    editor::PdfCancel m_cancel;
    std::vector<EdPage> m_pages;
    QSet<QString> m_selected;
    QSet<QString> m_cuts;
    std::optional<QString> m_anchorId;
    EditHistory<PageSnap> m_history;
    int m_mode = Organize;
    SplitMode m_splitMode = SplitMode::Cuts;
    int m_every = 1;
    QString m_rangeText;
    mutable std::optional<QString> m_rangeError; // set by each reading of the split plan
    bool m_loading = true;
    QString m_loadError;
    bool m_busy = false;
    QString m_busyLabel;
    std::optional<double> m_progress;
    int m_countAtOpen = 0;
    bool m_pointerMode = false;
    QString m_dragId;
    std::optional<PageSnap> m_dragSnap;
    std::vector<PageOut> m_outputs;
    QSet<QString> m_saved;
    bool m_saving = false;
    bool m_stopSaving = false;
};

} // namespace velto::page_editor
