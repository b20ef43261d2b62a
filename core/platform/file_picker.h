#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velto::core {

// One group of file types offered in the picker: a label and its extensions without dots
// ({"PDF", {"pdf"}}).
struct FileFilter
{
    QString label;
    QStringList extensions;
    friend bool operator==(const FileFilter &, const FileFilter &) = default;
};

struct FilePickRequest
{
    QString title;                   // empty: "Pilih berkas"
    std::vector<FileFilter> filters; // empty: any file
    bool multiple = false;
};

enum class ImageSource { Gallery, Camera };

struct ImagePickRequest
{
    ImageSource source = ImageSource::Gallery;
    int maxWidth = 0;  // 0: no limit
    int maxHeight = 0; // 0: no limit
    int quality = 90;  // JPEG quality, 1 to 100
};

// The picker cannot serve the request at all (no camera on this computer, no window to show a
// dialog in). message() is the text a screen can show as it is.
class PickerUnavailableError : public std::runtime_error
{
public:
    explicit PickerUnavailableError(const QString &message);
    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }

    static QString cameraText();
};

// The system's file picker and, on top of it, the image picker: the gallery is a file-open
// dialog for image files; the chosen picture is shrunk and re-encoded as JPEG into a private
// temporary file of its own.
class FilePicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The local paths of the chosen files (one at most unless request.multiple); empty when the
    // user cancelled.
    virtual QCoro::Task<QStringList> pickFiles(FilePickRequest request) = 0;
    // The local path of a chosen folder; nothing when the user cancelled. title empty: "Pilih
    // folder". A picker without a folder dialog throws PickerUnavailableError.
    virtual QCoro::Task<std::optional<QString>> pickFolder(QString title);

    // One picture as a JPEG file in the private temporary folder, at most maxWidth × maxHeight
    // and never enlarged; nothing when the user cancelled. The camera source takes the photo
    // with the computer's camera (Camera). Throws PickerUnavailableError for a source this
    // computer lacks and UnsupportedImageError when the chosen file is no image.
    QCoro::Task<std::optional<QString>> pickImage(ImagePickRequest request);
    // Several pictures from the gallery in one pick, each as pickImage() makes it; at most limit
    // of them (the first ones chosen), every one chosen when limit is 0 or less. Empty when the
    // user cancelled.
    QCoro::Task<QStringList> pickImages(ImagePickRequest request, int limit);
    // A video recorded with the computer's camera, as a file in the private temporary folder,
    // stopped by itself after maxSeconds; nothing when the user left without one. Throws
    // PickerUnavailableError without a camera.
    QCoro::Task<std::optional<QString>> recordVideo(int maxSeconds);

    // The extensions the gallery offers.
    [[nodiscard]] static QStringList imageExtensions();

    // The system's picker: the desktop portal's file chooser when one answers on the session bus,
    // otherwise a file dialog of the program's own in its main window.
    static std::unique_ptr<FilePicker> createSystem();
    // The process picker, the system's unless a test installed another.
    static FilePicker &instance();
    // Replaces the process picker (tests); nullptr restores the system's.
    static void setInstance(FilePicker *picker);

    // The picture at path as a JPEG of its own, shrunk into the request's box (a picker of
    // photos and videos together shrinks the photos it was given).
    static QCoro::Task<std::optional<QString>> shrinkImage(QString path, ImagePickRequest request);
};

// Test double: records the requests and answers with the queued results in order (an empty
// answer when none is queued, as a cancelled dialog).
class FakeFilePicker final : public FilePicker
{
    Q_OBJECT
public:
    using FilePicker::FilePicker;
    QCoro::Task<QStringList> pickFiles(FilePickRequest request) override;
    QCoro::Task<std::optional<QString>> pickFolder(QString title) override;

    std::vector<FilePickRequest> requests;
    std::vector<QStringList> answers;
    // The titles of the folder picks, and their answers in order (none queued: cancelled).
    std::vector<QString> folderRequests;
    std::vector<std::optional<QString>> folderAnswers;
};

} // namespace velto::core
