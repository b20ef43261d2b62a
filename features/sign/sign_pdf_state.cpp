/*
 * Holds the state of a form with steps 0 to 3 that prepares a PDF for signing: letter details,
 * signers, signature boxes, review. start() stores the source and launches init(), which checks,
 * opens and if needed straightens the file, and fills in document and session only once all its
 * waits are over. The signers list is the shared core: each entry carries its own role and box,
 * and the view addresses entries by index. Setters emit changed() so that the view reads the
 * derived texts and rows again.
 */
#include "features/sign/sign_pdf_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/pdf/pdf_check.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_pickers.h"
#include "features/center/letters/letters_common.h"
#include "features/center/search/search_picker_state.h"

#include <QDate>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::sign {

Q_LOGGING_CATEGORY(lcSign, "velto.sign")

using core::Json;

namespace {

SignSigner signerOf(const QString &id, const QString &name)
{
    // Only id and name are set here; the box is added later by showPlacement() or by a tap.
    SignSigner signer;
    signer.userId = id;
    signer.name = name;
    return signer;
}

} // namespace

SignPdfState::SignPdfState(QObject *parent) : QObject(parent)
{
    m_date = QDate::currentDate().toString(Qt::ISODate);
}

SignPdfState::~SignPdfState()
{
    // init() hands this token to the straightening, so cancelling tells work still running that
    // its result is no longer wanted.
    m_cancel.cancel();
}

QCoro::Task<editor::PdfDocPtr> SignPdfState::load(QString path)
{
    // No password: a default argument would be a temporary of the co_await, which GCC 12 may
    // destroy twice.
    const QString none;
    co_return co_await editor::openPdf(path, none);
}

center::CenterApi &SignPdfState::api() const
{
    // An API object set on this state takes precedence over the shared instance.
    return m_api ? *m_api : center::CenterApi::instance();
}

bool SignPdfState::canCreate() const
{
    // Both rights are needed, and before init() has stored a session the answer is false.
    return m_session && m_session->can(u"operational:letter:create"_s) &&
           m_session->can(u"operational:letter:edit"_s);
}

bool SignPdfState::canSign() const
{
    return m_session && m_session->can(u"operational:letter:sign"_s);
}

bool SignPdfState::iSign() const
{
    if (!m_session)
        return false;
    // Worked out from the list on each call, so adding or removing oneself changes the send label
    // and the review notice at once.
    const QString me = m_session->id();
    return std::any_of(m_signers.begin(), m_signers.end(),
                       [&](const SignSigner &s) { return s.userId == me; });
}

bool SignPdfState::placementsDone() const
{
    // all_of is true for an empty list, so without the first test a form with no signers would
    // count as fully placed.
    return !m_signers.empty() && std::all_of(m_signers.begin(), m_signers.end(),
                                             [](const SignSigner &s) { return s.placement; });
}

bool SignPdfState::canNext() const
{
    switch (m_step) {
    case 0:
        // Only a numbered letter needs a type: numbered without a type blocks the step, while an
        // unnumbered document passes with none.
        return !(m_numbered && m_typeId.isEmpty());
    case 1:
        return !m_signers.empty();
    case 2:
        return placementsDone();
    default:
        return true;
    }
}

QString SignPdfState::fileLine() const
{
    // Pages and size describe the file in use, which is the straightened copy when one was made.
    QString line = QString::number(pageCount()) + u" halaman · "_s + core::formatBytes(m_size);
    if (m_normalized)
        line += u" · halaman berotasi diratakan"_s;
    return line;
}

void SignPdfState::setSubject(const QString &subject)
{
    // The cut comes before the comparison, so typing past 300 characters changes nothing and emits
    // no signal.
    const QString cut = subject.left(300);
    if (cut == m_subject)
        return;
    m_subject = cut;
    Q_EMIT changed();
}

QString SignPdfState::dateText() const
{
    return core::formatDate(m_date);
}

