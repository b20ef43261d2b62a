#pragma once

#include <pthread.h>

#include <cstdint>
#include <type_traits>

namespace velto::core {

// A value of its own in every thread, zero until a thread sets it, kept in a POSIX thread key.
// Our binaries declare no thread_local of their own: the linker used here lays a lone small
// thread-local block out on a page the loader cannot protect, and the program or test that
// holds it then fails to start ("cannot apply additional memory protection after relocation").
template <typename T>
class ThreadValue
{
    static_assert(std::is_integral_v<T> && sizeof(T) <= sizeof(void *),
                  "a thread value is a whole number that fits a pointer");

public:
    ThreadValue() { pthread_key_create(&m_key, nullptr); }
    ~ThreadValue() { pthread_key_delete(m_key); }
    ThreadValue(const ThreadValue &) = delete;
    ThreadValue &operator=(const ThreadValue &) = delete;

    [[nodiscard]] T get() const
    {
        return static_cast<T>(reinterpret_cast<std::uintptr_t>(pthread_getspecific(m_key)));
    }
    void set(T value)
    {
        pthread_setspecific(m_key, reinterpret_cast<void *>(static_cast<std::uintptr_t>(value)));
    }

private:
    pthread_key_t m_key{};
};

} // namespace velto::core
