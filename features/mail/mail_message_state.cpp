/*
 * Loads one mail with its thread, cleans its text and shapes it all into the maps, lists and rows
 * that a page draws. Setting an id starts runLoad; the getters then build their values from
 * m_message and m_thread whenever they are asked. Requests run in coroutines that hold a QPointer
 * and test it after each wait, because the page may be gone by then. A change to the mail is
 * announced at once through messageChanged and remembered in m_changed, which the destructor hands
 * on through messageClosed.
 */
#include "features/mail/mail_message_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/format/dates.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "core/work_pool.h"
#include "features/ai/ai_message_model.h"
#include "features/mail/mail_api.h"
#include "features/mail/mail_events.h"
#include "features/mail/mail_list_model.h"
#include "features/mail/mail_log.h"
#include "features/mail/mail_text.h"
#include "widgets/ui_kit.h"

#include <QClipboard>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace velto::mail {

using core::ApiException;
using C = core::VeltoColors;

namespace {

// The tones of the kit's pills (UiKit::Tone).
using Tone = core::UiKit::Tone;
constexpr int Neutral = int(Tone::Neutral);
constexpr int Ok = int(Tone::Ok);
constexpr int Warn = int(Tone::Warn);
constexpr int Bad = int(Tone::Bad);
constexpr int Info = int(Tone::Info);

QVariantMap pill(const QString &text, int tone, const QColor &color = {})
{
    QVariantMap out{{u"text"_s, text}, {u"tone"_s, tone}};
    // A default QColor is invalid, so a pill without a colour of its own has no "color" key and is
    // described by its tone alone.
    if (color.isValid())
        out[u"color"_s] = color;
    return out;
}

QVariantList pillsOf(const MailMessage &m)
{
    QVariantList out;
    if (m.needsReply && !m.answered)
        out << pill(u"Perlu dibalas"_s, Neutral, C::tabDark());
    // Unlike in the tile's tags, a due reply does not displace the category here. Only
    // "perlu_dibalas" is left out, since the pill above already says it while a reply is due.
    if (const auto category = mailCategory(m.category.value_or(QString()));
        category && category->key != u"perlu_dibalas"_s)
        out << pill(category->label, Neutral, category->color);
    if (m.answered)
        out << pill(u"Sudah dibalas"_s, Ok);
    if (m.folder == u"Sent"_s)
        out << pill(u"Terkirim"_s, Info);
    if (m.folder == u"Spam"_s)
        out << pill(u"Folder Spam"_s, Warn);
    if (const auto tag = mailTriageTag(m))
        out << pill(tag->label, Neutral, tag->color);
    return out;
}

QString joined(const std::vector<MailAddress> &list)
{
    QStringList out;
    for (const MailAddress &a : list)
        out << a.full();
    return out.join(u", "_s);
}

QVariantMap senderOf(const MailMessage &m)
{
    QStringList lines;
    if (!m.to.empty())
        lines << u"Kepada: "_s + joined(m.to);
    if (!m.cc.empty())
        lines << u"Cc: "_s + joined(m.cc);
    if (m.account)
        lines << u"Kotak surat: "_s + *m.account;
    // Without a known category the tint falls back to ink3.
    const auto category = mailCategory(m.category.value_or(QString()));
    return {{u"initial"_s, m.from.initial()},
            {u"tint"_s, category ? category->color : C::ink3()},
            {u"name"_s, m.from.display()},
            {u"address"_s, m.from.address},
            {u"time"_s, mailTimeLabel(m.date)},
            {u"lines"_s, lines},
            {u"fullDate"_s, core::formatDate(m.date.value_or(QString()), true)}};
}

// A missing or empty date gives a dash, and a text that does not parse, such as "besok", is shown
// as it came.
QString dueText(const std::optional<QString> &due)
{
    if (!due || due->isEmpty())
        return u"—"_s;
    const auto when = core::Dates::parseIso(*due);
    return when ? core::Dates::formatLocal(*when, u"ddd, d MMM yyyy · HH:mm"_s) : *due;
}

QVariantMap gistOf(const MailMessage &m)
{
    QStringList actions;
    // An action without a due date shows its title alone; one whose date is present but empty ends
    // in the dash from dueText.
    for (const MailAction &a : m.actions)
        actions << (a.due ? a.title + u" · "_s + dueText(a.due) : a.title);
    return {{u"shown"_s, m.summary.has_value() || !m.actions.empty()},
            {u"summary"_s, m.summary.value_or(QString())},
            {u"actions"_s, actions}};
}

QVariantMap attachmentsOf(const MailMessage &m)
{
    QVariantList entries;
    for (size_t i = 0; i < m.attachments.size(); ++i) {
        const MailAttachment &a = m.attachments[i];
        QStringList sub;
        // A size below 1 is left out instead of being shown as zero bytes.
        if (a.size >= 1)
            sub << core::formatBytes(double(a.size));
        if (!a.contentType.isEmpty())
            sub << a.contentType;
        entries << QVariantMap{{u"icon"_s, attachmentIcon(a.name, a.contentType)},
                               {u"name"_s, a.name},
                               {u"subtitle"_s, sub.join(u" · "_s)},
                               {u"last"_s, i + 1 == m.attachments.size()}};
    }
    const QString header =
        m.attachments.empty() ? u"Lampiran"_s : u"Lampiran (%1)"_s.arg(m.attachments.size());
    // Also shown when only the flag says there are attachments; the header then carries no count
    // and the entries are empty.
    return {{u"shown"_s, !m.attachments.empty() || m.hasAttachments},
            {u"header"_s, header},
            {u"entries"_s, entries}};
}

} // namespace

