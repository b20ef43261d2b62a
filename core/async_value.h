#pragma once

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace velto::core {

// The signals of an AsyncValue, which QML and the screens' states follow.
class AsyncValueBase : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // The value, the error or the loading flag changed.
    void changed();
    // The load started for generation ended, with a value or an error.
    void settled(int generation);
};

// An application-wide value loaded from the server: the first watcher starts its load, every
// later watcher gets the same value until it is invalidated, and while a reload runs the previous
// value or error stays visible. A failed reload keeps the previous value beside the error, and
// the screens show the error. Each invalidation starts exactly one load; the answer of an older
// load that ends after a newer one started is dropped.
template <typename T>
class AsyncValue final : public AsyncValueBase
{
public:
    using Loader = std::function<QCoro::Task<T>()>;

    explicit AsyncValue(Loader loader, QObject *parent = nullptr)
        : AsyncValueBase(parent), m_loader(std::move(loader))
    {}

    // Starts the first load when nothing is held and nothing is loading.
    void watch()
    {
        if (!m_value && !m_error && !m_loading)
            invalidate();
    }
    // Starts a new load.
    void invalidate() { start(); }
    // Starts a new load and waits for it to end; never throws (watchers show the error).
    QCoro::Task<> refresh()
    {
        const int generation = start();
        const QPointer<AsyncValueBase> self(this);
        while (self && m_settled < generation)
            co_await qCoro(this, &AsyncValueBase::settled);
    }
    // Forgets the value, the error and any load on its way (the user signed out).
    void reset()
    {
        ++m_generation;
        m_settled = m_generation;
        m_value.reset();
        m_error = nullptr;
        m_loading = false;
        Q_EMIT changed();
        Q_EMIT settled(m_generation);
    }

    [[nodiscard]] const T *value() const { return m_value.get(); }
    [[nodiscard]] std::shared_ptr<const T> shared() const { return m_value; }
    [[nodiscard]] std::exception_ptr error() const { return m_error; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    // Loading with nothing held yet: the only time a screen shows its loading placeholder.
    [[nodiscard]] bool isFirstLoad() const { return m_loading && !m_value && !m_error; }
    // Sets a value directly (previews and tests of the views).
    void set(T value)
    {
        ++m_generation;
        m_settled = m_generation;
        m_value = std::make_shared<const T>(std::move(value));
        m_error = nullptr;
        m_loading = false;
        Q_EMIT changed();
        Q_EMIT settled(m_generation);
    }

private:
    int start()
    {
        const int generation = ++m_generation;
        m_loading = true;
        Q_EMIT changed();
        run(generation);
        return generation;
    }

    QCoro::Task<> run(int generation)
    {
        const QPointer<AsyncValueBase> self(this);
        std::shared_ptr<const T> value;
        std::exception_ptr error;
        try {
            value = std::make_shared<const T>(co_await m_loader());
        } catch (...) {
            error = std::current_exception();
        }
        if (!self || generation != m_generation)
            co_return;
        if (value)
            m_value = std::move(value);
        m_error = error;
        m_loading = false;
        m_settled = generation;
        Q_EMIT changed();
        Q_EMIT settled(generation);
    }

    Loader m_loader;
    std::shared_ptr<const T> m_value;
    std::exception_ptr m_error;
    bool m_loading = false;
    int m_generation = 0;
    int m_settled = 0;
};

} // namespace velto::core
