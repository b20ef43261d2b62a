#include "features/forms/form_fill_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "features/forms/forms_api.h"
#include "features/forms/forms_log.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::forms {

namespace {

const QString kFillGeneric = u"Terjadi kesalahan. Coba lagi."_s;
const QString kOtherKey = u"__other__"_s;

QVariantList optionList(const QList<FOption> &options)
{
    QVariantList out;
    for (const FOption &o : options)
        out.append(QVariantMap{{u"id"_s, o.id}, {u"label"_s, o.label}});
    return out;
}

QString two(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

namespace {

// The cards a section's first frame makes; the rest follow a few a frame.
constexpr int kFirstCards = 6;

} // namespace

FormFillState::FormFillState(QObject *parent) : QObject(parent)
{
    // Before the screen's own handlers, so the rows are current when they run.
    connect(this, &FormFillState::sectionChanged, this, [this] {
        const FSection *s = current();
        const QString id = s ? s->id : QString();
        if (id != m_rowsSection) {
            m_rowsSection = id;
            m_questionRows.setLimit(kFirstCards);
        }
        m_questionRows.setRows(questions());
    });
}

void FormFillState::setSlug(const QString &slug)
{
    if (slug == m_slug)
        return;
    m_slug = slug;
    Q_EMIT formChanged();
    if (m_previewJson.isEmpty() && !slug.isEmpty())
        core::detach(load(), lcForms(), "fill load");
}

void FormFillState::setPreviewJson(const QString &json)
{
    if (json == m_previewJson)
        return;
    m_previewJson = json;
    const Json parsed = core::parseJsonText(json);
    ++m_loadTurn;
    FillForm form = FillForm::fromJson(parsed.is_discarded() ? Json::object() : parsed);
    form.availability = {true, {}, {}};
    form.canSubmit = true;
    form.myAnswers.reset();
    form.myFiles.clear();
    form.submittedAt.reset();
    applyForm(std::move(form));
    Q_EMIT formChanged();
}

void FormFillState::retry()
{
    m_loadError.clear();
    Q_EMIT changed();
    core::detach(load(), lcForms(), "fill load");
}

QCoro::Task<> FormFillState::load()
{
    QPointer<FormFillState> self(this);
    const int turn = ++m_loadTurn;
    try {
        FillForm form = co_await FormsApi::instance().fill(m_slug);
        if (!self || turn != m_loadTurn)
            co_return;
        applyForm(std::move(form));
    } catch (const core::ApiException &e) {
        if (!self || turn != m_loadTurn)
            co_return;
        m_loadError = e.message();
    } catch (...) {
        if (!self || turn != m_loadTurn)
            co_return;
        m_loadError = kFillGeneric;
    }
    Q_EMIT changed();
}

void FormFillState::applyForm(FillForm form)
{
    m_loadError.clear();
    m_answers = form.myAnswers.value_or(Json::object());
    m_files.clear();
    for (const FFile &f : form.myFiles)
        m_files[f.questionId].append(f);
    m_form = std::move(form);
    m_sectionIndex = 0;
    m_visited.clear();
    m_errors.clear();
    m_result.reset();
    Q_EMIT changed();
    Q_EMIT sectionChanged();
}

QString FormFillState::body() const
{
    if (!m_form)
        return m_loadError.isEmpty() ? u"loading"_s : u"error"_s;
    if (m_result)
        return u"done"_s;
    if (!m_form->availability.open && !preview())
        return u"closed"_s;
    if (m_form->canSubmit || preview())
        return u"form"_s;
    return u"submitted"_s;
}

QString FormFillState::barTitle() const
{
    if (preview())
        return u"Pratinjau"_s;
    return m_form ? m_form->title : u"Formulir"_s;
}

QColor FormFillState::accent() const
{
    return formThemeColor(m_form ? std::optional(m_form->settings.theme) : std::nullopt);
}

QVariantMap FormFillState::header() const
{
    if (!m_form)
        return {};
    const QString owner = m_form->ownerName.isEmpty() ? u"VELTO"_s : m_form->ownerName;
    return {{u"title"_s, m_form->title},
            {u"description"_s, m_form->description},
            {u"byline"_s, u"Oleh "_s + owner + u"  ·  * wajib diisi"_s},
            {u"image"_s, m_form->settings.headerImage
                             ? FormsApi::assetUrl(FormsApi::segment(*m_form->settings.headerImage))
                             : QString()}};
}

const FSection *FormFillState::current() const
{
    if (!m_form || m_sectionIndex < 0 || m_sectionIndex >= m_form->schema.sections.size())
        return nullptr;
    return &m_form->schema.sections[m_sectionIndex];
}

const FQuestion *FormFillState::question(const QString &id) const
{
    if (!m_form)
        return nullptr;
    for (const FSection &s : m_form->schema.sections)
        for (const FQuestion &q : s.questions)
            if (q.id == id)
                return &q;
    return nullptr;
}

bool FormFillState::showHeader() const
{
    return m_sectionIndex == 0 || (m_form && !m_form->settings.showProgress);
}

bool FormFillState::showProgress() const
{
    return m_form && m_form->settings.showProgress && m_form->schema.sections.size() >= 2;
}

double FormFillState::progress() const
{
    if (!m_form || m_form->schema.sections.isEmpty())
        return 0;
    if (isLast())
        return 1;
    return double(m_visited.size() + 1) / double(m_form->schema.sections.size());
}

bool FormFillState::isLast() const
{
    return m_form && !nextIndex(m_form->schema, m_sectionIndex, m_answers, m_visited);
}

QVariantMap FormFillState::section() const
{
    const FSection *s = current();
    if (!s)
        return {};
    return {{u"title"_s, s->title},
            {u"description"_s, s->description},
            {u"image"_s, s->image ? FormsApi::assetUrl(FormsApi::segment(*s->image)) : QString()}};
}

QVariantMap FormFillState::questionView(const FQuestion &q)
{
    QVariantMap v{
        {u"id"_s, q.id},
        {u"type"_s, QTypes::name(q.type)},
        {u"icon"_s, QTypes::icon(q.type)},
        {u"title"_s, q.title},
        {u"description"_s, q.description},
        {u"image"_s, q.image ? FormsApi::assetUrl(FormsApi::segment(*q.image)) : QString()},
        {u"required"_s, q.required && q.type != QType::Statement}};
    QVariantList options = optionList(q.options);
    if (q.allowOther && (q.type == QType::MultipleChoice || q.type == QType::Checkboxes))
        options.append(QVariantMap{{u"id"_s, kOtherKey}, {u"label"_s, u"Lainnya"_s}});
    v[u"options"_s] = options;
    v[u"multi"_s] = q.type == QType::Checkboxes;
    QVariantList scale;
    for (qint64 n = q.scaleMin; n <= q.scaleMax && scale.size() < 100; ++n)
        scale.append(int(n));
    v[u"scale"_s] = scale;
    v[u"minLabel"_s] = q.minLabel;
    v[u"maxLabel"_s] = q.maxLabel;
    v[u"ratingMax"_s] = int(std::clamp<qint64>(q.ratingMax, 0, 20));
    v[u"rows"_s] = optionList(q.rows);
    v[u"columns"_s] = optionList(q.columns);
    v[u"gridMulti"_s] = q.gridMulti;
    v[u"maxFiles"_s] = int(q.maxFiles);
    QString button = u"Pilih berkas (maks "_s + QString::number(q.maxSizeMb) + u" MB"_s;
    if (q.maxFiles >= 2)
        button += u", "_s + QString::number(q.maxFiles) + u" berkas"_s;
    v[u"fileButton"_s] = button + u")"_s;
    v[u"maxLength"_s] = int(q.maxLength ? std::clamp<qint64>(*q.maxLength, 0, 100000)
                                        : (q.type == QType::LongText ? 10000 : 500));
    static const QMap<QType, QString> hints{{QType::ShortText, u"Jawaban kamu"_s},
                                            {QType::LongText, u"Jawaban kamu"_s},
                                            {QType::Email, u"nama@velto.co.id"_s},
                                            {QType::Phone, u"08…"_s},
                                            {QType::Number, u"Angka"_s}};
    v[u"hint"_s] = hints.value(q.type);
    v[u"pickLabel"_s] = q.type == QType::Date   ? u"Pilih tanggal"_s
                        : q.type == QType::Time ? u"Pilih jam"_s
                                                : u"Pilih tanggal & jam"_s;
    return v;
}

QVariantList FormFillState::questions() const
{
    QVariantList out;
    if (const FSection *s = current())
        for (const FQuestion &q : s->questions) {
            QVariantMap v = questionView(q);
            const Json &a =
                m_answers.contains(core::utf8(q.id)) ? m_answers[core::utf8(q.id)] : Json();
            if (a.is_string() &&
                (q.type == QType::Date || q.type == QType::Time || q.type == QType::Datetime))
                v[u"dateText"_s] = dateLabel(q.type, core::textOf(a));
            out.append(v);
        }
    return out;
}

QString FormFillState::dateText(const QString &questionId) const
{
    const FQuestion *q = question(questionId);
    const std::string key = core::utf8(questionId);
    if (!q || !m_answers.contains(key) || !m_answers[key].is_string())
        return {};
    return dateLabel(q->type, core::textOf(m_answers[key]));
}

QVariantMap FormFillState::answers() const
{
    return core::toVariant(m_answers).toMap();
}

QVariantMap FormFillState::files() const
{
    QVariantMap out;
    for (auto it = m_files.begin(); it != m_files.end(); ++it) {
        QVariantList list;
        for (const FFile &f : it.value())
            list.append(QVariantMap{{u"id"_s, f.id}, {u"name"_s, f.name}});
        out.insert(it.key(), list);
    }
    return out;
}

QVariantMap FormFillState::uploads() const
{
    QVariantMap out;
    for (auto it = m_uploads.begin(); it != m_uploads.end(); ++it) {
        const QString qid = it.key().section(u':', 0, 0);
        QVariantList list = out.value(qid).toList();
        list.append(it.value());
        out.insert(qid, list);
    }
    return out;
}

QVariantMap FormFillState::errors() const
{
    QVariantMap out;
    for (const auto &[id, message] : m_errors)
        out.insert(id, message);
    return out;
}

bool FormFillState::consentShown() const
{
    return m_form && isLast() && !m_form->settings.pdpNotice.isEmpty();
}

QString FormFillState::pdpNotice() const
{
    return m_form ? m_form->settings.pdpNotice : QString();
}

bool FormFillState::hasEarlier() const
{
    return m_form && m_form->myAnswers.has_value();
}

QString FormFillState::mainLabel() const
{
    if (m_submitting)
        return u"Mengirim…"_s;
    if (!isLast())
        return u"Lanjut"_s;
    return hasEarlier() ? u"Simpan perubahan"_s : u"Kirim"_s;
}

QString FormFillState::editingNote() const
{
    return hasEarlier() && !preview() ? u"Kamu sedang mengubah jawaban yang sudah dikirim."_s
                                      : QString();
}

QVariantMap FormFillState::endView() const
{
    if (!m_form)
        return {};
    if (m_result) {
        const bool edited = m_result->is_object() && m_result->value("edited", Json()) == true;
        const std::optional<QString> message = core::memberText(*m_result, "confirmationMessage");
        return {{u"title"_s, edited ? u"Jawaban diperbarui"_s : u"Terkirim"_s},
                {u"message"_s, message.value_or(m_form->settings.confirmationMessage)},
                {u"canEdit"_s, m_form->settings.allowEdit}};
    }
    if (!m_form->availability.open && !preview()) {
        const QString message = m_form->availability.message;
        return {{u"title"_s, u"Formulir tidak menerima jawaban"_s},
                {u"message"_s, message.isEmpty() ? u"Hubungi pengelola formulir."_s : message}};
    }
    return {
        {u"title"_s, u"Kamu sudah mengisi formulir ini"_s},
        {u"message"_s, m_form->submittedAt
                           ? u"Dikirim "_s + core::formatDate(*m_form->submittedAt, true) + u"."_s
                           : QString()}};
}

void FormFillState::setAnswer(const QString &questionId, const Json &value)
{
    if (value.is_null())
        m_answers.erase(core::utf8(questionId));
    else
        m_answers[core::utf8(questionId)] = value;
    std::erase_if(m_errors, [&](const auto &e) { return e.first == questionId; });
    Q_EMIT changed();
}

void FormFillState::setText(const QString &questionId, const QString &text)
{
    setAnswer(questionId, text.trimmed().isEmpty() ? Json() : Json(core::utf8(text)));
}

void FormFillState::tapChoice(const QString &questionId, const QString &optionId)
{
    const FQuestion *q = question(questionId);
    if (!q)
        return;
    const std::string key = core::utf8(questionId);
    const Json current = m_answers.contains(key) ? m_answers[key] : Json();
    if (q->type == QType::Checkboxes) {
        Json list = Json::array();
        bool removed = false;
        if (current.is_array())
            for (const Json &item : current) {
                if (core::textOf(item) == optionId)
                    removed = true;
                else
                    list.push_back(item);
            }
        if (!removed)
            list.push_back(core::utf8(optionId));
        setAnswer(questionId, list.empty() ? Json() : list);
        return;
    }
    if (!q->required && current.is_string() && core::textOf(current) == optionId)
        setAnswer(questionId, Json());
    else
        setAnswer(questionId, Json(core::utf8(optionId)));
}

void FormFillState::setOther(const QString &questionId, const QString &text)
{
    m_answers[core::utf8(questionId + u"__other"_s)] = core::utf8(text);
}

void FormFillState::chooseOption(const QString &questionId, const QString &optionId)
{
    setAnswer(questionId, Json(core::utf8(optionId)));
}

void FormFillState::setPoint(const QString &questionId, int value)
{
    setAnswer(questionId, Json(value));
}

void FormFillState::tapGrid(const QString &questionId, const QString &rowId,
                            const QString &columnId)
{
    const FQuestion *q = question(questionId);
    if (!q)
        return;
    const std::string key = core::utf8(questionId);
    Json copy =
        m_answers.contains(key) && m_answers[key].is_object() ? m_answers[key] : Json::object();
    const std::string row = core::utf8(rowId);
    if (q->gridMulti) {
        Json list = Json::array();
        bool removed = false;
        if (copy.contains(row) && copy[row].is_array())
            for (const Json &c : copy[row]) {
                if (core::textOf(c) == columnId)
                    removed = true;
                else
                    list.push_back(c);
            }
        if (!removed)
            list.push_back(core::utf8(columnId));
        if (list.empty())
            copy.erase(row);
        else
            copy[row] = list;
    } else {
        copy[row] = core::utf8(columnId);
    }
    setAnswer(questionId, copy.empty() ? Json() : copy);
}

std::pair<int, int> FormFillState::startTime(const QString &stored)
{
    const QStringList parts = stored.split(u':');
    if (parts.size() != 2)
        return {9, 0};
    bool ok = false;
    int hour = parts[0].toInt(&ok);
    if (!ok)
        hour = 9;
    int minute = parts[1].toInt(&ok);
    if (!ok)
        minute = 0;
    return {hour, minute};
}

QVariantMap FormFillState::pickerStart(const QString &questionId) const
{
    const FQuestion *q = question(questionId);
    const std::string key = core::utf8(questionId);
    const QString stored = m_answers.contains(key) && m_answers[key].is_string()
                               ? core::textOf(m_answers[key])
                               : QString();
    QDateTime start = QDateTime::currentDateTime();
    int hour = start.time().hour();
    int minute = start.time().minute();
    if (q && q->type == QType::Time) {
        const auto [h, m] = startTime(stored);
        hour = h;
        minute = m;
    } else if (!stored.isEmpty()) {
        const QDateTime parsed = QDateTime::fromString(
            q && q->type == QType::Date ? stored + u"T00:00"_s : stored, u"yyyy-MM-ddTHH:mm"_s);
        if (parsed.isValid()) {
            start = parsed;
            hour = parsed.time().hour();
            minute = parsed.time().minute();
        }
    }
    return {{u"day"_s, start.date().toString(u"yyyy-MM-dd"_s)},
            {u"time"_s, two(hour) + u':' + two(minute)},
            {u"firstDay"_s, u"1900-01-01"_s},
            {u"lastDay"_s, QString::number(QDate::currentDate().year() + 10) + u"-12-31"_s}};
}

void FormFillState::setPicked(const QString &questionId, const QString &day, int hour, int minute)
{
    const FQuestion *q = question(questionId);
    if (!q)
        return;
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd"_s);
    const QString dayText = date.isValid() ? QString::number(date.year()) + u'-' +
                                                 two(date.month()) + u'-' + two(date.day())
                                           : QString();
    const QString timeText = two(hour) + u':' + two(minute);
    if (q->type == QType::Time)
        setAnswer(questionId, Json(core::utf8(timeText)));
    else if (q->type == QType::Date && !dayText.isEmpty())
        setAnswer(questionId, Json(core::utf8(dayText)));
    else if (q->type == QType::Datetime && !dayText.isEmpty())
        setAnswer(questionId, Json(core::utf8(dayText + u'T' + timeText)));
}

QString FormFillState::dateLabel(QType type, const QString &value)
{
    if (type == QType::Time)
        return value;
    const QDateTime parsed = QDateTime::fromString(
        type == QType::Date ? value + u"T00:00"_s : value, u"yyyy-MM-ddTHH:mm"_s);
    if (!parsed.isValid())
        return value;
    return core::formatDate(parsed.toString(u"yyyy-MM-ddTHH:mm:ss"_s), type == QType::Datetime);
}

QStringList FormFillState::allowedExtensions(const QStringList &accept)
{
    static const QMap<QString, QStringList> kinds{
        {u"image"_s, {u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s, u"gif"_s, u"heic"_s}},
        {u"pdf"_s, {u"pdf"_s}},
        {u"document"_s, {u"doc"_s, u"docx"_s, u"odt"_s, u"rtf"_s}},
        {u"spreadsheet"_s, {u"xls"_s, u"xlsx"_s, u"csv"_s, u"ods"_s}},
        {u"presentation"_s, {u"ppt"_s, u"pptx"_s}},
        {u"text"_s, {u"txt"_s}},
        {u"archive"_s, {u"zip"_s}}};
    QStringList out;
    for (const QString &kind : accept)
        out.append(kinds.value(kind));
    return out;
}

void FormFillState::pickFiles(const QString &questionId)
{
    const FQuestion *q = question(questionId);
    if (!q)
        return;
    const qint64 have = m_files.value(questionId).size();
    if (have >= q->maxFiles)
        return;
    core::FilePickRequest request;
    const QStringList extensions = allowedExtensions(q->accept);
    if (!extensions.isEmpty())
        request.filters = {{u"Berkas"_s, extensions}};
    request.multiple = q->maxFiles - have > 1;
    auto run = [](QPointer<FormFillState> self, QString qid, core::FilePickRequest request,
                  qint64 room) -> QCoro::Task<> {
        QCoro::Task<QStringList> picking =
            core::FilePicker::instance().pickFiles(std::move(request));
        QStringList paths = co_await std::move(picking);
        if (!self || paths.isEmpty())
            co_return;
        co_await self->uploadAll(qid, paths.mid(0, int(room)));
    };
    core::detach(run(this, questionId, std::move(request), q->maxFiles - have), lcForms(),
                 "answer files");
}

QCoro::Task<> FormFillState::uploadAll(QString questionId, QStringList paths)
{
    QPointer<FormFillState> self(this);
    for (const QString &path : paths) {
        if (!self)
            co_return;
        const FQuestion *q = question(questionId);
        if (!q)
            co_return;
        const QFileInfo info(path);
        const QString name = info.fileName();
        if (info.size() > q->maxSizeMb * 1048576) {
            Q_EMIT toast(name + u" melebihi "_s + QString::number(q->maxSizeMb) + u" MB"_s, true);
            continue;
        }
        if (preview()) {
            m_files[questionId].append(FFile{u"preview-"_s + name, name, {}, questionId, {}, {}});
            std::erase_if(m_errors, [&](const auto &e) { return e.first == questionId; });
            Q_EMIT changed();
            continue;
        }
        const QString key = questionId + u':' + name;
        m_uploads.insert(key, 0);
        Q_EMIT changed();
        try {
            const QString slug = m_form->slug.isEmpty() ? m_slug : m_form->slug;
            std::function<void(double)> onProgress = [self, key](double fraction) {
                if (self && self->m_uploads.contains(key)) {
                    self->m_uploads[key] = fraction;
                    Q_EMIT self->changed();
                }
            };
            // Named before the wait: the compiler destroys temporaries of a co_await twice.
            QCoro::Task<FFile> upload = FormsApi::instance().uploadAnswerFile(
                slug, questionId, path, name, std::move(onProgress));
            FFile file = co_await std::move(upload);
            if (!self)
                co_return;
            // A file the server kept no id for cannot be sent with the answers.
            if (file.id.isEmpty())
                throw std::runtime_error("upload without an id");
            file.questionId = questionId;
            m_files[questionId].append(std::move(file));
            std::erase_if(m_errors, [&](const auto &e) { return e.first == questionId; });
        } catch (const core::ApiException &e) {
            if (self)
                Q_EMIT self->toast(e.message(), true);
        } catch (...) {
            if (self)
                Q_EMIT self->toast(kFillGeneric, true);
        }
        if (!self)
            co_return;
        m_uploads.remove(key);
        Q_EMIT changed();
    }
}

void FormFillState::removeFile(const QString &questionId, const QString &fileId)
{
    if (!m_files.contains(questionId))
        return;
    QList<FFile> &list = m_files[questionId];
    list.removeIf([&](const FFile &f) { return f.id == fileId; });
    if (list.isEmpty())
        m_files.remove(questionId);
    Q_EMIT changed();
}

void FormFillState::setConsent(bool on)
{
    m_consent = on;
    std::erase_if(m_errors, [](const auto &e) { return e.first == u"__consent"; });
    Q_EMIT changed();
}

void FormFillState::focusFirstError()
{
    const FSection *s = current();
    if (!s)
        return;
    for (const FQuestion &q : s->questions)
        for (const auto &e : m_errors)
            if (e.first == q.id) {
                Q_EMIT focusQuestion(q.id);
                return;
            }
}

void FormFillState::advance()
{
    const FSection *s = current();
    if (!s || m_submitting)
        return;
    if (!isLast()) {
        m_errors = validateSection(*s, m_answers, m_files);
        if (m_errors.empty()) {
            const std::optional<int> target =
                nextIndex(m_form->schema, m_sectionIndex, m_answers, m_visited);
            if (!target)
                return;
            m_visited.append(m_sectionIndex);
            m_sectionIndex = *target;
            Q_EMIT changed();
            Q_EMIT sectionChanged();
            Q_EMIT scrollToTop();
            return;
        }
        Q_EMIT changed();
        focusFirstError();
        return;
    }
    m_errors = validateSection(*s, m_answers, m_files);
    if (!m_form->settings.pdpNotice.isEmpty() && !m_consent)
        m_errors.emplace_back(u"__consent"_s, u"Centang persetujuan untuk melanjutkan."_s);
    if (!m_errors.empty()) {
        Q_EMIT changed();
        focusFirstError();
        return;
    }
    Q_EMIT changed();
    if (!m_uploads.isEmpty()) {
        Q_EMIT toast(u"Tunggu unggahan selesai"_s, true);
        return;
    }
    if (preview()) {
        Q_EMIT toast(u"Ini pratinjau — jawaban tidak dikirim"_s, false);
        return;
    }
    core::detach(send(), lcForms(), "submit");
}

QCoro::Task<> FormFillState::send()
{
    QPointer<FormFillState> self(this);
    m_submitting = true;
    Q_EMIT changed();
    Json answers = collectAnswers(m_form->schema, m_answers, m_files);
    const QString slug = m_form->slug.isEmpty() ? m_slug : m_form->slug;
    try {
        Json reply = co_await FormsApi::instance().submit(slug, std::move(answers), m_consent);
        if (!self)
            co_return;
        m_result = std::move(reply);
        Q_EMIT scrollToTop();
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        QString field;
        if (e.body() && e.body()->is_object() && e.body()->contains("field"))
            field = core::textOf((*e.body())["field"]);
        int found = -1;
        for (int i = 0; i < m_form->schema.sections.size() && found < 0 && !field.isEmpty(); ++i)
            for (const FQuestion &q : m_form->schema.sections[i].questions)
                if (q.id == field) {
                    found = i;
                    break;
                }
        if (found >= 0) {
            if (found != m_sectionIndex) {
                const qsizetype at = m_visited.indexOf(found);
                if (at >= 0)
                    m_visited.resize(at);
                m_sectionIndex = found;
                Q_EMIT sectionChanged();
            }
            m_errors = {{field, e.message()}};
        }
        Q_EMIT toast(e.message(), true);
        if (found >= 0)
            Q_EMIT focusQuestion(field);
    } catch (...) {
        if (!self)
            co_return;
        Q_EMIT toast(kFillGeneric, true);
    }
    m_submitting = false;
    Q_EMIT changed();
}

void FormFillState::back()
{
    if (m_visited.isEmpty())
        return;
    m_sectionIndex = m_visited.takeLast();
    m_errors.clear();
    Q_EMIT changed();
    Q_EMIT sectionChanged();
    Q_EMIT scrollToTop();
}

void FormFillState::editAgain()
{
    m_result.reset();
    m_sectionIndex = 0;
    m_visited.clear();
    Q_EMIT changed();
    Q_EMIT sectionChanged();
}

} // namespace velto::forms

#include "moc_form_fill_state.cpp"
