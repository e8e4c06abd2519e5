#include "ClassPathServices.hpp"

#include <atomic>

namespace {
// Atomic: parses on several threads (each loader in a parse-cache scope of its own) read it
// and may install it at once.
std::atomic<ClassPathServices*> g_services{nullptr};
}

ClassPathServices::~ClassPathServices() = default;

void setClassPathServices(ClassPathServices* services) { g_services.store(services, std::memory_order_release); }

ClassPathServices* classPathServices() { return g_services.load(std::memory_order_acquire); }
