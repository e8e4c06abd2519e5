// Runs the member walker over a loaded class as the generator's drivers do: the run's
// member-filter options and the class's filter switch go into the walker, and every member
// of the class and of its supertypes reaches the receiver.
#pragma once
#include "MemberFilterOptions.hpp"
#include "MemberReceiver.hpp"

#include <antlr/AST.hpp>

void walkClassMembers(MemberReceiver& receiver, const antlr::RefAST& tree, bool filtersOn,
                      const MemberFilterOptions& filters = MemberFilterOptions());
