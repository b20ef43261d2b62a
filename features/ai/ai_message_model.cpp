/*
 * Shows a conversation's messages as list rows and turns their parts into variants that a view can
 * bind to. sync compares the rows with the conversation and then resets, appends or refreshes;
 * revealOlder brings in the older messages that a reset left out. Between changes, row i is
 * message m_hidden + i. Answer text goes through cachedBlocks, which keeps one reader per message
 * and passes a costly read to a worker by way of readElsewhere; data serves the blocks and groups
 * roles from that cache. A reset or a change of palette empties the cache.
 */
#include "features/ai/ai_message_model.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "core/work_pool.h"
#include "features/ai/ai_cards.h"
#include "features/ai/ai_limits.h"
#include "features/ai/ai_log.h"
#include "features/ai/ai_markdown.h"

#include <nlohmann/json.hpp>

#include <QMetaObject>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

namespace {

QString kindName(MarkdownBlock::Kind kind)
{
    using K = MarkdownBlock::Kind;
    switch (kind) {
    case K::Paragraph:
        return u"paragraph"_s;
    case K::Heading:
        return u"heading"_s;
    case K::Rule:
        return u"rule"_s;
    case K::Quote:
        return u"quote"_s;
    case K::Bullet:
        return u"bullet"_s;
    case K::Numbered:
        return u"numbered"_s;
    case K::Task:
        return u"task"_s;
    case K::Table:
        return u"table"_s;
    case K::Code:
        return u"code"_s;
    }
    return u"paragraph"_s;
}

// position counts mentioned sources too: with the second of three mentioned, the numbers are 1, 0
// and 3.
QVariantMap sourceMap(const AiSource &s, int position, bool numbered)
{
    return {{u"name"_s, s.name},
            {u"kind"_s, s.kind},
            {u"kindLabel"_s, sourceKindLabel(s.kind)},
            {u"url"_s, s.url.value_or(QString())},
            {u"driveFileId"_s, s.driveFileId.value_or(QString())},
            {u"snippet"_s, s.snippet.value_or(QString())},
            {u"mime"_s, s.mime.value_or(QString())},
            {u"mentioned"_s, s.mentioned},
            {u"number"_s, numbered && !s.mentioned ? position : 0}};
}

} // namespace

MarkdownColors markdownColors(bool dark)
{
    MarkdownColors colors;
    if (dark) {
        colors.link = u"#7FA6E6"_s;
        colors.codeBackground = u"#2A2826"_s;
    }
    return colors;
}

QVariant blockVariant(const MarkdownBlock &b)
{
    QVariantList rows;
    for (const QStringList &row : b.rows)
        rows.append(QVariant(row));
    // wholeCode falls back to the block's own code, so code short enough for one piece fills it as
    // well.
    return QVariantMap{{u"kind"_s, kindName(b.kind)},
                       {u"html"_s, b.html},
                       {u"level"_s, b.level},
                       {u"depth"_s, b.depth},
                       {u"marker"_s, b.marker},
                       {u"ticked"_s, b.ticked},
                       {u"header"_s, b.header},
                       {u"rows"_s, rows},
                       {u"code"_s, b.code},
                       {u"language"_s, b.language},
                       {u"gap"_s, b.gapBelow},
                       {u"continues"_s, b.continues},
                       {u"wholeCode"_s, b.wholeCode.isEmpty() ? b.code : b.wholeCode}};
}

QVariantList blocksFor(const QString &text, bool dark)
{
    QVariantList out;
    for (const MarkdownBlock &b : markdownBlocks(text, markdownColors(dark)))
        out.append(blockVariant(b));
    return out;
}

QVariantList stepRows(const std::vector<AiStep> &steps)
{
    QVariantList out;
    for (const AiStep &s : steps)
        out.append(QVariantMap{{u"label"_s, s.label},
                               {u"status"_s, s.status},
                               {u"detail"_s, s.detail.value_or(QString())}});
    return out;
}

QVariantMap stepSummaryMap(const std::vector<AiStep> &steps, bool live)
{
    const StepSummary summary = stepSummary(steps, live);
    return {{u"text"_s, summary.text},
            {u"spinning"_s, summary.spinning},
            {u"failed"_s, summary.anyFailed},
            {u"total"_s, summary.total}};
}

QVariantList sourceRows(const std::vector<AiSource> &sources, bool numbered)
{
    QVariantList out;
    int position = 0;
    for (const AiSource &s : sources)
        out.append(sourceMap(s, ++position, numbered));
    return out;
}

