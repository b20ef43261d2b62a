/*
 * Holds the choices of the tender filter sheet as an ordered list of key and value pairs. setStart
 * stores the filters the sheet opens with twice: m_start stays as it was and feeds the text
 * fields, while m_filters follows each chip tap. Nothing typed is stored here; result() takes the
 * typed texts, merges them into a copy of m_filters and returns the final list. Chips come from
 * one table, which also decides which keys tap() accepts and whether they take several values.
 */
#include "features/insights/tender_filter_state.h"

#include "core/clock.h"

#include <QDateTime>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::insights {

namespace {

using Options = std::vector<std::pair<QString, QString>>;

// One group of chips. With multi set, the filter holds the chosen values joined by commas, as in
// "sirup,spse"; otherwise it holds a single value. Each chip pairs the value sent with the label
// shown.
struct Section
{
    QString title;
    QString key;
    bool multi;
    Options chips;
};

// Built anew on each call because the last group depends on the date: a day in 2025 offers 2025
// and 2026.
std::vector<Section> sectionTable(QDate today)
{
    Options deadlines;
    for (const char *days : {"3", "7", "14", "30"})
        deadlines.emplace_back(QString::fromLatin1(days),
                               u"≤ "_s + QString::fromLatin1(days) + u" hari"_s);
    const QString year = QString::number(today.year());
    const QString next = QString::number(today.year() + 1);
    return {
        {u"Sumber"_s,
         u"source"_s,
         true,
         {{u"sirup"_s, u"SiRUP · rencana"_s},
          {u"spse"_s, u"SPSE · tender"_s},
          {u"manual"_s, u"Manual"_s}}},
        {u"Tahap"_s,
         u"phase"_s,
         true,
         {{u"rencana"_s, u"Rencana"_s},
          {u"tender"_s, u"Tender"_s},
          {u"evaluasi"_s, u"Evaluasi"_s},
          {u"pemenang"_s, u"Pemenang"_s},
          {u"selesai"_s, u"Selesai"_s},
          {u"batal"_s, u"Batal"_s}}},
        {u"Metode pemilihan"_s,
         u"method_preset"_s,
         false,
         {{u"kompetitif"_s, u"Tender terbuka/kompetitif"_s},
          {u"nontender"_s, u"Non-tender (PL/PL/e-Katalog/Swakelola)"_s}}},
        {u"Sektor"_s,
         u"sector"_s,
         true,
         {{u"alih_media"_s, u"Alih media"_s},
          {u"arsip"_s, u"Arsip & kearsipan"_s},
          {u"digitalisasi"_s, u"Digitalisasi"_s},
          {u"perpustakaan"_s, u"Perpustakaan"_s},
          {u"penataan"_s, u"Penataan dokumen"_s}}},
        {u"Tenggat penawaran"_s, u"deadline_days"_s, false, deadlines},
        {u"Tahun anggaran"_s, u"fiscal_year"_s, false, {{year, year}, {next, next}}},
    };
}

// Reads a number from text or a numeric variant. Qt also parses "inf" and "nan" successfully, so
// the finite test is needed besides ok.
std::optional<double> number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double n = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

// A number rounded half away from zero, as whole decimal digits. A value past the range of a
// 64-bit integer (a typed row of nines, a stored preset) keeps its digits instead of wrapping
// round to a negative amount.
QString whole(double n)
{
    // Format 'f' with no decimals avoids exponents: 1.5e9 becomes "1500000000".
    return QString::number(std::round(n), 'f', 0);
}

// Whole millions typed in a field, as rupiah; nothing for no number or one of 0 or less.
std::optional<QString> rupiah(const QString &text)
{
    QString digits = text.trimmed();
    // Dots are taken as thousands separators, never as a decimal point: "1.500" is 1500 million
    // and gives "1500000000". A comma makes the text no number.
    digits.remove(u'.');
    bool ok = false;
    const double n = digits.toDouble(&ok);
    // The last test catches a number that is finite as typed but overflows once multiplied by a
    // million.
    if (!ok || !std::isfinite(n) || n <= 0 || !std::isfinite(n * 1'000'000))
        return std::nullopt;
    return whole(n * 1'000'000);
}

// A missing key and a key with an empty value look the same to the caller.
QString valueOf(const TenderFilters &filters, const QString &key)
{
    for (const auto &[k, v] : filters)
        if (k == key)
            return v;
    return {};
}

void drop(TenderFilters &filters, const QString &key)
{
    std::erase_if(filters, [&key](const auto &entry) { return entry.first == key; });
}

// Sets key's value where the key stands, or adds it at the end.
void put(TenderFilters &filters, const QString &key, const QString &value)
{
    for (auto &[k, v] : filters)
        if (k == key) {
            // Replacing in place keeps the order of the filters and holds each key to one entry.
            v = value;
            return;
        }
    filters.emplace_back(key, value);
}

} // namespace

QVariantList filterList(const TenderFilters &filters)
{
    QVariantList out;
    for (const auto &[key, value] : filters)
        out.append(QVariantMap{{u"key"_s, key}, {u"value"_s, value}});
    return out;
}

TenderFilters filtersOf(const QVariantList &list)
{
    TenderFilters out;
    for (const QVariant &entry : list) {
        const QVariantMap map = entry.toMap();
        const QString key = map.value(u"key"_s).toString();
        // Entries without a key are skipped. Through put a repeated key keeps its first place and
        // takes the last value: a=1, b=2, a=3 becomes a=3, b=2.
        if (!key.isEmpty())
            put(out, key, map.value(u"value"_s).toString());
    }
    return out;
}

