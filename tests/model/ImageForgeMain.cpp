// image_forge: runtime images for tests, made from one that jlink made.
//
//   image_forge seeds IMAGE ZIP_IMAGE DIR    small sound images (a few classes of java.base,
//                                            plain, zip-compressed and stacked): the seeds of
//                                            the image fuzzer
//   image_forge damaged IMAGE DIR            damaged images of many kinds, each DIR/<kind>/lib/modules
//                                            beside an empty lib/server, as a JDK home
#include "ImageForge.hpp"

#include <sys/stat.h>

#include <iostream>

namespace {

bool small(const std::string& image, std::vector<imageforge::Resource>& out)
{
    std::string error;
    if (imageforge::readSmallImage(image, out, error))
        return true;
    std::cerr << "image_forge: " << image << ": " << error << "\n";
    return false;
}

int usage()
{
    std::cerr << "usage: image_forge seeds IMAGE ZIP_IMAGE DIR | image_forge damaged IMAGE DIR\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "seeds") {
        std::vector<imageforge::Resource> plain, zipped;
        if (!small(args[1], plain) || !small(args[2], zipped))
            return 1;
        ::mkdir(args[3].c_str(), 0755);
        imageforge::writeFile(args[3] + "/plain.modules", imageforge::writeImage(plain));
        imageforge::writeFile(args[3] + "/zip.modules", imageforge::writeImage(zipped));
        std::vector<imageforge::Resource> stacked = zipped;
        imageforge::compressOnce(stacked.front(), "zip");
        imageforge::writeFile(args[3] + "/stacked.modules", imageforge::writeImage(stacked));
        return 0;
    }
    if (args.size() == 3 && args[0] == "damaged") {
        std::vector<imageforge::Resource> resources;
        if (!small(args[1], resources))
            return 1;
        const std::vector<unsigned char> sound = imageforge::writeImage(resources);
        ::mkdir(args[2].c_str(), 0755);
        for (const imageforge::Damaged& d : imageforge::damagedImages(sound, resources)) {
            const std::string home = args[2] + "/" + d.name;
            ::mkdir(home.c_str(), 0755);
            ::mkdir((home + "/lib").c_str(), 0755);
            ::mkdir((home + "/lib/server").c_str(), 0755);
            imageforge::writeFile(home + "/lib/modules", d.bytes);
        }
        return 0;
    }
    return usage();
}
