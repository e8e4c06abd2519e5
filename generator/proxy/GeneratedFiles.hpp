// The output files of the writers that a generator object drives (its header and source
// streams) and the generation log beside them.
#pragma once
#include <fstream>
#include <string>

class ProxyGenerator;

// Appends one line to the log in folder (which ends with a path separator).
void appendLogLine(const std::string& folder, const std::string& line);

// Deletes the generator's streams (closing their files) and leaves it without any.
void dropStreams(ProxyGenerator& generator);

bool isOpenStream(const std::ofstream* stream);

// Opens the generator's header and source streams, with truncation, on the two paths each
// followed by suffix. When either does not open, logs "FAILED TO WRITE:" and the path (header
// first) for each that failed, drops both streams and answers false.
bool openGeneratorStreams(ProxyGenerator& generator, const std::string& folder, const std::string& headerPath,
                          const std::string& sourcePath, const std::string& suffix = std::string());