QVariantMap triageBanner(const MailMessage &m)
{
    const bool phishing = m.isPhishing();
    const bool junk = m.isJunk();
    // Junk gets a banner even without reasons, and other mail only when there are reasons to list.
    if (!junk && m.triageReasons.isEmpty())
        return {{u"shown"_s, false}};
    const QColor color = phishing ? C::bad() : junk ? C::ink3() : C::info();
    // The order decides: a phishing mail keeps the phishing title even if the user marked it as
    // spam, and the user's own mark goes before the general spam title.
    const QString title = phishing                   ? u"Waspada: kemungkinan phishing"_s
                          : m.userLabel == u"spam"_s ? u"Anda menandai email ini sebagai spam"_s
                          : junk                     ? u"Disaring sebagai spam"_s
                                                     : u"Alasan pemilahan"_s;
    QString auth;
    const core::Json &spf = core::memberOf(m.auth, "spf");
    const core::Json &dkim = core::memberOf(m.auth, "dkim");
    const core::Json &dmarc = core::memberOf(m.auth, "dmarc");
    // One result that is not null is enough for the line to appear; the others are then worded by
    // authWord from whatever they hold.
    if (!spf.is_null() || !dkim.is_null() || !dmarc.is_null())
        auth = u"Verifikasi pengirim: SPF "_s + authWord(spf) + u" · DKIM "_s + authWord(dkim) +
               u" · DMARC "_s + authWord(dmarc);
    // Phishing has a soft colour of its own. The other banners use their accent colour at 8
    // percent opacity, with a border at 18 percent instead of 45.
    QColor background = phishing ? C::badSoft() : color;
    if (!phishing)
        background.setAlphaF(0.08);
    QColor border = color;
    border.setAlphaF(phishing ? 0.45 : 0.18);
    return {{u"shown"_s, true},
            {u"title"_s, title},
            {u"icon"_s, phishing ? u"gpp_bad"_s
                        : junk   ? u"report"_s
                                 : u"filter_list"_s},
            {u"color"_s, color},
            {u"background"_s, background},
            {u"border"_s, border},
            {u"phishing"_s, phishing},
            {u"reasons"_s, m.triageReasons},
            {u"warning"_s,
             phishing ? u"Jangan klik tautan, membuka lampiran, atau memberikan kata sandi/data "
                        u"rekening. Bila ragu, hubungi pengirim lewat nomor/alamat yang sudah "
                        u"Anda kenal."_s
                      : QString()},
            {u"auth"_s, auth}};
}

MailMessageState::MailMessageState(QObject *parent) : QObject(parent)
{
    // A thread mail opened on top of this page answers here when it closes.
    connect(&MailEvents::instance(), &MailEvents::messageClosed, this, [this](bool changed) {
        // markChanged sets m_changed as well, so this page reports the change in turn when it
        // closes, and it travels down through a stack of thread mails. Before the first load has
        // finished there is no shown mail to refresh.
        if (changed && m_message)
            markChanged();
    });
}

