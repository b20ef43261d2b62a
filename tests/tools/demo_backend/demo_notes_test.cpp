/*
 * Checks two behaviours of the demo's notes: attached pictures are returned byte for byte, and an
 * edit conflict appears only when an environment variable asks for it. Both fixtures sign in, but
 * the second leaves installing the demo to its helper, because the variable must be set by then.
 */
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_world.h"

#include <QFile>
#include <QImage>
#include <QtGlobal>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace {

// The demo's notes under the real client: a picture attached to a note comes back as the one
// that was sent, not as the demo's own picture.
class DemoNotesTest : public velto::test::ApiTest
{
protected:
    DemoNotesTest()
    {
        signIn();
        velto::demo::installDemoCollections(backend, QString::fromUtf8(VELTO_DEMO_DATA_DIR),
                                            nullptr);
    }

    // Writes a small one-colour PNG into the test's directory and returns its path. Different
    // colours give different file bytes, so swapped pictures would be noticed.
    QString picture(const QString &name, Qt::GlobalColor colour) const
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = env.path(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

TEST_F(DemoNotesTest, EachAttachedPictureComesBackAsSent)
{
    await(client->put(u"/notes/note_demo_1"_s, {{"title", "Denah"}, {"body", ""}}));
    const QString red = picture(u"merah.png"_s, Qt::red);
    const QString blue = picture(u"biru.png"_s, Qt::blue);
    await(client->upload(u"/notes/note_demo_1/images"_s, red));
    // The reply to the second upload carries the whole note, so it must list both pictures, in the
    // order they were sent.
    const Json note = await(client->upload(u"/notes/note_demo_1/images"_s, blue))["note"];
    ASSERT_EQ(note["images"].size(), 2u);
    for (const auto &[index, path] : {std::pair{0, red}, std::pair{1, blue}}) {
        QFile sent(path);
        ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
        // The picture is fetched by the name the note records for it, which need not be the name
        // of the local file.
        const QString name = QString::fromStdString(note["images"][index].get<std::string>());
        EXPECT_EQ(await(client->bytes(u"/notes/note_demo_1/images/"_s + name)), sent.readAll());
    }
}

// The reading list's next change meets another device's version only in a demo run that asks
// for it: a person's first tick of "Daftar bacaan" is stored as she made it.
class DemoNoteConflictTest : public velto::test::ApiTest
{
protected:
    DemoNoteConflictTest() { signIn(); }

    // The variable is set only around the installation and is gone again before the PUT, so the
    // choice is made at install time. The explicit unset keeps a value inherited from the shell
    // out of the plain case.
    Json tickReadingList(bool asked)
    {
        if (asked)
            qputenv("VELTO_DEMO_NOTE_CONFLICT", "1");
        else
            qunsetenv("VELTO_DEMO_NOTE_CONFLICT");
        velto::demo::installDemoCollections(backend, QString::fromUtf8(VELTO_DEMO_DATA_DIR),
                                            nullptr);
        qunsetenv("VELTO_DEMO_NOTE_CONFLICT");
        return await(client->put(
            u"/notes/note_demo00000000000000000005"_s,
            {{"title", "Daftar bacaan"}, {"body", "- [x] Laskar Pelangi\n- [ ] Bumi Manusia"}}));
    }
};

TEST_F(DemoNoteConflictTest, ATickIsStoredAsMadeUnlessTheRunAsksForAConflict)
{
    const Json plain = tickReadingList(false);
    EXPECT_FALSE(plain.value("conflict", false));
    EXPECT_EQ(plain["note"].value("body", ""), "- [x] Laskar Pelangi\n- [ ] Bumi Manusia");
}

TEST_F(DemoNoteConflictTest, AnAskedConflictMeetsTheOtherDevicesVersionOnce)
{
    const Json first = tickReadingList(true);
    EXPECT_TRUE(first.value("conflict", false));
    // "Filosofi Teras" is not in the body that was sent, so finding it shows that the reply holds
    // the other version.
    EXPECT_NE(first["note"].value("body", "").find("Filosofi Teras"), std::string::npos);
    // Sent directly rather than through tickReadingList, which would install the demo again; the
    // second change must meet the same installation to show that the conflict comes once.
    const Json again = await(client->put(u"/notes/note_demo00000000000000000005"_s,
                                         {{"title", "Daftar bacaan"}, {"body", "- [x] Laskar"}}));
    EXPECT_FALSE(again.value("conflict", false));
}

} // namespace
