// The setup program's one run: the JRE mirror for IBM then Sun, then the news that the
// environment changed. It reads no command line and always answers 0; a mirror that could not be
// written is told in one line on standard error.
#pragma once

int runPathfix();
