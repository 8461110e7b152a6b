#include "services/ads_manager.h"

#include "platform/ads/mediation_agent.h"
#include "platform/engine.h"
#include "services/direct_ads_manager.h"
#include "services/remote_values.h"

#include <fmt/format.h>

namespace dt {

namespace {

using ads::ErrorInfo;

// Spelled with a capital, unlike the "true" and "false" that fmt would print for a bool.
std::string flag(bool value) { return value ? "True" : "False"; }
// Starts with its own comma so that it can be appended to an event name: true gives ", value =
// True".
std::string value(bool available) { return ", value = " + flag(available); }
std::string forInstance(const std::string& instanceId) { return " for instance: " + instanceId; }
// The tail for most failures. Code 5 with "timeout" gives ", code :  5, description : timeout",
// with two spaces before the number.
std::string error(const ErrorInfo& e) { return fmt::format(", code :  {}, description : {}", e.code, e.description); }
// The tail for interstitial and banner load failures. It differs from error() only in the spacing
// round the code: ", code: 5, description : timeout".
std::string loadError(const ErrorInfo& e) { return fmt::format(", code: {}, description : {}", e.code, e.description); }

// A key the report lacks gives an empty string, so the log line is still written, with nothing
// after its "=".
std::string credit(const ads::CreditReport& report, const std::string& key)
{
    auto found = report.find(key);
    return found == report.end() ? "" : found->second;
}

// Subscribes a handler of this component to an SDK event.
template <class Event, class Handler>
void listen(AdsManager& manager, Event& event, Handler handler)
{
    // The lambda keeps a reference to the manager, so the subscription must not outlive it. The
    // handler is copied in, and its parameters must accept the event's arguments or the call does
    // not compile.
    event.subscribe(manager, [&manager, handler](const auto&... args) { (manager.*handler)(args...); });
}

} // namespace

void AdsManager::line(const std::string& text) const { debugLog().write(text); }

// The rewarded-video, interstitial and banner lines.
void AdsManager::got(std::string_view rest) const { line(fmt::format("ovrin-script: I got {}", rest)); }
// The offerwall lines carry no script prefix.
void AdsManager::offerwallGot(std::string_view rest) const { line(fmt::format("I got {}", rest)); }

// Makes the four requests without a result callable by name. ShowInterstitial and
// ShowRewardedVideo, which return whether a show was asked for, are not in the table.
void AdsManager::bindOperations(OperationTable& t)
{
    t.add("ShowBannerTop", &AdsManager::ShowBannerTop);
    t.add("ShowBannerBottom", &AdsManager::ShowBannerBottom);
    t.add("DestroyBanner", &AdsManager::DestroyBanner);
    t.add("LoadInterstitial", &AdsManager::LoadInterstitial);
}

void AdsManager::onCreate()
{
    // The first manager created keeps the place; a later one does not replace it while it is set.
    if (!Instance)
        Instance = this;
}

// Ties up the handlers apart from onStart, which starts the SDK and makes the first request.
void AdsManager::onEnable() { subscribeAll(); }

void AdsManager::onStart()
{
    line("ovrin-script: ovrin version" + Application::engineVersion());
    line("ovrin-script: Tessavan.Agent.init");
    ads::MediationAgent::get(world()).init(AppKey);
    LoadInterstitial();
}

void AdsManager::onApplicationPause(bool paused)
{
    line("ovrin-script: OnApplicationPause = " + flag(paused));
    ads::MediationAgent::get(world()).setApplicationPaused(paused);
}

bool AdsManager::ShowInterstitial()
{
    line("ovrin-script: ShowInterstitialButtonClicked");
    auto& agent = ads::MediationAgent::get(world());
    if (agent.isInterstitialReady()) {
        agent.showInterstitial();
        return true;
    }
    line("ovrin-script: Tessavan.Agent.isInterstitialReady - False");
    LoadInterstitial();
    return false;
}

bool AdsManager::ShowRewardedVideo()
{
    line("ovrin-script: ShowRewardedVideoButtonClicked");
    auto& agent = ads::MediationAgent::get(world());
    if (agent.isRewardedVideoAvailable()) {
        agent.showRewardedVideo();
        return true;
    }
    line("ovrin-script: Tessavan.Agent.isRewardedVideoAvailable - False");
    return false;
}

void AdsManager::ShowBannerTop()
{
    line("ovrin-script: loadBannerButtonClicked");
    ads::MediationAgent::get(world()).loadBanner(ads::BannerSize::Standard, ads::BannerPlacement::Top);
}

void AdsManager::ShowBannerBottom()
{
    line("ovrin-script: loadBannerButtonClicked");
    ads::MediationAgent::get(world()).loadBanner(ads::BannerSize::Standard, ads::BannerPlacement::Bottom);
}

void AdsManager::DestroyBanner()
{
    line("ovrin-script: loadBannerButtonClicked");
    ads::MediationAgent::get(world()).destroyBanner();
}

void AdsManager::LoadInterstitial()
{
    line("ovrin-script: LoadInterstitialButtonClicked");
    ads::MediationAgent::get(world()).loadInterstitial();
}

// The flag belongs to DirectAdsManager and is reached through RemoteValues. If either is absent
// the change is dropped silently, and nothing here remembers it for later.
void AdsManager::setCanShowAppOpen(bool canShow)
{
    if (RemoteValues* router = RemoteValues::Instance.get())
        if (DirectAdsManager* direct = router->DirectAdManager.get())
            direct->canShowAppOpen = canShow;
}

void AdsManager::subscribeAll()
{
    auto& e = ads::MediationAgent::get(world()).events;
    AdsManager& m = *this;
    listen(m, e.RewardedVideoAvailabilityChangedEvent, &AdsManager::RewardedVideoAvailabilityChangedEvent);
    listen(m, e.RewardedVideoAdOpenedEvent, &AdsManager::RewardedVideoAdOpenedEvent);
    listen(m, e.RewardedVideoAdRewardedEvent, &AdsManager::RewardedVideoAdRewardedEvent);
    listen(m, e.RewardedVideoAdClosedEvent, &AdsManager::RewardedVideoAdClosedEvent);
    listen(m, e.RewardedVideoAdStartedEvent, &AdsManager::RewardedVideoAdStartedEvent);
    listen(m, e.RewardedVideoAdEndedEvent, &AdsManager::RewardedVideoAdEndedEvent);
    listen(m, e.RewardedVideoAdShowFailedEvent, &AdsManager::RewardedVideoAdShowFailedEvent);
    listen(m, e.RewardedVideoAdClickedEvent, &AdsManager::RewardedVideoAdClickedEvent);
    listen(m, e.RewardedVideoAdLoadedDemandOnlyEvent, &AdsManager::RewardedVideoAdLoadedDemandOnlyEvent);
    listen(m, e.RewardedVideoAdLoadFailedDemandOnlyEvent, &AdsManager::RewardedVideoAdLoadFailedDemandOnlyEvent);
    listen(m, e.RewardedVideoAdOpenedDemandOnlyEvent, &AdsManager::RewardedVideoAdOpenedDemandOnlyEvent);
    listen(m, e.RewardedVideoAdRewardedDemandOnlyEvent, &AdsManager::RewardedVideoAdRewardedDemandOnlyEvent);
    listen(m, e.RewardedVideoAdClosedDemandOnlyEvent, &AdsManager::RewardedVideoAdClosedDemandOnlyEvent);
    listen(m, e.RewardedVideoAdShowFailedDemandOnlyEvent, &AdsManager::RewardedVideoAdShowFailedDemandOnlyEvent);
    listen(m, e.RewardedVideoAdClickedDemandOnlyEvent, &AdsManager::RewardedVideoAdClickedDemandOnlyEvent);
    listen(m, e.OfferwallClosedEvent, &AdsManager::OfferwallClosedEvent);
    listen(m, e.OfferwallOpenedEvent, &AdsManager::OfferwallOpenedEvent);
    listen(m, e.OfferwallShowFailedEvent, &AdsManager::OfferwallShowFailedEvent);
    listen(m, e.OfferwallAdCreditedEvent, &AdsManager::OfferwallAdCreditedEvent);
    listen(m, e.GetOfferwallCreditsFailedEvent, &AdsManager::GetOfferwallCreditsFailedEvent);
    listen(m, e.OfferwallAvailableEvent, &AdsManager::OfferwallAvailableEvent);
    listen(m, e.InterstitialAdReadyEvent, &AdsManager::InterstitialAdReadyEvent);
    listen(m, e.InterstitialAdLoadFailedEvent, &AdsManager::InterstitialAdLoadFailedEvent);
    listen(m, e.InterstitialAdShowSucceededEvent, &AdsManager::InterstitialAdShowSucceededEvent);
    listen(m, e.InterstitialAdShowFailedEvent, &AdsManager::InterstitialAdShowFailedEvent);
    listen(m, e.InterstitialAdClickedEvent, &AdsManager::InterstitialAdClickedEvent);
    listen(m, e.InterstitialAdOpenedEvent, &AdsManager::InterstitialAdOpenedEvent);
    listen(m, e.InterstitialAdClosedEvent, &AdsManager::InterstitialAdClosedEvent);
    listen(m, e.InterstitialAdReadyDemandOnlyEvent, &AdsManager::InterstitialAdReadyDemandOnlyEvent);
    listen(m, e.InterstitialAdLoadFailedDemandOnlyEvent, &AdsManager::InterstitialAdLoadFailedDemandOnlyEvent);
    listen(m, e.InterstitialAdShowFailedDemandOnlyEvent, &AdsManager::InterstitialAdShowFailedDemandOnlyEvent);
    listen(m, e.InterstitialAdClickedDemandOnlyEvent, &AdsManager::InterstitialAdClickedDemandOnlyEvent);
    listen(m, e.InterstitialAdOpenedDemandOnlyEvent, &AdsManager::InterstitialAdOpenedDemandOnlyEvent);
    listen(m, e.InterstitialAdClosedDemandOnlyEvent, &AdsManager::InterstitialAdClosedDemandOnlyEvent);
    listen(m, e.BannerAdLoadedEvent, &AdsManager::BannerAdLoadedEvent);
    listen(m, e.BannerAdLoadFailedEvent, &AdsManager::BannerAdLoadFailedEvent);
    listen(m, e.BannerAdClickedEvent, &AdsManager::BannerAdClickedEvent);
    listen(m, e.BannerAdScreenPresentedEvent, &AdsManager::BannerAdScreenPresentedEvent);
    listen(m, e.BannerAdScreenDismissedEvent, &AdsManager::BannerAdScreenDismissedEvent);
    listen(m, e.BannerAdLeftApplicationEvent, &AdsManager::BannerAdLeftApplicationEvent);
    listen(m, e.ImpressionSuccessEvent, &AdsManager::ImpressionSuccessEvent);
}

// Rewarded video.
void AdsManager::RewardedVideoAvailabilityChangedEvent(bool available)
{
    got("RewardedVideoAvailabilityChangedEvent" + value(available));
}

void AdsManager::RewardedVideoAdOpenedEvent()
{
    got("RewardedVideoAdOpenedEvent");
    // Holds back app-open ads while the video is up; RewardedVideoAdClosedEvent lets them in
    // again.
    setCanShowAppOpen(false);
}

// The one place in this class that gives a reward. Without a RemoteValues instance the event is
// logged and nothing is given.
void AdsManager::RewardedVideoAdRewardedEvent(const ads::Placement& placement)
{
    got(fmt::format("RewardedVideoAdRewardedEvent, amount = {} name = {}", placement.rewardAmount,
                    placement.rewardName));
    // The SDK's amount is only logged: the game decides what a video pays.
    if (RemoteValues* router = RemoteValues::Instance.get())
        router->GiveReward();
}

void AdsManager::RewardedVideoAdClosedEvent()
{
    got("RewardedVideoAdClosedEvent");
    // Set to true whatever its value was before the video opened.
    setCanShowAppOpen(true);
}

void AdsManager::RewardedVideoAdStartedEvent() { got("RewardedVideoAdStartedEvent"); }
void AdsManager::RewardedVideoAdEndedEvent() { got("RewardedVideoAdEndedEvent"); }

void AdsManager::RewardedVideoAdShowFailedEvent(const ErrorInfo& e)
{
    got("RewardedVideoAdShowFailedEvent" + error(e));
}

void AdsManager::RewardedVideoAdClickedEvent(const ads::Placement& placement)
{
    got("RewardedVideoAdClickedEvent, name = " + placement.rewardName);
}

// Rewarded video, demand-only.
void AdsManager::RewardedVideoAdLoadedDemandOnlyEvent(const std::string& id)
{
    got("RewardedVideoAdLoadedDemandOnlyEvent" + forInstance(id));
}

void AdsManager::RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& id, const ErrorInfo& e)
{
    got("RewardedVideoAdLoadFailedDemandOnlyEvent" + forInstance(id) + error(e));
}

