#include "features/insights/tender_filter_state.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::insights {

namespace {

using Options = std::vector<std::pair<QString, QString>>;

struct Section
{
    QString title;
    QString key;
    bool multi;
    Options chips;
};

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

std::optional<double> number(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double n = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

// Whole millions typed in a field, as rupiah; nothing for no number or one of 0 or less.
std::optional<QString> rupiah(const QString &text)
{
    QString digits = text.trimmed();
    digits.remove(u'.');
    bool ok = false;
    const double n = digits.toDouble(&ok);
    if (!ok || !std::isfinite(n) || n <= 0)
        return std::nullopt;
    return QString::number(std::llround(n * 1'000'000));
}

} // namespace

TenderFilterState::TenderFilterState(QObject *parent) : QObject(parent) {}

std::vector<std::pair<QString, QString>> TenderFilterState::options(const QString &key)
{
    for (Section &section : sectionTable(QDate::currentDate()))
        if (section.key == key)
            return std::move(section.chips);
    return {};
}

void TenderFilterState::setStart(const QVariantMap &filters)
{
    m_start = filters;
    m_filters = filters;
    Q_EMIT changed();
}

QString TenderFilterState::juta(const QVariant &value)
{
    const std::optional<double> n = number(value);
    return n ? QString::number(std::llround(*n / 1'000'000)) : QString();
}

QString TenderFilterState::minValue() const
{
    return juta(m_start.value(u"min_value"_s));
}

QString TenderFilterState::maxValue() const
{
    return juta(m_start.value(u"max_value"_s));
}

QStringList TenderFilterState::chosen(const QString &key) const
{
    QStringList out;
    for (const QString &part : m_filters.value(key).toString().split(u','))
        if (!part.isEmpty() && !out.contains(part))
            out.append(part);
    return out;
}

QVariantList TenderFilterState::sections() const
{
    QVariantList out;
    for (const Section &section : sectionTable(m_today)) {
        const QStringList picked = chosen(section.key);
        QVariantList chips;
        for (const auto &[value, label] : section.chips)
            chips.append(QVariantMap{
                {u"value"_s, value},
                {u"label"_s, label},
                {u"selected"_s, section.multi ? picked.contains(value)
                                              : m_filters.value(section.key).toString() == value}});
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
    for (const Section &section : sectionTable(m_today))
        if (section.key == key) {
            known = true;
            multi = section.multi;
        }
    if (!known)
        return;
    if (multi) {
        QStringList picked = chosen(key);
        if (picked.contains(value))
            picked.removeAll(value);
        else
            picked.append(value);
        if (picked.isEmpty())
            m_filters.remove(key);
        else
            m_filters[key] = picked.join(u',');
    } else {
        // Choosing a method by its broad kind drops the finer class a preset may have brought.
        if (key == u"method_preset"_s)
            m_filters.remove(u"method_class"_s);
        if (m_filters.value(key).toString() == value)
            m_filters.remove(key);
        else
            m_filters[key] = value;
    }
    Q_EMIT changed();
}

QVariantMap TenderFilterState::result(const QString &agency, const QString &region,
                                      const QString &minimum, const QString &maximum) const
{
    QVariantMap out = m_filters;
    const auto text = [&out](const QString &key, const QString &value) {
        if (value.trimmed().isEmpty())
            out.remove(key);
        else
            out[key] = value.trimmed();
    };
    text(u"agency"_s, agency);
    text(u"region"_s, region);
    const auto amount = [&out](const QString &key, const QString &typed) {
        if (const std::optional<QString> value = rupiah(typed))
            out[key] = *value;
        else
            out.remove(key);
    };
    amount(u"min_value"_s, minimum);
    amount(u"max_value"_s, maximum);
    return out;
}

} // namespace velto::insights

#include "moc_tender_filter_state.cpp"
