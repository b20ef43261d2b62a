#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace velto::core {

// What the user is told after a choice on an offered file; bad: a failure.
struct OfferToast
{
    QString text;
    bool bad = false;
    friend bool operator==(const OfferToast &, const OfferToast &) = default;
};

// The toast when no program opens an offered file.
[[nodiscard]] QString noAppToOpenText();

// A downloaded file offered to the user with the two rows "Buka" and "Bagikan / simpan". The
// one copy behind every open-or-share sheet: the screen keeps one, offers each file it fetched
// and forwards the sheet's choice. A choice ends the offer; an offer whose file the offer owns
// removes that file when it is dismissed or replaced, so a private download left without a
// choice is not kept.
class OpenOrShare final
{
public:
    enum class Ownership { Keep, RemoveUnused };

    explicit OpenOrShare(Ownership ownership = Ownership::Keep) : m_ownership(ownership) {}

    // Offers path (its type, and a subject for the share); an earlier open offer is dropped.
    void offer(const QString &path, const QString &mime = {}, const QString &subject = {});
    [[nodiscard]] bool isOffered() const { return !m_path.isEmpty(); }
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] QString mime() const { return m_mime; }
    // The sheet's title: the file's own name.
    [[nodiscard]] QString title() const;

    // "Buka": the system's program for the file. A file that would run a program is never
    // started: its folder is shown and the toast says why; noApp is told when nothing opened it.
    // Nothing when no file is offered or it opened quietly.
    std::optional<OfferToast> open(const QString &noApp = noAppToOpenText());
    // "Bagikan / simpan": the desktop has no share sheet, so the file's folder opens, from where
    // it is saved or sent. False when nothing is offered or the folder could not be shown.
    bool share();
    // The sheet closed without a choice.
    void dismiss();

private:
    void drop();

    Ownership m_ownership;
    QString m_path;
    QString m_mime;
    QString m_subject;
};

// Opens a file straight away, as "Buka" on an offer of it does.
std::optional<OfferToast> openOffered(const QString &path,
                                      const QString &noApp = noAppToOpenText());

// A file chosen for an upload: its local path and the name it is sent under.
struct PickedFile
{
    QString path;
    QString name;
};

// The upload rows' pickers: "camera" and "gallery" give one photo scaled to at most maxWidth
// at quality (a JPEG in the private temporary folder), "file" (or any other source) one file of
// the extensions, offered under label, sent as it is. Nothing when the user cancelled. Throws
// PickerUnavailableError for a source this computer lacks, as the picker does.
QCoro::Task<std::optional<PickedFile>>
pickOneFile(QString source, QString label, QStringList extensions, int maxWidth, int quality);

} // namespace velto::core
