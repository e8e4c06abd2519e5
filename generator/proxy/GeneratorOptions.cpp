/*
 * Defines the name stems, shared declaration file names and log name that the header declares. A
 * folder's log path is that folder followed by "/NUVIX.LOG", so "out" gives "out/NUVIX.LOG".
 */
#include "GeneratorOptions.hpp"

namespace nameStems {
const std::string indent = "    ";
const std::string JNIProxy = "JNIProxy";
const std::string JNIImpl = "JNIImpl";
const std::string JNIDelegator = "JNIDelegator";
const std::string Native = "_Native";
const std::string native0 = "native0";
const std::string JNIImplementationOf = "JNIImplementationOf";
const std::string Delegator = "Delegator";
} // namespace nameStems

const char* const defProxiesHeaderName = "defproxies.h";
const char* const defProxiesSourceName = "defproxies.cpp";

const char* const logFileBaseName = "NUVIX.LOG";

// The separator is added here, so a caller passes the folder without a trailing one.
std::string getLogFileName() { return std::string("/") + logFileBaseName; }

std::string logFilePath(const std::string& folder) { return folder + getLogFileName(); }
