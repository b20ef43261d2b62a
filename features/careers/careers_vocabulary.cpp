/*
 * Turns the raw keys and values of recruitment records into labels, icons, colours and texts. One
 * JSON resource is read on first use into static tables; the table getters hand out references to
 * them, and the label, icon and colour lookups share one linear search. Stage, status and kind
 * lookups fall back to the raw key, a neutral icon or the secondary ink, so a key that the tables
 * lack still shows as something. The remaining helpers read members, format money and dates, split
 * texts and pick a contrasting ink.
 */
#include "features/careers/careers_vocabulary.h"

#include "core/format/dates.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"

#include <QFile>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {

namespace {

using core::Json;

// careersTables() fills this by position and the fields share one type, so reordering them without
// reordering the initialiser would swap tables with no compile error.
struct CareersTables
{
    QList<VocabularyEntry> stages;
    QList<VocabularyEntry> jobStatuses;
    QList<VocabularyEntry> interviewKinds;
    QList<VocabularyEntry> interviewStatuses;
    QList<VocabularyEntry> employmentTypes;
    QList<VocabularyEntry> workModes;
    QList<VocabularyEntry> salaryTypes;
};

QList<VocabularyEntry> careersRows(const Json &all, const char *name)
{
    QList<VocabularyEntry> rows;
    for (const Json &row : core::memberOf(all, name)) {
        // The order follows the fields of VocabularyEntry. They are plain strings throughout, so a
        // swapped pair would compile and show up only as wrong text on screen.
        rows.append({core::stringMember(row, "key"), core::stringMember(row, "label"),
                     core::stringMember(row, "title"), core::stringMember(row, "short"),
                     core::stringMember(row, "color"), core::stringMember(row, "icon")});
    }
    return rows;
}

const CareersTables &careersTables()
{
    // Built once, on the first call. A function-local static is initialised thread-safely and
    // lives until the program ends, which is what lets the getters below return references.
    static const CareersTables tables = [] {
        QFile file(u":/qt/qml/Velto/Careers/careers_vocabulary.json"_s);
        // A resource that cannot be opened leaves this empty object in place. The parse is told
        // not to throw, so malformed text gives a discarded value instead of an exception during
        // the static initialisation.
        Json all = Json::object();
        if (file.open(QIODevice::ReadOnly))
            all = Json::parse(file.readAll().toStdString(), nullptr, false);
        return CareersTables{
            careersRows(all, "stages"),          careersRows(all, "jobStatuses"),
            careersRows(all, "interviewKinds"),  careersRows(all, "interviewStatuses"),
            careersRows(all, "employmentTypes"), careersRows(all, "workModes"),
            careersRows(all, "salaryTypes")};
    }();
    return tables;
}

// The result points into the given table, so the table must outlive it, as the static ones do.
// Null means the key is absent; with duplicate keys the first row wins.
const VocabularyEntry *careersFind(const QList<VocabularyEntry> &table, const QString &key)
{
    for (const VocabularyEntry &entry : table) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

// sRGB channel to linear light, as WCAG defines relative luminance.
double careersLinear(double channel)
{
    // The channel runs from 0 to 1. Very dark values follow a straight line, the others a power
    // curve: 0.5 becomes about 0.214.
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

const QList<VocabularyEntry> &stageTable()
{
    return careersTables().stages;
}
const QList<VocabularyEntry> &jobStatusTable()
{
    return careersTables().jobStatuses;
}
const QList<VocabularyEntry> &interviewKindTable()
{
    return careersTables().interviewKinds;
}
const QList<VocabularyEntry> &interviewStatusTable()
{
    return careersTables().interviewStatuses;
}
const QList<VocabularyEntry> &employmentTypeTable()
{
    return careersTables().employmentTypes;
}
const QList<VocabularyEntry> &workModeTable()
{
    return careersTables().workModes;
}
const QList<VocabularyEntry> &salaryTypeTable()
{
    return careersTables().salaryTypes;
}

QStringList stageOrder()
{
    QStringList keys;
    for (const VocabularyEntry &entry : stageTable())
        keys << entry.key;
    return keys;
}

// Unlike stageLabel() and its siblings this does not hand back the raw key: callers such as
// salaryLabel() use the empty text to leave a part out.
QString labelIn(const QList<VocabularyEntry> &table, const QString &key)
{
    const VocabularyEntry *entry = careersFind(table, key);
    return entry ? entry->label : QString();
}

QString stageLabel(const QString &stage)
{
    const VocabularyEntry *entry = careersFind(stageTable(), stage);
    return entry ? entry->label : stage;
}

QString stageTitle(const QString &stage)
{
    const VocabularyEntry *entry = careersFind(stageTable(), stage);
    return entry ? entry->title : stage;
}

QString stageIcon(const QString &stage)
{
    const VocabularyEntry *entry = careersFind(stageTable(), stage);
    return entry ? entry->icon : u"help_outline"_s;
}

QColor stageColor(const QString &stage)
{
    const VocabularyEntry *entry = careersFind(stageTable(), stage);
    // "muted" has no branch of its own in roleColor(); it reaches the secondary ink at the end, as
    // an unknown role does.
    return roleColor(entry ? entry->color : u"muted"_s);
}

QString jobStatusLabel(const QString &status)
{
    const VocabularyEntry *entry = careersFind(jobStatusTable(), status);
    return entry ? entry->label : status;
}

QColor jobStatusColor(const QString &status)
{
    const VocabularyEntry *entry = careersFind(jobStatusTable(), status);
    return roleColor(entry ? entry->color : u"muted"_s);
}

QString interviewKindLabel(const QString &kind)
{
    const VocabularyEntry *entry = careersFind(interviewKindTable(), kind);
    return entry ? entry->label : kind;
}

QString interviewKindShortLabel(const QString &kind)
{
    const VocabularyEntry *entry = careersFind(interviewKindTable(), kind);
    return entry ? entry->shortLabel : kind;
}

QString interviewStatusLabel(const QString &status)
{
    const VocabularyEntry *entry = careersFind(interviewStatusTable(), status);
    return entry ? entry->label : status;
}

// The light or dark value is picked at the moment of the call, so a stored result does not follow
// a later change of palette.
QColor roleColor(const QString &role)
{
    using core::VeltoColors;
    const auto pair = [](QRgb light, QRgb dark) {
        return QColor::fromRgba(VeltoColors::pick(light, dark));
    };
    if (role == u"info"_s || role == u"chartBlue"_s)
        return pair(0xFF2F5A9E, 0xFF7FA6E6);
    if (role == u"warn"_s)
        return pair(0xFF8F5C0E, 0xFFE2A746);
    if (role == u"ok"_s)
        return pair(0xFF1B744C, 0xFF4CB884);
    if (role == u"bad"_s)
        return pair(0xFFC0341F, 0xFFF5826F);
    if (role == u"kraftInk"_s)
        return pair(0xFF85602F, 0xFFE6C597);
    if (role == u"chartTeal"_s)
        return pair(0xFF0F7480, 0xFF4DB8C2);
    if (role == u"chartPurple"_s)
        return pair(0xFF6A4A9A, 0xFFB094DD);
    if (role == u"chartRose"_s)
        return pair(0xFFB2365F, 0xFFEA82A3);
    if (role == u"strongInk"_s)
        return pair(0xFF242424, 0xFF6E6A65);
    return pair(0xFF5C5852, 0xFFB4AEA6); // secondary ink
}

QString textAt(const core::Json &map, const char *member)
{
    return core::memberText(map, member).value_or(QString());
}

// Nothing is converted: an amount sent as the string "5000000" counts as no number.
std::optional<double> numberAt(const core::Json &map, const char *member)
{
    const Json &value = core::memberOf(map, member);
    if (!value.is_number())
        return std::nullopt;
    return value.get<double>();
}

QString rupiah(std::optional<double> amount)
{
    if (!amount)
        return {};
    // std::round rounds halves away from zero.
    const double whole = std::round(*amount);
    // NaN and the infinities have no digits to group, so they give the same empty text as a
    // missing amount.
    if (!std::isfinite(whole))
        return {};
    // Written from the double itself: an amount beyond the 64-bit integers (a server's garbage)
    // still shows its own digits instead of an overflowed, negative number.
    const QString digits = QString::number(std::fabs(whole), 'f', 0);
    QString grouped;
    // A dot goes before a digit when the count of digits left, itself included, is a multiple of
    // three. "1500000" has 7 digits, so dots fall at i = 1 (6 left) and i = 4 (3 left), giving
    // "1.500.000".
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u'.';
        grouped += digits[i];
    }
    // The sign comes from the rounded value: -0.4 rounds to negative zero, which is not below
    // zero, and gives "Rp0".
    return (whole < 0 ? u"Rp-"_s : u"Rp"_s) + grouped;
}

QString salaryLabel(const core::Json &job)
{
    QStringList amounts;
    for (const char *member : {"salary_min", "salary_max"}) {
        const QString text = rupiah(numberAt(job, member));
        // Equal bounds collapse into one amount. The comparison is on the formatted text, so
        // 5000000.2 and 5000000 count as equal too.
        if (!text.isEmpty() && !amounts.contains(text))
            amounts << text;
    }
    if (!amounts.isEmpty()) {
        const QString suffix = labelIn(salaryTypeTable(), textAt(job, "salary_type"));
        // Trimming removes the space left at the end when the salary type has no label.
        return (amounts.join(u" \u2013 "_s) + u' ' + suffix).trimmed();
    }
    const QString note = textAt(job, "salary_note");
    if (!note.isEmpty())
        return note;
    return u"Gaji dibahas saat interview"_s;
}

std::optional<QDateTime> parseServerDate(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString iso = text;
    // "2030-01-02 08:00:00" becomes "2030-01-02T08:00:00Z". A bare date has exactly 10 characters
    // and must skip this, because a Z appended to it would no longer leave a plain local day.
    if (!iso.contains(u'T') && iso.size() > 10) {
        const qsizetype space = iso.indexOf(u' ');
        if (space >= 0)
            iso[space] = u'T';
        iso += u'Z';
    }
    std::optional<QDateTime> parsed = core::Dates::parseIso(iso);
    if (!parsed)
        return std::nullopt;
    return parsed->toLocalTime();
}

QString initialsOf(const std::optional<QString> &name)
{
    static const QRegularExpression spaces(u"\\s+"_s);
    // "?" replaces only an absent name. A name that is present but blank has no parts and gives
    // empty initials; "budi santoso wijaya" gives "BS".
    const QStringList parts = name.value_or(u"?"_s).trimmed().split(spaces, Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < parts.size() && i < 2; ++i)
        initials += parts[i].left(1).toUpper();
    return initials;
}

QStringList bulletsOf(const QString &text)
{
    // White space after the mark is required, so "-5 derajat" and a line opening with "**" are not
    // bullets. Since the line is trimmed first, a lone "-" does not match either.
    static const QRegularExpression marker(uR"(^([-•*]|\d+[.)])\s+)"_s);
    QStringList bullets;
    for (const QString &raw : text.split(u'\n')) {
        QString line = raw.trimmed();
        const QRegularExpressionMatch match = marker.match(line);
        if (!match.hasMatch())
            continue;
        line.remove(0, match.capturedLength());
        line.remove(u"**"_s);
        bullets << line;
    }
    return bullets;
}

QColor onFill(const QColor &background)
{
    const QColor rgb = background.toRgb();
    const double luminance = 0.2126 * careersLinear(rgb.redF()) +
                             0.7152 * careersLinear(rgb.greenF()) +
                             0.0722 * careersLinear(rgb.blueF());
    // The weights add up to 1, so luminance runs from 0 for black to 1 for white. Mid grey (128,
    // 128, 128) comes to about 0.216 and so takes the near-black text.
    return luminance > 0.2 ? QColor::fromRgba(0xFF141414) : QColor(Qt::white);
}

bool canManage(const core::Json *meta)
{
    if (!meta)
        return false;
    const QString role = core::stringMember(*meta, "role");
    return role == u"hrd"_s || role == u"superadmin"_s;
}

// The items are copied into a new list, so the result does not depend on the lifetime of the
// argument and callers can loop over it directly.
core::Json asMaps(const core::Json &value)
{
    Json list = Json::array();
    if (!value.is_array())
        return list;
    for (const Json &item : value) {
        if (item.is_object())
            list.push_back(item);
    }
    return list;
}

} // namespace velto::careers
