#include "platform/ads/direct_network.h"

#include "platform/configuration.h"
#include "platform/engine.h"
#include "platform/persistent_service.h"

#include <fmt/format.h>

namespace dt::ads {

namespace {
const AdError noFill{3, "No fill."};
const AdError invalidAdUnit{1, "Invalid request: no ad-unit identifier."};
const AdError notShowable{4, "The ad cannot be shown: it was shown already, destroyed, or another ad is showing."};
// The amount is in millionths, so 1500 stands for 0.0015 USD.
const AdValue simulatedValue{1500, "USD"};
} // namespace

std::string AdError::toString() const { return fmt::format("Code: {}, Message: {}", code, message); }

InterstitialAd::InterstitialAd(DirectNetwork& network) : network_(network) {}

bool InterstitialAd::canShowAd() const
{
    DirectNetwork* network = network_.get();
    return network && !shown_ && !destroyed_ && !network->presenting() && network->engine().services().adsReady;
}

void InterstitialAd::show()
{
    DirectNetwork* network = network_.get();
    if (!network)
        return;
    if (!canShowAd()) {
        // The failure is queued rather than raised inside show, and the captured pointer keeps the
        // ad alive until then. This needs an ad owned by a shared_ptr, as loadInterstitial makes
        // it.
        auto self = shared_from_this();
        network->later(0.0f, [self] { self->OnAdFullScreenContentFailed.raise(notShowable); });
        return;
    }
    shown_ = true;
    network->present(*this);
}

void InterstitialAd::destroy() { destroyed_ = true; }

std::string InterstitialAd::getResponseInfo() const
{
    return "{ \"Response ID\": \"offline\", \"Mediation Adapter Class Name\": \"offline-simulation\" }";
}

void DirectNetwork::bindOperations(OperationTable& t)
{
    // These names must match the ones in the bindings that present hands to the placeholder.
    t.add("CloseAd", &DirectNetwork::CloseAd);
    t.add("ClickAd", &DirectNetwork::ClickAd);
}

DirectNetwork& DirectNetwork::get(World& world)
{
    static Ref<DirectNetwork> current;
    return persistentService(world, current, "DirectAdNetwork");
}

void DirectNetwork::initialize(InitCallback done)
{
    ++initializeRequests_;
    // The network reads its application identifier from the game's settings, as from a manifest.
    bool configured = !Configuration::load(debugLog()).getString("ads.directAppId", "").empty();
    later(initSeconds, [configured, done = std::move(done)] {
        if (configured)
            done(InitStatus{"offline-simulation"});
        else
            done(std::nullopt);
    });
}

void DirectNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest&, LoadCallback done)
{
    ++loadRequests_;
    bool named = !adUnitId.empty();
    // The name is judged at the call but ad availability when the delay ends, so a change during
    // the wait counts. The callback gets either an ad or an error, not both.
    later(loadSeconds, [this, named, done = std::move(done)] {
        if (!named)
            done(nullptr, invalidAdUnit);
        else if (!engine().services().adsReady)
            done(nullptr, noFill);
        else
            done(std::make_shared<InterstitialAd>(*this), std::nullopt);
    });
}

void DirectNetwork::present(InterstitialAd& ad)
{
    // Held weakly, so the network does not keep the ad alive. Once its other owners let go,
    // closing and clicking raise no event.
    shown_ = ad.weak_from_this();
    placeholder_.begin(object(), "Interstitial ad (direct network)", interstitialSeconds,
                       {Ref<Component>(this), "CloseAd", {}}, {Ref<Component>(this), "ClickAd", {}});
    auto self = ad.shared_from_this();
    later(0.0f, [self] {
        self->OnAdFullScreenContentOpened.raise();
        self->OnAdImpressionRecorded.raise();
        self->OnAdPaid.raise(simulatedValue);
    });
}

void DirectNetwork::CloseAd()
{
    // Makes a repeated close harmless, so the closed event is not raised again.
    if (!placeholder_.showing())
        return;
    placeholder_.end();
    if (auto ad = shown_.lock())
        ad->OnAdFullScreenContentClosed.raise();
    shown_.reset();
}

void DirectNetwork::ClickAd()
{
    if (auto ad = shown_.lock())
        ad->OnAdClicked.raise();
}

void DirectNetwork::later(float seconds, std::function<void()> answer)
{
    pending_.push_back({seconds, std::move(answer)});
}

void DirectNetwork::onFrame()
{
    if (applicationPaused_)
        return;
    float dt = gameClock().unscaledDeltaTime();
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= dt;
        if (it->remaining <= 0.0f) {
            due.push_back(std::move(it->answer));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& answer : due)
        answer();
    if (placeholder_.advance(dt))
        CloseAd();
}

} // namespace dt::ads
