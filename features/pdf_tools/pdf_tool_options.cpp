/*
 * Holds the rules that differ from tool to tool, with the tool id as the switch in each function.
 * A tool starts with an object of defaults, the screen edits that object, the check looks at it
 * before a run, and the meta that comes with a result is turned into one line of Indonesian text.
 * No state is kept between calls. An id without a branch of its own gets empty options, passes the
 * check and is summed up by its size alone.
 */
#include "features/pdf_tools/pdf_tool_options.h"

#include "core/format/formatters.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

using core::Json;

// The kind of each default matters as much as its value: PdfToolScreenState::setOption looks at
// the stored kind and converts new input to it.
Json defaultPdfToolOptions(const QString &id)
{
    const std::string key = id.toStdString();
    Json o = Json::object();
    if (key == "split") {
        o["mode"] = "ranges";
        o["ranges"] = "";
        o["every"] = 1;
    } else if (key == "compress") {
        o["level"] = "sedang";
        o["grayscale"] = false;
    } else if (key == "ocr") {
        o["lang"] = "ind+eng";
        o["pdfa"] = false;
        o["device"] = false;
    } else if (key == "pdfa") {
        o["level"] = 2;
    } else if (key == "to_xlsx") {
        o["singleSheet"] = false;
    } else if (key == "to_jpg") {
        // Written as a real so that later input stays a real; with a plain 150, setOption would
        // round 120.5 to 121.
        o["dpi"] = 150.0;
        o["pages"] = "";
    } else if (key == "from_office") {
        o["pdfa"] = false;
    } else if (key == "to_docx") {
        o["ai"] = "auto";
    } else if (key == "watermark") {
        o["text"] = "RAHASIA";
        o["color"] = "#C63D2A";
        o["opacity"] = 0.18;
        o["rotation"] = 45;
        o["position"] = "center";
        o["pages"] = "";
        o["kind"] = "text";
    } else if (key == "page_numbers") {
        o["format"] = "Halaman {n} dari {total}";
        o["position"] = "bc";
        o["start"] = 1;
        o["skipFirst"] = false;
        o["size"] = 10;
    } else if (key == "header_footer") {
        o["header"] = Json{{"left", ""}, {"center", ""}, {"right", ""}};
        o["footer"] = Json{{"left", ""}, {"center", "{n} / {total}"}, {"right", ""}};
        o["line"] = false;
        o["size"] = 9;
    } else if (key == "protect") {
        o["password"] = "";
        // Serves only the comparison in validatePdfToolOptions; serverOptions drops it before the
        // options are sent.
        o["confirm"] = "";
        o["ownerPassword"] = "";
        o["print"] = "full";
        o["allowCopy"] = true;
        o["allowModify"] = true;
        o["allowAnnotate"] = true;
    } else if (key == "unlock") {
        o["password"] = "";
    } else if (key == "merge") {
        o["name"] = "Gabungan";
    } else if (key == "images_to_pdf") {
        o["name"] = "Gambar";
    }
    return o;
}

namespace {

// A value in its plain text form: texts as they are, numbers and flags as JSON writes them.
QString optionText(const Json &options, const char *key)
{
    // Absent, null and empty values all come back as an empty text, so the checks below need only
    // one test for them.
    if (!options.is_object() || !options.contains(key))
        return {};
    const Json &v = options[key];
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_null())
        return {};
    return QString::fromStdString(v.dump());
}

// A meta value as written in a summary; nothing when absent or null.
std::optional<QString> metaText(const Json &meta, const char *key)
{
    if (!meta.is_object() || !meta.contains(key) || meta[key].is_null())
        return std::nullopt;
    const Json &v = meta[key];
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Whole reals lose their fraction, 3.0 giving "3". Without this, QString::number would
        // keep six digits and write 1234567.0 as 1.23457e+06. The bound keeps the cast within the
        // range of qint64.
        if (d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    return QString::fromStdString(v.dump());
}

// Strict about the kind: the number 1 or the text "true" counts as false.
bool metaTrue(const Json &meta, const char *key)
{
    return meta.is_object() && meta.contains(key) && meta[key].is_boolean() &&
           meta[key].get<bool>();
}

// Halves move away from zero: 12.5 becomes 13 and -12.5 becomes -13.
qint64 roundHalfAway(double v)
{
    return static_cast<qint64>(std::round(v));
}

} // namespace