QVariantList fileRows(const std::vector<AiFile> &files)
{
    QVariantList out;
    for (const AiFile &f : files) {
        const FileVisual visual = fileVisual(f.format, f.name);
        out.append(QVariantMap{{u"name"_s, f.name},
                               {u"url"_s, f.url},
                               {u"meta"_s, fileMetaLine(f)},
                               {u"icon"_s, visual.icon},
                               {u"tone"_s, visual.colour},
                               {u"driveFileId"_s, f.driveFileId.value_or(QString())},
                               {u"officeOpenUrl"_s, f.officeOpenUrl.value_or(QString())},
                               {u"mime"_s, f.mime.value_or(QString())}});
    }
    return out;
}

AiMessageModel::AiMessageModel(AiConversation &conversation, QObject *parent)
    : QAbstractListModel(parent), m_conversation(conversation)
{
    connect(&conversation, &AiConversation::messagesChanged, this, &AiMessageModel::sync);
    // Retry is offered only while no turn runs, on every answer that allows it.
    connect(&conversation, &AiConversation::stateChanged, this, [this] {
        if (m_conversation.isBusy() == m_retryBusy)
            return;
        m_retryBusy = m_conversation.isBusy();
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {RetryRole});
    });
    sync();
}

void AiMessageModel::sync()
{
    const auto &messages = m_conversation.messages();
    const auto shownFrom = messages.begin() + static_cast<std::ptrdiff_t>(m_hidden);
    // Compares message pointers, not contents, so an answer whose text grows still matches. The
    // size test must come first: std::equal would otherwise read past the end of a shorter list.
    const bool samePrefix = messages.size() >= m_hidden + m_rows.size() &&
                            std::equal(m_rows.begin(), m_rows.end(), shownFrom);
    if (!samePrefix) {
        const size_t hiddenBefore = m_hidden;
        beginResetModel();
        // The cache is keyed by message address. Once m_rows lets go of a message its address may
        // be used again, so old entries must not outlive the rows.
        m_blocks.clear();
        // A thread that arrives whole shows its newest messages first.
        m_hidden = messages.size() > static_cast<size_t>(kFirstRows)
                       ? messages.size() - static_cast<size_t>(kFirstRows)
                       : 0;
        m_rows.assign(messages.begin() + static_cast<std::ptrdiff_t>(m_hidden), messages.end());
        // A new chat or another thread brings new message objects, which appear again.
        std::erase_if(m_shown, [this](const AiConversation::MessagePtr &shown) {
            return std::find(m_rows.begin(), m_rows.end(), shown) == m_rows.end();
        });
        endResetModel();
        if (m_hidden != hiddenBefore)
            Q_EMIT hiddenCountChanged();
        return;
    }
    if (messages.size() > m_hidden + m_rows.size()) {
        // With 10 hidden, 30 rows and 42 messages, the new rows are 30 to 42 - 10 - 1 = 31.
        beginInsertRows({}, rowCount(), static_cast<int>(messages.size() - m_hidden) - 1);
        m_rows.assign(shownFrom, messages.end());
        endInsertRows();
    }
    // A turn writes only into the newest answer; older rows change through touch().
    const int last = rowCount() - 1;
    // No roles are named, so views read all of them again, and the blocks role then picks up
    // streamed text. With a single row, max turns -1 into 0.
    if (last >= 0)
        Q_EMIT dataChanged(index(std::max(0, last - 1)), index(last));
}

void AiMessageModel::revealOlder()
{
    if (m_hidden == 0)
        return;
    const auto &messages = m_conversation.messages();
    const auto first = messages.begin();
    const auto shownFrom = first + static_cast<std::ptrdiff_t>(m_hidden);
    // With 30 hidden, the older messages become rows 0 to 29 and the former first row moves to 30.
    // Cached blocks stay valid, since they go by message and not by row.
    beginInsertRows({}, 0, static_cast<int>(m_hidden) - 1);
    m_rows.insert(m_rows.begin(), first, shownFrom);
    const int formerFirst = static_cast<int>(m_hidden);
    m_hidden = 0;
    endInsertRows();
    // The former first row now has a message before it, which its retry and its gap read.
    Q_EMIT dataChanged(index(formerFirst), index(formerFirst), {RetryRole, TopGapRole});
    Q_EMIT hiddenCountChanged();
}

AiConversation::MessagePtr AiMessageModel::messageAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return m_rows[static_cast<size_t>(row)];
}

void AiMessageModel::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    // The colours are written into the blocks' rich text, so the blocks have to be made again.
    // This must precede the signal, because views may read the roles while it is being handled.
    m_blocks.clear();
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {BlocksRole, GroupsRole});
}

