/*
 * Turns curriculum and unit records from the assessment API into variant maps and lists that QML
 * can bind to, with the Indonesian display texts already built. Both states load the same way: a
 * generation is taken from the load slot, changed() is emitted, and a detached task stores the
 * reply in an optional member. The getters rebuild their maps from that member at each read, so
 * every mutation must be followed by a notification. The reader keeps its read mark apart from the
 * loaded page, which lets a tap show before the server has answered.
 */
#include "features/assessment/materi_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "features/assessment/asm_log.h"
#include "features/assessment/assessment_api.h"

#include <QPointer>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::assessment {

MateriListState::MateriListState(QObject *parent) : QObject(parent) {}

// The stored curriculum is replaced only in the success callback. Nothing here clears it first, so
// during a refresh or after a failed one the earlier pages stay readable and loaded() stays true.
// The signal after begin() lets bindings read the slot's new state before the reply arrives.
void MateriListState::load()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    core::detach(core::settleLoad(
                     this, m_load, generation, AssessmentApi::instance().curriculum(),
                     [this](Curriculum c) { m_curriculum = std::move(c); }, asmLoadFailure),
                 lcAssessment(), "materi load");
}

QString MateriListState::subtitle() const
{
    if (!m_curriculum || m_curriculum->version.isEmpty())
        return {};
    return u"Kurikulum "_s + m_curriculum->version;
}

QString MateriListState::unitLocation(const QString &unitId)
{
    return u"/assessment/materi/"_s + core::pathSegment(unitId);
}

// One pass over the units, in the order given, collects the tiles, the read count and the first
// unread unit. With three units of which only the first is read, progress is 1/3, count is "1/3",
// the tiles are numbered "01" to "03" and the second unit becomes the one to continue with.
QVariantMap MateriListState::pageOf(const AsmTrack &track, const QList<UnitBrief> &units)
{
    QVariantList tiles;
    qsizetype read = 0;
    QString nextTitle;
    QString nextLocation;
    int number = 0;
    for (const UnitBrief &u : units) {
        ++number;
        // The empty nextTitle doubles as the "none found yet" flag, so later unread units don't
        // replace the first. Title and location are set together and must stay a pair.
        if (u.read)
            ++read;
        else if (nextTitle.isEmpty()) {
            nextTitle = u.title;
            nextLocation = unitLocation(u.id);
        }
        // Level, minutes and competencies are each optional; a missing one adds no entry, so the
        // list may be empty.
        QVariantList facts;
        if (u.level)
            facts.append(QVariantMap{{u"glyph"_s, u"signal_cellular_alt"_s},
                                     {u"text"_s, asmLevelLabel(*u.level)}});
        if (u.estimasiMenit)
            facts.append(QVariantMap{{u"glyph"_s, u"schedule"_s},
                                     {u"text"_s, QString::number(*u.estimasiMenit) + u" mnt"_s}});
        if (!u.competencies.isEmpty())
            facts.append(QVariantMap{
                {u"glyph"_s, u"task_alt"_s},
                {u"text"_s, QString::number(u.competencies.size()) + u" kompetensi"_s}});
        tiles.append(QVariantMap{
            {u"number"_s, number < 10 ? u"0"_s + QString::number(number) : QString::number(number)},
            {u"id"_s, u.id},
            {u"title"_s, u.title},
            {u"summary"_s, u.summary},
            {u"read"_s, u.read},
            {u"facts"_s, facts},
            {u"location"_s, unitLocation(u.id)}});
    }
    // The test for zero below matters because a track may have no units, and 0.0 / 0.0 would give
    // NaN as the progress.
    const auto total = units.size();
    return {
        {u"id"_s, track.id},
        {u"name"_s, track.name},
        {u"description"_s, track.description},
        {u"progress"_s, total > 0 ? static_cast<double>(read) / static_cast<double>(total) : 0.0},
        {u"count"_s, QString::number(read) + u"/"_s + QString::number(total)},
        {u"next"_s, nextTitle.isEmpty() ? QString() : u"Lanjutkan: "_s + nextTitle},
        {u"nextLocation"_s, nextLocation},
        {u"units"_s, tiles}};
}

QVariantList MateriListState::pages() const
{
    QVariantList out;
    if (!m_curriculum)
        return out;
    // Tabs follow the order of the tracks, and units keep their curriculum order within a tab. A
    // unit whose track id equals none of the tracks appears on no page.
    for (const AsmTrack &t : m_curriculum->tracks) {
        QList<UnitBrief> units;
        for (const UnitBrief &u : m_curriculum->units)
            if (u.track == t.id)
                units.append(u);
        out.append(pageOf(t, units));
    }
    return out;
}

// The index refers to the same track order that pages() uses. An unset or unknown initial track
// falls back to 0, as does a curriculum that isn't loaded yet.
int MateriListState::firstTab() const
{
    if (!m_curriculum)
        return 0;
    for (qsizetype i = 0; i < m_curriculum->tracks.size(); ++i)
        if (m_curriculum->tracks[i].id == m_initialTrack)
            return static_cast<int>(i);
    return 0;
}

