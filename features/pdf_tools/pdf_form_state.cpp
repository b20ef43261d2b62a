/*
 * Loads a form's fields from the server, keeps the values typed for them and has the filled PDF
 * made. Loading and saving are coroutines started by plain calls and detached, so results and
 * errors reach the screen through signals. A locked PDF holds the load at a password question
 * until an answer or a cancel arrives. The values, the flatten choice and the password gathered on
 * the way are all sent with the fill run.
 */
#include "features/pdf_tools/pdf_form_state.h"

#include "core/async.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "features/pdf_tools/pdf_form.h"
#include "features/pdf_tools/pdf_tools_api.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

using core::Json;

namespace {
Q_LOGGING_CATEGORY(lcPdfForm, "velto.pdf_tools")

bool formFlag(const Json &reply, const char *key)
{
    const auto it = reply.find(key);
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}
} // namespace

PdfFormState::PdfFormState(QObject *parent) : QObject(parent) {}

void PdfFormState::setFlatten(bool on)
{
    m_flatten = on;
    Q_EMIT changed();
}

QVariantList PdfFormState::fieldRows() const
{
    QVariantList rows;
    for (const Json &field : m_fields) {
        const QString name = core::memberText(field, "name", {});
        QStringList options;
        // Options and values may be of other JSON types than text, so they go through textOf for
        // display.
        const Json &list = core::memberOf(field, "options");
        if (list.is_array()) {
            for (const Json &o : list)
                options << core::textOf(o);
        }
        // Without a numeric limit in the field the input gets 32767, so the row has a number in
        // any case.
        const Json &max = core::memberOf(field, "maxLength");
        const Json &value = core::memberOf(m_values, name.toStdString().c_str());
        rows << QVariantMap{
            {u"name"_s, name},
            {u"kind"_s, formInputKind(field)},
            {u"label"_s, formFieldLabel(field)},
            {u"note"_s, formPageNote(field)},
            {u"readOnly"_s, formFlag(field, "readOnly")},
            {u"options"_s, options},
            {u"checked"_s, value.is_boolean() && value.get<bool>()},
            {u"text"_s, value.is_null() ? QString() : core::textOf(value)},
            {u"maxLength"_s, max.is_number() ? static_cast<int>(max.get<double>()) : 32767},
            {u"multiline"_s, formFlag(field, "multiline")}};
    }
    return rows;
}

void PdfFormState::start(const QVariantMap &source)
{
    auto file = editor::EditorSource::fromVariant(source);
    // Loading starts out true, so it must be cleared here as well, or the screen would wait for a
    // load that was not begun.
    if (!file) {
        m_loading = false;
        m_error = u"Formulir tidak dapat dibaca."_s;
        Q_EMIT changed();
        return;
    }
    m_source = std::move(*file);
    core::detach(load(), lcPdfForm(), "form load");
}

void PdfFormState::retry()
{
    if (!m_source.path.isEmpty())
        core::detach(load(), lcPdfForm(), "form load");
}

