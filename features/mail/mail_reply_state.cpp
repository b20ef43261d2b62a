/*
 * Drives a reply from the user's instruction through an AI draft, editing and submission to the
 * approval that releases the mail. The stage decides which calls take effect: makeDraft() leads to
 * Edit, send() checks the fields and hands over to submit(), and decide() ends in Sent or leaves
 * the approval card with a note. A failed draft or submission returns to a stage where the user
 * can try again. The requests run as detached coroutines that hold a QPointer and test it after
 * each wait, because the object may be gone by then. Views reread everything on changed().
 */
#include "features/mail/mail_reply_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/ai/ai_cards.h"
#include "features/mail/mail_api.h"
#include "features/mail/mail_log.h"
#include "features/mail/mail_message_state.h"
#include "features/mail/mail_text.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::mail {

using core::ApiException;

namespace {

// The literals are UTF-16 pointers so that the table can be constexpr; they become QStrings where
// they are used. Label and icon go to the view, the sentence goes into the AI's instructions.
struct ToneRow
{
    const char16_t *label;
    const char16_t *icon;
    const char16_t *sentence;
};

// A row's index is what m_tones stores and what the view passes to toggleTone(), and the row order
// is also the order of the sentences in the instructions.
constexpr ToneRow kTones[] = {
    {u"Formal", u"work", u"Gunakan nada formal dan bahasa baku."},
    {u"Singkat", u"short_text",
     u"Buat balasan singkat dan langsung ke inti (maksimal 3–4 kalimat isi)."},
    {u"Menolak sopan", u"do_not_disturb_on",
     u"Tolak dengan sopan dan hangat, beri alasan umum tanpa mengarang detail, dan tetap jaga "
     u"hubungan baik."},
    {u"Minta info", u"help_outline",
     u"Minta informasi atau dokumen tambahan yang diperlukan sebelum kami bisa "
     u"menindaklanjuti."},
};

// Whether the approval can no longer send the mail, so the way on is to edit and submit again.
// One still pending but past its time counts too: it offers no buttons any more, and without this
// way back the edited draft could only be dropped with the sheet.
bool decided(const ai::AiApproval &a)
{
    // "working" and "approved" are left out on purpose of the rule: the mail may be on its way or
    // gone, and editing it again could send it twice.
    return a.status == u"rejected"_s || a.status == u"failed"_s || a.status == u"expired"_s ||
           (a.status == u"pending"_s && a.expired());
}

} // namespace

// The user's own words come first, then the chosen sentences in table order, whatever order the
// set holds them in. With "Setuju" and tones {1, 0} the result is three lines: Setuju, the formal
// sentence, the short one. With neither, the result is empty.
QString replyInstructions(const QString &instruction, const QSet<int> &tones)
{
    QStringList parts;
    if (!instruction.trimmed().isEmpty())
        parts << instruction.trimmed();
    for (int row = 0; row < int(std::size(kTones)); ++row) {
        if (tones.contains(row))
            parts << QString::fromUtf16(kTones[row].sentence);
    }
    return parts.join(u'\n');
}

// Returns nothing when the mail may go out. A later check overwrites an earlier message, so the
// last problem is the one shown: with no recipient and an empty body the user reads "Isi email
// kosong." A cc alone does not count as a recipient.
std::optional<QString> replyCheck(const QStringList &to, const QStringList &cc,
                                  const QString &subject, const QString &body)
{
    std::optional<QString> message;
    if (to.isEmpty())
        message = u"Isi minimal satu penerima."_s;
    QStringList invalid;
    for (const QString &a : to + cc) {
        if (!isMailAddress(a))
            invalid << a;
    }
    if (!invalid.isEmpty())
        message = u"Alamat tidak valid: "_s + invalid.join(u", "_s);
    if (subject.trimmed().isEmpty())
        message = u"Subjek wajib diisi."_s;
    if (body.trimmed().isEmpty())
        message = u"Isi email kosong."_s;
    return message;
}

MailReplyState::MailReplyState(QObject *parent)
    : QObject(parent), m_expiry(core::Clock::instance().createTimer())
{
    // An approval runs out without any call being made. The timeout makes the view reread
    // approval(), where decided() then sees the expired state and offers editing.
    connect(m_expiry.get(), &core::ClockTimer::timeout, this, &MailReplyState::changed);
}

