// The member-filter options: which members of a class and of its super types the walker and
// the class model's intake pass. Values that a run carries down with it; nothing here is
// process-wide state.
#pragma once

// The member walker reads the two ExcludeInherited flags; the class model's intake reads the
// others. All off by default.
struct MemberFilterOptions {
    bool fields_bExcludeInherited = false;
    bool methods_bExcludeInherited = false;
    bool fields_bExcludeRegular = false;
    bool methods_bExcludeRegular = false;
    bool fields_bExcludePrivate = false;
    bool methods_bExcludePrivate = false;
    bool fields_bExcludeProtected = false;
    bool methods_bExcludeProtected = false;
};
