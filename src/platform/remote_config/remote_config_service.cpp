#include "platform/remote_config/remote_config_service.h"

#include "platform/configuration.h"
#include "platform/engine.h"
#include "platform/persistent_service.h"

#include <fmt/format.h>

namespace dt::remote_config {

namespace {
const char* nameOf(RemoteOrigin origin)
{
    switch (origin) {
    case RemoteOrigin::Remote:
        return "Remote";
    case RemoteOrigin::Cached:
        return "Cached";
    case RemoteOrigin::Default:
        return "Default";
    }
    return "";
}
} // namespace

bool AppConfig::GetBool(std::string_view key, bool defaultValue) const
{
    auto found = settings_.find(key);
    return found == settings_.end() ? defaultValue : found->second;
}

RemoteConfigService& RemoteConfigService::get(World& world)
{
    static Ref<RemoteConfigService> current;
    return persistentService(world, current, "RemoteConfigService");
}

void RemoteConfigService::fetch()
{
    ++waiting_;
    // This moves the wait for all open requests: if those of frames 10 and 11 are both open,
    // neither is answered before frame 12.
    askedInFrame_ = gameClock().frameCount();
    if (asked_)
        return;
    asked_ = true;
    ++sourceRequests_;
    // source_ stays null here, which is how answer() knows to use the simulated values.
    if (engine().options().headless)
        return;
    Source source;
    source.address = Configuration::load(debugLog()).getString("ads.remoteSettings", "");
    source.dataDirectory = engine().options().dataDirectory;
    source_ = std::make_unique<SettingsFetch>(std::move(source));
}

std::optional<Answer> RemoteConfigService::answer()
{
    if (answer_)
        return answer_;
    if (source_) {
        answer_ = source_->poll();
    } else {
        const ServiceSimulation& simulated = engine().services();
        answer_ = Answer{simulated.remoteOrigin, Settings(simulated.remoteValues.begin(), simulated.remoteValues.end()),
                         simulated.remoteOrigin == RemoteOrigin::Remote ? "" : "simulated"};
    }
    // Later calls return at the top once there is an answer, so its problem is logged a single
    // time.
    if (answer_ && !answer_->problem.empty())
        debugLog().write(fmt::format("Remote settings: {}; origin {}", answer_->problem, nameOf(answer_->origin)));
    return answer_;
}

void RemoteConfigService::onFrame()
{
    // Never in the frame of the request: the answer always comes later.
    if (waiting_ == 0 || gameClock().frameCount() <= askedInFrame_)
        return;
    auto known = answer();
    if (!known)
        return;
    appConfig_ = AppConfig(known->settings);
    // The count is cleared before raising, so a fetch made inside a handler is counted anew and
    // answered in a later frame.
    int answers = waiting_;
    waiting_ = 0;
    for (int i = 0; i < answers; ++i)
        FetchCompleted.raise(ConfigResponse{known->origin});
}

} // namespace dt::remote_config
