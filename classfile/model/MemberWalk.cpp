#include "MemberWalk.hpp"

#include "GeneratorOptions.hpp"
#include "MemberWalker.hpp"

#include <antlr/ANTLRException.hpp>
#include <antlr/ASTFactory.hpp>

void walkClassMembers(MemberReceiver& receiver, const antlr::RefAST& tree, bool filtersOn)
{
    antlr::ASTFactory factory;
    MemberWalker walker(&receiver, 0);
    walker.fields_bExcludeInherited = fields_bExcludeInherited;
    walker.methods_bExcludeInherited = methods_bExcludeInherited;
    walker.fields_bExcludeRegular = fields_bExcludeRegular;
    walker.methods_bExcludeRegular = methods_bExcludeRegular;
    walker.fields_bExcludePrivate = fields_bExcludePrivate;
    walker.methods_bExcludePrivate = methods_bExcludePrivate;
    walker.fields_bExcludeProtected = fields_bExcludeProtected;
    walker.methods_bExcludeProtected = methods_bExcludeProtected;
    walker.filtersOn = filtersOn;
    MemberWalker::initializeASTFactory(factory);
    try {
        walker.classFile(tree);
    } catch (const antlr::ANTLRException&) {
        // What the walk delivered stays delivered.
    }
}
