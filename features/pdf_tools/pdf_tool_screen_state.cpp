/*
 * Keeps the state behind a PDF tool screen: the chosen tool, its files and options, the server
 * capabilities and the outputs. The view reads it as variant maps and lists, and changes it
 * through methods that end in a signal. start or startWith comes first, since it sets the tool and
 * the matching defaults. While m_busy is set the file list refuses edits, and run results arrive
 * as rows that can be opened, shared, saved or passed to another tool. Coroutines hold a QPointer
 * to the screen and test it after a wait before touching members.
 */
#include "features/pdf_tools/pdf_tool_screen_state.h"

#include "core/async.h"
#include "core/json_variant.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "features/editor/editor_drive.h"
#include "features/editor/editor_keep_copies.h"
#include "features/pdf_tools/pdf_tool_options.h"

#include <QColor>
#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

using core::Json;
using editor::EditorSource;

namespace {

Q_LOGGING_CATEGORY(lcPdfTools, "velto.pdf_tools")

bool toolTakesOnlyPictures(const PdfTool &tool)
{
    // One extension outside this list is enough to rule the gallery out, because it offers
    // pictures only.
    static const QStringList pictures{u"jpg"_s, u"jpeg"_s, u"png"_s, u"webp"_s};
    for (const QString &ext : tool.exts) {
        if (!pictures.contains(ext))
            return false;
    }
    // A tool without extensions would pass the loop untested, so it is excluded here.
    return !tool.exts.isEmpty();
}

// Shared by tool() and chainTools, so both give the view the same keys. The colour number is read
// with its alpha.
QVariantMap toolRow(const PdfTool &tool)
{
    return {{u"id"_s, tool.id},
            {u"title"_s, tool.title},
            {u"subtitle"_s, tool.subtitle},
            {u"icon"_s, tool.icon},
            {u"color"_s, QColor::fromRgba(tool.color)}};
}

// Where the desktop can neither open nor show the results, the toast says what failed and the
// person picks a folder for copies of them, so that the work is not left in a temporary folder.
QCoro::Task<> keepCopies(QPointer<PdfToolScreenState> self,
                         std::vector<std::pair<QString, QString>> files, QString failed)
{
    // The screen must exist when this is called: the body starts at once, and both callers test
    // self just before.
    Q_EMIT self->toast(failed + u" Pilih folder untuk menyimpan salinannya."_s, true);
    const std::optional<editor::KeptCopies> kept =
        co_await editor::keepCopiesInPickedFolder(std::move(files));
    // No value means that there is nothing to report.
    if (self && kept)
        Q_EMIT self->toast(kept->text, kept->bad);
}

// The files' folder is shown; where it cannot be, copies are kept in a folder the person picks.
QCoro::Task<> shareTelling(QPointer<PdfToolScreenState> self,
                           std::vector<std::pair<QString, QString>> files, QString subject)
{
    QStringList paths;
    // The paths are copied out because the full pairs are still needed if copies have to be kept.
    for (const auto &file : files)
        paths << file.first;
    const core::AppFiles::Told told =
        co_await core::AppFiles::shareTold(std::move(paths), QStringList(), std::move(subject));
    // An empty note means there is nothing to tell the person.
    if (!self || told.note.isEmpty())
        co_return;
    if (told.failed())
        co_await keepCopies(self, std::move(files),
                            u"Folder hasil tidak bisa ditampilkan di desktop ini."_s);
    else
        Q_EMIT self->toast(told.note, false);
}

QCoro::Task<> openTelling(QPointer<PdfToolScreenState> self, QString path, QString name)
{
    const bool opened = co_await core::AppFiles::open(path, name);
    if (!self || opened)
        co_return;
    std::vector<std::pair<QString, QString>> files;
    files.emplace_back(path, name);
    co_await keepCopies(self, std::move(files),
                        u"Desktop ini tidak punya program untuk membuka "_s + name + u'.');
}

} // namespace

// Used for the canOpen flag of a row and again in openOutput, so the button and the action follow
// the same list.
bool pdfToolOutputOpens(const QString &name)
{
    static const QStringList kinds{u"pdf"_s, u"docx"_s, u"xlsx"_s, u"pptx"_s,
                                   u"txt"_s, u"jpg"_s,  u"zip"_s};
    return kinds.contains(core::AppFiles::extension(name));
}

