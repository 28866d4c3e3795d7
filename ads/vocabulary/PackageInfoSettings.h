#pragma once
// The ad SDK packages the framework expects, as authored; nothing reads it at run time.
#include <string>
#include <vector>

namespace Base::Ads {

// The engine's package-file extension, as a download address names it.
inline constexpr const char* kPackageFileExtension = "kspackage";

struct PackageInfo {
    std::string name;
    std::string displayName;
    std::string version;
    std::string dowloadUrl;  // so spelled in the authored records
    bool isRequest = true;

    // The file a download of the package is saved as.
    std::string fileName() const;

    template <typename F>
    static void Reflect(F& f) {
        f("name", &PackageInfo::name);
        f("displayName", &PackageInfo::displayName);
        f("version", &PackageInfo::version);
        f("dowloadUrl", &PackageInfo::dowloadUrl);
        f("isRequest", &PackageInfo::isRequest);
    }
};

struct PackageInfoSettings {
    std::vector<PackageInfo> packages;

    template <typename F>
    static void Reflect(F& f) {
        f("packages", &PackageInfoSettings::packages);
    }
};

}  // namespace Base::Ads
