// Reading and writing the project settings file.
#include "ProjectSettingsFile.hpp"

#include "SettingsFileSupport.hpp"
#include "ui/msgbox.h"

namespace {

// The filter's attributes in the order the file lists them, with the record's field of each.
struct FilterAttribute {
    const char* name;
    // Points at the bool of GlobalFilterFlags that this attribute stands for; it is read and
    // written through .*.
    bool GlobalFilterFlags::*flag;
};
// One table serves both readFilter and buildDocument, so a flag added here is read and written
// under the same name and in the same place.
const FilterAttribute filterAttributes[] = {
    {"fields_bAll", &GlobalFilterFlags::fields_bAll},
    {"fields_bExcludeInherited", &GlobalFilterFlags::fields_bExcludeInherited},
    {"fields_bExcludeRegular", &GlobalFilterFlags::fields_bExcludeRegular},
    {"fields_bExcludeProtected", &GlobalFilterFlags::fields_bExcludeProtected},
    {"fields_bExcludePrivate", &GlobalFilterFlags::fields_bExcludePrivate},
    {"methods_bAll", &GlobalFilterFlags::methods_bAll},
    {"methods_bExcludeInherited", &GlobalFilterFlags::methods_bExcludeInherited},
    {"methods_bExcludeRegular", &GlobalFilterFlags::methods_bExcludeRegular},
    {"methods_bExcludeProtected", &GlobalFilterFlags::methods_bExcludeProtected},
    {"methods_bExcludePrivate", &GlobalFilterFlags::methods_bExcludePrivate},
};

// Returns the new child, so callers can set its attributes or text in the same expression.
xml::NodePtr appendElement(const xml::NodePtr& parent, const char* name) {
    return parent->appendChild(xml::Node::createElement(name));
}

// The reading, section by section; each step may stop it with SettingsReadStop, leaving in
// the record what was read before.
void readFilter(const xml::Document& doc, ProjectSettings& settings) {
    // The flags are cleared first: if a required attribute stops the reading, the flags read
    // before it keep their values and the rest stay cleared.
    settings.globalFilter = GlobalFilterFlags::allCleared();
    const xml::NodeList filters = doc.getElementsByTagName("GLOBALFILTER");
    if (filters.empty()) throw SettingsReadStop("there is no GLOBALFILTER element");
    // Only the first GLOBALFILTER counts.
    for (const FilterAttribute& a : filterAttributes) settings.globalFilter.*a.flag = requiredBool(filters.front(), a.name);
}

void readSubstitutions(const xml::Document& doc, ProjectSettings& settings) {
    // The substitutions are emptied whenever this step runs, even without a section; if readFilter
    // stopped the reading, the substitutions the caller passed in stay.
    settings.nameSubstitutions.clear();
    const xml::NodeList sections = doc.getElementsByTagName("NAMES_SUBSTITUTED");
    // A missing section is no error: FLDPX and MTHPX then keep their current values.
    if (sections.empty()) return;
    const xml::NodePtr& section = sections.front();
    settings.FLDPX = requiredBool(section, "FLDPX");
    settings.MTHPX = requiredBool(section, "MTHPX");
    // Every child is a substitution, whatever its name.
    for (const xml::NodePtr& child : section->childNodes()) {
        if (!child->isElement()) throw SettingsReadStop(elementPath(section) + " holds a " + child->nodeName() + " node");
        const std::string name = requiredText(child, "NAME");
        // A NAME seen twice keeps the TO of its last occurrence.
        settings.nameSubstitutions[name] = requiredText(child, "TO");
    }
}

void readModules(const xml::Document& doc, ProjectSettings& settings) {
    for (const xml::NodePtr& module : doc.getElementsByTagName("MODULE")) {
        // A MODULE missing TYPE stops the reading; the modules before it stay in the map.
        const short kind = requiredShort(module, "TYPE");
        // The whole text: a path holding "]]>" is written as two CDATA sections.
        const std::string path = module->text();
        if (path.empty()) throw SettingsReadStop(elementPath(module) + " names no path");
        // A path listed twice keeps the TYPE of its last occurrence.
        settings.moduleMap[path] = kind;
    }
}

void readClasses(const xml::Document& doc, ProjectSettings& settings) {
    const xml::NodePtr classes = doc.node()->firstElementByTagName("CLASSES");
    if (!classes) return;
    // The search stays inside CLASSES, so the CLASS elements of LAST_BUILD are not taken for
    // selected classes.
    for (const xml::NodePtr& element : classes->getElementsByTagName("CLASS")) {
        ClassSettings cls;
        // A CLASS without FILTER is stored with default ClassSettings. The two Iml flags may be
        // missing, the other attributes are required, and TYPE holds the interface flag.
        if (const xml::NodePtr filter = element->firstElementByTagName("FILTER")) {
            cls.bUseGlobalFilter = requiredBool(filter, "bUseGlobalFilter");
            cls.bIsInterfaceIml = optionalBool(filter, "bIsInterfaceIml");
            cls.bIsMethodsIml = optionalBool(filter, "bIsMethodsIml");
            cls.strClassPath = requiredText(filter, "strClassPath");
            cls.bIsInterface = requiredBool(filter, "TYPE");
            // MEMBER elements are found at any depth under FILTER; the writer puts them inside
            // MEMBERS.
            for (const xml::NodePtr& member : filter->getElementsByTagName("MEMBER"))
                cls.excludeMember(requiredText(member, "NAME"));
        }
        // NAME is read last, so a CLASS without it stops the reading after its filter was parsed,
        // and that class is not stored.
        settings.selectedClasses[requiredText(element, "NAME")] = std::move(cls);
    }
}

void readLastBuild(const xml::Document& doc, ProjectSettings& settings) {
    const xml::NodePtr lastBuild = doc.node()->firstElementByTagName("LAST_BUILD");
    if (!lastBuild) return;
    for (const xml::NodePtr& e : lastBuild->getElementsByTagName("CLASS")) settings.lastBuildClasses.insert(e->text());
    for (const xml::NodePtr& e : lastBuild->getElementsByTagName("INTERFACE")) settings.lastBuildInterfaces.insert(e->text());
}

// Every section is written, even an empty one, in the order the reading expects. The reader
// accepts any element name inside NAMES_SUBSTITUTED, so SUBSTITUTE is only the writer's choice.
xml::Document buildDocument(const ProjectSettings& settings) {
    xml::Document doc;
    const xml::NodePtr root = xml::Node::createElement("NUVIX");
    doc.setDocumentElement(root);

    const xml::NodePtr filter = appendElement(root, "GLOBALFILTER");
    for (const FilterAttribute& a : filterAttributes) filter->setAttribute(a.name, boolText(settings.globalFilter.*a.flag));

    const xml::NodePtr names = appendElement(root, "NAMES_SUBSTITUTED");
    names->setAttribute("FLDPX", boolText(settings.FLDPX));
    names->setAttribute("MTHPX", boolText(settings.MTHPX));
    for (const auto& [from, to] : settings.nameSubstitutions) {
        const xml::NodePtr substitute = appendElement(names, "SUBSTITUTE");
        substitute->setAttribute("NAME", from);
        substitute->setAttribute("TO", to);
    }

    const xml::NodePtr modules = appendElement(root, "MODULES");
    for (const auto& [path, kind] : settings.moduleMap) {
        const xml::NodePtr module = appendElement(modules, "MODULE");
        module->setAttribute("TYPE", shortText(kind));
        // The path goes into a CDATA section rather than an attribute, and readModules takes the
        // element's whole text back.
        module->appendChild(xml::Node::createCDataSection(path));
    }

    const xml::NodePtr classes = appendElement(root, "CLASSES");
    for (const auto& [name, cls] : settings.selectedClasses) {
        const xml::NodePtr element = appendElement(classes, "CLASS");
        element->setAttribute("NAME", name);
        const xml::NodePtr filterOf = appendElement(element, "FILTER");
        filterOf->setAttribute("bUseGlobalFilter", boolText(cls.bUseGlobalFilter));
        filterOf->setAttribute("bIsInterfaceIml", boolText(cls.bIsInterfaceIml));
        filterOf->setAttribute("bIsMethodsIml", boolText(cls.bIsMethodsIml));
        filterOf->setAttribute("strClassPath", cls.strClassPath);
        filterOf->setAttribute("TYPE", boolText(cls.bIsInterface));
        const xml::NodePtr members = appendElement(filterOf, "MEMBERS");
        for (const std::string& key : cls.excludedMembers) appendElement(members, "MEMBER")->setAttribute("NAME", key);
    }

    const xml::NodePtr lastBuild = appendElement(root, "LAST_BUILD");
    for (const std::string& name : settings.lastBuildClasses) appendElement(lastBuild, "CLASS")->setText(name);
    for (const std::string& name : settings.lastBuildInterfaces) appendElement(lastBuild, "INTERFACE")->setText(name);
    return doc;
}

} // namespace