void SignPdfState::setDate(const QString &day)
{
    // A day that does not parse is ignored and the previous one stays, so m_date can always be
    // formatted.
    if (!QDate::fromString(day, Qt::ISODate).isValid())
        return;
    m_date = day;
    Q_EMIT changed();
}

void SignPdfState::setNumbered(bool numbered)
{
    // The chosen type is kept when numbering is turned off, so turning it on again brings it back.
    m_numbered = numbered;
    Q_EMIT changed();
}

void SignPdfState::setConfidentiality(const QString &key)
{
    m_confidentiality = key;
    Q_EMIT changed();
}

void SignPdfState::setSigningMode(const QString &mode)
{
    // Any value other than "parallel" falls back to "sequential", so the mode is one of these two.
    m_signingMode = mode == u"parallel"_s ? mode : u"sequential"_s;
    Q_EMIT changed();
}

QVariantList SignPdfState::signerRows() const
{
    QVariantList rows;
    const QString me = m_session ? m_session->id() : QString();
    for (size_t i = 0; i < m_signers.size(); ++i) {
        const SignSigner &s = m_signers[i];
        const QString pageText =
            s.placement ? QString::number(s.placement->page) : QStringLiteral("-");
        rows << QVariantMap{
            {u"userId"_s, s.userId},
            {u"name"_s, s.name},
            {u"title"_s, s.name + (s.userId == me && !me.isEmpty() ? u" (Anda)"_s : QString())},
            {u"role"_s, s.roleLabel},
            {u"roleShown"_s, s.roleLabel.isEmpty() ? u"Ketuk untuk isi peran"_s : s.roleLabel},
            {u"color"_s, signerColor(static_cast<int>(i))},
            {u"number"_s, static_cast<int>(i) + 1},
            {u"chip"_s, firstWord(s.name) + u" · hal "_s + pageText}};
    }
    return rows;
}

double SignPdfState::pageAspect() const
{
    // m_page counts from 1 and pageSize() from 0, hence the - 1 below. Until a document is there
    // the view gets a ratio of about 0.71, and a page of zero height gives 1.0 instead of a
    // division by zero.
    if (!m_doc || m_page < 1 || m_page > m_doc->pageCount())
        return 595.0 / 842.0;
    const QSizeF size = m_doc->pageSize(m_page - 1);
    return size.height() > 0 ? size.width() / size.height() : 1.0;
}

QVariantList SignPdfState::boxes() const
{
    QVariantList out;
    for (size_t i = 0; i < m_signers.size(); ++i) {
        const SignSigner &s = m_signers[i];
        if (!s.placement || s.placement->page != m_page)
            continue;
        QVariantMap box = s.placement->toVariant();
        // The index is the one in m_signers, not in this list: if only signers 0 and 2 have a box
        // on this page, the two boxes carry 0 and 2. selectSigner() and dragBox() rely on that.
        box[u"index"_s] = static_cast<int>(i);
        box[u"color"_s] = signerColor(static_cast<int>(i));
        box[u"label"_s] = s.name;
        out << box;
    }
    return out;
}

QString SignPdfState::placementHint() const
{
    // m_active may point past the end after a removal; the hint then goes without a name.
    const QString who = m_active >= 0 && m_active < static_cast<int>(m_signers.size())
                            ? firstWord(m_signers[static_cast<size_t>(m_active)].name)
                            : QString();
    return u"Ketuk halaman untuk meletakkan kotak "_s + who +
           u", seret untuk memindah, tarik sudut untuk mengubah ukuran. QR verifikasi dicetak "
           u"di sisi kanan kotak."_s;
}

QString SignPdfState::reviewTitle() const
{
    // A draft is filled just to let effectiveSubject() choose the title from the subject and the
    // file name.
    SignLetterDraft draft;
    draft.subject = m_subject;
    draft.baseName = m_source.baseName();
    return draft.effectiveSubject();
}