QCoro::Task<> PdfFormState::load()
{
    // The object may be destroyed during any co_await. After each one self is tested before a
    // member is touched.
    QPointer<PdfFormState> self(this);
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    try {
        // These copies live in the coroutine's frame and so outlast the object while a request is
        // running.
        editor::EditorSource source = m_source;
        std::optional<QString> password = m_password;
        Json reply = co_await PdfToolsApi::instance().inspect(source, password);
        // Asks again for as long as the server wants a password; a wrong one comes back with
        // passwordWrong set, which tells the screen to say so.
        while (self && formFlag(reply, "requiresPassword")) {
            // The answer has to come after this signal has returned: the wait starts on the next
            // line, and an answer sent from within a directly connected slot would go unheard.
            Q_EMIT passwordRequested(m_source.name, formFlag(reply, "passwordWrong"));
            const QVariant answer = co_await qCoro(this, &PdfFormState::passwordAnswered);
            if (!self)
                co_return;
            // An invalid variant means the question was cancelled; the throw leads to the same
            // error state as a failed request.
            if (!answer.isValid())
                throw std::runtime_error(
                    "PDF terkunci — masukkan kata sandinya untuk mengisi formulir.");
            m_password = answer.toString();
            password = m_password;
            reply = co_await PdfToolsApi::instance().inspect(source, password);
        }
        if (!self)
            co_return;
        // Fields and values are built in locals first, so a reply that cannot be read leaves the
        // earlier ones untouched.
        std::vector<Json> fields = formFieldsOf(reply);
        Json values = Json::object();
        for (const Json &field : fields) {
            const auto value = field.find("value");
            // Every shown field gets a key, with null when the reply has no value. Fields sharing
            // a name share one value, the last one listed.
            values[core::memberText(field, "name", {}).toStdString()] =
                value == field.end() ? Json() : *value;
        }
        // Both members are replaced before fieldsChanged, since fieldRows looks up each field's
        // value by name.
        m_fields = std::move(fields);
        m_values = std::move(values);
        m_loading = false;
        Q_EMIT fieldsChanged();
        Q_EMIT changed();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = editor::editorError(e, u"Formulir tidak dapat dibaca."_s);
        m_loading = false;
        Q_EMIT changed();
    }
}

// Stores the value without a signal, so the rows are not rebuilt under the user's typing; the
// fields property shows it after the next fieldsChanged.
void PdfFormState::setValue(const QString &name, const QVariant &value)
{
    m_values[name.toStdString()] = core::fromVariant(value);
}

QStringList PdfFormState::selectedOf(const QString &name) const
{
    QStringList out;
    const Json &value = core::memberOf(m_values, name.toStdString().c_str());
    // Null or a single text counts as nothing selected, so the first toggle starts a new list.
    if (value.is_array()) {
        for (const Json &v : value)
            out << core::textOf(v);
    }
    return out;
}

void PdfFormState::toggle(const QString &name, const QString &option)
{
    Json list = Json::array();
    for (const QString &text : formToggle(selectedOf(name), option))
        list.push_back(text.toStdString());
    m_values[name.toStdString()] = std::move(list);
    // Unlike typed text, a chip's look depends on the stored list, so the rows are read again.
    Q_EMIT fieldsChanged();
}

void PdfFormState::save()
{
    // One save at a time, and none before a form with fields has loaded.
    if (!m_saving && !m_fields.empty())
        core::detach(saveTask(), lcPdfForm(), "form save");
}

QCoro::Task<> PdfFormState::saveTask()
{
    QPointer<PdfFormState> self(this);
    // Set before the first wait, so a second save() is already turned away by the guard there.
    m_saving = true;
    Q_EMIT changed();
    try {
        // The options are a copy taken now; edits made while the run is under way do not enter it.
        const Json options = formFillOptions(m_values, m_flatten, m_source.baseName(), m_password);
        std::vector<editor::EditorSource> files;
        files.push_back(m_source);
        const PdfToolResult result =
            co_await PdfToolsApi::instance().run(u"fill_form"_s, std::move(files), options);
        if (!self)
            co_return;
        const QString path = co_await PdfToolsApi::instance().download(result);
        if (!self)
            co_return;
        Q_EMIT exportRequested(path, result.name, m_source.toVariant());
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e, u"Formulir gagal disimpan."_s), true);
    }
    // Reached after success and failure alike, so the screen can save again in both cases.
    if (self) {
        m_saving = false;
        Q_EMIT changed();
    }
}

// An empty password is not passed on; the load goes on waiting for another answer or a cancel.
void PdfFormState::answerPassword(const QString &password)
{
    if (!password.isEmpty())
        Q_EMIT passwordAnswered(password);
}

void PdfFormState::cancelPassword()
{
    Q_EMIT passwordAnswered(QVariant());
}

} // namespace velto::pdf_tools
