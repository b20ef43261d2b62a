#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class QHttpMultiPart;
class QIODevice;
class QObject;

namespace velto::core {

// A multipart form described by value, so that a request can be sent again (after a token
// refresh) with the same parts. File parts are read from disk when the form is sent.
class MultipartForm final
{
public:
    struct Part
    {
        enum class Kind { Field, File, Bytes };
        Kind kind = Kind::Field;
        QString name;
        QString value;       // Field
        QString filePath;    // File
        QByteArray bytes;    // Bytes
        QString filename;    // File, Bytes
        QString contentType; // File, Bytes; empty: the HTTP default
    };

    // Adds a text field; a field of the same name is replaced.
    void setField(const QString &name, const QString &value);
    // Adds (or replaces) a file part read from filePath; filename defaults to the base name of
    // the path, after the last "/" or "\".
    void setFile(const QString &name, const QString &filePath, const QString &filename = {},
                 const QString &contentType = {});
    // Appends a file part; unlike setFile(), parts of the same name stay (several "files").
    void addFile(const QString &name, const QString &filePath, const QString &filename = {},
                 const QString &contentType = {});
    void setBytes(const QString &name, const QByteArray &bytes, const QString &filename,
                  const QString &contentType = {});

    [[nodiscard]] const std::vector<Part> &parts() const { return m_parts; }

    // Given the open device a part's body is read from, the device to read it through instead
    // (which takes the first one over).
    using BodyWrap = std::function<QIODevice *(QIODevice *body)>;

    // Builds the Qt form; throws std::runtime_error when a file part cannot be opened. With
    // wrapFirst, the body of the first part is read through the device it returns: the form
    // rewinds its parts in order, so that device decides whether the whole form may be read
    // again.
    [[nodiscard]] QHttpMultiPart *build(QObject *parent, const BodyWrap &wrapFirst = {}) const;

    [[nodiscard]] static QString baseName(const QString &path);

private:
    void put(Part part);
    std::vector<Part> m_parts;
};

} // namespace velto::core