PdfToolScreenState::PdfToolScreenState(QObject *parent) : QObject(parent) {}

PdfToolScreenState::~PdfToolScreenState()
{
    m_alive = false;
}

// An unknown id changes nothing, and entries that cannot be read as a source are left out without
// a message.
void PdfToolScreenState::start(const QString &toolId, const QVariantList &files)
{
    const PdfTool *tool = pdfToolById(toolId);
    if (!tool)
        return;
    std::vector<EditorSource> sources;
    for (const QVariant &file : files) {
        if (auto source = EditorSource::fromVariant(file))
            sources.push_back(std::move(*source));
    }
    startWith(*tool, std::move(sources));
}

// All three members are set before the first signal, so a listener that reads options on
// toolChanged already gets those of the new tool.
void PdfToolScreenState::startWith(const PdfTool &tool, std::vector<EditorSource> files)
{
    m_tool = tool;
    m_files = std::move(files);
    m_options = defaultPdfToolOptions(tool.id);
    Q_EMIT toolChanged();
    Q_EMIT filesChanged();
    Q_EMIT optionsChanged();
    Q_EMIT stateChanged();
    // Tools without a server operation have nothing to look up.
    if (!tool.op.isEmpty())
        loadCaps();
}

// Runs beside the screen: until the answer is in, m_caps stays empty and serverAvailable assumes
// the best.
QCoro::Task<> PdfToolScreenState::loadCaps()
{
    QPointer<PdfToolScreenState> self(this);
    const PdfToolCaps caps = co_await PdfToolsApi::instance().caps();
    if (!self)
        co_return;
    m_caps = caps;
    Q_EMIT capsChanged();
    Q_EMIT stateChanged();
}

void PdfToolScreenState::setCapsForTest(const PdfToolCaps &caps)
{
    m_caps = caps;
    Q_EMIT capsChanged();
    Q_EMIT stateChanged();
}

// Adds to the basic row what the file area needs: which pickers to offer, whether several files
// fit and how many are required.
QVariantMap PdfToolScreenState::tool() const
{
    if (!m_tool)
        return {};
    QVariantMap map = toolRow(*m_tool);
    map.insert(u"multi"_s, m_tool->multi);
    map.insert(u"pdf"_s, m_tool->exts.contains(u"pdf"_s));
    map.insert(u"gallery"_s, toolTakesOnlyPictures(*m_tool));
    // The same rule as request.multiple in addFromDevice: only a Screen tool that is not multi is
    // limited in this way.
    map.insert(u"canAdd"_s, m_tool->multi || m_tool->kind != PdfToolKind::Screen);
    map.insert(u"minFiles"_s, m_tool->minFiles);
    map.insert(u"exts"_s, m_tool->exts);
    return map;
}

// Unknown capabilities count as available, so the run button is not blocked while they load; only
// a definite answer can turn it off.
bool PdfToolScreenState::serverAvailable() const
{
    if (!m_tool || m_tool->op.isEmpty() || !m_caps)
        return true;
    return m_caps->has(m_tool->op);
}

QVariantList PdfToolScreenState::files() const
{
    QVariantList rows;
    for (const EditorSource &file : m_files)
        rows << QVariantMap{{u"name"_s, file.name},
                            {u"drive"_s, file.driveFile.has_value()},
                            {u"pdf"_s, file.name.toLower().endsWith(u".pdf"_s)}};
    return rows;
}

// The count appears only where each file is a run of its own: three files give the title followed
// by "(3 berkas)". A multi tool handles them in one run and shows the title alone.
QString PdfToolScreenState::runLabel() const
{
    if (!m_tool)
        return {};
    const auto n = m_files.size();
    if (n >= 2 && !m_tool->multi && m_tool->kind != PdfToolKind::Screen)
        return m_tool->title + u" ("_s + QString::number(n) + u" berkas)"_s;
    return m_tool->title;
}

// The minimum number of files is not part of this test. With one file for a tool that needs two,
// the button works and run() answers with a toast.
bool PdfToolScreenState::runEnabled() const
{
    return !m_busy && serverAvailable() && !m_files.empty();
}

