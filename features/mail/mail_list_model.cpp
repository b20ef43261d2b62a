/*
 * Builds the map that one inbox row draws and keeps the rows of the list model. data calls
 * mailTile anew on each request, so no tile is stored, and a change of selection or of the mailbox
 * tag only has to announce TileRole as changed. m_ids mirrors the ids in m_messages, which lets
 * append drop mails that are already shown; reset, append and removeIds must each keep the two in
 * step.
 */
#include "features/mail/mail_list_model.h"

#include "core/theme/velto_palette.h"
#include "features/mail/mail_text.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::mail {

namespace {

QVariantMap tag(const QString &label, const QColor &color, const QString &icon)
{
    return {{u"label"_s, label}, {u"color"_s, color}, {u"icon"_s, icon}};
}

QString preview(const MailMessage &message)
{
    // A summary that is present but empty still wins over the snippet. Line breaks and runs of
    // blanks become single spaces, so "Hi\n  there" reads "Hi there".
    return message.summary.value_or(message.snippet).simplified();
}

QString senderLine(const MailMessage &message)
{
    if (message.folder != u"Sent"_s)
        return message.from.display();
    QStringList names;
    for (const MailAddress &a : message.to)
        names << a.display();
    return u"Ke: "_s + names.join(u", "_s);
}

QVariantList tags(const MailMessage &message, bool showAccount)
{
    QVariantList out;
    const auto triage = mailTriageTag(message);
    if (triage)
        out << triage->toVariant();
    // An open reply takes the place of the category tag; once the mail is answered, the category
    // can show again.
    if (message.needsReply && !message.answered) {
        out << tag(u"Perlu dibalas"_s, core::VeltoColors::tabDark(), u"reply"_s);
    } else if (const auto category = mailCategory(message.category.value_or(QString()))) {
        // This branch is reached only when no reply is due, so a "perlu_dibalas" category would
        // contradict that. A phishing mail does not get the spam category either.
        const bool hidden = category->key == u"perlu_dibalas"_s ||
                            (category->key == u"spam"_s && message.isPhishing());
        if (!hidden)
            out << category->toVariant();
    }
    if (message.answered)
        out << tag(u"Sudah dibalas"_s, core::VeltoColors::ok(), u"done_all"_s);
    if (showAccount && message.account)
        out << tag(*message.account, core::VeltoColors::muted(), u"inbox"_s);
    return out;
}

} // namespace

QVariantMap mailTile(const MailMessage &message, bool showAccount, bool selected)
{
    const auto category = mailCategory(message.category.value_or(QString()));
    // Phishing overrides the category's colour; a mail without a known category gets the info
    // colour.
    const QColor accent = message.isPhishing() ? core::VeltoColors::bad()
                          : category           ? category->color
                                               : core::VeltoColors::info();
    // Stays empty for a mail that is read and not phishing.
    QStringList spoken;
    if (!message.seen)
        spoken << u"Belum dibaca"_s;
    if (message.isPhishing())
        spoken << u"Kemungkinan phishing"_s;
    const bool attachments = message.hasAttachments || !message.attachments.empty();
    return {{u"id"_s, message.id},
            {u"sender"_s, senderLine(message)},
            {u"time"_s, mailTimeLabel(message.date)},
            {u"subject"_s, message.subjectOrEmpty()},
            {u"preview"_s, preview(message)},
            {u"unread"_s, !message.seen},
            {u"attachments"_s, attachments},
            {u"accent"_s, accent},
            {u"initial"_s, message.from.initial()},
            {u"selected"_s, selected},
            {u"tags"_s, tags(message, showAccount)},
            {u"spoken"_s, spoken.join(u", "_s)}};
}

MailListModel::MailListModel(QObject *parent) : QAbstractListModel(parent) {}

// The selection is left alone, so a mail that is still in the new list stays selected.
void MailListModel::reset(std::vector<MailMessage> messages)
{
    beginResetModel();
    m_messages = std::move(messages);
    m_ids.clear();
    for (const MailMessage &m : m_messages)
        m_ids.insert(m.id);
    endResetModel();
}

int MailListModel::append(const std::vector<MailMessage> &messages)
{
    std::vector<MailMessage> fresh;
    // Ids are recorded as the loop runs, so a mail that comes twice in one batch is added once.
    for (const MailMessage &m : messages) {
        if (m_ids.contains(m.id))
            continue;
        m_ids.insert(m.id);
        fresh.push_back(m);
    }
    if (fresh.empty())
        return 0;
    // The range must be exact and announced before m_messages changes, which is why the new mails
    // are gathered first: 30 rows and 5 new mails announce rows 30 to 34.
    const int first = size();
    beginInsertRows({}, first, first + int(fresh.size()) - 1);
    for (MailMessage &m : fresh)
        m_messages.push_back(std::move(m));
    endInsertRows();
    return int(fresh.size());
}

void MailListModel::removeIds(const QSet<QString> &ids)
{
    // Runs from the bottom up, so that erasing a row does not shift the rows still to be checked.
    for (int row = size() - 1; row >= 0; --row) {
        if (!ids.contains(m_messages[size_t(row)].id))
            continue;
        beginRemoveRows({}, row, row);
        // Must come before the erase, which destroys the id being read. Without it append would
        // refuse the mail if it came back.
        m_ids.remove(m_messages[size_t(row)].id);
        m_messages.erase(m_messages.begin() + row);
        endRemoveRows();
    }
}

void MailListModel::setShowAccount(bool show)
{
    if (show == m_showAccount)
        return;
    m_showAccount = show;
    refreshAll();
}

void MailListModel::setSelected(const QSet<QString> &ids)
{
    if (ids == m_selected)
        return;
    m_selected = ids;
    refreshAll();
}

void MailListModel::refreshAll()
{
    // An empty list has no valid first and last index to announce.
    if (!m_messages.empty())
        Q_EMIT dataChanged(index(0), index(size() - 1), {TileRole});
}

int MailListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : size();
}

QVariant MailListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size())
        return {};
    const MailMessage &m = m_messages[size_t(index.row())];
    if (role == IdRole)
        return m.id;
    if (role == TileRole)
        return mailTile(m, m_showAccount, m_selected.contains(m.id));
    return {};
}

QHash<int, QByteArray> MailListModel::roleNames() const
{
    return {{IdRole, "mailId"}, {TileRole, "tile"}};
}

} // namespace velto::mail

#include "moc_mail_list_model.cpp"
