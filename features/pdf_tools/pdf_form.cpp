/*
 * Reads the JSON of a form inspection into fields, labels, page notes and input kinds, and packs
 * the typed values into the options of a fill run. The functions keep no state and change no
 * argument, so a screen may call them again whenever it rebuilds its rows.
 */
#include "features/pdf_tools/pdf_form.h"

#include "core/json_text.h"

#include <QRegularExpression>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

using core::Json;

std::vector<Json> formFieldsOf(const Json &reply)
{
    std::vector<Json> out;
    const Json &fields = core::memberOf(reply, "fields");
    if (!fields.is_array())
        return out;
    for (const Json &field : fields) {
        if (!field.is_object())
            continue;
        const QString type = core::memberText(field, "type", {});
        if (type == u"button"_s || type == u"signature"_s)
            continue;
        const auto name = field.find("name");
        // One field without a text name fails the whole form, because the values are stored and
        // sent under that name.
        if (name == field.end() || !name->is_string())
            throw std::runtime_error("Formulir tidak dapat dibaca.");
        out.push_back(field);
    }
    return out;
}

QString formFieldLabel(const Json &field)
{
    const QString name = core::memberText(field, "name", {});
    static const QRegularExpression runs(u"[_-]+"_s);
    // "data.nama_lengkap" gives "nama_lengkap" here, then "nama lengkap" and at last "Nama
    // lengkap".
    QString label = name.section(u'.', -1);
    label.replace(runs, u" "_s);
    label = label.trimmed();
    // A last part made only of separators, as in "form.__", is empty after trimming; the full name
    // is shown then.
    if (label.isEmpty())
        label = name;
    else
        label[0] = label[0].toUpper();
    const auto required = field.find("required");
    if (required != field.end() && required->is_boolean() && required->get<bool>())
        label += u" *"_s;
    return label;
}

QString formPageNote(const Json &field)
{
    const auto page = field.find("page");
    if (page == field.end() || !page->is_number())
        return {};
    // Pages are counted from 0 in the reply: 0 becomes "hal. 1".
    return u"hal. "_s + QString::number(static_cast<qint64>(page->get<double>()) + 1);
}

QString formInputKind(const Json &field)
{
    const QString type = core::memberText(field, "type", {});
    if (type == u"checkbox"_s)
        return type;
    if (type == u"radio"_s || type == u"dropdown"_s)
        return u"choice"_s;
    if (type == u"list"_s)
        return type;
    // A type not known here, or none, can still be filled in as plain text.
    return u"text"_s;
}

Json formFillOptions(const Json &values, bool flatten, const QString &baseName,
                     const std::optional<QString> &password)
{
    Json options = Json::object();
    options["values"] = values.is_object() ? values : Json::object();
    options["flatten"] = flatten;
    options["name"] = baseName.toStdString();
    if (password)
        options["password"] = password->toStdString();
    return options;
}

QStringList formToggle(const QStringList &selected, const QString &option)
{
    QStringList out = selected;
    // With A and B selected, toggling A leaves B, and toggling A again gives B, A.
    if (out.contains(option))
        out.removeAll(option);
    else
        out << option;
    return out;
}

} // namespace velto::pdf_tools