QVariantList PdfToolScreenState::outputs() const
{
    QVariantList rows;
    for (const Output &out : m_outputs) {
        QVariantMap row{{u"label"_s, out.label},
                        {u"name"_s, out.name},
                        {u"ok"_s, !out.error.has_value()},
                        {u"error"_s, out.error.value_or(QString())},
                        {u"saved"_s, out.saved}};
        // Failed rows lack these keys, as they have neither meta nor a file to describe.
        if (!out.error) {
            row.insert(u"summary"_s, describePdfToolMeta(m_tool ? m_tool->id : QString(), out.meta,
                                                         out.inputSize, out.size));
            // The meta of a successful output has to be an object, since value() throws on other
            // kinds. A preview that is not text is shown as empty.
            const Json preview = out.meta.value("preview", Json());
            row.insert(u"preview"_s, preview.is_string()
                                         ? QString::fromStdString(preview.get<std::string>())
                                         : QString());
            row.insert(u"canOpen"_s, pdfToolOutputOpens(out.name));
            row.insert(u"canChain"_s, out.name.toLower().endsWith(u".pdf"_s));
        }
        rows << row;
    }
    return rows;
}

// Counts files, not rows: two results and one error card give 2 and therefore true.
bool PdfToolScreenState::severalResults() const
{
    int n = 0;
    for (const Output &out : m_outputs)
        n += out.path.has_value() ? 1 : 0;
    return n >= 2;
}

QVariantMap PdfToolScreenState::options() const
{
    return core::toVariant(m_options).toMap();
}

QString PdfToolScreenState::watermarkImageName() const
{
    return m_watermarkImage ? m_watermarkImage->name : QString();
}

// The stored value decides how the new one is converted. A rotation of 45 set to 59.6 becomes the
// integer 60, while an opacity of 0.18 set to 1 stays the real 1.0. A key that does not exist yet
// reads as null and ends up as text.
void PdfToolScreenState::setOption(const QString &key, const QVariant &value)
{
    const std::string k = key.toStdString();
    const Json current = m_options.value(k, Json());
    // A value keeps the kind of the key: whole numbers stay integers, reals stay reals.
    if (current.is_number_integer())
        m_options[k] = static_cast<qint64>(std::llround(value.toDouble()));
    else if (current.is_number_float())
        m_options[k] = value.toDouble();
    else if (current.is_boolean())
        m_options[k] = value.toBool();
    else
        m_options[k] = value.toString().toStdString();
    Q_EMIT optionsChanged();
}

// Unlike setOption, the caller names the kind here. Numeric text such as " 12 " is trimmed and
// stored as 12; for "12a" or an empty field the old value stays and no signal is sent.
void PdfToolScreenState::setTextOption(const QString &key, const QString &text, bool numeric)
{
    if (numeric) {
        bool ok = false;
        const qint64 number = text.trimmed().toLongLong(&ok);
        if (!ok)
            return;
        m_options[key.toStdString()] = number;
    } else {
        m_options[key.toStdString()] = text.toStdString();
    }
    Q_EMIT optionsChanged();
}

void PdfToolScreenState::setSlotOption(const QString &part, const QString &slot,
                                       const QString &text)
{
    // operator[] creates a missing part as null, which the next test turns into an object. The
    // reference points into m_options, so the slot is written in place.
    Json &map = m_options[part.toStdString()];
    if (!map.is_object())
        map = Json::object();
    map[slot.toStdString()] = text.toStdString();
    Q_EMIT optionsChanged();
}

// Busy is tested when the picker is opened; the task then reports its own errors as toasts.
void PdfToolScreenState::pickFromDevice()
{
    if (!m_busy)
        addFromDevice();
}

void PdfToolScreenState::pickFromGallery()
{
    if (!m_busy)
        addFromGallery();
}

void PdfToolScreenState::addSource(const QVariant &source)
{
    auto file = EditorSource::fromVariant(source);
    if (m_busy || !file)
        return;
    m_files.push_back(std::move(*file));
    Q_EMIT filesChanged();
    Q_EMIT stateChanged();
}

