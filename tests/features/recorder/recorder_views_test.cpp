/*
 * Tests the recorder's list and detail pages at two levels. Some tests load a route into a real
 * window and work it by mouse, keyboard and accessibility calls; others create the screen state
 * objects directly and read what they offer to the page. Both kinds share the recorder store, a
 * scripted transcription gateway, a fake backend and a clock that moves when told, so a typical
 * test seeds a recording, saves it, acts, and then reads the result from the store. Anything that
 * passes through the event loop is waited for, not checked at once.
 */
#include "core/platform/audio_player.h"
#include "core/platform/recorder.h"
#include "core/theme/velto_palette.h"
#include "features/recorder/recorder_api.h"
#include "features/recorder/recorder_engine.h"
#include "features/recorder/recorder_list_screen.h"
#include "features/recorder/recorder_runner.h"
#include "features/recorder/recorder_waveform.h"
#include "features/recorder/recording_detail_screen.h"
#include "tests/core/api/api_fixture.h"
#include "tests/features/recorder/recorder_fixture.h"
#include "tests/features/recorder/recorder_page_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::test::QmlSmoke;

namespace velto::recorder::test {
namespace {

// The recording is seeded after the page is open, so its card has to appear without the page being
// loaded again.
TEST_F(RecorderViewTest, TheListShowsItsEmptyStateAndThenTheRecordings)
{
    ASSERT_TRUE(load(u"/recorder"_s));
    // The item may not exist yet on the first look, so it is checked for null before its
    // visibility is read.
    EXPECT_TRUE(qml->waitFor([&] {
        return qml->item(u"recorderEmpty"_s) && qml->item(u"recorderEmpty"_s)->isVisible();
    }));
    EXPECT_EQ(qml->property(u"recorderFab"_s, "text").toString(), u"Rekam rapat"_s);
    seed();
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"recordingCard"_s) != nullptr; }));
    picture(u"list"_s);
}

// A recording saved without a notice (as the engine's progress saves are) shows after the list is
// pulled down and let go.
TEST_F(RecorderViewTest, PullingTheListDownReloadsIt)
{
    ASSERT_TRUE(load(u"/recorder"_s));
    QQuickItem *list = qml->item(u"recordingList"_s);
    ASSERT_TRUE(list);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"recorderEmpty"_s)->isVisible(); }));
    const RecordingPtr r = std::make_shared<Recording>(
        u"rec_1700000000000"_s, u"Rapat sunyi"_s, env.clock.now(), u"audio.m4a"_s, u"audio/mp4"_s);
    // The second argument suppresses the notice, so the open list does not hear of the new
    // recording.
    RecorderStore::instance().save(r, false);
    // Shows that a card found later comes from the pull and not from the save.
    EXPECT_EQ(qml->item(u"recordingCard"_s), nullptr);
    // Starts 40 below the top edge and in the middle of the list, to have room for the drag
    // downwards.
    QPoint at = list->mapToScene(QPointF(list->width() / 2, 40)).toPoint();
    QTest::mousePress(qml->window(), Qt::LeftButton, {}, at);
    // Thirty moves of 12 make a drag of 360. It is done in small timed steps, because a flickable
    // list follows a drag through its moves and would not see one from a single jump.
    for (int i = 0; i < 30; ++i) {
        at += QPoint(0, 12);
        QTest::mouseMove(qml->window(), at, 10);
    }
    QTest::mouseRelease(qml->window(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"recordingCard"_s) != nullptr; }));
}

QStringList titlesOf(const QVariantList &items)
{
    QStringList out;
    for (const QVariant &item : items)
        out.append(item.toMap().value(u"title"_s).toString());
    return out;
}

// The badges of all rows run together into one list, so the result is easy to read just with a
// single recording in the store.
QStringList badgesOf(const QVariantList &items)
{
    QStringList out;
    for (const QVariant &item : items)
        for (const QVariant &badge : item.toMap().value(u"badges"_s).toList())
            out.append(badge.toMap().value(u"text"_s).toString());
    return out;
}

// A row is headed by the title of the minutes once there are some, but the recording's own title
// can still be searched, although the row does not show it.
TEST_F(RecorderViewTest, TheListSearchesTrimmedAndLowerCasedAndNamesRowsByTheirMinutes)
{
    const RecordingPtr r = seed();
    Minutes minutes;
    minutes.judul = u"Koordinasi Proyek Jembatan"_s;
    minutes.ringkasan = u"Anggaran disetujui"_s;
    r->minutes = minutes;
    RecorderStore::instance().save(r);
    // The state object is used without a page; open() makes it read the store.
    RecorderListScreenState list;
    list.open();
    ASSERT_EQ(titlesOf(list.items()), QStringList{u"Koordinasi Proyek Jembatan"_s});

    const struct
    {
        QString query;
        int found;
    } cases[] = {
        {u""_s, 1},
        {u"  RAPAT  "_s, 1},  // the recording's own title, typed in capitals with spaces
        {u"halo SEMUA"_s, 1}, // the transcript
        {u"DISETUJUI"_s, 1},  // the minutes' summary
        {u"tidak ada di mana pun"_s, 0},
    };
    // The same state object takes the queries one after the other, so each case also shows that
    // the earlier filter was replaced and not narrowed.
    for (const auto &c : cases) {
        list.setQuery(c.query);
        EXPECT_EQ(list.items().size(), c.found) << c.query.toStdString();
    }
    // A save made elsewhere is searched at once.
    list.setQuery(u"evaluasi"_s);
    r->title = u"Evaluasi bulanan"_s;
    RecorderStore::instance().save(r);
    EXPECT_EQ(list.items().size(), 1);
}