MateriReaderState::MateriReaderState(QObject *parent) : QObject(parent) {}

QString MateriReaderState::title() const
{
    return m_page ? m_page->unit.id : u"Materi"_s;
}

void MateriReaderState::load()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    core::detach(core::settleLoad(
                     this, m_load, generation, AssessmentApi::instance().unit(m_unitId),
                     [this](UnitPage page) {
                         // The mark is copied out before the page is moved from; swapping these
                         // two lines would read a moved-from object.
                         m_read = page.unit.read;
                         m_page = std::move(page);
                     },
                     asmLoadFailure),
                 lcAssessment(), "unit load");
}

QVariantMap MateriReaderState::page() const
{
    if (!m_page)
        return {};
    const UnitDetail &u = m_page->unit;
    QVariantList pills;
    if (u.level)
        pills.append(QVariantMap{{u"text"_s, asmLevelLabel(*u.level)}, {u"kind"_s, u"track"_s}});
    if (u.estimasiMenit)
        pills.append(QVariantMap{{u"text"_s, QString::number(*u.estimasiMenit) + u" menit baca"_s},
                                 {u"kind"_s, u"neutral"_s}});
    // This pill follows m_read and not the loaded unit's own flag, so it appears and disappears
    // with toggle(). The date still comes from the loaded page; without one the plain text is
    // used.
    if (m_read)
        pills.append(QVariantMap{
            {u"text"_s, u.readAt ? u"Dibaca "_s + core::formatDate(*u.readAt) : u"Sudah dibaca"_s},
            {u"kind"_s, u"ok"_s}});
    QVariantList references;
    for (const UnitReference &r : u.references)
        references.append(QVariantMap{{u"title"_s, r.title},
                                      {u"note"_s, r.note.value_or(QString())},
                                      {u"url"_s, r.url.value_or(QString())},
                                      {u"glyph"_s, r.url ? u"link"_s : u"gavel"_s}});
    const auto locationOf = [](const std::optional<QString> &id) {
        return id ? MateriListState::unitLocation(*id) : QString();
    };
    return {{u"track"_s, u.track},
            {u"trackName"_s, u.trackName},
            {u"title"_s, u.title},
            {u"summary"_s, u.summary},
            {u"pills"_s, pills},
            {u"competencies"_s, u.competencies},
            {u"markdown"_s, m_page->markdown},
            {u"hasMarkdown"_s, !m_page->markdown.trimmed().isEmpty()},
            {u"references"_s, references},
            {u"items"_s, u.itemCount > 0 ? u"Unit ini memiliki "_s + QString::number(u.itemCount) +
                                               u" soal di bank asesmen."_s
                                         : QString()},
            {u"prev"_s, locationOf(m_page->prev)},
            {u"next"_s, locationOf(m_page->next)}};
}

// Flips the mark at once and hands the old value to sendMark() for a rollback. While m_busy is set
// further taps are ignored, so two marks from this page can't overlap.
void MateriReaderState::toggle()
{
    if (m_busy || !m_page)
        return;
    const bool before = m_read;
    m_read = !before;
    m_busy = true;
    Q_EMIT changed();
    core::detach(sendMark(m_read, before), lcAssessment(), "unit read mark");
}

QCoro::Task<> MateriReaderState::sendMark(bool wanted, bool before)
{
    // The page may be closed while the request runs. The guarded pointer becomes null then, and it
    // is tested after the await, before any member is touched.
    const QPointer<MateriReaderState> self(this);
    QString failure;
    try {
        QString id = m_unitId;
        const ReadMark mark = co_await AssessmentApi::instance().markRead(std::move(id), wanted);
        if (!self)
            co_return;
        // The server's answer decides the final mark, even where it differs from the wanted one.
        m_read = mark.read;
        if (mark.read)
            Q_EMIT toast(u"Ditandai sudah dibaca"_s, false);
    } catch (const core::ApiException &e) {
        failure = e.message();
    } catch (...) {
        failure = u"Terjadi kesalahan. Coba lagi."_s;
    }
    // Success and failure meet here. An exception skips the test inside the try block, so the
    // object's life is checked again before the rollback and before m_busy is released.
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        m_read = before;
        Q_EMIT toast(failure, true);
    }
    m_busy = false;
    Q_EMIT changed();
}

// The two path forms may stand anywhere in the target, while "unit:" counts only at its start. The
// id ends at the first character outside the class: "/v1/assessment/units/abc-1?x=2" yields
// "abc-1". The expression is static, so it is compiled once.
QString MateriReaderState::linkLocation(const QString &target)
{
    static const QRegularExpression unitLink(
        u"(?:/v1/assessment/units/|/assessment/materi/|^unit:)([A-Za-z0-9_.-]+)"_s);
    const QRegularExpressionMatch m = unitLink.match(target);
    if (!m.hasMatch())
        return {};
    const QString id = m.captured(1);
    // "." and ".." would name the folder above once the path is read.
    if (id == u"." || id == u"..")
        return {};
    return MateriListState::unitLocation(id);
}

} // namespace velto::assessment

#include "moc_materi_state.cpp"
