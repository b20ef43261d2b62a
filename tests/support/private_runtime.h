#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

namespace velto::test {

// Gives this process a private temporary folder of its own (the program keeps it under
// XDG_RUNTIME_DIR) for the object's lifetime. Every test process of one user otherwise shares
// one, and a test that looks for what it left there would see the files of tests running beside
// it.
class PrivateRuntimeDir
{
public:
    PrivateRuntimeDir() : m_before(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    }
    ~PrivateRuntimeDir()
    {
        if (m_before.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_before);
    }
    PrivateRuntimeDir(const PrivateRuntimeDir &) = delete;
    PrivateRuntimeDir &operator=(const PrivateRuntimeDir &) = delete;

private:
    QByteArray m_before;
    QTemporaryDir m_dir;
};

} // namespace velto::test
