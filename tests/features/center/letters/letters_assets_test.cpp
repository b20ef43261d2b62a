// A delivery letter drafted from assets: the type chosen at opening, lines added once each, the
// quantity as typed, the exact save body and what a save answers.
#include "features/center/core/center_api.h"
#include "features/center/letters/letter_from_assets_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;
namespace letters = velto::center::letters;

namespace {

// The defaults describe a type that can be offered: active and an asset document. Tests switch one
// flag off to have it left out.
Json assetType(const char *id, const char *code, bool asset = true, bool active = true)
{
    return {{"id", id},
            {"name", std::string("Jenis ") + id},
            {"code", code},
            {"is_active", active},
            {"is_asset_document", asset}};
}

// The code may be empty; messages then name the asset by its "name", here "Laptop " followed by
// the id.
QVariantMap asset(const QString &id, const QString &code)
{
    return {{u"id"_s, id}, {u"name"_s, u"Laptop "_s + id}, {u"asset_code"_s, code}};
}

// Both routes read the fixture's members when a request arrives, not when they are registered. A
// test can therefore change "types" or "reply" between two calls and get a different answer from
// the same backend.
class FromAssets : public velto::test::ApiTest
{
protected:
    FromAssets() : center(*client)
    {
        signIn();
        backend.on("GET", u"/center/api/v1/letters/types"_s,
                   [this](const RecordedRequest &, Responder r) {
                       // Null stands for a failing server, unlike an empty array, which is a good
                       // answer with no types in it.
                       if (types.is_null())
                           return r.json(500, {{"success", false}, {"message", "Gagal"}});
                       r.json(200, {{"success", true}, {"data", types}});
                   });
        backend.on("POST", u"/center/api/v1/letters/from-assets"_s,
                   [this](const RecordedRequest &req, Responder r) {
                       // The body is stored before the answer is chosen, so a save that fails is
                       // recorded too.
                       bodies.push_back(req.json());
                       r.json(reply.is_null() ? 500 : 201,
                              reply.is_null() ? Json{{"success", false}, {"message", "Gagal"}}
                                              : Json{{"success", true}, {"data", reply}});
                   });
    }
    // Returns a state whose types have finished loading, successfully or not, since the type is
    // picked at that point. Set "types" before calling it.
    std::unique_ptr<letters::LetterFromAssetsState> opened()
    {
        auto state = std::make_unique<letters::LetterFromAssetsState>(center);
        await(state->loadTypes());
        return state;
    }

