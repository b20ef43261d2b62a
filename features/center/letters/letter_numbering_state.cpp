#include "features/center/letters/letter_numbering_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/letters/letters_common.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

const std::vector<std::pair<QString, QString>> kResetPeriods{
    {u"yearly"_s, u"Tahunan"_s}, {u"monthly"_s, u"Bulanan"_s}, {u"never"_s, u"Tidak pernah"_s}};
const std::vector<std::pair<QString, QString>> kDirections{
    {u"out"_s, u"Keluar"_s}, {u"in"_s, u"Masuk"_s}, {u"both"_s, u"Keduanya"_s}};

QString numberingLabel(const std::vector<std::pair<QString, QString>> &list, const QString &key)
{
    for (const auto &[value, label] : list)
        if (value == key)
            return label;
    return key;
}

// A text value of a form, trimmed; null when blank.
Json numberingNn(const Json &values, const char *key)
{
    const QString text = fmt::s(core::memberOf(values, key)).trimmed();
    return text.isEmpty() ? Json() : Json(text.toStdString());
}

QString numberingToday()
{
    return core::Clock::instance().now().toLocalTime().date().toString(Qt::ISODate);
}

} // namespace

LetterNumberingState::LetterNumberingState(QObject *parent)
    : LetterNumberingState(CenterApi::instance(), parent)
{}

LetterNumberingState::LetterNumberingState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

QString LetterNumberingState::resetLabel(const QString &key)
{
    return numberingLabel(kResetPeriods, key);
}

QString LetterNumberingState::directionLabel(const QString &key)
{
    return numberingLabel(kDirections, key);
}

QString LetterNumberingState::tokensHelp(const QStringList &tokens)
{
    return u"Token: "_s + tokens.join(u' ') +
           u". Contoh: {seq:3}/{kode}/{org}/{bulan_romawi}/{tahun}"_s;
}

QStringList LetterNumberingState::tokens() const
{
    QStringList out;
    if (m_reply && m_reply->is_object() && m_reply->contains("tokens") &&
        (*m_reply)["tokens"].is_array())
        for (const Json &token : (*m_reply)["tokens"])
            out << fmt::s(token);
    return out;
}

QVariantList LetterNumberingState::general() const
{
    const Json settings = m_reply ? CenterApi::map(m_reply->value("settings", Json())) : Json();
    const auto row = [&settings](const QString &label, const QString &value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value.isEmpty() ? u"—"_s : value}};
    };
    return {row(u"Kode organisasi"_s, textOf(settings, "org_code")),
            row(u"Kota"_s, textOf(settings, "city")),
            row(u"Perusahaan"_s, textOf(settings, "company_name")),
            row(u"Format default"_s, textOf(settings, "default_number_format")),
            row(u"Reset default"_s, resetLabel(textOf(settings, "default_reset_period")))};
}

QString LetterNumberingState::typesHeading() const
{
    const auto rows =
        m_reply ? CenterApi::rows(m_reply->value("types", Json())) : std::vector<Json>();
    return u"Jenis surat · "_s + QString::number(rows.size());
}

QVariantList LetterNumberingState::types() const
{
    QVariantList out;
    if (!m_reply)
        return out;
    for (const Json &type : CenterApi::rows(m_reply->value("types", Json()))) {
        const bool inactive = type.value("is_active", Json()) == Json(false);
        const QString reset = textOf(type, "reset_period");
        out << QVariantMap{{u"id"_s, textOf(type, "id")},
                           {u"title"_s, textOf(type, "name") + u" · "_s + textOf(type, "code")},
                           {u"format"_s, textOf(type, "number_format")},
                           {u"line"_s, directionLabel(textOf(type, "applies_to")) + u" · reset "_s +
                                           resetLabel(reset).toLower()},
                           {u"icon"_s, type.value("is_asset_document", Json()) == Json(true)
                                           ? u"local_shipping"_s
                                           : u"description"_s},
                           {u"inactive"_s, inactive}};
    }
    return out;
}

