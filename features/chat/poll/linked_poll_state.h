#pragma once

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace velto::core {
class VovOda;
}

namespace velto::chat {

struct Poll;
struct PollOption;

// The content of a chat message that carries an engagement poll: the poll as the engagement
// module holds it now (shared by every bubble of the same poll in this run), voting in place,
// and, until it loads or when it cannot, what the message itself says of it.
class LinkedPollState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pollId READ pollId WRITE setPollId NOTIFY inputChanged)
    Q_PROPERTY(QVariantMap metadata READ metadata WRITE setMetadata NOTIFY inputChanged)
    Q_PROPERTY(bool deleted READ isDeleted NOTIFY changed)
    Q_PROPERTY(bool hasPoll READ hasPoll NOTIFY changed)
    Q_PROPERTY(bool multi READ isMulti NOTIFY changed)
    Q_PROPERTY(QString flagsLine READ flagsLine NOTIFY changed)
    // [{index, label, italic, marked, mine, votes ("" without results), fraction, enabled,
    //   accessibleName}] of the poll, or [{label, votes}] of the fallback.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool showSubmit READ showSubmit NOTIFY changed)
    Q_PROPERTY(bool sending READ isSending NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)

public:
    explicit LinkedPollState(QObject *parent = nullptr);
    ~LinkedPollState() override;

    // The client bubbles made by QML use (tests); null: the process one.
    static void setClient(core::VovOda *api);
    // The polls of this run by id (every load and vote writes it).
    static void clearCache();

    [[nodiscard]] const QString &pollId() const { return m_pollId; }
    void setPollId(const QString &id);
    [[nodiscard]] const QVariantMap &metadata() const { return m_metadata; }
    void setMetadata(const QVariantMap &metadata);

    [[nodiscard]] bool isDeleted() const;
    [[nodiscard]] bool hasPoll() const { return m_poll != nullptr; }
    [[nodiscard]] bool isMulti() const;
    [[nodiscard]] QString flagsLine() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool showSubmit() const;
    [[nodiscard]] bool isSending() const { return m_sending; }
    [[nodiscard]] QString footer() const;
    [[nodiscard]] QString version() const;
    [[nodiscard]] QList<int> selection() const { return m_selection; }

    // The accent of the bubble: the palette's kraft on a dark bubble, the chat orange otherwise.
    Q_INVOKABLE [[nodiscard]] static QColor accent(bool dark);

    Q_INVOKABLE void tap(int index);
    Q_INVOKABLE void submitMulti();
    // The answers of the two dialogs the view shows on request.
    Q_INVOKABLE void answerOther(const QString &text);
    Q_INVOKABLE void confirm(bool yes);
    Q_INVOKABLE void open() const;

    QCoro::Task<> load();

Q_SIGNALS:
    void inputChanged();
    void changed();
    // "Jawaban lainnya" with the user's earlier answer.
    void otherRequested(const QString &initial);
    // "Kirim jawaban final?" with its text.
    void confirmRequested(const QString &text);

private:
    void queueLoad();
    [[nodiscard]] const PollOption *option(int index) const;
    [[nodiscard]] QString labelOf(const PollOption &option) const;
    void decideSingle(int index, const QString &other);
    QCoro::Task<> vote(QList<int> indexes, QString other);

    QString m_pollId;
    QVariantMap m_metadata;
    std::unique_ptr<Poll> m_poll;
    bool m_failed = false;
    bool m_sending = false;
    QList<int> m_selection;
    QString m_loadedKey;
    bool m_loadQueued = false;
    // What waits for the free answer or the confirmation.
    enum class Waiting { None, OtherSingle, OtherMulti, Confirm };
    Waiting m_waiting = Waiting::None;
    int m_waitingIndex = -1;
    QString m_waitingOther;
};

} // namespace velto::chat
