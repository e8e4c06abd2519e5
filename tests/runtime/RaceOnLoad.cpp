// A native library whose static constructor writes, with no lock, a cell of the program that
// loads it: run inside the virtual machine's loading of the library (System.loadLibrary), while
// a C++ thread of the program writes the same cell. Built with ThreadSanitizer only.
extern long cellOfTheProgram; // defined by the program, which exports it

namespace {

struct CellWriterAtLoad {
    CellWriterAtLoad() { cellOfTheProgram = cellOfTheProgram + 1; }
} const writer;

} // namespace