const Json *LetterNumberingState::findType(const QString &id) const
{
    if (!m_reply || !m_reply->is_object() || !m_reply->contains("types") ||
        !(*m_reply)["types"].is_array())
        return nullptr;
    for (const Json &type : (*m_reply)["types"])
        if (textOf(type, "id") == id)
            return &type;
    return nullptr;
}

QVariantMap LetterNumberingState::typeRecord(const QString &id) const
{
    const Json *type = findType(id);
    if (!type)
        return {};
    return {{u"id"_s, textOf(*type, "id")},
            {u"code"_s, textOf(*type, "code")},
            {u"reset_period"_s, textOf(*type, "reset_period")}};
}

QString LetterNumberingState::typeName(const QString &id) const
{
    const Json *type = findType(id);
    return type ? textOf(*type, "name") : QString();
}

void LetterNumberingState::reload()
{
    core::detach(load(), lcLetters(), "letter numbering");
}

QCoro::Task<> LetterNumberingState::load()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    auto request = m_api.obj(u"/letters/settings"_s);
    const auto apply = [this](Json reply) { m_reply = std::move(reply); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply, failureMap);
}

void LetterNumberingState::showForm(FormPageState *form)
{
    delete m_form;
    m_form = form;
    connect(form, &FormPageState::finished, this, &LetterNumberingState::reload);
    Q_EMIT formRequested(form);
}

void LetterNumberingState::editSettings()
{
    core::detach(openSettingsForm(), lcLetters(), "numbering settings form");
}

QCoro::Task<> LetterNumberingState::openSettingsForm()
{
    QPointer<LetterNumberingState> self(this);
    std::vector<std::pair<QString, QString>> letterheads;
    try {
        for (const Json &row : co_await m_api.list(u"/letters/letterheads"_s))
            letterheads.emplace_back(textOf(row, "id"), textOf(row, "name"));
    } catch (...) {
        // The choice stays empty.
    }
    if (!self || !m_reply)
        co_return;
    const QString help = tokensHelp(tokens());
    FF org = field(u"org_code"_s, u"Kode organisasi"_s, FT::Text);
    org.required = true;
    org.maxLength = 30;
    org.hint = u"mis. VELTO"_s;
    FF city = field(u"city"_s, u"Kota (untuk tanggal surat)"_s, FT::Text);
    city.required = true;
    city.maxLength = 80;
    FF company = field(u"company_name"_s, u"Nama perusahaan"_s, FT::Text);
    company.section = u"Identitas"_s;
    FF format = field(u"default_number_format"_s, u"Format nomor default"_s, FT::Text);
    format.required = true;
    format.helper = help;
    format.section = u"Penomoran"_s;
    FF reset = field(u"default_reset_period"_s, u"Reset nomor default"_s, FT::Select);
    reset.required = true;
    reset.options = kResetPeriods;
    FF letterhead = field(u"default_letterhead_template_id"_s, u"Kop surat default"_s, FT::Select);
    letterhead.options = letterheads;
    FormPageState::Spec spec;
    spec.title = u"Pengaturan penomoran"_s;
    spec.fields = {org,
                   city,
                   company,
                   field(u"company_address"_s, u"Alamat"_s, FT::Multiline),
                   field(u"company_contact"_s, u"Kontak"_s, FT::Text),
                   format,
                   reset,
                   letterhead};
    QPointer<CenterApi> api(&m_api);
    spec.onSubmit = [api](Json values) -> QCoro::Task<Json> {
        values["default_letterhead_template_id"] =
            numberingNn(values, "default_letterhead_template_id");
        CenterApi &center = api ? *api : CenterApi::instance();
        (void)co_await center.put(u"/letters/settings"_s, std::move(values));
        co_return true;
    };
    showForm(new FormPageState(std::move(spec), CenterApi::map(m_reply->value("settings", Json())),
                               this));
}

void LetterNumberingState::editType(const QString &id)
{
    core::detach(openTypeForm(id), lcLetters(), "letter type form");
}

