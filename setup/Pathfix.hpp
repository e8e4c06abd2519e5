// The setup program's one run: the JRE mirror for IBM then Sun, then the news that the
// environment changed. It reads no command line and always answers 0. What keeps a JVM from being
// found through the mirror is told on standard error, one line per vendor: a mirror the registry
// refused, or one that names no current JDK or a JDK home that gives no JVM; and one line when
// the registry names no JDK at all.
#pragma once

int runPathfix();
