/*
 * Runs one walk of a class tree: the run's exclude switches are copied onto a fresh walker, which
 * hands each member it keeps to the receiver and loads and walks the supertypes itself. A
 * tree-parser error ends the walk quietly.
 */
#include "MemberWalk.hpp"

#include "MemberFilterOptions.hpp"
#include "MemberWalker.hpp"

#include <antlr/ANTLRException.hpp>
#include <antlr/ASTFactory.hpp>

void walkClassMembers(MemberReceiver& receiver, const antlr::RefAST& tree, bool filtersOn, ClassLoadProblems& problems,
                      const MemberFilterOptions& filters)
{
    antlr::ASTFactory factory;
    // Depth 0 marks the class itself; each supertype walk counts one deeper.
    MemberWalker walker(&receiver, 0, problems);
    walker.fields_bExcludeInherited = filters.fields_bExcludeInherited;
    walker.methods_bExcludeInherited = filters.methods_bExcludeInherited;
    walker.fields_bExcludeRegular = filters.fields_bExcludeRegular;
    walker.methods_bExcludeRegular = filters.methods_bExcludeRegular;
    walker.fields_bExcludePrivate = filters.fields_bExcludePrivate;
    walker.methods_bExcludePrivate = filters.methods_bExcludePrivate;
    walker.fields_bExcludeProtected = filters.fields_bExcludeProtected;
    walker.methods_bExcludeProtected = filters.methods_bExcludeProtected;
    // Supertype walks skip inherited fields or methods only when this is true, whatever the
    // exclude switches say.
    walker.filtersOn = filtersOn;
    MemberWalker::initializeASTFactory(factory);
    try {
        walker.classFile(tree);
    } catch (const antlr::ANTLRException&) {
        // What the walk delivered stays delivered.
    }
}
