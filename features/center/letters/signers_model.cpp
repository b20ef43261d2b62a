/*
 * Converts a letter's signer rows into editable drafts and the drafts back into the body of the
 * save request. The position in the draft vector is the signing order: sign_order is read for
 * sorting and numbered afresh when sent, so moving or removing a row needs no renumbering.
 * SignersList holds drafts and mode and signals each accepted edit, upon which the view reads the
 * rows again. SignersEditorState fills such a list from a letter and sends it as a whole.
 */
#include "features/center/letters/signers_model.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/letter_detail_model.h"
#include "features/center/letters/letter_pickers.h"
#include "features/center/letters/letters_common.h"
#include "features/center/search/search_picker_state.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

SignerDraft SignerDraft::fromSigner(const core::Json &row)
{
    // The row must be a JSON object, since value() throws on other types. A missing key is passed
    // on as null.
    const auto s = [&row](const char *key) { return fmt::s(row.value(key, core::Json())); };
    SignerDraft draft{s("user_id"), s("signer_name"), s("role_label"), std::nullopt};
    const auto placement = row.find("placement");
    // A placement marked as automatic is dropped, so saving does not send it back as if it had
    // been chosen by hand. A null placement counts as none.
    if (!flagOf(row, "placement_auto", false) && placement != row.end() && placement->is_object())
        draft.placement = *placement;
    return draft;
}

core::Json SignerDraft::toJson(int order) const
{
    core::Json out = core::Json::object();
    out["user_id"] = userId.toStdString();
    out["role_label"] = roleLabel.toStdString();
    out["sign_order"] = order;
    // Without a placement the key is left out rather than sent as null.
    if (placement)
        out["placement"] = *placement;
    return out;
}

std::vector<SignerDraft> signersOf(const core::Json &letter)
{
    std::vector<SignerDraft> out;
    if (!letter.is_object())
        return out;
    for (const core::Json &row : detail::sortedSigners(letter)) {
        SignerDraft draft = SignerDraft::fromSigner(row);
        if (!draft.userId.isEmpty())
            out.push_back(std::move(draft));
    }
    return out;
}

core::Json signersPayload(const std::vector<SignerDraft> &drafts, const QString &mode)
{
    core::Json out = core::Json::array();
    // Just the exact text "parallel" gives everyone 1; other modes number by position, so three
    // drafts get 1, 2, 3.
    for (size_t i = 0; i < drafts.size(); ++i)
        out.push_back(drafts[i].toJson(mode == u"parallel"_s ? 1 : static_cast<int>(i) + 1));
    return out;
}

core::Json signersBody(const std::vector<SignerDraft> &drafts, const QString &mode)
{
    core::Json body = core::Json::object();
    body["signing_mode"] = mode.toStdString();
    body["signers"] = signersPayload(drafts, mode);
    return body;
}

// --- SignersList

SignersList::SignersList(CenterApi &api, QObject *parent) : QObject(parent), m_api(api) {}

QVariantList SignersList::rows() const
{
    QVariantList out;
    // The role falls back to a prompt for display, while roleLabel stays raw so that an editor
    // does not start with the prompt as its text.
    for (size_t i = 0; i < m_drafts.size(); ++i)
        out.append(
            QVariantMap{{u"userId"_s, m_drafts[i].userId},
                        {u"name"_s, m_drafts[i].name},
                        {u"role"_s, m_drafts[i].roleLabel.isEmpty() ? u"Ketuk untuk isi jabatan"_s
                                                                    : m_drafts[i].roleLabel},
                        {u"roleLabel"_s, m_drafts[i].roleLabel},
                        {u"badge"_s, m_mode == u"sequential"_s ? QString::number(i + 1) : u"•"_s}});
    return out;
}

void SignersList::setMode(const QString &mode)
{
    m_mode = mode;
    Q_EMIT changed();
}

QString SignersList::subtitle() const
{
    if (m_drafts.empty())
        return u"Opsional. Tanpa penanda tangan, surat langsung siap dikirim setelah finalisasi."_s;
    if (m_mode == u"sequential"_s)
        return u"Ditandatangani sesuai urutan. Tahan & seret untuk mengubah urutan."_s;
    return u"Semua penanda tangan dapat menandatangani bersamaan."_s;
}

void SignersList::setDrafts(std::vector<SignerDraft> drafts)
{
    m_drafts = std::move(drafts);
    Q_EMIT changed();
}

SearchPickerState *SignersList::picker()
{
    // With the list as parent the picker is not garbage collected by the QML engine; it is deleted
    // with the list at the latest.
    return new SearchPickerState(pickers::letterUser(m_api), this);
}