QString SignPdfState::reviewLine() const
{
    const QString kind = m_numbered ? u"Surat keluar "_s + m_typeLabel : u"Dokumen tanpa nomor"_s;
    return core::formatDate(m_date) + u" · "_s + kind + u" · "_s +
           center::letters::confidentiality(m_confidentiality).label;
}

QStringList SignPdfState::reviewSigners() const
{
    QStringList lines;
    for (const SignSigner &s : m_signers) {
        QString line = s.name;
        if (!s.roleLabel.isEmpty())
            line += u" ("_s + s.roleLabel + u")"_s;
        line += u" · hal "_s + (s.placement ? QString::number(s.placement->page) : u"-"_s);
        lines << line;
    }
    return lines;
}

QString SignPdfState::reviewNoticeText() const
{
    const QUrl web(center::centerWebUrl());
    return reviewNotice(iSign(), web.host() + u"/verify"_s);
}

QString SignPdfState::sendLabel() const
{
    // Tested first, so once a letter exists the label offers another try whoever signs.
    if (m_letter)
        return u"Coba lagi"_s;
    return iSign() ? u"Finalisasi & tanda tangani"_s : u"Kirim ke penanda tangan"_s;
}

void SignPdfState::start(const QVariantMap &source)
{
    auto file = editor::EditorSource::fromVariant(source);
    if (!file)
        return;
    m_source = std::move(*file);
    // The starting subject is the file name, cut to the same 300 characters as in setSubject().
    m_subject = m_source.baseName().left(300);
    core::detach(init(), lcSign(), "sign init");
}

void SignPdfState::retry()
{
    // The failed run left document, path and signers untouched, so init() can simply run again
    // from the stored source.
    m_failure.clear();
    m_loading = true;
    Q_EMIT changed();
    core::detach(init(), lcSign(), "sign init");
}

QCoro::Task<> SignPdfState::init()
{
    // The object can be destroyed during any co_await. self is therefore tested after each one,
    // and in the catch, before a member is touched.
    QPointer<SignPdfState> self(this);
    try {
        std::shared_ptr<const center::CenterSession> session = api().session();
        if (!session)
            session = co_await api().loadSession();
        if (!self)
            co_return;
        // Named before the waits: GCC 12 destroys temporaries of a co_await twice.
        const QString sourcePath = m_source.path;
        const QString noPassword;
        // The check comes before the file is opened: if it throws, load() is never reached and the
        // catch below reports the failure.
        co_await core::pdf::requireSafePdf(sourcePath, noPassword);
        if (!self)
            co_return;
        editor::PdfDocPtr doc = co_await load(sourcePath);
        if (!self)
            co_return;
        QString path = m_source.path;
        // Named before the wait: GCC 12 destroys temporaries of a co_await twice.
        const QString straightName = editor::safeFileName(m_source.baseName()) + u".pdf"_s;
        // The callback holds the guarded pointer rather than this, because a status may still
        // arrive after the screen is gone.
        const editor::StatusCallback onStatus = [self](const QString &text) {
            if (self)
                self->setStatus(text);
        };
        const std::optional<QString> straight =
            co_await editor::normalizeForSigningAsync(doc, straightName, onStatus, m_cancel);
        if (!self)
            co_return;
        // A value means a new file was written. Document and path must change together, or the
        // pages shown would differ from the file named by m_path; without a value the document
        // opened above stays in use.
        if (straight) {
            doc = co_await load(*straight);
            if (!self)
                co_return;
            path = *straight;
        }
        const QFileInfo info(path);
        if (!info.exists())
            throw std::runtime_error("Berkas tidak dapat dibaca.");
        m_session = session;
        m_doc = doc;
        m_path = path;
        m_size = info.size();
        m_normalized = straight.has_value();
        // canSign() and iSign() read m_session, so it has to be set above. The iSign() test keeps
        // the user from being entered twice when init() runs again.
        if (canSign() && !iSign())
            m_signers.insert(m_signers.begin(), signerOf(session->id(), session->name()));
        // Opens on the last page: 12 pages give 12. The lower bound keeps the page at 1 for a
        // document without pages.
        m_page = std::max(1, doc->pageCount());
        m_loading = false;
        ++m_revision;
        Q_EMIT changed();
    } catch (...) {
        if (!self)
            co_return;
        m_failure = center::failureMap(std::current_exception());
        m_loading = false;
        Q_EMIT changed();
    }
}

