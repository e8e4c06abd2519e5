package lack;

// Interfaces that meet Gone only through the parse of Face, which a parse cache makes once.
interface F01 extends Face {}
interface F02 extends Face {}
interface F03 extends Face {}
interface F04 extends Face {}
interface F05 extends Face {}
interface F06 extends Face {}
interface F07 extends Face {}
interface F08 extends Face {}
interface F09 extends Face {}
interface F10 extends Face {}
interface F11 extends Face {}
interface F12 extends Face {}
interface F13 extends Face {}
interface F14 extends Face {}
interface F15 extends Face {}
interface F16 extends Face {}

// Classes whose walk of their members asks for GoneBase itself, each time.
class Root extends GoneBase {}
class K1 extends Root {}
class K2 extends Root {}