    CenterApi center;
    Json types = Json::array();
    Json reply = {{"id", "950"}, {"letter_type_name", "Surat Jalan"}};
    std::vector<Json> bodies;
};

TEST_F(FromAssets, TheTypeIsChosenAtOpening)
{
    struct Case
    {
        Json types;
        QString typeId;
        QString title;
        // Number of type choices offered: none when there is nothing to choose between, so a
        // single type gives 0 and two give 2.
        int chips;
    };
    // With "BK" and "SJ" the second is chosen, because the code "SJ" goes before list order. With
    // "BK" and "KB" neither has that code, and the first in the list is taken.
    const std::vector<Case> cases{
        {Json::array({assetType("a", "BK")}), u"a"_s, u"Jenis a"_s, 0},
        {Json::array({assetType("a", "BK"), assetType("b", "SJ")}), u"b"_s, u"Jenis b"_s, 2},
        {Json::array({assetType("a", "BK"), assetType("c", "KB")}), u"a"_s, u"Jenis a"_s, 2},
        // Not an asset document, or switched off: left out.
        {Json::array({assetType("x", "SJ", false), assetType("y", "SJ", true, false)}), u""_s,
         u"Surat jalan dari aset"_s, 0},
        {Json(), u""_s, u"Surat jalan dari aset"_s, 0}, // the load fails
    };
    for (const Case &c : cases) {
        types = c.types;
        const auto state = opened();
        EXPECT_EQ(state->typeId(), c.typeId) << c.types.dump();
        EXPECT_EQ(state->title(), c.title);
        EXPECT_EQ(state->typeChips().size(), c.chips);
        const Json body = state->saveBody();
        // Without a chosen type the body sends a null id together with the code "SJ"; with one it
        // sends the id and leaves the code out. The two forms must not be mixed.
        if (c.typeId.isEmpty()) {
            EXPECT_TRUE(body["letter_type_id"].is_null());
            EXPECT_EQ(body.value("letter_type_code", ""), "SJ");
        } else {
            EXPECT_EQ(body["letter_type_id"], c.typeId.toStdString());
            EXPECT_FALSE(body.contains("letter_type_code"));
        }
        // A note appears only when the load failed. A list in which no type qualifies leaves it
        // empty.
        EXPECT_EQ(state->errorNote().isEmpty(), !c.types.is_null());
    }
}

TEST_F(FromAssets, AnAssetIsListedOnceAndLinesReadTheirQuantity)
{
    const auto state = opened();
    QSignalSpy toasts(state.get(), &letters::LetterFromAssetsState::toast);
    // Each asset is added twice. The repeat is matched and answered with a toast instead of a
    // second line, so four calls leave two lines.
    state->addAsset(asset(u"ast-1"_s, u"AST-0001"_s));
    state->addAsset(asset(u"ast-1"_s, u"AST-0001"_s));
    state->addAsset(asset(u"ast-2"_s, u""_s));
    state->addAsset(asset(u"ast-2"_s, u""_s));
    ASSERT_EQ(toasts.count(), 2);
    // The toast names the asset by its code, and by its name when the code is empty.
    EXPECT_EQ(toasts[0][0].toString(), u"AST-0001 sudah ada di daftar"_s);
    EXPECT_EQ(toasts[1][0].toString(), u"Laptop ast-2 sudah ada di daftar"_s);
    EXPECT_EQ(state->lines().size(), 2);
    EXPECT_EQ(state->saveLabel(), u"Buat draf · 2 barang"_s);

    // Empty input means 1, but a typed 0 stays 0. Leading zeros are dropped, and twenty nines do
    // not fit a 64-bit integer, so that input falls back to 1 as well.
    for (const auto &[typed, quantity] : std::vector<std::pair<QString, qint64>>{
             {u""_s, 1}, {u"0"_s, 0}, {u"007"_s, 7}, {u"99999999999999999999"_s, 1}})
        EXPECT_EQ(letters::LetterFromAssetsState::parseQuantity(typed), quantity)
            << typed.toStdString();
    // The quantity arrives as typed text and is sent as a number. Notes made of spaces are trimmed
    // to an empty string, not to null.
    state->editLine(0, u"3"_s, u"   "_s);
    EXPECT_EQ(state->saveBody()["items"][0],
              Json({{"asset_id", "ast-1"}, {"quantity", 3}, {"notes", ""}}));
    // Swiped away and scanned again: a fresh line.
    state->removeLine(0);
    // Removing the first line moves "ast-2" to index 0, so the asset added again lands at index 1.
    // Its quantity is back to 1, not the 3 typed earlier, and no trace of the removed line blocks
    // it.
    state->addAsset(asset(u"ast-1"_s, u"AST-0001"_s));
    EXPECT_EQ(state->saveBody()["items"][1],
              Json({{"asset_id", "ast-1"}, {"quantity", 1}, {"notes", ""}}));
}

TEST_F(FromAssets, TheBodyKeepsItsOrderAndEmptyInputs)
{
    types = Json::array({assetType("sj", "SJ")});
    const auto state = opened();
    state->addAsset(asset(u"ast-1"_s, u"AST-0001"_s));
    state->setText(u"to_name"_s, u"  Gudang Bandung "_s);
    const Json body = state->saveBody();
    QStringList keys;
    // Walking the body gives the keys in the order they were put in, which is not alphabetical.
    // The comparison would break if the JSON type sorted its keys.
    for (const auto &[key, value] : body.items())
        keys << QString::fromStdString(key);
    EXPECT_EQ(keys, (QStringList{u"letter_type_id"_s, u"items"_s, u"letter_date"_s, u"subject"_s,
                                 u"counterparty_name"_s, u"shipment"_s, u"project_id"_s,
                                 u"crm_client_id"_s, u"signers"_s, u"signing_mode"_s}));
    // Empty inputs are not all sent alike: the subject goes out as an empty string, while the
    // counterparty and the project go out as null.
    EXPECT_EQ(body["subject"], "");
    EXPECT_TRUE(body["counterparty_name"].is_null());
    // Compared as text, so the order of the shipment fields counts as well as their values. The
    // recipient's name has lost the spaces typed around it.
    EXPECT_EQ(body["shipment"].dump(),
              R"({"from_name":"","from_address":"","to_name":"Gudang Bandung","to_address":"",)"
              R"("driver_name":"","driver_phone":"","vehicle_number":"","receiver_name":"",)"
              R"("receiver_phone":"","ship_date":""})");
    EXPECT_EQ(body["signing_mode"], "sequential");
    EXPECT_TRUE(body["project_id"].is_null());
}

TEST_F(FromAssets, SavingAnswers)
{
    const auto state = opened();
    QSignalSpy toasts(state.get(), &letters::LetterFromAssetsState::toast);
    QSignalSpy saved(state.get(), &letters::LetterFromAssetsState::saved);
    // With no lines the save stops before any request, which is why no body is recorded.
    await(state->runSave());
    EXPECT_EQ(state->errorNote(), u"Pilih minimal satu aset"_s);
    EXPECT_TRUE(bodies.empty());

    state->addAsset(asset(u"ast-1"_s, u"AST-0001"_s));
    // Makes the next save fail at the server. The lines must survive it and "saved" must not fire,
    // so that the user can simply try again.
    reply = nullptr;
    await(state->runSave());
    EXPECT_FALSE(state->errorNote().isEmpty());
    EXPECT_EQ(state->lines().size(), 1); // all input stays
    EXPECT_EQ(saved.count(), 0);

    // The same state is saved twice more with different answers. A type name from the server is
    // used in the toast as it is; an empty one gives way to the lower-case "surat jalan".
    for (const auto &[answer, text] : std::vector<std::pair<Json, QString>>{
             {{{"id", "951"}, {"letter_type_name", "Surat Jalan"}}, u"Draf Surat Jalan dibuat"_s},
             {{{"id", "952"}, {"letter_type_name", ""}}, u"Draf surat jalan dibuat"_s}}) {
        reply = answer;
        // Only the toasts are cleared on each round; "saved" keeps counting, so the total after
        // the loop is 2.
        toasts.clear();
        await(state->runSave());
        ASSERT_EQ(toasts.count(), 1);
        EXPECT_EQ(toasts[0][0].toString(), text);
        // A successful save also clears the note left by the failed one before it.
        EXPECT_TRUE(state->errorNote().isEmpty());
    }
    ASSERT_EQ(saved.count(), 2);
    // The signal carries the created letter as a map, with the id taken from the server's answer.
    EXPECT_EQ(saved[0][0].toMap().value(u"id"_s).toString(), u"951"_s);
    EXPECT_EQ(bodies.size(), 3u); // the failed save sent it whole, and again
}

} // namespace