void AdsManager::RewardedVideoAdOpenedDemandOnlyEvent(const std::string& id)
{
    got("RewardedVideoAdOpenedDemandOnlyEvent" + forInstance(id));
}

// Only logs: GiveReward is called for the plain rewarded event, not for this one.
void AdsManager::RewardedVideoAdRewardedDemandOnlyEvent(const std::string& id)
{
    got("RewardedVideoAdRewardedDemandOnlyEvent" + forInstance(id));
}

void AdsManager::RewardedVideoAdClosedDemandOnlyEvent(const std::string& id)
{
    got("RewardedVideoAdClosedDemandOnlyEvent" + forInstance(id));
}

void AdsManager::RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& id, const ErrorInfo& e)
{
    got("RewardedVideoAdShowFailedDemandOnlyEvent" + forInstance(id) + error(e));
}

void AdsManager::RewardedVideoAdClickedDemandOnlyEvent(const std::string& id)
{
    got("RewardedVideoAdClickedDemandOnlyEvent" + forInstance(id));
}

// Offerwall.
void AdsManager::OfferwallClosedEvent() { offerwallGot("OfferwallClosedEvent"); }
void AdsManager::OfferwallOpenedEvent() { offerwallGot("OfferwallOpenedEvent"); }
void AdsManager::OfferwallShowFailedEvent(const ErrorInfo& e) { offerwallGot("OfferwallShowFailedEvent" + error(e)); }

