// The public classes of an archive (a JAR or a module archive), for tests and benchmarks
// that generate proxies for whole packages.
#pragma once
#include <string>
#include <vector>

// Dotted names of the public classes whose internal name begins with one of the prefixes
// (every class when the list is empty); nested classes included, module-info excluded.
std::vector<std::string> publicClasses(const std::string& archive, const std::vector<std::string>& prefixes,
                                       bool subpackages);
