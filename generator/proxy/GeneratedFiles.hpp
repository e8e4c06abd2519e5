// The output files of the writers over a generator job (its header and source
// texts, made in memory and written whole at the end through the run's context).
#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct ClassLoadProblem;

// A fresh, empty text to write a generated file into.
std::unique_ptr<std::ostream> newText();
// The text written into one of those streams so far.
std::string textOf(const std::ostream* stream);
// That text moved out of the stream (which is left empty): a proxy's text runs to tens of KiB.
std::string takeText(std::ostream* stream);
// Gives a text that was written out back for the next texts to reuse its room.
void recycleText(std::string&& text);

// The log line of a class that could not be loaded: "MISSING BYTECODE: " + name when it is not
// on the class path, "UNREADABLE BYTECODE: " + name, the file and the reason when it is damaged.
std::string loadProblemLine(const ClassLoadProblem& problem);