MailMessageState::~MailMessageState()
{
    // Must come before the signal below: this object listens to messageClosed itself and would
    // otherwise start a load while it is being destroyed.
    disconnect(&MailEvents::instance(), nullptr, this, nullptr);
    Q_EMIT MailEvents::instance().messageClosed(m_changed);
}

void MailMessageState::setMessageId(const QString &id)
{
    // Setting the same id again does not reload. After a real change, an answer still on its way
    // for the old id is dropped by the check in runLoad.
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed();
    if (!m_id.isEmpty())
        load();
}

// This is also the index of the first quote row. Three pieces and a quote give 4: rows 0 to 2 are
// text, row 3 is the fold button and the quote starts at row 4. With neither text nor quote the
// result is 1.
int MailTextRows::headRows() const
{
    // The new text's pieces, or one row for the note that stands for it; then the fold button.
    return int(std::max<qsizetype>(m_fresh.size(), 1)) + (m_quoted.isEmpty() ? 0 : 1);
}

int MailTextRows::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return headRows() + (m_quoteShown ? int(m_quoted.size()) : 0);
}

QVariant MailTextRows::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // The bound from rowCount also guarantees that the toggle row is reached only when there is a
    // quote, and the quote rows only while it is shown.
    if (!index.isValid() || row < 0 || row >= rowCount())
        return {};
    const int freshRows = int(std::max<qsizetype>(m_fresh.size(), 1));
    QString kind;
    QString text;
    if (row < freshRows) {
        // An empty m_fresh still has its one row, which holds a note and never indexes the list.
        // The kind is "empty" only if there is no quote either.
        kind = !m_fresh.isEmpty() || !m_quoted.isEmpty() ? u"text"_s : u"empty"_s;
        text = !m_fresh.isEmpty()    ? m_fresh[row]
               : !m_quoted.isEmpty() ? u"(Tidak ada teks baru — lihat kutipan di bawah.)"_s
                                     : u"(Email ini tidak memiliki isi teks.)"_s;
    } else if (row == freshRows) {
        kind = u"toggle"_s;
    } else {
        kind = u"quote"_s;
        // Skips the text rows and the fold button: with three pieces, row 5 is m_quoted[1].
        text = m_quoted[row - freshRows - 1];
    }
    if (role == Qt::UserRole)
        return kind;
    if (role == Qt::UserRole + 1)
        return text;
    return {};
}

QHash<int, QByteArray> MailTextRows::roleNames() const
{
    return {{Qt::UserRole, "kind"}, {Qt::UserRole + 1, "text"}};
}

void MailTextRows::show(QStringList fresh, QStringList quoted, bool quoteShown)
{
    beginResetModel();
    m_fresh = std::move(fresh);
    m_quoted = std::move(quoted);
    m_quoteShown = quoteShown;
    endResetModel();
}

void MailTextRows::setQuoteShown(bool shown)
{
    // With no quote, or no change, no rows come or go, so the flag is stored without announcing
    // anything.
    if (shown == m_quoteShown || m_quoted.isEmpty()) {
        m_quoteShown = shown;
        return;
    }
    // The history joins or leaves at the end; the rows above keep their place.
    const int first = headRows();
    // With 4 head rows and a quote of 2 pieces, rows 4 to 5 are announced.
    const int last = first + int(m_quoted.size()) - 1;
    if (shown)
        beginInsertRows({}, first, last);
    else
        beginRemoveRows({}, first, last);
    // rowCount depends on this flag, so it has to flip between the begin and end calls for views
    // to see the old count before and the new one after.
    m_quoteShown = shown;
    if (shown)
        endInsertRows();
    else
        endRemoveRows();
}

QString MailMessageState::view() const
{
    // A loaded mail goes before an error, so a failed reload leaves it on the page; runLoad
    // reports that failure as a toast.
    if (m_message)
        return u"message"_s;
    return m_error ? u"error"_s : u"skeleton"_s;
}

