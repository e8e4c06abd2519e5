// Configurations and tools of a Visual C++ project file: each configuration is a
// Configuration element, each tool a Tool element inside it whose attributes are the tool's
// properties, named as the properties are.
#include "VcEngine.hpp"

namespace ide::detail {

namespace {

// An element of the project file seen by an automation object; refuses to work on an element
// that has left the document.
class Part {
protected:
    Part(ProjectFilePtr file, xml::NodePtr node) : file_(std::move(file)), node_(std::move(node)) {}

    // Every read and write through node() checks first that the element is still in the document,
    // so an object kept after its element was removed fails with E_FAIL instead of editing a
    // detached node.
    const xml::NodePtr& node() const {
        if (!file_->contains(node_))
            fail(com::E_FAIL, "The object is no longer part of the project.");
        return node_;
    }
    // A missing attribute reads as empty text, which readBool and readInt then turn into their
    // fallback.
    std::string get(const char* name) const { return node()->getAttribute(name).value_or(""); }
    bool has(const char* name) const { return node()->hasAttribute(name); }
    // Writes a property; the project counts as changed only when the text changes.
    void set(const xml::NodePtr& element, const char* name, const std::string& value) {
        // An absent attribute compares unequal to any string, so setting even "" on a missing
        // attribute writes it and marks the project changed.
        if (element->getAttribute(name) == value)
            return;
        element->setAttribute(name, value);
        file_->dirty = true;
    }
    // Goes through node() and so checks the attachment; the element overload above does not check.
    void set(const char* name, const std::string& value) { set(node(), name, value); }
    static std::string boolText(bool value) { return value ? "TRUE" : "FALSE"; }

    ProjectFilePtr file_;
    xml::NodePtr node_;
};

// Gives every tool its Name; tools other than the compiler and the linker are shown only through
// this class.
class ToolImpl : public virtual VCTool, protected Part {
public:
    ToolImpl(ProjectFilePtr file, xml::NodePtr tool) : Part(std::move(file), std::move(tool)) {}
    std::string ToolName() override { return get("Name"); }
};

class CompilerToolImpl : public ToolImpl, public VCCLCompilerTool {
public:
    CompilerToolImpl(ProjectFilePtr file, xml::NodePtr tool) : ToolImpl(std::move(file), std::move(tool)) {}

    // Forwards to ToolImpl, so the name from both bases reads the same Name attribute.
    std::string ToolName() override { return ToolImpl::ToolName(); }

    // Managed code is asked for either on the compiler or, as project files of this format
    // usually do, by the configuration's ManagedExtensions.
    int CompileAsManaged() override {
        // An explicit CompileAsManaged on the tool wins. Otherwise, a TRUE ManagedExtensions on
        // the parent configuration reports managedAssembly, and anything else reports
        // managedNotSet.
        if (has("CompileAsManaged"))
            return readInt(get("CompileAsManaged"), managedNotSet);
        const xml::NodePtr configuration = node()->parentNode();
        const bool managed = configuration && readBool(configuration->getAttribute("ManagedExtensions").value_or(""), false);
        return managed ? managedAssembly : managedNotSet;
    }
    // Leaves the file unchanged when clearing a tool that has no CompileAsManaged. When clearing,
    // it also turns off a TRUE ManagedExtensions on the configuration, because otherwise the
    // getter would still report managedAssembly. Example: no attribute, ManagedExtensions TRUE,
    // set managedNotSet: nothing is written on the tool, ManagedExtensions becomes FALSE, and the
    // getter then returns managedNotSet.
    void setCompileAsManaged(int value) override {
        const xml::NodePtr configuration = node()->parentNode();
        if (value != managedNotSet || has("CompileAsManaged"))
            set("CompileAsManaged", std::to_string(value));
        if (value == managedNotSet && configuration &&
            readBool(configuration->getAttribute("ManagedExtensions").value_or(""), false))
            set(configuration, "ManagedExtensions", "FALSE");
    }
    std::string AdditionalIncludeDirectories() override { return get("AdditionalIncludeDirectories"); }
    void setAdditionalIncludeDirectories(const std::string& value) override {
        set("AdditionalIncludeDirectories", value);
    }
    // Defaults of this format: exceptions on, wchar_t not a built-in type, compile by extension.
    bool ExceptionHandling() override { return readBool(get("ExceptionHandling"), true); }
    void setExceptionHandling(bool value) override { set("ExceptionHandling", boolText(value)); }
    bool TreatWChar_tAsBuiltInType() override { return readBool(get("TreatWChar_tAsBuiltInType"), false); }
    void setTreatWChar_tAsBuiltInType(bool value) override { set("TreatWChar_tAsBuiltInType", boolText(value)); }
    // A missing or unreadable CompileAs reads as compileAsDefault.
    int CompileAs() override { return readInt(get("CompileAs"), compileAsDefault); }
    void setCompileAs(int value) override { set("CompileAs", std::to_string(value)); }
};

class LinkerToolImpl : public ToolImpl, public VCLinkerTool {
public:
    LinkerToolImpl(ProjectFilePtr file, xml::NodePtr tool) : ToolImpl(std::move(file), std::move(tool)) {}

