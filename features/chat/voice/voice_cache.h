#pragma once

#include <QCoroTask>
#include <QString>

namespace velto::core {
class VovOda;
}

namespace velto::chat {

// Voice notes on this device: one file per voice attachment in the private folder's "voice"
// folder, downloaded once and shared by every bubble of the same note, also in later runs; and
// the rules for which local recording a bubble may play.
class VoiceCache final
{
public:
    VoiceCache() = delete;

    // The cache file of an attachment: unsafe characters of the id become "_".
    [[nodiscard]] static QString pathFor(const QString &attachmentId);
    // The cached file, downloaded first when missing or empty. Requests for one attachment that
    // overlap share one download. Fails with the client's error, or "Berkas suara kosong." when
    // the server sent nothing.
    [[nodiscard]] static QCoro::Task<QString> fileFor(core::VovOda &client, QString attachmentId);
    // A recording of this program ("rec_…" in the private folder) that was sent as
    // attachmentId becomes that attachment's cache file, so that it plays without a download
    // and no loose copy stays behind.
    static void adoptRecording(const QString &path, const QString &attachmentId);
    // The local file a bubble may play: only the signed-in user's own message, and only a
    // recording or cache file of this program that still exists. Anything else, empty: the
    // message's metadata is written by its sender and could name any file.
    [[nodiscard]] static QString trustedLocalPath(const QString &path, bool mine);
    // Whether path names a recording of this program (not checking that it exists).
    [[nodiscard]] static bool isRecording(const QString &path);
};

} // namespace velto::chat
