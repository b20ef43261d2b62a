#pragma once

#include "features/ai/ai_block_groups.h"
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_markdown.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>

#include <QtQmlIntegration/qqmlintegration.h>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace velto::ai {

// The messages of the AI conversation as list rows: the user's questions and the answers with
// their text as blocks, steps, sources, files, approvals and jobs.
class AiMessageModel final : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the AI workspace's state")
    // Older messages of a long thread not yet in the list (see revealOlder).
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY hiddenCountChanged)
public:
    // A thread that arrives whole starts with its newest messages only: the list then builds the
    // answers at its end instead of every answer its first layout passes on the way there.
    static constexpr int kFirstRows = 6;

    enum Role {
        MineRole = Qt::UserRole + 1,
        TextRole,
        BlocksRole,
        StreamingRole,
        StoppedRole,
        ErrorRole,
        StepsRole,
        StepSummaryRole,
        SourcesRole,
        FilesRole,
        ApprovalsRole,
        JobIdsRole,
        MetaRole,
        CompositionsRole,
        RetryRole,
        // The blocks as groups that a view shows only near the screen (see AiBlockGroups): the
        // same object while the answer grows, so no view copies all of its blocks each time.
        GroupsRole,
        // The gap above the message: none for the first, a small one under a message of the
        // same side, a larger one where the side changes.
        TopGapRole,
    };
    static constexpr int kGapSameSide = 4;
    static constexpr int kGapOtherSide = 12;

    explicit AiMessageModel(AiConversation &conversation, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Dark palette: link and code colours of the answer text.
    void setDark(bool dark);
    // Repaints one row (a decision changed an older answer).
    void touch(int row);
    // The row of message, or -1.
    [[nodiscard]] int rowOf(const AiMessage *message) const;
    // Whether the message of row is shown for the first time (its entrance plays only then); a
    // message built again after scrolling away, or a list rebuilt while an answer streams, rests.
    Q_INVOKABLE bool firstShow(int row);
    // The message of a row; null outside the list.
    [[nodiscard]] AiConversation::MessagePtr messageAt(int row) const;
    [[nodiscard]] int hiddenCount() const { return static_cast<int>(m_hidden); }
    // Puts the older messages held back above the newest ones (the page calls it once the
    // newest are on screen).
    Q_INVOKABLE void revealOlder();

Q_SIGNALS:
    void hiddenCountChanged();

private:
    void sync();

    AiConversation &m_conversation;
    std::vector<AiConversation::MessagePtr> m_rows;
    bool m_dark = false;
    // Whether the retry of the rows was last given for a running turn.
    bool m_retryBusy = false;
    // How many of the conversation's first messages are held back.
    size_t m_hidden = 0;
    // The blocks of each answer for the text they were made from: a row's roles are read many
    // times while the list builds it, and a long thread would parse every answer again each time.
    // A long text is read on the worker pool (see kReadHere); its row shows the blocks read
    // before until the read is done.
    struct CachedBlocks
    {
        explicit CachedBlocks(MarkdownColors colors) : reader(std::move(colors)) {}
        CachedBlocks(const CachedBlocks &) = delete;
        CachedBlocks &operator=(const CachedBlocks &) = delete;
        // A view may still hold the groups until it reads the row again.
        ~CachedBlocks()
        {
            if (groups)
                groups->deleteLater();
        }
        QString text;
        MarkdownReader reader;
        QVariantList blocks;
        bool reading = false;
        // Made when a view first asks for them; the blocks from changedFrom on are not in them
        // yet.
        AiBlockGroups *groups = nullptr;
        qsizetype changedFrom = 0;
    };
    // The entry of an answer, its blocks read for its text as it is now (or being read).
    CachedBlocks &cachedBlocks(const AiMessage &message) const;
    // The most characters of an answer read on the window's thread in one go (a few ms).
    static constexpr qsizetype kReadHere = 16 * 1024;
    void readElsewhere(const AiMessage *message, const std::shared_ptr<CachedBlocks> &cached,
                       const QString &text) const;
    mutable std::unordered_map<const AiMessage *, std::shared_ptr<CachedBlocks>> m_blocks;
    // The messages shown once; held, so that a new message never reuses a shown one's address.
    std::unordered_set<AiConversation::MessagePtr> m_shown;
};

// The rich-text blocks of an answer for QML.
[[nodiscard]] QVariantList blocksFor(const QString &text, bool dark);
// Steps, their timeline header, sources and files as the shared views read them.
[[nodiscard]] QVariantList stepRows(const std::vector<AiStep> &steps);
[[nodiscard]] QVariantMap stepSummaryMap(const std::vector<AiStep> &steps, bool live);
[[nodiscard]] QVariantList sourceRows(const std::vector<AiSource> &sources, bool numbered);
[[nodiscard]] QVariantList fileRows(const std::vector<AiFile> &files);

} // namespace velto::ai