void MailReplyState::setMessage(const MailMessage &message)
{
    m_message = message;
    Q_EMIT changed();
}

void MailReplyState::answer(QObject *messageState)
{
    // The cast gives null for a null pointer or another type, and a page whose mail has not loaded
    // has no message; in these cases the call does nothing. The message is copied, so this object
    // does not depend on the page afterwards.
    if (auto *state = qobject_cast<MailMessageState *>(messageState); state && state->message())
        setMessage(*state->message());
}

QString MailReplyState::stage() const
{
    switch (m_stage) {
    case Stage::Compose:
        return u"compose"_s;
    case Stage::Drafting:
        return u"drafting"_s;
    case Stage::Edit:
        return u"edit"_s;
    case Stage::Sending:
        return u"sending"_s;
    case Stage::Approval:
        return u"approval"_s;
    // Sent leaves the switch for the return below. With no default label, the compiler can warn
    // when a new stage is not handled.
    case Stage::Sent:
        break;
    }
    return u"sent"_s;
}

QVariantMap MailReplyState::header() const
{
    const QString line =
        m_message ? u"Ke "_s + m_message->from.display() + u" · "_s + m_message->subjectOrEmpty()
                  : QString();
    return {{u"title"_s, m_stage == Stage::Sent ? u"Email terkirim"_s : u"Balas dengan AI"_s},
            {u"line"_s, line}};
}

QVariantList MailReplyState::tones() const
{
    QVariantList out;
    for (int row = 0; row < int(std::size(kTones)); ++row)
        out << QVariantMap{{u"label"_s, QString::fromUtf16(kTones[row].label)},
                           {u"icon"_s, QString::fromUtf16(kTones[row].icon)},
                           {u"chosen"_s, m_tones.contains(row)}};
    return out;
}

bool MailReplyState::hasCc() const
{
    // Reply-all makes sense when someone besides the sender and one recipient got the mail: two To
    // addresses or a single cc are enough.
    return m_message && (!m_message->cc.empty() || m_message->to.size() > 1);
}

QVariantMap MailReplyState::draftInfo() const
{
    if (!m_draft)
        return {};
    const qsizetype files = m_draft->attachmentFileIds.size();
    return {{u"notes"_s, m_draft->notes ? u"Perlu dicek: "_s + *m_draft->notes : QString()},
            {u"attachments"_s,
             files > 0 ? u"%1 lampiran dari Velto AI ikut dikirim."_s.arg(files) : QString()}};
}

QVariantMap MailReplyState::approval() const
{
    if (!m_approval)
        return {};
    QVariantMap card = ai::approvalCard(*m_approval);
    // Worked out on each read and not stored, since a pending approval changes its answer merely
    // by time passing.
    card[u"editAgain"_s] = decided(*m_approval);
    return card;
}

QVariantMap MailReplyState::sent() const
{
    return {{u"to"_s, u"Ke "_s + m_sentTo},
            {u"saved"_s, m_savedToSent ? u"Salinannya tersimpan di folder Terkirim."_s
                                       : u"Terkirim, tetapi salinan tidak tersimpan di folder "
                                         u"Terkirim."_s}};
}

void MailReplyState::toggleTone(int row)
{
    // While drafting, the tones have already been read for the request, so a change would not
    // match the draft that comes back. The range test guards against an index from the view that
    // has no row.
    if (m_stage == Stage::Drafting || row < 0 || row >= int(std::size(kTones)))
        return;
    if (m_tones.contains(row))
        m_tones.remove(row);
    else
        m_tones.insert(row);
    Q_EMIT changed();
}

void MailReplyState::makeDraft()
{
    if (!m_message || m_stage == Stage::Drafting)
        return;
    // The stage changes before the coroutine starts, so a second tap is stopped by the test above
    // and does not start another request.
    m_stage = Stage::Drafting;
    m_error.reset();
    Q_EMIT changed();
    core::detach(runDraft(this), lcMail(), "MailReplyState.draft");
}

