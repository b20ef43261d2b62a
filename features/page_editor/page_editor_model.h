#pragma once

#include "features/editor/editor_common.h"
#include "features/editor/pdf_engine.h"
#include "features/page_editor/pdf_metatypes.h"

#include <QAbstractListModel>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace velto::page_editor {

// One page of the grid: which page of which open document, where it came from, its turns.
struct EdPage
{
    QString id;
    editor::PdfDocPtr doc;
    int index = 0;
    int srcIndex = -1; // position of its PDF among the opened files; -1 for blank and pictures
    int srcPage = 0;   // 1-based page number in that PDF; 0 for blank and pictures
    bool blank = false;
    int turns = 0;

    // A new page with a new id.
    [[nodiscard]] static EdPage make(editor::PdfDocPtr doc, int index, int srcIndex, int srcPage,
                                     bool blank = false, int turns = 0);
    // Width and height in points as shown (swapped by an odd number of turns).
    [[nodiscard]] QSizeF shownSize() const;
    [[nodiscard]] bool isImage() const { return srcIndex < 0 && !blank; }
};

// One opened PDF. The password stays in memory only, for the server build.
struct EdSource
{
    editor::EditorSource source;
    editor::PdfDocPtr doc;
    std::optional<QString> password;
};

// One history entry: the page list and the cut marks as they were before a change.
struct PageSnap
{
    std::vector<EdPage> pages;
    QSet<QString> cuts;
};

// What one tile shows, filled by the editor for every page.
struct TileView
{
    QString originLabel;
    QString groupsLabel;
    int groupColor = -1; // index into the group colours; -1 for none
    bool selected = false;
    bool excluded = false;
    bool cutMark = false;
    bool groupStart = false;

    [[nodiscard]] bool operator==(const TileView &) const = default;
};

// The origin label of a page at a position: "kosong", "gambar", "asal 4", "asal B2:3", or
// nothing for a page of the opened file at its own place.
[[nodiscard]] QString originLabel(const EdPage &page, int position);

// How a reorder reaches the grid: rows follow their pages (moved rows), or stay where they are
// and show the pages now there (a block dropped from far away, whose pages have no tiles in
// view: the tiles already shown take them over instead of new tiles being made).
enum class RowPlacing { FollowPages, KeepRows };

// The grid's list of tiles. Rows follow pages by id, so a reorder moves rows (and their
// delegates, with their thumbnails) instead of rebuilding them.
class PageTilesModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        PageIdRole = Qt::UserRole + 1,
        PositionRole,
        DocRole,
        IndexRole,
        TurnsRole,
        OriginRole,
        GroupsRole,
        GroupColorRole,
        SelectedRole,
        ExcludedRole,
        CutMarkRole,
        GroupStartRole,
        DescriptionRole,
    };

    explicit PageTilesModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to the pages in order: rows of pages gone are removed, new pages
    // inserted, moved pages moved; only the rows whose place or look changed are refreshed.
    // With KeepRows a pure reorder moves no row: the rows whose page changed are refreshed.
    void sync(const std::vector<EdPage> &pages, std::vector<TileView> views,
              RowPlacing placing = RowPlacing::FollowPages);
    // Where the page stood before the last change that kept the rows in place, or -1: the tile
    // that took it over slides from there.
    Q_INVOKABLE [[nodiscard]] int keptRowFrom(const QString &pageId) const;

Q_SIGNALS:
    // A reorder that keeps the rows in place is about to change the pages they show: the view
    // notes where each sliding tile is drawn, so that the tile taking its page over goes on
    // from there rather than from the page's cell.
    void rowsAboutToBeTakenOver();

private:
    // The roles of a row that showed was (at wasRow, looking as wasView) and shows page now.
    [[nodiscard]] static QList<int> changedRoles(const EdPage &was, const TileView &wasView,
                                                 int wasRow, const EdPage &page,
                                                 const TileView &view, int row);

    std::vector<EdPage> m_pages;
    std::vector<TileView> m_views;
    QHash<QString, int> m_keptFrom;
};

} // namespace velto::page_editor
