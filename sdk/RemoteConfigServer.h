#pragma once
// The two places Remote Config values come from besides the defaults: the values the service
// holds (settings/remote-config.json: key to text; JSON numbers and booleans stand for their
// text), and the device's cache of the last successful fetch with its time
// (<data dir>/remote-config-cache.json), which serves a fetch made within the cache expiration.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

using RemoteValues = std::vector<std::pair<std::string, std::string>>;

RemoteValues LoadServerValues();

struct CachedFetch {
    double fetchTime = 0;  // (s) since the epoch, of the system clock
    RemoteValues values;
};
std::string FetchCacheFile();
// Nothing when there is no cache, or one that cannot be read (then logged).
std::optional<CachedFetch> ReadFetchCache();
// Replaces the cache as a whole (a failure is logged).
void WriteFetchCache(const CachedFetch& fetch);
// (s) since the epoch, now.
double SystemSeconds();

}  // namespace sdk
