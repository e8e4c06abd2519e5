// The Visual C++ project engine behind a Visual C++ project: configurations and their tools,
// with the compiler and linker properties the add-in reads and sets. Property values are the
// project file's own texts and numbers; folder lists stay in their Windows form.
#pragma once
#include <string>

#include "ide/automation.h"

namespace ide {

class VCTool : public virtual com::RefCounted {
public:
    // "VCCLCompilerTool", "VCLinkerTool", "VCLibrarianTool", ...
    virtual std::string ToolName() = 0;
};

// Values of CompileAsManaged and CompileAs.
inline constexpr int managedNotSet = 0;
inline constexpr int managedAssembly = 2;
inline constexpr int compileAsDefault = 0;
inline constexpr int compileAsC = 1;
inline constexpr int compileAsCPlusPlus = 2;

class VCCLCompilerTool : public virtual VCTool {
public:
    virtual int CompileAsManaged() = 0;
    virtual void setCompileAsManaged(int value) = 0;
    virtual std::string AdditionalIncludeDirectories() = 0;
    virtual void setAdditionalIncludeDirectories(const std::string& value) = 0;
    virtual bool ExceptionHandling() = 0;
    virtual void setExceptionHandling(bool value) = 0;
    virtual bool TreatWChar_tAsBuiltInType() = 0;
    virtual void setTreatWChar_tAsBuiltInType(bool value) = 0;
    virtual int CompileAs() = 0;
    virtual void setCompileAs(int value) = 0;
};

class VCLinkerTool : public virtual VCTool {
public:
    virtual std::string AdditionalLibraryDirectories() = 0;
    virtual void setAdditionalLibraryDirectories(const std::string& value) = 0;
};

class VCTools : public virtual com::RefCounted {
public:
    virtual long Count() = 0;
    virtual Ptr<VCTool> Item(long index) = 0;
    // The configuration's tool of that name; empty when the configuration has none (a static
    // library's configuration has no linker).
    virtual Ptr<VCTool> Item(const std::string& name) = 0;
};

class VCConfiguration : public virtual com::RefCounted {
public:
    // "Debug|Win32"
    virtual std::string Name() = 0;
    // "Debug"
    virtual std::string ConfigurationName() = 0;
    // 1 application, 2 dynamic library, 4 static library, 10 utility.
    virtual int ConfigurationType() = 0;
    virtual Ptr<VCTools> Tools() = 0;
};

class VCConfigurations : public virtual com::RefCounted {
public:
    virtual long Count() = 0;
    virtual Ptr<VCConfiguration> Item(long index) = 0;
    // By full name ("Debug|Win32") or by configuration name alone ("Debug", the first such);
    // throws when there is none.
    virtual Ptr<VCConfiguration> Item(const std::string& name) = 0;
};

class VCProject : public virtual com::RefCounted {
public:
    virtual std::string Name() = 0;
    virtual std::string ProjectFile() = 0;
    virtual Ptr<VCConfigurations> Configurations() = 0;
};

} // namespace ide