// Needs a chosen tool, because its extensions become the filter. The picked files are appended, so
// earlier ones keep their place.
QCoro::Task<> PdfToolScreenState::addFromDevice()
{
    QPointer<PdfToolScreenState> self(this);
    core::FilePickRequest request;
    request.filters.push_back(
        {m_tool->exts.contains(u"pdf"_s) ? u"PDF"_s : u"Berkas"_s, m_tool->exts});
    request.multiple = m_tool->multi || m_tool->kind != PdfToolKind::Screen;
    try {
        const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
        if (!self)
            co_return;
        for (const QString &path : paths)
            m_files.push_back({path, core::AppFiles::basename(path), std::nullopt});
        Q_EMIT filesChanged();
        Q_EMIT stateChanged();
    } catch (const std::exception &e) {
        // The object may be gone by the time the picker fails, and then nobody is left to tell.
        if (self)
            Q_EMIT toast(editor::editorError(e, u"Berkas tidak dapat dibuka."_s), true);
    }
}

QCoro::Task<> PdfToolScreenState::addFromGallery()
{
    QPointer<PdfToolScreenState> self(this);
    core::ImagePickRequest request;
    request.quality = 95;
    try {
        const QStringList paths = co_await core::FilePicker::instance().pickImages(request, 100);
        if (!self)
            co_return;
        // Takes what follows the last backslash and then the last slash, so both kinds of path
        // work: "C:\a\b.jpg" gives "b.jpg" and "/tmp/y.png" gives "y.png".
        for (const QString &path : paths)
            m_files.push_back({path, path.section(u'\\', -1).section(u'/', -1), std::nullopt});
        Q_EMIT filesChanged();
        Q_EMIT stateChanged();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e, u"Berkas tidak dapat dibuka."_s), true);
    }
}

// An index that no longer fits the list is ignored, as is a removal during a run.
void PdfToolScreenState::removeFile(int index)
{
    if (m_busy || index < 0 || index >= static_cast<int>(m_files.size()))
        return;
    m_files.erase(m_files.begin() + index);
    Q_EMIT filesChanged();
    Q_EMIT stateChanged();
}

// The target is a gap between rows, counted before the move, so it may equal the number of files,
// meaning the end.
void PdfToolScreenState::moveFile(int from, int to)
{
    const int n = static_cast<int>(m_files.size());
    if (m_busy || from < 0 || from >= n || to < 0 || to > n)
        return;
    // Taking the row out shifts later gaps down by one. With A, B, C, moving 0 to 3 inserts at 2
    // and gives B, C, A; moving 2 to 0 needs no correction and gives C, A, B.
    const int target = from < to ? to - 1 : to;
    EditorSource moved = m_files[static_cast<std::size_t>(from)];
    m_files.erase(m_files.begin() + from);
    m_files.insert(m_files.begin() + target, std::move(moved));
    // The number of files is the same, so the run label and button need no stateChanged.
    Q_EMIT filesChanged();
}

void PdfToolScreenState::pickWatermarkImage()
{
    chooseWatermark();
}

QCoro::Task<> PdfToolScreenState::chooseWatermark()
{
    QPointer<PdfToolScreenState> self(this);
    core::FilePickRequest request;
    request.filters.push_back({u"Gambar"_s, {u"png"_s, u"jpg"_s, u"jpeg"_s}});
    try {
        const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
        // Closing the picker without a choice keeps the picture chosen before.
        if (!self || paths.isEmpty())
            co_return;
        m_watermarkImage =
            EditorSource{paths.front(), core::AppFiles::basename(paths.front()), std::nullopt};
        // The picture is stored beside m_options, but the view learns of it through the same
        // signal.
        Q_EMIT optionsChanged();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(editor::editorError(e, u"Berkas tidak dapat dibuka."_s), true);
    }
}

// The path and name are copied into the task when it is created, so a new run that clears
// m_outputs does not disturb it.
void PdfToolScreenState::openOutput(int index)
{
    if (index < 0 || index >= static_cast<int>(m_outputs.size()))
        return;
    const Output &out = m_outputs[static_cast<std::size_t>(index)];
    if (out.path && pdfToolOutputOpens(out.name))
        core::detach(openTelling(QPointer<PdfToolScreenState>(this), *out.path, out.name),
                     lcPdfTools(), "output open");
}

void PdfToolScreenState::shareOutput(int index)
{
    if (index < 0 || index >= static_cast<int>(m_outputs.size()))
        return;
    const Output &out = m_outputs[static_cast<std::size_t>(index)];
    // Error cards have no path and so nothing to share.
    if (!out.path)
        return;
    std::vector<std::pair<QString, QString>> files;
    files.emplace_back(*out.path, out.name);
    core::detach(shareTelling(QPointer<PdfToolScreenState>(this), std::move(files), out.name),
                 lcPdfTools(), "output share");
}