// Works on the options as the screen holds them, since serverOptions later strips kind and
// confirm, which are read here. The watermark picture is kept outside the options, hence the
// separate flag.
std::optional<QString> validatePdfToolOptions(const QString &id, const Json &options,
                                              bool hasWatermarkImage)
{
    if (id == u"split"_s) {
        // Every mode but "every" counts as ranges, so the default options are refused until a
        // range is typed.
        if (optionText(options, "mode") != u"every"_s &&
            optionText(options, "ranges").trimmed().isEmpty())
            return u"Isi rentang halaman, mis. 1-3, 5, 8-"_s;
    } else if (id == u"watermark"_s) {
        const bool image = optionText(options, "kind") == u"image"_s;
        if (image && !hasWatermarkImage)
            return u"Pilih gambar watermark."_s;
        if (!image && optionText(options, "text").trimmed().isEmpty())
            return u"Isi teks watermark."_s;
    } else if (id == u"header_footer"_s) {
        bool any = false;
        for (const char *part : {"header", "footer"}) {
            // Needs options to be an object, as value() throws on other kinds. One filled slot out
            // of the six is enough, and the default footer already has one.
            const Json slots = options.value(part, Json::object());
            for (const char *slot : {"left", "center", "right"})
                any = any || !optionText(slots, slot).trimmed().isEmpty();
        }
        if (!any)
            return u"Isi minimal satu teks header atau footer."_s;
    } else if (id == u"protect"_s) {
        const QString password = optionText(options, "password");
        // The length is tested before the confirmation, so a short and mismatched pair reports the
        // length.
        if (password.size() < 4)
            return u"Kata sandi minimal 4 karakter."_s;
        if (password != optionText(options, "confirm"))
            return u"Konfirmasi kata sandi tidak sama."_s;
    } else if (id == u"unlock"_s) {
        if (optionText(options, "password").isEmpty())
            return u"Masukkan kata sandi PDF."_s;
    }
    return std::nullopt;
}

QString describePdfToolMeta(const QString &id, const Json &meta, qint64 before, qint64 after)
{
    const auto or_ = [&](const char *key, const QString &fallback) {
        return metaText(meta, key).value_or(fallback);
    };
    if (id == u"compress"_s) {
        // A size reported in the meta wins over the one the caller gave. It is read as a double so
        // that JSON integers and reals are both accepted.
        auto bytesOf = [&](const char *key, qint64 given) {
            if (meta.is_object() && meta.contains(key) && meta[key].is_number())
                return static_cast<qint64>(meta[key].get<double>());
            return given;
        };
        const qint64 b = bytesOf("before", before);
        const qint64 a = bytesOf("after", after);
        if (metaTrue(meta, "noGain"))
            return core::formatBytes(b) + u" — sudah optimal, tidak bisa diperkecil lagi."_s;
        // For 2000000 before and 1500000 after this is (1 - 0.75) * 100 = 25. A before size of
        // zero gives 0 instead of a division by zero, and a result that grew gives a negative
        // figure.
        const qint64 saving =
            b <= 0 ? 0 : roundHalfAway((1.0 - static_cast<double>(a) / b) * 100.0);
        return core::formatBytes(b) + u" → "_s + core::formatBytes(a) + u" (hemat "_s +
               QString::number(saving) + u"%)"_s;
    }
    if (id == u"split"_s)
        return or_("parts", u"?"_s) + u" bagian"_s;
    if (id == u"ocr"_s)
        return or_("pages", u"?"_s) + u" halaman · "_s + or_("chars", u"0"_s) +
               u" karakter dikenali"_s;
    if (id == u"pdfa"_s)
        return or_("level", u"PDF/A"_s) + u" · belum divalidasi veraPDF"_s;
    if (id == u"repair"_s)
        return or_("pages", u"?"_s) + u" halaman terbaca ("_s + or_("method", {}) + u")"_s;
    if (id == u"to_xlsx"_s)
        return or_("sheets", u"?"_s) + u" sheet dari "_s + or_("pages", u"?"_s) + u" halaman"_s;
    if (id == u"to_pptx"_s)
        return or_("slides", u"?"_s) + u" slide"_s;
    if (id == u"to_txt"_s) {
        const QString chars = or_("chars", u"0"_s);
        const bool empties = meta.is_object() && meta.contains("emptyPages") &&
                             meta["emptyPages"].is_number() && meta["emptyPages"].get<double>() > 0;
        if (empties)
            return chars + u" karakter · "_s + or_("emptyPages", {}) +
                   u" halaman tanpa teks (perlu OCR)"_s;
        return chars + u" karakter"_s;
    }
    if (id == u"merge"_s)
        return or_("files", {}) + u" berkas digabung"_s;
    if (id == u"to_docx"_s) {
        // Only the facts present in the meta become pieces, and join puts separators just between
        // them. The size is added in each case, so the line is not empty.
        QStringList pieces;
        if (const auto pages = metaText(meta, "pages"))
            pieces << *pages + u" halaman"_s;
        // The score is a fraction: 0.874 is shown as 87%.
        if (meta.is_object() && meta.contains("score") && meta["score"].is_number())
            pieces << u"kemiripan "_s +
                          QString::number(roundHalfAway(meta["score"].get<double>() * 100)) + u'%';
        if (metaTrue(meta, "ocr"))
            pieces << u"OCR"_s;
        if (metaTrue(meta, "aiUsed"))
            pieces << u"dirapikan AI"_s;
        pieces << core::formatBytes(after);
        return pieces.join(u" · "_s);
    }
    return core::formatBytes(after);
}

} // namespace velto::pdf_tools