QCoro::Task<> LetterNumberingState::openTypeForm(QString id)
{
    QPointer<LetterNumberingState> self(this);
    if (!m_templates) {
        try {
            std::vector<Json> rows = co_await m_api.list(u"/letters/templates"_s);
            if (!self)
                co_return;
            m_templates = std::move(rows);
        } catch (...) {
            // The choice stays empty; the next opening tries again.
        }
    }
    if (!self || !m_reply)
        co_return;
    const Json *type = id.isEmpty() ? nullptr : findType(id);
    std::vector<std::pair<QString, QString>> templates;
    for (const Json &row : m_templates.value_or(std::vector<Json>()))
        templates.emplace_back(textOf(row, "id"), textOf(row, "name"));
    FF code = field(u"code"_s, u"Kode"_s, FT::Text);
    code.required = true;
    code.maxLength = 12;
    code.hint = u"mis. SK, SPK, SJ"_s;
    code.helper = u"Huruf besar, angka, titik, atau tanda hubung"_s;
    FF name = field(u"name"_s, u"Nama"_s, FT::Text);
    name.required = true;
    name.maxLength = 120;
    FF format = field(u"number_format"_s, u"Format nomor"_s, FT::Text);
    format.helper = tokensHelp(tokens()) + u". Kosongkan untuk memakai format default."_s;
    FF reset = field(u"reset_period"_s, u"Reset nomor"_s, FT::Select);
    reset.options = kResetPeriods;
    FF appliesTo = field(u"applies_to"_s, u"Berlaku untuk"_s, FT::Select);
    appliesTo.required = true;
    appliesTo.options = kDirections;
    FF tmpl = field(u"default_template_id"_s, u"Template default"_s, FT::Select);
    tmpl.options = templates;
    FormPageState::Spec spec;
    spec.title = type ? u"Ubah jenis surat"_s : u"Jenis surat baru"_s;
    spec.fields = {
        code,
        name,
        field(u"description"_s, u"Deskripsi"_s, FT::Multiline),
        format,
        reset,
        appliesTo,
        tmpl,
        field(u"is_asset_document"_s, u"Dokumen aset (surat jalan / keluar barang)"_s, FT::Toggle),
        field(u"is_active"_s, u"Aktif"_s, FT::Toggle)};
    QPointer<CenterApi> api(&m_api);
    const QString typeId = type ? textOf(*type, "id") : QString();
    spec.onSubmit = [api, typeId](Json values) -> QCoro::Task<Json> {
        values["code"] = fmt::s(core::memberOf(values, "code")).trimmed().toUpper().toStdString();
        values["description"] = numberingNn(values, "description");
        values["default_template_id"] = numberingNn(values, "default_template_id");
        CenterApi &center = api ? *api : CenterApi::instance();
        if (typeId.isEmpty())
            (void)co_await center.post(u"/letters/types"_s, std::move(values));
        else
            (void)co_await center.put(u"/letters/types/"_s + core::pathSegment(typeId),
                                      std::move(values));
        co_return true;
    };
    const Json initial =
        type ? *type : Json{{"applies_to", "out"}, {"reset_period", "yearly"}, {"is_active", true}};
    showForm(new FormPageState(std::move(spec), initial, this));
}

void LetterNumberingState::preview(const QString &id)
{
    core::detach(runPreview(id), lcLetters(), "number preview");
}

QCoro::Task<> LetterNumberingState::runPreview(QString id)
{
    QPointer<LetterNumberingState> self(this);
    const Json *type = findType(id);
    if (!type)
        co_return;
    const QString code = textOf(*type, "code");
    Json body = {{"letter_type_id", (*type)["id"]}, {"date", numberingToday().toStdString()}};
    try {
        const Json reply = co_await m_api.post(u"/letters/numbering/preview"_s, std::move(body));
        if (!self)
            co_return;
        Q_EMIT previewShown(u"Nomor berikutnya · "_s + code, textOf(reply, "number"),
                            u"Periode "_s + textOf(reply, "period_key") + u" · urutan "_s +
                                textOf(reply, "next_seq"));
    } catch (...) {
        if (self)
            Q_EMIT toast(errorText(std::current_exception()), true);
    }
}

