// The precompiled header of the example project; the generated sources include it first.
#pragma once
