// The output files of the writers over a generator job (its header and source
// texts, made in memory and written whole at the end through the run's context).
#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct ClassLoadProblem;
class ClassLoadProblems;
class GenerationContext;

// A fresh, empty text to write a generated file into.
std::unique_ptr<std::ostream> newText();
// The text written into one of those streams so far.
std::string textOf(const std::ostream* stream);
// That text moved out of the stream (which is left empty): a proxy's text runs to tens of KiB.
std::string takeText(std::ostream* stream);
// Gives a text that was written out back for the next texts to reuse its room.
void recycleText(std::string&& text);

// The log line of a class that could not be loaded: "MISSING BYTECODE: " + name when it is not
// on the class path, "UNREADABLE BYTECODE: " + name, the file and the reason when it is damaged,
// "CYCLIC SUPER TYPES: " + name, the file and the way round the cycle when its super types form
// one or run into one.
std::string loadProblemLine(const ClassLoadProblem& problem);

// Each super type of className that the loads found and could not read, once: a line in
// folder's log and a failure that say what is wrong with it. True when there was none. A
// super type not on the class path is left to the writer, which leaves out what it would give.
bool failUnreadableSuperTypes(GenerationContext& run, const std::string& folder, const std::string& className,
                              const ClassLoadProblems& problems);