void SignPdfState::setStatus(const QString &text)
{
    m_status = text;
    Q_EMIT changed();
}

void SignPdfState::next()
{
    if (m_step < 3 && canNext()) {
        ++m_step;
        // Default boxes are set on entering the step, so with a loaded document placementsDone()
        // already holds and the user may go on without moving anything.
        if (m_step == 2)
            showPlacement();
        Q_EMIT changed();
    }
}

void SignPdfState::back()
{
    // No way back while busy, so the step cannot change under running work. Signers and boxes are
    // kept when going back.
    if (m_step > 0 && !m_busy) {
        --m_step;
        Q_EMIT changed();
    }
}

void SignPdfState::pickType()
{
    core::detach(loadTypes(), lcSign(), "sign types");
}

QCoro::Task<> SignPdfState::loadTypes()
{
    QPointer<SignPdfState> self(this);
    try {
        const std::vector<Json> rows = co_await api().list(u"/letters/types"_s);
        if (!self)
            co_return;
        QVariantList types;
        for (const Json &type : outgoingLetterTypes(rows)) {
            QVariantMap row = core::toVariant(type).toMap();
            row[u"title"_s] = letterTypeLabel(type);
            row[u"subtitle"_s] = core::memberText(type, "number_format", {});
            // The empty test keeps a type without an id from showing as chosen while nothing has
            // been picked.
            row[u"chosen"_s] = core::memberText(type, "id", {}) == m_typeId && !m_typeId.isEmpty();
            types << row;
        }
        Q_EMIT typesReady(types);
    } catch (...) {
        // A failed list only raises a toast; m_failure stays clear, so the form remains usable and
        // the pick can be repeated.
        if (self)
            Q_EMIT toast(center::errorText(std::current_exception()), true);
    }
}

void SignPdfState::chooseType(const QVariantMap &type)
{
    const Json row = core::fromVariant(type);
    // The map is a row from typesReady. A row without an id leaves m_typeId empty, and canNext()
    // then still blocks a numbered letter.
    m_typeId = core::memberText(row, "id", {});
    m_typeLabel = letterTypeLabel(row);
    Q_EMIT changed();
}

center::SearchPickerState *SignPdfState::userPicker()
{
    // Each call makes a new picker with this state as its parent, so it is deleted with the state
    // at the latest.
    return new center::SearchPickerState(center::letters::pickers::letterUser(api()), this);
}

void SignPdfState::addSigner(const QVariantMap &item)
{
    const QString id = core::variantText(item, u"id"_s);
    // An item without an id, a full list and a person already listed are all ignored without a
    // message.
    if (id.isEmpty() || !canAddSigner())
        return;
    for (const SignSigner &s : m_signers) {
        if (s.userId == id)
            return;
    }
    m_signers.push_back(signerOf(id, item.value(u"name"_s).toString()));
    Q_EMIT changed();
}

void SignPdfState::removeSigner(int index)
{
    if (index < 0 || index >= static_cast<int>(m_signers.size()))
        return;
    // Role and box go with the signer, and later signers move down one index. m_active is not
    // adjusted: showPlacement() resets it when it is past the end, and its other users check the
    // range.
    m_signers.erase(m_signers.begin() + index);
    Q_EMIT changed();
}

void SignPdfState::moveSigner(int from, int to)
{
    // The qualifier is needed: the plain name would find this member function instead of the free
    // one that reorders the list.
    sign::moveSigner(m_signers, from, to);
    Q_EMIT changed();
}

QString SignPdfState::roleOf(int index) const
{
    return index >= 0 && index < static_cast<int>(m_signers.size())
               ? m_signers[static_cast<size_t>(index)].roleLabel
               : QString();
}

