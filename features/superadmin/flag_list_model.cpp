/*
 * Turns the server's flag records into a grouped, searchable list for QML. FlagSourceModel holds
 * one light row per record and builds the costly texts on demand; FlagListModel filters those rows
 * and works out where each category's card begins and ends; FlagList passes the model's inputs,
 * counters and signals on to QML. Data enters through a SuperadminLoad's answer or through
 * setFlags(), and both paths end in setRecords(), which resets the rows. The counters cover the
 * whole list, whereas count follows the filter.
 */
#include "features/superadmin/flag_list_model.h"

#include "core/json_variant.h"
#include "features/superadmin/superadmin_state.h"
#include "features/superadmin/superadmin_ui.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::superadmin {

namespace {

// A member of a record as its map would give it as text.
QString textOf(const core::Json &record, const char *key)
{
    const auto found = record.find(key);
    if (found == record.end() || found->is_null())
        return {};
    // Strings are read in place; other values, such as numbers, take the detour through a variant.
    if (found->is_string())
        return QString::fromStdString(found->get_ref<const std::string &>());
    return core::toVariant(*found).toString();
}

} // namespace

int FlagSourceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant FlagSourceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row &row = m_rows.at(static_cast<std::size_t>(index.row()));
    // Only the three derived roles trigger this work. Search and section lookups use fields filled
    // in setRecords(), so filtering never forces a row to be described.
    if ((role == DetailRole || role == MessageRole || role == GlyphRole) && !row.described) {
        const QVariantMap &flag = flagOf(row);
        row.detail = SuperadminUi::flagDetail(flag);
        row.message = SuperadminUi::flagMessage(flag);
        row.glyph = SuperadminUi::featureGlyph(flag.value(u"key"_s).toString());
        row.described = true;
    }
    switch (role) {
    case FlagRole:
        return flagOf(row);
    case SectionRole:
        return row.section;
    case StateRole:
        return row.state;
    case DetailRole:
        return row.detail;
    case MessageRole:
        return row.message;
    case GlyphRole:
        return row.glyph;
    default:
        return {};
    }
}

QHash<int, QByteArray> FlagSourceModel::roleNames() const
{
    return {{FlagRole, "flag"},     {SectionRole, "section"}, {StateRole, "flagState"},
            {DetailRole, "detail"}, {MessageRole, "message"}, {GlyphRole, "glyph"}};
}

// Converts the record on first use and keeps the map in the row. The reference is good only until
// the next setRecords(), which discards the rows.
const QVariantMap &FlagSourceModel::flagOf(const Row &row) const
{
    if (!row.made) {
        // Rows are reordered by category, so the record is found by its stored position and not by
        // the row's own index.
        const QVariant flag = core::toVariant(m_records->at(row.record));
        row.flag = flag.toMap();
        row.made = true;
    }
    return row.flag;
}

// Converts the maps back to records so that both kinds of input share the grouping and counting in
// setRecords().
void FlagSourceModel::setFlags(const QVariantList &flags)
{
    auto records = std::make_shared<std::vector<core::Json>>();
    records->reserve(static_cast<std::size_t>(flags.size()));
    for (const QVariant &flag : flags)
        records->push_back(core::fromVariant(flag));
    setRecords(std::move(records));
}

void FlagSourceModel::setRecords(std::shared_ptr<const std::vector<core::Json>> records)
{
    beginResetModel();
    m_rows.clear();
    // A null pointer becomes an empty list, so the code below can read m_records without a check.
    m_records = records ? std::move(records) : std::make_shared<const std::vector<core::Json>>();
    m_beta = 0;
    m_off = 0;
    // Grouped by category, the categories in the order they first appear.
    QHash<QString, int> groupOf;
    // Records with sections A, B, A land in groups {0, 2} and {1}, giving the row order 0, 2, 1.
    // Rows of one category must be adjacent, because the card edges are found by comparing
    // neighbours.
    std::vector<std::vector<Row>> groups;
    for (std::size_t at = 0; at < m_records->size(); ++at) {
        const core::Json &record = m_records->at(at);
        Row row;
        row.record = at;
        row.section = textOf(record, "categoryLabel");
        row.state = textOf(record, "state");
        // A record without a state counts as on, so the restricted filter hides it.
        if (row.state.isEmpty())
            row.state = u"on"_s;
        m_beta += row.state == u"beta";
        m_off += row.state == u"off";
        // One lower-case text per row, which is why the search words must be lower-case too. The
        // category label is part of it, so searching for a category finds all its flags.
        row.haystack = QStringList{textOf(record, "label"), textOf(record, "key"),
                                   textOf(record, "description"), row.section}
                           .join(u' ')
                           .toLower();
        const auto found = groupOf.constFind(row.section);
        int group = 0;
        if (found == groupOf.cend()) {
            group = static_cast<int>(groups.size());
            groupOf.insert(row.section, group);
            groups.emplace_back();
        } else {
            group = *found;
        }
        groups[static_cast<std::size_t>(group)].push_back(std::move(row));
    }
    m_rows.reserve(m_records->size());
    for (auto &group : groups)
        for (Row &row : group)
            m_rows.push_back(std::move(row));
    endResetModel();
}