// Static and holding a QPointer, because the object can be destroyed during the wait. Whatever the
// request needs is read into locals before the first co_await; m_message must be set, which
// makeDraft() has checked.
QCoro::Task<> MailReplyState::runDraft(QPointer<MailReplyState> self)
{
    const QString id = self->m_message->id;
    const QString instructions = replyInstructions(self->m_instruction, self->m_tones);
    // Without hasCc() a switch left on would ask for reply-all on a mail that has no one else to
    // reply to.
    const bool replyAll = self->hasCc() && self->m_replyAll;
    const bool knowledge = self->m_useKnowledge;
    try {
        MailDraft draft = co_await MailApi::draft(id, instructions, replyAll, knowledge);
        if (!self)
            co_return;
        // The fields are filled before the draft is moved into m_draft; after the move its strings
        // could no longer be relied on.
        self->m_to = draft.to.join(u", "_s);
        self->m_cc = draft.cc.join(u", "_s);
        self->m_subject = draft.subject;
        self->m_body = draft.body;
        self->m_draft = std::move(draft);
        self->m_stage = Stage::Edit;
        Q_EMIT self->fieldsChanged();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // A failure of any kind ends the drafting, so the page never stays disabled.
        const auto *api = dynamic_cast<const ApiException *>(&e);
        self->m_error = api ? api->message() : u"Terjadi kesalahan. Coba lagi."_s;
        // An earlier draft is still in place after a failed retry, so the user returns to it with
        // its fields untouched; otherwise there is nothing to edit yet.
        self->m_stage = self->m_draft ? Stage::Edit : Stage::Compose;
    }
    Q_EMIT self->changed();
}

void MailReplyState::recompose()
{
    if (m_stage != Stage::Edit)
        return;
    // m_draft is kept, so if the next drafting fails the user lands back in the editor.
    m_stage = Stage::Compose;
    m_error.reset();
    Q_EMIT changed();
}

void MailReplyState::send()
{
    if (!m_draft || m_stage != Stage::Edit)
        return;
    if (const auto problem =
            replyCheck(mailAddressList(m_to), mailAddressList(m_cc), m_subject, m_body)) {
        m_error = problem;
        Q_EMIT changed();
        return;
    }
    // Text the AI left to be filled in stops the sending until the user answers;
    // continueSend(true) then carries on.
    if (hasDraftPlaceholder(m_body)) {
        Q_EMIT askPlaceholder();
        return;
    }
    submit();
}

void MailReplyState::continueSend(bool yes)
{
    // The stage is tested again because the answer comes later than the question. Edit is entered
    // only with a draft present, which submit() relies on.
    if (yes && m_stage == Stage::Edit)
        submit();
}

// Writes the edited fields back into the draft instead of building a new one, so the account, the
// mail replied to and the attachments chosen by the AI stay with it.
void MailReplyState::submit()
{
    m_draft->to = mailAddressList(m_to);
    m_draft->cc = mailAddressList(m_cc);
    m_draft->subject = m_subject.trimmed();
    m_draft->body = m_body;
    m_stage = Stage::Sending;
    m_error.reset();
    Q_EMIT changed();
    core::detach(runSend(this), lcMail(), "MailReplyState.send");
}

