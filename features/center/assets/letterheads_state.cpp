/*
 * Turns letterhead records from the server into list rows, rendered previews and create or update
 * requests. Loading and deletion run through the base class, which calls fetch() and offers the
 * result through records() and recordById(). A preview wraps the record's HTML in a page, lays it
 * out in a text document that refuses outside resources and returns the drawing as an inline PNG.
 * The form sends its values through letterheadBody(), and its finished signal triggers a reload so
 * that the rows catch up with the change.
 */
#include "features/center/assets/letterheads_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "features/center/actions/center_actions.h"
#include "features/center/assets/asset_records.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"

#include <QBuffer>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

Q_DECLARE_LOGGING_CATEGORY(lcAssets)

namespace velto::center::assets {
namespace {

// A document that loads nothing from outside: only an image written inline is drawn.
class InlineOnlyDocument final : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // Decodes an image only from a base64 data address: "data:image/png;base64,AAAA" is split at
    // its first comma, and the part after it is decoded. Resources that are not images, such as
    // style sheets, get an invalid variant.
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource)
            return {};
        // A refused image is an empty one, never nothing: for nothing the text layout goes on to
        // read the name as a file of this computer by itself.
        QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        const QVariant refused = blank;
        if (name.scheme() != u"data"_s)
            return refused;
        const QString text = name.toString(QUrl::FullyEncoded);
        const qsizetype comma = text.indexOf(u',');
        // Without a comma there is no payload, and a data address that is not marked base64 is
        // refused too.
        if (comma < 0 || !text.left(comma).endsWith(u";base64"_s))
            return refused;
        QImage image;
        image.loadFromData(QByteArray::fromBase64(text.mid(comma + 1).toLatin1()));
        // Bytes that no image format recognises leave a null image, which must be swapped for the
        // blank pixel as well.
        return image.isNull() ? refused : QVariant(image);
    }
};

} // namespace

// The stored HTML goes in unescaped because it is markup to be rendered; what it may load is
// limited later, by InlineOnlyDocument.
QString letterheadPage(const Json &letterhead)
{
    return u"<html><head><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           u"</head><body style=\"margin:12px;font-family:sans-serif\">"_s +
           textOf(letterhead, "body_html") + u"</body></html>"_s;
}