std::string projectSettingsPath(const std::string& projectFile) {
    // Example: "/p/a.b/proj.vcproj" gives "/p/a.b/proj.jniprj", and "/p/a.b/proj", whose only dot
    // lies before the name, also gives "/p/a.b/proj.jniprj".
    if (projectFile.empty()) return std::string();
    const size_t nameStart = projectFile.rfind('/') == std::string::npos ? 0 : projectFile.rfind('/') + 1;
    const size_t dot = projectFile.rfind('.');
    const size_t stemEnd = dot != std::string::npos && dot >= nameStart ? dot : projectFile.size();
    return projectFile.substr(0, stemEnd) + ".jniprj";
}

// The path is worked out once, and both load and save use it.
ProjectSettingsFile::ProjectSettingsFile(const std::string& projectFile) : path_(projectSettingsPath(projectFile)) {}

SettingsReadResult ProjectSettingsFile::load(ProjectSettings& settings, win32::HWND owner) {
    problem_.clear();
    // Without a path, the settings passed in are left untouched.
    if (path_.empty()) return SettingsReadResult::NoFile;
    // These three are reset before the file is even opened, so a missing or refused file still
    // leaves them empty. The substitutions, the last-build lists and the two prefix flags are not
    // reset here.
    settings.moduleMap.clear();
    settings.selectedClasses.clear();
    settings.globalFilter = GlobalFilterFlags();

    SettingsReadResult result = SettingsReadResult::Complete;
    xml::Document doc;
    switch (openSettingsFile(owner, path_, doc, problem_)) {
    case SettingsOpening::NoFile:
        return SettingsReadResult::NoFile;
    case SettingsOpening::Refused:
        // Nothing there to keep a copy of: the user has been told what lies at the name.
        return SettingsReadResult::Refused;
    // When the file is not well-formed, no section is read and the settings stay as just reset,
    // but the file is marked for a backup below.
    case SettingsOpening::Unparsed:
        result = SettingsReadResult::Unreadable;
        break;
    case SettingsOpening::Parsed: {
        // Set only once readLastBuild has run through in the main sequence; it decides whether a
        // second try is needed.
        bool lastBuildRead = false;
        try {
            readFilter(doc, settings);
            readSubstitutions(doc, settings);
            readModules(doc, settings);
            readClasses(doc, settings);
            readLastBuild(doc, settings);
            lastBuildRead = true;
        } catch (const SettingsReadStop& stop) {
            problem_ = stop.what();
            result = SettingsReadResult::Partial;
        } catch (const std::exception& e) {
            // Any other exception thrown while reading a section also counts as a partial read,
            // with its message as the problem.
            problem_ = e.what();
            result = SettingsReadResult::Partial;
        }
        // The last run's files are still named even when an earlier section stopped the
        // reading: without them the next Generate could never remove those files.
        if (!lastBuildRead) {
            try {
                // Errors of this second try are ignored; problem_ keeps what stopped the first
                // reading.
                readLastBuild(doc, settings);
            } catch (const std::exception&) {
            }
        }
        break;
    }
    }
    if (result == SettingsReadResult::Unreadable || result == SettingsReadResult::Partial) {
        // This flag stays set for the object's life, so every later save through it passes true to
        // replaceSettingsFile.
        keepOriginal_ = true;
        reportUnreadSettings(owner, path_, problem_, result == SettingsReadResult::Partial);
    }
    return result;
}

bool ProjectSettingsFile::save(const ProjectSettings& settings, win32::HWND owner) {
    // With no path, nothing is written and the save counts as done.
    if (path_.empty()) return true;
    try {
        // buildDocument runs inside the try too, so its exceptions are shown in the box as well.
        replaceSettingsFile(owner, path_, buildDocument(settings), keepOriginal_);
        return true;
    } catch (const std::exception& e) {
        ui::MessageBoxA(owner, e.what(), "NUVIX Add-In Error", ui::MB_OK | ui::MB_ICONSTOP);
        return false;
    }
}