QVariantMap MailMessageState::mail() const
{
    if (!m_message)
        return {};
    const MailMessage &m = *m_message;
    const bool junk = m.isJunk();
    // The summary header counts this mail on top of m_thread, so two thread mails read "Utas · 3
    // email". The spam button's texts follow junk, the same test that toggleSpam uses to choose
    // the direction.
    return {
        {u"subject"_s, m.subjectOrEmpty()},
        {u"pills"_s, pillsOf(m)},
        {u"banner"_s, triageBanner(m)},
        {u"sender"_s, senderOf(m)},
        {u"gist"_s, gistOf(m)},
        {u"attachments"_s, attachmentsOf(m)},
        {u"summaryShown"_s, !m.threadKey.isEmpty()},
        {u"summaryHeader"_s,
         m_thread.empty() ? u"Ringkasan AI"_s : u"Utas · %1 email"_s.arg(m_thread.size() + 1)},
        {u"summaryTitle"_s, m_thread.empty() ? u"Ringkas email ini"_s : u"Ringkas seluruh utas"_s},
        {u"spamShown"_s, m.folder != u"Sent"_s},
        {u"junk"_s, junk},
        {u"spamTip"_s, junk ? u"Bukan spam"_s : u"Tandai spam"_s},
        {u"spamIcon"_s, junk ? u"move_to_inbox"_s : u"report"_s},
        {u"replyLabel"_s, m.answered ? u"Balas lagi dengan AI"_s : u"Balas dengan AI"_s},
    };
}

QVariantList MailMessageState::thread() const
{
    QVariantList out;
    // Thread rows share the inbox's tile, without the mailbox tag and never selected.
    for (const MailMessage &m : m_thread)
        out << mailTile(m, false, false);
    return out;
}

QVariantMap MailMessageState::summary() const
{
    // The blocks are made from the text on each call with the theme of that moment; without a
    // summary the text and the blocks are empty.
    return {{u"text"_s, m_summary.value_or(QString())},
            {u"blocks"_s, m_summary ? ai::blocksFor(*m_summary, C::isDark()) : QVariantList()},
            {u"error"_s, m_summaryError.value_or(QString())},
            {u"busy"_s, m_summarising}};
}

void MailMessageState::load()
{
    core::detach(runLoad(this), lcMail(), "MailMessageState.load");
}

QCoro::Task<> MailMessageState::runLoad(QPointer<MailMessageState> self)
{
    // Copied because m_id can change during the waits. self needs no check yet: a QCoro task runs
    // at once up to its first co_await.
    const QString id = self->m_id;
    try {
        auto [message, thread] = co_await MailApi::message(id);
        // Checked after both waits, since the page may have closed or moved on to another mail; a
        // late answer must not overwrite the newer one.
        if (!self || self->m_id != id)
            co_return;
        // A long body takes a frame or more to clean: off the window's thread. Named before the
        // wait, since GCC 12 destroys a temporary of a co_await twice.
        // Cut there too: a view lays out one piece at a time.
        auto clean = [body = message.text] {
            // Works on its own copy of the body, so the worker thread touches nothing that belongs
            // to the page.
            MailText text = sanitizeMailText(body);
            return std::tuple{mailPieces(text.fresh), mailPieces(text.quoted), std::move(text)};
        };
        auto [freshPieces, quotedPieces, text] = co_await core::runInWorkPool(std::move(clean));
        if (!self || self->m_id != id)
            co_return;
        // Members are written only after both waits, so a failed request leaves the shown mail
        // whole. The new text is also kept uncut because copyText needs it in one piece.
        self->m_fresh = text.fresh;
        self->m_quoted = text.quoted;
        // Passing m_quoteShown keeps an unfolded quote open across a reload.
        self->m_rows.show(std::move(freshPieces), std::move(quotedPieces), self->m_quoteShown);
        self->m_message = std::move(message);
        self->m_thread = std::move(thread);
        self->m_error.reset();
    } catch (const ApiException &e) {
        if (!self || self->m_id != id)
            co_return;
        // view keeps showing the mail in this case, so the toast is what tells the user that the
        // reload failed.
        if (self->m_message)
            Q_EMIT self->toast(e.message(), true);
        self->m_error = e.message();
    }
    Q_EMIT self->changed();
}

void MailMessageState::toggleSpam()
{
    // The busy flag keeps a second tap from sending another request while one is running.
    if (!m_message || m_spamBusy)
        return;
    m_spamBusy = true;
    Q_EMIT changed();
    // Asks for the opposite of the present state: a junk mail is sent with false, meaning not
    // spam.
    core::detach(runSpam(this, !m_message->isJunk()), lcMail(), "MailMessageState.spam");
}

