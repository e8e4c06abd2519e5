// The parts of ClassFileParser that are plain C++ rather than grammar.
#include "ClassFileParser.hpp"

#include "ClassPathServices.hpp"

using antlr::RefAST;

std::string ClassFileParser::resolveClassName(RefAST node) const
{
    if (!node || node->getType() != CLASS_INFO)
        return std::string();
    const ShortAST* info = dynamic_cast<const ShortAST*>(node.get());
    if (!info)
        return std::string();
    unsigned int i = info->getValue();
    if (i == 0 || !poolEntryIs(i, CONSTANT_CLASS))
        return std::string();
    const ShortAST* cls = dynamic_cast<const ShortAST*>(m_oCPNodeList[i].get());
    if (!cls)
        return std::string();
    unsigned int j = cls->getValue();
    if (j == 0 || !poolEntryIs(j, CONSTANT_UTF8))
        return std::string();
    return m_oCPNodeList[j]->getText();
}

void ClassFileParser::checkPath()
{
    // The file must be <root>/<package path>/<Name>.class: the relative name ends the path and
    // starts it or follows a separator, so that a class never lands in a folder of another name.
    const std::string relative = className + ".class";
    if (className.empty() || path.size() < relative.size() ||
        path.compare(path.size() - relative.size(), relative.size(), relative) != 0)
        throw antlr::ANTLRException("Wrong Path!");
    std::size_t pos = path.size() - relative.size();
    if (pos == 0) {
        path = ".";
    } else {
        if (path[pos - 1] != '/')
            throw antlr::ANTLRException("Wrong Path!");
        path.resize(pos - 1);
        if (path.empty())
            path = "/";
    }
    classPathRoot = path;
    if (ClassPathServices* services = classPathServices())
        services->addClassPathEntry(path);
}

void ClassFileParser::loadSuperType(const std::string& name)
{
    if (name.empty())
        return;
    if (ClassPathServices* services = classPathServices())
        services->loadClass(name);
}
