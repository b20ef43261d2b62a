// The page editor's derived state: the plan, what every tile shows and the bars' texts.
#include "features/page_editor/page_editor_state.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::page_editor {

// Although const, this rewrites m_rangeError on each Split reading. Organise and Extract return
// earlier and leave the last error in place, so readers of that field must check the mode too.
PagePlan PageEditorState::groups() const
{
    switch (m_mode) {
    case Organize: {
        PageGroup all;
        for (int i = 0; i < pageCount(); ++i)
            all.push_back(i);
        // No pages gives an empty plan, not a plan holding one empty group, because mainEnabled()
        // tests only whether the plan is empty.
        return all.empty() ? PagePlan{} : PagePlan{all};
    }
    case Extract: {
        const std::vector<int> at = selectedPositions();
        return at.empty() ? PagePlan{} : PagePlan{at};
    }
    default:
        break;
    }
    // Cleared first, or an error from an earlier text would outlive its correction.
    m_rangeError.reset();
    // Cuts are kept by page id and turned into positions here, so a mark follows its page when the
    // order changes.
    QSet<int> cuts;
    for (int i = 0; i < pageCount(); ++i) {
        if (m_cuts.contains(m_pages[static_cast<std::size_t>(i)].id))
            cuts.insert(i);
    }
    try {
        return splitGroups(pageCount(), m_splitMode, cuts, m_every, m_rangeText);
    } catch (const RangeFormatError &e) {
        // A bad range text becomes a message plus an empty plan, which also disables the main
        // button.
        m_rangeError = e.message();
        return {};
    }
}

void PageEditorState::refresh(RowPlacing placing)
{
    // The sync must come before the signal: in Split it runs groups(), which renews the
    // m_rangeError that rangeError() and summaryBad() read without planning again.
    syncTiles(placing);
    Q_EMIT changed();
}

void PageEditorState::syncTiles(RowPlacing placing)
{
    const PagePlan plan = m_mode == Split ? groups() : PagePlan{};
    // The plan inverted, from files per page: {0,1},{1,2} gives page 1 the files 0 and 1. A page
    // in no group keeps an empty list and shows as excluded.
    std::vector<std::vector<int>> filesOf(m_pages.size());
    for (int g = 0; g < static_cast<int>(plan.size()); ++g) {
        for (const int p : plan[static_cast<std::size_t>(g)]) {
            if (p >= 0 && p < pageCount())
                filesOf[static_cast<std::size_t>(p)].push_back(g);
        }
    }
    std::vector<TileView> views;
    views.reserve(m_pages.size());
    for (int i = 0; i < pageCount(); ++i) {
        const EdPage &page = m_pages[static_cast<std::size_t>(i)];
        TileView view;
        view.originLabel = originLabel(page, i);
        view.selected = m_selected.contains(page.id);
        if (m_mode == Split) {
            std::vector<int> &files = filesOf[static_cast<std::size_t>(i)];
            std::sort(files.begin(), files.end());
            // A group naming a page twice would repeat its label. unique() drops only neighbouring
            // equals, hence the sorted list, whose front is the lowest file.
            files.erase(std::unique(files.begin(), files.end()), files.end());
            QStringList labels;
            for (const int g : files)
                labels << u"B"_s + QString::number(g + 1);
            view.groupsLabel = labels.join(u","_s);
            view.groupColor = files.empty() ? -1 : files.front() % 8;
            view.excluded = files.empty();
            // The first page shows no mark even if its id is in m_cuts, which can happen after a
            // reorder.
            view.cutMark = m_splitMode == SplitMode::Cuts && i > 0 && m_cuts.contains(page.id);
            // Only the lowest file counts: with {0,1,2},{2,3}, page 2 opens the second file but
            // belongs to the first, so it is no start. The plan is indexed only when files has an
            // entry.
            view.groupStart = !files.empty() && i > 0 &&
                              plan[static_cast<std::size_t>(files.front())].front() == i;
        }
        views.push_back(std::move(view));
    }
    // views[i] describes m_pages[i], so both must have the same length and order.
    m_tiles->sync(m_pages, std::move(views), placing);
}

QString PageEditorState::hint() const
{
    switch (m_mode) {
    case Organize:
        if (!m_hintText.isEmpty())
            return m_hintText;
        return m_pointerMode
                   ? u"Klik untuk memilih (Shift+klik = rentang) · seret untuk memindah · 🔍 untuk memperbesar"_s
                   : u"Ketuk untuk memilih · tahan lalu seret untuk memindah · 🔍 untuk memperbesar"_s;
    case Split:
        switch (m_splitMode) {
        case SplitMode::Cuts:
            return u"Ketuk halaman yang menjadi AWAL berkas baru (✂). Ketuk lagi untuk membatalkan."_s;
        case SplitMode::Every:
            return u"Setiap "_s + QString::number(m_every) + u" halaman menjadi satu berkas."_s;
        case SplitMode::Ranges:
            return u"Tiap rentang dipisah koma menjadi satu berkas, mis. 1-3, 4-8, 9-."_s;
        }
        break;
    default:
        break;
    }
    // Extract ends up here, since its case only breaks.
    return u"Pilih halaman yang akan dijadikan PDF baru (urutan mengikuti kisi — seret untuk mengubah)."_s;
}

