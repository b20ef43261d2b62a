#include "features/careers/careers_ui.h"

#include "core/clock.h"
#include "core/format/dates.h"
#include "core/qml_singleton.h"
#include "core/ui/meet_links.h"
#include "features/careers/careers_shell.h"

#include "features/careers/applicant_screen_state.h"
#include "features/careers/careers_vocabulary.h"
#include "features/careers/interview_rules.h"
#include <QUrl>

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

CareersUi &CareersUi::instance()
{
    static CareersUi *ui = new CareersUi;
    return *ui;
}

CareersUi *CareersUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<CareersUi>();
}

QString CareersUi::rejectTitle(int count)
{
    return count < 2 ? u"Tidak melanjutkan kandidat"_s
                     : u"Tidak melanjutkan "_s + QString::number(count) + u" kandidat"_s;
}

QVariantList CareersUi::rejectReasons()
{
    QVariantList list;
    for (const QString &reason :
         {u"Kualifikasi belum sesuai"_s, u"Posisi sudah terisi"_s,
          u"Tidak hadir di jadwal seleksi"_s, u"Kandidat mengundurkan diri"_s,
          u"Lokasi penempatan tidak sesuai"_s})
        list << QVariantMap{{u"value"_s, reason}, {u"label"_s, reason}};
    return list;
}

QColor CareersUi::onFill(const QColor &background)
{
    return careers::onFill(background);
}

QVariantList CareersUi::interviewKinds()
{
    QVariantList list;
    for (const VocabularyEntry &entry : interviewKindTable())
        list << QVariantMap{{u"value"_s, entry.key}, {u"label"_s, entry.label}};
    return list;
}

QString CareersUi::interviewKindLabel(const QString &kind)
{
    return careers::interviewKindLabel(kind);
}

QString CareersUi::timeLabel(int hour, int minute, int durationMin)
{
    return careers::timeLabel(QTime(hour, minute), durationMin);
}

QString CareersUi::longDay(const QString &day)
{
    const QDate date = QDate::fromString(day, Qt::ISODate);
    if (!date.isValid())
        return u"Belum ditentukan"_s;
    return core::Dates::indonesian().toString(date, u"dddd, d MMMM yyyy"_s);
}

QString CareersUi::dayFromToday(int days)
{
    return core::Clock::instance().now().toLocalTime().date().addDays(days).toString(Qt::ISODate);
}

QString CareersUi::meetingHint()
{
    const QStringList hosts = core::meetHosts();
    return u"https://"_s + (hosts.isEmpty() ? QString() : hosts.first()) + u"/\u2026"_s;
}

QString CareersUi::interviewPlace()
{
    return qEnvironmentVariable("VELTO_CAREERS_INTERVIEW_PLACE");
}

QString CareersUi::careersHost()
{
    const QString host = qEnvironmentVariable("VELTO_CAREERS_HOST");
    return host.isEmpty() ? u"karir.veltoduz.internal"_s : host;
}

void CareersUi::openMeeting(const QString &url)
{
    if (!url.isEmpty())
        CareersShell::instance().push(u"/meet/join?url="_s +
                                      QString::fromLatin1(QUrl::toPercentEncoding(url)));
}

void CareersUi::copyText(const QString &text)
{
    ApplicantScreenState::copyText(text);
}

QColor CareersUi::tone(const QString &role, bool dark)
{
    if (role == u"noteTitle"_s)
        return QColor::fromRgba(dark ? 0xFFE2A746 : 0xFF8A5A10);
    if (role == u"noteLine"_s)
        return QColor::fromRgba(dark ? 0xFFF0D9A8 : 0xFF6B4A12);
    if (role == u"ai"_s)
        return QColor::fromRgba(dark ? 0xFFEA82A3 : 0xFFB2365F);
    if (role == u"onBrand"_s)
        return QColor(Qt::white);
    return QColor::fromRgba(0xFFFF451A);
}

} // namespace velto::careers