LetterCountersState::LetterCountersState(QObject *parent)
    : LetterCountersState(CenterApi::instance(), parent)
{}

LetterCountersState::LetterCountersState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_type(Json::object())
{}

QVariantMap LetterCountersState::letterType() const
{
    return {{u"id"_s, textOf(m_type, "id")},
            {u"code"_s, textOf(m_type, "code")},
            {u"reset_period"_s, textOf(m_type, "reset_period")}};
}

void LetterCountersState::setLetterType(const QVariantMap &type)
{
    m_type = {{"id", core::variantText(type, u"id"_s).toStdString()},
              {"code", type.value(u"code"_s).toString().toStdString()},
              {"reset_period", type.value(u"reset_period"_s).toString().toStdString()}};
    m_rows.reset();
    Q_EMIT changed();
}

QString LetterCountersState::title() const
{
    return u"Counter · "_s + textOf(m_type, "code");
}

QVariantList LetterCountersState::rows() const
{
    QVariantList out;
    for (const Json &row : m_rows.value_or(std::vector<Json>()))
        out << QVariantMap{
            {u"title"_s, u"Periode "_s + textOf(row, "period_key")},
            {u"last"_s, u"Nomor terakhir: "_s + textOf(row, "last_seq")},
            {u"updated"_s, u"Diperbarui "_s + core::relativeTime(textOf(row, "updated_at"))}};
    return out;
}

QString LetterCountersState::defaultPeriodKey(const QString &resetPeriod, const QDate &day)
{
    if (resetPeriod == u"monthly"_s)
        return day.toString(u"yyyy-MM"_s);
    if (resetPeriod == u"never"_s)
        return u"all"_s;
    return day.toString(u"yyyy"_s);
}

void LetterCountersState::reload()
{
    core::detach(load(), lcLetters(), "letter counters");
}

QCoro::Task<> LetterCountersState::load()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    const QString path =
        u"/letters/types/"_s + core::pathSegment(textOf(m_type, "id")) + u"/counters"_s;
    auto request = m_api.list(path);
    const auto apply = [this](std::vector<Json> rows) { m_rows = std::move(rows); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply, failureMap);
}

void LetterCountersState::setCounter(int index)
{
    Json initial;
    if (m_rows && index >= 0 && index < static_cast<int>(m_rows->size()))
        initial = (*m_rows)[index];
    else
        initial = {
            {"period_key", defaultPeriodKey(textOf(m_type, "reset_period"),
                                            core::Clock::instance().now().toLocalTime().date())
                               .toStdString()}};
    FF period = field(u"period_key"_s, u"Periode"_s, FT::Text);
    period.required = true;
    period.helper = u"'all', 'YYYY', atau 'YYYY-MM'"_s;
    FF last = field(u"last_seq"_s, u"Nomor urut terakhir yang sudah terpakai"_s, FT::Integer);
    last.required = true;
    FormPageState::Spec spec;
    spec.title = u"Setel counter"_s;
    spec.subtitle = u"Hanya boleh dinaikkan — nomor terpakai tidak dipakai ulang"_s;
    spec.fields = {period, last};
    QPointer<CenterApi> api(&m_api);
    const QString path =
        u"/letters/types/"_s + core::pathSegment(textOf(m_type, "id")) + u"/counters"_s;
    spec.onSubmit = [api, path](Json values) -> QCoro::Task<Json> {
        const Json seq = core::memberOf(values, "last_seq");
        Json body = {{"period_key", fmt::s(core::memberOf(values, "period_key")).toStdString()},
                     {"last_seq", seq.is_number() ? seq : Json(0)}};
        CenterApi &center = api ? *api : CenterApi::instance();
        (void)co_await center.put(path, std::move(body));
        co_return true;
    };
    delete m_form;
    auto *form = new FormPageState(std::move(spec), initial, this);
    m_form = form;
    connect(form, &FormPageState::finished, this, &LetterCountersState::reload);
    Q_EMIT formRequested(form);
}

} // namespace velto::center::letters

#include "moc_letter_numbering_state.cpp"