// Four states between asking and transcribing share one badge, and "done" and "idle" show none.
// The progress is rounded, so 0.426 reads as 43 %.
TEST_F(RecorderViewTest, TheListBadgesTheServerJob)
{
    const RecordingPtr r = seed();
    RecorderListScreenState list;
    list.open();
    const struct
    {
        QString state;
        double progress;
        QString badge;
    } cases[] = {
        {u"processing"_s, 0.426, u"Mentranskripsi 43%"_s},
        {u"queued"_s, 0, u"Antre transkripsi"_s},
        {u"uploading"_s, 0.2, u"Antre transkripsi"_s},
        {u"waitingNetwork"_s, 0, u"Antre transkripsi"_s},
        {u"waitingWifi"_s, 0, u"Antre transkripsi"_s},
        {u"failed"_s, 0, u"Transkripsi gagal"_s},
        {u"done"_s, 1, QString()},
        {u"idle"_s, 0, QString()},
    };
    for (const auto &c : cases) {
        ServerTranscript job;
        job.state = c.state;
        job.progress = c.progress;
        r->server = job;
        RecorderStore::instance().save(r);
        const QStringList badges = badgesOf(list.items());
        // The badge of the job comes first, followed by those for the speakers and the transcript,
        // which the seeded recording has in each case.
        QStringList expected;
        if (!c.badge.isEmpty())
            expected.append(c.badge);
        expected << u"2 pembicara"_s << u"Transkrip"_s;
        EXPECT_EQ(badges, expected) << c.state.toStdString();
    }
}

// Renaming a recording with minutes renames the minutes too: their title is the one shown in the
// bar and in the list.
TEST_F(RecorderViewTest, RenamingARecordingWithMinutesRenamesTheirTitle)
{
    const RecordingPtr r = seed();
    Minutes minutes;
    minutes.judul = u"Rapat lama"_s;
    r->minutes = minutes;
    RecorderStore::instance().save(r);
    RecordingDetailScreenState page;
    page.setRecordingId(r->id);
    // The title is not read before the recording has been loaded.
    ASSERT_TRUE(waitFor([&] { return page.loaded(); }));
    EXPECT_EQ(page.title(), u"Rapat lama"_s);
    // The outer spaces are cut off before the title is stored in both places.
    page.editTitle(u"  Koordinasi gudang "_s);
    EXPECT_EQ(page.title(), u"Koordinasi gudang"_s);
    // Read from the test's own pointer without loading again: the page edits the same object that
    // was seeded.
    EXPECT_EQ(r->title, u"Koordinasi gudang"_s);
    EXPECT_EQ(RecorderStore::instance().load(r->id)->minutes->judul, u"Koordinasi gudang"_s);
    // An empty answer changes nothing.
    page.editTitle(u"   "_s);
    EXPECT_EQ(page.title(), u"Koordinasi gudang"_s);
}

// The server's copy is removed on the side: a server that does not answer keeps neither the
// local deletion nor the page waiting.
TEST_F(RecorderViewTest, DeletingDoesNotWaitForTheServer)
{
    // The recording gets a finished server job, so that there is a copy on the server to be
    // removed.
    const RecordingPtr r = seed();
    ServerTranscript job;
    job.state = u"done"_s;
    r->server = job;
    RecorderStore::instance().save(r);
    // The gateway will now hold its answer to the removal until released() is emitted.
    gateway->holdRemove = true;
    RecordingDetailScreenState page;
    page.setRecordingId(r->id);
    int deleted = 0;
    QObject::connect(&page, &RecordingDetailScreenState::deleted, [&] { ++deleted; });
    page.deleteRecording();
    // The page reports the deletion while the gateway is still holding its answer, which is the
    // point of the test.
    ASSERT_TRUE(waitFor([&] { return deleted == 1; }));
    EXPECT_EQ(RecorderStore::instance().load(r->id), nullptr);
    // The removal was asked for all the same, once and with the recording's id.
    EXPECT_EQ(gateway->calls, QStringList{u"remove "_s + r->id});
    // Lets the held call finish while the page still exists, instead of leaving it suspended at
    // the end of the test.
    Q_EMIT gateway->released();
}

TEST_F(RecorderViewTest, TheLivePageWithoutACapture)
{
    ASSERT_TRUE(load(u"/recorder/live"_s));
    EXPECT_TRUE(qml->item(u"liveEmpty"_s)->isVisible());
}

