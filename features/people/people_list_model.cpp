/*
 * Turns a chosen list of people and their index letters into rows for a QML list. show() replaces
 * all rows at once and works out the group borders, and data() then answers each role from the row
 * and its person. The rows hold bare pointers into the directory, so the model keeps a shared
 * reference to it for as long as they stand.
 */
#include "features/people/people_list_model.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::people {

QString letterOf(const Person &person)
{
    const QString name = person.name().trimmed();
    if (name.isEmpty())
        return u"#"_s;
    const QChar first = name.front().toUpper();
    // "budi" gives "B", while "Émil" gives "#" because only plain A to Z count.
    return (first >= u'A' && first <= u'Z') ? QString(first) : u"#"_s;
}

PeopleListModel::PeopleListModel(QObject *parent) : QAbstractListModel(parent) {}

void PeopleListModel::show(std::shared_ptr<const PeopleDirectory> directory,
                           const std::vector<const Person *> &people,
                           const std::vector<QString> &letters, bool withHeaders)
{
    // Both lists are read with the same index, so they must have equal length.
    Q_ASSERT(letters.size() == people.size());
    beginResetModel();
    m_directory = std::move(directory);
    m_rows.clear();
    m_rows.reserve(people.size());
    for (std::size_t i = 0; i < people.size(); ++i) {
        Row row{people[i], letters[i]};
        // Groups are runs of neighbouring equal letters. For A, A, B the first A opens a group, B
        // closes it by marking the second A as last, and the line after the loop marks B. Letters
        // that come unsorted, as in A, B, A, would make two A groups.
        row.first = m_rows.empty() || m_rows.back().letter != row.letter;
        if (row.first && !m_rows.empty())
            m_rows.back().last = true;
        row.header = withHeaders && row.first;
        m_rows.push_back(std::move(row));
    }
    if (!m_rows.empty())
        m_rows.back().last = true;
    endResetModel();
}

int PeopleListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PeopleListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row &row = m_rows[static_cast<std::size_t>(index.row())];
    const Person &p = *row.person;
    // A person without a "sub" is never taken for the viewer.
    const bool isMe = m_directory && p.sub() && *p.sub() == m_directory->me;
    switch (role) {
    case PersonIdRole:
        return p.id();
    case NameRole:
        return p.name();
    case SubtitleRole:
        return p.subtitle();
    case InitialsRole:
        return p.initials();
    case AvatarRole:
        return p.avatarUrl().value_or(QString());
    case LetterRole:
        return row.letter;
    case HeaderRole:
        return row.header;
    case FirstRole:
        return row.first;
    case LastRole:
        return row.last;
    case IsMeRole:
        return isMe;
    case BadgesRole: {
        QStringList badges;
        if (isMe)
            badges.append(u"Anda"_s);
        if (p.isHead())
            badges.append(u"Kepala"_s);
        // Off outranks Projek, so a project person who has left shows only "Off".
        if (p.isOff())
            badges.append(u"Off"_s);
        else if (p.isProject())
            badges.append(u"Projek"_s);
        return badges;
    }
    case HasPhoneRole:
        return p.phone().has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> PeopleListModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one here breaks the delegates that use it.
    return {{PersonIdRole, "personId"}, {NameRole, "name"},        {SubtitleRole, "subtitle"},
            {InitialsRole, "initials"}, {AvatarRole, "avatarUrl"}, {LetterRole, "letter"},
            {HeaderRole, "header"},     {FirstRole, "first"},      {LastRole, "last"},
            {IsMeRole, "isMe"},         {BadgesRole, "badges"},    {HasPhoneRole, "hasPhone"}};
}

} // namespace velto::people
