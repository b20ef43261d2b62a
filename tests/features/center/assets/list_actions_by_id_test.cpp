// The list screens act on the record a person tapped, by its id: a reload between the tap and
// the action (another person removed or added a record, so the rows moved) cannot reach
// another record.
#include "features/center/assets/asset_locations_state.h"
#include "features/center/assets/asset_purchases_state.h"
#include "features/center/assets/letterheads_state.h"
#include "features/center/core/center_api.h"
#include "features/center/form/form_page_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::center::FormPageState;
using velto::core::Json;
using velto::test::Responder;
namespace assets = velto::center::assets;

namespace {

class ListActionsById : public velto::test::ApiTest
{
protected:
    ListActionsById() : center(*client) { signIn(); }

    // Serves path with the list the test holds now, and DELETE of any record under it.
    void serve(const QString &path)
    {
        backend.on("GET", path, [this](const auto &, Responder r) {
            r.json(200, {{"success", true}, {"data", list}});
        });
        backend.onPrefix("DELETE", path + u'/', [](const auto &, Responder r) {
            r.json(200, {{"success", true}, {"data", Json::object()}});
        });
    }
    // Reloads the screen and waits until it shows the list the back-end holds now.
    void reloadAndWait(assets::LoadedListState &state, const QString &path)
    {
        const auto before = backend.count("GET", path);
        QSignalSpy changed(&state, &assets::LoadedListState::changed);
        state.reload();
        (void)QTest::qWaitFor(
            [&] { return backend.count("GET", path) > before && !changed.isEmpty(); }, 5000);
        ASSERT_FALSE(changed.isEmpty());
    }
    QStringList deleted() const
    {
        QStringList out;
        for (const auto &request : backend.requests())
            if (request.method == "DELETE")
                out.append(request.path);
        return out;
    }

    CenterApi center;
    Json list;
};

TEST_F(ListActionsById, ALocationRemovedAfterAReloadIsTheOneTapped)
{
    const QString path = u"/center/api/v1/assets/locations"_s;
    list = Json::array({{{"id", 1}, {"name", "Gudang A"}, {"code", "GA"}},
                        {{"id", 2}, {"name", "Gudang B"}, {"code", "GB"}}});
    serve(path);
    assets::AssetLocationsState state(center);
    reloadAndWait(state, path);
    // The person taps the second row; its delete dialog holds what the row gave.
    const QString tapped = state.rows().at(1).toMap().value(u"id"_s).toString();
    EXPECT_EQ(tapped, u"2"_s);
    EXPECT_EQ(state.nameAt(tapped), u"Gudang B"_s);

    // Someone adds a location that sorts first: the tapped one is now the third row.
    list = Json::array({{{"id", 7}, {"name", "Depo"}},
                        {{"id", 1}, {"name", "Gudang A"}},
                        {{"id", 2}, {"name", "Gudang B"}}});
    reloadAndWait(state, path);
    EXPECT_EQ(state.nameAt(tapped), u"Gudang B"_s);
    QSignalSpy toasts(&state, &assets::LoadedListState::toast);
    state.remove(tapped);
    (void)QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.front().front().toString(), u"Lokasi dihapus"_s);
    EXPECT_EQ(deleted(), QStringList{path + u"/2"_s});

