/*
 * Feeds the QML page of one person from the shared people directory. A change of the directory, of
 * the visible features or of the id runs rebuild(), which takes the current directory snapshot,
 * turns it into one map through PersonView and emits changed(). The invokable methods look the
 * person up again in that snapshot and pass the work to the contact functions, the clipboard, the
 * launcher or the shell's navigation. Error state is read live from the directory, while the
 * person's data come from the snapshot of the last rebuild().
 */
#include "features/people/person_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/platform/launcher.h"
#include "core/router/safe_go_router.h"
#include "features/people/contact_actions.h"
#include "features/people/people_api.h"
#include "features/people/people_log.h"
#include "features/people/person_view.h"
#include "widgets/nav_state.h"
#include "widgets/velto_one_app_state.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

PersonScreenState::PersonScreenState(QObject *parent) : QObject(parent)
{
    // The signals are connected before watch(), so a change that watch() sets off already reaches
    // rebuild(). The direct rebuild() afterwards covers a directory that was loaded before this
    // page and has nothing new to announce.
    PeopleDirectoryValue &value = peopleDirectory();
    connect(&value, &core::AsyncValueBase::changed, this, &PersonScreenState::rebuild);
    connect(&core::VisibleFeatures::instance(), &core::VisibleFeatures::keysChanged, this,
            &PersonScreenState::rebuild);
    value.watch();
    rebuild();
}

PersonScreenState::~PersonScreenState() = default;

void PersonScreenState::setPersonId(const QString &id)
{
    // Writing the same id again neither rebuilds the map nor emits changed().
    if (id == m_personId)
        return;
    m_personId = id;
    rebuild();
}

PersonScreenState::Phase PersonScreenState::phase() const
{
    // The error comes first: after a failed load the phase is Failed even while m_directory still
    // holds an earlier snapshot. NotFound needs a snapshot that was searched, so an id that cannot
    // be looked up yet counts as Loading.
    if (peopleDirectory().error())
        return Phase::Failed;
    if (!m_directory)
        return Phase::Loading;
    return person() ? Phase::Ready : Phase::NotFound;
}

QVariantMap PersonScreenState::failure() const
{
    const auto error = peopleDirectory().error();
    return error ? failureMap(error) : QVariantMap();
}

const Person *PersonScreenState::person() const
{
    // The pointer is borrowed from the snapshot. It must not be kept past a rebuild(), which may
    // release the last reference to that directory.
    return m_directory ? m_directory->byId(m_personId) : nullptr;
}

QString PersonScreenState::myName() const
{
    const auto &me = core::AuthController::instance().me();
    return me ? me->user.name : QString();
}

void PersonScreenState::rebuild()
{
    // Shared ownership keeps this snapshot alive until the next rebuild(), also when the directory
    // moves on to a newer one. The map is emptied first, so a person who is gone leaves no old
    // profile behind.
    m_directory = peopleDirectory().shared();
    m_profile.clear();
    if (const Person *p = person()) {
        const auto &features = core::VisibleFeatures::instance();
        const PersonView view(*m_directory, *p,
                              {features.enabled(u"chat"_s), features.enabled(u"meet"_s),
                               features.enabled(u"projects"_s)});
        // Viewers outside HR still get the appRoles and sources keys, only with empty values. The
        // HR buttons also need a sub, which openIdCard() puts into its address.
        const bool hr = view.isHrView();
        m_profile = {
            {u"id"_s, p->id()},
            {u"name"_s, p->name()},
            {u"sub"_s, p->sub().value_or(QString())},
            {u"title"_s, p->title().value_or(QString())},
            {u"initials"_s, p->initials()},
            {u"avatarUrl"_s, p->avatarUrl().value_or(QString())},
            {u"badges"_s, view.badges()},
            {u"statusLine"_s, p->status() ? u"\u201C"_s + *p->status() + u"\u201D"_s : QString()},
            {u"own"_s, view.isOwn()},
            {u"actions"_s, view.actions()},
            {u"info"_s, view.infoRows()},
            {u"projects"_s, view.projects()},
            {u"appRoles"_s, hr ? view.appRoles() : QStringList()},
            {u"sources"_s, hr ? view.sources() : QVariantMap()},
            {u"hrButtons"_s, hr && p->sub().has_value()},
            {u"bio"_s, p->bio().value_or(QString())},
            {u"colleagues"_s, view.colleagueBlock()},
            {u"canEditEmployment"_s, m_directory->viewerCanEdit && p->sub().has_value()},
            {u"employeeId"_s, p->employeeId().value_or(QString())},
            // "Data HRIS Center": the Center's employee record of a person who has one.
            {u"canManageEmployee"_s,
             m_directory->canManageEdit && !p->employeeId().value_or(QString()).isEmpty()},
            {u"meetingNote"_s, u"Ruang Velto Meet dibuat untuk 1 jam dan undangan dikirim ke "_s +
                                   p->email() + u"."_s},
        };
    }
    // Emitted without a person too: all properties share this signal, and the phase may just have
    // gone from Loading to NotFound.
    Q_EMIT changed();
}

