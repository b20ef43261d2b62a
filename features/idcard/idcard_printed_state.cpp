/*
 * Keeps a person's printed cards and turns them into rows for a QML list. A changed sub or version
 * starts a load, and both loading and revoking replace the whole list with the server's answer,
 * then emit rowsChanged. Each request is a coroutine that can outlive this object, so a QPointer
 * is checked after every wait before members are touched.
 */
#include "features/idcard/idcard_printed_state.h"

#include "core/format/friendly_error.h"
#include "features/idcard/idcard_api.h"
#include "features/idcard/idcard_shell.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard {
namespace {

QString printedDay(const QDateTime &when)
{
    // Converted to local time before the date is cut off: 20:00 UTC is already the next day at
    // UTC+7.
    return idValidityLabel(when.toLocalTime().date().toString(Qt::ISODate));
}

} // namespace

IdPrintedState::IdPrintedState(QObject *parent) : QObject(parent) {}

void IdPrintedState::setSub(const QString &sub)
{
    if (m_sub == sub)
        return;
    m_sub = sub;
    Q_EMIT subChanged();
    reload();
}

void IdPrintedState::setVersion(int version)
{
    if (m_version == version)
        return;
    m_version = version;
    Q_EMIT versionChanged();
    reload();
}

void IdPrintedState::reload()
{
    // Without a person there is nothing to ask for, so no request starts and the present rows
    // stay.
    if (!m_sub.isEmpty())
        runLoad();
}

QCoro::Task<> IdPrintedState::runLoad()
{
    QPointer<IdPrintedState> self(this);
    const std::optional<QString> sub(m_sub);
    try {
        std::vector<IdPrinted> printed = co_await IdCardApi::instance().printed(sub);
        if (!self)
            co_return;
        m_printed = std::move(printed);
    } catch (...) {
        if (!self)
            co_return;
        // A failed load empties the list rather than leaving rows that may belong to the previous
        // person.
        m_printed.clear();
    }
    Q_EMIT rowsChanged();
}

QVariantMap IdPrintedState::rowOf(const IdPrinted &printed)
{
    QStringList parts;
    if (printed.createdAt)
        parts << u"Dicetak "_s + printedDay(*printed.createdAt);
    if (printed.issuedBy)
        parts << *printed.issuedBy;
    // A status other than these two is shown with its expiry date; without a date only the prefix
    // remains.
    if (printed.status == u"revoked"_s)
        parts << u"dicabut"_s;
    else if (printed.status == u"expired"_s)
        parts << u"kedaluwarsa"_s;
    else
        parts << u"s/d "_s + (printed.expiresAt ? printedDay(*printed.expiresAt) : QString());
    return {{u"jti"_s, printed.jti},
            {u"ref"_s, printed.ref},
            {u"title"_s, u"Kartu "_s + printed.ref + (printed.sealed ? u" · bercap"_s : QString())},
            {u"subtitle"_s, parts.join(u" · "_s)},
            {u"glyph"_s, printed.sealed ? u"approval"_s : u"badge"_s},
            {u"active"_s, printed.status == u"active"_s}};
}

QVariantList IdPrintedState::rows() const
{
    QVariantList out;
    for (size_t i = 0; i < m_printed.size(); ++i) {
        QVariantMap row = rowOf(m_printed[i]);
        // Marks the final row; with three prints that is i = 2.
        row[u"last"_s] = i + 1 == m_printed.size();
        out << row;
    }
    return out;
}

void IdPrintedState::revoke(const QString &jti, const QString &ref)
{
    runRevoke(jti, ref);
}

// The strings are taken by value because the caller's references may be gone once the coroutine is
// suspended.
QCoro::Task<> IdPrintedState::runRevoke(QString jti, QString ref)
{
    QPointer<IdPrintedState> self(this);
    const std::optional<QString> sub(m_sub);
    try {
        std::vector<IdPrinted> printed = co_await IdCardApi::instance().revokePrinted(sub, jti);
        if (!self)
            co_return;
        m_printed = std::move(printed);
        Q_EMIT rowsChanged();
        IdCardShell::instance().showToast(u"Kartu "_s + ref + u" dicabut"_s);
    } catch (...) {
        // Unlike a failed load, a failed revocation keeps the rows and tells the user.
        if (self)
            IdCardShell::instance().showToast(core::friendlyError(std::current_exception()), true);
    }
}

} // namespace velto::idcard

#include "moc_idcard_printed_state.cpp"