QCoro::Task<> MailReplyState::runSend(QPointer<MailReplyState> self)
{
    // A copy of its own in the coroutine frame, which remains valid through the wait even if the
    // object is destroyed.
    const MailDraft draft = *self->m_draft;
    try {
        ai::AiApproval approval = co_await MailApi::send(draft);
        if (!self)
            co_return;
        self->m_approval = std::move(approval);
        self->m_stage = Stage::Approval;
        if (const auto &until = self->m_approval->expiresAt) {
            const qint64 left = core::Clock::instance().now().msecsTo(*until);
            // A deadline already past needs no timer, as the changed() below shows it. Otherwise
            // the extra millisecond puts the timeout after the deadline and not on it: 5000 ms
            // left starts 5001, capped at the clock's largest step.
            if (left >= 0)
                self->m_expiry->start(std::chrono::milliseconds(
                    std::min<qint64>(left + 1, core::Clock::kMaxTimerStep.count())));
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        const auto *api = dynamic_cast<const ApiException *>(&e);
        // Back to the editor with the text as the user left it, so the same mail can be submitted
        // again.
        self->m_stage = Stage::Edit;
        self->m_error = api ? api->message() : u"Terjadi kesalahan. Coba lagi."_s;
    }
    Q_EMIT self->changed();
}

void MailReplyState::decide(const QString &decision)
{
    if (!m_approval || !m_draft || !m_approval->actionable())
        return;
    // Approving sends a mail that cannot be recalled, so it waits for confirmApprove(); the
    // question names the cc recipients along with the others. Other decisions start at once.
    if (decision == u"approve"_s) {
        const QString to = (m_draft->to + m_draft->cc).join(u", "_s);
        Q_EMIT askApprove(u"Email \""_s + m_draft->subject + u"\" akan dikirim ke "_s + to +
                          u". Email yang sudah terkirim tidak bisa ditarik kembali."_s);
        return;
    }
    startDecision(decision);
}

void MailReplyState::confirmApprove(bool yes)
{
    // Tested again because the approval may have changed or run out while the question was open.
    if (yes && m_approval && m_approval->actionable())
        startDecision(u"approve"_s);
}

void MailReplyState::startDecision(const QString &decision)
{
    // Set before the coroutine starts, and replaced by a final status on each way runDecide() ends
    // while the approval exists. The note of an earlier attempt goes, so it does not stand beside
    // the new one.
    m_approval->status = u"working"_s;
    m_approval->note.reset();
    Q_EMIT changed();
    core::detach(runDecide(this, decision), lcMail(), "MailReplyState.decide");
}

// The decision is taken by value because the coroutine outlives the caller's string, which a
// reference would leave dangling.
QCoro::Task<> MailReplyState::runDecide(QPointer<MailReplyState> self, QString decision)
{
    const QString id = self->m_approval->id;
    try {
        const core::Json answer = co_await MailApi::decide(id, decision);
        if (!self || !self->m_approval)
            co_return;
        const QString status = core::memberText(answer, "status").value_or(QString());
        // A reference into answer, which therefore has to stay alive until the result has been
        // read.
        const core::Json &result = core::memberOf(answer, "result");
        if (status == u"executed"_s) {
            self->m_approval->status = u"approved"_s;
            const core::Json &saved = core::memberOf(result, "savedToSent");
            // Only an explicit false reports a missing copy; an answer without the key counts as
            // saved.
            self->m_savedToSent = !(saved.is_boolean() && !saved.get<bool>());
            const core::Json &to = core::memberOf(result, "to");
            QStringList names;
            if (to.is_array()) {
                for (const core::Json &t : to)
                    names << core::textOf(t);
            } else {
                // When the answer lists no recipients, the To list of the draft stands in, without
                // the cc.
                names = self->m_draft->to;
            }
            self->m_sentTo = names.join(u", "_s);
            self->m_stage = Stage::Sent;
        } else if (status == u"rejected"_s) {
            // The stage stays at Approval, so the card shows the note and, being decided, the way
            // back to the editor.
            self->m_approval->status = u"rejected"_s;
            self->m_approval->note = u"Email tidak dikirim. Anda masih bisa menyunting draf lalu "
                                     u"mengirim ulang."_s;
        } else {
            // Any other status lands here, also a missing one, which was read as an empty string.
            self->m_approval->status = u"failed"_s;
            const auto error = core::memberText(result, "error");
            self->m_approval->note =
                error ? u"Gagal mengirim: "_s + *error : u"Email gagal dikirim. Coba lagi."_s;
        }
    } catch (const ApiException &e) {
        if (!self || !self->m_approval)
            co_return;
        // Either sign is enough: the error code or HTTP status 410 (Gone).
        const bool expired = e.code() == u"expired"_s || e.status() == 410;
        self->m_approval->status = expired ? u"expired"_s : u"failed"_s;
        self->m_approval->note = e.message();
    } catch (const std::exception &e) {
        // The decision may have gone through: never leave the card "working".
        qCWarning(lcMail) << "decision failed:" << e.what();
        if (!self || !self->m_approval)
            co_return;
        self->m_approval->status = u"failed"_s;
        self->m_approval->note = u"Status pengiriman tidak diketahui. Periksa folder Terkirim "
                                 u"sebelum mengirim ulang."_s;
    }
    Q_EMIT self->changed();
}

void MailReplyState::backToEdit()
{
    if (m_stage != Stage::Approval || !m_approval)
        return;
    if (!decided(*m_approval))
        return;
    // Dropping the approval takes its card away, while the draft and the fields stay. The next
    // send() asks for a new approval.
    m_approval.reset();
    m_stage = Stage::Edit;
    Q_EMIT changed();
}

} // namespace velto::mail

#include "moc_mail_reply_state.cpp"
