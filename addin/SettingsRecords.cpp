// Comparisons of the settings records, and the generator options they stand for.
#include "SettingsRecords.hpp"

#include <tuple>

namespace {

// Compares the settings records field by field through std::tie, and turns the project filter into
// generator options. filterTie lists all ten flags, so filter equality counts the two _bAll radio
// choices as well as the eight exclude flags. generatorOptions and memberFilterOptions pass on
// only the exclude flags.
auto filterTie(const GlobalFilterFlags& f) {
    return std::tie(f.fields_bAll, f.fields_bExcludeInherited, f.fields_bExcludeRegular,
                    f.fields_bExcludeProtected, f.fields_bExcludePrivate, f.methods_bAll,
                    f.methods_bExcludeInherited, f.methods_bExcludeRegular,
                    f.methods_bExcludeProtected, f.methods_bExcludePrivate);
}

} // namespace

bool operator==(const ClassSettings& a, const ClassSettings& b) {
    // Includes the fields that are never stored (bBytecodeMissing, the bytecode location and
    // problem, bHasNativeMethods), so records that differ only in what a load worked out compare
    // unequal.
    return std::tie(a.excludedMembers, a.bUseGlobalFilter, a.strClassPath, a.bBytecodeMissing,
                    a.strBytecodeLocation, a.strBytecodeProblem, a.bIsInterfaceIml, a.bIsMethodsIml,
                    a.bHasNativeMethods, a.bIsInterface) ==
           std::tie(b.excludedMembers, b.bUseGlobalFilter, b.strClassPath, b.bBytecodeMissing,
                    b.strBytecodeLocation, b.strBytecodeProblem, b.bIsInterfaceIml, b.bIsMethodsIml,
                    b.bHasNativeMethods, b.bIsInterface);
}

GlobalFilterFlags GlobalFilterFlags::allCleared() {
    // A default record has both _bAll flags true and every exclude flag false, so clearing these
    // two gives all ten false.
    GlobalFilterFlags f;
    f.fields_bAll = false;
    f.methods_bAll = false;
    return f;
}

bool operator==(const GlobalFilterFlags& a, const GlobalFilterFlags& b) { return filterTie(a) == filterTie(b); }

bool operator==(const ProjectSettings& a, const ProjectSettings& b) {
    return std::tie(a.moduleMap, a.selectedClasses, a.globalFilter, a.lastBuildClasses,
                    a.lastBuildInterfaces, a.nameSubstitutions, a.FLDPX, a.MTHPX) ==
           std::tie(b.moduleMap, b.selectedClasses, b.globalFilter, b.lastBuildClasses,
                    b.lastBuildInterfaces, b.nameSubstitutions, b.FLDPX, b.MTHPX);
}

GeneratorOptions generatorOptions(const GlobalFilterFlags& filter, bool fieldPrefix, bool methodPrefix) {
    GeneratorOptions o;
    // The _bAll flags are not read here; only the eight exclude flags and the two prefix flags
    // reach the options.
    o.filter.fields_bExcludeInherited = filter.fields_bExcludeInherited;
    o.filter.fields_bExcludeRegular = filter.fields_bExcludeRegular;
    o.filter.fields_bExcludePrivate = filter.fields_bExcludePrivate;
    o.filter.fields_bExcludeProtected = filter.fields_bExcludeProtected;
    o.filter.methods_bExcludeInherited = filter.methods_bExcludeInherited;
    o.filter.methods_bExcludeRegular = filter.methods_bExcludeRegular;
    o.filter.methods_bExcludePrivate = filter.methods_bExcludePrivate;
    o.filter.methods_bExcludeProtected = filter.methods_bExcludeProtected;
    o.FLDPX = fieldPrefix;
    o.MTHPX = methodPrefix;
    return o;
}

MemberFilterOptions memberFilterOptions(const GlobalFilterFlags* filter) {
    // The prefix flags passed as false have no effect, since only .filter is kept; a null record
    // yields default-constructed options.
    return filter != nullptr ? generatorOptions(*filter, false, false).filter : MemberFilterOptions();
}

bool sameDefinition(const JvmDefinition& a, const JvmDefinition& b) {
    return std::tie(a.name, a.jreHome, a.jdkHome, a.jreLibraries, a.addedPaths) ==
           std::tie(b.name, b.jreHome, b.jdkHome, b.jreLibraries, b.addedPaths);
}
