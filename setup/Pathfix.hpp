// The setup program's one run: the JRE mirror for IBM then Sun, then the news that the
// environment changed. It reads no command line, shows nothing and always answers 0.
#pragma once

int runPathfix();
