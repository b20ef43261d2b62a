#include "core/random.h"

#include <openssl/rand.h>

#include <random>
#include <stdexcept>

namespace velto::core {
namespace {

class SystemRandom final : public Random
{
public:
    SystemRandom() : m_engine(std::random_device{}()) {}
    double uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }
    QByteArray secureBytes(int count) override
    {
        QByteArray out(count, Qt::Uninitialized);
        if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), count) != 1) {
            throw std::runtime_error("secure random source failed");
        }
        return out;
    }

private:
    std::mt19937_64 m_engine;
};

Random *g_randomOverride = nullptr;

} // namespace

Random &Random::instance()
{
    static SystemRandom system;
    return g_randomOverride ? *g_randomOverride : system;
}

void Random::setInstance(Random *random)
{
    g_randomOverride = random;
}

} // namespace velto::core