QCoro::Task<> MailMessageState::runSpam(QPointer<MailMessageState> self, bool wanted)
{
    try {
        const QStringList ids{self->m_message->id};
        const core::Json answer = co_await MailApi::markSpam(ids, wanted);
        if (!self)
            co_return;
        // Set once an answer has arrived, even if that answer lists errors, so the pages beneath
        // are told in both cases.
        self->m_changed = true;
        Q_EMIT MailEvents::instance().messageChanged();
        const core::Json &errors = core::memberOf(answer, "errors");
        // A request that succeeds can still carry a refusal in "errors"; only the first entry is
        // shown.
        const bool failed = errors.is_array() && !errors.empty();
        if (failed)
            Q_EMIT self->toast(core::textOf(errors.front()), true);
        else
            Q_EMIT self->toast(wanted ? u"Ditandai spam & dipindah ke folder Spam"_s
                                      : u"Dikembalikan ke Kotak Masuk"_s,
                               false);
        // A mail that went to spam asks for its page to close, so it is not reloaded. The other
        // outcomes stay on the page and load the mail again to show its present state.
        if (wanted && !failed) {
            self->m_spamBusy = false;
            Q_EMIT self->closeRequested();
            co_return;
        }
        self->load();
    } catch (const ApiException &e) {
        if (self)
            Q_EMIT self->toast(e.message(), true);
    }
    // Needed again here because the catch block also falls through when the page is gone.
    if (!self)
        co_return;
    self->m_spamBusy = false;
    Q_EMIT self->changed();
}

void MailMessageState::summarize()
{
    // Without a thread key there is nothing to ask for; mail hides the summary on the same
    // condition.
    if (!m_message || m_message->threadKey.isEmpty() || m_summarising)
        return;
    m_summarising = true;
    // Only the old error goes; an earlier summary stays visible until a new one replaces it.
    m_summaryError.reset();
    Q_EMIT changed();
    core::detach(runSummary(this), lcMail(), "MailMessageState.summary");
}

QCoro::Task<> MailMessageState::runSummary(QPointer<MailMessageState> self)
{
    // Copied before the wait, because a reload can replace m_message in the meantime.
    const QString key = self->m_message->threadKey;
    const QString account = self->m_message->accountId;
    try {
        const QString text = co_await MailApi::threadSummary(key, account);
        if (!self)
            co_return;
        // An empty answer becomes a sentence, so the user can tell a finished summary from one
        // that was never made.
        self->m_summary = text.isEmpty() ? u"Tidak ada yang perlu diringkas."_s : text;
    } catch (const ApiException &e) {
        if (!self)
            co_return;
        self->m_summaryError = e.message();
    }
    // Reached after success and failure alike; otherwise summarize would refuse every later
    // attempt.
    self->m_summarising = false;
    Q_EMIT self->changed();
}

void MailMessageState::toggleQuote()
{
    // The page keeps its own flag beside the one in m_rows, because runLoad hands it to show with
    // each new text.
    m_quoteShown = !m_quoteShown;
    m_rows.setQuoteShown(m_quoteShown);
    Q_EMIT changed();
}

void MailMessageState::toggleDetails()
{
    m_detailsShown = !m_detailsShown;
    Q_EMIT changed();
}

void MailMessageState::copyText()
{
    if (!m_message)
        return;
    // Copies the new text only, without the quoted history, and whole instead of in the pieces the
    // rows show.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_fresh);
    Q_EMIT toast(u"Isi email disalin"_s, false);
}

void MailMessageState::openThreadMail(const QString &id)
{
    Q_EMIT openLocation(core::apiPath({u"mail"_s, u"messages"_s, id}));
}

void MailMessageState::replyClosed(bool sent)
{
    // A reply closed without sending leaves the mail as it was, so nothing is announced or loaded.
    if (!sent)
        return;
    markChanged();
}

void MailMessageState::handOverList() const
{
    // Changes nothing in this object, hence const; the work is left to whoever listens to
    // listHandOver.
    Q_EMIT MailEvents::instance().listHandOver();
}

void MailMessageState::markChanged()
{
    // The flag is read when the page closes, while the signal tells listeners now; load then
    // brings this page up to date.
    m_changed = true;
    Q_EMIT MailEvents::instance().messageChanged();
    load();
}

} // namespace velto::mail

#include "moc_mail_message_state.cpp"
