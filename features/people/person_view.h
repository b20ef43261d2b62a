#pragma once

#include "features/people/people_models.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace velto::people {

// What the person screen shows of one person of the directory, worked out without a view so
// each rule can be tested: the header badges, the contact actions, the work information, the
// projects, the HR blocks and the colleagues.
struct PersonView
{
    // The features the viewer has.
    struct Features
    {
        bool chat = false;
        bool meet = false;
        bool projects = false;
    };

    PersonView(const PeopleDirectory &directory, const Person &person, Features features);

    [[nodiscard]] bool isOwn() const { return m_own; }
    [[nodiscard]] bool isHrView() const;
    [[nodiscard]] const Person *supervisor() const;
    [[nodiscard]] const Person *departmentHead() const;
    [[nodiscard]] bool isProjectMode() const;
    [[nodiscard]] std::vector<const Person *> colleagues() const;

    // [{text, tone}]: tone is one of "kraft", "head", "type", "probation", "off", "own".
    [[nodiscard]] QVariantList badges() const;
    // [{key, label, glyph, tone}] in their order; none on the own profile.
    [[nodiscard]] QVariantList actions() const;
    // [{label, glyph, value, copyable, location, link}].
    [[nodiscard]] QVariantList infoRows() const;
    // {mode: "history" | "chips" | "", count, rows: [...]}.
    [[nodiscard]] QVariantMap projects() const;
    // Application roles as "app · role".
    [[nodiscard]] QStringList appRoles() const;
    // {line, badges: [{text, locked}]}, empty when there is nothing to show.
    [[nodiscard]] QVariantMap sources() const;
    // {title, seeAll, items: [{id, firstName, title, initials, avatarUrl}]}.
    [[nodiscard]] QVariantMap colleagueBlock() const;
    // The lines "Salin kontak" copies.
    [[nodiscard]] QString contactText() const;

private:
    const PeopleDirectory &m_dir;
    const Person &m_person;
    Features m_features;
    bool m_own = false;
};

[[nodiscard]] QString typeLabel(const QString &type);
[[nodiscard]] QString reasonLabel(const QString &reason);
[[nodiscard]] QString fieldLabel(const QString &key);

} // namespace velto::people