void AiMessageModel::touch(int row)
{
    if (row >= 0 && row < rowCount())
        Q_EMIT dataChanged(index(row), index(row));
}

bool AiMessageModel::firstShow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    // insert reports true the first time a message is asked about and false after that; the answer
    // follows the message when its row moves.
    return m_shown.insert(m_rows[static_cast<size_t>(row)]).second;
}

// Compares addresses without following the pointer, so a queued call may pass a message that has
// left the rows and gets -1.
int AiMessageModel::rowOf(const AiMessage *message) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].get() == message)
            return static_cast<int>(i);
    }
    return -1;
}

void AiMessageModel::readElsewhere(const AiMessage *message,
                                   const std::shared_ptr<CachedBlocks> &cached,
                                   const QString &text) const
{
    // A whole long answer at once (a stored one, or one a server sent in one piece) would keep
    // the window from drawing while it is read; the worker reads a copy of the reader.
    cached->reading = true;
    struct Read
    {
        MarkdownReader reader;
        QVariantList blocks;
        qsizetype same = 0;
    };
    // Captures copies, so the worker does not change the entry's own reader or list, and the entry
    // goes on serving its former blocks. mutable is needed because read changes the reader.
    auto work = [reader = cached->reader, blocks = cached->blocks, text]() mutable {
        const qsizetype same = reader.read(text);
        // read returns the first block that may differ: with 12 old blocks and 9 returned, the
        // list is cut to 9 and the rest made anew. min keeps resize from growing the list with
        // empty entries.
        blocks.resize(std::min(same, blocks.size()));
        const qsizetype kept = blocks.size();
        for (size_t i = static_cast<size_t>(blocks.size()); i < reader.blocks().size(); ++i)
            blocks.append(blockVariant(reader.blocks()[i]));
        return Read{std::move(reader), std::move(blocks), kept};
    };
    // What the coroutine needs comes in as parameters, which live in its frame; captures would go
    // with the lambda when this method returns. The weak pointer leaves the entry free to be
    // dropped meanwhile.
    auto task = [](QPointer<AiMessageModel> model, std::weak_ptr<CachedBlocks> weak,
                   const AiMessage *message, QString text, decltype(work) work) -> QCoro::Task<> {
        Read read = co_await core::runInWorkPool(std::move(work));
        const auto cached = weak.lock();
        // A reset or a change of palette dropped the entry: its read is of no use.
        if (!model || !cached)
            co_return;
        cached->reading = false;
        // Stores the text that was read, not the message's current one, so cachedBlocks sees the
        // difference when the answer grew meanwhile.
        cached->text = std::move(text);
        cached->reader = std::move(read.reader);
        cached->blocks = std::move(read.blocks);
        // Keeps the lowest index until the groups take the change over: 9 followed by 7 leaves 7.
        cached->changedFrom = std::min(cached->changedFrom, read.same);
        // The row reads its blocks again, and starts the next read if the text grew meanwhile:
        // on the next turn of the event loop. A read that ended before it was awaited goes on
        // here inside data(), while a view's binding reads the row's blocks; the row changing
        // then would re-enter that binding (a binding loop).
        AiMessageModel *const rows = model.data();
        // With rows as the context object, Qt drops the queued call if the model is destroyed
        // first.
        QMetaObject::invokeMethod(
            rows,
            [rows, message] {
                if (const int row = rows->rowOf(message); row >= 0)
                    Q_EMIT rows->dataChanged(rows->index(row), rows->index(row),
                                             {BlocksRole, GroupsRole});
            },
            Qt::QueuedConnection);
    };
    core::detach(task(const_cast<AiMessageModel *>(this), cached, message, text, std::move(work)),
                 lcAi(), "reading an answer");
}

AiMessageModel::CachedBlocks &AiMessageModel::cachedBlocks(const AiMessage &m) const
{
    auto &entry = m_blocks[&m];
    // The reader is given its colours here, once, which is why setDark drops the entries instead
    // of updating them.
    if (!entry)
        entry = std::make_shared<CachedBlocks>(markdownColors(m_dark));
    CachedBlocks &cached = *entry;
    // One read per entry at a time: while a worker reads, the former blocks are returned, and the
    // dataChanged that follows brings the view back here.
    if (cached.text != m.text && !cached.reading) {
        // readCost counts the characters after the blocks kept, so a long answer that grows bit by
        // bit can stay under kReadHere where the same text arriving whole would not.
        if (cached.reader.readCost(m.text) > kReadHere) {
            readElsewhere(&m, entry, m.text);
            return cached;
        }
        // A streamed answer grows at its end: only its last blocks are read and made again.
        cached.text = m.text;
        const qsizetype same = cached.reader.read(m.text);
        const auto &blocks = cached.reader.blocks();
        cached.blocks.resize(std::min(same, cached.blocks.size()));
        cached.changedFrom = std::min(cached.changedFrom, cached.blocks.size());
        for (size_t i = static_cast<size_t>(cached.blocks.size()); i < blocks.size(); ++i)
            cached.blocks.append(blockVariant(blocks[i]));
    }
    return cached;
}

int AiMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant AiMessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AiMessage &m = *m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case MineRole:
        return m.mine();
    case TextRole:
        return m.text;
    case BlocksRole:
        // A user's own message is given no blocks, and none are cached for it; its text comes as
        // it is through TextRole.
        return m.mine() ? QVariantList() : cachedBlocks(m).blocks;
    case GroupsRole: {
        if (m.mine())
            return QVariant::fromValue<QObject *>(nullptr);
        CachedBlocks &cached = cachedBlocks(m);
        if (!cached.groups) {
            // Made on first request. A new object holds no blocks yet, so changedFrom goes back to
            // 0 to hand over the whole list.
            cached.groups = new AiBlockGroups(const_cast<AiMessageModel *>(this));
            cached.changedFrom = 0;
        }
        // The count test catches a list that only got shorter: cut from 12 blocks to 9,
        // changedFrom is 9 and equals the size, yet the groups still hold 12.
        if (cached.changedFrom < cached.blocks.size() ||
            cached.groups->blockCount() != cached.blocks.size()) {
            cached.groups->setBlocks(cached.blocks, cached.changedFrom);
            cached.changedFrom = cached.blocks.size();
        }
        return QVariant::fromValue<QObject *>(cached.groups);
    }
    case StreamingRole:
        return m.streaming;
    case StoppedRole:
        return m.stopped;
    case ErrorRole:
        return m.error.value_or(QString());
    case StepsRole:
        return stepRows(m.steps);
    case StepSummaryRole:
        return stepSummaryMap(m.steps, m.streaming);
    case SourcesRole:
        return sourceRows(m.sources, !m.mine());
    case FilesRole:
        return fileRows(m.files);
    case ApprovalsRole: {
        QVariantList approvals;
        for (const AiApproval &a : m.approvals)
            approvals.append(approvalCard(a));
        return approvals;
    }
    case JobIdsRole:
        return m.jobIds;
    case RetryRole: {
        // The question to send again: only where the answer follows the user's question and no
        // turn runs.
        const size_t row = static_cast<size_t>(index.row());
        // row == 0 is tested before row - 1 is used, as size_t would wrap round. While older
        // messages are hidden, the first row has no retry until revealOlder puts its question
        // before it.
        if (m_conversation.isBusy() || row == 0 || !m_rows[row - 1]->mine())
            return QString();
        return m_rows[row - 1]->text;
    }
    case CompositionsRole: {
        QVariantList compositions;
        for (const core::Json &c : m.compositions)
            compositions.append(core::toVariant(c));
        return compositions;
    }
    case MetaRole: {
        QStringList parts;
        if (m.depth)
            parts.append(depthLabel(*m.depth));
        // Credits that are missing or 0 leave no part, and with no depth either the result is an
        // empty string.
        if (m.credits && *m.credits > 0)
            parts.append(core::formatNumberId(*m.credits) + u" kredit"_s);
        return parts.join(u" · "_s);
    }
    case TopGapRole: {
        const size_t row = static_cast<size_t>(index.row());
        if (row == 0)
            return 0;
        return m_rows[row - 1]->mine() == m.mine() ? kGapSameSide : kGapOtherSide;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> AiMessageModel::roleNames() const
{
    // Views find roles by these names, and some differ from the enum, as errorText for ErrorRole
    // and retryText for RetryRole. A role added to data needs an entry here to be reachable by
    // name.
    return {{MineRole, "mine"},
            {TextRole, "text"},
            {BlocksRole, "blocks"},
            {GroupsRole, "groups"},
            {StreamingRole, "streaming"},
            {StoppedRole, "stopped"},
            {ErrorRole, "errorText"},
            {StepsRole, "steps"},
            {StepSummaryRole, "stepSummary"},
            {SourcesRole, "sources"},
            {FilesRole, "files"},
            {ApprovalsRole, "approvals"},
            {JobIdsRole, "jobIds"},
            {CompositionsRole, "compositions"},
            {RetryRole, "retryText"},
            {MetaRole, "meta"},
            {TopGapRole, "topGap"}};
}

} // namespace velto::ai

#include "moc_ai_message_model.cpp"