// Goes through the recording page in one visit: the player without audio, the slider for assistive
// tools, the renaming of a marker and, in a new window, an id that no recording has.
TEST_F(RecorderViewTest, TheRecordingPageAndAnUnknownId)
{
    const RecordingPtr r = seed();
    r->markers = {RecordingMarker{61000, u"Keputusan anggaran"_s}};
    RecorderStore::instance().save(r);
    ASSERT_TRUE(load(u"/recorder/rec_1700000000000"_s));
    EXPECT_TRUE(qml->waitFor([&] { return qml->item(u"transcriptList"_s) != nullptr; }));
    // No audio file was written for the seeded recording, so the player says so instead of showing
    // a length.
    EXPECT_EQ(qml->property(u"playerTotal"_s, "text").toString(), u"Audio tidak ada"_s);
    // The waveform is the player's slider for screen readers, its value the play position.
    QAccessibleInterface *slider =
        QAccessible::queryAccessibleInterface(qml->item(u"detailWaveform"_s));
    // A null interface would crash the lines that follow, so this is an assertion and not an
    // expectation; the same holds for the value and action interfaces.
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->text(QAccessible::Name), u"Posisi pemutaran"_s);
    ASSERT_NE(slider->valueInterface(), nullptr);
    EXPECT_EQ(slider->valueInterface()->currentValue().toString(), u"0%"_s);
    ASSERT_NE(slider->actionInterface(), nullptr);
    EXPECT_TRUE(slider->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::increaseAction()));
    // Its increase and decrease actions seek 5 points on (here as if the audio were ready).
    auto *wave = qobject_cast<Waveform *>(qml->item(u"detailWaveform"_s));
    ASSERT_TRUE(wave);
    // Without audio the page leaves the waveform unseekable, and an unseekable waveform answers
    // the actions with nothing.
    wave->setSeekable(true);
    std::vector<qreal> seeks;
    QObject::connect(wave, &Waveform::seekRequested, [&](qreal f) { seeks.push_back(f); });
    slider->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    slider->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    // The position is 0, so the increase asks for 0.05, and the decrease is held at 0 instead of
    // asking for -0.05.
    EXPECT_EQ(seeks, (std::vector<qreal>{0.05, 0}));
    // Each marker of the info tab is renamed from its own button.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"editMarker"_s) != nullptr; }));
    EXPECT_EQ(qml->item(u"editMarker"_s)->property("tooltip").toString(), u"Ubah penanda"_s);
    picture(u"detail"_s);
    // The rename asks in the one-line prompt, headed by its question and filled with the name;
    // Enter takes the text as typed.
    // (The info tab that holds the button is not the one shown.)
    ASSERT_TRUE(QMetaObject::invokeMethod(qml->item(u"editMarker"_s), "clicked"));
    // Keys go to the item with the focus, so typing has to wait until the field has it.
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"promptField"_s)->hasActiveFocus(); }));
    EXPECT_EQ(qml->property(u"promptTitle"_s, "text").toString(),
              u"Nama penanda (kosongkan untuk hapus)"_s);
    EXPECT_EQ(qml->property(u"promptField"_s, "text").toString(), u"Keputusan anggaran"_s);
    // The field can have the focus while the dialog is still opening; the picture is taken once it
    // is fully open.
    ASSERT_TRUE(
        qml->waitFor([&] { return qml->find(u"promptDialog"_s)->property("opened").toBool(); }));
    picture(u"marker-prompt"_s);
    // Nothing is deleted first, yet the saved label holds just the new text, so the prefilled name
    // must be selected when the prompt opens.
    for (const char c : std::string_view("Keputusan final"))
        QTest::keyClick(qml->window(), c);
    QTest::keyClick(qml->window(), Qt::Key_Return);
    EXPECT_TRUE(qml->waitFor([&] {
        return RecorderStore::instance().load(u"rec_1700000000000"_s)->markers.front().label ==
               u"Keputusan final"_s;
    }));

    // Has to come before the next line, which replaces this object together with the messages it
    // has collected.
    EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
    // The second route gets a fresh window and engine, so nothing of the first page is left to be
    // found.
    qml = std::make_unique<QmlSmoke>();
    // %2F is an encoded slash, so the id stays one segment of the route instead of splitting it.
    // No recording has this id, and the page shows its missing state.
    ASSERT_TRUE(load(u"/recorder/..%2F..%2Fetc"_s));
    EXPECT_TRUE(qml->item(u"detailMissing"_s)->isVisible());
}

// While playing, the transcript keeps the line being played in view, unless "Ikuti" is off or
// playback is paused; the title in the bar is the rename button.
TEST_F(RecorderViewTest, TheTranscriptFollowsPlaybackOnlyWhenAskedAndPlaying)
{
    // The factory is set before the page is loaded, so the page's player is the fake one, with a
    // known length and no sound device. It is cleared again after loading, so later tests do not
    // get this player.
    core::AudioPlayer::setFactory([] {
        auto player = std::make_unique<core::FakeAudioPlayer>();
        player->length = 60000;
        return player;
    });
    const RecordingPtr r = seed();
    r->segments.clear();
    for (int i = 0; i < 60; ++i)
        r->segments.push_back(
            {i * 1000, i * 1000 + 900, u"Kalimat nomor "_s + QString::number(i), u"S1"_s});
    r->durationMs = 60000;
    RecorderStore::instance().save(r);
    // The play button stays disabled without an audio file, so the file has to be there before the
    // page is loaded.
    ASSERT_TRUE(writeAudio(*r));
    ASSERT_TRUE(load(u"/recorder/"_s + r->id));
    core::AudioPlayer::setFactory({});
    ASSERT_TRUE(qml->waitFor(
        [&] { return qml->item(u"playButton"_s) && qml->item(u"playButton"_s)->isEnabled(); }));
    QAccessibleInterface *title =
        QAccessible::queryAccessibleInterface(qml->item(u"detailTitle"_s));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(QAccessible::Name),
              u"Judul rapat: Rapat anggaran. Ketuk untuk mengubah"_s);
    QQuickItem *list = qml->item(u"transcriptList"_s);
    QQuickItem *tab = qml->item(u"transcriptTab"_s);
    ASSERT_TRUE(list && tab);
    // The state object created by the page itself, reached through the window's object tree, so
    // that the test can seek to exact times.
    auto *page = qml->root()->findChild<RecordingDetailScreenState *>();
    ASSERT_TRUE(page);
    const auto contentY = [&] { return list->property("contentY").toReal(); };
    // Seeks and then waits until the tab has taken up the line. Once this returns true the tab
    // knows the new line, so a list that has not moved is meant to stay.
    const auto playedTo = [&](qint64 ms, int segment) {
        page->seekMs(static_cast<double>(ms));
        return qml->waitFor([&] { return tab->property("followedSegment").toInt() == segment; });
    };

    // Paused: the line moves on, the list stays.
    const qreal top = contentY();
    ASSERT_TRUE(playedTo(45000, 45));
    EXPECT_EQ(contentY(), top);
    // Playing: the list scrolls to the line.
    page->togglePlay();
    ASSERT_TRUE(playedTo(50000, 50));
    EXPECT_TRUE(qml->waitFor([&] { return contentY() > top + 100; })) << contentY();
    EXPECT_TRUE(qml->item(u"activeLine"_s) != nullptr);
    // "Ikuti" off: playing on leaves the list where it is.
    ASSERT_TRUE(qml->click(qml->item(u"followChip"_s)));
    EXPECT_FALSE(tab->property("follow").toBool());
    // The scroll started by playing may still be running; a position read in the middle of it
    // would change by itself and fail the last check.
    ASSERT_TRUE(qml->waitFor([&] { return !list->property("moving").toBool(); }));
    const qreal kept = contentY();
    ASSERT_TRUE(playedTo(5000, 5));
    EXPECT_EQ(contentY(), kept);
    picture(u"transcript-follow"_s);
}