// The report is a map of text values, so the credits are printed as received, without conversion
// to numbers.
void AdsManager::OfferwallAdCreditedEvent(const ads::CreditReport& credits)
{
    offerwallGot(fmt::format("OfferwallAdCreditedEvent, current credits = {} totalCredits = {}",
                             credit(credits, "credits"), credit(credits, "totalCredits")));
}

void AdsManager::GetOfferwallCreditsFailedEvent(const ErrorInfo& e)
{
    offerwallGot("GetOfferwallCreditsFailedEvent" + error(e));
}

void AdsManager::OfferwallAvailableEvent(bool available) { offerwallGot("OfferwallAvailableEvent" + value(available)); }

// Interstitial.
void AdsManager::InterstitialAdReadyEvent() { got("InterstitialAdReadyEvent"); }

void AdsManager::InterstitialAdLoadFailedEvent(const ErrorInfo& e)
{
    got("InterstitialAdLoadFailedEvent" + loadError(e));
}

void AdsManager::InterstitialAdShowSucceededEvent()
{
    got("InterstitialAdShowSucceededEvent");
    // For interstitials the flag goes off here, not in InterstitialAdOpenedEvent, which only logs.
    setCanShowAppOpen(false);
    // Asks for the next ad as soon as this one is showing, so that it has time to load before the
    // next ShowInterstitial.
    LoadInterstitial();
}

