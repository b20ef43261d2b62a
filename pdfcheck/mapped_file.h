#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <string>

namespace velto::pdfcheck {

// A file mapped into memory whole, read only, for as long as the object lives: the page-tree
// library reads a file it opens itself with a seek and a read for each object it meets, and one
// in memory without either. Files of a gibibyte or more are not mapped (data() is null).
class MappedFile
{
public:
    explicit MappedFile(const std::string &path)
    {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        struct stat st
        {};
        if (::fstat(m_fd, &st) != 0 || st.st_size <= 0 || st.st_size >= (off_t{1} << 30))
            return;
        const auto size = static_cast<std::size_t>(st.st_size);
        void *mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, m_fd, 0);
        if (mapped == MAP_FAILED)
            return;
        m_data = static_cast<const char *>(mapped);
        m_size = size;
    }
    ~MappedFile()
    {
        if (m_data)
            ::munmap(const_cast<char *>(m_data), m_size);
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    [[nodiscard]] const char *data() const { return m_data; }
    [[nodiscard]] std::size_t size() const { return m_size; }

private:
    int m_fd = -1;
    const char *m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace velto::pdfcheck
