#pragma once

#include "core/platform/secure_store.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace velto::test {

// The secure store as files in a folder: what a program killed by a test kept there is there for
// the next run and for the test's own checks, as the system's key store keeps it.
class FileSecureStore final : public core::SecureStore
{
public:
    explicit FileSecureStore(QString dir) : m_dir(std::move(dir)) {}
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        QFile file(path(key));
        if (!file.open(QIODevice::ReadOnly))
            co_return std::nullopt;
        co_return QString::fromUtf8(file.readAll());
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        QSaveFile file(path(key));
        if (!file.open(QIODevice::WriteOnly) || file.write(value.toUtf8()) < 0 || !file.commit())
            throw core::SecureStoreError("write failed");
        co_return;
    }
    QCoro::Task<> remove(QString key) override
    {
        QFile::remove(path(key));
        co_return;
    }

private:
    [[nodiscard]] QString path(const QString &key) const
    {
        QString name = key;
        name.replace(u'/', u'_').replace(u':', u'_');
        return m_dir + QStringLiteral("/secret_") + name;
    }
    QString m_dir;
};

} // namespace velto::test