// Without a finger: the right button or the menu key edits a line, as a long press does, and
// neither moves the play position.
TEST_F(RecorderViewTest, ATranscriptLineIsEditedFromTheRightButtonOrTheMenuKey)
{
    core::AudioPlayer::setFactory([] {
        auto player = std::make_unique<core::FakeAudioPlayer>();
        player->length = 5000;
        return player;
    });
    const RecordingPtr r = seed();
    r->durationMs = 5000;
    RecorderStore::instance().save(r);
    ASSERT_TRUE(writeAudio(*r));
    ASSERT_TRUE(load(u"/recorder/"_s + r->id));
    core::AudioPlayer::setFactory({});
    ASSERT_TRUE(qml->waitFor(
        [&] { return qml->item(u"playButton"_s) && qml->item(u"playButton"_s)->isEnabled(); }));
    auto *page = qml->root()->findChild<RecordingDetailScreenState *>();
    ASSERT_TRUE(page);
    // Lines are numbered from 0, so this is the second one, which starts at one second and is
    // therefore "00:01" in the title.
    QQuickItem *line = qml->item(u"transcriptLine1"_s);
    ASSERT_TRUE(line);
    const auto opened = [&] {
        return qml->waitFor(
            [&] { return qml->find(u"promptDialog"_s)->property("opened").toBool(); });
    };
    const QPointF middle = line->mapToScene(QPointF(line->width() / 2, line->height() / 2));
    QTest::mouseClick(qml->window(), Qt::RightButton, {}, middle.toPoint());
    ASSERT_TRUE(opened());
    EXPECT_EQ(qml->property(u"promptTitle"_s, "text").toString(), u"Sunting transkrip 00:01"_s);
    EXPECT_EQ(qml->property(u"promptField"_s, "text").toString(), u"Mulai"_s);
    EXPECT_EQ(page->player().value(u"position"_s).toString(), u"00:00"_s);
    QMetaObject::invokeMethod(qml->find(u"promptDialog"_s), "close");
    // Waits for "visible" and not for "opened" to turn false, because a popup stops being opened
    // as soon as it begins to close and is still on the window until it has finished.
    ASSERT_TRUE(
        qml->waitFor([&] { return !qml->find(u"promptDialog"_s)->property("visible").toBool(); }));

    // The menu key acts on the line that has the focus, and closing the prompt may have left the
    // focus elsewhere.
    line->forceActiveFocus();
    QTest::keyClick(qml->window(), Qt::Key_Menu);
    ASSERT_TRUE(opened());
    EXPECT_EQ(qml->property(u"promptTitle"_s, "text").toString(), u"Sunting transkrip 00:01"_s);
    EXPECT_EQ(page->player().value(u"position"_s).toString(), u"00:00"_s);
}

// A failed server job offers "Coba lagi", which starts the job again.
TEST_F(RecorderViewTest, AFailedServerJobIsRetriedFromItsCard)
{
    const RecordingPtr r = seed();
    ServerTranscript job;
    job.state = u"failed"_s;
    r->server = job;
    RecorderStore::instance().save(r);
    ASSERT_TRUE(writeAudio(*r));
    ASSERT_TRUE(load(u"/recorder/"_s + r->id));
    ASSERT_TRUE(qml->waitFor(
        [&] { return qml->item(u"serverRetry"_s) && qml->item(u"serverRetry"_s)->isVisible(); }));
    // The job carries no error text of its own, so the card falls back to its general sentence.
    EXPECT_EQ(qml->text(u"serverStatus"_s), u"Transkripsi gagal: coba lagi nanti."_s);
    ASSERT_TRUE(qml->click(qml->item(u"serverRetry"_s)));
    // Tests just that the job has left "failed", as the runner may take it on at once and move it
    // through further states.
    EXPECT_TRUE(qml->waitFor([&] { return r->server && r->server->state != u"failed"_s; }));
}

