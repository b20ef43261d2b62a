// Delivery letters drafted from the asset register: the goods lines read the register's names and
// codes, the shipment and the signers are kept as sent.
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_letters_world.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {

namespace {

// A missing key and a JSON null both read as empty text, and a non-string value is dumped as JSON.
// An id stored as the number 12 therefore compares equal to "12" sent as a string.
std::string fromAssetsText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

void fromAssetsFail(Responder &r, int status, const std::string &code, const std::string &message)
{
    r.json(status, {{"success", false}, {"error", {{"code", code}, {"message", message}}}});
}

// A file that cannot be opened gives an empty array, not an error. Installing still works then,
// and a request that names an asset is answered with ASSET_NOT_FOUND.
Json fromAssetsRegister(const QString &dataDir)
{
    QFile file(QDir(dataDir).filePath(u"center_assets.json"_s));
    if (!file.open(QIODevice::ReadOnly))
        return Json::array();
    // Parsing runs with exceptions turned off, so malformed text yields a discarded value. That
    // value is not an object and ends up as the empty array too.
    const Json seed = Json::parse(file.readAll().toStdString(), nullptr, false);
    return seed.is_object() ? seed.value("assets", Json::array()) : Json::array();
}

// The letter's type: the one asked for, else the asset-document type of the code.
const Json *fromAssetsType(Json &seed, const Json &body)
{
    const std::string id = fromAssetsText(body, "letter_type_id");
    const std::string code = fromAssetsText(body, "letter_type_code");
    // An id in the request takes precedence, and the code is then ignored. A match by id is
    // returned even when the type is no asset document, so the caller has to check that flag
    // itself. The pointer refers into the seed's own array and holds only while that array is left
    // unchanged.
    for (const Json &type : seed["types"]) {
        if (!id.empty() && fromAssetsText(type, "id") == id)
            return &type;
        if (id.empty() && type.value("is_asset_document", false) == true &&
            fromAssetsText(type, "code") == code)
            return &type;
    }
    return nullptr;
}

} // namespace

void installDemoLettersFromAssets(test::FakeBackend &backend, DemoLettersAccess access)
{
    auto shared = std::make_shared<DemoLettersAccess>(std::move(access));
    // The register is read once, at installation, and shared with the handler. Later changes to
    // the file show only after another install.
    auto assets = std::make_shared<Json>(fromAssetsRegister(shared->dataDir));
    backend.on(
        "POST", u"/center/api/v1/letters/from-assets"_s,
        [shared, assets](const RecordedRequest &req, Responder r) {
            const Json body = req.json();
            const Json *type = fromAssetsType(shared->seed(), body);
            // This covers both outcomes of the lookup: no type found, and a type found by id that
            // lacks the asset-document flag.
            if (!type || type->value("is_asset_document", false) != true)
                return fromAssetsFail(r, 422, "INVALID_TYPE", "Jenis surat bukan dokumen aset");
            Json items = Json::array();
            for (const Json &line : body.value("items", Json::array())) {
                const std::string assetId = fromAssetsText(line, "asset_id");
                const Json *asset = nullptr;
                // The loop runs on after a match, so if two assets share an id the later one
                // supplies the line's data.
                for (const Json &a : *assets)
                    if (fromAssetsText(a, "id") == assetId)
                        asset = &a;
                // One unknown asset refuses the whole request. The draft is created only at the
                // very end, so lines already collected leave nothing behind.
                if (!asset)
                    return fromAssetsFail(r, 422, "ASSET_NOT_FOUND",
                                          "Aset " + assetId + " tidak ditemukan");
                // Name, code, description and serial number come from the register; the request
                // supplies only notes and quantity. A missing serial number becomes null, a
                // missing quantity becomes 1.
                items.push_back({{"name", (*asset)["name"]},
                                 {"code", (*asset)["asset_code"]},
                                 {"description", fromAssetsText(*asset, "brand") + ' ' +
                                                     fromAssetsText(*asset, "model")},
                                 {"serial_number", asset->value("serial_number", Json())},
                                 {"notes", line.value("notes", "")},
                                 {"quantity", line.value("quantity", 1)},
                                 {"unit", "unit"}});
            }
            if (items.empty())
                return fromAssetsFail(r, 422, "NO_ITEMS", "Pilih minimal satu aset");
            const Json shipment = body.value("shipment", Json::object());
            std::string subject = fromAssetsText(body, "subject");
            // The default subject counts goods lines, not pieces: two lines with a quantity of 5
            // each give "Pengiriman 2 barang".
            if (subject.empty())
                subject = "Pengiriman " + std::to_string(items.size()) + " barang";
            std::string to = fromAssetsText(body, "counterparty_name");
            if (to.empty())
                to = fromAssetsText(shipment, "to_name");
            Json signers = Json::array();
            int order = 0;
            // Each signer is taken by value because the loop fills in fields before storing it. A
            // user id found in the seed overwrites the sent signer_name; without a match the sent
            // name stays.
            for (Json s : body.value("signers", Json::array())) {
                s["status"] = "pending";
                for (const Json &user : shared->seed()["users"])
                    if (fromAssetsText(user, "id") == fromAssetsText(s, "user_id"))
                        s["signer_name"] = user.value("full_name", "");
                // The counter moves only for signers sent without an order. If the second of three
                // comes with 5, the result is 1, 5, 2.
                if (!s.contains("sign_order"))
                    s["sign_order"] = ++order;
                signers.push_back(s);
            }
            Json fields = {{"direction", "out"},
                           {"letter_type_id", (*type)["id"]},
                           {"letter_type_name", (*type)["name"]},
                           {"is_asset_document", true},
                           {"letter_date", body.value("letter_date", Json())},
                           {"subject", subject},
                           {"counterparty_name", to},
                           {"confidentiality", "biasa"},
                           {"items", items},
                           {"shipment", shipment},
                           {"project_id", body.value("project_id", Json())},
                           {"crm_client_id", body.value("crm_client_id", Json())},
                           {"signing_mode", body.value("signing_mode", "sequential")},
                           {"signers", signers}};
            r.json(201, {{"success", true}, {"data", shared->createDraft(std::move(fields))}});
        });
}

} // namespace velto::demo