void PdfToolScreenState::shareAll()
{
    std::vector<std::pair<QString, QString>> files;
    for (const Output &out : m_outputs) {
        if (out.path)
            files.emplace_back(*out.path, out.name);
    }
    // The title of the tool serves as the subject, and with error cards alone nothing is started.
    if (!files.empty() && m_tool)
        core::detach(
            shareTelling(QPointer<PdfToolScreenState>(this), std::move(files), m_tool->title),
            lcPdfTools(), "outputs share");
}

// The result of saveOne matters to no one here; it shows its own toasts.
void PdfToolScreenState::saveOutput(int index)
{
    saveOne(index);
}

void PdfToolScreenState::saveAll()
{
    saveEvery();
}

void PdfToolScreenState::answerFolder(const QString &folderId)
{
    Q_EMIT folderAnswered(folderId);
}

// Stores one output in the drive and marks its row. Returns true only when a file was stored; a
// bad index, a row without a file, one already saved and an error all give false.
QCoro::Task<bool> PdfToolScreenState::saveOne(int index)
{
    if (index < 0 || index >= static_cast<int>(m_outputs.size()))
        co_return false;
    // A copy, not a reference, because the list can change while the person picks a folder and the
    // upload runs.
    const Output out = m_outputs[static_cast<std::size_t>(index)];
    if (!out.path || out.saved)
        co_return false;
    QPointer<PdfToolScreenState> self(this);
    const editor::FolderAsk ask = editor::folderAskOf(this);
    try {
        const auto stored = co_await editor::saveToDrive(*out.path, out.name, out.source, ask);
        // Nothing stored and no exception means there is neither a success nor an error to
        // announce.
        if (!self || !stored)
            co_return false;
        Q_EMIT toast(u"Tersimpan di VelDrive: "_s + out.name, false);
        // A new run may have replaced the list during the wait. Comparing the path as well as the
        // index keeps a different output in the same position from being marked as saved.
        if (index < static_cast<int>(m_outputs.size()) &&
            m_outputs[static_cast<std::size_t>(index)].path == out.path) {
            m_outputs[static_cast<std::size_t>(index)].saved = true;
            Q_EMIT outputsChanged();
        }
        co_return true;
    } catch (...) {
        if (self)
            Q_EMIT toast(editor::saveToDriveError(std::current_exception()), true);
    }
    co_return false;
}

// Saves one after another, so that questions about the folder do not overlap. The loop ignores
// failures, so one bad file does not hold back the rest.
QCoro::Task<> PdfToolScreenState::saveEvery()
{
    QPointer<PdfToolScreenState> self(this);
    // self comes first in the condition, since m_outputs is gone together with the screen. The
    // size is read anew each round because the list may have changed.
    for (int i = 0; self && i < static_cast<int>(m_outputs.size()); ++i) {
        if (m_outputs[static_cast<std::size_t>(i)].path &&
            !m_outputs[static_cast<std::size_t>(i)].saved)
            co_await saveOne(i);
    }
}

// Offers the tools that accept the extension of this output, in catalog order. The compare tool is
// left out by its id.
QVariantList PdfToolScreenState::chainTools(int index) const
{
    QVariantList rows;
    if (index < 0 || index >= static_cast<int>(m_outputs.size()))
        return rows;
    const QString ext = core::AppFiles::extension(m_outputs[static_cast<std::size_t>(index)].name);
    for (const PdfTool &tool : pdfTools()) {
        if (tool.id != u"compare"_s && tool.exts.contains(ext))
            rows << toolRow(tool);
    }
    return rows;
}

// Checks the tool id before asking for the screen, so a request is not sent for a tool the catalog
// lacks.
void PdfToolScreenState::chain(int index, const QString &toolId)
{
    if (index < 0 || index >= static_cast<int>(m_outputs.size()) || !pdfToolById(toolId))
        return;
    const Output &out = m_outputs[static_cast<std::size_t>(index)];
    if (!out.path)
        return;
    // The drive file of the original source goes along, so the next tool still knows where the
    // document came from, although it works on the new local file.
    const EditorSource next{*out.path, out.name, out.source ? out.source->driveFile : std::nullopt};
    Q_EMIT openToolRequested(toolId, next.toVariant());
}

} // namespace velto::pdf_tools
