/*
 * Keeps the draft of one cost entry as plain strings, and checks amount and note only when save()
 * is called. The properties share the changed() signal, so one emission refreshes label and hint
 * along with the kind. A photo arrives through a detached coroutine, so m_photo changes some time
 * after pick() has returned.
 */
#include "features/mobility/mobility_expense_sheet_state.h"

#include "core/async.h"
#include "core/platform/file_picker.h"

#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

namespace {

Q_LOGGING_CATEGORY(lcMobility, "velto.mobility")

} // namespace

MobilityExpenseSheetState::MobilityExpenseSheetState(QObject *parent) : QObject(parent) {}

void MobilityExpenseSheetState::setKind(const QString &kind)
{
    // Any other kind is dropped silently, so m_kind is at all times one of the strings that the
    // label, the hint and save() compare with.
    if (kind == m_kind || (kind != u"tol" && kind != u"parkir" && kind != u"lainnya"))
        return;
    m_kind = kind;
    Q_EMIT changed();
}

void MobilityExpenseSheetState::setAmount(const QString &amount)
{
    if (amount == m_amount)
        return;
    m_amount = amount;
    Q_EMIT changed();
}

void MobilityExpenseSheetState::setNote(const QString &note)
{
    if (note == m_note)
        return;
    m_note = note;
    Q_EMIT changed();
}

QString MobilityExpenseSheetState::noteLabel() const
{
    return m_kind == u"lainnya" ? u"Keterangan *"_s : u"Keterangan (opsional)"_s;
}

QString MobilityExpenseSheetState::noteHint() const
{
    return m_kind == u"tol" ? u"mis. Gerbang Cikampek Utama"_s : QString();
}

qint64 MobilityExpenseSheetState::amountOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    // Signs are dropped with the other characters, so the result is never negative. No digits, or
    // more than qint64 can hold, gives 0, which save() refuses.
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : 0;
}

void MobilityExpenseSheetState::reset(const QString &initialPhoto)
{
    m_kind = u"tol"_s;
    m_amount.clear();
    m_note.clear();
    m_photo = initialPhoto;
    Q_EMIT changed();
}

void MobilityExpenseSheetState::pick(bool camera)
{
    if (m_picking)
        return;
    core::detach(pickPhoto(camera), lcMobility(), "receipt pick");
}

QCoro::Task<> MobilityExpenseSheetState::pickPhoto(bool camera)
{
    // The sheet may be destroyed while the picker is open; after the co_await, members may be
    // touched only once self has been checked.
    QPointer<MobilityExpenseSheetState> self(this);
    m_picking = true;
    std::optional<QString> path;
    try {
        core::ImagePickRequest request;
        request.source = camera ? core::ImageSource::Camera : core::ImageSource::Gallery;
        request.maxWidth = 2200;
        request.quality = 85;
        path = co_await core::FilePicker::instance().pickImage(request);
    } catch (const core::PickerUnavailableError &e) {
        if (self)
            Q_EMIT toast(e.message(), true);
    } catch (const std::exception &e) {
        qCWarning(lcMobility) << "receipt pick failed:" << e.what();
    }
    if (!self)
        co_return;
    m_picking = false;
    // No path or an empty one keeps the photo already attached.
    if (path && !path->isEmpty()) {
        m_photo = *path;
        Q_EMIT changed();
    }
}

void MobilityExpenseSheetState::save()
{
    const qint64 value = amountOf(m_amount);
    if (value <= 0) {
        Q_EMIT toast(u"Isi nominal."_s, true);
        return;
    }
    const QString note = m_note.trimmed();
    // Measured after trimming, so " ab " counts as 2 characters and is refused; for the other
    // kinds even an empty note passes.
    if (m_kind == u"lainnya" && note.size() < 3) {
        Q_EMIT toast(u"Isi keterangan biaya lainnya."_s, true);
        return;
    }
    Q_EMIT saved(m_kind, double(value), note, m_photo);
}

} // namespace velto::mobility

#include "moc_mobility_expense_sheet_state.cpp"
