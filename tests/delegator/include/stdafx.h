// Empty: the generated sources include it first, as projects with a precompiled header do.