TenderFilterState::TenderFilterState(QObject *parent) : QObject(parent) {}

std::vector<std::pair<QString, QString>> TenderFilterState::options(const QString &key)
{
    // The table is a temporary that lives until the loop ends, so moving the chips out of it costs
    // no copy and affects no one else. An unknown key gives an empty list.
    for (Section &section : sectionTable(QDate::currentDate()))
        if (section.key == key)
            return std::move(section.chips);
    return {};
}

// A valid m_today takes precedence over the clock. The clock's time is turned into local time
// first, since around New Year the UTC date can still be in the other year.
QDate TenderFilterState::today() const
{
    // The sheet lives as long as the radar: the years follow the date of each opening.
    return m_today.isValid() ? m_today : core::Clock::instance().now().toLocalTime().date();
}

void TenderFilterState::setStart(TenderFilters filters)
{
    m_start = std::move(filters);
    m_filters = m_start;
    Q_EMIT changed();
}

// Read from m_start, so chip taps, which emit changed, do not alter the text the field starts
// from. The region and the two amounts work alike.
QString TenderFilterState::agency() const
{
    return valueOf(m_start, u"agency"_s);
}

QString TenderFilterState::region() const
{
    return valueOf(m_start, u"region"_s);
}

QString TenderFilterState::juta(const QVariant &value)
{
    const std::optional<double> n = number(value);
    // The reverse of rupiah(): a stored "1500000000" is shown as "1500", rounded to whole
    // millions. Something that is no number leaves the field empty.
    return n ? whole(*n / 1'000'000) : QString();
}

QString TenderFilterState::minValue() const
{
    const QString value = valueOf(m_start, u"min_value"_s);
    return juta(value.isEmpty() ? QVariant() : QVariant(value));
}

QString TenderFilterState::maxValue() const
{
    const QString value = valueOf(m_start, u"max_value"_s);
    return juta(value.isEmpty() ? QVariant() : QVariant(value));
}

QStringList TenderFilterState::chosen(const QString &key) const
{
    QStringList out;
    // Splitting an empty value yields one empty part, which is dropped, so no filter means no
    // chips. "a,,b,a" gives a and b.
    for (const QString &part : valueOf(m_filters, key).split(u','))
        if (!part.isEmpty() && !out.contains(part))
            out.append(part);
    return out;
}

QVariantList TenderFilterState::sections() const
{
    QVariantList out;
    for (const Section &section : sectionTable(today())) {
        const QStringList picked = chosen(section.key);
        QVariantList chips;
        // A single-choice group compares the entire value, a multi one looks in the split list.
        // Both match exactly, so "30" does not mark the chip "3".
        for (const auto &[value, label] : section.chips)
            chips.append(QVariantMap{
                {u"value"_s, value},
                {u"label"_s, label},
                {u"selected"_s, section.multi ? picked.contains(value)
                                              : valueOf(m_filters, section.key) == value}});
        out.append(QVariantMap{{u"title"_s, section.title},
                               {u"key"_s, section.key},
                               {u"multi"_s, section.multi},
                               {u"chips"_s, chips}});
    }
    return out;
}

void TenderFilterState::tap(const QString &key, const QString &value)
{
    bool multi = false;
    bool known = false;
    for (const Section &section : sectionTable(today()))
        if (section.key == key) {
            known = true;
            multi = section.multi;
        }
    // A key outside the table changes nothing and emits nothing.
    if (!known)
        return;
    if (multi) {
        // Each tap toggles one value: with "sirup,spse" stored, tapping sirup leaves "spse", and
        // tapping spse then removes the filter.
        QStringList picked = chosen(key);
        if (picked.contains(value))
            picked.removeAll(value);
        else
            picked.append(value);
        // The key is removed with its last value, so no empty filter stays in the list.
        if (picked.isEmpty())
            drop(m_filters, key);
        else
            put(m_filters, key, picked.join(u','));
    } else {
        // Choosing a method by its broad kind drops the finer class a preset may have brought.
        if (key == u"method_preset"_s)
            drop(m_filters, u"method_class"_s);
        // Tapping the chosen chip clears the group, tapping another replaces it: "7" followed by
        // "14" leaves "14".
        if (valueOf(m_filters, key) == value)
            drop(m_filters, key);
        else
            put(m_filters, key, value);
    }
    Q_EMIT changed();
}

QVariantList TenderFilterState::result(const QString &agency, const QString &region,
                                       const QString &minimum, const QString &maximum) const
{
    return filterList(resultFilters(agency, region, minimum, maximum));
}

TenderFilters TenderFilterState::resultFilters(const QString &agency, const QString &region,
                                               const QString &minimum, const QString &maximum) const
{
    // Works on a copy, so asking for the result leaves the sheet's state as it is and can be
    // repeated.
    TenderFilters out = m_filters;
    // A blank field removes the filter, even one the sheet was opened with.
    const auto text = [&out](const QString &key, const QString &value) {
        if (value.trimmed().isEmpty())
            drop(out, key);
        else
            put(out, key, value.trimmed());
    };
    text(u"agency"_s, agency);
    text(u"region"_s, region);
    const auto amount = [&out](const QString &key, const QString &typed) {
        // "250" is stored as "250000000". A text that gives no positive amount removes the limit
        // instead of keeping the earlier one.
        if (const std::optional<QString> value = rupiah(typed))
            put(out, key, *value);
        else
            drop(out, key);
    };
    amount(u"min_value"_s, minimum);
    amount(u"max_value"_s, maximum);
    return out;
}

} // namespace velto::insights

#include "moc_tender_filter_state.cpp"
