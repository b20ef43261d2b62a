/*
 * Takes codes from a scanner, has the server check one at a time and offers the verdict as a map
 * for QML. detect() picks the code, verify() waits for the answer, and again() clears the way for
 * the next. A stored verdict blocks detection just as a running check does, so again() must be
 * called between two cards.
 */
#include "features/idcard/idcard_scan_state.h"

#include "core/format/friendly_error.h"
#include "features/idcard/idcard_api.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard {

IdCardScanState::IdCardScanState(QObject *parent) : QObject(parent) {}

void IdCardScanState::detect(const QStringList &codes)
{
    if (m_busy || m_result)
        return;
    QString value;
    // Empty strings are skipped: from {"", "A", "B"} only "A" is checked.
    for (const QString &code : codes) {
        if (!code.isEmpty()) {
            value = code;
            break;
        }
    }
    if (value.isEmpty() || (m_last && *m_last == value))
        return;
    verify(value);
}

QCoro::Task<> IdCardScanState::verify(QString value)
{
    QPointer<IdCardScanState> self(this);
    m_last = value;
    // Set before the first wait, so a detection arriving meanwhile is turned away by detect().
    m_busy = true;
    Q_EMIT changed();
    Q_EMIT checking();
    try {
        IdScanResult result = co_await IdCardApi::instance().scan(value);
        if (!self)
            co_return;
        m_result = std::move(result);
        Q_EMIT answered();
    } catch (...) {
        if (!self)
            co_return;
        // A failed call becomes a verdict too, so it stays on screen until again(). answered() is
        // not emitted for it.
        IdScanResult failed;
        failed.result = u"unavailable"_s;
        failed.title = u"Belum dapat diverifikasi"_s;
        failed.note = core::friendlyError(std::current_exception());
        m_result = failed;
    }
    m_busy = false;
    Q_EMIT changed();
}

void IdCardScanState::again()
{
    m_result.reset();
    m_last.reset();
    Q_EMIT changed();
}

void IdCardScanState::toggleTorch()
{
    m_torch = !m_torch;
    Q_EMIT changed();
}

QVariantMap IdCardScanState::result() const
{
    return m_result ? panelOf(*m_result) : QVariantMap();
}

QVariantMap IdCardScanState::panelOf(const IdScanResult &result)
{
    // The defaults cover every verdict not named below, so an unknown one is shown as a danger,
    // not as valid.
    QString role = u"danger"_s;
    QString glyph = u"gpp_maybe"_s;
    QString title = result.title;
    if (result.result == u"valid"_s) {
        role = u"success"_s;
        glyph = u"verified"_s;
    } else if (result.result == u"unavailable"_s) {
        // The glyph stays the doubtful one; only the colour role is softened, since the card
        // itself was not judged.
        role = u"secondary"_s;
    } else if (result.result == u"not_idcard"_s) {
        title = u"Bukan ID Card VELTO"_s;
    }
    // Holder details count as a person only with a valid verdict and a name.
    const bool person = result.valid() && result.name.has_value();
    return {{u"result"_s, result.result},
            {u"title"_s, title},
            {u"role"_s, role},
            {u"glyph"_s, glyph},
            {u"person"_s, person},
            {u"typeLabel"_s, result.typeLabel.value_or(QString()).toUpper()},
            {u"name"_s, result.name.value_or(QString())},
            {u"position"_s, result.position.value_or(QString())},
            {u"place"_s, result.project ? *result.project : result.unit.value_or(QString())},
            {u"photoUrl"_s, result.photoUrl.value_or(QString())},
            {u"note"_s, result.note}};
}

} // namespace velto::idcard

#include "moc_idcard_scan_state.cpp"