// "restricted" keeps everything that is not on, "beta" and "off" keep just that state, and another
// value such as "all" keeps every state. Words may match in any order and inside longer words; an
// empty word list passes.
bool FlagSourceModel::passes(int row, const QStringList &words, const QString &filter) const
{
    const Row &flag = m_rows.at(static_cast<std::size_t>(row));
    if (filter == u"restricted" && flag.state == u"on")
        return false;
    if ((filter == u"beta" || filter == u"off") && flag.state != filter)
        return false;
    for (const QString &word : words) {
        if (!flag.haystack.contains(word))
            return false;
    }
    return true;
}

FlagListModel::FlagListModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSourceModel(&m_source);
    // count is the number of rows shown, so it is announced whenever the proxy's rows may have
    // changed.
    connect(this, &QAbstractItemModel::rowsInserted, this, &FlagListModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &FlagListModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &FlagListModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this, &FlagListModel::countChanged);
}

void FlagListModel::setLoad(SuperadminLoad *load)
{
    if (m_load == load)
        return;
    // Stops a replaced load from overwriting the list with a later answer. Setting a null load
    // keeps the rows already shown.
    disconnect(m_loadConnection);
    m_load = load;
    if (load) {
        m_loadConnection =
            connect(load, &SuperadminLoad::answered, this, &FlagListModel::takeAnswer);
        // A load that finished earlier has already sent its signal, so its answer is taken at
        // once.
        if (load->isLoaded())
            takeAnswer();
    }
    Q_EMIT loadChanged();
}

void FlagListModel::takeAnswer()
{
    if (!m_load)
        return;
    const QVariant &answer = m_load->data();
    // A flags load hands over its records by shared pointer, without a map per flag; other answers
    // are read as a list of maps.
    if (answer.metaType() == QMetaType::fromType<FlagRecords>()) {
        m_source.setRecords(answer.value<FlagRecords>().rows);
        Q_EMIT countersChanged();
    } else {
        setFlags(answer.toList());
    }
}

void FlagListModel::setFlags(const QVariantList &flags)
{
    m_source.setFlags(flags);
    Q_EMIT countersChanged();
}

void FlagListModel::setSearch(const QString &search)
{
    if (m_search == search)
        return;
    m_search = search;
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList words = search.toLower().split(blanks, Qt::SkipEmptyParts);
    Q_EMIT searchChanged();
    // Going from "Chat" to "chat " changes the text but not the words, so the property is
    // announced and the filtering skipped.
    if (words == m_words)
        return;
    m_words = words;
    refilter();
}

void FlagListModel::setFilter(const QString &filter)
{
    if (m_filter == filter)
        return;
    m_filter = filter;
    Q_EMIT filterChanged();
    refilter();
}

void FlagListModel::refilter()
{
    // Rows that stay keep their delegates; only their places in the cards are told again.
    invalidateRowsFilter();
    placesChanged();
}

// Hiding a row can turn its neighbour into the first or last of a card though the neighbour's own
// data is unchanged, so both roles are announced for all shown rows.
void FlagListModel::placesChanged()
{
    const int rows = rowCount();
    if (rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, 0), {FirstRole, LastRole});
}

bool FlagListModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return !sourceParent.isValid() && m_source.passes(sourceRow, m_words, m_filter);
}

QVariant FlagListModel::data(const QModelIndex &index, int role) const
{
    if (role != FirstRole && role != LastRole)
        return QSortFilterProxyModel::data(index, role);
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int neighbour = role == FirstRole ? row - 1 : row + 1;
    // The ends of the list are always card edges.
    if (neighbour < 0 || neighbour >= rowCount())
        return true;
    const auto sourceRowOf = [this](int at) { return mapToSource(this->index(at, 0)).row(); };
    // With shown sections A, A, B, row 1 is last because row 2 differs, and row 1 is not first
    // because row 0 matches. Proxy rows are mapped to source rows first, since hidden rows shift
    // the numbers.
    return m_source.sectionOf(sourceRowOf(neighbour)) != m_source.sectionOf(sourceRowOf(row));
}

QHash<int, QByteArray> FlagListModel::roleNames() const
{
    QHash<int, QByteArray> names = m_source.roleNames();
    names.insert(FirstRole, "first");
    names.insert(LastRole, "last");
    return names;
}

FlagList::FlagList(QObject *parent) : QObject(parent)
{
    connect(&m_model, &FlagListModel::loadChanged, this, &FlagList::loadChanged);
    connect(&m_model, &FlagListModel::searchChanged, this, &FlagList::searchChanged);
    connect(&m_model, &FlagListModel::filterChanged, this, &FlagList::filterChanged);
    connect(&m_model, &FlagListModel::countChanged, this, &FlagList::countChanged);
    connect(&m_model, &FlagListModel::countersChanged, this, &FlagList::countersChanged);
}

} // namespace velto::superadmin

#include "moc_flag_list_model.cpp"
