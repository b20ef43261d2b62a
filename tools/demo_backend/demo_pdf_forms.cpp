/*
 * Lists the fields of a PDF form as JSON and writes values back into them with qpdf. The inspect
 * route opens the first uploaded file with demoFormOpen and turns its fields into rows with
 * demoFormFields. demoPdfFillForm opens a PDF the same way and looks up each field by its fully
 * qualified name, so the names in the rows are the keys its values need. No state is kept between
 * the two, so a locked PDF needs its password in both calls. The route turns read errors into
 * answers, while demoPdfFillForm lets them through.
 */
#include "tools/demo_backend/demo_pdf_forms.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_pdf_tools.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using Json = nlohmann::ordered_json;

std::unique_ptr<QPDF> demoFormOpen(const QByteArray &bytes, const std::string &password)
{
    // The QPDF reads from bytes without copying them, and does so lazily, so bytes must outlive
    // the returned object.
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processMemoryFile("form.pdf", bytes.constData(), static_cast<size_t>(bytes.size()),
                           password.c_str());
    return pdf;
}

std::string demoFormType(QPDFFormFieldObjectHelper &field)
{
    if (field.isCheckbox())
        return "checkbox";
    if (field.isRadioButton())
        return "radio";
    if (field.isPushbutton())
        return "button";
    if (field.getFieldType() == "/Sig")
        return "signature";
    if (field.isChoice()) {
        const int flags = field.getFlags();
        // Bit 18 of the PDF field flags marks a combo box; a choice field without it is a list.
        if (flags & (1 << 17))
            return "dropdown";
        return "list";
    }
    return "text";
}

Json demoFormFields(QPDF &pdf)
{
    QPDFAcroFormDocumentHelper forms(pdf);
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    Json out = Json::array();
    for (QPDFFormFieldObjectHelper field : forms.getFormFields()) {
        const std::string type = demoFormType(field);
        Json row = Json::object();
        row["name"] = field.getFullyQualifiedName();
        row["type"] = type;
        QPDFObjectHandle value = field.getValue();
        if (type == "checkbox") {
            // The name of the ticked state differs between PDFs, so any name but /Off counts as
            // ticked, and a missing value as not.
            row["value"] = value.isName() && value.getName() != "/Off";
        } else if (type == "list") {
            Json picked = Json::array();
            // A list with several picks holds an array and one with a single pick may hold a plain
            // string; both become an array here.
            if (value.isArray()) {
                for (int i = 0; i < value.getArrayNItems(); ++i)
                    picked.push_back(value.getArrayItem(i).getUTF8Value());
            } else if (value.isString()) {
                picked.push_back(value.getUTF8Value());
            }
            row["value"] = picked;
        } else {
            row["value"] = field.getValueAsString();
        }
        const int flags = field.getFlags();
        row["readOnly"] = (flags & 1) != 0;
        row["required"] = (flags & 2) != 0;
        for (QPDFAnnotationObjectHelper widget : forms.getAnnotationsForField(field)) {
            // /P is optional in a widget, so the row has a "page" (zero-based) only when it points
            // at a known page. The break below leaves a field with several widgets on the page of
            // its first.
            const QPDFObjectHandle page = widget.getObjectHandle().getKey("/P");
            for (size_t i = 0; i < pages.size(); ++i) {
                if (page.isIndirect() && pages[i].getObjectHandle().getObjGen() == page.getObjGen())
                    row["page"] = static_cast<int>(i);
            }
            break;
        }
        if (field.isChoice()) {
            Json options = Json::array();
            for (const std::string &choice : field.getChoices())
                options.push_back(choice);
            row["options"] = options;
        }
        if (type == "text") {
            QPDFObjectHandle max = field.getInheritableFieldValue("/MaxLen");
            if (max.isInteger())
                row["maxLength"] = max.getIntValue();
            row["multiline"] = (flags & (1 << 12)) != 0;
        }
        out.push_back(row);
    }
    return out;
}

} // namespace

QByteArray demoPdfFillForm(const QByteArray &bytes, const QString &password, const Json &options)
{
    auto pdf = demoFormOpen(bytes, password.toStdString());
    QPDFAcroFormDocumentHelper forms(*pdf);
    const Json values = options.value("values", Json::object());
    for (QPDFFormFieldObjectHelper field : forms.getFormFields()) {
        // A field that is absent from values or null there keeps what it has; an empty string is
        // written.
        const auto it = values.find(field.getFullyQualifiedName());
        if (it == values.end() || it->is_null())
            continue;
        if (field.isCheckbox()) {
            // Only a JSON true ticks the box; the string "true" or the number 1 clears it.
            field.setV(
                QPDFObjectHandle::newName(it->is_boolean() && it->get<bool>() ? "/Yes" : "/Off"));
        } else if (it->is_array()) {
            QPDFObjectHandle list = QPDFObjectHandle::newArray();
            for (const Json &item : *it)
                list.appendItem(QPDFObjectHandle::newUnicodeString(
                    item.is_string() ? item.get<std::string>() : item.dump()));
            field.setV(list);
        } else if (!field.isPushbutton() && field.getFieldType() != "/Sig") {
            // Other JSON values are written as their JSON text, so 12 becomes "12".
            field.setV(it->is_string() ? it->get<std::string>() : it->dump());
        }
    }
    // Must come after the values are set and before flattening, which draws the appearances into
    // the page and would otherwise use outdated ones.
    forms.generateAppearancesIfNeeded();
    if (options.value("flatten", false))
        QPDFPageDocumentHelper(*pdf).flattenAnnotations();
    QPDFWriter writer(*pdf);
    writer.setOutputMemory();
    writer.write();
    // getBuffer hands over ownership, so the pointer frees it after the bytes are copied out.
    std::shared_ptr<Buffer> buffer(writer.getBuffer());
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()),
                      static_cast<qsizetype>(buffer->getSize()));
}

void installDemoPdfForms(test::FakeBackend &backend)
{
    backend.on("POST", u"/pdf/inspect"_s, [](const test::RecordedRequest &req, test::Responder r) {
        DemoPdfRunInput input = demoPdfRunInput(req);
        if (input.files.empty())
            return r.json(400, Json{{"message", "Tidak ada berkas."}});
        const std::string password = input.options.value("password", std::string());
        try {
            auto pdf = demoFormOpen(input.files.front().bytes, password);
            r.json(200, Json{{"requiresPassword", false}, {"fields", demoFormFields(*pdf)}});
        } catch (const QPDFExc &e) {
            // A locked PDF is a normal answer, not a failure: passwordWrong is false when no
            // password was sent, so the caller can tell a first request from a wrong try. This
            // handler has to stand before the std::exception one, which would catch QPDFExc too.
            if (e.getErrorCode() == qpdf_e_password)
                return r.json(200, Json{{"requiresPassword", true},
                                        {"passwordWrong", !password.empty()},
                                        {"fields", Json::array()}});
            r.json(422, Json{{"message", "PDF tidak dapat dibaca."}});
        } catch (const std::exception &) {
            r.json(422, Json{{"message", "PDF tidak dapat dibaca."}});
        }
    });
}

} // namespace velto::demo
