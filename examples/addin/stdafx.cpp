// Builds the precompiled header of the example project.
#include "stdafx.h"
