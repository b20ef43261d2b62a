#include "core/api/multipart_form.h"

#include <QBuffer>
#include <QFile>
#include <QHttpMultiPart>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {

// Quotes a name for a Content-Disposition parameter; quotes, backslashes and line breaks in a
// file name must not end the parameter or add a header.
QByteArray quoted(const QString &text)
{
    QByteArray out = text.toUtf8();
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + out + '"';
}

} // namespace

QString MultipartForm::baseName(const QString &path)
{
    const auto cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

void MultipartForm::put(Part part)
{
    const auto same = [&](const Part &p) { return p.name == part.name; };
    m_parts.erase(std::remove_if(m_parts.begin(), m_parts.end(), same), m_parts.end());
    m_parts.push_back(std::move(part));
}

void MultipartForm::setField(const QString &name, const QString &value)
{
    put({Part::Kind::Field, name, value, {}, {}, {}, {}});
}

void MultipartForm::setFile(const QString &name, const QString &filePath, const QString &filename,
                            const QString &contentType)
{
    put({Part::Kind::File,
         name,
         {},
         filePath,
         {},
         filename.isEmpty() ? baseName(filePath) : filename,
         contentType});
}

void MultipartForm::addFile(const QString &name, const QString &filePath, const QString &filename,
                            const QString &contentType)
{
    m_parts.push_back({Part::Kind::File,
                       name,
                       {},
                       filePath,
                       {},
                       filename.isEmpty() ? baseName(filePath) : filename,
                       contentType});
}

void MultipartForm::setBytes(const QString &name, const QByteArray &bytes, const QString &filename,
                             const QString &contentType)
{
    put({Part::Kind::Bytes, name, {}, {}, bytes, filename, contentType});
}

QHttpMultiPart *MultipartForm::build(QObject *parent, const BodyWrap &wrapFirst) const
{
    auto multi = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType, parent);
    for (const auto &part : m_parts) {
        QHttpPart http;
        QByteArray disposition = "form-data; name=" + quoted(part.name);
        if (part.kind != Part::Kind::Field)
            disposition += "; filename=" + quoted(part.filename);
        http.setRawHeader("Content-Disposition", disposition);
        if (part.kind != Part::Kind::Field) {
            http.setRawHeader("Content-Type", part.contentType.isEmpty()
                                                  ? QByteArray("application/octet-stream")
                                                  : part.contentType.toUtf8());
        }
        const bool wrapped = wrapFirst && &part == &m_parts.front();
        QIODevice *body = nullptr;
        if (part.kind == Part::Kind::File) {
            auto *file = new QFile(part.filePath, multi.get());
            if (!file->open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read the file to upload");
            body = file;
        } else if (wrapped) {
            // The same bytes, from a device, so that they can be read through the wrapper.
            auto *buffer = new QBuffer(multi.get());
            buffer->setData(part.kind == Part::Kind::Field ? part.value.toUtf8() : part.bytes);
            buffer->open(QIODevice::ReadOnly);
            body = buffer;
        }
        if (body)
            http.setBodyDevice(wrapped ? wrapFirst(body) : body);
        else
            http.setBody(part.kind == Part::Kind::Field ? part.value.toUtf8() : part.bytes);
        multi->append(http);
    }
    return multi.release();
}

} // namespace velto::core
