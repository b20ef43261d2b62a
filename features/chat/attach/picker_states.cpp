/*
 * Drives a search sheet from typing to the chosen message, with the drive documents as its
 * concrete case. Typed text waits for a timer, then a detached search asks the subclass for
 * entries and stores them; the subclass also turns entries into rows and a chosen one into a
 * message. Rows and choices both use the position in the stored results, so the two stay in step.
 */
#include "features/chat/attach/picker_states.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_models.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

namespace {

// Shared by all pickers of the process and not owned here, so the object set must outlive its use.
// It is read at each call, so a change also reaches pickers that already exist.
ChatApi *g_pickerApi = nullptr;

QString titleOf(const Json &record)
{
    const QString name = core::memberText(record, "name", QString());
    return name.isEmpty() ? core::memberText(record, "title", QString()) : name;
}

} // namespace

SearchPickerState::SearchPickerState(QObject *parent)
    : QObject(parent), m_debounce(core::Clock::instance().createTimer())
{
    // The text is read when the timer fires, not when it starts, so the search uses the latest
    // input.
    connect(m_debounce.get(), &core::ClockTimer::timeout, this,
            [this] { core::detach(search(m_text.trimmed()), lcChat(), "picker search"); });
}

// Defined here because the header only declares ClockTimer, and deleting it through unique_ptr
// needs the full type.
SearchPickerState::~SearchPickerState() = default;

void SearchPickerState::setApi(ChatApi *api)
{
    g_pickerApi = api;
}

ChatApi &SearchPickerState::api() const
{
    return g_pickerApi ? *g_pickerApi : ChatApi::instance();
}

QVariantList SearchPickerState::rows() const
{
    QVariantList out;
    for (const Json &entry : m_results)
        out << rowOf(entry);
    return out;
}

void SearchPickerState::start()
{
    m_text.clear();
    m_results.clear();
    // The first search skips the delay. It emits changed before it waits, which also shows the
    // cleared rows.
    core::detach(search({}), lcChat(), "picker search");
}

void SearchPickerState::setText(const QString &text)
{
    m_text = text;
    m_debounce->start(std::chrono::milliseconds(kDebounceMs));
}

void SearchPickerState::choose(int row)
{
    if (row < 0 || row >= static_cast<int>(m_results.size()))
        return;
    pick(m_results[static_cast<size_t>(row)]);
}

QCoro::Task<> SearchPickerState::search(QString text)
{
    QPointer<SearchPickerState> self(this);
    m_loading = true;
    Q_EMIT changed();
    std::vector<Json> found;
    try {
        found = co_await find(text);
    } catch (...) {
        // A failed search reads as one that found nothing.
        found.clear();
    }
    if (!self)
        co_return;
    m_results = std::move(found);
    m_loading = false;
    Q_EMIT changed();
}

// --- Documents

qint64 DocumentPickerState::sizeOf(const Json &record)
{
    const auto text = core::memberText(record, "size");
    if (!text)
        return 0;
    static const QRegularExpression whole(u"^\\s*[0-9]+\\s*$"_s);
    // Only digits with optional space around them count: " 2048 " gives 2048, while "20.5" and
    // "-1" give 0. A number too large for qint64 gives 0 too, as toLongLong does on overflow.
    return whole.match(*text).hasMatch() ? text->trimmed().toLongLong() : 0;
}

QString DocumentPickerState::secondLine(const Json &record)
{
    const QString summary = core::memberText(record, "summary", QString());
    if (!summary.isEmpty())
        return summary;
    QString line = core::memberText(record, "mime", u"Dokumen"_s);
    const qint64 size = sizeOf(record);
    // An unknown or zero size is left out, so the line is then just the MIME type or "Dokumen".
    if (size >= 1)
        line += u" · "_s + core::formatBytes(size);
    return line;
}

QCoro::Task<std::vector<Json>> DocumentPickerState::find(QString text)
{
    // An empty text searches for "dokumen", so the sheet has something to ask for when it opens.
    const QString query = text.isEmpty() ? u"dokumen"_s : text;
    std::vector<Json> all = co_await api().mentions(query);
    std::vector<Json> out;
    // The answer can hold other kinds of mentions; only documents are moved over, in the order
    // they came.
    for (Json &entry : all)
        if (core::memberText(entry, "kind", QString()) == u"document"_s)
            out.push_back(std::move(entry));
    co_return out;
}

QVariantMap DocumentPickerState::rowOf(const Json &entry) const
{
    return {{u"title"_s, titleOf(entry)}, {u"line"_s, secondLine(entry)}};
}

void DocumentPickerState::pick(const Json &entry)
{
    QString body = titleOf(entry);
    if (body.isEmpty())
        body = u"Dokumen"_s;
    Q_EMIT chosen(body, QString::fromStdString(entry.dump()));
}

} // namespace velto::chat