void PersonScreenState::runAction(const QString &key)
{
    const Person *p = person();
    if (!p)
        return;
    // The pointer turns null when the page is destroyed, so work that outlives the page can tell.
    const QPointer<QObject> screen(this);
    if (key == u"chat"_s)
        core::detach(chatWith(*p, std::nullopt, screen), lcPeople(), "chat");
    else if (key == u"video"_s)
        core::detach(chatWith(*p, u"video"_s, screen), lcPeople(), "video call");
    else if (key == u"call"_s)
        callPerson(*p, screen);
    else if (key == u"whatsapp"_s)
        whatsappPerson(*p, screen);
    else if (key == u"email"_s)
        emailPerson(*p);
}

void PersonScreenState::startMeeting()
{
    if (const Person *p = person())
        core::detach(instantMeeting(*p, myName(), QPointer<QObject>(this)), lcPeople(),
                     "instant meeting");
}

void PersonScreenState::copyRow(const QString &label, const QString &value)
{
    QGuiApplication::clipboard()->setText(value);
    // The row's label names what was copied: "Email" gives "Email disalin".
    PeopleShell::instance().showToast(label + u" disalin"_s);
}

void PersonScreenState::copyContact()
{
    const Person *p = person();
    if (!p)
        return;
    // contactText() does not look at the features, so the view is built with all of them off.
    const PersonView view(*m_directory, *p, {});
    QGuiApplication::clipboard()->setText(view.contactText());
    PeopleShell::instance().showToast(u"Kontak disalin"_s);
}

void PersonScreenState::open(const QString &location)
{
    if (!location.isEmpty())
        PeopleShell::instance().push(location);
}

void PersonScreenState::openLink(const QString &link)
{
    if (!link.isEmpty())
        core::Launcher::instance().openUrl(QUrl(link));
}

void PersonScreenState::openColleague(const QString &id)
{
    PeopleShell::instance().push(core::apiPath({u"people"_s, id}));
}

void PersonScreenState::seeDepartment()
{
    const Person *p = person();
    if (!p || !p->department())
        return;
    // QUrlQuery encodes the delimiters inside a value: a department "R&D" becomes dept=R%26D and
    // does not split into a second parameter.
    QUrlQuery query;
    query.addQueryItem(u"dept"_s, *p->department());
    PeopleShell::instance().push(u"/people/org?"_s + query.toString(QUrl::FullyEncoded));
}

void PersonScreenState::openHrData()
{
    PeopleShell::instance().push(u"/personal-data/hr"_s);
}

void PersonScreenState::openIdCard()
{
    const Person *p = person();
    if (!p || !p->sub())
        return;
    QUrlQuery query;
    query.addQueryItem(u"sub"_s, *p->sub());
    query.addQueryItem(u"name"_s, p->name());
    PeopleShell::instance().push(u"/idcard?"_s + query.toString(QUrl::FullyEncoded));
}

QVariantMap PersonScreenState::photo() const
{
    // Whether the profile is the viewer's own was settled by the last rebuild() and is read from
    // m_profile, while the chat feature is asked for anew.
    const Person *p = person();
    if (!p || !p->avatarUrl())
        return {};
    return {{u"url"_s, *p->avatarUrl()},
            {u"name"_s, p->name()},
            {u"subtitle"_s, p->subtitle()},
            {u"actions"_s, photoActions(*p, core::VisibleFeatures::instance().enabled(u"chat"_s),
                                        m_profile.value(u"own"_s).toBool())}};
}

void PersonScreenState::photoAction(const QString &action)
{
    const Person *p = person();
    if (!p)
        return;
    // Only "audio" is handled here; "chat" and "call" go through runAction(), so they behave as
    // they do in the contact bar.
    if (action == u"chat"_s)
        runAction(u"chat"_s);
    else if (action == u"audio"_s)
        core::detach(chatWith(*p, u"audio"_s, QPointer<QObject>(this)), lcPeople(), "call");
    else if (action == u"call"_s)
        runAction(u"call"_s);
}

void PersonScreenState::employmentSaved()
{
    // The toast does not wait for the reload, which runs detached.
    PeopleShell::instance().showToast(u"Data karyawan diperbarui"_s);
    refresh();
}

void PersonScreenState::employeeRecordSaved()
{
    PeopleShell::instance().showToast(u"Data pegawai diperbarui"_s);
    refresh();
}

void PersonScreenState::employeeRecordFailed(const QString &message)
{
    PeopleShell::instance().showToast(message, true);
}

void PersonScreenState::refresh()
{
    // A call during a running reload is dropped, so two reloads from this page never overlap.
    if (m_refreshing)
        return;
    m_refreshing = true;
    Q_EMIT changed();
    // The page is passed as a parameter because a coroutine keeps its parameters in its own frame,
    // whereas captures would die with the lambda object at the end of this statement. After the
    // wait the page may be gone, hence the test of self.
    core::detach(
        [](QPointer<PersonScreenState> self) -> QCoro::Task<> {
            co_await refreshPeople();
            if (self) {
                self->m_refreshing = false;
                Q_EMIT self->changed();
            }
        }(QPointer<PersonScreenState>(this)),
        lcPeople(), "profile refresh");
}

void PersonScreenState::retry()
{
    // Unlike refresh(), this leaves m_refreshing alone; the outcome arrives through the
    // directory's own changed signal.
    peopleDirectory().invalidate();
}

void PersonScreenState::back()
{
    // When pop() returns false the page goes to the people list instead; without a router nothing
    // happens.
    core::SafeGoRouter *router = core::VeltoOneAppState::instance().router();
    if (router && !router->pop())
        router->go(u"/people"_s);
}

} // namespace velto::people