QString letterheadPreview(const QString &page, int width)
{
    InlineOnlyDocument document;
    document.setDocumentMargin(12);
    document.setHtml(page);
    // The width must be set before the size is read, because wrapping at that width decides the
    // height. Both sides are kept at 1 or more: a width of 0 would otherwise give a null image
    // that cannot be painted on.
    document.setTextWidth(std::max(width, 1));
    const QSize size(std::max(width, 1), std::max(1, static_cast<int>(document.size().height())));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is filled before the text is drawn over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    // Painting has to end before the image is encoded, so that the painter no longer holds it.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

// Picks five keys by name, so anything else in the values, such as an id or a timestamp, stays out
// of the request.
Json letterheadBody(const Json &values)
{
    Json body = Json::object();
    for (const char *key : {"name", "description", "body_html", "is_default", "is_active"})
        body[key] = core::memberOf(values, key);
    body["description"] = nnJson(core::memberOf(values, "description"));
    // The two switches are sent as real booleans: a missing, null or non-boolean value, even the
    // text "true", becomes false.
    for (const char *key : {"is_default", "is_active"})
        body[key] = body[key].is_boolean() && body[key].get<bool>();
    return body;
}

LetterheadsState::LetterheadsState(QObject *parent)
    : LetterheadsState(CenterApi::instance(), parent)
{}

LetterheadsState::LetterheadsState(CenterApi &api, QObject *parent) : LoadedListState(api, parent)
{}

// An exception from the request passes through to the base class's load(), which turns it into the
// failure state.
QCoro::Task<std::vector<Json>> LetterheadsState::fetch()
{
    co_return co_await api().list(u"/assets/letterhead-templates"_s);
}

QVariantList LetterheadsState::rows() const
{
    QVariantList out;
    for (const Json &t : records()) {
        const Json &active = core::memberOf(t, "is_active");
        const Json &isDefault = core::memberOf(t, "is_default");
        // The two flags default differently: only an explicit false makes a template inactive,
        // while only an explicit true makes it the default.
        const bool inactive = active.is_boolean() && !active.get<bool>();
        const bool def = isDefault.is_boolean() && isDefault.get<bool>();
        // A template that is both default and inactive gets the "default" badge; its "active"
        // value of false is then the one sign that it is switched off.
        out.append(
            QVariantMap{{u"id"_s, textOf(t, "id")},
                        {u"title"_s, textOf(t, "name")},
                        {u"subtitle"_s, textOf(t, "description")},
                        {u"meta"_s, u"Diperbarui "_s + fmt::fmtDateTime(textOf(t, "updated_at"))},
                        {u"active"_s, !inactive},
                        {u"badge"_s, def        ? u"default"_s
                                     : inactive ? u"inactive"_s
                                                : QString()}});
    }
    return out;
}

bool LetterheadsState::canCreate() const
{
    return api().can(u"operational:asset:create"_s);
}

// The preview row needs no right, while editing and deleting each depend on their own. Only the
// delete row carries the "danger" key.
QVariantList LetterheadsState::sheetRows() const
{
    QVariantList rows = {QVariantMap{
        {u"id"_s, u"preview"_s}, {u"label"_s, u"Pratinjau"_s}, {u"icon"_s, u"visibility"_s}}};
    if (api().can(u"operational:asset:edit"_s))
        rows.append(
            QVariantMap{{u"id"_s, u"edit"_s}, {u"label"_s, u"Ubah"_s}, {u"icon"_s, u"edit"_s}});
    if (api().can(u"operational:asset:delete"_s))
        rows.append(QVariantMap{{u"id"_s, u"delete"_s},
                                {u"label"_s, u"Hapus"_s},
                                {u"icon"_s, u"delete"_s},
                                {u"danger"_s, true}});
    return rows;
}

QString LetterheadsState::nameAt(const QString &id) const
{
    const Json *record = recordById(id);
    return record ? textOf(*record, "name") : QString();
}

// An id the list does not hold gives an empty string rather than a blank picture.
QString LetterheadsState::preview(const QString &id, int width) const
{
    const Json *record = recordById(id);
    return record ? letterheadPreview(letterheadPage(*record), width) : QString();
}

void LetterheadsState::openForm(const QString &recordId)
{
    // An id the list no longer holds (removed by someone else since the tap) opens nothing.
    const Json *found = recordById(recordId);
    if (!recordId.isEmpty() && !found)
        return;
    const bool edit = found != nullptr;
    // The record is copied because the pointer leads into the base class's list, which a later
    // reload replaces.
    const Json record = edit ? *found : Json::object();
    // A new template has an empty id, and the submit action chooses between POST and PUT by it.
    const QString id = textOf(record, "id");
    FormPageState::Spec spec;
    spec.title = edit ? u"Ubah template"_s : u"Template baru"_s;
    FF name = field(u"name"_s, u"Nama template"_s, FT::Text);
    name.required = true;
    name.maxLength = 160;
    FF html = field(u"body_html"_s, u"HTML kop surat"_s, FT::Multiline);
    html.required = true;
    html.helper = u"HTML kop yang tampil di bagian atas surat jalan."_s;
    spec.fields = {name, field(u"description"_s, u"Deskripsi"_s, FT::Multiline), html,
                   field(u"is_default"_s, u"Jadikan default"_s, FT::Toggle),
                   field(u"is_active"_s, u"Aktif"_s, FT::Toggle)};
    // The action captures the client and the id but not this screen, so it does not rely on the
    // screen still existing; if the client is gone, the shared instance takes its place.
    QPointer<CenterApi> client(&api());
    spec.onSubmit = [client, id](Json values) -> QCoro::Task<Json> {
        CenterApi &center = client ? *client : CenterApi::instance();
        Json body = letterheadBody(values);
        if (id.isEmpty())
            co_await center.post(u"/assets/letterhead-templates"_s, std::move(body));
        else
            co_await center.put(u"/assets/letterhead-templates/"_s + core::pathSegment(id),
                                std::move(body));
        co_return true;
    };
    // One form exists at a time: opening another destroys the previous one, and deleting an
    // already cleared pointer does nothing.
    delete m_form;
    auto *form = new FormPageState(
        std::move(spec), edit ? record : Json({{"is_active", true}, {"is_default", false}}), this);
    m_form = form;
    // Connected before the form is handed out, so its finish cannot be missed.
    connect(form, &FormPageState::finished, this, &LetterheadsState::reload);
    Q_EMIT formRequested(form);
}

void LetterheadsState::remove(const QString &id)
{
    // The trailing slash is needed because the base class appends the encoded id directly to this
    // path.
    removeRecord(id, u"/assets/letterhead-templates/"_s, u"Template dihapus"_s);
}

} // namespace velto::center::assets

#include "moc_letterheads_state.cpp"
