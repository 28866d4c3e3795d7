/*
 * Chooses a package's file name by what its address contains; the engine's own extension is tested
 * before .tgz, and an empty or unrecognised address gives the plain name and version.
 */
#include "ads/vocabulary/PackageInfoSettings.h"

namespace Base::Ads {

std::string PackageInfo::fileName() const {
    const std::string plain = name + "-" + version;
    if (dowloadUrl.empty()) return plain;
    if (dowloadUrl.find(kPackageFileExtension) != std::string::npos ||
        dowloadUrl.find("export=download") != std::string::npos)
        return plain + "." + kPackageFileExtension;
    if (dowloadUrl.find(".tgz") != std::string::npos) {
        // An address ending in "files/core-1.2.tgz" gives "core-1.2.tgz".
        const auto slash = dowloadUrl.rfind('/');
        return slash == std::string::npos ? dowloadUrl : dowloadUrl.substr(slash + 1);
    }
    return plain;
}

}  // namespace Base::Ads