// The attendee picker of the details: the guest row from the second letter, the directory's
// people after the pause (one already on the recording checked and out of reach), a choice by
// keyboard, and a close that leaves no search to start later.
TEST_F(RecorderViewTest, TheAttendeePickerOffersGuestsAndPeopleAndForgetsASearchOnClose)
{
    backend.onJson("GET", u"/recorder/directory"_s, 200, core::Json::parse(R"({"users": [
        {"id": "u1", "name": "Agus Kusuma", "email": "agus@x"},
        {"id": "u2", "name": "Citra Dewi", "position": "Staf", "username": "citra"}]})"));
    // Agus is on the recording with the same id as in the directory's answer, which is how his row
    // is recognized as taken.
    const RecordingPtr r = seed();
    Attendee agus;
    agus.id = u"u1"_s;
    agus.name = u"Agus Kusuma"_s;
    r->attendees = {agus};
    RecorderStore::instance().save(r);
    ASSERT_TRUE(load(u"/recorder/"_s + r->id));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"addAttendeeButton"_s) != nullptr; }));
    QObject *sheet = qml->find(u"attendeeSheet"_s);
    ASSERT_TRUE(sheet);
    QQuickItem *search = qml->item(u"attendeeSearch"_s);
    // Waits for the focus as well as for the sheet, since the typing that follows would otherwise
    // be lost.
    const auto openPicker = [&] {
        // (The info tab that holds the button is not the one shown.)
        return QMetaObject::invokeMethod(qml->item(u"addAttendeeButton"_s), "clicked") &&
               qml->waitFor(
                   [&] { return sheet->property("opened").toBool() && search->hasActiveFocus(); });
    };
    const auto type = [&](std::string_view text) {
        for (const char c : text)
            QTest::keyClick(qml->window(), c);
    };
    const auto directoryAsked = [&] { return backend.count("GET", u"/recorder/directory"_s); };
    ASSERT_TRUE(openPicker());
    // 900 high: the smaller of 62 % and all but 96, above the least of 220.
    EXPECT_NEAR(sheet->property("height").toReal(), 558, 1);
    EXPECT_EQ(qml->property(u"attendeeSearch"_s, "label").toString(), u"Cari peserta"_s);

    // The leading space does not count as a letter, so " a" is still one letter long.
    type(" a");
    EXPECT_FALSE(qml->item(u"attendeeGuest"_s)->isVisible()) << "one letter offers no guest";
    type("g");
    EXPECT_TRUE(qml->item(u"attendeeGuest"_s)->isVisible()) << "the second letter offers one";
    EXPECT_EQ(qml->property(u"attendeeGuest"_s, "title").toString(), u"Tambahkan \"ag\""_s);
    // The search starts after 350 ms without typing; the clock belongs to the test, so the pause
    // passes here without real waiting.
    env.clock.advance(350ms);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"attendeeResult1"_s) != nullptr; }));
    // The query was sent trimmed, although the field holds " ag".
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"q"_s), u"ag"_s);
    picture(u"attendee-picker"_s);
    EXPECT_FALSE(qml->item(u"attendeeResult0"_s)->isEnabled()) << "already an attendee";
    EXPECT_EQ(QmlSmoke::findItem(qml->item(u"attendeeResult0"_s), u"attendeeResultMark"_s)
                  ->property("glyph")
                  .toString(),
              u"check_circle"_s);
    ASSERT_TRUE(qml->item(u"attendeeResult1"_s)->isEnabled());
    // Space on the focused row chooses it, without the mouse.
    qml->item(u"attendeeResult1"_s)->forceActiveFocus();
    QTest::keyClick(qml->window(), Qt::Key_Space);
    // Choosing a person closes the sheet by itself, so the store is read after that.
    ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    ASSERT_EQ(RecorderStore::instance().load(r->id)->attendees.size(), 2u);
    EXPECT_EQ(RecorderStore::instance().load(r->id)->attendees[1].id, u"u2"_s);

    // A guest: the typed name trimmed, reached from the field by Tab and taken by Enter.
    ASSERT_TRUE(openPicker());
    // The text of the last search would otherwise offer the wrong guest at once.
    EXPECT_TRUE(qml->text(u"attendeeSearch"_s).isEmpty()) << "each opening starts afresh";
    type("  Tamu Vendor ");
    // Tab is pressed while the search is still waiting for its pause, so the guest row has to be
    // reachable before the directory has answered.
    QTest::keyClick(qml->window(), Qt::Key_Tab);
    ASSERT_TRUE(qml->item(u"attendeeGuest"_s)->hasActiveFocus());
    QTest::keyClick(qml->window(), Qt::Key_Return);
    ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    ASSERT_EQ(RecorderStore::instance().load(r->id)->attendees.size(), 3u);
    EXPECT_EQ(RecorderStore::instance().load(r->id)->attendees[2].name, u"Tamu Vendor"_s);
    // The source tells a guest typed by hand from one taken out of the suggestions, which is
    // marked "ai".
    EXPECT_EQ(RecorderStore::instance().load(r->id)->attendees[2].source, u"typed"_s);

    // Escape while a search still waits for its pause: nothing is asked afterwards.
    const int asked = directoryAsked();
    ASSERT_TRUE(openPicker());
    type("ci");
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    // Moves past the moment at which the search would have started, had closing not cancelled it.
    env.clock.advance(350ms);
    // Gives a request that was started after all the chance to go out, so that the count below
    // would show it.
    QCoreApplication::processEvents();
    EXPECT_EQ(directoryAsked(), asked);
    EXPECT_EQ(RecorderStore::instance().load(r->id)->attendees.size(), 3u);
}

// A failed directory search says so in the picker, still offers the guest, and "Coba lagi"
// searches the same text again.
TEST_F(RecorderViewTest, TheAttendeePickerShowsAFailedSearchAndRetriesIt)
{
    backend.onJson("GET", u"/recorder/directory"_s, 500, {{"error", "SQLException: timeout"}});
    const RecordingPtr r = seed();
    ASSERT_TRUE(load(u"/recorder/"_s + r->id));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"addAttendeeButton"_s) != nullptr; }));
    QObject *sheet = qml->find(u"attendeeSheet"_s);
    ASSERT_TRUE(QMetaObject::invokeMethod(qml->item(u"addAttendeeButton"_s), "clicked"));
    ASSERT_TRUE(qml->waitFor([&] {
        return sheet->property("opened").toBool() &&
               qml->item(u"attendeeSearch"_s)->hasActiveFocus();
    }));
    for (const char c : std::string_view("Agus"))
        QTest::keyClick(qml->window(), c);
    env.clock.advance(350ms);
    // The note exists from the start and is just hidden, so it can be fetched before the failure.
    QQuickItem *error = qml->item(u"attendeeError"_s);
    ASSERT_TRUE(qml->waitFor([&] { return error->isVisible(); }));
    EXPECT_EQ(QmlSmoke::findItem(error, u"errorNoteText"_s)->property("text").toString(),
              u"Direktori tidak dapat dimuat. Anda tetap bisa menambahkan nama tamu."_s);
    EXPECT_TRUE(qml->item(u"attendeeGuest"_s)->isVisible());
    // A failed search has to end the searching sign too, or the picker would seem to be busy for
    // good.
    EXPECT_FALSE(qml->item(u"attendeeSearching"_s)->isVisible());

    // The answer is replaced before the retry, so the same request now succeeds.
    backend.onJson("GET", u"/recorder/directory"_s, 200, core::Json::parse(R"({"users": [
        {"id": "u1", "name": "Agus Kusuma"}]})"));
    ASSERT_TRUE(qml->click(QmlSmoke::findItem(error, u"errorNoteRetry"_s)));
    env.clock.advance(350ms);
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"attendeeResult0"_s) != nullptr; }));
    // The earlier error goes away as soon as there are results.
    EXPECT_FALSE(error->isVisible());
    // One request failed and one was the retry; the text was not typed again, yet the second one
    // carries it.
    EXPECT_EQ(backend.count("GET", u"/recorder/directory"_s), 2);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"q"_s), u"Agus"_s);
}

