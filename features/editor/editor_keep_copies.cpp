/*
 * Copies finished files into a folder the user picks and reports the outcome as one text. The
 * coroutine waits for the picker, then asks freeCopyTarget for a new name just before each copy,
 * so two files of the same name in one batch also get different targets.
 */
#include "features/editor/editor_keep_copies.h"

#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::editor {

QString freeCopyTarget(const QString &folder, const QString &name)
{
    const QString plain =
        core::AppFiles::basename(name).isEmpty() ? u"hasil"_s : core::AppFiles::basename(name);
    const int dot = plain.lastIndexOf(u'.');
    // Only a dot after the first character starts an extension: "a.tar.gz" becomes "a.tar (2).gz",
    // while ".env" becomes ".env (2)".
    const QString stem = dot > 0 ? plain.left(dot) : plain;
    const QString ext = dot > 0 ? plain.mid(dot) : QString();
    QString target = folder + u'/' + plain;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = folder + u'/' + stem + u" ("_s + QString::number(n) + u')' + ext;
    return target;
}

QCoro::Task<std::optional<KeptCopies>>
keepCopiesInPickedFolder(std::vector<std::pair<QString, QString>> files)
{
    std::optional<QString> folder;
    try {
        folder = co_await core::FilePicker::instance().pickFolder(u"Simpan salinan ke folder"_s);
    } catch (const std::exception &e) {
        co_return KeptCopies{QString::fromUtf8(e.what()), true};
    }
    if (!folder || folder->isEmpty())
        co_return std::nullopt;
    int copied = 0;
    for (const auto &[path, name] : files) {
        if (QFile::copy(path, freeCopyTarget(*folder, name)))
            ++copied;
    }
    // One failed copy makes the whole answer a failure; copies already made stay in the folder.
    if (copied == static_cast<int>(files.size()))
        co_return KeptCopies{u"Salinan disimpan di "_s + *folder, false};
    co_return KeptCopies{u"Salinan tidak bisa disimpan di "_s + *folder + u". Pilih folder lain."_s,
                         true};
}

} // namespace velto::editor
