// Runs the member walker over a loaded class as the generator's drivers do: the run's
// member-filter options and the class's filter switch go into the walker, and every member
// of the class and of its supertypes reaches the receiver. The loads of the supertypes add what
// they met to problems.
#pragma once
#include "MemberFilterOptions.hpp"
#include "MemberReceiver.hpp"

#include <antlr/AST.hpp>

class ClassLoadProblems;

void walkClassMembers(MemberReceiver& receiver, const antlr::RefAST& tree, bool filtersOn, ClassLoadProblems& problems,
                      const MemberFilterOptions& filters = MemberFilterOptions());
