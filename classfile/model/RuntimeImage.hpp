// Reads a JDK's runtime image (<home>/lib/modules), where JDKs without jmods keep their platform
// classes. The image is read by a reader of our own, not by the JDK's libjimage: that library
// needs the JDK's libjvm loaded into the process (it is linked against it and inflates through
// it), which would put a second JVM library into a process that may load another JDK's JVM
// later, and it trusts its image, so a damaged one could bring the process down. Here every
// offset of the index is checked once, when the image is first used, every name must be found
// again through the index's hash table, and what the index makes the reader hold is bounded by
// the index's size; a damaged image is one message naming the file and what is wrong.
//
// An image is addressed as a whole by its path, or one module of it by the path, "/" and the
// module's name; entry names are the resources' paths inside their module
// (java/lang/String.class). The whole image finds a name in the first module, in name order,
// that holds it: class names do not repeat across the modules of one image. Names are compared
// without regard to ASCII case, as archive entries are. Images stay indexed between
// calls, and are read again when their size or time changed (checked as for archives); their
// files stay open as archives' do (see archive::OpenFiles).
#pragma once
#include "ArchiveTypes.hpp"

#include <string>
#include <vector>

namespace runtimeimage {

// True when the path is named as an image or a module of one (see nuvix::jdk::splitImagePath).
bool isImagePath(const std::string& path);

// As archive::readEntry. An image that cannot be opened answers Unopened with the reason (and
// is tried again at the next read); one that cannot be read at all, NoArchive (its problem is
// told by listEntries); a resource that cannot be read, Corrupt with the reason.
archive::ReadResult readEntry(const std::string& path, const std::string& name, std::vector<unsigned char>& bytes,
                              std::string& error);

// The names of the entries of a module, or of the whole image (each name once), ordered by
// module and name; false, with what is wrong with the file in `error`, when the image cannot be
// read or the module is not in it.
bool listEntries(const std::string& path, std::vector<std::string>& names, std::string& error);

// The names of the image's modules, sorted; false with the reason when it cannot be read.
bool listModules(const std::string& image, std::vector<std::string>& modules, std::string& error);

// Reads the image's index now, as a first lookup would.
void index(const std::string& path);

// Forgets every image (closing its file); has every image's size and time compared again at
// its next use.
void clearCache();
void recheck();
// Closes the images' files kept open (their indexes stay); answers how many.
std::size_t releaseOpenFiles();

} // namespace runtimeimage