void AdsManager::InterstitialAdShowFailedEvent(const ErrorInfo& e) { got("InterstitialAdShowFailedEvent" + error(e)); }
void AdsManager::InterstitialAdClickedEvent() { got("InterstitialAdClickedEvent"); }
void AdsManager::InterstitialAdOpenedEvent() { got("InterstitialAdOpenedEvent"); }

void AdsManager::InterstitialAdClosedEvent()
{
    got("InterstitialAdClosedEvent");
    // Ends the hold begun in InterstitialAdShowSucceededEvent.
    setCanShowAppOpen(true);
}

// Interstitial, demand-only.
void AdsManager::InterstitialAdReadyDemandOnlyEvent(const std::string& id)
{
    got("InterstitialAdReadyDemandOnlyEvent" + forInstance(id));
}

void AdsManager::InterstitialAdLoadFailedDemandOnlyEvent(const std::string& id, const ErrorInfo& e)
{
    got(fmt::format("InterstitialAdLoadFailedDemandOnlyEvent{}, error code: {},error description : {}", forInstance(id),
                    e.code, e.description));
}

void AdsManager::InterstitialAdShowFailedDemandOnlyEvent(const std::string& id, const ErrorInfo& e)
{
    // Same wording as the load failure, but with a space before the colon and two after it.
    got(fmt::format("InterstitialAdShowFailedDemandOnlyEvent{}, error code :  {},error description : {}",
                    forInstance(id), e.code, e.description));
}

void AdsManager::InterstitialAdClickedDemandOnlyEvent(const std::string& id)
{
    got("InterstitialAdClickedDemandOnlyEvent" + forInstance(id));
}

void AdsManager::InterstitialAdOpenedDemandOnlyEvent(const std::string& id)
{
    got("InterstitialAdOpenedDemandOnlyEvent" + forInstance(id));
}

void AdsManager::InterstitialAdClosedDemandOnlyEvent(const std::string& id)
{
    got("InterstitialAdClosedDemandOnlyEvent" + forInstance(id));
}

// Banner.
void AdsManager::BannerAdLoadedEvent() { got("BannerAdLoadedEvent"); }
// Only logged: the banner stays unloaded until ShowBannerTop or ShowBannerBottom is called again.
void AdsManager::BannerAdLoadFailedEvent(const ErrorInfo& e) { got("BannerAdLoadFailedEvent" + loadError(e)); }
void AdsManager::BannerAdClickedEvent() { got("BannerAdClickedEvent"); }
void AdsManager::BannerAdScreenPresentedEvent() { got("BannerAdScreenPresentedEvent"); }
void AdsManager::BannerAdScreenDismissedEvent() { got("BannerAdScreenDismissedEvent"); }
void AdsManager::BannerAdLeftApplicationEvent() { got("BannerAdLeftApplicationEvent"); }

// Impression.
void AdsManager::ImpressionSuccessEvent(const ads::ImpressionData& impression)
{
    // Written through line() because got() would add "ovrin-script:". The prefix here has spaces
    // round its hyphen, so a log search for the other form misses both lines.
    line("ovrin - script: I got ImpressionSuccessEvent ToString(): " + impression.toString());
    line("ovrin - script: I got ImpressionSuccessEvent allData: " + impression.allData());
}

} // namespace dt
