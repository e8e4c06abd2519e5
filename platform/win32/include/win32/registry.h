// A registry with Win32-shaped calls and error codes.
//
// Key and value names are compared without regard to ASCII case; enumeration runs in
// case-insensitive sorted order. The store is either in memory (tests) or a readable
// ".reg"-style text file named by the environment variable NUVIX_REGISTRY, which every call
// looks at before it runs and a change writes after it, so several processes see one
// another's writes. The file is read again only when it is not the one read last (another
// device, inode, size, or time of change to the nanosecond), or changed too soon after that
// read for its time stamps to tell, and then parsed again only when its bytes differ: a
// session's cost does not grow with its calls, however large the file. A change is always
// made to the file as it is when the call starts. A change writes anew only the sections of the
// keys it changed into the text the store holds: every other section stays as the file has it,
// byte for byte (a file written by hand keeps its comments, the order of its values and its
// layout), and a new key's section goes after that of the key before it in the store's order.
// A key the file spells two ways is named as its first section names it; the first change writes
// the key lines that spell it otherwise that way too, so that the file still names it so once
// that section goes.
// The store knows where each key's sections stand in that text (found as the file is read, and
// kept up to date by every change), so a change is spliced in where its keys' text stands: a
// change to a large file costs what it changes, not a pass over the whole text.
// Narrow text is UTF-8: a file in UTF-8 keeps a name or string data that is not UTF-8 byte for
// byte, while a file in UTF-16, which cannot hold it, refuses the call that gives it
// (ERROR_INVALID_PARAMETER, lastRefusal saying why). Keys are created with default security
// whatever security attributes a caller passes: no key is ever made writable for all users.
//
// The file: each call holds a lock on it from its read to its write (shared for calls that
// only read), and a change replaces it whole through a temporary file of the call's own, so
// that writers in several processes lose nothing that they were told was saved. A file that
// cannot be read in full (lines that are not understood, text that is no registry export) is
// still read for what it says, but is never rewritten from that: changes are refused with
// ERROR_BADDB and storeProblem says why. A file exported as UTF-16 (with its byte order mark,
// as exports are) is read, and written back, in UTF-16; one that looks like UTF-16 without it
// is said to be so. What is no regular file (a FIFO, a folder, a device) is never opened: it
// reads as an empty store, refuses changes, and storeProblem says what it is. A read-only
// file, a read-only file system or a missing permission refuses changes with
// ERROR_ACCESS_DENIED, a rewrite that finds no room (a full disk, a quota, a file-size limit) with
// ERROR_DISK_FULL, a file or folder whose locks the file system refuses (a network file system
// whose lock service is down) with ERROR_LOCK_VIOLATION; a symbolic link is written through to the
// file it names. A rewritten file keeps its owner, group and mode.
//
// Bounds, as Windows bounds its registry: keys nest at most 512 levels below their root, a key
// name has at most 255 characters, a value name at most 16,383, a value's data at most 1 MB
// (1,048,576 bytes), and the file at most 8 MB (8,388,608 bytes). A file past one of them, or
// with a key or value name holding a NUL byte, is not understood in full (a file past its size
// is not read at all); a call past one is refused (ERROR_INVALID_PARAMETER for a name or a
// depth, ERROR_NO_SYSTEM_RESOURCES for a value or a file that would grow too large). A key is
// written as a section of its own only when it has values or no subkeys (a deeper section makes
// its ancestors), so a rewrite is never longer than the sections it was read from.
#pragma once
#include <string>
#include "win32/types.h"

namespace win32 {

struct HKEY__;
using HKEY = HKEY__*;

inline HKEY predefinedKey(std::uintptr_t v) { return reinterpret_cast<HKEY>(v); }
inline const HKEY HKEY_CLASSES_ROOT = predefinedKey(0x80000000u);
inline const HKEY HKEY_CURRENT_USER = predefinedKey(0x80000001u);
inline const HKEY HKEY_LOCAL_MACHINE = predefinedKey(0x80000002u);
inline const HKEY HKEY_USERS = predefinedKey(0x80000003u);

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM DELETE_ACCESS = 0x00010000;
inline constexpr REGSAM READ_CONTROL = 0x00020000;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    void* lpSecurityDescriptor;
    BOOL bInheritHandle;
};

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                     REGSAM access, const SECURITY_ATTRIBUTES* security, HKEY* result,
                     DWORD* disposition);