    // A record removed by someone else in the meantime is not acted on at all.
    list = Json::array({{{"id", 7}, {"name", "Depo"}}});
    reloadAndWait(state, path);
    state.remove(u"1"_s);
    QSignalSpy forms(&state, &assets::AssetLocationsState::formRequested);
    state.openForm(u"1"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(deleted().size(), 1);
    EXPECT_TRUE(forms.isEmpty());
    EXPECT_TRUE(state.nameAt(u"1"_s).isEmpty());
}

TEST_F(ListActionsById, ALetterheadEditedPreviewedAndRemovedAfterAReloadIsTheOneTapped)
{
    const QString path = u"/center/api/v1/assets/letterhead-templates"_s;
    list = Json::array({{{"id", "t1"}, {"name", "Kop Jakarta"}, {"body_html", "<b>JKT</b>"}},
                        {{"id", "t2"}, {"name", "Kop Bandung"}, {"body_html", "<b>BDG</b>"}}});
    serve(path);
    assets::LetterheadsState state(center);
    reloadAndWait(state, path);
    const QString tapped = state.rows().at(0).toMap().value(u"id"_s).toString();
    const QString preview = state.preview(tapped, 200);
    EXPECT_FALSE(preview.isEmpty());

    // The first template is removed elsewhere and a new one comes first: the rows shift.
    list = Json::array({{{"id", "t9"}, {"name", "Kop Surabaya"}, {"body_html", "<i>SBY</i>"}},
                        {{"id", "t1"}, {"name", "Kop Jakarta"}, {"body_html", "<b>JKT</b>"}}});
    reloadAndWait(state, path);
    EXPECT_EQ(state.preview(tapped, 200), preview);
    QSignalSpy forms(&state, &assets::LetterheadsState::formRequested);
    state.openForm(tapped);
    ASSERT_EQ(forms.size(), 1);
    auto *form = forms.front().front().value<FormPageState *>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->textOf(u"name"_s), u"Kop Jakarta"_s);
    state.remove(tapped);
    (void)QTest::qWaitFor([&] { return !deleted().isEmpty(); }, 5000);
    EXPECT_EQ(deleted(), QStringList{path + u"/t1"_s});
}

TEST_F(ListActionsById, APurchaseSheetAfterAReloadIsTheOneTapped)
{
    const QString path = u"/center/api/v1/assets/purchases"_s;
    list = Json::array({{{"id", 11}, {"item_name", "Printer"}, {"total_payment", 2500000}},
                        {{"id", 12}, {"item_name", "Proyektor"}, {"total_payment", 7000000}}});
    serve(path);
    assets::AssetPurchasesState state(center);
    reloadAndWait(state, path);
    const QString tapped = state.rows().at(1).toMap().value(u"id"_s).toString();
    list = Json::array({{{"id", 12}, {"item_name", "Proyektor"}, {"total_payment", 7000000}}});
    reloadAndWait(state, path);
    const QVariantList sheet = state.sheet(tapped);
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_EQ(sheet.front().toMap().value(u"value"_s), u"Proyektor"_s);
    EXPECT_TRUE(state.sheet(u"11"_s).isEmpty());
}

} // namespace

namespace {

// A location saved while the screen's first read is still on its way: that read predates the new
// location, and the list the screen keeps is the one read after the save.
TEST_F(ListActionsById, ALocationSavedWhileTheListLoadsShowsInTheList)
{
    const QString path = u"/center/api/v1/assets/locations"_s;
    list = Json::array({{{"id", 1}, {"name", "Gudang A"}, {"code", "GA"}}});
    int reads = 0;
    backend.on("GET", path, [this, &reads](const auto &, Responder r) {
        const Json asRead = list;
        if (++reads > 1)
            return r.json(200, {{"success", true}, {"data", asRead}});
        r.after(std::chrono::milliseconds(300), [asRead](Responder late) {
            late.json(200, {{"success", true}, {"data", asRead}});
        });
    });
    backend.on("POST", path, [this](const auto &request, Responder r) {
        Json saved = request.json();
        saved["id"] = 2;
        list.push_back(saved);
        r.json(201, {{"success", true}, {"data", saved}});
    });
    assets::AssetLocationsState state(center);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads == 1; }, 5000));
    QSignalSpy forms(&state, &assets::AssetLocationsState::formRequested);
    state.openForm(QString());
    ASSERT_EQ(forms.size(), 1);
    auto *form = forms.front().front().value<FormPageState *>();
    form->edit(u"code"_s, u"ST-9"_s);
    form->edit(u"name"_s, u"Site Baru"_s);
    form->submit();
    (void)QTest::qWaitFor([&] { return state.rows().size() == 2 && reads >= 3; }, 5000);
    QStringList names;
    for (const QVariant &row : state.rows())
        names.append(row.toMap().value(u"title"_s).toString());
    EXPECT_EQ(names, QStringList({u"Gudang A"_s, u"Site Baru"_s}));
    EXPECT_EQ(state.phase(), u"ready"_s);
}

} // namespace