void SignPdfState::setRole(int index, const QString &role)
{
    // The dialog may answer after its signer was removed.
    if (index < 0 || index >= static_cast<int>(m_signers.size()))
        return;
    // Trimming comes first, so leading blanks do not use up the 120 characters.
    m_signers[static_cast<size_t>(index)].roleLabel = role.trimmed().left(120);
    Q_EMIT changed();
}

void SignPdfState::showPlacement()
{
    // With three signers and the last one active, removing one leaves m_active at 2 for a list of
    // two, so it returns to 0.
    if (m_active >= static_cast<int>(m_signers.size()))
        m_active = 0;
    for (size_t i = 0; i < m_signers.size(); ++i) {
        // Only missing boxes are filled in, so those already moved survive a trip to an earlier
        // step and back.
        if (!m_signers[i].placement && m_doc)
            m_signers[i].placement = defaultPlacement(static_cast<int>(i), m_doc->pageCount());
    }
    Q_EMIT changed();
}

void SignPdfState::selectSigner(int index, bool jumpToPage)
{
    if (index < 0 || index >= static_cast<int>(m_signers.size()))
        return;
    m_active = index;
    const auto &placement = m_signers[static_cast<size_t>(index)].placement;
    // A signer without a box can still become active; the page then stays as it is.
    if (jumpToPage && placement)
        m_page = placement->page;
    Q_EMIT changed();
}

void SignPdfState::tapAt(double x, double y)
{
    if (m_active < 0 || m_active >= static_cast<int>(m_signers.size()))
        return;
    // A tap on a box belongs to that box (it selects its signer): the page's own tap, which
    // the view hears as well, must not then carry the active box there.
    for (const SignSigner &other : m_signers) {
        const auto &p = other.placement;
        // The left and top edges belong to the box, the right and bottom ones do not: x 0.25 with
        // w 0.25 takes 0.25 but not 0.5.
        if (p && p->page == m_page && x >= p->x && x < p->x + p->w && y >= p->y && y < p->y + p->h)
            return;
    }
    SignSigner &s = m_signers[static_cast<size_t>(m_active)];
    s.placement = placeAtTap(s.placement, m_page, x, y);
    Q_EMIT changed();
}

void SignPdfState::dragBox(int index, const QVariantMap &from, double dx, double dy, bool resize)
{
    auto start = SignPlacement::fromVariant(from);
    if (!start || index < 0 || index >= static_cast<int>(m_signers.size()))
        return;
    // dx and dy are measured from the box passed in, not from its last position: x 0.2 with dx 0.1
    // and then 0.15 ends at 0.35, not 0.45. Adding to the stored box would count earlier movement
    // again.
    SignPlacement proposal = *start;
    if (resize) {
        proposal.w += dx;
        proposal.h += dy;
    } else {
        proposal.x += dx;
        proposal.y += dy;
    }
    m_signers[static_cast<size_t>(index)].placement = clampPlacement(proposal);
    Q_EMIT changed();
}

void SignPdfState::goToPage(int page)
{
    // Without pages every number is refused, so m_page keeps its value.
    if (page < 1 || page > pageCount())
        return;
    m_page = page;
    Q_EMIT changed();
}

void SignPdfState::moveToThisPage()
{
    if (m_active < 0 || m_active >= static_cast<int>(m_signers.size()))
        return;
    SignSigner &s = m_signers[static_cast<size_t>(m_active)];
    // Position and size are kept and only the page changes; a signer without a box starts from the
    // default one.
    SignPlacement moved = s.placement.value_or(defaultPlacement(m_active, pageCount()));
    moved.page = m_page;
    s.placement = moved;
    Q_EMIT changed();
}

void SignPdfState::answerSigning(bool signedNow)
{
    // Nothing is stored here: the answer reaches only those connected to the signal at this
    // moment.
    Q_EMIT signingAnswered(signedNow);
}

} // namespace velto::sign
