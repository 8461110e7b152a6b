#pragma once

#include "platform/ads/ad_screen.h"
#include "platform/component.h"
#include "platform/signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dt::ads {

class DirectNetwork;

// Sent with every request; "SIMULATOR" marks emulators.
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// What a completed initialisation reports.
struct InitStatus {
    std::string adapter;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string toString() const;
};

struct AdRequest {};

struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

// A loaded interstitial of the direct network.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    explicit InterstitialAd(DirectNetwork& network);

    bool canShowAd() const;
    void show();
    void destroy();
    bool destroyed() const { return destroyed_; }
    // No identifiers: a response record is logged, and ad-unit names stay out of logs.
    std::string getResponseInfo() const;

    Signal<AdValue> OnAdPaid;
    Signal<> OnAdImpressionRecorded;
    Signal<> OnAdClicked;
    Signal<> OnAdFullScreenContentOpened;
    Signal<> OnAdFullScreenContentClosed;
    Signal<AdError> OnAdFullScreenContentFailed;

private:
    Ref<DirectNetwork> network_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// The offline direct ad network. Initialisation and loads take a short
// simulated time and answer on the main thread in a later frame; a shown
// interstitial is a placeholder over the game that closes after its length in
// real time or by its close button. The network initialises only with an
// application identifier in the game's configuration ("ads.directAppId") and
// fills a request only for a named ad unit while the service simulation has ads.
class DirectNetwork : public Component {
public:
    static constexpr float initSeconds = 0.3f;
    static constexpr float loadSeconds = 0.5f;
    static constexpr float interstitialSeconds = 3.0f;

    using InitCallback = std::function<void(const std::optional<InitStatus>&)>;
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

    static void bindOperations(OperationTable& t);

    // The network in `world`, made on first use on an object kept across scenes.
    static DirectNetwork& get(World& world);

    // Only the iOS network honours it; kept for the record.
    void setIosAppPauseOnBackground(bool pause) { iosPauseOnBackground_ = pause; }
    bool iosAppPauseOnBackground() const { return iosPauseOnBackground_; }
    void setRequestConfiguration(RequestConfiguration configuration)
    {
        requestConfiguration_ = std::move(configuration);
    }
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

    void initialize(InitCallback done);
    int initializeRequests() const { return initializeRequests_; }
    void loadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    int loadRequests() const { return loadRequests_; }

    bool presenting() const { return placeholder_.showing(); }

    // The placeholder's close button and picture.
    void CloseAd();
    void ClickAd();

    bool applicationPaused() const { return applicationPaused_; }

protected:
    void onFrame() override;
    // In the background nothing answers and a shown ad holds its place.
    void onApplicationPause(bool paused) override { applicationPaused_ = paused; }

private:
    friend class InterstitialAd;

    struct Pending {
        float remaining;
        std::function<void()> answer;
    };

    void present(InterstitialAd& ad);
    void later(float seconds, std::function<void()> answer);

    bool iosPauseOnBackground_ = false;
    bool applicationPaused_ = false;
    RequestConfiguration requestConfiguration_;
    int initializeRequests_ = 0;
    int loadRequests_ = 0;
    std::vector<Pending> pending_;
    FullScreenPlaceholder placeholder_;
    std::weak_ptr<InterstitialAd> shown_;
};

} // namespace dt::ads
