#pragma once

#include "features/editor/editor_common.h"
#include "features/editor/pdf_engine.h"
#include "features/editor/pdf_engine_async.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>
#include <vector>

namespace velto::pdf_editor {

class PdfAnnotateState;

// The rows of the PDF editor's page list.
class PdfPagesModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        DocRole,
        IndexRole,
        TurnsRole,
        MarksRole,
        MarkCountRole,
        LabelRole,
        SelectedRole
    };
    explicit PdfPagesModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    void reset(const std::vector<editor::PageRef> &pages, const QSet<QString> &selected);

private:
    std::vector<editor::PageRef> m_pages;
    QSet<QString> m_selected;
};

// The overlay request's page list: the positions that carry marks, with their marks.
[[nodiscard]] core::Json overlayPages(const std::vector<editor::PageRef> &pages);

// The PDF editor: a PDF as a list of pages that the user annotates, turns, duplicates, deletes,
// reorders, extends and selects; exported, extracted or split into new PDFs, with the marks put
// on by the server (or flattened on the device when it cannot be reached).
class PdfEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *pages READ pagesModel CONSTANT)
    // The source's name, and the app bar's second line.
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool dirty READ dirty NOTIFY changed)

public:
    explicit PdfEditorState(QObject *parent = nullptr);
    ~PdfEditorState() override;

    // Opens the source (an EditorSource map); annotateRequested(0) follows with annotateFirst.
    Q_INVOKABLE void start(const QVariant &source, bool annotateFirst);
    Q_INVOKABLE void rotate(int index);
    Q_INVOKABLE void duplicate(int index);
    Q_INVOKABLE void remove(int index);
    // A row dragged from index from to index to (to counted before the move).
    Q_INVOKABLE void reorder(int from, int to);
    Q_INVOKABLE void toggleSelected(int index);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void removeSelected();
    Q_INVOKABLE void addBlank();
    Q_INVOKABLE void addImages();
    Q_INVOKABLE void addDevicePdf();
    // Adds the pages of a stored PDF downloaded into a local file (an EditorSource map).
    Q_INVOKABLE void addDownloadedPdf(const QVariant &source);
    // "Simpan" (or "Tanda tangani" with sign).
    Q_INVOKABLE void exportDocument(bool sign);
    Q_INVOKABLE void extractSelected();
    Q_INVOKABLE void splitAll();
    // The annotator for the page at index, attached to the editor's pages.
    Q_INVOKABLE void attachAnnotator(QObject *annotator, int index);
    // The annotator closed: marks make the document changed.
    Q_INVOKABLE void annotatorClosed();
    Q_INVOKABLE void discard();

    [[nodiscard]] QObject *pagesModel() const { return m_model; }
    [[nodiscard]] QString name() const { return m_source ? m_source->name : QString(); }
    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pages->size()); }
    [[nodiscard]] int selectedCount() const { return static_cast<int>(m_selected.size()); }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] bool dirty() const { return m_dirty; }

    // For the outputs and for tests.
    [[nodiscard]] const std::vector<editor::PageRef> &pages() const { return *m_pages; }
    [[nodiscard]] QString outName() const;
    [[nodiscard]] QString extractName() const;
    [[nodiscard]] QString splitName(int i) const;
    void adopt(editor::EditorSource source, editor::PdfDocPtr doc);
    // Composes pages into a PDF named name: marks through the server's overlay, else flattened.
    QCoro::Task<QString> compose(std::vector<editor::PageRef> pages, QString name);

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);
    void annotateRequested(int index);
    // A finished file for the export sheet.
    void exportRequested(const QString &path, const QString &name, const QVariant &source);
    // Open a route with its extra data.
    void routeRequested(const QString &location, const QVariant &extra);
    // Ask before splitting into count files; answer with splitAll() again through confirmSplit.
    void splitConfirmRequested(int count);

public:
    Q_INVOKABLE void confirmSplit();

private:
    QCoro::Task<> run(QString status, std::function<QCoro::Task<>()> task);
    QCoro::Task<> exportTask(bool sign);
    QCoro::Task<> extractTask();
    QCoro::Task<> splitTask();
    QCoro::Task<> openSource(bool annotateFirst);
    QCoro::Task<> addPdf(std::optional<editor::EditorSource> source);
    QCoro::Task<> addPictures();
    // Opens a PDF file on the engine thread.
    QCoro::Task<editor::PdfDocPtr> load(QString path);
    void refresh();
    [[nodiscard]] QVariant sourceVariant() const;

    PdfPagesModel *m_model = nullptr;
    std::optional<editor::EditorSource> m_source;
    std::vector<editor::PdfDocPtr> m_docs;
    std::shared_ptr<std::vector<editor::PageRef>> m_pages;
    QSet<QString> m_selected;
    bool m_loading = true;
    bool m_failed = false;
    bool m_busy = false;
    QString m_status;
    bool m_dirty = false;
    // Raised when the screen goes away: a running export stops at its next page.
    editor::PdfCancel m_cancel;
};

} // namespace velto::pdf_editor
