/*
 * Pins how kudos JSON becomes card values and how the QML card shows them. The first test sends
 * JSON straight through feedKudosCard and reads the returned map; the second converts the same
 * kind of JSON to a variant, hands it to the loaded card and reads texts and properties back from
 * its items. The tests share no state, so their order does not matter.
 */
#include "features/engagement/feed_kudos.h"

#include "core/json_variant.h"
#include "tests/support/qml_smoke.h"

#include <QQuickItem>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::engage::feedKudosCard;

namespace {

TEST(FeedKudosCard, ReadsThePostsKudosMap)
{
    struct Case
    {
        const char *kudos;
        QString label;
        QString message;
        // Read from the nested "template" map, unlike the other expectations, which are top-level
        // keys of the card.
        QString templateName;
        QString kudosId;
    };
    const std::vector<Case> cases{
        // No template (or not an object): the default one; no id: no tap.
        {R"({"recipients": [{"name": "Sari Dewi"}], "message": "Mantap"})",
         u"Sari"_s,
         u"Mantap"_s,
         u"Terima kasih"_s,
         {}},
        {R"({"template": "x", "recipients": [], "message": null, "kudosId": ""})",
         {},
         u"keterangan"_s,
         u"Terima kasih"_s,
         {}},
        // A user name wins over the name; neither gives "Rekan"; non-objects are skipped.
        {R"({"template": {"id": "hebat", "name": "Hebat"}, "kudosId": "k 1",
             "recipients": [{"name": "Sari Dewi", "username": "sari"}, {}, 3,
                            {"name": "Budi"}, {"name": "Ani"}]})",
         u"@sari, Rekan, Budi +1"_s, u"keterangan"_s, u"Hebat"_s, u"k 1"_s},
    };
    for (const Case &c : cases) {
        // Prints the case's JSON with a failed check, as the line number is the same for each
        // case.
        SCOPED_TRACE(c.kudos);
        // The fallback is the same for each case, so "keterangan" in a result means the JSON had a
        // null or missing message.
        const QVariantMap card = feedKudosCard(Json::parse(c.kudos), u"keterangan"_s);
        EXPECT_EQ(card.value(u"recipientsLabel"_s).toString(), c.label);
        EXPECT_EQ(card.value(u"message"_s).toString(), c.message);
        EXPECT_EQ(card.value(u"template"_s).toMap().value(u"name"_s).toString(), c.templateName);
        EXPECT_EQ(card.value(u"kudosId"_s).toString(), c.kudosId);
    }
    // Recipients have no pictures, so their avatars show initials.
    const QVariantList people =
        feedKudosCard(Json::parse(R"({"recipients": [{"sub": "u1", "username": "sari"}, {}]})"), {})
            .value(u"recipients"_s)
            .toList();
    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(people.size(), 2);
    // The list holds the bare user name; the "@" is added only in the joined label.
    EXPECT_EQ(people[0].toMap().value(u"name"_s).toString(), u"sari"_s);
    EXPECT_EQ(people[0].toMap().value(u"sub"_s).toString(), u"u1"_s);
    EXPECT_TRUE(people[0].toMap().value(u"pictureSource"_s).toString().isEmpty());
    // An empty object still takes a place in the list, while a non-object such as 3 does not.
    EXPECT_EQ(people[1].toMap().value(u"name"_s).toString(), u"Rekan"_s);
}

TEST(FeedKudosCard, ViewIsAButtonOnlyWithAKudosId)
{
    const Json kudos = Json::parse(R"({"recipients": [{"name": "Sari Dewi"}], "message": null,
                                      "values": ["Kolaborasi"], "kudosId": "k1"})");
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/FeedKudosCard.qml"_s),
                         {QSize(420, 400),
                          {{u"kudos"_s, velto::core::toVariant(kudos)},
                           {u"fallbackMessage"_s, u"Terima kasih atas bantuannya"_s}}}));
    QQuickItem *card = qml.item(u"feedKudosCard"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(qml.text(u"kudosMessage"_s), u"Terima kasih atas bantuannya"_s);
    // "Sari Dewi" is cut to her first name here too.
    EXPECT_EQ(qml.text(u"kudosFor"_s), u"untuk Sari"_s);
    EXPECT_TRUE(card->property("tappable").toBool());
    EXPECT_EQ(card->x(), 12);
    EXPECT_GT(qml.root()->property("implicitHeight").toDouble(),
              card->property("implicitHeight").toDouble());
    qml.keepScreenshot(u"engage-feed-kudos"_s);

    // Changes the property on the live view, so the bindings must update the same card; the
    // pointer taken above is still used.
    qml.root()->setProperty("kudos", velto::core::toVariant(Json::parse(R"({"message": "Hai"})")));
    EXPECT_FALSE(card->property("tappable").toBool());
    EXPECT_EQ(qml.text(u"kudosMessage"_s), u"Hai"_s);
    EXPECT_FALSE(qml.item(u"kudosFor"_s)->isVisible());
    // Checked last so that warnings from both the first load and the property change count.
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