// The AI's suggestions stand in three quarters of the window; the confirmation takes the chosen
// people in the order of the mentions, and Escape takes none.
TEST_F(RecorderViewTest, TheSuggestionReviewConfirmsTheChosenAndEscapeTakesNone)
{
    backend.onJson("POST", u"/recorder/attendees/suggest"_s, 200, core::Json::parse(R"({
        "suggestions": [
            {"mention": "Agus", "candidates": [{"id": "u1", "name": "Agus Kusuma", "score": 0.8}]},
            {"mention": "Budi", "candidates": [{"id": "u3", "name": "Budi S", "score": 0.5}]},
            {"mention": "Dedi"}]})"));
    const RecordingPtr r = seed();
    ASSERT_TRUE(load(u"/recorder/"_s + r->id));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"suggestAttendeesButton"_s) != nullptr; }));
    QObject *sheet = qml->find(u"attendeeSuggestionSheet"_s);
    ASSERT_TRUE(sheet);
    const auto openReview = [&] {
        return QMetaObject::invokeMethod(qml->item(u"suggestAttendeesButton"_s), "clicked") &&
               qml->waitFor([&] { return sheet->property("opened").toBool(); });
    };
    ASSERT_TRUE(openReview());
    EXPECT_NEAR(sheet->property("height").toReal(), 0.75 * 900, 1);
    // Just one choice is made in advance: Agus with a score of 0.8. Budi with 0.5 is shown but
    // left for the user to choose, and Dedi has nobody to choose.
    EXPECT_EQ(qml->text(u"suggestionConfirm"_s), u"Konfirmasi (1)"_s);
    QTest::keyClick(qml->window(), Qt::Key_Escape);
    ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    // The choice made in advance was dropped along with the sheet, so closing is not the same as
    // confirming.
    EXPECT_TRUE(RecorderStore::instance().load(r->id)->attendees.empty());

    ASSERT_TRUE(openReview());
    // Dedi, who has no candidate, as a guest.
    QQuickItem *dedi = nullptr;
    QQuickItem *list = qml->item(u"suggestionList"_s);
    ASSERT_TRUE(list);
    // The three guest chips carry the same object name, so the right one is found by its text, and
    // the search is repeated until the list has created its rows.
    ASSERT_TRUE(qml->waitFor([&] {
        QList<QQuickItem *> chips;
        // A lambda cannot call itself by a name declared with auto, so its type is written out. It
        // walks childItems() because the rows of a list view hang in the tree of visual items.
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *at) {
            if (at->objectName() == u"suggestionGuest"_s)
                chips.append(at);
            for (QQuickItem *child : at->childItems())
                collect(child);
        };
        collect(list);
        // Only the mention without candidates offers "Tambah sebagai tamu".
        for (QQuickItem *chip : chips)
            if (chip->property("text").toString() == u"Tambah sebagai tamu"_s)
                dedi = chip;
        return chips.size() == 3 && dedi != nullptr;
    }));
    ASSERT_TRUE(qml->click(dedi));
    // Agus is chosen in advance again after the second opening, so the guest makes two.
    EXPECT_EQ(qml->text(u"suggestionConfirm"_s), u"Konfirmasi (2)"_s);
    picture(u"attendee-suggestions"_s);
    ASSERT_TRUE(qml->click(qml->item(u"suggestionConfirm"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    const RecordingPtr saved = RecorderStore::instance().load(r->id);
    ASSERT_EQ(saved->attendees.size(), 2u);
    // The directory's person is stored with the id and the guest just by name; Budi, who was not
    // chosen, is missing between them.
    EXPECT_EQ(saved->attendees[0].id, u"u1"_s);
    EXPECT_EQ(saved->attendees[1].name, u"Dedi"_s);
    EXPECT_EQ(saved->attendees[1].source, u"ai"_s);
}

// The notes are a paragraph: Enter breaks the line and only "Simpan" takes them.
TEST_F(RecorderViewTest, TheNotesPromptBreaksLinesOnEnterAndSavesOnSimpan)
{
    const RecordingPtr r = seed();
    ASSERT_TRUE(load(u"/recorder/"_s + r->id));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"notesCard"_s) != nullptr; }));
    // The card lies on a tab that is not shown, so its signal is raised directly.
    ASSERT_TRUE(QMetaObject::invokeMethod(qml->item(u"notesCard"_s), "tapped"));
    QObject *prompt = qml->find(u"promptDialog"_s);
    ASSERT_TRUE(qml->waitFor([&] {
        return prompt->property("opened").toBool() && qml->item(u"promptArea"_s)->hasActiveFocus();
    }));
    EXPECT_EQ(qml->property(u"promptTitle"_s, "text").toString(), u"Catatan rapat"_s);
    QTest::keyClick(qml->window(), 'a');
    QTest::keyClick(qml->window(), Qt::Key_Return);
    QTest::keyClick(qml->window(), 'b');
    EXPECT_TRUE(prompt->property("visible").toBool()) << "Enter only breaks the line";
    EXPECT_EQ(qml->text(u"promptArea"_s), u"a\nb"_s);
    ASSERT_TRUE(qml->click(qml->item(u"promptOk"_s)));
    // The line break has to come through the store unchanged.
    EXPECT_TRUE(
        qml->waitFor([&] { return RecorderStore::instance().load(r->id)->notes == u"a\nb"_s; }));
}

