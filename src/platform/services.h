#pragma once

#include <map>
#include <string>

namespace dt {

// Where an answer of the remote settings came from.
enum class RemoteOrigin { Default, Cached, Remote };

// What the offline service layers answer: the next remote-settings fetch and
// whether the simulated ad networks have an ad. Scenarios and configuration set it.
struct ServiceSimulation {
    std::map<std::string, bool> remoteValues;
    RemoteOrigin remoteOrigin = RemoteOrigin::Remote;
    bool adsReady = true;
};

} // namespace dt
