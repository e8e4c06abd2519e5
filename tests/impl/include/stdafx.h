// The generated sources include it first, as projects with a precompiled header do; like such
// a header it brings in the common headers, whose macros the generated code must survive.
#include "reserved_probe.h"
