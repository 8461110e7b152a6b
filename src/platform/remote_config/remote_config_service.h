#pragma once

#include "platform/component.h"
#include "platform/remote_config/settings_fetch.h"
#include "platform/signal.h"

#include <memory>
#include <string_view>
#include <type_traits>

namespace dt::remote_config {

// The settings of the last answer; a key it lacks reads as the default.
class AppConfig {
public:
    AppConfig() = default;
    explicit AppConfig(Settings settings) : settings_(std::move(settings)) {}
    bool GetBool(std::string_view key, bool defaultValue = false) const;

private:
    Settings settings_;
};

// What the fetch-completed notification carries.
struct ConfigResponse {
    RemoteOrigin origin = RemoteOrigin::Default;
};

// The offline remote-configuration service. It asks its source once per run
// and answers every fetch on the main thread in a later frame. Headless runs
// take the answer from the engine's service simulation (so scenarios decide
// it); otherwise the source is the game setting "ads.remoteSettings", an
// http:// address or a file name in the data directory, with the last good
// answer cached there.
class RemoteConfigService : public Component {
public:
    // The service in `world`, made on first use on an object kept across scenes.
    static RemoteConfigService& get(World& world);

    Signal<ConfigResponse> FetchCompleted;

    // The attribute records would travel with a request to a hosted service;
    // this one has no use for them, so it takes only empty ones.
    template <class UserAttributes, class AppAttributes>
    void FetchConfigs(const UserAttributes&, const AppAttributes&)
    {
        static_assert(std::is_empty_v<UserAttributes> && std::is_empty_v<AppAttributes>,
                      "attributes with content are not sent by the offline service");
        fetch();
    }

    const AppConfig& appConfig() const { return appConfig_; }
    // Asks of the source this run: at most one.
    int sourceRequests() const { return sourceRequests_; }

protected:
    void onFrame() override;

private:
    void fetch();
    std::optional<Answer> answer();

    std::unique_ptr<SettingsFetch> source_;
    std::optional<Answer> answer_;
    bool asked_ = false;
    int waiting_ = 0;
    std::uint64_t askedInFrame_ = 0;
    int sourceRequests_ = 0;
    AppConfig appConfig_;
};

} // namespace dt::remote_config
