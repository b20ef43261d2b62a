/*
 * Turns the signed-in user's letter rights into the parts of a settings screen. The constructor
 * takes the flags and the name from the API and its session once, and the getters only combine
 * them. Nothing refreshes them later, so a change of rights or account shows only in a newly made
 * object.
 */
#include "features/center/letters/letter_settings_state.h"

#include "features/center/core/center_api.h"
#include "features/center/core/center_session.h"
#include "features/center/letters/stamp_placement.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

LetterSettingsState::LetterSettingsState(QObject *parent)
    : LetterSettingsState(CenterApi::instance(), parent)
{}

// Managing stamps opens the stamp part even without the right to use them.
LetterSettingsState::LetterSettingsState(CenterApi &api, QObject *parent)
    : QObject(parent), m_canSign(api.can(u"operational:letter:sign"_s)),
      m_numbering(api.can(u"operational:letter:admin_numbering"_s)),
      m_templates(api.can(u"operational:letter:manage_templates"_s)),
      m_showStamps(stamps::canUseStamps(api) || stamps::canManageStamps(api)),
      m_manageStamps(stamps::canManageStamps(api))
{
    // Both a missing session and a session with an empty name end in "Saya".
    const auto session = api.session();
    m_userName = session && !session->name().isEmpty() ? session->name() : u"Saya"_s;
}

QString LetterSettingsState::stampLine() const
{
    return m_manageStamps ? u"Desain, pemegang, versi, jejak pemakaian"_s
                          : u"Cap yang boleh Anda bubuhkan"_s;
}

QVariantList LetterSettingsState::adminRows() const
{
    QVariantList rows;
    const auto row = [&rows](const QString &title, const QString &subtitle, const QString &icon,
                             const QString &screen) {
        rows << QVariantMap{{u"title"_s, title},
                            {u"subtitle"_s, subtitle},
                            {u"icon"_s, icon},
                            {u"screen"_s, screen}};
    };
    // The numbering right adds one row and the templates right two, so a user with both gets
    // three, numbering first.
    if (m_numbering)
        row(u"Penomoran & jenis surat"_s, u"Format nomor, reset, counter"_s, u"tag"_s,
            u"LetterNumberingScreen"_s);
    if (m_templates) {
        row(u"Template surat"_s, u"Perihal, isi, penutup"_s, u"article"_s,
            u"LetterTemplatesScreen"_s);
        row(u"Kop surat PDF"_s, u"Nama perusahaan, alamat, logo"_s, u"picture_as_pdf"_s,
            u"LetterheadsPdfScreen"_s);
    }
    return rows;
}

bool LetterSettingsState::nothing() const
{
    // m_manageStamps needs no test here, since it implies m_showStamps.
    return !m_canSign && !m_numbering && !m_templates && !m_showStamps;
}

} // namespace velto::center::letters

#include "moc_letter_settings_state.cpp"
