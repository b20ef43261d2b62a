#pragma once

#include "features/people/people_models.h"

#include <QAbstractListModel>
#include <QtQmlIntegration>

#include <memory>
#include <vector>

namespace velto::people {

// The rows of the directory list: one person each, in the server's order, grouped by the index
// letter of the name (the first and last row of a group draw the group's card corners), with the
// letter's header above the first row of each group while no search text stands.
class PeopleListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the directory screen's state")

public:
    enum Role {
        PersonIdRole = Qt::UserRole + 1,
        NameRole,
        SubtitleRole,
        InitialsRole,
        AvatarRole,
        LetterRole,
        HeaderRole,
        FirstRole,
        LastRole,
        IsMeRole,
        BadgesRole,
        HasPhoneRole,
    };

    struct Row
    {
        const Person *person = nullptr;
        QString letter;
        bool header = false;
        bool first = false;
        bool last = false;
    };

    explicit PeopleListModel(QObject *parent = nullptr);

    // Shows people of directory (which stays alive with it) under their index letters (one
    // per person); headers only when withHeaders.
    void show(std::shared_ptr<const PeopleDirectory> directory,
              const std::vector<const Person *> &people, const std::vector<QString> &letters,
              bool withHeaders);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const std::vector<Row> &rows() const { return m_rows; }

private:
    std::shared_ptr<const PeopleDirectory> m_directory;
    std::vector<Row> m_rows;
};

// The index letter of a person: the first character of the trimmed name in upper case, "#" when
// that is not one of A–Z or the name is blank.
[[nodiscard]] QString letterOf(const Person &person);

} // namespace velto::people