QString PageEditorState::summary() const
{
    if (m_mode == Organize) {
        QStringList parts{QString::number(pageCount()) + u" halaman"_s};
        // A net difference: two pages deleted and two added show nothing, while 10 pages cut to 8
        // read "berkurang 2 dari 10".
        const int diff = pageCount() - m_countAtOpen;
        if (diff != 0)
            parts << (diff < 0 ? u"berkurang "_s : u"bertambah "_s) +
                         QString::number(std::abs(diff)) + u" dari "_s +
                         QString::number(m_countAtOpen);
        // Four quarter turns bring a page back upright, so 4 or -4 does not count as turned, but
        // -1 does.
        const auto turned = std::count_if(m_pages.begin(), m_pages.end(),
                                          [](const EdPage &p) { return p.turns % 4 != 0; });
        if (turned > 0)
            parts << QString::number(turned) + u" diputar"_s;
        return parts.join(u" · "_s);
    }
    if (m_mode == Extract) {
        return m_selected.isEmpty() ? u"Belum ada halaman dipilih"_s
                                    : QString::number(m_selected.size()) + u" halaman → 1 PDF"_s;
    }
    // Must run before m_rangeError is read, as it sets that field.
    const PagePlan plan = groups();
    if (m_rangeError)
        return *m_rangeError;
    if (plan.empty())
        return u"Isi rentang halaman"_s;
    return outputSummary(plan);
}

bool PageEditorState::summaryBad() const
{
    return m_mode == Split && m_rangeError.has_value();
}

QString PageEditorState::mainLabel() const
{
    if (m_mode == Organize)
        return u"Simpan PDF"_s;
    if (m_mode == Extract)
        return u"Ekstrak"_s;
    const auto files = groups().size();
    return files < 2 ? u"Pisahkan"_s : u"Pisahkan ("_s + QString::number(files) + u" berkas)"_s;
}

bool PageEditorState::mainEnabled() const
{
    // The plan comes last, so it is not worked out while busy or loading.
    return !m_busy && !m_loading && m_loadError.isEmpty() && !groups().empty();
}

QVariantList PageEditorState::chips() const
{
    QVariantList out;
    if (m_mode != Split)
        return out;
    const PagePlan plan = groups();
    if (plan.size() < 2)
        return out;
    for (int g = 0; g < static_cast<int>(plan.size()); ++g) {
        // Labels count from 1 and colours from 0, wrapping after eight: the ninth file is "B9"
        // with colour 0, matching its tiles.
        out << QVariantMap{{u"label"_s, u"B"_s + QString::number(g + 1) + u" · hal "_s +
                                            compactPages(plan[static_cast<std::size_t>(g)])},
                           {u"color"_s, g % 8}};
    }
    return out;
}

QVariant PageEditorState::docOf(const QString &id) const
{
    for (const EdPage &page : m_pages) {
        if (page.id == id)
            return QVariant::fromValue(page.doc);
    }
    return {};
}

int PageEditorState::indexOf(const QString &id) const
{
    for (const EdPage &page : m_pages) {
        if (page.id == id)
            return page.index;
    }
    // An unknown id gives 0, which callers cannot tell from a real index 0.
    return 0;
}

int PageEditorState::turnsOf(const QString &id) const
{
    for (const EdPage &page : m_pages) {
        if (page.id == id)
            return page.turns;
    }
    return 0;
}

QColor PageEditorState::groupColor(int g)
{
    static const QRgb colours[] = {0xFF2456A5, 0xFFE0531F, 0xFF1F8A5B, 0xFF6B3FA0,
                                   0xFFC63D2A, 0xFF0E7C86, 0xFF8F6535, 0xFFB8860B};
    // The remainder of a negative number is negative in C++, so 8 is added before the second one:
    // -1 becomes 7 instead of indexing before the array.
    return QColor::fromRgba(colours[((g % 8) + 8) % 8]);
}

QVariantList PageEditorState::outputs() const
{
    QVariantList out;
    for (const PageOut &o : m_outputs) {
        // Saved files are tracked by path, so outputs sharing a name stay distinct.
        out << QVariantMap{
            {u"name"_s, o.name}, {u"pages"_s, o.pageCount}, {u"saved"_s, m_saved.contains(o.path)}};
    }
    return out;
}

} // namespace velto::page_editor