// No name heard: the review says so, and its confirmation adds no one.
TEST_F(RecorderViewTest, TheSuggestionReviewWithoutNamesSaysSo)
{
    backend.onJson("POST", u"/recorder/attendees/suggest"_s, 200,
                   {{"suggestions", core::Json::array()}});
    const RecordingPtr r = seed();
    ASSERT_TRUE(load(u"/recorder/"_s + r->id));
    ASSERT_TRUE(qml->waitFor([&] { return qml->item(u"suggestAttendeesButton"_s) != nullptr; }));
    QObject *sheet = qml->find(u"attendeeSuggestionSheet"_s);
    ASSERT_TRUE(QMetaObject::invokeMethod(qml->item(u"suggestAttendeesButton"_s), "clicked"));
    ASSERT_TRUE(qml->waitFor([&] { return sheet->property("opened").toBool(); }));
    QQuickItem *empty = qml->item(u"suggestionEmpty"_s);
    // The null check comes first, as a missing item would crash the second half.
    ASSERT_TRUE(empty && empty->isVisible());
    EXPECT_EQ(QmlSmoke::findItem(empty, u"noteTitle"_s)->property("text").toString(),
              u"Tidak ada nama terdeteksi"_s);
    EXPECT_EQ(empty->property("message").toString(),
              u"Tambahkan peserta secara manual dari tab Info."_s);
    EXPECT_EQ(qml->text(u"suggestionConfirm"_s), u"Konfirmasi (0)"_s);
    ASSERT_TRUE(qml->click(qml->item(u"suggestionConfirm"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_TRUE(RecorderStore::instance().load(r->id)->attendees.empty());
}

using RecordingPage = RecorderViewTest;

// These tests run on the page's state object without a window. The card's line is made from the
// job each time it is read, so setting the job on the shared recording is enough and nothing has
// to be saved.
TEST_F(RecordingPage, ServerCardFollowsTheJob)
{
    const RecordingPtr r = seed();
    // Without segments and without a source there is no transcript to replace, so the card offers
    // to create one.
    r->segments.clear();
    r->transcriptSource.reset();
    RecordingDetailScreenState page;
    page.setRecordingId(r->id);
    EXPECT_EQ(page.serverCard()[u"text"_s],
              u"Buat transkrip berpembicara dari audio rekaman ini."_s);
    EXPECT_EQ(page.serverCard()[u"canStart"_s], true);

    QStringList toasts;
    QObject::connect(&page, &RecordingDetailScreenState::toast,
                     [&](const QString &t, bool) { toasts << t; });
    // The offer does not depend on the audio file; its absence is noticed when the job is to
    // start, and a toast is all that happens.
    page.startServerTranscription(false);
    EXPECT_EQ(toasts, QStringList{u"Audio rekaman tidak ada di ponsel ini."_s});

    const struct
    {
        const char *state;
        std::optional<qint64> eta;
        double progress;
        const char16_t *line;
    } cases[] = {
        {"queued", 0, 0, u"Dalam antrean server · ±0 dtk"},
        {"processing", 0, 0.996, u"Mentranskripsi & mengenali pembicara 100%"},
        {"processing", 120, 0.004, u"Mentranskripsi & mengenali pembicara 0% · ±2 mnt lagi"},
        {"waitingNetwork", std::nullopt, 0, u"Menunggu koneksi internet"},
        {"uploading", std::nullopt, 0, u"Mengunggah audio · 0/0 segmen"},
        {"failed", std::nullopt, 0, u"Transkripsi gagal: coba lagi nanti."},
    };
    for (const auto &c : cases) {
        ServerTranscript job;
        job.state = QString::fromLatin1(c.state);
        job.etaSeconds = c.eta;
        job.progress = c.progress;
        r->server = job;
        EXPECT_EQ(page.serverCard()[u"line"_s].toString(), QString::fromUtf16(c.line)) << c.state;
    }
    // The last case of the loop left the job failed, so the flag is read for that one.
    EXPECT_EQ(page.serverCard()[u"failed"_s], true);
}

// A transcript made by hand would be lost to a new one, so starting needs an answer first.
// Recognizing the speakers again works on audio the server already has.
TEST_F(RecordingPage, ReplacingATranscriptAsksFirstAndRediarizingKeepsTheSegments)
{
    const RecordingPtr r = seed();
    r->transcriptSource = u"manual"_s;
    ASSERT_TRUE(writeAudio(*r));
    RecordingDetailScreenState page;
    page.setRecordingId(r->id);
    int asked = 0;
    QObject::connect(&page, &RecordingDetailScreenState::confirmReplaceRequested, [&] { ++asked; });
    // This time the audio file exists, so the start gets as far as the question.
    page.startServerTranscription(false);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(r->server) << "nothing starts before the answer";
    page.confirmServerTranscription();
    ASSERT_TRUE(r->server);
    // The runner took the job at once: the whole audio file went first.
    ASSERT_FALSE(gateway->calls.isEmpty());
    EXPECT_EQ(gateway->calls.first(), u"upload 0 audio/mp4"_s);
    // The recording had no segments for sending; the start made one for the whole file, with the
    // file's size of 9 bytes.
    EXPECT_EQ(r->audioSegments.size(), 1u);
    EXPECT_EQ(r->audioSegments[0].bytes, 9);

    // The job is set to its end by hand, so that the next request meets a finished job with its
    // audio sent.
    r->audioSegments[0].uploaded = true;
    r->server->state = u"done"_s;
    page.rediarize(3);
    EXPECT_EQ(r->server->numSpeakers, 3);
    EXPECT_TRUE(r->audioSegments[0].uploaded) << "the sent audio is not sent again";
}

// Goes through the edits that touch more than the field they change: naming a speaker adds an
// attendee, a new title drops the finished document, and an empty text deletes a line or a marker.
TEST_F(RecordingPage, SpeakersMarkersAndStaleDocuments)
{
    const RecordingPtr r = seed();
    // Placed at 1000 ms, exactly where the second line begins, to test the order of two rows with
    // the same time.
    r->markers = {{1000, u"Mulai rapat"_s}};
    r->docxUrl = u"/v1/x.docx"_s;
    RecordingDetailScreenState page;
    page.setRecordingId(r->id);
    const QVariantList rows = page.rows();
    // Two transcript lines and one marker.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].toMap()[u"kind"_s], u"marker"_s) << "a marker at a line's start comes first";

    // The last argument also enters the name as an attendee, after trimming.
    page.renameSpeaker(u"S2"_s, u"  Budi  "_s, true);
    page.renameSpeaker(u"S1"_s, u"budi"_s, true);
    EXPECT_EQ(r->speakers[1].name, u"Budi"_s);
    // A name given by the user is no longer automatic, which protects it from being replaced by a
    // later server result.
    EXPECT_FALSE(r->speakers[1].autoNamed);
    EXPECT_EQ(r->attendees.size(), 1u) << "the same name in another case is not added twice";

    // Neither line contains the word; both are found by the name of their speaker, in either
    // letter case.
    page.setQuery(u"budi"_s);
    EXPECT_EQ(page.matchLine(), u"2 kalimat cocok · ketuk untuk memutar"_s);
    page.setQuery({});

    page.editTitle(u"Rapat baru"_s);
    EXPECT_FALSE(r->docxUrl) << "a document of the old title is stale";
    page.editSegment(0, u"   "_s);
    EXPECT_EQ(r->segments.size(), 1u);
    page.editMarker(0, u""_s);
    EXPECT_TRUE(r->markers.empty());
}

// Follows the search from the first letter to the chosen people, with the clock moved by hand to
// the edges of the pause.
TEST_F(RecordingPage, AttendeesFromTheDirectoryAndGuests)
{
    backend.onJson("GET", u"/recorder/directory"_s, 200, core::Json::parse(R"({"users": [
        {"id": "u1", "name": "Agus Kusuma", "email": "agus@x", "position": "Kepala Keuangan",
         "username": "agus", "source": "hris"}]})"));
    const RecordingPtr r = seed();
    RecordingDetailScreenState page;
    page.setRecordingId(r->id);
    QVariantList rows;
    QObject::connect(&page, &RecordingDetailScreenState::directoryResults,
                     [&](const QVariantList &list, const QString &) { rows = list; });
    QList<bool> searching;
    QObject::connect(&page, &RecordingDetailScreenState::directorySearching,
                     [&](bool on) { searching.append(on); });
    // The texts are given as typing would give them, one after the other; a text that is too short
    // answers at once that nothing is being searched.
    page.searchDirectory(u"a"_s);
    env.clock.advance(350ms);
    EXPECT_EQ(backend.count("GET", u"/recorder/directory"_s), 0) << "one letter asks nothing";
    // Typing goes on: one search once typing pauses for 350 ms, for the text typed by then.
    page.searchDirectory(u"ag"_s);
    env.clock.advance(200ms);
    page.searchDirectory(u"agus"_s);
    // 549 ms have passed since "ag" but just 349 ms since "agus", so each new text must start the
    // pause over.
    env.clock.advance(349ms);
    EXPECT_EQ(backend.count("GET", u"/recorder/directory"_s), 0)
        << "nothing asked before the pause";
    env.clock.advance(1ms);
    ASSERT_TRUE(waitFor([&] { return !rows.isEmpty(); }));
    EXPECT_EQ(backend.count("GET", u"/recorder/directory"_s), 1);
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"q"_s), u"agus"_s);
    // The first false comes from the single letter. Two longer texts gave a single true, as just
    // one search ran, and the last false came with its answer.
    EXPECT_EQ(searching, (QList<bool>{false, true, false}));
    // The position, the user name with an "@" and the address, joined in this order.
    EXPECT_EQ(rows[0].toMap()[u"subtitle"_s], u"Kepala Keuangan · @agus · agus@x"_s);
    page.addDirectoryAttendee(0);
    // The second call names the same person and adds nothing; the guest below is recognized again
    // in spite of other letter case.
    page.addDirectoryAttendee(0);
    page.addGuest(u" Tamu Vendor "_s);
    page.addGuest(u"tamu vendor"_s);
    ASSERT_EQ(r->attendees.size(), 2u);
    EXPECT_EQ(r->attendees[0].directory, u"hris"_s);
    EXPECT_EQ(r->attendees[1].source, u"typed"_s);
    // Emptied so that the wait below ends with the new answer and not with the old rows.
    rows.clear();
    page.searchDirectory(u"agus"_s);
    env.clock.advance(350ms);
    ASSERT_TRUE(waitFor([&] { return !rows.isEmpty(); }));
    // The person now counts as present, which the picker uses to check the row and put it out of
    // reach.
    EXPECT_EQ(rows[0].toMap()[u"present"_s], true);
}