LONG RegCloseKey(HKEY key);
// data may be null to ask for the size; a buffer that is too small gives ERROR_MORE_DATA
// with *dataSize set to the size needed.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* dataSize);
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize);
// *nameSize is the buffer's size in bytes on entry and the name's length on success.
LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                   char* keyClass, DWORD* classSize, FILETIME* lastWrite);
LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                   DWORD* type, BYTE* data, DWORD* dataSize);
LONG RegQueryInfoKeyA(HKEY key, DWORD* subKeys, DWORD* values);
// Deletes a key that has no subkeys.
LONG RegDeleteKeyA(HKEY key, const char* subKey);
// Deletes a key with all its subkeys and values (subKey null or empty: the key's contents).
LONG RegDeleteTreeA(HKEY key, const char* subKey);
LONG RegDeleteValueA(HKEY key, const char* valueName);

// Control of the stand-in itself (no Win32 counterpart).
namespace registry {
// Use a fresh, empty in-memory store (handles opened before become invalid).
void useMemoryStore();
// Use the text file at path (created on the first write).
void useFileStore(const std::string& path);
// Back to the default: the file named by NUVIX_REGISTRY, else memory.
void useDefaultStore();
// A user without administrator rights: HKEY_LOCAL_MACHINE can be read but not changed.
void setMachineReadOnly(bool readOnly);
// The whole store as ".reg" text, and replacing the store's contents from such text (false,
// with nothing changed, when the text is not understood in full or cannot be saved).
std::string exportText();
bool importText(const std::string& text);
// Where the store is, for messages: "the registry file <path>" (with ", which does not exist"
// when it is missing), or the in-memory store and why.
std::string storeDescription();
// Why the file read last cannot be rewritten, as a sentence: "<path>, line 3: ..." for a place in
// it, "<path> is not a regular file (a FIFO), so it is neither read nor written" for the whole
// file; empty when it was understood in full.
std::string storeProblem();
// Why the last call refused with ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ERROR_LOCK_VIOLATION or
// ERROR_BADDB, past a bound or with text a file in UTF-16 cannot hold, could not do its work,
// naming the file ("<path>: the file is read-only", "<path>, line 3: ...", "<path>:
// HKEY_LOCAL_MACHINE may not be changed by this user", "<path> cannot be locked: No locks
// available", "<path>: a key name longer than 255 characters"); empty after a call that
// succeeded. Each thread has its own, as it has its last error.
std::string lastRefusal();
// How often this process read the file whole, parsed what it read (its bytes were not those
// read before), and wrote it: for tests and benchmarks of the reading and writing.
struct FileReads {
    unsigned long reads = 0;
    unsigned long parses = 0;
    unsigned long writes = 0;
};
FileReads fileReads();

// Many calls as one, for a program that makes many changes in one go (the setup program's
// mirror): while a transaction is open, the calls of its thread hold the file's lock (no other
// process changes the file meanwhile), read it at most once, and write nothing; end writes
// every change at once, or nothing when nothing changed. A change the file cannot take is still
// refused by the call that makes it where that can be told before writing (a file not
// understood in full, a read-only file or folder); what only the writing tells (a full disk, a
// file grown past its bound) is end's answer, and then nothing of the transaction is written
// and none of its changes stays in the store: end answers for every change made within it.
// A transaction belongs to the thread that opened it: the registry calls of every other thread
// (and the transactions they open) wait for its end, and then run one by one as without one, so
// that no other caller is answered for a change that the transaction's end could still lose.
// A thread with a transaction open must therefore not wait for another thread that calls the
// registry. With the in-memory store, or a file that cannot be locked, calls go on one by one
// as without one. Transactions do not nest: an inner one of the same thread joins the outer,
// whose end writes and answers for both.
class Transaction {
public:
    Transaction();
    // Ends the transaction if end was not called.
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Writes what the calls changed: ERROR_SUCCESS, or why nothing was written (lastRefusal
    // names the file; ERROR_BADDB when the store was given up, by useFileStore or the like,
    // while the transaction was open). Later calls go on one by one.
    LONG end();

private:
    bool open = true;
    unsigned long serial = 0;   // the transaction this one opened or joined; 0: none
};
} // namespace registry

} // namespace win32