void SignersList::add(const QVariantMap &item)
{
    const QString id = core::variantText(item, u"id"_s);
    const QString name = item.value(u"name"_s).toString();
    if (id.isEmpty())
        return;
    // Checked before the limit, so picking a listed person again on a full list reports the
    // duplicate and not the maximum.
    for (const SignerDraft &draft : m_drafts)
        if (draft.userId == id) {
            Q_EMIT toast(name + u" sudah ada di daftar"_s, true);
            return;
        }
    if (static_cast<int>(m_drafts.size()) >= kLimit) {
        Q_EMIT toast(u"Maksimal 10 penanda tangan"_s, true);
        return;
    }
    const QVariantMap raw = item.value(u"raw"_s).toMap();
    // The user's position becomes the first role label. If it is missing the label is empty and
    // rows shows the prompt.
    m_drafts.push_back({id, name, raw.value(u"position"_s).toString(), std::nullopt});
    Q_EMIT changed();
}

void SignersList::remove(int index)
{
    if (index < 0 || index >= static_cast<int>(m_drafts.size()))
        return;
    m_drafts.erase(m_drafts.begin() + index);
    Q_EMIT changed();
}

void SignersList::move(int from, int to)
{
    const int n = static_cast<int>(m_drafts.size());
    // A drop index of n is allowed and means behind the last row, whereas from must name an
    // existing row.
    if (from < 0 || from >= n || to < 0 || to > n || from == to)
        return;
    SignerDraft draft = m_drafts[from];
    m_drafts.erase(m_drafts.begin() + from);
    // The drop index counts the dragged row itself: one less once it is taken out before it.
    const int target = to > from ? to - 1 : to;
    // One element is out, so 0 to n - 1 are the valid places, the last being the end. For A B C D,
    // moving 1 to 3 gives A C B D, and moving 1 to 4 gives A C D B.
    m_drafts.insert(m_drafts.begin() + std::clamp(target, 0, n - 1), std::move(draft));
    Q_EMIT changed();
}

void SignersList::setRole(int index, const QString &role)
{
    if (index < 0 || index >= static_cast<int>(m_drafts.size()))
        return;
    // A label of blanks becomes empty, which brings the prompt back.
    m_drafts[index].roleLabel = role.trimmed();
    Q_EMIT changed();
}

// --- SignersEditorState

SignersEditorState::SignersEditorState(QObject *parent)
    : SignersEditorState(CenterApi::instance(), parent)
{}

SignersEditorState::SignersEditorState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_signers(new SignersList(api, this))
{
    // The list's refusals, such as a duplicate, reach the page through the editor's own toast
    // signal.
    connect(m_signers, &SignersList::toast, this, &SignersEditorState::toast);
}

void SignersEditorState::setLetter(const QVariantMap &letter)
{
    m_letterMap = letter;
    const core::Json record = core::fromVariant(QVariant(letter));
    m_id = fmt::s(record.value("id", core::Json()));
    // Replaces whatever was edited in the list before, so setting the letter again discards
    // unsaved changes.
    m_signers->setDrafts(signersOf(record));
    m_signers->setMode(fmt::s(record.value("signing_mode", core::Json()), u"sequential"_s));
    Q_EMIT changed();
}

void SignersEditorState::save()
{
    core::detach(runSave(), lcLetters(), "save signers");
}

QCoro::Task<bool> SignersEditorState::runSave()
{
    // The guard sits here and not in save, so direct callers are covered as well. A second call
    // returns false without a toast.
    if (m_saving)
        co_return false;
    QPointer<SignersEditorState> self(this);
    m_saving = true;
    Q_EMIT changed();
    bool ok = false;
    QString failure;
    try {
        (void)co_await m_api.put(u"/letters/"_s + core::pathSegment(m_id) + u"/signers"_s,
                                 signersBody(m_signers->drafts(), m_signers->mode()));
        ok = true;
    } catch (...) {
        // The text is fetched inside the handler, where the exception is current, but shown later,
        // once it is known that the object still exists.
        failure = errorText(std::current_exception());
    }
    if (!self)
        co_return ok;
    // Cleared before the toast and saved signals, so their receivers find the editor idle.
    m_saving = false;
    Q_EMIT changed();
    Q_EMIT toast(ok ? u"Penanda tangan disimpan"_s : failure, !ok);
    if (ok)
        Q_EMIT saved();
    co_return ok;
}

} // namespace velto::center::letters