TEST_F(RecordingPage, AFailedDirectorySearchSaysSoAndKeepsTheEarlierPeople)
{
    backend.onJson("GET", u"/recorder/directory"_s, 200, core::Json::parse(R"({"users": [
        {"id": "u1", "name": "Agus Kusuma", "email": "agus@x"}]})"));
    const RecordingPtr r = seed();
    RecordingDetailScreenState page;
    page.setRecordingId(r->id);
    QVariantList rows;
    QString error;
    // Answers are counted, because the rows stay the same after the failure and could not show
    // that the second answer has come.
    int answers = 0;
    QObject::connect(&page, &RecordingDetailScreenState::directoryResults,
                     [&](const QVariantList &list, const QString &text) {
                         rows = list;
                         error = text;
                         ++answers;
                     });
    page.searchDirectory(u"agus"_s);
    env.clock.advance(350ms);
    ASSERT_TRUE(waitFor([&] { return answers == 1; }));
    ASSERT_EQ(rows.size(), 1);

    // The search fails with a technical text nobody should read.
    backend.onJson("GET", u"/recorder/directory"_s, 500,
                   {{"error", "NullPointerException in DirectoryService"}});
    page.searchDirectory(u"agus k"_s);
    env.clock.advance(350ms);
    ASSERT_TRUE(waitFor([&] { return answers == 2; }));
    EXPECT_EQ(error, u"Direktori tidak dapat dimuat. Anda tetap bisa menambahkan nama tamu."_s);
    ASSERT_EQ(rows.size(), 1) << "the people found before stay listed";
    EXPECT_EQ(rows[0].toMap()[u"name"_s], u"Agus Kusuma"_s);
    // The index still refers to the people found before, so someone listed next to the error can
    // be added.
    page.addDirectoryAttendee(0);
    ASSERT_EQ(r->attendees.size(), 1u);
    EXPECT_EQ(r->attendees[0].name, u"Agus Kusuma"_s);
}

} // namespace
} // namespace velto::recorder::test
