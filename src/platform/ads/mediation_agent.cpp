#include "platform/ads/mediation_agent.h"

#include "platform/engine.h"
#include "platform/persistent_service.h"

namespace dt::ads {

namespace {

const ErrorInfo noFill{509, "No ads to show"};
// Reported only by failed loads; a show without a key fails with noFill, since nothing is ready.
const ErrorInfo notInitialised{508, "Init failed: no application key"};
const ErrorInfo alreadyShowing{520, "An ad is already showing"};
const Placement simulatedPlacement{"coins", 1};

// Counts `timer` down by a frame; true in the frame it runs out.
bool runOut(float& timer, float seconds)
{
    // The timer stays at or below zero afterwards, so each caller guards the call with a state
    // that changes once it returns true. Otherwise the load would finish again in the next frame.
    timer -= seconds;
    return timer <= 0.0f;
}

} // namespace

void MediationAgent::bindOperations(OperationTable& t)
{
    t.add("CloseAd", &MediationAgent::CloseAd);
    t.add("ClickAd", &MediationAgent::ClickAd);
    t.add("ClickBanner", &MediationAgent::ClickBanner);
}

MediationAgent& MediationAgent::get(World& world)
{
    static Ref<MediationAgent> current;
    return persistentService(world, current, "MediationAgent");
}

void MediationAgent::init(const std::string& appKey)
{
    initialized_ = !appKey.empty();
    if (!initialized_)
        debugLog().write("Mediation SDK: no application key; no ads will be served");
    // Drops a rewarded video loaded earlier and starts its load again; interstitial and banner
    // states are left as they are.
    rewardedLoaded_ = false;
    rewardedTimer_ = loadSeconds;
}

bool MediationAgent::serving() const { return initialized_ && engine().services().adsReady; }

void MediationAgent::later(std::function<void()> raise) { pending_.push_back(std::move(raise)); }

void MediationAgent::loadInterstitial()
{
    // A request during a load leaves the running timer alone. With an ad already loaded, the
    // request discards it and loads anew.
    if (interstitial_ == Slot::Loading)
        return;
    interstitial_ = Slot::Loading;
    interstitialTimer_ = loadSeconds;
}

bool MediationAgent::isInterstitialReady() const
{
    return interstitial_ == Slot::Loaded && serving() && showing_ == Showing::Nothing;
}

void MediationAgent::showInterstitial()
{
    if (!isInterstitialReady()) {
        // The reason is fixed now and captured by value, as showing_ may have changed by the time
        // the event is raised.
        ErrorInfo error = showing_ != Showing::Nothing ? alreadyShowing : noFill;
        later([this, error] { events.InterstitialAdShowFailedEvent.raise(error); });
        return;
    }
    // Showing uses up the loaded ad; another needs a new loadInterstitial call.
    interstitial_ = Slot::Empty;
    showing_ = Showing::Interstitial;
    placeholder_.begin(object(), "Interstitial ad", interstitialSeconds, {Ref<Component>(this), "CloseAd", {}},
                       {Ref<Component>(this), "ClickAd", {}});
    later([this] {
        events.InterstitialAdOpenedEvent.raise();
        events.InterstitialAdShowSucceededEvent.raise();
        events.ImpressionSuccessEvent.raise(impression("interstitial"));
    });
}

bool MediationAgent::isRewardedVideoAvailable() const
{
    return rewardedLoaded_ && serving() && showing_ == Showing::Nothing;
}

void MediationAgent::showRewardedVideo()
{
    if (!isRewardedVideoAvailable()) {
        ErrorInfo error = showing_ != Showing::Nothing ? alreadyShowing : noFill;
        later([this, error] { events.RewardedVideoAdShowFailedEvent.raise(error); });
        return;
    }
    rewardedLoaded_ = false;
    showing_ = Showing::RewardedVideo;
    placeholder_.begin(object(), "Rewarded video", rewardedSeconds, {Ref<Component>(this), "CloseAd", {}},
                       {Ref<Component>(this), "ClickAd", {}});
    later([this] {
        events.RewardedVideoAdOpenedEvent.raise();
        events.RewardedVideoAdStartedEvent.raise();
        events.ImpressionSuccessEvent.raise(impression("rewarded_video"));
    });
}

void MediationAgent::loadBanner(BannerSize, BannerPlacement placement)
{
    // Removes the present banner and cancels a running load, so there is at most one banner. It
    // must come before the flag is set, because destroyBanner clears it.
    destroyBanner();
    bannerLoading_ = true;
    bannerTimer_ = loadSeconds;
    bannerPlacement_ = placement;
}

void MediationAgent::destroyBanner()
{
    bannerLoading_ = false;
    if (SceneObject* banner = banner_.get())
        world().destroy(*banner);
    banner_ = nullptr;
}

void MediationAgent::CloseAd() { closeShown(false); }

void MediationAgent::ClickAd()
{
    if (showing_ == Showing::Interstitial)
        events.InterstitialAdClickedEvent.raise();
    else if (showing_ == Showing::RewardedVideo)
        events.RewardedVideoAdClickedEvent.raise(simulatedPlacement);
}

void MediationAgent::ClickBanner()
{
    if (banner_)
        events.BannerAdClickedEvent.raise();
}

void MediationAgent::onFrame()
{
    // The queue is emptied before the events run, so a handler that shows an ad queues its events
    // for the next frame instead of changing the list being walked.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& raise : due)
        raise();
    // Queued events still go out while paused; load timers, the ad's countdown and availability
    // changes wait.
    if (paused_)
        return;
    float dt = gameClock().unscaledDeltaTime();
    if (interstitial_ == Slot::Loading && runOut(interstitialTimer_, dt))
        finishInterstitialLoad();
    if (bannerLoading_ && runOut(bannerTimer_, dt))
        finishBannerLoad();
    // The timer runs only while no ad shows. At 0.25 s a frame, the 0.5 s load goes 0.25, 0.0 and
    // is done in the second.
    if (initialized_ && !rewardedLoaded_ && showing_ == Showing::Nothing && runOut(rewardedTimer_, dt))
        rewardedLoaded_ = true;
    if (placeholder_.advance(dt))
        closeShown(true);
    // Comes last so that it sees the loads and closes of this frame.
    updateAvailability();
}

void MediationAgent::finishInterstitialLoad()
{
    if (!serving()) {
        interstitial_ = Slot::Empty;
        events.InterstitialAdLoadFailedEvent.raise(initialized_ ? noFill : notInitialised);
        return;
    }
    interstitial_ = Slot::Loaded;
    events.InterstitialAdReadyEvent.raise();
}

void MediationAgent::finishBannerLoad()
{
    // Cleared before the events are raised, so a handler that calls loadBanner starts a new load
    // that stays in force.
    bannerLoading_ = false;
    if (!serving()) {
        events.BannerAdLoadFailedEvent.raise(initialized_ ? noFill : notInitialised);
        return;
    }
    ScreenEdge edge = bannerPlacement_ == BannerPlacement::Top ? ScreenEdge::Top : ScreenEdge::Bottom;
    banner_ = buildBanner(object(), edge, {Ref<Component>(this), "ClickBanner", {}});
    events.BannerAdLoadedEvent.raise();
    events.ImpressionSuccessEvent.raise(impression("banner"));
}

void MediationAgent::closeShown(bool completed)
{
    Showing shown = showing_;
    if (shown == Showing::Nothing)
        return;
    placeholder_.end();
    // Reset before the events, so handlers find no ad showing and a second close returns early.
    showing_ = Showing::Nothing;
    if (shown == Showing::Interstitial) {
        events.InterstitialAdClosedEvent.raise();
        return;
    }
    rewardedTimer_ = loadSeconds;
    // Only a countdown that ran out earns the reward; the close button passes false, and then just
    // the closed event follows.
    if (completed) {
        events.RewardedVideoAdEndedEvent.raise();
        events.RewardedVideoAdRewardedEvent.raise(simulatedPlacement);
    }
    events.RewardedVideoAdClosedEvent.raise();
}

void MediationAgent::updateAvailability()
{
    // Raises changes only, starting from false. After a rewarded video closes, false is normally
    // raised first, then true once the next has loaded about 0.5 s later; an interstitial leaves
    // the value unchanged and raises nothing.
    bool available = isRewardedVideoAvailable();
    // While an ad plays its own events tell the story; the change shows after it closes.
    if (showing_ != Showing::Nothing || available == availabilityRaised_)
        return;
    availabilityRaised_ = available;
    events.RewardedVideoAvailabilityChangedEvent.raise(available);
}

ImpressionData MediationAgent::impression(const std::string& adUnit) const { return {adUnit, "offline", 0.0}; }

} // namespace dt::ads