    std::string ToolName() override { return ToolImpl::ToolName(); }
    std::string AdditionalLibraryDirectories() override { return get("AdditionalLibraryDirectories"); }
    void setAdditionalLibraryDirectories(const std::string& value) override {
        set("AdditionalLibraryDirectories", value);
    }
};

// Chooses the class by the exact Name attribute. Each call makes a new object over the same
// element, so all objects for one tool see the same attributes.
Ptr<VCTool> makeTool(const ProjectFilePtr& file, const xml::NodePtr& tool) {
    const std::string name = tool->getAttribute("Name").value_or("");
    if (name == "VCCLCompilerTool")
        return Ptr<VCTool>(new CompilerToolImpl(file, tool));
    if (name == "VCLinkerTool")
        return Ptr<VCTool>(new LinkerToolImpl(file, tool));
    return Ptr<VCTool>(new ToolImpl(file, tool));
}

class ToolsImpl : public VCTools, private Part {
public:
    ToolsImpl(ProjectFilePtr file, xml::NodePtr configuration) : Part(std::move(file), std::move(configuration)) {}

    // Rescans the Tool children on each call, so it follows changes to the document.
    long Count() override { return static_cast<long>(node()->childElements("Tool").size()); }
    Ptr<VCTool> Item(long index) override {
        // The index is 1-based over the Tool children in document order.
        const xml::NodeList tools = node()->childElements("Tool");
        if (index < 1 || index > static_cast<long>(tools.size()))
            fail(com::DISP_E_BADINDEX, "There is no tool " + std::to_string(index) + ".");
        return makeTool(file_, tools[static_cast<size_t>(index - 1)]);
    }
    // The name must match exactly, case included; an absent Name never matches. Unlike
    // configurations, an unknown tool gives null instead of an error.
    Ptr<VCTool> Item(const std::string& name) override {
        for (const xml::NodePtr& tool : node()->childElements("Tool"))
            if (tool->getAttribute("Name") == name)
                return makeTool(file_, tool);
        return nullptr;
    }
};

class ConfigurationImpl : public VCConfiguration, private Part {
public:
    ConfigurationImpl(ProjectFilePtr file, xml::NodePtr configuration)
        : Part(std::move(file), std::move(configuration)) {}

    std::string Name() override { return get("Name"); }
    // Keeps the part before the first "|"; with no "|", find gives npos and substr returns the
    // whole name. "Debug|Win32" gives "Debug".
    std::string ConfigurationName() override {
        const std::string name = get("Name");
        return name.substr(0, name.find('|'));
    }
    // A missing or unreadable ConfigurationType reads as 1.
    int ConfigurationType() override { return readInt(get("ConfigurationType"), 1); }
    Ptr<VCTools> Tools() override { return Ptr<VCTools>(new ToolsImpl(file_, node())); }
};

class ConfigurationsImpl : public VCConfigurations {
public:
    explicit ConfigurationsImpl(ProjectFilePtr file) : file_(std::move(file)) {}

    long Count() override { return static_cast<long>(list().size()); }
    // Re-reads the configuration list on each call; the index is 1-based in document order.
    Ptr<VCConfiguration> Item(long index) override {
        const xml::NodeList configurations = list();
        if (index < 1 || index > static_cast<long>(configurations.size()))
            fail(com::DISP_E_BADINDEX, "There is no configuration " + std::to_string(index) + ".");
        return Ptr<VCConfiguration>(new ConfigurationImpl(file_, configurations[static_cast<size_t>(index - 1)]));
    }
    // An exact full name is tried first, then the part before "|". So "Debug" finds "Debug|Win32",
    // and with several platforms the first in document order wins.
    Ptr<VCConfiguration> Item(const std::string& name) override {
        const xml::NodeList configurations = list();
        for (const xml::NodePtr& c : configurations)
            if (c->getAttribute("Name") == name)
                return Ptr<VCConfiguration>(new ConfigurationImpl(file_, c));
        for (const xml::NodePtr& c : configurations) {
            const std::string full = c->getAttribute("Name").value_or("");
            if (full.substr(0, full.find('|')) == name)
                return Ptr<VCConfiguration>(new ConfigurationImpl(file_, c));
        }
        fail(com::E_INVALIDARG, "The project has no configuration named " + name + ".");
    }

private:
    // A project without a Configurations element has no configurations, so Count is 0 and Item
    // always fails.
    xml::NodeList list() const {
        const xml::NodePtr configurations = file_->document.documentElement()->firstChildElement("Configurations");
        return configurations ? configurations->childElements("Configuration") : xml::NodeList();
    }

    ProjectFilePtr file_;
};

class VCProjectImpl : public VCProject {
public:
    explicit VCProjectImpl(ProjectFilePtr file) : file_(std::move(file)) {}

    // Reads the root element's Name on every call, so it follows edits to the document.
    std::string Name() override { return file_->document.documentElement()->getAttribute("Name").value_or(""); }
    std::string ProjectFile() override { return file_->path; }
    Ptr<VCConfigurations> Configurations() override { return Ptr<VCConfigurations>(new ConfigurationsImpl(file_)); }

private:
    ProjectFilePtr file_;
};

} // namespace

// Each call makes a new object; all of them share the one ProjectFile and its dirty flag.
Ptr<VCProject> makeVCProject(const ProjectFilePtr& file) { return Ptr<VCProject>(new VCProjectImpl(file)); }

} // namespace ide::detail
