/*
 * Gives the views one object for the letters' labels, colours and small actions. Most calls pass
 * their arguments on to the letters helpers, the shared formatters or static methods of the screen
 * states. Status colours take two steps, from a key to a tone name and from there through tone()
 * to a colour. card turns a letter row into the values a list card shows. The object keeps no data
 * of its own, and sharing runs as a detached coroutine that ends in a toast.
 */
#include "features/center/letters/letters_ui.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "core/qml_singleton.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "features/center/core/center_format.h"
#include "features/center/letters/letter_detail_state.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/letters_screen_state.h"
#include "features/center/letters/my_documents_state.h"
#include "features/center/letters/reject_flow_state.h"
#include "features/center/letters/signature_profile_state.h"
#include "widgets/velto_one_app_state.h"

#include <QClipboard>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

namespace {

// The text is taken by value: the caller detaches this coroutine and returns, so the coroutine
// needs its own copy.
QCoro::Task<> shareText(QString text)
{
    // The desktop has no share sheet: the text goes to the clipboard, to paste where it is to
    // go, and becomes a file whose folder is shown. The person is told which of them happened,
    // also where no file manager opens.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    // Stays false when writing or sharing the file throws, and the toast then speaks of the copied
    // text alone.
    bool shown = false;
    try {
        const QString path =
            co_await core::AppFiles::fromBytes(text.toUtf8(), u"Verifikasi dokumen.txt"_s);
        QStringList paths;
        paths.append(path);
        QStringList types;
        types.append(u"text/plain"_s);
        // Only a folder that opened holds the file for the user; copied text alone says less.
        shown = co_await core::AppFiles::shareAs(paths, types, u"Verifikasi dokumen"_s, text) ==
                core::AppFiles::Shared::FolderShown;
    } catch (const std::exception &e) {
        qCWarning(lcLetters) << "verification file:" << e.what();
    }
    core::VeltoOneAppState::instance().showToast(
        shown ? u"Tautan verifikasi disalin. Berkasnya ada di folder yang dibuka."_s
              : u"Tautan verifikasi disalin."_s);
}

} // namespace

LettersUi &LettersUi::instance()
{
    static LettersUi ui;
    return ui;
}

LettersUi *LettersUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<LettersUi>();
}

// Roles named here are settled first; any other name goes to fmt::tone. teal, violet and brown
// have a lighter shade for the dark theme, while urgent is the same in both. The theme is read at
// each call, so a colour kept from before a theme switch does not follow it.
QColor LettersUi::tone(const QString &role)
{
    using core::VeltoColors;
    const bool dark = VeltoColors::isDark();
    if (role == u"teal"_s)
        return QColor::fromRgba(dark ? 0xFF4DB8C2 : 0xFF0F7480);
    if (role == u"violet"_s)
        return QColor::fromRgba(dark ? 0xFFB094DD : 0xFF6A4A9A);
    if (role == u"brown"_s)
        return QColor::fromRgba(dark ? 0xFFD6AE7B : 0xFF85602F);
    if (role == u"urgent"_s)
        return QColor::fromRgba(0xFFFF451A);
    // The ground of the PDF viewer, dark in both themes.
    if (role == u"viewerGround"_s)
        return QColor::fromRgba(0xFF2B2F36);
    // The PDF reader's app bar, darker than its ground.
    if (role == u"viewerBar"_s)
        return QColor::fromRgba(0xFF1F242B);
    // A PDF page under its drawing, white as paper in both themes.
    if (role == u"page"_s)
        return QColor(Qt::white);
    // The note on a white signature frame, the same in both themes.
    if (role == u"frameNote"_s)
        return QColor::fromRgba(0xFF5B6673);
    if (role == u"frameError"_s)
        return QColor::fromRgba(0xFFB3261E);
    if (role == u"text"_s)
        return VeltoColors::text();
    if (role == u"faint"_s)
        return VeltoColors::faint();
    return fmt::tone(role);
}

QString LettersUi::statusLabel(const QString &status)
{
    return letterStatus(status).label;
}

// letterStatus picks the role and tone() the shade for the current theme; the confidentiality,
// signer and disposition colours work the same way.
QColor LettersUi::statusColor(const QString &status)
{
    return tone(letterStatus(status).tone);
}

QString LettersUi::confidentialityLabel(const QString &key)
{
    return confidentiality(key).label;
}

QColor LettersUi::confidentialityColor(const QString &key)
{
    return tone(confidentiality(key).tone);
}

QString LettersUi::directionLabel(const QString &direction)
{
    // The namespace is written out because the bare name would find this method itself, which
    // would then call itself without end. The same goes for shortHash and verificationUrlFor.
    return letters::directionLabel(direction);
}

QColor LettersUi::signerStatusColor(const QString &status)
{
    return tone(signerStatusTone(status));
}

