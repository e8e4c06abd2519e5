#include "ClassPathServices.hpp"

namespace {
ClassPathServices* g_services = nullptr;
}

ClassPathServices::~ClassPathServices() = default;

void setClassPathServices(ClassPathServices* services) { g_services = services; }

ClassPathServices* classPathServices() { return g_services; }
