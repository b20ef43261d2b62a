#pragma once

#include "features/engagement/engage_load.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::core {
class ExportFlow;
}

namespace velto::engage {

struct Poll;

// One poll: its facts, the choices or the results, the vote with its free answer, retracting,
// the free answers' moderation and the managers' actions.
class PollDetailState : public EngageLoader
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pollId MEMBER m_id)
    // The header card: {question, description, creator, createdText, facts}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // Results instead of choices.
    Q_PROPERTY(bool showResults READ showResults NOTIFY changed)
    // The option rows: choices {index, text, isOther, selected} or results (see pollResultRows).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool multi READ multi NOTIFY changed)
    // The free answer, and whether its field shows (the free option is chosen).
    Q_PROPERTY(QString otherText READ otherText WRITE setOtherText NOTIFY changed)
    Q_PROPERTY(bool otherShown READ otherShown NOTIFY changed)
    // A vote is on its way.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The notes and buttons under the options: {mineOther, hiddenNote, waitNote, locked,
    // button ("vote", "change" or ""), voteLabel, canCancel, answers, moderation}.
    Q_PROPERTY(QVariantMap panel READ panel NOTIFY changed)
    // The managers' menu {value, label, danger} and the poll's chat.
    Q_PROPERTY(QVariantList menu READ menu NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationId NOTIFY changed)
    Q_PROPERTY(velto::core::ExportFlow *exportFlow READ exportFlow CONSTANT)
public:
    explicit PollDetailState(QObject *parent = nullptr);
    ~PollDetailState() override;

    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] bool showResults() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool multi() const;
    [[nodiscard]] QString otherText() const { return m_otherText; }
    void setOtherText(const QString &text);
    [[nodiscard]] bool otherShown() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QVariantMap panel() const;
    [[nodiscard]] QVariantList menu() const;
    [[nodiscard]] QString conversationId() const;
    [[nodiscard]] core::ExportFlow *exportFlow() const { return m_export.get(); }
    [[nodiscard]] bool editing() const { return m_editing; }
    [[nodiscard]] QList<qint64> selection() const { return m_selection; }

    // A tap on a choice row.
    Q_INVOKABLE void toggle(qint64 index);
    // "Kirim suara": checks the choice, asks first when the answer is final, then votes.
    Q_INVOKABLE void submit();
    // The final answer was confirmed.
    Q_INVOKABLE void sendVote();
    // "Ubah pilihan", "Batal" and "Tarik suara".
    Q_INVOKABLE void change();
    Q_INVOKABLE void cancelChange();
    Q_INVOKABLE void retract();
    // Hides or shows a free answer.
    Q_INVOKABLE void moderate(const QString &entryId);
    // A choice of the managers' menu, or "chat".
    Q_INVOKABLE void manage(const QString &value);
    // The deletion was confirmed.
    Q_INVOKABLE void confirmDelete();
    // A new deadline was picked (local time).
    Q_INVOKABLE void setDeadline(const QDateTime &deadline);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // Asks "Kirim jawaban final?" before a vote that cannot be changed.
    void askFinal();
    // Asks "Hapus polling?" with the text for this poll.
    void askDelete(const QString &message);
    // Asks for a new deadline starting at initial, not before first.
    void pickDeadline(const QDateTime &initial, const QDateTime &first);
    void openLocation(const QString &location);
    // The poll is gone: the screen closes.
    void closeScreen();

protected:
    QCoro::Task<QVariant> fetch() override;
    void onLoaded() override;

private:
    void adopt(const Poll &poll);
    void resetChoice();
    QCoro::Task<> vote();
    QCoro::Task<> runRetract();
    QCoro::Task<> runModerate(QString entryId, bool hidden);
    QCoro::Task<> runManage(QString value, QVariant argument);

    QString m_id;
    std::unique_ptr<Poll> m_poll;
    QList<qint64> m_selection;
    QString m_otherText;
    bool m_editing = false;
    bool m_busy = false;
    bool m_acting = false;
    std::unique_ptr<core::ExportFlow> m_export;
};

} // namespace velto::engage