QString LettersUi::dispositionStatusLabel(const QString &status)
{
    return dispositionStatus(status).label;
}

QColor LettersUi::dispositionStatusColor(const QString &status)
{
    return tone(dispositionStatus(status).tone);
}

QString LettersUi::shortHash(const QString &text, int n)
{
    return letters::shortHash(text, n);
}

QString LettersUi::verificationUrlFor(const QString &code)
{
    return letters::verificationUrlFor(code);
}

QString LettersUi::myDocumentIdOf(const QString &location)
{
    return MyDocumentsState::documentIdOf(location);
}

QUrl LettersUi::localImage(const QString &path)
{
    return core::AppFiles::imageProvider(path);
}

QColor LettersUi::verifiedHero(bool end)
{
    return QColor::fromRgba(end ? 0xFF1F8A5B : 0xFF0F5E3F);
}

QString LettersUi::fmtDay(const QString &text)
{
    return fmt::fmtDay(text);
}

QString LettersUi::fmtDateTime(const QString &text)
{
    return fmt::fmtDateTime(text);
}

QString LettersUi::relativeTime(const QString &text)
{
    return core::relativeTime(text);
}

QString LettersUi::formatBytes(double bytes)
{
    return core::formatBytes(bytes);
}

QVariantMap LettersUi::card(const QVariantMap &letter)
{
    const core::Json row = core::fromVariant(QVariant(letter));
    // A key the row lacks is read as a JSON null instead of throwing, and the fallback is handed
    // to fmt::s with it.
    const auto text = [&row](const char *key, const QString &fallback = {}) {
        return fmt::s(row.value(key, core::Json()), fallback);
    };
    const bool incoming = text("direction") == u"in"_s;
    const bool asset = flagOf(row, "is_asset_document", false);
    // "biasa" is the fallback and the one level that is not confidential; any other value marks
    // the card.
    const QString conf = text("confidentiality", u"biasa"_s);
    const qint64 signers = intOf(row, "signer_count");
    const qint64 signedCount = intOf(row, "signed_count");
    const qint64 attachments = intOf(row, "attachment_count");
    // The icon tests the asset flag before the direction, while the tone looks at the direction
    // alone: an outgoing asset letter gets local_shipping in violet, an incoming one the same icon
    // in teal. signText puts the signed count first, so 1 signature of 3 reads "1 dari 3 tanda
    // tangan".
    return {
        {u"title"_s, text("subject", u"(tanpa perihal)"_s)},
        {u"numberLine"_s, cardNumberLine(row)},
        {u"status"_s, text("status")},
        {u"date"_s, fmt::fmtDay(text("letter_date"))},
        {u"typeName"_s, text("letter_type_name")},
        {u"confidential"_s, conf != u"biasa"_s},
        {u"confLabel"_s, confidentiality(conf).label},
        {u"confKey"_s, conf},
        {u"signers"_s, signers},
        {u"signed"_s, signedCount},
        {u"signText"_s, u"%1 dari %2 tanda tangan"_s.arg(signedCount).arg(signers)},
        {u"attachments"_s, attachments},
        {u"icon"_s, asset      ? u"local_shipping"_s
                    : incoming ? u"move_to_inbox"_s
                               : u"outbox"_s},
        {u"tone"_s, incoming ? u"teal"_s : u"violet"_s},
    };
}

// Static, like dueMarker below, so a view gets the choices without a LettersScreenState.
QVariantList LettersUi::createChoices()
{
    return LettersScreenState::createChoices();
}

QVariantMap LettersUi::dueMarker(const QString &dueDate, const QString &status)
{
    return LettersScreenState::dueMarker(dueDate, status);
}

QString LettersUi::statusPromptTitle(const QString &status)
{
    return LetterDetailState::statusPromptTitle(status);
}

QString LettersUi::rejectHelper(const QString &base)
{
    return RejectFlowState::helperFor(base);
}

QString LettersUi::pinEntryError(const QString &text)
{
    return SignatureProfileState::pinEntryError(text);
}

// Copies without a toast; shareText is the path that tells the user what happened.
void LettersUi::copyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void LettersUi::shareVerification(const QString &code, const QVariant &subject, const QString &url)
{
    // A view may pass undefined, which arrives as an invalid QVariant, or null; both become
    // nullopt. An empty string is neither, so it is passed on as a headline.
    const std::optional<QString> headline =
        subject.isValid() && !subject.isNull() ? std::optional(subject.toString()) : std::nullopt;
    // The share text is put together before the coroutine starts, so the coroutine holds none of
    // the references passed in. The call returns without waiting for the file, and the user learns
    // the outcome from the toast.
    core::detach(shareText(verificationShareText(code, headline, url)), lcLetters(),
                 "share verification");
}

void LettersUi::openExternal(const QString &url)
{
    (void)core::openExternal(url);
}

} // namespace velto::center::letters

#include "moc_letters_ui.cpp"
